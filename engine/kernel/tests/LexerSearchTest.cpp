// Lexer::SearchForToken and its neighbours: candidates, ignore tokens, the
// end-of-file token, keyword order, cell filtering, the token cache.
#include <gtest/gtest.h>

#include "engine/kernel/Kernel16.h"
#include "engine/kernel/testing/KernelBuilder.h"

namespace tarvolex {
namespace {

using namespace kerneltest;

// Token numbers are the order of the AddToken calls in Load, from kBlank = 0 to kText = 8. A token
// added or moved in one place has to be changed in the other. kTokenCount, 9, doubles as the first
// number out of range.
enum : int { kBlank, kIdent, kIf, kNumber, kBlankEquals, kPlus, kEof, kError, kText, kTokenCount };

// Gives each test a lexer loaded with the same small token set. The tests call SetText after each
// change of text_, which also puts the start offset back to 0.
class LexerSearchTest : public ::testing::Test {
 protected:
  // Can be called again within a test to replace the table. A failed ASSERT here leaves just this
  // method; in SetUp that still keeps the test body from running.
  void Load(bool keywordMode) {
    LexerTableBuilder b;
    b.AddToken(Loop(OrExt({Char(' '), Char('\n')}, false), 1, kUnbounded));
    b.AddToken(Loop(Range('a', 'z'), 1, kUnbounded));
    b.AddToken(Str(u"if"));
    b.AddToken(Loop(Range('0', '9'), 1, kUnbounded));
    // Begins with a character kBlank also matches, so ignored text and a real token compete at the
    // same offset.
    b.AddToken(Str(u" ="));
    b.AddToken(Char('+'));
    b.AddToken(EndOfFile());
    b.AddToken(ErrorToken());
    b.AddToken(TextToken());
    b.Ignore(kBlank).KeywordMode(keywordMode);
    const std::vector<int> table = b.Build();
    ASSERT_EQ(lexer_.Init(table.data(), static_cast<int>(table.size())), static_cast<int>(table.size()));
  }
  void SetUp() override { Load(false); }

  // Keeps the order of the candidate list, which the tests check along with its contents.
  std::vector<int> CandidateTokens() const {
    std::vector<int> tokens;
    for (int i = 0; i < lexer_.FoundTokenCells().GetCount(); ++i) {
      tokens.push_back(lexer_.FoundTokenCells().GetAt(i)->GetToken());
    }
    return tokens;
  }
  std::pair<int, int> TokenInfo() const {
    int start = 0;
    int length = 0;
    lexer_.GetTokenInfo(start, length);
    return {start, length};
  }

