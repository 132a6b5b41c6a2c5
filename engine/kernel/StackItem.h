// StackData and StackItem: one entry of the parse stack (a state, the text it
// covers, and the value the parser attached to it).
#pragma once

#include "engine/kernel/DfaRow.h"
#include "engine/kernel/DriverRecords.h"
#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {

// Copying copies every field, the data pointer included: the stack decides
// which copy owns the data. The destructor does not release it.
class TARVO_KERNEL_API StackItem {
 public:
  StackItem() = default;
  explicit StackItem(DfaRow* row) : row(row) {}
  StackItem(DfaRow* row, const TextPos& position, int length, int mark)
      : row(row), position(position), length(length), mark(mark) {}
  StackItem(const StackItem&) = default;
  StackItem& operator=(const StackItem&) = default;
  virtual ~StackItem() = default;

  // Releases the data (FinalRelease) and forgets it.
  virtual void ClearData() {
    StackData* owned = data;
    data = nullptr;
    if (owned) {
      owned->FinalRelease();
    }
  }

  DfaRow* row = nullptr;
  TextPos position{0, 0, 0};
  int length = 0;
  StackData* data = nullptr;
  int mark = 0;  // trial-path records when the item was pushed
};

}  // namespace TARVO_KERNEL_NS
