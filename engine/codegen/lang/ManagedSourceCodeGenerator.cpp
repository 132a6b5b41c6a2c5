#include "engine/codegen/lang/ManagedSourceCodeGenerator.h"

#include <unordered_set>

#include "engine/base/Format.h"
#include "engine/codegen/GeneratorHelpers.h"
#include "engine/codegen/ProjectPaths.h"

namespace tarvolex {

namespace {

using codegen_detail::FileOfType;
using codegen_detail::IsIdentifier;
using codegen_detail::IsLoneSurrogate;

using codegen::Language;
using codegen::LanguageTraits;

constexpr unsigned kUtf16Le = 1200;
constexpr unsigned kUtf16Be = 1201;
const char16_t kHexDigits[] = u"0123456789ABCDEF";

const LanguageTraits kCSharp{
    Language::CSharp, SourceFile::CS_PARSER, SourceFile::CS_DATA_TABLE, u".cs", u"Cs", u"SrcCs", u"SrcCsData",
    u"\tbreak;", u"%scase %s:\n%s// %s\n%s\n\n", u"public const int\t%s\t\t\t= %i;", u"\n", u"//", u"Cs",
    {{SourceFile::CS_TEST_ASSEMBLY_INFO, u"AssemblyInfo.cs", u"CsFr11Test_AssemblyInfo_cs"},
     {SourceFile::CS_TEST_CLASS, u"TestClass.cs", u"CsFr11Test_TestClass_cs"},
     {SourceFile::CS_TEST_SLN, u"Test.sln", u"CsFr11Test_Test_sln"},
     {SourceFile::CS_TEST_CSPROJ, u"Test.csproj", u"CsFr11Test_Test_csproj"}},
    u"Unicode", u"BigEndianUnicode", u"Default", &codegen::kCSharpReservedNames};

const LanguageTraits kJava{
    Language::Java, SourceFile::JAVA_PARSER, SourceFile::JAVA_DATA_TABLE, u".java", u"Java", u"SrcJava",
    u"SrcJavaData", u"\tbreak;", u"%scase %s:\n%s// %s\n%s\n\n", u"public static final int\t%s\t\t\t= %i;", u"\n",
    u"//", nullptr,
    {{SourceFile::JAVA_TEST_CLASS, u"TestClass.java", u"JavaTest_TestClass_java"},
     {SourceFile::JAVA_TEST_JPX, u"Test.jpx", u"JavaTest_Test_jpx"},
     {SourceFile::JAVA_TEST_LIBRARY, u"tarvort.library", u"JavaTest_Test_library"}},
    u"UTF-16LE", u"UTF-16BE", u"", &codegen::kJavaReservedNames};

// The constants' format ends each line itself.
const LanguageTraits kVisualBasic{
    Language::VisualBasic, SourceFile::VB_PARSER, SourceFile::VB_DATA_TABLE, u".vb", u"Vb", u"SrcVb", u"SrcVbData",
    u"\t", u"%sCase %s\n%s' %s\n%s\n\n", u"Public Const %s As Integer\t\t\t= %i\n", u"", u"'", u"Vb",
    {{SourceFile::VB_TEST_ASSEMBLY_INFO, u"AssemblyInfo.vb", u"VbFr11Test_AssemblyInfo_vb"},
     {SourceFile::VB_TEST_MODULE, u"TestModule.vb", u"VbFr11Test_TestModule_vb"},
     {SourceFile::VB_TEST_SLN, u"Test.sln", u"VbFr11Test_Test_sln"},
     {SourceFile::VB_TEST_VBPROJ, u"Test.vbproj", u"VbFr11Test_Test_vbproj"}},
    u"Unicode", u"BigEndianUnicode", u"Default", &codegen::kVisualBasicReservedNames};

// JBuilder writes a folder with forward slashes and its drive's colon as "%|".
std::u16string JBuilderForm(const std::u16string& folder) {
  std::u16string out = TrimWhiteSpace(folder);
  for (char16_t& c : out) {
    if (c == u'\\') c = u'/';
  }
  if (out.size() >= 2 && out[1] == u':') out.replace(1, 1, u"%|");
  while (out.size() > 1 && out.back() == u'/') out.pop_back();
  return out;
}

void AppendUnicodeEscape(std::u16string& out, char16_t c) {
  out += u"\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(c >> shift) & 0xF];
}

// Note [literals beyond the file's encoding]: the texts given here are
// literal bodies (and whole token rows) already escaped for the language.
// Java sources are saved in the ANSI code page, so every character beyond
// ASCII is written as a "\u" escape (a backslash inside a Java literal body
// is always doubled, so the escape stands on its own). C# and Visual Basic
// sources are UTF-16, which holds everything but a surrogate without its
// partner: C# escapes it, Visual Basic splices it in with ChrW.
std::u16string SafeLiterals(Language language, const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (language == Language::Java && c > 0x7E) {
      AppendUnicodeEscape(out, c);
    } else if (language == Language::CSharp && IsLoneSurrogate(text, i)) {
      AppendUnicodeEscape(out, c);
    } else if (language == Language::VisualBasic && IsLoneSurrogate(text, i)) {
      out += u"\" & ChrW(";
      for (char digit : std::to_string(static_cast<unsigned>(c))) out += static_cast<char16_t>(digit);
      out += u") & \"";
    } else {
      out += c;
    }
  }
  return out;
}

std::u16string LowerCase(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return text;
}

// Note [Visual Basic names ignore case]: the grammar keeps its GUID images
// distinct as written, but Visual Basic reads "Opt_0" and "opt_0" (two rules
// whose names differ in letter case) as one name. The first label keeps its
// name; a later one equal to an earlier one but for case gets "_<n>" with the
// smallest n from 1 that gives a name no other label has or will keep, case
// ignored, so the same grammar always gives the same names.
std::vector<std::u16string> DistinctIgnoringCase(const std::vector<std::u16string>& labels) {
  std::unordered_set<std::u16string> kept;
  for (const std::u16string& label : labels) kept.insert(LowerCase(label));
  std::unordered_set<std::u16string> taken;
  std::vector<std::u16string> out;
  out.reserve(labels.size());
  for (const std::u16string& label : labels) {
    std::u16string name = label;
    if (!taken.insert(LowerCase(label)).second) {
      for (int suffix = 1;; ++suffix) {
        std::u16string candidate = label + u"_";
        for (char c : std::to_string(suffix)) candidate += static_cast<char16_t>(c);
        if (kept.count(LowerCase(candidate)) == 0 && taken.insert(LowerCase(candidate)).second) {
          name = candidate;
          break;
        }
      }
    }
    out.push_back(name);
  }
  return out;
}

}  // namespace

