// The C#, Java and Visual Basic .NET generators: a parser class over the
// managed or Java run-time's ParserBase, a data class <Class>DataTable with
// the tables, the token names and one constant per production, and a test
// project. The three differ only in the facts of their LanguageTraits.
#pragma once

#include <vector>

#include "engine/base/Export.h"
#include "engine/codegen/ReservedNames.h"
#include "engine/codegen/SourceCodeGenerator.h"

namespace tarvolex {

namespace codegen {

enum class Language { CSharp, Java, VisualBasic };

// One test-project file: its kind, file name and template.
struct TestProjectFile {
  SourceFile::TYPE type;
  const char16_t* name;
  const char16_t* templateName;
};

struct LanguageTraits {
  Language language;
  SourceFile::TYPE parserType;
  SourceFile::TYPE dataType;
  const char16_t* extension;        // of the data class file
  const char16_t* templateType;     // of the parser and data templates
  const char16_t* parserTemplate;
  const char16_t* dataTemplate;
  const char16_t* defaultCaseBody;
  const char16_t* casesFormat;      // prefix, label, prefix, comment, body
  const char16_t* constantFormat;   // label, production number
  const char16_t* constantSeparator;
  const char16_t* marker;           // comment marker of commented-out cases
  // Test-project templates: "<base>80" / "<base>90" by target, or one type.
  const char16_t* testTemplateTypeBase;
  std::vector<TestProjectFile> testFiles;
  const char16_t* encodingUtf16Le;
  const char16_t* encodingUtf16Be;
  const char16_t* encodingOther;
  const ReservedNames* reservedNames;  // that the parser class cannot take
};

}  // namespace codegen

class TARVOCORE_API CManagedSourceCodeGenerator : public CSourceCodeGenerator {
 public:
  explicit CManagedSourceCodeGenerator(const codegen::LanguageTraits& traits) : m_traits(traits) {}

  // Appends the data class file "<Class>DataTable.<ext>" unless the info has it.
  void CreateRequiredCodeInfo(CSourceCodeInfo& info) override;
  // Fills the data class and the parser class, all or none. The info must
  // name the parser file and hold a class name that is an identifier.
  int GenerateCode(const std::u16string& installFolder, CSourceCodeInfo& info) override;
  // When the user's parser file exists.
  int CanUpdateExistingCode(CSourceCodeInfo& info) override;
  // Rewrites the OnReduce cases of the parser file for the current grammar,
  // then regenerates the data class; nothing changes when the parser file
  // cannot be scanned.
  int UpdateExistingCode(const std::u16string& installFolder, CSourceCodeInfo& info) override;
  int GenerateTestProjectCode(const std::u16string& installFolder, CSourceCodeInfo& info) override;
  void CreateNewCases(const std::u16string& className, CCaseInfoArray& cases) override;
  std::u16string CreateCasesText(CCaseInfoArray& cases) override;

  // The data class's text for the given class name; empty (reason recorded)
  // when its template is missing.
  std::u16string DataClassText(const std::u16string& className);
  // The language's string literal body (between the quotes) of the text.
  std::u16string StringContent(const std::u16string& text) const;
  // The text as it can stand on one comment line of the language.
  std::u16string CommentText(const std::u16string& text) const;

 private:
  bool CheckRequest(CSourceCodeInfo& info);
  // The production constants' names: the grammar's GUID images, made
  // distinct without regard to case in Visual Basic.
  std::vector<std::u16string> Labels() const;
  std::u16string TableImage(const std::u16string& image) const;

  const codegen::LanguageTraits& m_traits;
};

class TARVOCORE_API CCsSourceCodeGenerator : public CManagedSourceCodeGenerator {
 public:
  CCsSourceCodeGenerator();
};

class TARVOCORE_API CJavaSourceCodeGenerator : public CManagedSourceCodeGenerator {
 public:
  CJavaSourceCodeGenerator();
};

class TARVOCORE_API CVbNetSourceCodeGenerator : public CManagedSourceCodeGenerator {
 public:
  CVbNetSourceCodeGenerator();
};

}  // namespace tarvolex
