// DfaCellSet: the lexer's candidate cells, keyword-token cells first.
#pragma once

#include <vector>

#include "engine/kernel/DfaCell.h"
#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {

// Two lists of cells (not owned), each with room for the token count: the
// keyword list and the ordinary list. Candidate i is taken from the keyword
// list first.
class TARVO_KERNEL_API DfaCellSet {
 public:
  // Makes room for n entries per list; both lists are emptied.
  void SetSize(int n);
  int GetSize() const { return size_; }
  void Clear();
  void Push(DfaCell* cell, bool keyword);
  int GetCount() const { return static_cast<int>(keywordCells_.size() + ordinaryCells_.size()); }
  // Null outside 0 .. count - 1.
  DfaCell* GetAt(int i) const;
  void Copy(const DfaCellSet& other);

 private:
  std::vector<DfaCell*> keywordCells_;
  std::vector<DfaCell*> ordinaryCells_;
  int size_ = 0;
};

}  // namespace TARVO_KERNEL_NS
