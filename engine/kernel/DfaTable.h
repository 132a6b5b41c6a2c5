// DfaTable: the LR parse table, one row per automaton state, and its stored
// int-array form (version 4, with GLR chains).
#pragma once

#include <vector>

#include "engine/kernel/DfaRow.h"
#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {

// The table version this kernel writes; newer tables are refused.
inline constexpr int kDfaTableVersion = 4;
// The fixed block at positions 1 to 8 of a stored table (written, not read).
inline constexpr int kDfaTableFixedBlock[8] = {0, 7, 9, 17, 18, 18, 0, 4};
// Ints before the first row: version, fixed block, 0, conflict depth, row count.
inline constexpr int kDfaTableHeaderInts = 12;

// Owns its rows; a row slot may be null (a table being filled).
class TARVO_KERNEL_API DfaTable {
 public:
  DfaTable() = default;
  // A copy would share the owned rows.
  DfaTable(const DfaTable&) = delete;
  DfaTable& operator=(const DfaTable&) = delete;
  virtual ~DfaTable() { Clear(); }

  // Reads a stored table of at most length ints and returns the number
  // read. A newer version, a truncated array, a malformed row or cell, a
  // shift or goto whose target is not a row of the table, or an over-long
  // GLR chain leaves the table empty and returns 0.
  [[nodiscard]] virtual int Init(const int* ints, int length);
  // Appends the stored form. A null row slot is written as an empty row, so
  // that the row count and the row indexes of the targets stay right.
  virtual void Store(std::vector<int>& ints) const;

  void Clear();
  // Clears, then makes n null row slots.
  void Initialize(int n);
  // The row slot i (0 <= i < count).
  DfaRow*& GetAt(int i);
  DfaRow*& operator[](int i) { return GetAt(i); }
  // The row at index i; null for a null slot or an index outside the table.
  DfaRow* GetRow(int i) const;
  int GetCount() const { return static_cast<int>(rows_.size()); }
  int GetVersion() const { return version_; }

  int GetResolveTokTokConflicts() const { return resolveTokTokConflicts_; }
  void SetResolveTokTokConflicts(int depth) { resolveTokTokConflicts_ = depth; }
  bool ContainsGlrCells() const { return containsGlrCells_; }
  // Recomputes the rows' flags up to the first row with GLR cells.
  bool UpdateGlrCellsFlag();

 private:
  bool ReadRows(const int* ints, int length, int& position);
  bool TargetsAreRows() const;

  std::vector<DfaRow*> rows_;
  int version_ = kDfaTableVersion;
  int resolveTokTokConflicts_ = 0;
  bool containsGlrCells_ = false;
};

}  // namespace TARVO_KERNEL_NS
