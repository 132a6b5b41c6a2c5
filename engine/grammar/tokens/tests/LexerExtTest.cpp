/*
 * Builds lexers from small sets of token declarations and checks the tokens, indices, messages and
 * code page behaviour that follow. Declarations creates and owns the declarations and gives them
 * predictable coordinates; LexerExt::Init turns them into analysers, and the index of an analyser
 * is the position of its declaration. One test works on TokenAnalyserExt alone to cover the texts
 * of inline tokens. Code page queries come after InitEncodingTables, which works on the tokens
 * that Init has built.
 */
#include "engine/grammar/tokens/LexerExt.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/testing/CodePageFixture.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/diagnostics/testing/QueuedMessages.h"
#include "engine/grammar/model/TokenDeclaration.h"

namespace tarvolex {
namespace {

using testing::CodePageList;

// Tokens keep their characters as ints, so expected texts are widened to compare as vectors.
std::vector<int> Units(const std::u16string& text) { return std::vector<int>(text.begin(), text.end()); }

using testing::QueuedIds;

// Token declarations owned for one test; declaration n stands on line n + 1,
// its expression from column 10.
class Declarations {
 public:
  ~Declarations() {
    for (TokenDeclaration* declaration : array) delete declaration;
  }
  TokenDeclaration& Token(const std::u16string& name, const std::u16string& expression) {
    return Add(new TokenDeclaration, name, expression);
  }
  // The literal serves as both alias and expression, and the inline flag is what sets it apart
  // from a declaration made by Token.
  TokenDeclaration& Inline(const std::u16string& literal) {
    TokenDeclaration& declaration = Add(new TokenDeclaration, u"inline_tok_" + literal, literal);
    declaration.Alias() = literal;
    declaration.SetInline(true);
    return declaration;
  }
  // Takes ownership of the passed object. The empty name makes Add leave the declaration's own
  // name alone.
  TokenDeclaration& Special(TokenDeclaration* declaration) { return Add(declaration, {}, {}); }

  TokenDeclarationArray array;

 private:
  TokenDeclaration& Add(TokenDeclaration* declaration, const std::u16string& name, const std::u16string& expression) {
    const int line = static_cast<int>(array.size()) + 1;
    if (!name.empty()) declaration->Name() = name;
    declaration->SetCoord(line * 100, line, 1, 30);
    declaration->Expression() = CoordString(expression, ItemCoord(line * 100 + 9, line, 10, static_cast<int>(expression.size())));
    array.push_back(declaration);
    return *declaration;
  }
};

class LexerExtTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageQueue::Cleanup(); }
  void TearDown() override { MessageQueue::Cleanup(); }

  // Gives null both for an index without analyser and for an analyser without token.
  Token* TokenOf(int index) { return lexer_.GetAnalyser(index) ? lexer_.GetAnalyser(index)->GetToken() : nullptr; }

  // Declared before the lexer, so the declarations are destroyed after it.
  Declarations declarations_;
  LexerExt lexer_;
};

TEST_F(LexerExtTest, InlineTokensWithoutCaseMatchBothForms) {
  declarations_.Inline(u"If");
  declarations_.Inline(u";");
  declarations_.Special(new EofToken);
  // The second argument enables keyword tokens and the third asks for case sensitivity; both are
  // off here.
  ASSERT_TRUE(lexer_.Init(declarations_.array, false, false));

  auto* keyword = dynamic_cast<DoubleStringToken*>(TokenOf(0));
  ASSERT_NE(keyword, nullptr);
  EXPECT_EQ(keyword->GetChars(), Units(u"IF"));
  EXPECT_EQ(keyword->GetSecondChars(), Units(u"if"));
  EXPECT_TRUE(keyword->IsFixedLength());
  auto* semicolon = dynamic_cast<CharToken*>(TokenOf(1));
  ASSERT_NE(semicolon, nullptr);
  EXPECT_EQ(semicolon->GetChar(), ';');
  EXPECT_EQ(lexer_.GetEndOfFileTokenIndex(), 2);
  // The end-of-file token has an index but no characters, so it is not among the listed tokens.
  EXPECT_EQ(lexer_.GetTokenList().GetCount(), 2);
  EXPECT_TRUE(lexer_.GetAnalyserExt(1)->IsSingleCharacter());
  EXPECT_FALSE(lexer_.GetAnalyserExt(0)->IsSingleCharacter());
}

