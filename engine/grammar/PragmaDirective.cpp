#include "engine/grammar/PragmaDirective.h"

namespace tarvolex {

PragmaDirective::PragmaDirective() = default;
PragmaDirective::~PragmaDirective() = default;

}  // namespace tarvolex
