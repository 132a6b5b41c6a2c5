#include "engine/grammar/model/PragmaDirective.h"

namespace tarvolex {

PragmaDirective::PragmaDirective() = default;
PragmaDirective::~PragmaDirective() = default;

}  // namespace tarvolex