  Lexer lexer_;
  std::u16string text_;
};

TEST_F(LexerSearchTest, OnlyEndOfFileAtTheEnd) {
  text_ = u"ab  ";
  lexer_.SetText(text_.c_str());
  auto row = MakeRowForTokens({kIdent, kIf, kEof});
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  EXPECT_EQ(CandidateTokens(), std::vector<int>{kIdent});
  lexer_.AcceptToken();
  // The search goes on at 2 after "ab", skips the two blanks and reaches the end at 4, where the
  // end-of-file token matches with length 0. The other tokens of the row no longer count there.
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  EXPECT_EQ(CandidateTokens(), std::vector<int>{kEof});
  EXPECT_EQ(TokenInfo(), std::make_pair(4, 0));
  // Before the end the end-of-file token is no candidate.
  auto eofOnly = MakeRowForTokens({kEof});
  lexer_.SetText(text_.c_str());
  EXPECT_FALSE(lexer_.SearchForToken(eofOnly.get(), false));
}

TEST_F(LexerSearchTest, IgnoreTokensAreSkipped) {
  text_ = u"  \n abc";
  lexer_.SetText(text_.c_str());
  auto row = MakeRowForTokens({kIdent});
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  // Four ignored characters, the line feed among them, are taken as one run, so "abc" starts at 4.
  // The start offset itself moves there, not just the reported token.
  EXPECT_EQ(TokenInfo(), std::make_pair(4, 3));
  EXPECT_EQ(lexer_.GetStartOffset(), 4);

  // Without skipping the white space stands in the way.
  lexer_.SetText(text_.c_str());
  EXPECT_FALSE(lexer_.SearchForToken(row.get(), false));
  EXPECT_EQ(lexer_.GetStartOffset(), 0);
}

TEST_F(LexerSearchTest, TokenAsLongAsTheIgnoredTextWins) {
  text_ = u" =";
  lexer_.SetText(text_.c_str());
  auto row = MakeRowForTokens({kBlankEquals, kIdent});
  // At offset 0 the ignored token matches one character and " =" matches two. Skipping the blank
  // without first trying the row's tokens would leave the lexer at '=', where nothing in the row
  // matches.
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  EXPECT_EQ(CandidateTokens(), std::vector<int>{kBlankEquals});
  EXPECT_EQ(TokenInfo(), std::make_pair(0, 2));
}

TEST_F(LexerSearchTest, NoMatchLeavesStartExceptForSkippedBlanks) {
  text_ = u"+x";
  lexer_.SetText(text_.c_str());
  auto row = MakeRowForTokens({kIdent, kNumber});
  // The lexer knows '+', but the row does not hold it, and the search tries the row's tokens.
  EXPECT_FALSE(lexer_.SearchForToken(row.get(), true));
  EXPECT_EQ(lexer_.GetStartOffset(), 0);

  text_ = u"   +x";
  lexer_.SetText(text_.c_str());
  EXPECT_FALSE(lexer_.SearchForToken(row.get(), true));
  // The search fails, yet the three blanks stay skipped. A caller that wants the old position back
  // after a failure has to save it first.
  EXPECT_EQ(lexer_.GetStartOffset(), 3);
  EXPECT_EQ(lexer_.FoundTokenCells().GetCount(), 0);
}

TEST_F(LexerSearchTest, EveryLongestMatchIsACandidate) {
  text_ = u"if x";
  lexer_.SetText(text_.c_str());
  // Descending cell order: the later cell comes first.
  auto row = MakeRowForTokens({kIf, kIdent, kNumber});
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  // Both match "if" with length 2. The cells are kIf at 0 and kIdent at 1, so descending order
  // lists kIdent first.
  EXPECT_EQ(CandidateTokens(), (std::vector<int>{kIdent, kIf}));
  EXPECT_FALSE(lexer_.IsKeywordTokenBased(lexer_.FoundTokenCells().GetAt(1)));

  // In keyword mode the fixed-length token comes first.
  Load(true);
  lexer_.SetText(text_.c_str());
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  EXPECT_EQ(CandidateTokens(), (std::vector<int>{kIf, kIdent}));
  EXPECT_TRUE(lexer_.IsKeywordTokenBased(lexer_.FoundTokenCells().GetAt(0)));
  EXPECT_FALSE(lexer_.IsKeywordTokenBased(lexer_.FoundTokenCells().GetAt(1)));

  // A longer match replaces shorter candidates.
  text_ = u"iffy";
  lexer_.SetText(text_.c_str());
  // Still in keyword mode: length decides first, four characters against two, and the keyword
  // order applies among matches of equal length.
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  EXPECT_EQ(CandidateTokens(), std::vector<int>{kIdent});
}

TEST_F(LexerSearchTest, SpecialAndForeignCellsAreSkipped) {
  text_ = u"abc";
  lexer_.SetText(text_.c_str());
  // The last three cells carry numbers outside 0 to 8. They must be passed over before they are
  // used as an index into the token table.
  auto row = MakeRowForTokens({kError, kIdent, kText, -1, kTokenCount, 1 << 30}, kError, kText);
  ASSERT_EQ(row->GetErrorTokenCellIndex(), 0);
  ASSERT_EQ(row->GetTextTokenCellIndex(), 2);
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  EXPECT_EQ(CandidateTokens(), std::vector<int>{kIdent});

  const int* tokens = nullptr;
  int count = 0;
  // The array leaves out the error token and the numbers out of range but keeps the text token,
  // although the search above did not offer that as a candidate.
  lexer_.GetTokenArray(row.get(), tokens, count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(tokens[0], kIdent);
  EXPECT_EQ(tokens[1], kText);
}

TEST_F(LexerSearchTest, TokenArrayStaysWithinItsBuffer) {
  std::vector<CellSpec> cells;
  // 27 cells name each of the 9 tokens three times, more cells than a buffer of one entry per
  // token can take, so the count has to stop at 9.
  for (int i = 0; i < 3 * kTokenCount; ++i) {
    cells.push_back(CellSpec{i % kTokenCount});
  }
  auto row = MakeRow(cells);
  const int* tokens = nullptr;
  int count = 0;
  lexer_.GetTokenArray(row.get(), tokens, count);
  EXPECT_EQ(count, kTokenCount);
  text_ = u"a";
  lexer_.SetText(text_.c_str());
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  // The candidates are cells, not tokens: cells 1, 10 and 19 all name kIdent, and all three are
  // kept.
  EXPECT_EQ(CandidateTokens(), (std::vector<int>{kIdent, kIdent, kIdent}));
}

TEST_F(LexerSearchTest, GlrAlternativesRaiseTheFlag) {
  text_ = u"abc";
  lexer_.SetText(text_.c_str());
  auto row = MakeRow({CellSpec{kIdent, 4, true}, CellSpec{kNumber}});
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  EXPECT_TRUE(lexer_.FoundGlrCells());
  auto plain = MakeRowForTokens({kIdent});
  // The second search starts at the same place, as nothing was accepted, and must reset the flag
  // the first one raised.
  ASSERT_TRUE(lexer_.SearchForToken(plain.get(), true));
  EXPECT_FALSE(lexer_.FoundGlrCells());
}

TEST_F(LexerSearchTest, UpdateAndAcceptToken) {
  text_ = u"ab+";
  lexer_.SetText(text_.c_str());
  auto row = MakeRow({CellSpec{kIdent}, CellSpec{kPlus, 0, true}});
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  // Puts the row's kPlus cell in place of the candidates, although the text at the start is "ab",
  // and takes the GLR flag from that cell. For a token the row lacks it returns false and leaves
  // the list empty.
  EXPECT_TRUE(lexer_.UpdateToken(row.get(), kPlus));
  EXPECT_EQ(CandidateTokens(), std::vector<int>{kPlus});
  EXPECT_TRUE(lexer_.FoundGlrCells());
  EXPECT_FALSE(lexer_.UpdateToken(row.get(), kNumber));
  EXPECT_EQ(lexer_.FoundTokenCells().GetCount(), 0);

  // The failed update emptied the candidates, so a new search is made before AcceptToken.
  // Accepting moves the start by the token's length, 2, and clears both token info and candidates.
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  lexer_.AcceptToken();
  EXPECT_EQ(lexer_.GetStartOffset(), 2);
  EXPECT_EQ(TokenInfo(), std::make_pair(0, 0));
  EXPECT_EQ(lexer_.FoundTokenCells().GetCount(), 0);
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  EXPECT_EQ(CandidateTokens(), std::vector<int>{kPlus});
}

TEST_F(LexerSearchTest, KeywordBoundedByCharSet) {
  LexerTableBuilder b;
  // This test loads its own table, so the numbers come from AddToken and the enum's names do not
  // apply.
  const int letter = b.AddToken(Range('a', 'z'));
  const int ident = b.AddToken(Loop(Range('a', 'z'), 1, kUnbounded));
  const int keyword = b.AddToken(Str(u"if"));
  const int blank = b.AddToken(Char(' '));
  // Ties the keyword to the letter token as its character set: "if" does not count as the keyword
  // when a letter follows it, as in "iffy".
  b.Ignore(blank).CharSet(keyword, letter);
  const std::vector<int> table = b.Build();
  ASSERT_GT(lexer_.Init(table.data(), static_cast<int>(table.size())), 0);
  text_ = u"iffy if";
  lexer_.SetText(text_.c_str());
  auto row = MakeRowForTokens({ident, keyword});
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  EXPECT_EQ(CandidateTokens(), std::vector<int>{ident});
  lexer_.AcceptToken();
  ASSERT_TRUE(lexer_.SearchForToken(row.get(), true));
  // The second "if" is followed by the end of the text, so the keyword stands and ties with ident
  // at length 2. It comes first as the later cell of the row, since keyword mode is not set here.
  EXPECT_EQ(CandidateTokens(), (std::vector<int>{keyword, ident}));
}

TEST_F(LexerSearchTest, TokenCacheGivesTheSameAnswers) {
  text_ = u"abc 12 + if";
  for (bool cache : {false, true}) {
    lexer_.EnableTokenCache(cache);
    lexer_.SetText(text_.c_str());
    auto row = MakeRowForTokens({kIdent, kNumber, kPlus, kIf, kEof});
    std::vector<std::pair<int, int>> found;
    // Ask twice at every place, as a trial parse does.
    while (lexer_.SearchForToken(row.get(), true) && lexer_.SearchForToken(row.get(), true)) {
      found.push_back(TokenInfo());
      // The end-of-file token has length 0, so accepting it would not move the start and the loop
      // would go on finding it.
      if (TokenInfo().second == 0) {
        break;
      }
      lexer_.AcceptToken();
    }
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{0, 3}, {4, 2}, {7, 1}, {9, 2}, {11, 0}})) << cache;
  }
}