TEST(TokenAnalyserExtTest, InlineTokenTexts) {
  struct InlineCase {
    const char16_t* text;
    bool caseSensitive;
    int kind;
    std::u16string first;
    std::u16string second;
    bool single;
  };
  // Without case sensitivity a lone letter becomes a pair of one-character strings and still
  // counts as a single character, whereas a sign such as + stays a plain character. Longer texts
  // become a pair even if both halves are equal, as with +=. Case conversion reaches beyond ASCII.
  // A backslash at the very end has nothing to escape and is kept.
  const InlineCase cases[] = {
      {u"a", true, kCharToken, u"a", u"", true},
      {u"a", false, kDoubleStringToken, u"A", u"a", true},
      {u"+", false, kCharToken, u"+", u"", true},
      {u"\\n", false, kCharToken, u"\n", u"", true},
      {u"\\q", true, kCharToken, u"q", u"", true},
      {u"a\\tb", true, kStringToken, u"a\tb", u"", false},
      {u"+=", false, kDoubleStringToken, u"+=", u"+=", false},
      {u"\u00e9t\u00e9", false, kDoubleStringToken, u"\u00c9T\u00c9", u"\u00e9t\u00e9", false},
      {u"end\\", true, kStringToken, u"end\\", u"", false},
  };
  for (const InlineCase& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::u16string(c.text).size()));
    TokenAnalyserExt analyser;
    CTokenArray list;
    ASSERT_TRUE(analyser.InitInlineToken(7, c.text, ItemCoord(1, 2, 3, 4), c.caseSensitive, &list));
    Token* token = analyser.GetToken();
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(analyser.GetIndex(), 7);
    EXPECT_EQ(token->GetKind(), c.kind);
    EXPECT_EQ(analyser.IsSingleCharacter(), c.single);
    EXPECT_TRUE(token->GetCoord().Equals(ItemCoord(1, 2, 3, 4)));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0), token);
    if (c.kind == kCharToken) {
      EXPECT_EQ(static_cast<CharToken*>(token)->GetChar(), c.first[0]);
    } else {
      // Also reached for double strings, whose first form is read through StringToken; the second
      // form is compared separately below.
      EXPECT_EQ(static_cast<StringToken*>(token)->GetChars(), Units(c.first));
    }
    if (c.kind == kDoubleStringToken) {
      EXPECT_EQ(static_cast<DoubleStringToken*>(token)->GetSecondChars(), Units(c.second));
    }
  }
  // An empty text counts as success but leaves no token, and the list pointer may be null.
  TokenAnalyserExt empty;
  EXPECT_TRUE(empty.InitInlineToken(0, u"", ItemCoord(), true, nullptr));
  EXPECT_EQ(empty.GetToken(), nullptr);
}

TEST_F(LexerExtTest, BuildsExpressionsAndSpecialTokensInOrder) {
  declarations_.Token(u"id", u"[a-z]+");
  declarations_.Token(u"blanks", u"[ \\t]+").SetIgnore(true);
  declarations_.Token(u"nothing", u"");
  declarations_.Special(new ErrorToken);
  declarations_.Special(new TextToken);
  declarations_.Special(new EofToken);
  ASSERT_TRUE(lexer_.Init(declarations_.array, true, true));
  EXPECT_EQ(lexer_.GetTokenCount(), 6);
  EXPECT_TRUE(lexer_.KeywordTokensEnabled());
  EXPECT_EQ(TokenOf(0)->GetKind(), kLoopToken);
  // The empty expression yields no token but keeps its place, so the special tokens after it still
  // get indices 3, 4 and 5.
  EXPECT_EQ(TokenOf(2), nullptr);
  EXPECT_EQ(lexer_.GetErrorTokenIndex(), 3);
  EXPECT_EQ(lexer_.GetTextTokenIndex(), 4);
  EXPECT_EQ(lexer_.GetEndOfFileTokenIndex(), 5);
  EXPECT_EQ(lexer_.GetIgnoreTokens(), std::vector<int>{kMsgReduceReduceNoPrec});
  EXPECT_EQ(lexer_.GetTokenList().GetCount(), 3);  // a-z, blank, tab
  EXPECT_TRUE(QueuedIds().empty());
}

TEST_F(LexerExtTest, BadExpressionIsReportedAndTheOthersAreStillBuilt) {
  declarations_.Token(u"bad", u"ab)");
  // An expression that uses definitions is no longer the text in the file, so its error is placed
  // at the whole expression: offset 209, length 2.
  declarations_.Token(u"rewritten", u"(x").SetUsesDefinitions(true);
  declarations_.Token(u"good", u"x");
  declarations_.Token(u"range", u"[z-a]");
  // Init fails as a whole but carries on past each bad expression. The messages therefore come in
  // declaration order, and the bad range adds only the parser's own message, without a general
  // expression error.
  EXPECT_FALSE(lexer_.Init(declarations_.array, false, true));
  EXPECT_NE(TokenOf(2), nullptr);
  EXPECT_EQ(QueuedIds(), (std::vector<int>{kMsgTokenExpressionError, kMsgTokenExpressionError, kMsgInvalidCharRange}));
  auto messages = MessageQueue::Messages();
  // The syntax error's character in the file, and the whole rewritten expression.
  EXPECT_TRUE(messages[0].GetCoord0().Equals(ItemCoord(111, 1, 12, 0)));
  EXPECT_TRUE(messages[1].GetCoord0().Equals(ItemCoord(209, 2, 10, 2)));
}

