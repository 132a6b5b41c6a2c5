// Shared kernel translation unit (placeholder until the kernel's own sources land).
#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {
int KernelVersion() { return 4; }
}  // namespace TARVO_KERNEL_NS
