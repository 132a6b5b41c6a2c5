// Explicit instantiations of the kernel templates for UTF-16 text.
#include "engine/kernel/KernelInstances.h"

namespace TARVO_KERNEL_NS {
TARVO_INSTANTIATE_KERNEL(char16_t);
}  // namespace TARVO_KERNEL_NS
