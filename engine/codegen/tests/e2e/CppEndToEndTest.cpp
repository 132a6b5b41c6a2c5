// Generated C++ parsers, end to end: compile a grammar with the engine,
// generate the parser and its test program, build them with CMake and g++
// (-Wall -Wextra -Werror) against the installed run-time library, and run the
// program on accepted and rejected texts. The reduces it reports must be the
// ones the engine's own parse driver makes on the same tables.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/TextFile.h"
#include "engine/codegen/testing/GeneratedProject.h"
#include "platform/testing/RepoFile.h"
#include "platform/testing/ShellCommand.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex::codegen_test {
namespace {

namespace fs = std::filesystem;
using ::tarvolex::testing::Quoted;
using ::tarvolex::testing::RunCommand;

using ::tarvolex::testing::ReadFileBytes;

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The engine's parse driver on the same tables, noting every reduce.
class ReduceRecorder : public ParserBase {
 public:
  std::string log;

 protected:
  StackData* OnReduce(int production) override {
    log += "reduce " + std::to_string(production) + "\n";
    return nullptr;
  }
};

struct Sample {
  const char* name;
  const char* grammar;
  const char* accepted;
  const char* rejected;  // appended to the accepted text
  // When set, the parser is first generated for an earlier form of the
  // grammar (the second text in place of the first), gets user code, and is
  // then regenerated over that code for the grammar itself.
  const char* earlierFrom = nullptr;
  const char* earlierTo = nullptr;
};

const Sample kSamples[] = {
    {"calculator", "engine/grammar/tests/grammars/Calculator.grm", "engine/grammar/tests/grammars/Calculator.input.txt",
     " ) "},
    {"c_like", "engine/grammar/tests/grammars/MiniC.grm", "engine/grammar/tests/grammars/MiniC.sample.c", " } "},
    {"quoting", "engine/codegen/tests/golden/quoting/grammar.grm", "engine/codegen/tests/golden/quoting/accepted.txt",
     " \" "},
    {"unusual", "engine/codegen/tests/grammars/Unusual.grm", "engine/codegen/tests/grammars/Unusual.input.txt", " ; "},
    {"regenerated", "engine/codegen/tests/golden/quoting/grammar.grm",
     "engine/codegen/tests/golden/quoting/accepted.txt", " \" ", "| S ;\n\nS : tafaa", "| T ;\n\nT : tafaa"},
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Regenerates the parser sources in the code folder over the user's code, as
// the environment does: the existing files read whole, the update, the ready
// files written back (each through an atomic save).
void RegenerateParser(CompiledGrammar& grammar, const ProjectRequest& request) {
  CSourceCodeInfo info;
  info.SetClassName(request.className);
  info.SetCodeFolder(PathText(request.codeFolder));
  info.SetTestProjFolder(PathText(request.testFolder));
  info.UpdateParserSource() = 1;
  SourceFile* header = info.AddNewSourceFile();
  header->SetName(request.className + u".h");
  header->Type() = SourceFile::CPP_PARSER_H;
  SourceFile* source = info.AddNewSourceFile();
  source->SetName(request.className + u".cpp");
  source->Type() = SourceFile::CPP_PARSER_CPP;
  CCppSourceCodeGenerator generator;
  generator.Init(grammar.grammar(), grammar.LexerImage(), grammar.DfaImage());
  generator.CreateRequiredCodeInfo(info);
  for (int i = 0; i < info.GetSourceFileCount(); ++i) {
    SourceFile& file = *info.GetSourceFile(i);
    std::u16string text;
    std::u16string error;
    int codePage = -1;
    bool signature = false;
    if (!ReadTextFile(PathText(request.codeFolder / ToUtf8(file.GetName())), text, error, codePage, 1252, signature,
                      true))
      continue;
    file.SetText(text);
    file.Exist() = 1;
  }
  ASSERT_TRUE(generator.CanUpdateExistingCode(info));
  ASSERT_TRUE(generator.UpdateExistingCode(request.installFolder, info)) << ToUtf8(generator.GetLastErrorText());
  for (int i = 0; i < info.GetSourceFileCount(); ++i) {
    const SourceFile& file = *info.GetSourceFile(i);
    if (!file.ReadyToWrite()) continue;
    std::u16string error;
    ASSERT_TRUE(WriteGeneratedFile(PathText(request.codeFolder), file, error)) << ToUtf8(error);
  }
}

void PrintTo(const Sample& sample, std::ostream* out) { *out << sample.name; }

class CppEndToEndTest : public ::testing::TestWithParam<Sample> {};

TEST_P(CppEndToEndTest, GeneratedParserBuildsAndParses) {
  const fs::path install = TARVO_INSTALL_DIR;
  if (!fs::exists(install / "Include" / "ParserBase.h") || !fs::is_directory(install / "Lib"))
    GTEST_SKIP() << "the run-time library is not laid out in " << install << " (Include/ParserBase.h, Lib/)";

  const Sample& sample = GetParam();
  const fs::path source = TARVO_SOURCE_DIR;
  CompiledGrammar grammar;
  std::string errors;
  ASSERT_TRUE(grammar.Compile(FromUtf8(ReadFileBytes(source / sample.grammar)), &errors)) << errors;

  const std::string accepted = ReadFileBytes(source / sample.accepted);
  const std::string rejected = accepted + sample.rejected;
  ReduceRecorder engine;
  ASSERT_TRUE(engine.InitLexer(grammar.LexerInts().data(), static_cast<int>(grammar.LexerInts().size())));
  ASSERT_TRUE(engine.InitDfaTable(grammar.DfaInts().data(), static_cast<int>(grammar.DfaInts().size())));
  const std::u16string acceptedText = FromUtf8(accepted);
  engine.SetText(acceptedText.c_str());
  ASSERT_TRUE(engine.Parse());
  const std::string expectedLog = engine.log;
  ASSERT_FALSE(expectedLog.empty());

  TemporaryFolder work;
  ASSERT_FALSE(work.path().empty());
  // The default test file has a quote and a backslash in its name, so the
  // program finds it only through a well-formed literal.
  const fs::path data = work.path() / "data";
  fs::create_directories(data);
  const fs::path testFile = data / "sample \"one\\two\".txt";
  WriteBytes(testFile, accepted);
  WriteBytes(data / "rejected.txt", rejected);

  ProjectRequest request;
  request.className = u"Gen" + FromUtf8(sample.name);
  request.installFolder = PathText(install);
  request.codeFolder = work.path() / "parser src";
  request.testFolder = work.path() / "test";
  request.testFilePath = PathText(testFile);
  CSourceCodeInfo info;
  CompiledGrammar earlier;
  if (sample.earlierFrom != nullptr) {
    const std::string earlierText = Replaced(ReadFileBytes(source / sample.grammar), sample.earlierFrom, sample.earlierTo);
    ASSERT_TRUE(earlier.Compile(FromUtf8(earlierText), &errors)) << errors;
  }
  GenerateProject(sample.earlierFrom != nullptr ? earlier : grammar, request, info);
  if (HasFatalFailure()) return;

  // What a user does first: put code into OnReduce.
  const fs::path parserSource = request.codeFolder / (ToUtf8(request.className) + ".cpp");
  std::string text = ReadFileBytes(parserSource);
  ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  const std::string marker = "UserStackData * pData = new UserStackData;";
  const size_t at = text.find(marker);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + marker.size(), "\r\n\tprintf(\"reduce %d\\n\", nProductionIndex);");
  text.insert(3, "#include <cstdio>\r\n");
  std::string expectedOutput = expectedLog;
  if (sample.earlierFrom != nullptr) {
    // Code in the case of production 1 ("List : Item"), which the grammar
    // change keeps; the cases of the renamed rule are commented out.
    const size_t label = text.find("case List_B563:\r\n");
    ASSERT_NE(label, std::string::npos);
    const size_t comment = text.find("\r\n", label) + 2;
    text.insert(text.find("\r\n", comment) + 2, "\t\tprintf(\"first item\\n\");\r\n");
    for (size_t at = 0; (at = expectedOutput.find("reduce 1\n", at)) != std::string::npos; at += 20)
      expectedOutput.replace(at, 9, "reduce 1\nfirst item\n");
    ASSERT_NE(expectedOutput, expectedLog);
  }
  WriteBytes(parserSource, text);
  if (sample.earlierFrom != nullptr) {
    RegenerateParser(grammar, request);
    if (HasFatalFailure()) return;
    const std::string regenerated = ReadFileBytes(parserSource);
    EXPECT_NE(regenerated.find("//\tcase T_"), std::string::npos);
    EXPECT_NE(regenerated.find("\tcase S_EC09:"), std::string::npos);
  }

  const fs::path build = work.path() / "build";
  std::string output;
  ASSERT_EQ(RunCommand(std::string(TARVO_CMAKE_COMMAND) + " -S " + Quoted(request.testFolder) + " -B " + Quoted(build) +
                    " -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=" + Quoted(TARVO_CXX_COMPILER) +
                    " " + Quoted("-DCMAKE_CXX_FLAGS=" TARVO_E2E_CXX_FLAGS),
                output),
            0)
      << output;
  ASSERT_EQ(RunCommand(std::string(TARVO_CMAKE_COMMAND) + " --build " + Quoted(build), output), 0) << output;
  EXPECT_EQ(output.find("warning"), std::string::npos) << output;

  ASSERT_EQ(RunCommand(Quoted(build / "Test"), output), 0) << output;
  EXPECT_EQ(output, expectedOutput + "Parsing completed.\n");
  EXPECT_EQ(RunCommand(Quoted(build / "Test") + " " + Quoted(data / "rejected.txt"), output), 1) << output;
  EXPECT_NE(output.find("Parsing failed.\n"), std::string::npos) << output;
  EXPECT_EQ(RunCommand(Quoted(build / "Test") + " " + Quoted(data / "missing.txt"), output), 2) << output;
}

INSTANTIATE_TEST_SUITE_P(Samples, CppEndToEndTest, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<Sample>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvolex::codegen_test
