#include "engine/kernel/TokenCache.h"

namespace TARVO_KERNEL_NS {

bool CTokenCache::Find(int offset, int& length) const {
  for (int i = 0; i < count_; ++i) {
    const Entry& entry = entries_[(head_ + i) % kSize];
    if (entry.offset == offset) {
      length = entry.length;
      return true;
    }
  }
  return false;
}

void CTokenCache::Add(int offset, int length) {
  if (count_ < kSize) {
    entries_[(head_ + count_) % kSize] = Entry{offset, length};
    ++count_;
    return;
  }
  entries_[head_] = Entry{offset, length};
  head_ = (head_ + 1) % kSize;
}

void CTokenCache::Clear() {
  head_ = 0;
  count_ = 0;
}

}  // namespace TARVO_KERNEL_NS
