/*
 * Produces the text of a C++ parser, its constants and tables, and a test project, and stores it
 * in the SourceFile entries of the given info; nothing is written to disk here. Each generating
 * method first validates the request, then prepares what can fail, and only then changes the info,
 * marking each filled file ready to write. The production labels tie the output together: their
 * order gives the constants their values and the OnReduce cases their order. The getter names
 * derived from the class name link the parser source to the tables source.
 */
#include "engine/codegen/cpp/CppSourceCodeGenerator.h"

#include "engine/base/Format.h"
#include "engine/codegen/GeneratorHelpers.h"
#include "engine/codegen/ProjectPaths.h"
#include "engine/codegen/ReservedNames.h"
#include "engine/codegen/cpp/CppLiteral.h"

namespace tarvolex {

namespace {

using codegen_detail::FileOfType;
using codegen_detail::IsIdentifier;

constexpr char16_t kTemplateType[] = u"Cpp";
constexpr char16_t kDefaultCaseBody[] = u"\tbreak;";
constexpr unsigned kUtf16Le = 1200;
constexpr unsigned kUtf16Be = 1201;

std::u16string UpperCase(const std::u16string& text) {
  std::u16string out = text;
  for (char16_t& c : out) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return out;
}

// For class Calc and suffix _CONSTANTS this gives ___CALC_CONSTANTS___. Only ASCII letters are
// raised. The differing suffixes keep the guards of the constants and tables headers apart, so
// both can be included in one source.
std::u16string Guard(const std::u16string& className, const std::u16string& suffix) {
  return u"___" + UpperCase(className + suffix) + u"___";
}

// "{\n", a tab, the rows with a tab after each line feed, "\n};\n\n".
std::u16string ArrayBody(const std::u16string& rows) {
  return u"{\n\t" + CSourceCodeGenerator::InsertPrefixToEachNewLine(rows, u"\t") + u"\n};\n\n";
}

// The arrays are static in the generated source, so other sources reach them only through these
// functions. The names passed here must match the declarations made by DataTableHeaderText.
std::u16string Getter(const std::u16string& type, const std::u16string& function, const std::u16string& array) {
  return type + u" * " + function + u"()\n{\n\treturn " + array + u";\n};\n\n";
}

// A quoted CMake argument: no variable reference, list separator or escape
// of the path is taken as such.
std::u16string CMakeQuoted(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'\\' || c == u'"' || c == u'$' || c == u';') out += u'\\';
    out += c;
  }
  return out;
}

// An include folder with a separator before its closing quote would escape
// the quote on the compiler's command line.
std::u16string WithoutTrailingSeparator(const std::u16string& folder) {
  // Only forward slashes are removed, so this has to run before the path is put in Windows form.
  // The size test keeps a lone "/" from becoming empty.
  std::u16string out = folder;
  while (out.size() > 1 && out.back() == u'/') out.pop_back();
  return out;
}

}  // namespace

// Must run before the kinds 3, 4 and 5 are looked up for filling, as the callers use the pointers
// from GetSourceFile without a null test.
void CCppSourceCodeGenerator::CreateRequiredCodeInfo(CSourceCodeInfo& info) {
  const std::u16string& className = info.GetClassNameW();
  FileOfType(info, SourceFile::CPP_CONST_H, className + u"Const.h", SourceFile::REQUIRED_SOURCE);
  FileOfType(info, SourceFile::CPP_DATA_TABLE_H, className + u"DataTable.h", SourceFile::REQUIRED_SOURCE);
  FileOfType(info, SourceFile::CPP_DATA_TABLE_CPP, className + u"DataTable.cpp", SourceFile::REQUIRED_SOURCE);
}

// Shared gate of the generating and updating methods. The class name is pasted into function,
// array and macro names, and the installation folder into an #include, so both are checked before
// any text is built.
bool CCppSourceCodeGenerator::CheckRequest(const std::u16string& installFolder, CSourceCodeInfo& info) {
  if (!HasTables()) return false;
  if (!IsIdentifier(info.GetClassNameW())) {
    SetError(u"The parser class name \"" + info.GetClassNameW() + u"\" is not a C++ identifier.");
    return false;
  }
  if (codegen::IsReservedName(codegen::kCppReservedNames, info.GetClassNameW())) {
    SetError(codegen::ReservedClassNameError(codegen::kCppReservedNames, info.GetClassNameW()));
    return false;
  }
  // The production constants are macros, which would replace the class name.
  for (const std::u16string& label : GetProductionLabels()) {
    // With a class and a label both called Expr, and Expr numbered 3, the constants header would
    // turn "class Expr" into "class 3".
    if (label == info.GetClassNameW()) {
      SetError(u"The parser class name \"" + label + u"\" is the name of a production constant of the grammar.");
      return false;
    }
  }
  if (!cpp::IsValidHeaderName(installFolder)) {
    SetError(u"The installation folder \"" + installFolder + u"\" cannot be named in an #include.");
    return false;
  }
  return true;
}