TEST(TokenCache, RingKeepsTheLastTen) {
  CTokenCache cache;
  int length = 0;
  EXPECT_FALSE(cache.Find(0, length));
  // Twelve entries go into ten places, so those for offsets 0 and 1 are overwritten by 10 and 11.
  // The length is ten times the offset, which shows that Find returns the entry belonging to its
  // key.
  for (int offset = 0; offset < 12; ++offset) {
    cache.Add(offset, offset * 10);
  }
  EXPECT_EQ(cache.GetCount(), 10);
  EXPECT_FALSE(cache.Find(0, length));
  EXPECT_FALSE(cache.Find(1, length));
  ASSERT_TRUE(cache.Find(2, length));
  EXPECT_EQ(length, 20);
  ASSERT_TRUE(cache.Find(11, length));
  EXPECT_EQ(length, 110);
  cache.Clear();
  EXPECT_FALSE(cache.Find(11, length));
}

TEST(DfaCellSet, KeywordListComesFirst) {
  // The cells are locals, so the set must hold their addresses without deleting them.
  DfaCell a(1, 0);
  DfaCell b(2, 0);
  DfaCell c(3, 0);
  DfaCellSet set;
  // Room for three cells is set before the first Push. GetAt then counts through the cells pushed
  // with true first and the others after them, each group in push order: b, then a and c.
  set.SetSize(3);
  set.Push(&a, false);
  set.Push(&b, true);
  set.Push(&c, false);
  ASSERT_EQ(set.GetCount(), 3);
  EXPECT_EQ(set.GetAt(0), &b);
  EXPECT_EQ(set.GetAt(1), &a);
  EXPECT_EQ(set.GetAt(2), &c);
  EXPECT_EQ(set.GetAt(3), nullptr);
  DfaCellSet copy;
  copy.Copy(set);
  EXPECT_EQ(copy.GetAt(0), &b);
  set.Clear();
  EXPECT_EQ(set.GetCount(), 0);
}

