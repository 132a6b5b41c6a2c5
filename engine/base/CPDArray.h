// Per-code-page data of the character token classes: CPD (one code page and the
// token's characters encoded in it) and CPDArray (one CPD per installed code page).
#pragma once

#include <vector>

#include "engine/base/CodePages.h"
#include "engine/base/Export.h"

namespace tarvolex {

// One code page with a data block encoded for it. The block comes from malloc and
// belongs to the CPD, which frees it. A CPD moves (into a list, say) but is never
// copied, so a block always has exactly one owner.
class TARVOCORE_API CPD {
 public:
  CPD() = default;
  explicit CPD(int codePage) : codePage_(codePage) {}
  CPD(CPD&& other) noexcept;
  CPD& operator=(CPD&& other) noexcept;
  CPD(const CPD&) = delete;
  CPD& operator=(const CPD&) = delete;
  // Frees the block and sets the code page back to -2.
  virtual ~CPD();

  int GetCodePage() const { return codePage_; }
  // Null while the owner's characters have not been (or cannot be) encoded in the page.
  void* GetData() const { return data_; }
  // Takes ownership of a malloc block (or null), freeing the block held before.
  void SetData(void* block);

 private:
  void Release();

  int codePage_ = kCodePageNone;
  void* data_ = nullptr;
};

// The encoding table of one token: entries in the environment's order. Destroying the
// list, or Init, frees every entry's block.
class CPDArray {
 public:
  CPDArray() = default;

  // Removes every entry, then appends one entry without data for each record of the list.
  void Init(const CPINFOEXArray& codePages);
  // data receives the block of the first entry whose code page matches, or null when
  // there is none; true when it is not null, so an entry without data counts as missing.
  bool FindCodePage(int codePage, void*& data) const;

  void RemoveAll() { entries_.clear(); }
  int GetSize() const { return static_cast<int>(entries_.size()); }
  CPD& operator[](int index) { return entries_[static_cast<std::size_t>(index)]; }
  const CPD& operator[](int index) const { return entries_[static_cast<std::size_t>(index)]; }
  std::vector<CPD>::iterator begin() { return entries_.begin(); }
  std::vector<CPD>::iterator end() { return entries_.end(); }
  std::vector<CPD>::const_iterator begin() const { return entries_.begin(); }
  std::vector<CPD>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<CPD> entries_;
};

}  // namespace tarvolex