// Numbers the labels from 1 in grammar order: the first of three labels gets 1 and the last gets
// 3. A changed grammar can renumber them, so this header has to be regenerated together with the
// tables.
std::u16string CCppSourceCodeGenerator::ConstantsHeaderText(const std::u16string& className) const {
  const std::u16string guard = Guard(className, u"_CONSTANTS");
  std::u16string text = u"#ifndef " + guard + u"\n" + u"#define " + guard + u"\n\n\n";
  const std::vector<std::u16string> labels = GetProductionLabels();
  for (size_t i = 0; i < labels.size(); ++i)
    text += FormatText(u"#define   %s    %i\n", labels[i].c_str(), static_cast<int>(i + 1));
  return text + u"\n#endif\n";
}

// Depends only on the class name and include folder, not on the grammar, which is why
// UpdateExistingCode leaves this header alone.
std::u16string CCppSourceCodeGenerator::DataTableHeaderText(const std::u16string& className,
                                                            const std::u16string& includeFolder) const {
  const std::u16string guard = Guard(className, u"_DATA_TABLES");
  return u"#ifndef " + guard + u"\n" + u"#define " + guard + u"\n\n\n" + u"#include \"" +
         BuildPath(includeFolder, u"Common.h") + u"\"\n\n\n" + u"int * Get" + className + u"LexTable();\n\n" +
         u"int * Get" + className + u"DfaTable();\n\n" + u"TOKNAME * Get" + className + u"TokName();\n\n" +
         u"\n#endif\n";
}

// Needs m_grammar to be set. The lexer and automaton images are inserted as they stand, apart from
// the added indentation.
std::u16string CCppSourceCodeGenerator::DataTableSourceText(const std::u16string& className) const {
  std::u16string text = u"#include \"StdAfx.h\"\n";
  text += u"#include \"./" + className + u"DataTable.h\"\n\n";
  text += u"static int an" + className + u"LexTable[] = \n" + ArrayBody(m_lexerImage);
  text += Getter(u"int", u"Get" + className + u"LexTable", u"an" + className + u"LexTable");
  text += u"static int an" + className + u"DfaTable[] = \n" + ArrayBody(m_dfaImage);
  text += Getter(u"int", u"Get" + className + u"DfaTable", u"an" + className + u"DfaTable");
  // The rows are whole initialisers with their quotes in place, so CppStringContent, which would
  // escape those quotes too, cannot be used on them.
  const std::u16string rows = cpp::EscapeTokenRowLiterals(m_grammar->GetFormatedTokenImages4CPP());
  text += u"static TOKNAME a" + className + u"TokName[] = \n" + ArrayBody(rows);
  text += Getter(u"TOKNAME", u"Get" + className + u"TokName", u"a" + className + u"TokName");
  return text;
}

