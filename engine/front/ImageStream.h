// ImageStream: a stored table as an int array, and its text image for the
// code generators.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Export.h"

namespace tarvolex {

class TARVOCORE_API ImageStream : public std::vector<int> {
 public:
  // The values as decimal numbers joined by ","; the comma before every
  // element whose index is a non-zero multiple of perLine is followed by a
  // line feed. No comma after the last value; empty for an empty array. A
  // perLine of 0 or less keeps everything on one line.
  std::u16string GetImage(int perLine) const;
};

}  // namespace tarvolex
