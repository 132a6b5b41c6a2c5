// CTokenCache: the last ten (offset, match length) answers of one token, kept
// for the trial parse, which asks the same tokens at the same offsets again.
#pragma once

#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {

class TARVO_KERNEL_API CTokenCache {
 public:
  static constexpr int kSize = 10;

  // The cached length for the offset, scanning from the oldest entry; false
  // when the ring does not hold it.
  bool Find(int offset, int& length) const;
  // Writes after the newest entry; when full, the oldest entry gives way.
  void Add(int offset, int length);
  void Clear();
  int GetCount() const { return count_; }

 private:
  struct Entry {
    int offset = -1;
    int length = 0;
  };
  Entry entries_[kSize];
  int head_ = 0;
  int count_ = 0;
};

}  // namespace TARVO_KERNEL_NS
