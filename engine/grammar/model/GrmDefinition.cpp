/*
 * Supplies the defaulted constructor and destructor of a macro definition.
 */
#include "engine/grammar/model/GrmDefinition.h"

namespace tarvolex {

CGrmDefinition::CGrmDefinition() = default;
CGrmDefinition::~CGrmDefinition() = default;

}  // namespace tarvolex
