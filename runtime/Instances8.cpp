// Explicit instantiations of the kernel templates for 8-bit and UTF-16 text.
#include "engine/kernel/KernelInstances.h"

namespace TARVO_KERNEL_NS {
TARVO_INSTANTIATE_KERNEL(char);
TARVO_INSTANTIATE_KERNEL(char16_t);
}  // namespace TARVO_KERNEL_NS
