// The in-memory form of a project file: its files with their per-file state,
// its code page and its four code-generation targets.
#pragma once

#include <QString>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/BoolType.h"
#include "engine/codegen/SourceCodeInfo.h"

namespace tarvolex::ide {

// Breakpoint line numbers (the text-file model's numbering), in list order.
class CIntArrayEx : public CArray<int, int> {
 public:
  CIntArrayEx() = default;
  CIntArrayEx(std::initializer_list<int> numbers) {
    for (int number : numbers) Add(number);
  }
  CIntArrayEx(const CIntArrayEx&) = default;
  CIntArrayEx& operator=(const CIntArrayEx&) = default;
  ~CIntArrayEx() override = default;

  bool operator==(const CIntArrayEx& other) const {
    return GetSize() == other.GetSize() && std::equal(begin(), end(), other.begin());
  }
};

// One project file.
struct TestFileInfo {
  // As the project file holds it: relative to the project folder ("./a.txt")
  // for a file inside it, else full.
  QString path;
  CIntArrayEx breakpoints;
  // -2 not set, -1 detect on reading, else a code page number.
  int codePage = -1;
  BOOL batch = FALSE;
  // The file had an editor window when the project was saved.
  BOOL window = TRUE;
};

struct ProjectInfo {
  QString name;
  // The target parser's code page; the reader always sets it.
  int codePage = -2;
  std::vector<TestFileInfo> files;
  // Indexes into files, -1 for none.
  int grammarIndex = -1;
  int activeTestIndex = -1;
  CSourceCodeInfo cppTarget;
  CSourceCodeInfo csTarget;
  CSourceCodeInfo javaTarget;
  CSourceCodeInfo vbTarget;
};

}  // namespace tarvolex::ide
