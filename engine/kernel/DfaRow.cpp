#include "engine/kernel/DfaRow.h"

#include <bit>
#include <functional>

namespace TARVO_KERNEL_NS {

DfaRow::DfaRow(int tokenCells, int ruleCells)
    : tokenCellCount_(tokenCells > 0 ? tokenCells : 0),
      tokenCount_(tokenCellCount_),
      ruleCellCount_(ruleCells > 0 ? ruleCells : 0) {
  cells_ = AllocCellArray(GetCount());
}

DfaRow::DfaRow(int tokenCells, int ruleCells, bool allocateCells)
    : tokenCellCount_(tokenCells > 0 ? tokenCells : 0),
      tokenCount_(tokenCellCount_),
      ruleCellCount_(ruleCells > 0 ? ruleCells : 0),
      emptyCellsAreNull_(!allocateCells) {
  if (allocateCells) {
    cells_ = AllocCellArray(GetCount());
  } else if (GetCount() > 0) {
    cells_ = new DfaCell*[static_cast<size_t>(GetCount())]();
  }
}

DfaRow::~DfaRow() { FreeCells(); }

void DfaRow::FreeCells() {
  if (packed_) {
    for (int i = 0; i < StoredCellCount() && cells_; ++i) {
      if (!IsPackedCell(cells_[i])) {
        delete cells_[i];
      }
    }
    delete[] cells_;
    delete[] packed_;
    packed_ = nullptr;
    packedCount_ = 0;
  } else {
    FreeCellArray(cells_, StoredCellCount());
  }
  cells_ = nullptr;
  sparse_.reset();
}

bool DfaRow::IsPackedCell(const DfaCell* cell) const {
  const std::less<const DfaCell*> before;
  return packed_ && cell && !before(cell, packed_) && before(cell, packed_ + packedCount_);
}

void DfaRow::DropCell(DfaCell* cell) {
  if (IsPackedCell(cell)) {
    cell->MakeEmpty();
  } else {
    delete cell;
  }
}

// A table of thousands of rows holds hundreds of thousands of cells: one
// array per row spares the allocator a block per cell.
bool DfaRow::PackCells() {
  if (!compressed_ || packed_ || !cells_) {
    return false;
  }
  const int stored = StoredCellCount();
  int count = 0;
  for (int i = 0; i < stored; ++i) {
    if (cells_[i]) {
      ++count;
    }
  }
  if (count == 0) {
    return false;
  }
  auto* packed = new DfaCell[static_cast<size_t>(count)];
  int next = 0;
  for (int i = 0; i < stored; ++i) {
    if (DfaCell* cell = cells_[i]) {
      packed[next].TakeOver(*cell);
      delete cell;
      cells_[i] = &packed[next++];
    }
  }
  packed_ = packed;
  packedCount_ = count;
  if (count == stored) {
    // Cell k is packed_[k]: the pointers are made again only when a cell is
    // set or moved (MakePointers).
    delete[] cells_;
    cells_ = nullptr;
  }
  return true;
}

void DfaRow::MakePointers() {
  if (cells_ || !packed_) {
    return;
  }
  const int stored = StoredCellCount();
  cells_ = new DfaCell*[static_cast<size_t>(stored)];
  for (int k = 0; k < stored; ++k) {
    cells_[k] = packed_ + k;
  }
}

DfaCell* DfaRow::CellAt(int i) const {
  if (!sparse_ || i < tokenCellCount_) {
    return Stored(i);
  }
  const int position = i - tokenCellCount_;
  const std::uint64_t word = sparse_->bits[static_cast<size_t>(position >> 6)];
  const std::uint64_t bit = std::uint64_t{1} << (position & 63);
  if ((word & bit) == 0) {
    return nullptr;
  }
  return Stored(tokenCellCount_ + static_cast<int>(sparse_->ranks[static_cast<size_t>(position >> 6)]) +
                std::popcount(word & (bit - 1)));
}

void DfaRow::MakeDense() {
  if (!sparse_) {
    return;
  }
  const int count = GetCount();
  DfaCell** dense = count > 0 ? new DfaCell*[static_cast<size_t>(count)]() : nullptr;
  for (int i = 0; i < count; ++i) {
    dense[i] = CellAt(i);
  }
  delete[] cells_;
  cells_ = dense;
  sparse_.reset();
}

void DfaRow::Clear() {
#if TARVO_KERNEL_RUNTIME
  byteDispatch_.reset();
#endif
  FreeCells();
  compressed_ = false;
  tokenCellCount_ = 0;
  tokenCount_ = 0;
  ruleCellCount_ = 0;
  errorTokenCellIndex_ = -1;
  textTokenCellIndex_ = -1;
  nodeIndex_ = -1;
  containsGlrCells_ = false;
}

int DfaRow::Init(const int* ints, int length) {
#if TARVO_KERNEL_RUNTIME
  byteDispatch_.reset();
#endif
  FreeCells();
  tokenCellCount_ = 0;
  ruleCellCount_ = 0;
  containsGlrCells_ = false;
  const int errorCell = errorTokenCellIndex_;
  const int textCell = textTokenCellIndex_;
  auto fail = [&]() {
    Clear();
    errorTokenCellIndex_ = errorCell;
    textTokenCellIndex_ = textCell;
    return 0;
  };
  if (!ints || length < 6) {
    return fail();
  }
  const int tokenCells = ints[1];
  const int tokenCount = ints[2];
  const int ruleCells = ints[3];
  // Every cell takes at least one int (two in the GLR format), so counts
  // that cannot fit are refused before anything is allocated.
  const long long cellCount = static_cast<long long>(tokenCells) + ruleCells;
  const int minimumCellInts = glrFormat_ ? 2 : 1;
  if (tokenCells < 0 || tokenCount < 0 || ruleCells < 0 || tokenCells > tokenCount ||
      cellCount * minimumCellInts > length - 6) {
    return fail();
  }
  compressed_ = ints[0] > 0;
  tokenCount_ = tokenCount;
  nodeIndex_ = ints[5];
  cells_ = AllocCellArray(static_cast<int>(cellCount));
  tokenCellCount_ = tokenCells;
  ruleCellCount_ = ruleCells;
  int position = 6;
  for (int i = 0; i < GetCount(); ++i) {
    DfaCell* cell = cells_[i];
    cell->UseGlrFormat(glrFormat_);
    const int read = cell->Init(ints + position, length - position);
    if (read <= 0) {
      return fail();
    }
    cell->SetCellIndex(i);
    if (i < tokenCellCount_) {
      for (const DfaCell* link = cell; link; link = link->GetNextAlternative()) {
        if (link->GetKind() != DfaCell::kError && link->GetToken() >= tokenCount_) {
          return fail();
        }
      }
    }
    if (cell->HasAlternatives()) {
      containsGlrCells_ = true;
    }
    position += read;
  }
  return position;
}

void DfaRow::Store(std::vector<int>& ints) const {
  ints.push_back(compressed_ ? 1 : 0);
  ints.push_back(tokenCellCount_);
  ints.push_back(tokenCount_);
  ints.push_back(ruleCellCount_);
  ints.push_back(0);
  ints.push_back(nodeIndex_);
  for (int i = 0; i < GetCount(); ++i) {
    if (const DfaCell* cell = GetAt(i)) {
      cell->Store(ints);
    } else {
      ints.push_back(DfaCell::kError);
      ints.push_back(0);
    }
  }
}

bool DfaRow::Compress() {
#if TARVO_KERNEL_RUNTIME
  byteDispatch_.reset();
#endif
  if (compressed_) {
    return false;
  }
  if (!cells_ || GetCount() == 0) {
    compressed_ = true;
    return false;
  }
  const bool ruleSectionEmpty = RuleSectionIsEmpty();
  int kept = 0;
  int errorCell = -1;
  int textCell = -1;
  for (int i = 0; i < tokenCellCount_; ++i) {
    DfaCell* cell = cells_[i];
    if (!cell || cell->GetKind() == DfaCell::kError) {
      delete cell;
      cells_[i] = nullptr;
      continue;
    }
    if (i == errorTokenCellIndex_) {
      errorCell = kept;
    }
    if (i == textTokenCellIndex_) {
      textCell = kept;
    }
    cells_[i] = nullptr;
    cells_[kept] = cell;
    cell->SetCellIndex(kept);
    ++kept;
  }
  int rules = 0;
  if (ruleSectionEmpty) {
    for (int i = tokenCellCount_; i < GetCount(); ++i) {
      delete cells_[i];
      cells_[i] = nullptr;
    }
  } else {
    delete cells_[tokenCellCount_];
    cells_[tokenCellCount_] = nullptr;
    for (int i = tokenCellCount_ + 1; i < GetCount(); ++i) {
      DfaCell* cell = cells_[i];
      cells_[i] = nullptr;
      cells_[kept + rules] = cell;
      if (cell) {
        cell->SetCellIndex(kept + rules);
      }
      ++rules;
    }
  }
  if (emptyCellsAreNull_ && rules > 0) {
    // Note [sparse goto section]: a row made without cells keeps only its
    // goto cells: bit r of the bits tells whether rule position r (cell
    // T + r) holds one, and the cells of the set bits follow the T token
    // cells in position order; ranks[w] counts the set bits before word w.
    // Every read goes through GetAt, so positions, images and the stored
    // ints are those of the full layout. Setting or moving a goto cell
    // makes the row dense again first.
    auto sparse = std::make_unique<SparseRules>();
    const auto words = static_cast<size_t>((rules + 63) / 64);
    sparse->bits.assign(words, 0);
    sparse->ranks.assign(words, 0);
    for (int r = 0; r < rules; ++r) {
      if (cells_[kept + r]) {
        sparse->bits[static_cast<size_t>(r >> 6)] |= std::uint64_t{1} << (r & 63);
        ++sparse->count;
      }
    }
    std::uint32_t before = 0;
    for (size_t w = 0; w < words; ++w) {
      sparse->ranks[w] = before;
      before += static_cast<std::uint32_t>(std::popcount(sparse->bits[w]));
    }
    const int stored = kept + sparse->count;
    DfaCell** compact = stored > 0 ? new DfaCell*[static_cast<size_t>(stored)] : nullptr;
    int next = 0;
    for (int i = 0; i < kept + rules; ++i) {
      if (i < kept || cells_[i]) {
        compact[next++] = cells_[i];
      }
    }
    delete[] cells_;
    cells_ = compact;
    sparse_ = std::move(sparse);
  } else {
    // Shrink the array to the kept cells, so that the count and the array agree.
    DfaCell** compact = kept + rules > 0 ? new DfaCell*[static_cast<size_t>(kept + rules)] : nullptr;
    for (int i = 0; i < kept + rules; ++i) {
      if (!cells_[i] && emptyCellsAreNull_) {
        compact[i] = nullptr;
        continue;
      }
      compact[i] = cells_[i] ? cells_[i] : new DfaCell();
      if (!cells_[i]) {
        compact[i]->SetCellIndex(i);
      }
    }
    delete[] cells_;
    cells_ = compact;
  }
  tokenCellCount_ = kept;
  ruleCellCount_ = rules;
  errorTokenCellIndex_ = errorCell;
  textTokenCellIndex_ = textCell;
  compressed_ = true;
  return true;
}

bool DfaRow::SwapCells(int a, int b) {
#if TARVO_KERNEL_RUNTIME
  byteDispatch_.reset();
#endif
  if (!compressed_ || !HasCells() || a < 0 || b < 0 || a >= GetCount() || b >= GetCount()) {
    return false;
  }
  MakePointers();
  if (a >= tokenCellCount_ || b >= tokenCellCount_) {
    MakeDense();
  }
  DfaCell* first = cells_[a];
  cells_[a] = cells_[b];
  cells_[b] = first;
  if (cells_[a]) {
    cells_[a]->SetCellIndex(a);
  }
  if (cells_[b]) {
    cells_[b]->SetCellIndex(b);
  }
  return true;
}

int DfaRow::CountActiveTokens() const {
  int count = 0;
  for (int i = 0; i < tokenCellCount_ && HasCells(); ++i) {
    if (Stored(i) && Stored(i)->GetKind() != DfaCell::kError) {
      ++count;
    }
  }
  return count;
}

bool DfaRow::RuleSectionIsEmpty() const {
  for (int i = tokenCellCount_; i < StoredCellCount() && HasCells(); ++i) {
    if (Stored(i) && Stored(i)->GetKind() != DfaCell::kError) {
      return false;
    }
  }
  return true;
}

std::u16string DfaRow::GetImage() const {
  std::u16string image;
  for (int i = 0; i < GetCount(); ++i) {
    if (i > 0) {
      image += u',';
    }
    if (const DfaCell* cell = GetAt(i)) {
      image += cell->GetImage();
    } else if (HasCells() && emptyCellsAreNull_) {
      image += DfaCell().GetImage();
    }
  }
  return image;
}

DfaCell* DfaRow::GetAt(int i) const { return HasCells() && i >= 0 && i < GetCount() ? CellAt(i) : nullptr; }

DfaCell* DfaRow::GetTokenCell(int i) const {
  return HasCells() && i >= 0 && i < tokenCellCount_ ? Stored(i) : nullptr;
}

DfaCell* DfaRow::GetRuleCell(int ruleSymbol) const {
  // The rule symbol comes from a stored reduce cell and may be any int: the
  // position is computed wide so that it cannot overflow.
  const long long position =
      compressed_ ? static_cast<long long>(tokenCellCount_) + ruleSymbol - tokenCount_ - 1 : ruleSymbol;
  if (position < tokenCellCount_ || position >= GetCount()) {
    return nullptr;
  }
  return GetAt(static_cast<int>(position));
}

DfaCell* DfaRow::GetCellForTokenIndex(int token) const {
  for (int i = 0; i < tokenCellCount_ && HasCells(); ++i) {
    if (Stored(i) && Stored(i)->GetToken() == token) {
      return Stored(i);
    }
  }
  return nullptr;
}

bool DfaRow::SetAt(int i, DfaCell* cell, bool deleteOld) {
  if (!HasCells() || i < 0 || i >= GetCount()) {
    return false;
  }
  MakePointers();
  if (i >= tokenCellCount_) {
    MakeDense();
  }
  if (deleteOld && cells_[i] != cell) {
    DropCell(cells_[i]);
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
  for (int i = 0; i < tokenCellCount_ && HasCells(); ++i) {
    const DfaCell* cell = Stored(i);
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
  for (int i = 0; i < StoredCellCount() && HasCells(); ++i) {
    if (Stored(i) && Stored(i)->HasAlternatives()) {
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
