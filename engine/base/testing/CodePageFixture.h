// Test-only list of installed code pages, for tests that only need the
// code-page numbers of the records.
#pragma once

#include <initializer_list>

#include "engine/base/CodePages.h"

namespace tarvolex::testing {

// Records carrying nothing but the given code-page numbers, in that order.
inline CPINFOEXArray CodePageList(std::initializer_list<int> codePages) {
  CPINFOEXArray list;
  for (int codePage : codePages) {
    platform::CodePageInfo record;
    record.codePage = codePage;
    list.push_back(record);
  }
  return list;
}

}  // namespace tarvolex::testing