int CCppSourceCodeGenerator::GenerateCode(const std::u16string& installFolder, CSourceCodeInfo& info) {
  ClearError();
  // When no parser source is asked for, the call succeeds and leaves the info unchanged, so a true
  // result does not prove that files were filled.
  if (!info.GenerateParserSource()) return true;
  if (!CheckRequest(installFolder, info)) return false;
  SourceFile* header = info.GetSourceFile(SourceFile::CPP_PARSER_H);
  SourceFile* source = info.GetSourceFile(SourceFile::CPP_PARSER_CPP);
  if (header == nullptr || source == nullptr || header->GetName().empty() || source->GetName().empty()) {
    SetError(u"The parser header and source files are not named.");
    return false;
  }
  if (!cpp::IsValidHeaderName(header->GetName())) {
    SetError(u"The parser header \"" + header->GetName() + u"\" cannot be named in an #include.");
    return false;
  }
  std::u16string headerTemplate;
  std::u16string sourceTemplate;
  // Both templates are loaded before the info is touched, so a missing one leaves every file entry
  // as it was.
  if (!LoadTemplate(u"SrcCppH", kTemplateType, headerTemplate) ||
      !LoadTemplate(u"SrcCppCpp", kTemplateType, sourceTemplate))
    return false;

  const std::u16string& className = info.GetClassNameW();
  const std::u16string includeFolder = AppendBackSlachIfNessesary(BuildPath(installFolder, u"Include"));
  CCaseInfoArray cases;
  CreateNewCases(className, cases);
  const std::u16string headerText = FillTemplate(headerTemplate, {
      {u"PREPROC_DEF", u"__" + UpperCase(className) + u"__"},
      {u"INSTALLATION_INCLUDE_FOLDER", includeFolder},
      {u"CLASS_NAME", className},
  });
  // The getter calls inserted here must be spelled as in DataTableSourceText, and the two header
  // names as in CreateRequiredCodeInfo, or the generated parser will not build.
  const std::u16string sourceText = FillTemplate(sourceTemplate, {
      {u"INSTALLATION_INCLUDE_FOLDER", includeFolder},
      {u"INCLUDE_H_FILE", header->GetName()},
      {u"CLASS_NAME", className},
      {u"INCLUDE_CONSTANTS_H_FILE", className + u"Const.h"},
      {u"INCLUDE_DATA_TABLE_H_FILE", className + u"DataTable.h"},
      {u"SET_LEX_ARR_NAME", u"Get" + className + u"LexTable()"},
      {u"SET_DFA_ARR_NAME", u"Get" + className + u"DfaTable()"},
      {u"CASE_STATEMENT_ON_REDUCE", CreateCasesText(cases)},
  });

  CreateRequiredCodeInfo(info);
  const std::pair<SourceFile::TYPE, std::u16string> texts[] = {
      {SourceFile::CPP_CONST_H, ConstantsHeaderText(className)},
      {SourceFile::CPP_DATA_TABLE_H, DataTableHeaderText(className, includeFolder)},
      {SourceFile::CPP_DATA_TABLE_CPP, DataTableSourceText(className)},
      {SourceFile::CPP_PARSER_H, headerText},
      {SourceFile::CPP_PARSER_CPP, sourceText},
  };
  for (const auto& [type, text] : texts) {
    // The entry is looked up again by kind, since header and source were fetched before
    // CreateRequiredCodeInfo could add entries. It exists in each case: kinds 1 and 2 were tested
    // above and 3 to 5 have just been ensured.
    SourceFile* file = info.GetSourceFile(type);
    file->SetText(text);
    file->ReadyToWrite() = 1;
  }
  return true;
}

// The constants header and the tables source are not required, because an update rewrites both in
// full.
int CCppSourceCodeGenerator::CanUpdateExistingCode(CSourceCodeInfo& info) {
  for (SourceFile::TYPE type : {SourceFile::CPP_PARSER_CPP, SourceFile::CPP_PARSER_H, SourceFile::CPP_DATA_TABLE_H}) {
    const SourceFile* file = info.GetSourceFile(type);
    if (file == nullptr || !file->Exist()) return false;
  }
  return true;
}

// Expects the text of the existing parser source to be in the info already, as the cases are
// edited within that text. The parser header and the tables header keep their contents.
int CCppSourceCodeGenerator::UpdateExistingCode(const std::u16string& installFolder, CSourceCodeInfo& info) {
  ClearError();
  if (!info.UpdateParserSource()) return true;
  if (!CheckRequest(installFolder, info)) return false;
  SourceFile* source = info.GetSourceFile(SourceFile::CPP_PARSER_CPP);
  if (source == nullptr) {
    SetError(u"The parser source file is not named.");
    return false;
  }
  // The update works on a copy, so if UpdateOnReduceFunction fails, the user's text in the info is
  // unchanged.
  std::u16string text = source->GetText();
  const std::unique_ptr<CRUParser> scanner = CreateCLikeCodeScanner();
  if (!UpdateOnReduceFunction(scanner.get(), text, info, u"//")) return false;
  CreateRequiredCodeInfo(info);
  source->SetText(text);
  source->ReadyToWrite() = 1;
  const std::u16string& className = info.GetClassNameW();
  SourceFile* constants = info.GetSourceFile(SourceFile::CPP_CONST_H);
  // The constants and tables must follow the same grammar as the new cases; with old constants, a
  // case label could stand for a different production.
  constants->SetText(ConstantsHeaderText(className));
  constants->ReadyToWrite() = 1;
  SourceFile* tables = info.GetSourceFile(SourceFile::CPP_DATA_TABLE_CPP);
  tables->SetText(DataTableSourceText(className));
  tables->ReadyToWrite() = 1;
  return true;
}

