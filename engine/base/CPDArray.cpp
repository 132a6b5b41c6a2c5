/*
 * Ties malloc blocks to code pages: an entry hands its block over when moved and frees it when
 * replaced or destroyed, and the list finds a block by page number.
 */
#include "engine/base/CPDArray.h"

#include <cstdlib>

namespace tarvolex {

CPD::CPD(CPD&& other) noexcept : codePage_(other.codePage_), data_(other.data_) {
  other.codePage_ = kCodePageNone;
  other.data_ = nullptr;
}

CPD& CPD::operator=(CPD&& other) noexcept {
  if (this != &other) {
    Release();
    codePage_ = other.codePage_;
    data_ = other.data_;
    other.codePage_ = kCodePageNone;
    other.data_ = nullptr;
  }
  return *this;
}

CPD::~CPD() { Release(); }

void CPD::SetData(void* block) {
  // Handing back the block already held must not free it, or the entry would keep a dangling
  // pointer.
  if (block == data_) return;
  std::free(data_);
  data_ = block;
}

void CPD::Release() {
  std::free(data_);
  data_ = nullptr;
  codePage_ = kCodePageNone;
}

void CPDArray::Init(const CPINFOEXArray& codePages) {
  entries_.clear();
  entries_.reserve(codePages.size());
  for (const platform::CodePageInfo& record : codePages) entries_.emplace_back(record.codePage);
}

bool CPDArray::FindCodePage(int codePage, void*& data) const {
  data = nullptr;
  for (const CPD& entry : entries_) {
    // The first match ends the search even if it has no data.
    if (entry.GetCodePage() == codePage) {
      data = entry.GetData();
      break;
    }
  }
  return data != nullptr;
}

}  // namespace tarvolex
