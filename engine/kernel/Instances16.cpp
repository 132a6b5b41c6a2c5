// Explicit instantiations of the kernel templates for UTF-16 text.
#include "engine/kernel/KernelNamespace.h"
