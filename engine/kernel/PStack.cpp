#include "engine/kernel/PStack.h"

#include <cassert>

namespace TARVO_KERNEL_NS {

PStack::PStack() : items_(static_cast<size_t>(kGrowthStep)) {}

PStack::PStack(int capacity) : items_(static_cast<size_t>(capacity > 0 ? capacity : 1)) {}

PStack::~PStack() { ClearTop(count_); }

void PStack::Grow(int needed) {
  int capacity = GetCapacity();
  while (capacity < needed) {
    // Fixed steps while small; doubling once large, so that deep stacks and
    // the many copies a trial parse makes are not quadratic.
    capacity += capacity > growthStep_ * 8 ? capacity : growthStep_;
  }
  if (capacity > GetCapacity()) {
    items_.resize(static_cast<size_t>(capacity));
  }
}

void PStack::Push(const StackItem& item) {
  Grow(count_ + 1);
  items_[static_cast<size_t>(count_++)] = item;
}

void PStack::Pop(int n) {
  if (n <= 0) {
    return;
  }
  for (int i = 0; i < n && count_ > 0; ++i) {
    items_[static_cast<size_t>(--count_)].data = nullptr;
  }
}

StackItem& PStack::Top() { return GetAt(count_ - 1); }
const StackItem& PStack::Top() const { return GetAt(count_ - 1); }
StackItem& PStack::FromTop(int i) { return GetAt(count_ - i - 1); }

StackItem& PStack::GetAt(int i) {
  assert(i >= 0 && i < count_ && "stack item outside the stack");
  return items_[static_cast<size_t>(i)];
}

const StackItem& PStack::GetAt(int i) const {
  assert(i >= 0 && i < count_ && "stack item outside the stack");
  return items_[static_cast<size_t>(i)];
}

void PStack::CopyFrom(const PStack& other) {
  if (&other == this) {
    return;
  }
  if (GetCapacity() < other.count_) {
    items_.assign(static_cast<size_t>(other.GetCapacity()), StackItem());
  }
  growthStep_ = other.growthStep_;
  for (int i = 0; i < other.count_; ++i) {
    items_[static_cast<size_t>(i)] = other.items_[static_cast<size_t>(i)];
  }
  // Items above the new count keep no data pointer that looks owned.
  for (int i = other.count_; i < count_; ++i) {
    items_[static_cast<size_t>(i)].data = nullptr;
  }
  count_ = other.count_;
}

void PStack::ClearTop(int n) {
  for (int i = count_ - 1; i >= 0 && n > 0; --i, --n) {
    items_[static_cast<size_t>(i)].ClearData();
  }
}

void PStack::ClearItemData() {
  for (int i = 0; i < count_; ++i) {
    items_[static_cast<size_t>(i)].data = nullptr;
  }
}

void PStack::Reset() {
  // Released whatever the capacity: a stack that never grew still owns the
  // data of its items.
  ClearTop(count_);
  count_ = 0;
  if (GetCapacity() > kGrowthStep) {
    std::vector<StackItem>(static_cast<size_t>(kGrowthStep)).swap(items_);
  }
  growthStep_ = kGrowthStep;
}

void PStack::CopyConstruct(const PStack& other) {
  if (&other == this) {
    return;
  }
  Reset();
  CopyFrom(other);
}

}  // namespace TARVO_KERNEL_NS
