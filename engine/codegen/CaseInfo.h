// CCaseInfo: one case of a generated OnReduce switch, as the generators make
// it or as the user-code scanners find it in an existing file.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Export.h"

namespace tarvolex {

class TARVOCORE_API CCaseInfo {
 public:
  CCaseInfo() = default;
  // The matched flag is transient: copies neither take nor reset it.
  CCaseInfo(const CCaseInfo& other)
      : label(other.label), body(other.body), comment(other.comment), prefix(other.prefix), start(other.start),
        length(other.length) {}
  CCaseInfo& operator=(const CCaseInfo& other) {
    label = other.label;
    body = other.body;
    comment = other.comment;
    prefix = other.prefix;
    start = other.start;
    length = other.length;
    return *this;
  }
  virtual ~CCaseInfo() = default;

  std::u16string label;    // the case label as written
  std::u16string body;     // the case's statements
  std::u16string comment;  // the production image shown under the label (new cases)
  std::u16string prefix;   // spaces and tabs before the case keyword
  int start = -1;          // offset of the case keyword; -1 when not from a text
  int length = -1;         // length of the case block; -1 when not from a text
  bool matched = false;
};

class TARVOCORE_API CCaseInfoArray : public std::vector<CCaseInfo> {
 public:
  using std::vector<CCaseInfo>::vector;
};

}  // namespace tarvolex