// Appends to the array without clearing it, and adds nothing when there is no grammar.
void CCppSourceCodeGenerator::CreateNewCases(const std::u16string& /*className*/, CCaseInfoArray& cases) {
  if (m_grammar == nullptr) return;
  const std::vector<std::u16string> labels = GetProductionLabels();
  const std::vector<std::u16string>& images = m_grammar->GetRuleProductionImages();
  for (size_t i = 0; i < labels.size(); ++i) {
    CCaseInfo item;
    item.label = labels[i];
    // The image of a production sits at the index equal to its constant's value: labels[0] has
    // value 1 and takes images[1]. A label without an image gets an empty comment. CppCommentText
    // keeps an image with a line break or a final backslash from spilling into the code below.
    item.comment = i + 1 < images.size() ? cpp::CppCommentText(images[i + 1]) : std::u16string();
    item.body = kDefaultCaseBody;
    cases.push_back(item);
  }
}

// With an empty prefix, label expr_1 and comment "e : t", an item with the default body becomes
// "case expr_1:", "// e : t" and a tabbed "break;", then a blank line. The prefix goes before the
// case and comment lines but not before the body, which must carry its own indentation.
std::u16string CCppSourceCodeGenerator::CreateCasesText(CCaseInfoArray& cases) {
  std::u16string text;
  for (const CCaseInfo& item : cases) {
    text += FormatText(u"%scase %s:\n%s// %s\n%s\n\n", item.prefix.c_str(), item.label.c_str(), item.prefix.c_str(),
                       item.comment.c_str(), item.body.c_str());
  }
  return text;
}

