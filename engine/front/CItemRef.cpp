/*
 * Defines the shared empty item reference, filled by the default member initialisers.
 */
#include "engine/front/CItemRef.h"

namespace tarvolex {

const CItemRef CItemRef::NIL;

}  // namespace tarvolex
