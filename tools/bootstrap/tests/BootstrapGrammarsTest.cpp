// The bootstrap's grammars against the three things that must agree with
// them: the grammar files, the expression reader, and the checked-in tables.
#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/reader/CYacc.h"
#include "engine/grammar/tokens/BuiltinTables.h"
#include "engine/grammar/tokens/LexExpParser.h"
#include "platform/testing/RepoFile.h"
#include "tools/bootstrap/BootstrapGrammar.h"
#include "tools/bootstrap/TableCompiler.h"

namespace tarvolex::bootstrap {

// Test names carry the grammar's stem, not the bytes of the record.
inline void PrintTo(const BootstrapGrammar& grammar, std::ostream* os) { *os << grammar.stem; }

namespace {

// Keeps only the low byte of each UTF-16 unit, so it is exact for ASCII text alone. A unit such as
// 0x0141 would come out as 0x41, 'A', and could compare equal to the wrong text.
std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) narrow += static_cast<char>(c);
  return narrow;
}

// Flattens a token into the ints that its Store writes, so that two token objects can be compared
// by content instead of by address.
std::vector<int> Stored(const Token& token) {
  std::vector<int> ints;
  token.Store(ints);
  return ints;
}

std::string ReadGrammarFile(const BootstrapGrammar& grammar) {
  return tarvolex::testing::ReadRepoBytes(std::string(grammar.folder) + "/" + grammar.stem + ".grm");
}

// The grammar file's declarations and rules, read just far enough to compare:
// tokens as (expression, name or "%ignore"), productions as "Rule : items".
struct GrammarFileContents {
  std::vector<std::pair<std::string, std::string>> tokens;
  std::vector<std::string> productions;
};

// Works in two passes: the text is first cut into words, then one index walks the words through
// the token section and on into the rules. Nothing is reported on malformed input; the caller sees
// it as differing counts or texts.
GrammarFileContents ReadContents(const std::string& file) {
  // Words and quoted literals, without comments.
  std::vector<std::string> words;
  for (size_t i = 0; i < file.size();) {
    const char c = file[i];
    if (c == '/' && i + 1 < file.size() && file[i + 1] == '/') {
      // Stops on the newline itself, which the whitespace branch then skips. A comment that ends
      // the file without a newline ends the scan.
      i = file.find('\n', i);
      if (i == std::string::npos) break;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '\'') {
      // A backslash takes the next character with it, so an escaped quote does not end the
      // literal. The quotes stay in the word, which keeps a literal '|' or ';' distinct from the
      // bare separators.
      size_t end = i + 1;
      while (end < file.size() && file[end] != '\'') end += file[end] == '\\' ? 2 : 1;
      words.push_back(file.substr(i, end + 1 - i));
      i = end + 1;
    } else if (c == ';' || c == ':' || c == '|') {
      words.emplace_back(1, c);
      ++i;
    } else {
      // Only whitespace or ';' ends a plain word. "x;" gives two words, but "E:" stays one, so the
      // file needs a space before ':' and '|'.
      size_t end = i;
      while (end < file.size() && !std::isspace(static_cast<unsigned char>(file[end])) && file[end] != ';') ++end;
      words.push_back(file.substr(i, end - i));
      i = end;
    }
  }
  GrammarFileContents contents;
  size_t i = 0;
  while (i < words.size() && words[i] != "%tokens") ++i;
  // The first step passes "%tokens" itself. Each declaration is then three words, as in 'x' x ;
  // and the first word without an opening quote ends the section.
  for (++i; i + 2 < words.size() && words[i][0] == '\''; i += 3) {
    contents.tokens.emplace_back(words[i].substr(1, words[i].size() - 2), words[i + 1]);
  }
  if (i < words.size() && words[i] == "%rules") i += 2;
  while (i + 1 < words.size()) {
    const std::string rule = words[i];
    std::string items;
    // Starts after the rule name and its colon. "E : E x | x ;" yields "E : E x" and "E : x"; an
    // empty alternative yields "E : " with the trailing space.
    for (i += 2; i < words.size(); ++i) {
      if (words[i] == "|" || words[i] == ";") {
        contents.productions.push_back(rule + " : " + items);
        items.clear();
        if (words[i] == ";") break;
      } else {
        items += (items.empty() ? "" : " ") + words[i];
      }
    }
    ++i;
  }
  return contents;
}

// The tables compiled into the engine for a grammar of the bootstrap.
BuiltinTables CheckedInTables(const std::string& stem) {
  if (stem == "TokenExpression") return TokenExpressionTables();
  if (stem == "MacroReference") return MacroReferenceTables();
  if (stem == "GrammarLanguage") return {CYacc::GetLexTable(), CYacc::GetDfaTable()};
  // This failure does not stop the test, so the empty tables returned next are still compared.
  ADD_FAILURE() << "no checked-in tables are known for " << stem;
  return {};
}

class BootstrapGrammarsTest : public ::testing::TestWithParam<BootstrapGrammar> {
 protected:
  // The message queue is shared by all tests, so it is emptied on both sides of each one; a
  // leftover message could otherwise upset a later NoCriticalErrors check.
  void SetUp() override { MessageQueue::Cleanup(); }
  void TearDown() override { MessageQueue::Cleanup(); }
};