CCsSourceCodeGenerator::CCsSourceCodeGenerator() : CManagedSourceCodeGenerator(kCSharp) {}
CJavaSourceCodeGenerator::CJavaSourceCodeGenerator() : CManagedSourceCodeGenerator(kJava) {}
CVbNetSourceCodeGenerator::CVbNetSourceCodeGenerator() : CManagedSourceCodeGenerator(kVisualBasic) {}

std::u16string CManagedSourceCodeGenerator::StringContent(const std::u16string& text) const {
  return SafeLiterals(m_traits.language, m_traits.language == Language::VisualBasic
                                             ? Grammar::DoubleSpecCharsIfNessesary(text)
                                             : Grammar::InsertBackSlashIfNessesary(text));
}

// Note [comment lines]: C# and Visual Basic end a line also at U+0085,
// U+2028 and U+2029, so those and the control characters are shown as
// escapes. Java reads "\u" escapes everywhere, comments included, before
// anything else; a backslash run before a "u" is made even so that none is
// one; a character beyond ASCII is written as its "\u" escape, since Java
// files are saved in the ANSI code page. Elsewhere a surrogate without its
// partner cannot be written and becomes U+FFFD.
std::u16string CManagedSourceCodeGenerator::CommentText(const std::u16string& text) const {
  std::u16string out;
  out.reserve(text.size());
  size_t backslashes = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\n') {
      out += u"\\n";
    } else if (c == u'\r') {
      out += u"\\r";
    } else if (c < 0x20 || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029) {
      // Written as "U+XXXX": no backslash, so Java sees nothing to read.
      out += u"U+";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(c >> shift) & 0xF];
    } else if (m_traits.language == Language::Java && c > 0x7E) {
      // The file is ANSI; Java reads the escape as the character.
      AppendUnicodeEscape(out, c);
    } else if (IsLoneSurrogate(text, i)) {
      out += u'\uFFFD';
    } else {
      if (c == u'u' && m_traits.language == Language::Java && backslashes % 2 == 1) out.insert(out.size() - 1, u"\\");
      out += c;
    }
    backslashes = c == u'\\' ? backslashes + 1 : 0;
  }
  while (!out.empty() && (out.back() == u' ' || out.back() == u'\t')) out.pop_back();
  return out;
}

