#include "engine/kernel/DfaCellSet.h"

namespace TARVO_KERNEL_NS {

void DfaCellSet::SetSize(int n) {
  size_ = n > 0 ? n : 0;
  keywordCells_.clear();
  ordinaryCells_.clear();
  keywordCells_.reserve(static_cast<size_t>(size_));
  ordinaryCells_.reserve(static_cast<size_t>(size_));
}

void DfaCellSet::Clear() {
  keywordCells_.clear();
  ordinaryCells_.clear();
}

void DfaCellSet::Push(DfaCell* cell, bool keyword) {
  (keyword ? keywordCells_ : ordinaryCells_).push_back(cell);
}

DfaCell* DfaCellSet::GetAt(int i) const {
  const int keywords = static_cast<int>(keywordCells_.size());
  if (i < 0 || i >= GetCount()) {
    return nullptr;
  }
  return i < keywords ? keywordCells_[static_cast<size_t>(i)] : ordinaryCells_[static_cast<size_t>(i - keywords)];
}

void DfaCellSet::Copy(const DfaCellSet& other) {
  keywordCells_ = other.keywordCells_;
  ordinaryCells_ = other.ordinaryCells_;
  size_ = other.size_;
}

}  // namespace TARVO_KERNEL_NS
