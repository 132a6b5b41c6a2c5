// How the engine's messages list tokens: joined by ", " and broken into lines.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Export.h"

namespace tarvolex {

// The names joined by ", ", broken into lines by Note [token-list lines]
// (TokenList.cpp). Used by the reader's expected-token message and by the
// facade's test-parse stops, which must lay lists out alike.
TARVOCORE_API std::u16string LayOutTokenList(const std::vector<std::u16string>& names);

}  // namespace tarvolex