void CManagedSourceCodeGenerator::CreateRequiredCodeInfo(CSourceCodeInfo& info) {
  FileOfType(info, m_traits.dataType, info.GetClassNameW() + u"DataTable" + m_traits.extension,
             SourceFile::REQUIRED_SOURCE);
}

bool CManagedSourceCodeGenerator::CheckRequest(CSourceCodeInfo& info) {
  if (!HasTables()) return false;
  if (!IsIdentifier(info.GetClassNameW())) {
    SetError(u"The parser class name \"" + info.GetClassNameW() + u"\" is not an identifier.");
    return false;
  }
  if (codegen::IsReservedName(*m_traits.reservedNames, info.GetClassNameW())) {
    SetError(codegen::ReservedClassNameError(*m_traits.reservedNames, info.GetClassNameW()));
    return false;
  }
  // The compilers refuse longer identifiers: the data class's, and the
  // production constants made from rule names.
  const size_t limit = m_traits.reservedNames->identifierLimit;
  std::vector<std::u16string> names = Labels();
  names.push_back(info.GetClassNameW() + u"DataTable");
  for (const std::u16string& name : names) {
    if (limit != 0 && name.size() > limit) {
      SetError(codegen::TooLongNameError(*m_traits.reservedNames, name));
      return false;
    }
  }
  const SourceFile* parser = info.GetSourceFile(m_traits.parserType);
  if (parser == nullptr || parser->GetName().empty()) {
    SetError(u"The parser source file is not named.");
    return false;
  }
  return true;
}

std::vector<std::u16string> CManagedSourceCodeGenerator::Labels() const {
  std::vector<std::u16string> labels = GetProductionLabels();
  if (m_traits.language == Language::VisualBasic) labels = DistinctIgnoringCase(labels);
  return labels;
}

std::u16string CManagedSourceCodeGenerator::TableImage(const std::u16string& image) const {
  if (m_traits.language != Language::VisualBasic) return image;
  std::u16string out;
  out.reserve(image.size() + image.size() / 32 + 2);
  for (char16_t c : image) {
    if (c == u'\n') out += u" _";
    out += c;
  }
  return out + u" _";
}

