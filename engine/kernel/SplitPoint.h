// CSplitPoint and CSplitPointStack: the open choice points of a trial parse.
// A split point saves the trial state where one action was not enough and
// the options still to try there; the stack keeps its entries in a pool that
// a search reuses.
#pragma once

#include "engine/kernel/DfaCell.h"
#include "engine/kernel/DfaCellSet.h"
#include "engine/kernel/DfaRow.h"
#include "engine/kernel/KernelNamespace.h"
#include "engine/kernel/PStack.h"

namespace TARVO_KERNEL_NS {

// The kinds of option a split point offers (bits).
enum TRType : int {
  kTrCandidateCells = 1,  // the lexer's candidate cells and their GLR alternatives
  kTrTextToken = 2,       // a %text token of growing length
  kTrErrorToken = 4,      // the error token of growing length
};

class TARVO_KERNEL_API CSplitPoint {
 public:
  static constexpr int kSmallStack = 4;
  CSplitPoint() = default;
  CSplitPoint(const CSplitPoint&) = delete;
  CSplitPoint& operator=(const CSplitPoint&) = delete;
  virtual ~CSplitPoint() = default;

  // Back to a fresh point (the links and the stack's storage stay).
  void ResetState();

  // The variable-token fields of kind 2 or 4.
  int& Extension(TRType kind) { return kind == kTrTextToken ? textExtension : errorExtension; }
  DfaRow*& NextRow(TRType kind) { return kind == kTrTextToken ? textRow : errorRow; }
  bool& Continues(TRType kind) { return kind == kTrTextToken ? textContinues : errorContinues; }

  CSplitPoint* previous = nullptr;
  CSplitPoint* next = nullptr;
  int options = 0;        // TRType bits still offered
  int currentOption = 0;  // the kind being tried; 0 = none
  // The trial stack at the split from item stackBase up (see the note on
  // shared stack bottoms in ParserTrial.h); the items below are those of
  // the split points under this one.
  // Mostly an item or two: a search keeps thousands of points open.
  PStack stack{kSmallStack};
  int stackBase = 0;
  // The lowest trial-stack count between opening this point and opening the
  // one above it: the items below it did not change in between.
  int lowWater = 0;
  int tokenStart = 0;
  int tokenLength = 0;
  int position = 0;
  int recordCount = 0;
  DfaCell* currentCell = nullptr;
  DfaCellSet candidates;
  int candidateIndex = -1;
  int textExtension = 0;
  DfaRow* textRow = nullptr;
  bool textContinues = false;
  int errorExtension = 0;
  DfaRow* errorRow = nullptr;
  bool errorContinues = false;
};

// The stack is the chain from top down through previous; the entries above
// the top (through next) stay allocated for reuse until Clear.
class TARVO_KERNEL_API CSplitPointStack {
 public:
  CSplitPointStack() = default;
  // A copy would share (and delete twice) the pooled entries.
  CSplitPointStack(const CSplitPointStack&) = delete;
  CSplitPointStack& operator=(const CSplitPointStack&) = delete;
  virtual ~CSplitPointStack() { Clear(); }

  // A fresh entry above the top: the pooled one when there is one, else new.
  CSplitPoint* AddNewTop();
  // The entry below becomes the top; the popped entry stays pooled.
  void Pop();
  CSplitPoint* Top() const { return top_; }
  // Deletes every pooled entry; the stack is empty.
  void Clear();
  // Entries on the stack (from the top down).
  int GetDepth() const;
  // Entries allocated in the pool.
  int GetPoolSize() const;

 private:
  CSplitPoint* top_ = nullptr;
  CSplitPoint* first_ = nullptr;
};

}  // namespace TARVO_KERNEL_NS
