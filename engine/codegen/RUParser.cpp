#include "engine/codegen/RUParser.h"

namespace tarvolex {

// The scanners come with user-code preservation; until then no file can be
// updated in place.
std::unique_ptr<CRUParser> CreateCLikeCodeScanner() { return nullptr; }
std::unique_ptr<CRUParser> CreateVbCodeScanner() { return nullptr; }

}  // namespace tarvolex