// Refers to the parser, table and constants files by name but does not generate them; GenerateCode
// supplies their text.
int CCppSourceCodeGenerator::GenerateTestProjectCode(const std::u16string& installFolder, CSourceCodeInfo& info) {
  ClearError();
  if (!CheckRequest(installFolder, info)) return false;
  const SourceFile* header = info.GetSourceFile(SourceFile::CPP_PARSER_H);
  const SourceFile* source = info.GetSourceFile(SourceFile::CPP_PARSER_CPP);
  if (header == nullptr || source == nullptr || header->GetName().empty() || source->GetName().empty()) {
    SetError(u"The parser header and source files are not named.");
    return false;
  }
  if (!cpp::IsValidHeaderName(header->GetName())) {
    SetError(u"The parser header \"" + header->GetName() + u"\" cannot be named in an #include.");
    return false;
  }
  // Any target other than VS2008 gets the Cpp80 templates.
  const std::u16string type = info.GetTestProjTarget() == CSourceCodeInfo::VS2008 ? u"Cpp90" : u"Cpp80";
  const unsigned target = info.GetTargetParserEncoding();
  const bool unicode = target == kUtf16Le || target == kUtf16Be;
  struct Item {
    SourceFile::TYPE type;
    const char16_t* name;
    const char16_t* templateName;
    const char16_t* templateType;
    std::u16string text;
  };
  // The positions matter: the test source, the project and the CMake file are filled below as
  // items[2], items[3] and items[5]. The other three are stored just as their templates read. The
  // template type pointers refer to the local string type, which must outlive this array.
  Item items[] = {
      {SourceFile::CPP_TEST_STDAFX_H, u"StdAfx.h", u"CppTest_StdAfx_h", type.c_str(), {}},
      {SourceFile::CPP_TEST_STDAFX_CPP, u"StdAfx.cpp", u"CppTest_StdAfx_cpp", type.c_str(), {}},
      {SourceFile::CPP_TEST_CPP, u"Test.cpp", u"CppTest_Test_cpp", type.c_str(), {}},
      {SourceFile::CPP_TEST_VCPROJ, u"Test.vcproj", unicode ? u"CppTest_Test_u_vcproj" : u"CppTest_Test_a_vcproj",
       type.c_str(), {}},
      {SourceFile::CPP_TEST_SLN, u"Test.sln", unicode ? u"CppTest_Test_u_sln" : u"CppTest_Test_a_sln", type.c_str(), {}},
      {SourceFile::CPP_TEST_CMAKELISTS, u"CMakeLists.txt", u"CppTest_CMakeLists_txt", kTemplateType, {}},
  };
  // Everything is loaded before the info is changed, so a missing template leaves no partial test
  // project in it.
  for (Item& item : items) {
    if (!LoadTemplate(item.templateName, item.templateType, item.text)) return false;
  }

  std::u16string testFile;
  // The user's test file is used only if its encoding equals the parser's. With a target of 1200
  // and a file marked 1201, the little-endian placeholder is written instead.
  if (!info.GetTestFilePath4TestProj().empty() && info.GetTestFileEncoding4TestProj() == target) {
    // The path lands inside a string literal, so C:\new must become C:\\new or the \n would be
    // read as a line feed.
    testFile = cpp::CppStringContent(info.GetTestFilePath4TestProj());
  } else if (target == kUtf16Le) {
    testFile = u"<My_UNICODE_little_endian_test_file>";
  } else if (target == kUtf16Be) {
    testFile = u"<My_UNICODE_big_endian_test_file>";
  } else {
    testFile = u"<My_ANSI_test_file>";
  }
  const std::u16string& className = info.GetClassNameW();
  items[2].text = FillTemplate(items[2].text, {
      {u"INCLUDE_PARSER_H_FILE", header->GetName()},
      {u"TEST_FILE_PATH_4_TEST_RPOJ", testFile},
      {u"CLASS_NAME", className},
  });

  const std::u16string codeFolder = codegen::RelativeFolder(info.GetTestProjFolder(), info.GetCodeFolder());
  // The name is joined to the folder directly, so a non-empty codeFolder must end in a separator.
  // XML escaping comes last, on the finished path.
  auto projectPath = [&](const std::u16string& name) { return codegen::XmlEscaped(codegen::WindowsForm(codeFolder + name)); };
  const std::u16string includeFolder = BuildPath(installFolder, u"Include");
  const std::u16string libFolder = BuildPath(installFolder, u"Lib");
  items[3].text = FillTemplate(items[3].text, {
      {u"PARSER_H_FILE_PATH", projectPath(header->GetName())},
      {u"PARSER_CPP_FILE_PATH", projectPath(source->GetName())},
      {u"DATA_TABLE_H_FILE_PATH", projectPath(className + u"DataTable.h")},
      {u"DATA_TABLE_CPP_FILE_PATH", projectPath(className + u"DataTable.cpp")},
      {u"DATA_CONST_H_FILE_PATH", projectPath(className + u"Const.h")},
      {u"INCLUDE_FOLDER", codegen::XmlEscaped(codegen::WindowsForm(includeFolder))},
      {u"LIB_FOLDER", codegen::XmlEscaped(codegen::WindowsForm(libFolder))},
      {u"CODE_FOLDER", codegen::XmlEscaped(codegen::WindowsForm(WithoutTrailingSeparator(codeFolder)))},
      {u"PARSER_LIB_FILE_NAME", u"tarvort.lib"},
      {u"PARSER_LIBU_FILE_NAME", u"tarvortu.lib"},
  });
  // CMake values are quoted for CMake rather than escaped for XML, and the code folder is taken as
  // the info holds it, not relative to the project. Only the library matching the target encoding
  // is named, whereas the Visual Studio project receives both names.
  items[5].text = FillTemplate(items[5].text, {
      {u"CLASS_NAME", className},
      {u"CMAKE_INCLUDE_FOLDER", CMakeQuoted(includeFolder)},
      {u"CMAKE_LIB_FOLDER", CMakeQuoted(libFolder)},
      {u"CMAKE_CODE_FOLDER", CMakeQuoted(AppendBackSlachIfNessesary(info.GetCodeFolder()))},
      {u"CMAKE_PARSER_CPP_FILE", CMakeQuoted(source->GetName())},
      {u"CMAKE_DATA_TABLE_CPP_FILE", CMakeQuoted(className + u"DataTable.cpp")},
      {u"CMAKE_PARSER_LIBRARY", unicode ? u"tarvortu" : u"tarvort"},
  });

  for (const Item& item : items) {
    // Entries are found or added only now, after all texts are complete.
    SourceFile* file = FileOfType(info, item.type, item.name, SourceFile::TEST_PROJECT);
    file->SetText(item.text);
    file->ReadyToWrite() = 1;
  }
  return true;
}

}  // namespace tarvolex