std::u16string CManagedSourceCodeGenerator::DataClassText(const std::u16string& className) {
  std::u16string dataTemplate;
  if (!LoadTemplate(m_traits.dataTemplate, m_traits.templateType, dataTemplate)) return {};
  std::vector<std::u16string> rows;
  const bool vb = m_traits.language == Language::VisualBasic;
  if (vb) {
    m_grammar->GetFormatedTokenImages4VB(rows);
  } else {
    m_grammar->GetFormatedTokenImages(rows);
  }
  std::u16string tokenRows;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) tokenRows += vb ? u", _\n" : u",\n";
    tokenRows += (vb ? u"New TokName( " : u"new TOKNAME( ") + SafeLiterals(m_traits.language, rows[i]) + u" )";
  }
  std::u16string constants;
  const std::vector<std::u16string> labels = Labels();
  for (size_t i = 0; i < labels.size(); ++i) {
    if (i > 0) constants += m_traits.constantSeparator;
    constants += FormatText(m_traits.constantFormat, labels[i].c_str(), static_cast<int>(i + 1));
  }
  // The last constant's own line feed would leave a blank, indented line.
  if (!constants.empty() && constants.back() == u'\n') constants.pop_back();
  return FillTemplate(dataTemplate, {
      {u"NAMESPACE_NAME", u"Test"},
      {u"CLASS_DATA_TABLE", className + u"DataTable"},
      {u"LEX_TABLE_VALUES", TableImage(m_lexerImage)},
      {u"DFA_TABLE_VALUES", TableImage(m_dfaImage)},
      {u"TOKNAME_TABLE_VALUES", tokenRows},
      {u"CONST_TABLE_VALUES", constants},
  });
}

int CManagedSourceCodeGenerator::GenerateCode(const std::u16string& /*installFolder*/, CSourceCodeInfo& info) {
  ClearError();
  if (!info.GenerateParserSource()) return true;
  if (!CheckRequest(info)) return false;
  std::u16string parserTemplate;
  if (!LoadTemplate(m_traits.parserTemplate, m_traits.templateType, parserTemplate)) return false;
  const std::u16string& className = info.GetClassNameW();
  const std::u16string dataText = DataClassText(className);
  if (dataText.empty()) return false;
  CCaseInfoArray cases;
  CreateNewCases(className, cases);
  const std::u16string parserText = FillTemplate(parserTemplate, {
      {u"NAMESPACE_NAME", u"Test"},
      {u"CLASS_NAME", className},
      {u"CLASS_DATA_TABLE", className + u"DataTable"},
      {u"CASE_STATEMENT_ON_REDUCE", CreateCasesText(cases)},
  });
  CreateRequiredCodeInfo(info);
  SourceFile* data = info.GetSourceFile(m_traits.dataType);
  data->SetText(dataText);
  data->ReadyToWrite() = 1;
  SourceFile* parser = info.GetSourceFile(m_traits.parserType);
  parser->SetText(parserText);
  parser->ReadyToWrite() = 1;
  return true;
}

int CManagedSourceCodeGenerator::CanUpdateExistingCode(CSourceCodeInfo& info) {
  const SourceFile* file = info.GetSourceFile(m_traits.parserType);
  return file != nullptr && file->Exist();
}

int CManagedSourceCodeGenerator::UpdateExistingCode(const std::u16string& /*installFolder*/, CSourceCodeInfo& info) {
  ClearError();
  if (!info.UpdateParserSource()) return true;
  if (!CheckRequest(info)) return false;
  SourceFile* parser = info.GetSourceFile(m_traits.parserType);
  const std::u16string dataText = DataClassText(info.GetClassNameW());
  if (dataText.empty()) return false;
  std::u16string text = parser->GetText();
  const std::unique_ptr<CRUParser> scanner =
      m_traits.language == Language::VisualBasic ? CreateVbCodeScanner() : CreateCLikeCodeScanner();
  if (!UpdateOnReduceFunction(scanner.get(), text, info, m_traits.marker)) return false;
  parser->SetText(text);
  parser->ReadyToWrite() = 1;
  CreateRequiredCodeInfo(info);
  SourceFile* data = info.GetSourceFile(m_traits.dataType);
  data->SetText(dataText);
  data->ReadyToWrite() = 1;
  return true;
}