TEST(DfaRowLookup, CellsByPositionTokenAndRule) {
  // Uncompressed: 4 tokens, 3 rule symbols (the start rule first).
  DfaRow row(4, 3);
  EXPECT_EQ(row.GetCount(), 7);
  // An empty cell carries the token number -1, so it cannot be taken for the cell of token 0.
  EXPECT_EQ(row.GetAt(0)->GetToken(), -1);
  row.SetAt(2, new DfaCell(2, 9), true);
  row.SetAt(6, new DfaCell(6, 3), true);
  EXPECT_EQ(row.GetCellForTokenIndex(2)->GetTarget(), 9);
  // Symbols share one numbering, tokens 0 to 3 and rules 4 to 6, but each lookup answers for its
  // own section and gives null for the other.
  EXPECT_EQ(row.GetCellForTokenIndex(6), nullptr);  // not a token cell
  EXPECT_EQ(row.GetRuleCell(6)->GetTarget(), 3);
  EXPECT_EQ(row.GetRuleCell(2), nullptr);
  EXPECT_EQ(row.GetAt(7), nullptr);
  EXPECT_EQ(row.GetTokenCell(4), nullptr);
  EXPECT_FALSE(row.SetAt(7, nullptr, true));

  DfaCell* cell = new DfaCell(1, 0);
  cell->SetNextAlternative(new DfaCell(1, 4, 2, 1, u"x : y"));
  // Set after the alternative is linked; the index is passed on along the chain, so both cells
  // report position 1.
  cell->SetCellIndex(1);
  EXPECT_EQ(cell->GetNextAlternative()->GetCellIndex(), 1);
  EXPECT_EQ(cell->GetNextAlternative()->GetKind(), DfaCell::kReduce);
  row.SetAt(1, cell, true);
  EXPECT_TRUE(row.UpdateGlrCellsFlag());
  // The row is uncompressed, so a token's number is also its position: 2 and 1 come back
  // unchanged. With -1 there is no such token, and the index is reset.
  row.UpdateSpecTokenCellIndexes(2, 1);
  EXPECT_EQ(row.GetErrorTokenCellIndex(), 2);
  EXPECT_EQ(row.GetTextTokenCellIndex(), 1);
  row.UpdateSpecTokenCellIndexes(-1, -1);
  EXPECT_EQ(row.GetErrorTokenCellIndex(), -1);
}

}  // namespace
}  // namespace tarvolex
