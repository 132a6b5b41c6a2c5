#include "engine/kernel/DfaRow.h"

namespace TARVO_KERNEL_NS {

DfaRow::DfaRow(int tokenCells, int ruleCells)
    : tokenCellCount_(tokenCells > 0 ? tokenCells : 0),
      tokenCount_(tokenCellCount_),
      ruleCellCount_(ruleCells > 0 ? ruleCells : 0) {
  cells_ = AllocCellArray(GetCount());
}

DfaRow::~DfaRow() { FreeCellArray(cells_, GetCount()); }

DfaCell* DfaRow::GetAt(int i) const { return cells_ && i >= 0 && i < GetCount() ? cells_[i] : nullptr; }

DfaCell* DfaRow::GetTokenCell(int i) const {
  return cells_ && i >= 0 && i < tokenCellCount_ ? cells_[i] : nullptr;
}

DfaCell* DfaRow::GetRuleCell(int ruleSymbol) const {
  const int position = compressed_ ? tokenCellCount_ + ruleSymbol - tokenCount_ - 1 : ruleSymbol;
  if (position < tokenCellCount_) {
    return nullptr;
  }
  return GetAt(position);
}

DfaCell* DfaRow::GetCellForTokenIndex(int token) const {
  for (int i = 0; i < tokenCellCount_ && cells_; ++i) {
    if (cells_[i] && cells_[i]->GetToken() == token) {
      return cells_[i];
    }
  }
  return nullptr;
}

bool DfaRow::SetAt(int i, DfaCell* cell, bool deleteOld) {
  if (!cells_ || i < 0 || i >= GetCount()) {
    return false;
  }
  if (deleteOld && cells_[i] != cell) {
    delete cells_[i];
  }
  cells_[i] = cell;
  return true;
}

void DfaRow::UpdateSpecTokenCellIndexes(int errorToken, int textToken) {
  errorTokenCellIndex_ = -1;
  textTokenCellIndex_ = -1;
  if (errorToken < 0 && textToken < 0) {
    return;
  }
  const bool wantError = errorToken >= 0;
  const bool wantText = textToken >= 0;
  for (int i = 0; i < tokenCellCount_ && cells_; ++i) {
    const DfaCell* cell = cells_[i];
    if (!cell) {
      continue;
    }
    if (wantError && errorTokenCellIndex_ < 0 && cell->GetToken() == errorToken) {
      errorTokenCellIndex_ = i;
    } else if (wantText && textTokenCellIndex_ < 0 && cell->GetToken() == textToken) {
      textTokenCellIndex_ = i;
    }
    if ((!wantError || errorTokenCellIndex_ >= 0) && (!wantText || textTokenCellIndex_ >= 0)) {
      break;
    }
  }
}

bool DfaRow::UpdateGlrCellsFlag() {
  containsGlrCells_ = false;
  for (int i = 0; i < GetCount() && cells_; ++i) {
    if (cells_[i] && cells_[i]->HasAlternatives()) {
      containsGlrCells_ = true;
      break;
    }
  }
  return containsGlrCells_;
}

DfaCell** DfaRow::AllocCellArray(int n) {
  if (n < 1) {
    return nullptr;
  }
  DfaCell** cells = new DfaCell*[static_cast<size_t>(n)];
  for (int i = 0; i < n; ++i) {
    cells[i] = new DfaCell();
  }
  return cells;
}

void DfaRow::FreeCellArray(DfaCell** cells, int n) {
  if (!cells) {
    return;
  }
  for (int i = 0; i < n; ++i) {
    delete cells[i];
  }
  delete[] cells;
}

}  // namespace TARVO_KERNEL_NS
