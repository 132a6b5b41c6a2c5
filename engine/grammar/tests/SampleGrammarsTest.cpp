// The sample grammars under tests/grammars compile cleanly, and the parsers
// built from them accept their sample inputs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/tokens/LexerExt.h"
#include "engine/grammar/testing/GrammarFileFixture.h"

namespace tarvolex::grammar_file_test {
namespace {

struct Sample {
  const char* grammar;
  const char* input;
};

const Sample kSamples[] = {
    {"engine/grammar/tests/grammars/Calculator.grm", "engine/grammar/tests/grammars/Calculator.input.txt"},
    {"engine/grammar/tests/grammars/Json.grm", "engine/grammar/tests/grammars/Json.sample.json"},
    {"engine/grammar/tests/grammars/MiniC.grm", "engine/grammar/tests/grammars/MiniC.sample.c"},
    // The environment's new-project template and its test file.
    {"ide/project/templates/Grammar.gtm", "ide/project/templates/TestFile.ttm"},
};

// A UTF-16 file with its signature, as text with the signature kept.
std::u16string ReadUtf16RepoFile(const std::string& relativePath, bool bigEndian) {
  const std::string bytes = testing::ReadRepoBytes(relativePath);
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    text.push_back(static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first)));
  }
  return text;
}

using SampleGrammarsTest = GrammarFileTest;

// Compiles the grammar, builds its tables as the facade stores them, and
// parses the input with a plain driver over those tables.
TEST_F(SampleGrammarsTest, CompileAndParseTheirSamples) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.grammar);
    ASSERT_TRUE(Compile(ReadRepoFile(sample.grammar)));
    for (const Diagnostic& message : QueuedMessages()) ADD_FAILURE() << Narrow(message.text);
    std::vector<int> lexerInts;
    std::vector<int> dfaInts;
    ASSERT_TRUE(StoreTables(lexerInts, dfaInts));
    // Conflicts are all settled by precedence (information messages only).
    for (const Diagnostic& message : QueuedMessages()) EXPECT_EQ(message.type, 0) << Narrow(message.text);

    ParserBase parser;
    ASSERT_TRUE(parser.InitLexer(lexerInts.data(), static_cast<int>(lexerInts.size())));
    ASSERT_TRUE(parser.InitDfaTable(dfaInts.data(), static_cast<int>(dfaInts.size())));
    const std::u16string input = ReadRepoFile(sample.input);
    parser.SetText(input.c_str());
    EXPECT_TRUE(parser.Parse());
    const std::u16string broken = input + u" ) ";
    parser.SetText(broken.c_str());
    EXPECT_FALSE(parser.Parse());
  }
}

// The UTF-16 templates start with the signature and skip it in a test text too, as a
// UTF-16 test file read with its signature has it in front.
TEST_F(SampleGrammarsTest, Utf16TemplatesAcceptTheTestFileWithItsSignature) {
  for (const bool bigEndian : {false, true}) {
    const std::string path = bigEndian ? "ide/project/templates/Grammar_ube.gtm" : "ide/project/templates/Grammar_ule.gtm";
    SCOPED_TRACE(path);
    std::u16string grammarText = ReadUtf16RepoFile(path, bigEndian);
    ASSERT_FALSE(grammarText.empty());
    ASSERT_EQ(grammarText.front(), u'\xFEFF');
    grammarText.erase(0, 1);
    ASSERT_TRUE(Compile(grammarText));
    for (const Diagnostic& message : QueuedMessages()) EXPECT_EQ(message.type, 0) << Narrow(message.text);
    std::vector<int> lexerInts;
    std::vector<int> dfaInts;
    ASSERT_TRUE(StoreTables(lexerInts, dfaInts));
    ParserBase parser;
    ASSERT_TRUE(parser.InitLexer(lexerInts.data(), static_cast<int>(lexerInts.size())));
    ASSERT_TRUE(parser.InitDfaTable(dfaInts.data(), static_cast<int>(dfaInts.size())));
    const std::u16string input = u"\xFEFF" + ReadRepoFile("ide/project/templates/TestFile.ttm");
    parser.SetText(input.c_str());
    EXPECT_TRUE(parser.Parse());
  }
}

}  // namespace
}  // namespace tarvolex::grammar_file_test
