// The grammar compiler entry: one build from text to automaton, and the
// syntax errors of grammar files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/reader/CYacc.h"
#include "engine/grammar/tokens/LexerExt.h"
#include "engine/grammar/testing/GrammarFileFixture.h"

namespace tarvolex::grammar_file_test {
namespace {

using CYaccParserTest = GrammarFileTest;

// Token 5 (';') stands in for every token: only the line breaks matter.
std::vector<int> Tokens(int count) { return std::vector<int>(static_cast<size_t>(count), 5); }

// Counts the "';'" entries on each line of a formatted list: "';', ';',\n';'" gives {2, 1}, and an
// empty list gives {0}.
std::vector<int> LineLengths(const std::u16string& list) {
  std::vector<int> lengths{0};
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == u'\'' && (i == 0 || list[i - 1] != u'\'') && list.compare(i, 3, u"';'") == 0) {
      ++lengths.back();
      // Together with the loop's own step this moves past the closing quote, so it is not taken
      // for the start of another entry.
      i += 2;
    } else if (list[i] == u'\n') {
      lengths.push_back(0);
    }
  }
  return lengths;
}

TEST(CYaccParserFormatTest, ExpectedTokenLines) {
  struct Case {
    int count;
    std::vector<int> lines;
  };
  // The ratio is the length of the last line over that of a full line. For 30 tokens, lines of 8
  // leave 6 (6/8), lines of 11 leave 8 (8/11) and lines of 13 leave 4 (4/13). An even split is not
  // preferred: 24 is expected as 13 and 11, not 12 and 12.
  const Case cases[] = {
      {1, {1}},
      {8, {8}},
      {9, {9}},              // 9/10 is the largest ratio: one line of up to 10
      {16, {9, 7}},          // 7/9 is the largest ratio
      {24, {13, 11}},        // 11/13
      {30, {8, 8, 8, 6}},    // 6/8 = 0.75 beats 8/11 and 4/13
  };
  for (const Case& c : cases) {
    const std::u16string list = CYaccParser::FormatExpectedTokens(Tokens(c.count));
    EXPECT_EQ(LineLengths(list), c.lines) << c.count;
  }
  EXPECT_EQ(CYaccParser::FormatExpectedTokens({14, 15, 16}), u"'%pragma', '%definitions', '%tokens'");
  // Tokens are listed in the order given, not sorted by number, and some names appear without
  // quotes.
  EXPECT_EQ(CYaccParser::FormatExpectedTokens({3, 24, 17, 26}), u"'SqString', Identifier, CharSetKeyWord, '_EOF_'");
  // Sixteen tokens again break after the ninth, as in the table above. The comma stays at the end
  // of the line and the newline replaces the space; repeated tokens are kept.
  EXPECT_EQ(CYaccParser::FormatExpectedTokens({5, 6, 5, 6, 5, 6, 5, 6, 5, 6, 5, 6, 5, 6, 5, 6}),
            u"';', ',', ';', ',', ';', ',', ';', ',', ';',\n',', ';', ',', ';', ',', ';', ','");
}

TEST(CYaccParserFormatTest, TokenNameTableFollowsTheLanguage) {
  const auto names = CYacc::GetTokName();
  // Asserted, not just expected, because names[15] is read next. The valid numbers are 0 to 26, so
  // 27 below is one past the end and must give an empty text.
  ASSERT_EQ(names.size(), 27u);
  EXPECT_EQ(std::u16string(names[15].alias), u"%definitions");
  EXPECT_EQ(CYaccParser::FormatExpectedTokenStr(0), u"");
  EXPECT_EQ(CYaccParser::FormatExpectedTokenStr(25), u"Number");
  EXPECT_EQ(CYaccParser::FormatExpectedTokenStr(10), u"'|'");
  EXPECT_EQ(CYaccParser::FormatExpectedTokenStr(27), u"");
}

// The header is optional, so '%tokens' is as valid a start as the two header keywords. Positions
// count from 1 even in an empty text.
TEST_F(CYaccParserTest, EmptyTextExpectsAHeaderOrTokens) {
  EXPECT_FALSE(Compile(u""));
  const std::vector<Diagnostic> messages = QueuedMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].id, kMsgExpectedTokens);
  EXPECT_EQ(messages[0].text,
            u"Unexpected ( invalid ) token from position:  line: 1, col: 1. Expected token(s):  '%pragma', "
            u"'%definitions', '%tokens'");
}

TEST_F(CYaccParserTest, SyntaxErrorPosition) {
  EXPECT_FALSE(Compile(u"%tokens 'a' a;\n%rules S\nS : a ) ;"));
  const std::vector<Diagnostic> messages = QueuedMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].id, kMsgExpectedTokens);
  // Columns count from 1: in "S : a ) ;" the S is column 1, the a column 5 and the refused ')'
  // column 7.
  EXPECT_NE(messages[0].text.find(u"line: 3, col: 7."), std::u16string::npos) << Narrow(messages[0].text);
}

