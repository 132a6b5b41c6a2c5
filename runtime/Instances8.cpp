// Explicit instantiations of the kernel templates for 8-bit and UTF-16 text.
#include "engine/kernel/KernelNamespace.h"
