/*
 * Gives CGrmDefinition its default constructor and destructor, defined out of line.
 */
#include "engine/grammar/GrmDefinition.h"

namespace tarvolex {

CGrmDefinition::CGrmDefinition() = default;
CGrmDefinition::~CGrmDefinition() = default;

}  // namespace tarvolex
