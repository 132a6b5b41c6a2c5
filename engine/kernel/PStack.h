// PStack: the parse stack. It owns the data of its items: popping an item
// forgets it, ClearTop and Reset release it, the destructor releases what is
// left.
#pragma once

#include <vector>

#include "engine/kernel/KernelNamespace.h"
#include "engine/kernel/StackItem.h"

namespace TARVO_KERNEL_NS {

class TARVO_KERNEL_API PStack {
 public:
  static constexpr int kGrowthStep = 32;

  PStack();
  // A stack that starts with room for capacity items (at least one), for
  // the many small stacks a search keeps.
  explicit PStack(int capacity);
  // A copy would release the same data twice; CopyFrom is the explicit form.
  PStack(const PStack&) = delete;
  PStack& operator=(const PStack&) = delete;
  // Releases the data of every item.
  virtual ~PStack();

  // Grows by the growth step, and geometrically once large, when full.
  void Push(const StackItem& item);
  // Forgets the n top items (never below empty) without releasing their data.
  void Pop(int n);
  // The top item; the stack must not be empty.
  StackItem& Top();
  const StackItem& Top() const;
  // Item count - i - 1; i must lie in 0 .. count - 1.
  StackItem& FromTop(int i);
  StackItem& GetAt(int i);
  const StackItem& GetAt(int i) const;
  int GetCount() const { return count_; }
  int GetCapacity() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return count_ == 0; }

  // Copies the other's items, data pointers included: afterwards both stacks
  // name the same data, so the caller clears one of them (ClearItemData)
  // before either releases anything.
  void CopyFrom(const PStack& other);
  // Releases the data of the n top items (top first).
  void ClearTop(int n);
  // Forgets every item's data without releasing it.
  void ClearItemData();
  // Releases the data of every item and empties the stack; a grown stack
  // shrinks back to the growth step.
  void Reset();
  // Reset (releasing this stack's data), then CopyFrom.
  void CopyConstruct(const PStack& other);

 private:
  void Grow(int needed);

  int growthStep_ = kGrowthStep;
  std::vector<StackItem> items_;
  int count_ = 0;
};

}  // namespace TARVO_KERNEL_NS
