// The template store: the code generators' source and project templates,
// packed into the engine at build time (tools/lzwpack) and decoded on demand.
#pragma once

#include <string>

#include "engine/base/Export.h"

namespace tarvolex {

// The template `name` of `type` ("Cpp", "Cpp80", "Cs90", ...; both compared
// without regard to ASCII case) as text: the decoded bytes read in the
// system's ANSI code page. Empty when there is no such template or its data
// does not decode; templates are never empty, so callers treat an empty
// result as a failure.
TARVOCORE_API std::u16string LoadTemplateText(const std::u16string& name, const std::u16string& type);

// The decoded bytes of the template; false when it is missing or does not decode.
TARVOCORE_API bool LoadTemplateBytes(const std::u16string& name, const std::u16string& type, std::string& bytes);

}  // namespace tarvolex
