// DfaInfoArray: a path of the trial parse, one record per step (the cell
// used, its token, and the failure an error token repairs).
#pragma once

#include <vector>

#include "engine/kernel/DfaCell.h"
#include "engine/kernel/DfaRow.h"
#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {

struct DfaInfo {
  DfaCell* cell = nullptr;  // not owned
  int tokenStart = 0;
  int tokenLength = 0;
  int errorOffset = -1;           // -1 = none
  DfaRow* errorRow = nullptr;     // null = none
};

// Reserves kStep records and grows by at least kStep, doubling once it is
// larger, so that a long backtracking search does not copy its paths over
// and over. The capacity never shrinks.
class TARVO_KERNEL_API DfaInfoArray {
 public:
  static constexpr int kStep = 10000;

  DfaInfoArray();
  virtual ~DfaInfoArray() = default;

  void Add(const DfaInfo& record);
  // Record i; i must lie in 0 .. count - 1.
  const DfaInfo& GetAt(int i) const;
  int GetCount() const { return static_cast<int>(records_.size()); }
  int GetCapacity() const { return static_cast<int>(records_.capacity()); }
  // Cuts back to n records (nothing when n is not below the count).
  void SetCount(int n);
  void Clear() { records_.clear(); }
  void CopyFrom(const DfaInfoArray& other);
  // Records first .. first + n - 1 of the other to the same positions, the
  // count raised to first + n when smaller. The range is cut to the other's
  // records, and a range that would leave a gap after this array's records
  // is refused.
  void CopyRange(const DfaInfoArray& other, int first, int n);

 private:
  void Reserve(size_t needed);

  std::vector<DfaInfo> records_;
};

}  // namespace TARVO_KERNEL_NS
