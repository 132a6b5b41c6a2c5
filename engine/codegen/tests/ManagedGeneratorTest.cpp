// The C#, Java and Visual Basic .NET generators: the files generated for one
// grammar against their goldens under tests/golden/quoting-<language>/ (the
// texts as the writer saves them, decoded and kept as UTF-8 so that a change
// reads as a diff; TARVO_UPDATE_GOLDEN=1 or the target update-codegen-golden
// rewrites them), and the Java and C# sources compiled by javac and mcs
// against a stand-in of the run-time's ParserBase. No Visual Basic compiler
// runs here, so the Visual Basic files are checked by their goldens only.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/base/TextFile.h"
#include "engine/codegen/SourceFileWriter.h"
#include "engine/codegen/testing/GeneratedProject.h"
#include "engine/codegen/testing/Languages.h"
#include "platform/testing/RepoFile.h"
#include "platform/testing/ShellCommand.h"

namespace tarvolex::codegen_test {

namespace {

namespace fs = std::filesystem;
using ::tarvolex::testing::Quoted;
using ::tarvolex::testing::RunCommand;

using ::tarvolex::testing::ReadFileBytes;

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

bool UpdateGolden() {
  const char* value = std::getenv("TARVO_UPDATE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

bool HasCommand(const std::string& name) {
  std::string output;
  return RunCommand("command -v " + name, output) == 0;
}

// The grammars the generated sources are compiled for: aliases that need
// escapes everywhere, and names that are keywords of the languages.
const char* const kCompiledGrammars[] = {"golden/quoting/grammar.grm", "grammars/Unusual.grm"};

// Generates the language's parser, data class and test project for the
// grammar (the quoting one unless named) and writes them under folder/src and
// folder/test.
void GenerateAndWrite(const Language& language, const fs::path& folder, CSourceCodeInfo& info,
                      const char* grammarFile = kCompiledGrammars[0]) {
  CompiledGrammar grammar;
  std::string errors;
  ASSERT_TRUE(grammar.Compile(FromUtf8(ReadFileBytes(fs::path(TARVO_TEST_DATA_DIR) / grammarFile)), &errors)) << errors;
  const fs::path code = folder / "src";
  const fs::path test = folder / "test";
  // A fixed layout, so the output does not depend on where the test runs; the
  // test file's name needs escapes in every language.
  RequestFor(language, PathText(code), PathText(test), u"C:\\data\\te\"st\\u1\u03BB\u2028.txt", info);
  auto generator = language.make();
  generator->Init(grammar.grammar(), grammar.LexerImage(), grammar.DfaImage());
  generator->CreateRequiredCodeInfo(info);
  ASSERT_TRUE(generator->GenerateCode(u"C:\\Program Files\\Tarvolex", info)) << ToUtf8(generator->GetLastErrorText());
  ASSERT_TRUE(generator->GenerateTestProjectCode(u"C:\\Program Files\\Tarvolex", info))
      << ToUtf8(generator->GetLastErrorText());
  fs::create_directories(code);
  fs::create_directories(test);
  for (int i = 0; i < info.GetSourceFileCount(); ++i) {
    const SourceFile& file = *info.GetSourceFile(i);
    ASSERT_TRUE(file.ReadyToWrite()) << ToUtf8(file.GetName());
    std::u16string error;
    ASSERT_TRUE(WriteGeneratedFile(PathText(file.Cathegory() == SourceFile::TEST_PROJECT ? test : code), file, error))
        << ToUtf8(error);
  }
}

// The saved file decoded (signature dropped) as UTF-8.
std::string SavedText(const fs::path& path) {
  std::u16string text;
  std::u16string error;
  int codePage = -1;
  bool signature = false;
  EXPECT_TRUE(ReadTextFile(PathText(path), text, error, codePage, 1252, signature, true)) << ToUtf8(error);
  return ToUtf8(text);
}

std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const char* part : {"src", "test"}) {
    if (!fs::is_directory(root / part)) continue;
    for (const auto& entry : fs::directory_iterator(root / part))
      files.insert(std::string(part) + "/" + entry.path().filename().string());
  }
  return files;
}

class ManagedGoldenTest : public ::testing::TestWithParam<Language> {};

TEST_P(ManagedGoldenTest, CodegenGoldenTest) {
  const Language& language = GetParam();
  const fs::path caseFolder = fs::path(TARVO_TEST_DATA_DIR) / "golden" / (std::string("quoting-") + language.name);
  TemporaryFolder output;
  ASSERT_FALSE(output.path().empty());
  CSourceCodeInfo info;
  GenerateAndWrite(language, output.path(), info);
  if (HasFatalFailure()) return;

  const std::set<std::string> produced = FilesUnder(output.path());
  const auto normalised = [&](const std::string& file) {
    std::string text = SavedText(output.path() / file);
    for (size_t at; (at = text.find(output.path().string())) != std::string::npos;)
      text.replace(at, output.path().string().size(), "<output>");
    return text;
  };
  if (UpdateGolden()) {
    for (const std::string& old : FilesUnder(caseFolder)) fs::remove(caseFolder / old);
    for (const std::string& file : produced) {
      fs::create_directories((caseFolder / file).parent_path());
      WriteBytes(caseFolder / file, normalised(file));
    }
    GTEST_SKIP() << "golden files rewritten under " << caseFolder;
  }
  EXPECT_EQ(produced, FilesUnder(caseFolder));
  for (const std::string& file : produced) {
    EXPECT_TRUE(normalised(file) == ReadFileBytes(caseFolder / file))
        << file << " differs from its golden; run the target update-codegen-golden and review the diff";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ManagedGoldenTest, ::testing::Values(kCs, kJava, kVb),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

struct LiteralCase {
  std::u16string text;
  std::u16string cs;
  std::u16string java;
  std::u16string vb;
};

// Literal bodies for what aliases and paths may hold: quotes, backslashes,
// line breaks (C# and Visual Basic also break at U+2028), characters beyond
// the ANSI code page Java files are saved in, a surrogate without partner.
TEST(ManagedLiteralTest, StringContentIsAValidLiteralBody) {
  const LiteralCase cases[] = {
      {u"a\"b\\c", u"a\\\"b\\\\c", u"a\\\"b\\\\c", u"a\"\"b\\c"},
      {u"x\ny", u"x\\ny", u"x\\ny", u"x\" & ChrW(10) & \"y"},
      {u"\\u000a", u"\\\\u000a", u"\\\\u000a", u"\\u000a"},
      {u"\u03BB\u2028", u"\u03BB\\u2028", u"\\u03BB\\u2028", u"\u03BB\" & ChrW(8232) & \""},
      {std::u16string(u"s") + char16_t(0xD800), u"s\\uD800", u"s\\uD800", u"s\" & ChrW(55296) & \""},
  };
  CCsSourceCodeGenerator cs;
  CJavaSourceCodeGenerator java;
  CVbNetSourceCodeGenerator vb;
  for (const LiteralCase& row : cases) {
    SCOPED_TRACE(ToUtf8(row.text));
    EXPECT_EQ(ToUtf8(cs.StringContent(row.text)), ToUtf8(row.cs));
    EXPECT_EQ(ToUtf8(java.StringContent(row.text)), ToUtf8(row.java));
    EXPECT_EQ(ToUtf8(vb.StringContent(row.text)), ToUtf8(row.vb));
  }
}

// Comment lines: nothing ends the line early, and Java reads no "\u" escape
// that could break it.
TEST(ManagedLiteralTest, CommentTextStaysOnItsLine) {
  const LiteralCase cases[] = {
      {u"A : 'x\ny'", u"A : 'x\\ny'", u"A : 'x\\ny'", u"A : 'x\\ny'"},
      {u"A : '\u2028' \u0085", u"A : 'U+2028' U+0085", u"A : 'U+2028' U+0085", u"A : 'U+2028' U+0085"},
      {u"A : '\\u000a'", u"A : '\\u000a'", u"A : '\\\\u000a'", u"A : '\\u000a'"},
      {u"A : '\\\\u000a'", u"A : '\\\\u000a'", u"A : '\\\\u000a'", u"A : '\\\\u000a'"},
      {u"A : '\u03BB'  ", u"A : '\u03BB'", u"A : '\\u03BB'", u"A : '\u03BB'"},
  };
  CCsSourceCodeGenerator cs;
  CJavaSourceCodeGenerator java;
  CVbNetSourceCodeGenerator vb;
  for (const LiteralCase& row : cases) {
    SCOPED_TRACE(ToUtf8(row.text));
    EXPECT_EQ(ToUtf8(cs.CommentText(row.text)), ToUtf8(row.cs));
    EXPECT_EQ(ToUtf8(java.CommentText(row.text)), ToUtf8(row.java));
    EXPECT_EQ(ToUtf8(vb.CommentText(row.text)), ToUtf8(row.vb));
  }
}

// Visual Basic reads names without regard to case: the constants of rules
// "Opt" and "opt" (both "<rule>_0" for their empty productions) must differ
// there, and stay as the grammar names them in the other languages.
TEST(ManagedNamesTest, ProductionConstantsAreDistinctInTheLanguagesCase) {
  CompiledGrammar grammar;
  std::string errors;
  ASSERT_TRUE(grammar.Compile(FromUtf8(ReadFileBytes(fs::path(TARVO_TEST_DATA_DIR) / "grammars/Unusual.grm")), &errors))
      << errors;
  const auto labelsOf = [&](CManagedSourceCodeGenerator& generator) {
    generator.Init(grammar.grammar(), grammar.LexerImage(), grammar.DfaImage());
    CCaseInfoArray cases;
    generator.CreateNewCases(u"P", cases);
    std::vector<std::string> labels;
    for (const CCaseInfo& item : cases) labels.push_back(ToUtf8(item.label.substr(item.label.find(u'.') + 1)));
    return labels;
  };
  CCsSourceCodeGenerator cs;
  const std::vector<std::string> asWritten = labelsOf(cs);
  ASSERT_NE(std::find(asWritten.begin(), asWritten.end(), "Opt_0"), asWritten.end());
  ASSERT_NE(std::find(asWritten.begin(), asWritten.end(), "opt_0"), asWritten.end());

  CVbNetSourceCodeGenerator vb;
  const std::vector<std::string> vbLabels = labelsOf(vb);
  ASSERT_EQ(vbLabels.size(), asWritten.size());
  std::set<std::string> folded;
  for (size_t i = 0; i < vbLabels.size(); ++i) {
    std::string lower = vbLabels[i];
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(folded.insert(lower).second) << vbLabels[i];
    // Only the later of the two names changes.
    EXPECT_EQ(vbLabels[i], asWritten[i] == "opt_0" ? "opt_0_1" : asWritten[i]);
  }
  // The data class declares the names the cases use.
  const std::u16string data = vb.DataClassText(u"P");
  for (const std::string& label : vbLabels)
    EXPECT_NE(data.find(u"Public Const " + FromUtf8(label) + u" As Integer"), std::u16string::npos) << label;
}

// The Java run-time's classes as far as generated code uses them.
const char kJavaRuntime[] = R"(package tarvort;
public abstract class ParserBase {
  protected void InitDfaTable(int[] table) { }
  protected void InitLexer(int[] table) { }
  public void SetText(String text) { }
  public boolean Parse() { return OnReduce(1) != null && !UserAbort(); }
  protected abstract boolean UserAbort();
  protected abstract StackData OnReduce(int nProductionIndex);
  protected abstract void OnAcceptToken(int nToken, TextInfo info);
  protected abstract boolean OnErrorStop(TErrorInfo info, boolean bRecoverable);
}
)";

const char kCsRuntime[] = R"(namespace Brindlecote.Parser {
  public class StackData { }
  public class TextInfo { }
  public class TErrorInfo { }
  public class TOKNAME { public TOKNAME(string name, string alias) { } }
  public abstract class ParserBase {
    protected void InitDfaTable(int[] table) { }
    protected void InitLexer(int[] table) { }
    public string Text { get { return text; } set { text = value; } }
    private string text;
    public bool Parse() { return OnReduce(1) != null && !UserAbort(); }
    protected abstract bool UserAbort();
    protected abstract StackData OnReduce(int nProductionIndex);
    protected abstract void OnAcceptToken(int nToken, TextInfo info);
    protected abstract bool OnErrorStop(TErrorInfo info, bool bRecoverable);
  }
}
)";

TEST(ManagedCompileTest, GeneratedJavaCompilesWithJavac) {
  if (!HasCommand("javac") || !HasCommand("java"))
    GTEST_SKIP() << "javac is not installed (Debian package openjdk-17-jdk-headless); the Java check is skipped";
  for (const char* grammarFile : kCompiledGrammars) {
    SCOPED_TRACE(grammarFile);
    TemporaryFolder work;
    ASSERT_FALSE(work.path().empty());
    CSourceCodeInfo info;
    GenerateAndWrite(kJava, work.path(), info, grammarFile);
    if (HasFatalFailure()) return;
    fs::create_directories(work.path() / "src" / "tarvort");
    WriteBytes(work.path() / "src" / "tarvort" / "ParserBase.java", kJavaRuntime);
    for (const char* name : {"StackData", "TextInfo", "TErrorInfo"})
      WriteBytes(work.path() / "src" / "tarvort" / (std::string(name) + ".java"),
                 std::string("package tarvort;\npublic class ") + name + " { }\n");
    WriteBytes(work.path() / "src" / "tarvort" / "TOKNAME.java",
               "package tarvort;\npublic class TOKNAME { public TOKNAME(String name, String alias) { } }\n");
    const fs::path classes = work.path() / "classes";
    fs::create_directories(classes);
    std::string output;
    // The generated files are in the ANSI code page (1252).
    ASSERT_EQ(RunCommand("javac -Xlint:all -Werror -encoding windows-1252 -d " + Quoted(classes) + " " +
                             Quoted(work.path() / "src" / "tarvort") + "/*.java " + Quoted(work.path() / "src") +
                             "/*.java " + Quoted(work.path() / "test" / "TestClass.java"),
                         output),
              0)
        << output;
    // The test program runs the stand-in parser over its default test file,
    // whose name the literal must give back exactly.
    const fs::path dataFile = work.path() / "sample.txt";
    WriteBytes(dataFile, "a");
    ASSERT_EQ(RunCommand("java -cp " + Quoted(classes) + " TestClass " + Quoted(dataFile), output), 0) << output;
    EXPECT_EQ(output, "Parsing completed.\n");
  }
}

TEST(ManagedCompileTest, GeneratedCSharpCompilesWithMcs) {
  if (!HasCommand("mcs")) GTEST_SKIP() << "mcs is not installed (Debian package mono-mcs); the C# check is skipped";
  for (const char* grammarFile : kCompiledGrammars) {
    SCOPED_TRACE(grammarFile);
    TemporaryFolder work;
    ASSERT_FALSE(work.path().empty());
    CSourceCodeInfo info;
    GenerateAndWrite(kCs, work.path(), info, grammarFile);
    if (HasFatalFailure()) return;
    WriteBytes(work.path() / "Runtime.cs", kCsRuntime);
    std::string output;
    ASSERT_EQ(RunCommand("mcs -warnaserror+ -nowarn:414,169 -out:" + Quoted(work.path() / "Test.exe") + " " +
                             Quoted(work.path() / "Runtime.cs") + " " + Quoted(work.path() / "src") + "/*.cs " +
                             Quoted(work.path() / "test" / "TestClass.cs") + " " +
                             Quoted(work.path() / "test" / "AssemblyInfo.cs"),
                         output),
              0)
        << output;
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace tarvolex::codegen_test
