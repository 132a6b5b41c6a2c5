#include "engine/kernel/DfaInfoArray.h"

#include <cassert>

namespace TARVO_KERNEL_NS {

DfaInfoArray::DfaInfoArray() { records_.reserve(kStep); }

void DfaInfoArray::Reserve(size_t needed) {
  size_t capacity = records_.capacity();
  if (needed <= capacity) {
    return;
  }
  while (capacity < needed) {
    capacity += capacity > static_cast<size_t>(kStep) ? capacity : static_cast<size_t>(kStep);
  }
  records_.reserve(capacity);
}

void DfaInfoArray::Add(const DfaInfo& record) {
  Reserve(records_.size() + 1);
  records_.push_back(record);
}

const DfaInfo& DfaInfoArray::GetAt(int i) const {
  assert(i >= 0 && i < GetCount() && "path record outside the path");
  return records_[static_cast<size_t>(i)];
}

void DfaInfoArray::SetCount(int n) {
  if (n >= 0 && n < GetCount()) {
    records_.resize(static_cast<size_t>(n));
  }
}

void DfaInfoArray::CopyFrom(const DfaInfoArray& other) {
  if (&other == this) {
    return;
  }
  Reserve(other.records_.size());
  records_.assign(other.records_.begin(), other.records_.end());
}

void DfaInfoArray::CopyRange(const DfaInfoArray& other, int first, int n) {
  if (&other == this || other.GetCount() == 0 || first < 0 || first > GetCount()) {
    return;
  }
  if (n > other.GetCount() - first) {
    n = other.GetCount() - first;
  }
  if (n <= 0) {
    return;
  }
  const size_t end = static_cast<size_t>(first) + static_cast<size_t>(n);
  if (records_.size() < end) {
    Reserve(end);
    records_.resize(end);
  }
  for (size_t i = static_cast<size_t>(first); i < end; ++i) {
    records_[i] = other.records_[i];
  }
}

}  // namespace TARVO_KERNEL_NS
