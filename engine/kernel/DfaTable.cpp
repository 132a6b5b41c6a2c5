#include "engine/kernel/DfaTable.h"

#include <cassert>
#include <iterator>

namespace TARVO_KERNEL_NS {

namespace {

// How many ints DfaRow::Store appends for the row (DfaCell::Store for each
// cell and its chain; an absent cell as an empty one).
std::size_t StoredSize(const DfaRow& row) {
  std::size_t size = 6;
  for (int i = 0; i < row.GetCount(); ++i) {
    const DfaCell* cell = row.GetAt(i);
    if (cell == nullptr) {
      size += 2;
      continue;
    }
    for (; cell != nullptr; cell = cell->GetNextAlternative()) {
      const int kind = cell->GetKind();
      size += 2 + (kind == DfaCell::kShift ? 2 : (kind == DfaCell::kReduce || kind == DfaCell::kAccept) ? 4 : 0);
    }
  }
  return size;
}

}  // namespace

void DfaTable::Clear() {
  for (DfaRow* row : rows_) {
    delete row;
  }
  rows_.clear();
  containsGlrCells_ = false;
}

void DfaTable::Initialize(int n) {
  Clear();
  rows_.assign(static_cast<size_t>(n > 0 ? n : 0), nullptr);
}

DfaRow*& DfaTable::GetAt(int i) {
  assert(i >= 0 && i < GetCount() && "row index outside the table");
  return rows_[static_cast<size_t>(i)];
}

DfaRow* DfaTable::GetRow(int i) const { return i >= 0 && i < GetCount() ? rows_[static_cast<size_t>(i)] : nullptr; }

int DfaTable::Init(const int* ints, int length) {
  Clear();
  resolveTokTokConflicts_ = 0;
  if (!ints || length < kDfaTableHeaderInts || ints[0] > version_) {
    return 0;
  }
  int position = kDfaTableHeaderInts;
  if (!ReadRows(ints, length, position) || !TargetsAreRows()) {
    Clear();
    resolveTokTokConflicts_ = 0;
    return 0;
  }
  return position;
}

bool DfaTable::ReadRows(const int* ints, int length, int& position) {
  resolveTokTokConflicts_ = ints[10];
  const int rowCount = ints[11];
  if (rowCount <= 0) {
    return true;
  }
  // A row takes at least six ints: refuse a count the array cannot hold
  // before allocating for it.
  if (rowCount > (length - position) / 6) {
    return false;
  }
#if TARVO_KERNEL_RUNTIME
  // The run-time library reads GLR chains only from tables of its own version.
  const bool glrFormat = ints[0] == kDfaTableVersion;
#else
  const bool glrFormat = true;
#endif
  rows_.reserve(static_cast<size_t>(rowCount));
  for (int i = 0; i < rowCount; ++i) {
    auto* row = new DfaRow();
    rows_.push_back(row);
    row->UseGlrFormat(glrFormat);
    const int read = row->Init(ints + position, length - position);
    if (read <= 0) {
      return false;
    }
    if (row->ContainsGlrCells()) {
      containsGlrCells_ = true;
    }
    position += read;
  }
  return true;
}

bool DfaTable::TargetsAreRows() const {
  const int rowCount = GetCount();
  for (const DfaRow* row : rows_) {
    for (int i = 0; row && i < row->GetCount(); ++i) {
      for (const DfaCell* cell = row->GetAt(i); cell; cell = cell->GetNextAlternative()) {
        if (cell->GetKind() == DfaCell::kShift && cell->GetTarget() >= rowCount) {
          return false;
        }
      }
    }
  }
  return true;
}

void DfaTable::Store(std::vector<int>& ints) const {
  // Large tables take millions of ints: one allocation of the exact size
  // rather than a growing array at up to twice that.
  std::size_t size = 4 + std::size(kDfaTableFixedBlock);
  for (const DfaRow* row : rows_) size += row != nullptr ? StoredSize(*row) : 6;
  ints.reserve(ints.size() + size);
  ints.push_back(kDfaTableVersion);
  ints.insert(ints.end(), std::begin(kDfaTableFixedBlock), std::end(kDfaTableFixedBlock));
  ints.push_back(0);
  ints.push_back(resolveTokTokConflicts_);
  ints.push_back(GetCount());
  for (const DfaRow* row : rows_) {
    if (row) {
      row->Store(ints);
    } else {
      const DfaRow empty;
      empty.Store(ints);
    }
  }
}

bool DfaTable::UpdateGlrCellsFlag() {
  containsGlrCells_ = false;
  for (DfaRow* row : rows_) {
    if (row && row->UpdateGlrCellsFlag()) {
      containsGlrCells_ = true;
      break;
    }
  }
  return containsGlrCells_;
}

}  // namespace TARVO_KERNEL_NS
