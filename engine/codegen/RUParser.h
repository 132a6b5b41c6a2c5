// CRUParser: the interface of the scanners that find the OnReduce switch and
// its cases in a user's parser file, so regeneration keeps the user's code.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Export.h"
#include "engine/codegen/CaseInfo.h"

namespace tarvolex {

class TARVOCORE_API CRUParser {
 public:
  virtual ~CRUParser() = default;
  // The text to scan; kept by the scanner until the next SetText.
  virtual void SetText(const std::u16string& text) = 0;
  // Scans the text, appending the labelled cases found to the case array.
  virtual bool Parse() = 0;
  // The array Parse appends to (not owned).
  virtual void SetCaseArray(CCaseInfoArray* cases) = 0;
  // Offset of the switch's case list; -1 before a parse.
  virtual int GetSwitchPosition() = 0;
};

// The scanner of C-like parser files (C++, C#, Java; comment marker "//") and
// of Visual Basic files (marker "'"): CPTextParser and CVbTextParser.
TARVOCORE_API std::unique_ptr<CRUParser> CreateCLikeCodeScanner();
TARVOCORE_API std::unique_ptr<CRUParser> CreateVbCodeScanner();

}  // namespace tarvolex
