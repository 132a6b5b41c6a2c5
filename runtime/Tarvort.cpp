// Anchor of the run-time library; the kernel's objects are linked in whole.
#include "engine/base/Export.h"

extern "C" TARVO_EXPORT const char* tarvort_version() { return "0.1.0"; }
