// CCppSourceCodeGenerator: a C++ parser class over the run-time library's
// ParserBase, its tables and constants, and a console test project (Visual
// Studio 2005 or 2008, and a CMakeLists.txt that builds it with CMake against
// the installed Include/ and Lib/).
#pragma once

#include "engine/base/Export.h"
#include "engine/codegen/SourceCodeGenerator.h"

namespace tarvolex {

class TARVOCORE_API CCppSourceCodeGenerator : public CSourceCodeGenerator {
 public:
  // Appends "<Class>Const.h", "<Class>DataTable.h" and "<Class>DataTable.cpp"
  // (kinds 5, 3, 4) unless the info has them already.
  void CreateRequiredCodeInfo(CSourceCodeInfo& info) override;
  // Fills the constants header, the tables header and source, and the parser
  // header and source (kinds 5, 3, 4, 1, 2), all or none. The info must hold
  // the parser header and source (kinds 1 and 2) and a class name that is a
  // C++ identifier.
  int GenerateCode(const std::u16string& installFolder, CSourceCodeInfo& info) override;
  // When the parser source, header and tables header (kinds 2, 1, 3) exist.
  int CanUpdateExistingCode(CSourceCodeInfo& info) override;
  // Rewrites the OnReduce cases of the parser source (kind 2) for the current
  // grammar, then regenerates the constants header and tables source.
  int UpdateExistingCode(const std::u16string& installFolder, CSourceCodeInfo& info) override;
  // "StdAfx.h", "StdAfx.cpp", "Test.cpp", "Test.vcproj", "Test.sln" and
  // "CMakeLists.txt" of the test project.
  int GenerateTestProjectCode(const std::u16string& installFolder, CSourceCodeInfo& info) override;
  void CreateNewCases(const std::u16string& className, CCaseInfoArray& cases) override;
  std::u16string CreateCasesText(CCaseInfoArray& cases) override;

  // The generated texts, for the given class name.
  std::u16string ConstantsHeaderText(const std::u16string& className) const;
  std::u16string DataTableHeaderText(const std::u16string& className, const std::u16string& includeFolder) const;
  std::u16string DataTableSourceText(const std::u16string& className) const;

 private:
  bool CheckRequest(const std::u16string& installFolder, CSourceCodeInfo& info);
};

}  // namespace tarvolex
