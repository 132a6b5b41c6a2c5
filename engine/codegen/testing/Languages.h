// The four language generators as the code-generator tests drive them: one
// row per language with its generator and the user's parser file.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "engine/codegen/cpp/CppSourceCodeGenerator.h"
#include "engine/codegen/lang/ManagedSourceCodeGenerator.h"

namespace tarvolex::codegen_test {

struct Language {
  const char* name;
  std::unique_ptr<CSourceCodeGenerator> (*make)();
  SourceFile::TYPE parserType;
  const char16_t* parserExtension;
  const char16_t* marker;        // of commented-out cases
  const char16_t* caseKeyword;   // "case " or "Case "
  const char16_t* defaultCase;   // how the default case begins
  const char16_t* userLine;      // a statement of the language, indented as a case body
};

inline const Language kCpp{"cpp", [] { return std::unique_ptr<CSourceCodeGenerator>(new CCppSourceCodeGenerator); },
                           SourceFile::CPP_PARSER_CPP, u".cpp", u"//", u"case ", u"default:", u"\t\tcount += %i;"};
inline const Language kCs{"cs", [] { return std::unique_ptr<CSourceCodeGenerator>(new CCsSourceCodeGenerator); },
                          SourceFile::CS_PARSER, u".cs", u"//", u"case ", u"default:", u"\t\t\t\tcount += %i;"};
inline const Language kJava{"java",
                            [] { return std::unique_ptr<CSourceCodeGenerator>(new CJavaSourceCodeGenerator); },
                            SourceFile::JAVA_PARSER, u".java", u"//", u"case ", u"default:", u"\t\t\tcount += %i;"};
inline const Language kVb{"vb", [] { return std::unique_ptr<CSourceCodeGenerator>(new CVbNetSourceCodeGenerator); },
                          SourceFile::VB_PARSER, u".vb", u"'", u"Case ", u"Case Else", u"                count += %i"};

inline void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

// Fills the request part of info for the language: class "Parser", the
// folders, a test file in the target's code page, and the parser file (plus
// the C++ header) named after the class.
inline void RequestFor(const Language& language, const std::u16string& codeFolder, const std::u16string& testFolder,
                       const std::u16string& testFilePath, CSourceCodeInfo& info) {
  info.SetClassName(u"Parser");
  info.SetCodeFolder(codeFolder);
  info.SetTestProjFolder(testFolder);
  info.SetTestFilePath4TestProj(testFilePath);
  info.SetTargetParserEncoding(1252);
  info.SetTestFileEncoding4TestProj(1252);
  info.SetTestProjTarget(CSourceCodeInfo::VS2005);
  info.GenerateParserSource() = 1;
  info.GenerateTestProj() = 1;
  if (language.parserType == SourceFile::CPP_PARSER_CPP) {
    SourceFile* header = info.AddNewSourceFile();
    header->SetName(u"Parser.h");
    header->Type() = SourceFile::CPP_PARSER_H;
  }
  SourceFile* parser = info.AddNewSourceFile();
  parser->SetName(std::u16string(u"Parser") + language.parserExtension);
  parser->Type() = language.parserType;
}

}  // namespace tarvolex::codegen_test
