#include "engine/kernel/DfaCell.h"

namespace TARVO_KERNEL_NS {

DfaCell::DfaCell(int token, int target) : kind_(kShift), token_(token), target_(target) {}

DfaCell::DfaCell(int token, int rule, int production, int rightHandLength, const std::u16string& image, bool accept)
    : kind_(accept ? kAccept : kReduce),
      token_(token),
      target_(rule),
      production_(production),
      rightHandLength_(rightHandLength),
      productionImage_(image) {}

DfaCell::~DfaCell() {
  // Iteratively, so that a long chain cannot exhaust the stack.
  DfaCell* next = next_;
  while (next) {
    DfaCell* after = next->next_;
    next->next_ = nullptr;
    delete next;
    next = after;
  }
}

void DfaCell::SetNextAlternative(DfaCell* next) {
  if (next == next_) {
    return;
  }
  delete next_;
  next_ = next;
}

DfaCell* DfaCell::DetachNextAlternative() {
  DfaCell* next = next_;
  next_ = nullptr;
  return next;
}

void DfaCell::SetCellIndex(int index) {
  for (DfaCell* cell = this; cell; cell = cell->next_) {
    cell->cellIndex_ = index;
  }
}

}  // namespace TARVO_KERNEL_NS