TEST_F(LexerExtTest, CharSetTokensMustBeSingleCharacters) {
  declarations_.Token(u"word", u"[a-z]+");
  declarations_.Token(u"letter", u"[a-z]");
  // The references stay valid while more declarations are added, because the array holds pointers
  // and only those move when it grows.
  TokenDeclaration& keyword = declarations_.Token(u"kw_if", u"if");
  TokenDeclaration& digits = declarations_.Token(u"digit", u"[0-9]");
  TokenDeclaration& then = declarations_.Token(u"kw_then", u"then");
  TokenDeclaration& orElse = declarations_.Token(u"kw_else", u"else");
  // Only the first assignment is valid. The digit token is itself a single character and cannot
  // take a char-set token, and word is a loop, so it cannot serve as one.
  keyword.SetCharSetToken(declarations_.array[1]);
  digits.SetCharSetToken(declarations_.array[1]);
  then.SetCharSetToken(declarations_.array[0]);
  orElse.SetCharSetToken(declarations_.array[0]);
  // Rejected assignments do not make Init fail; the tokens are built and simply have no char-set
  // index.
  EXPECT_TRUE(lexer_.Init(declarations_.array, false, true));
  EXPECT_EQ(lexer_.GetAnalyser(2)->GetCharSetTokenIndex(), 1);
  EXPECT_EQ(lexer_.GetAnalyser(3)->GetCharSetTokenIndex(), -1);
  EXPECT_EQ(lexer_.GetAnalyser(4)->GetCharSetTokenIndex(), -1);
  // Two keywords name word, yet it is reported once.
  EXPECT_EQ(QueuedIds(), (std::vector<int>{kMsgCharSetNotAssignable, kMsgNotACharSetToken}));
  auto messages = MessageQueue::Messages();
  EXPECT_EQ(messages[0].GetText().find(u"\"digit\" ( line: 4, col: 1 )") != std::u16string::npos, true);
  EXPECT_EQ(messages[1].GetText().find(u"\"word\" ( line: 1, col: 1 )") != std::u16string::npos, true);
  EXPECT_EQ(messages[1].MsgType(), 2);
}

TEST_F(LexerExtTest, UnicodeSignatureNeedsATokenForTheByteOrderMark) {
  declarations_.Token(u"a", u"abc");
  ASSERT_TRUE(lexer_.Init(declarations_.array, false, true));
  // Code page 1200 is UTF-16, whose signature reaches the lexer as the character FEFF; without a
  // token for it the answer is no, while 1252 needs none.
  EXPECT_FALSE(lexer_.UnicodeSignatureExist(1200));
  EXPECT_TRUE(lexer_.UnicodeSignatureExist(1252));
  declarations_.Token(u"bom", u"\\xFEFF");
  // The same lexer is initialised again, now with both declarations.
  ASSERT_TRUE(lexer_.Init(declarations_.array, false, true));
  EXPECT_TRUE(lexer_.UnicodeSignatureExist(1200));
}

TEST_F(LexerExtTest, CodePageOperationsCoverEveryListedToken) {
  declarations_.Token(u"plain", u"[a-z]x");
  declarations_.Token(u"smile", u"\\x263A");
  ASSERT_TRUE(lexer_.Init(declarations_.array, false, true));
  // Starts with one entry to show that the call empties the vector even when it returns false.
  std::vector<ItemCoord> coords{ItemCoord()};
  EXPECT_FALSE(lexer_.GetUnCompatibleTokenCoords(static_cast<unsigned>(-2), coords));
  EXPECT_TRUE(coords.empty());

  CPINFOEXArray pages = CodePageList({1252, 1200});
  lexer_.InitEncodingTables(pages);
  EXPECT_TRUE(lexer_.CanSetEncoding(1200));
  // The character 263A does not exist in code page 1252, and one such token is enough to rule out
  // the whole page.
  EXPECT_FALSE(lexer_.CanSetEncoding(1252));
  ASSERT_TRUE(lexer_.GetUnCompatibleTokenCoords(1252, coords));
  ASSERT_EQ(coords.size(), 1u);
  // The coordinate is that of the second declaration's expression, whose escape is 6 characters
  // long.
  EXPECT_TRUE(coords[0].Equals(ItemCoord(209, 2, 10, 6)));
  // A refused switch leaves the active page as it was.
  EXPECT_FALSE(lexer_.SetActiveEncoding(1252));
  EXPECT_EQ(lexer_.GetActiveEncoding(), 1200u);

  Declarations western;
  western.Token(u"plain", u"[a-z]x");
  western.Token(u"euro", u"\\x20AC");
  LexerExt lexer;
  ASSERT_TRUE(lexer.Init(western.array, false, true));
  lexer.InitEncodingTables(pages);
  EXPECT_TRUE(lexer.EncodingValuesEqualToActiveEncoding(1200));
  // The euro sign exists in 1252, but as byte 0x80 and not as 20AC, so the values differ although
  // the switch is possible.
  EXPECT_FALSE(lexer.EncodingValuesEqualToActiveEncoding(1252));
  ASSERT_TRUE(lexer.SetActiveEncoding(1252));
  EXPECT_EQ(lexer.GetActiveEncoding(), 1252u);
  // The switch replaces the character the token matches by its unit in the new page.
  EXPECT_NE(static_cast<CharToken*>(lexer.GetAnalyser(1)->GetToken())->GetChar(), 0x20AC);
}

}  // namespace
}  // namespace tarvolex
