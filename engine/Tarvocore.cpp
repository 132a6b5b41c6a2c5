// Anchor of the engine library; the engine folders' objects are linked in whole.
#include "engine/base/Export.h"

extern "C" TARVOCORE_API const char* tarvocore_version() { return "0.1.0"; }
