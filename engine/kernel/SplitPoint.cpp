/*
 * Resets split points and keeps them in one doubly linked pool, so a search allocates only when it
 * goes deeper than at any time since the last Clear.
 */
#include "engine/kernel/SplitPoint.h"

namespace TARVO_KERNEL_NS {

void CSplitPoint::ResetState() {
  options = 0;
  currentOption = 0;
  stack.Reset();
  stackBase = 0;
  lowWater = 0;
  tokenStart = 0;
  tokenLength = 0;
  position = 0;
  recordCount = 0;
  currentCell = nullptr;
  candidates.Clear();
  // Advancing increments the index before reading, so -1 makes candidate 0 the first one tried.
  candidateIndex = -1;
  textExtension = 0;
  textRow = nullptr;
  textContinues = false;
  errorExtension = 0;
  errorRow = nullptr;
  errorContinues = false;
}

CSplitPoint* CSplitPointStack::AddNewTop() {
  // After three adds and two pops, the next add reuses the second entry: depth 2, pool size still
  // 3.
  CSplitPoint* pooled = top_ ? top_->next : first_;
  if (!pooled) {
    pooled = new CSplitPoint();
    if (top_) {
      top_->next = pooled;
    } else {
      first_ = pooled;
    }
  }
  pooled->previous = top_;
  pooled->ResetState();
  top_ = pooled;
  return top_;
}

// The popped entry keeps its fields and links until AddNewTop resets it; RestoreTrialStack still
// walks down from a popped top.
void CSplitPointStack::Pop() {
  if (top_) {
    top_ = top_->previous;
  }
}

void CSplitPointStack::Clear() {
  // Starts at first_, since entries above the top are reachable only through next.
  CSplitPoint* entry = first_;
  while (entry) {
    CSplitPoint* next = entry->next;
    delete entry;
    entry = next;
  }
  first_ = nullptr;
  top_ = nullptr;
}

int CSplitPointStack::GetDepth() const {
  int depth = 0;
  for (const CSplitPoint* entry = top_; entry; entry = entry->previous) {
    ++depth;
  }
  return depth;
}

int CSplitPointStack::GetPoolSize() const {
  int size = 0;
  for (const CSplitPoint* entry = first_; entry; entry = entry->next) {
    ++size;
  }
  return size;
}

}  // namespace TARVO_KERNEL_NS
