#include "ide/shell/FrameCollaborators.h"

namespace tarvolex::ide {}  // namespace tarvolex::ide