void CManagedSourceCodeGenerator::CreateNewCases(const std::u16string& className, CCaseInfoArray& cases) {
  if (m_grammar == nullptr) return;
  const std::vector<std::u16string> labels = Labels();
  const std::vector<std::u16string>& images = m_grammar->GetRuleProductionImages();
  for (size_t i = 0; i < labels.size(); ++i) {
    CCaseInfo item;
    item.label = className + u"DataTable." + labels[i];
    item.comment = i + 1 < images.size() ? CommentText(images[i + 1]) : std::u16string();
    item.body = m_traits.defaultCaseBody;
    cases.push_back(item);
  }
}

std::u16string CManagedSourceCodeGenerator::CreateCasesText(CCaseInfoArray& cases) {
  std::u16string text;
  for (const CCaseInfo& item : cases) {
    text += FormatText(m_traits.casesFormat, item.prefix.c_str(), item.label.c_str(), item.prefix.c_str(),
                       item.comment.c_str(), item.body.c_str());
  }
  return text;
}

int CManagedSourceCodeGenerator::GenerateTestProjectCode(const std::u16string& installFolder,
                                                         CSourceCodeInfo& info) {
  ClearError();
  if (!CheckRequest(info)) return false;
  const std::u16string type =
      m_traits.testTemplateTypeBase == nullptr
          ? std::u16string(m_traits.templateType)
          : std::u16string(m_traits.testTemplateTypeBase) +
                (info.GetTestProjTarget() == CSourceCodeInfo::VS2008 ? u"90" : u"80");
  std::vector<std::u16string> texts(m_traits.testFiles.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!LoadTemplate(m_traits.testFiles[i].templateName, type, texts[i])) return false;
  }

  const unsigned target = info.GetTargetParserEncoding();
  std::u16string testFile;
  if (!info.GetTestFilePath4TestProj().empty() && info.GetTestFileEncoding4TestProj() == target) {
    testFile = StringContent(info.GetTestFilePath4TestProj());
  } else if (target == kUtf16Le) {
    testFile = u"<My_UNICODE_little_endian_test_file>";
  } else if (target == kUtf16Be) {
    testFile = u"<My_UNICODE_big_endian_test_file>";
  } else {
    testFile = u"<My_ANSI_test_file>";
  }
  const std::u16string encoding = target == kUtf16Le   ? m_traits.encodingUtf16Le
                                  : target == kUtf16Be ? m_traits.encodingUtf16Be
                                                       : m_traits.encodingOther;
  const std::u16string& className = info.GetClassNameW();
  const std::u16string codeFolder = codegen::RelativeFolder(info.GetTestProjFolder(), info.GetCodeFolder());
  const bool java = m_traits.language == Language::Java;
  // JBuilder names files with forward slashes, Visual Studio with backslashes.
  auto projectPath = [&](const std::u16string& name) {
    return codegen::XmlEscaped(java ? codeFolder + name : codegen::WindowsForm(codeFolder + name));
  };
  const CSourceCodeGenerator::Placeholders placeholders = {
      {u"TEST_FILE_PATH_4_TEST_RPOJ", testFile},
      {u"TARGET_ENCODING", encoding},
      {u"CLASS_NAME", className},
      {u"PARSER_FILE_NAME", projectPath(info.GetSourceFile(m_traits.parserType)->GetName())},
      {u"DATA_TABLE_FILE_NAME", projectPath(className + u"DataTable" + m_traits.extension)},
      {u"LIBRARY_FILE_LOCATION", codegen::XmlEscaped(JBuilderForm(installFolder))},
  };
  for (size_t i = 0; i < texts.size(); ++i) {
    SourceFile* file =
        FileOfType(info, m_traits.testFiles[i].type, m_traits.testFiles[i].name, SourceFile::TEST_PROJECT);
    file->SetText(FillTemplate(texts[i], placeholders));
    file->ReadyToWrite() = 1;
  }
  return true;
}

}  // namespace tarvolex