TEST_F(CYaccParserTest, OnlyWarningsStillBuildTheAutomaton) {
  ASSERT_TRUE(Compile(Wrap(u"'a' a; 'b' unused;", u"S : a S | a ;")));
  // The whole list is compared, so any further message fails the test too, not only a missing
  // warning.
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgUnreferencedToken});
  EXPECT_GT(compiler().Nodes().size(), 0u);
  EXPECT_EQ(compiler().GetBuildStatus(), 1);
}

TEST_F(CYaccParserTest, CheckErrorsStopBeforeTheAutomaton) {
  EXPECT_FALSE(Compile(Wrap(u"'a' a;", u"S : a | b ;")));
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgUnresolvedItem});
  EXPECT_EQ(compiler().Nodes().size(), 0u);
  // A char-set error leaves Initialize true; the queue stops the build.
  EXPECT_FALSE(Compile(Wrap(u"'a' a %chars none;", u"S : a ;")));
  // Only the new id is listed, which also shows that the second build dropped the message of the
  // first.
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgUndefinedCharSet});
  EXPECT_EQ(compiler().Nodes().size(), 0u);
}

TEST_F(CYaccParserTest, EveryBuildStartsAfresh) {
  ASSERT_TRUE(Compile(Wrap(u"'a' a;", u"S : a ;")));
  // This text fails in the syntax, after a build that left tokens, states and a usable lexer
  // behind. None of them may remain, or a caller would get tables of the previous grammar.
  EXPECT_FALSE(Compile(u"%tokens"));
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgExpectedTokens});
  EXPECT_EQ(compiler().Nodes().size(), 0u);
  EXPECT_TRUE(grammar().GetTokenDeclarations().empty());
  LexerExt lexer;
  EXPECT_FALSE(compiler().InitLexer(&lexer));
}

TEST_F(CYaccParserTest, ACancelledAutomatonShowsInTheStatusNotTheResult) {
  // BuildModeAllowed() returns a reference to the flag, and the flag stays as set across builds,
  // so it is switched back below before the second Compile.
  compiler().BuildModeAllowed() = false;
  EXPECT_TRUE(Compile(ReadRepoFile("engine/grammar/tests/grammars/Json.grm")));
  // Compile returns true even here, so a caller that needs the automaton must look at the status.
  // Only bit 2 is tested, as other bits may be set with it.
  EXPECT_EQ(compiler().GetBuildStatus() & 2, 2);
  DfaTable table;
  EXPECT_EQ(table.GetCount(), 0);
  (void)compiler().InitDfaTable(&table);
  EXPECT_EQ(table.GetCount(), 0);
  compiler().BuildModeAllowed() = true;
  EXPECT_TRUE(Compile(ReadRepoFile("engine/grammar/tests/grammars/Json.grm")));
  // Exactly 1, so the cancelled bit does not carry over into the next build.
  EXPECT_EQ(compiler().GetBuildStatus(), 1);
}

TEST_F(CYaccParserTest, GrammarLanguageCompilesItself) {
  ASSERT_TRUE(Compile(ReadRepoFile("engine/grammar/reader/GrammarLanguage.grm")));
  EXPECT_TRUE(QueuedIds().empty());
  EXPECT_EQ(grammar().GetTokenDeclarations().size(), 27u);
  // One more than the 73 rules listed in BuildGrammarLanguage, whose numbers start at 1.
  EXPECT_EQ(grammar().GetProductions().size(), 74u);
  EXPECT_EQ(compiler().Nodes().size(), 106u);
  const auto names = CYacc::GetTokName();
  // Compared position by position because the index is the token number: swapping two declarations
  // in the grammar file fails here although the count stays 27.
  for (size_t i = 0; i < names.size(); ++i) {
    TokenDeclaration* token = grammar().GetTokenDeclarations()[i];
    EXPECT_EQ(static_cast<const std::u16string&>(token->Name()), std::u16string(names[i].name)) << i;
    EXPECT_EQ(static_cast<const std::u16string&>(token->Alias()), std::u16string(names[i].alias)) << i;
  }
}

TEST_F(CYaccParserTest, LexerAndTableOfACompiledGrammar) {
  ASSERT_TRUE(Compile(ReadRepoFile("engine/grammar/tests/grammars/Calculator.grm")));
  LexerExt lexer;
  ASSERT_TRUE(compiler().InitLexer(&lexer));
  DfaTable table;
  ASSERT_TRUE(compiler().InitDfaTable(&table));
  // The table has one entry for each automaton state.
  EXPECT_EQ(table.GetCount(), static_cast<int>(compiler().Nodes().size()));
  Lexer plain;
  // The same build has just filled a LexerExt, so the refusal comes from the type of the argument:
  // a plain Lexer is not accepted.
  EXPECT_FALSE(compiler().InitLexer(&plain));
}

}  // namespace
}  // namespace tarvolex::grammar_file_test