// The expression grammars' files are plain enough for the word reader above; the
// grammar language's own file is checked by the engine reading it (self-hosting test).
class PlainGrammarFileTest : public BootstrapGrammarsTest {};

TEST_P(PlainGrammarFileTest, GrammarFileDeclaresTheSameTokensAndRules) {
  const BootstrapGrammar& grammar = GetParam();
  const GrammarFileContents file = ReadContents(ReadGrammarFile(grammar));
  // Has to be fatal, because the loop indexes both lists by the same i. Declaration order counts
  // too.
  ASSERT_EQ(file.tokens.size(), grammar.tokens.size());
  for (size_t i = 0; i < file.tokens.size(); ++i) {
    EXPECT_EQ(file.tokens[i].first, Narrow(grammar.tokens[i].expression));
    EXPECT_EQ(file.tokens[i].second, grammar.tokens[i].ignore ? "%ignore" : Narrow(grammar.tokens[i].name));
  }
  // Inside tarvolex, plain "testing" means tarvolex::testing, which is why GoogleTest's namespace
  // is written with leading colons.
  testing::GrammarBuilder builder;
  for (const BootstrapToken& token : grammar.tokens) {
    token.ignore ? builder.Ignore(token.expression) : builder.Token(token.name, {}, token.expression);
  }
  grammar.rules(builder);
  const std::vector<std::u16string>& images = builder.Build(grammar.startRule).GetRuleProductionImages();
  // The built grammar has one production more than the file, at index 0, so file production i is
  // compared with image i + 1.
  ASSERT_EQ(images.size(), file.productions.size() + 1);
  for (size_t i = 0; i < file.productions.size(); ++i) {
    std::string image = Narrow(images[i + 1]);
    EXPECT_EQ(image, file.productions[i]) << "production " << i + 1;
  }
}

TEST_P(BootstrapGrammarsTest, TokenObjectsAreWhatTheExpressionReaderBuilds) {
  for (const BootstrapToken& token : GetParam().tokens) {
    SCOPED_TRACE(Narrow(token.expression));
    CLexExpParser parser;
    parser.SetText(token.expression.c_str());
    // Fatal, since the result is dereferenced below.
    ASSERT_TRUE(parser.Parse());
    std::unique_ptr<Token> made(token.make());
    EXPECT_EQ(Stored(*parser.GetResult()), Stored(*made));
  }
  EXPECT_TRUE(MessageQueue::NoCriticalErrors());
}

// Compiles the grammar afresh in memory and compares the result int by int with the engine's
// tables, so a grammar change without regenerated tables fails here.
TEST_P(BootstrapGrammarsTest, CheckedInTablesAreCurrent) {
  const BootstrapGrammar& grammar = GetParam();
  CompiledTables tables;
  std::string error;
  ASSERT_TRUE(CompileBootstrapGrammar(grammar, tables, error)) << error;
  EXPECT_EQ(tables.stateCount, grammar.stateCount);
  const BuiltinTables builtin = CheckedInTables(grammar.stem);
  EXPECT_EQ(tables.lexer, std::vector<int>(builtin.lexer.begin(), builtin.lexer.end()));
  EXPECT_EQ(tables.dfa, std::vector<int>(builtin.dfa.begin(), builtin.dfa.end()));
}

// The stem becomes part of the test name, so it must be unique and made of characters GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Grammars, BootstrapGrammarsTest, ::testing::ValuesIn(AllBootstrapGrammars()),
                         [](const ::testing::TestParamInfo<BootstrapGrammar>& info) { return info.param.stem; });

INSTANTIATE_TEST_SUITE_P(Grammars, PlainGrammarFileTest,
                         ::testing::Values(TokenExpressionGrammar(), MacroReferenceGrammar()),
                         [](const ::testing::TestParamInfo<BootstrapGrammar>& info) { return info.param.stem; });

TEST(TableCompilerTest, ConflictsAndWrongCountsAreRefused) {
  BootstrapGrammar ambiguous;
  ambiguous.stem = "Ambiguous";
  ambiguous.startRule = std::u16string(1, u'E');  // (a one-unit literal trips a false -Wrestrict in GCC 12)
  ambiguous.productionCount = 3;
  ambiguous.stateCount = 5;
  ambiguous.tokens = {BootstrapToken{u"x", u"x", false, [] { return new CharToken('x'); }}};
  // With E : E E and E : x, the input "x x x" groups as (x x) x or x (x x). After E E, a further x
  // can be shifted or the pair reduced, which is a conflict.
  ambiguous.rules = [](testing::GrammarBuilder& b) { b.Rule(u"E", {u"E", u"E"}).Rule(u"E", {u"x"}); };
  CompiledTables tables;
  std::string error;
  EXPECT_FALSE(CompileBootstrapGrammar(ambiguous, tables, error));
  // Checking the text as well ensures the refusal came from the conflict and not from one of the
  // declared counts.
  EXPECT_NE(error.find("not clean"), std::string::npos) << error;

  BootstrapGrammar macro = MacroReferenceGrammar();
  // One more than the 24 states the compiler finds, with everything else left intact, so the count
  // alone causes the refusal and the message must give the real number.
  macro.stateCount = 25;
  EXPECT_FALSE(CompileBootstrapGrammar(macro, tables, error));
  EXPECT_NE(error.find("24 states"), std::string::npos) << error;
}

}  // namespace
}  // namespace tarvolex::bootstrap
