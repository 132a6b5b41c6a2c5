// ConflictResolution: decides the shift-reduce and reduce-reduce conflicts met
// while a parse-table row is filled, and reports them with their conflict paths.
#pragma once

#include <memory>

#include "engine/base/Export.h"
#include "engine/grammar/diagnostics/ConflictInfo.h"
#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {
class DfaCell;
}  // namespace TARVO_KERNEL_NS

namespace tarvolex {

class DfaItem;
class DfaNode;

// A conflict is decided by precedence and associativity (shift-reduce), by
// precedence and then production order (reduce-reduce), and with the grammar's
// "glr" pragma for that kind of conflict both actions are kept, the winner
// first. Every conflict not decided silently goes to the MessageQueue with its
// ConflictInfo. The state must belong to a build whose grammar is set.
class TARVOCORE_API ConflictResolution {
 public:
  // What the row does with the new reduce cell.
  enum Result : int {
    kKeepExisting = 0,      // drop the new reduce
    kReplaceByReduce = 1,   // the new reduce replaces the cell
    kReduceFirst = 2,       // GLR: the new reduce first, the existing cell (with its chain) after it
    kAppendReduce = 3,      // GLR: the new reduce at the end of the existing chain
  };

  // reduceItem (dot at the end) against the shift cell of the same token.
  static int ResolveShiftReduce(DfaItem* reduceItem, DfaCell* shiftCell, DfaNode* state);
  // newItem against a reduce or accept cell, which remembers the item it was made from.
  static int ResolveReduceReduce(DfaItem* newItem, DfaCell* reduceCell, DfaNode* state);

  // The conflict records; null when the state has no item that shifts the token
  // (shift-reduce) or the cell remembers no item (reduce-reduce).
  static std::unique_ptr<ConflictInfo> BuildShiftReduceInfo(DfaItem* reduceItem, DfaCell* shiftCell, DfaNode* state);
  static std::unique_ptr<ConflictInfo> BuildReduceReduceInfo(DfaItem* newItem, DfaCell* reduceCell, DfaNode* state);
};

}  // namespace tarvolex
