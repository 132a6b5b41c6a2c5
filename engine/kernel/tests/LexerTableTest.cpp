// The lexer table: Store/Init round trips, versions 3 and 4, malformed tables.
#include <gtest/gtest.h>

#include "engine/kernel/Kernel16.h"
#include "engine/kernel/testing/KernelBuilder.h"

namespace tarvolex {
namespace {

using namespace kerneltest;

// One token of every kind, an ignore token and a char-set pair.
LexerTableBuilder EveryKind() {
  // The order of the AddToken calls gives the ids 0 to 11, and the tests below use these numbers
  // directly. A token inserted in the middle shifts the later ids and breaks both those checks and
  // the pairs set at the end.
  LexerTableBuilder b;
  b.AddToken(Loop(OrExt({Char(' '), Char('\n')}, false), 1, kUnbounded));  // 0 white space
  b.AddToken(Range('a', 'z'));                                             // 1 letter
  b.AddToken(Str(u"if"));                                                  // 2
  b.AddToken(NcStr(u"Begin"));                                             // 3
  b.AddToken(DoubleStr(u"END", u"end"));                                   // 4
  b.AddToken(Ext(Loop(Range('a', 'z'), 1, kUnbounded), Str(u"if")));      // 5 identifier
  b.AddToken(List({DoubleChar('0', '1'), AnyChar(), OrExt({Char('x')}, true)}));  // 6
  b.AddToken(Or({Char('+'), Str(u"++")}));                                 // 7
  b.AddToken(NoObject());                                                  // 8
  b.AddToken(ErrorToken());                                                // 9
  b.AddToken(TextToken());                                                 // 10
  b.AddToken(EndOfFile());                                                 // 11
  // Ignore and CharSet fill the sections behind the token records; without them the round trip
  // would carry both sections empty.
  b.Ignore(0).CharSet(2, 1).CharSet(4, 1).KeywordMode(true);
  return b;
}

TEST(LexerTable, StoreInitRoundTrip) {
  const std::vector<int> table = EveryKind().Build();
  Lexer lexer;
  // Init returns the number of ints it consumed, so equality with the table size means that
  // nothing was left unread. A rejected table gives 0.
  ASSERT_EQ(lexer.Init(table.data(), static_cast<int>(table.size())), static_cast<int>(table.size()));
  EXPECT_EQ(lexer.GetTokenCount(), 12);
  EXPECT_TRUE(lexer.KeywordTokensEnabled());
  EXPECT_EQ(lexer.GetErrorTokenIndex(), 9);
  EXPECT_EQ(lexer.GetTextTokenIndex(), 10);
  EXPECT_EQ(lexer.GetEndOfFileTokenIndex(), 11);
  // Token 8 counts among the 12 and has an analyser, but the analyser holds a null token, so code
  // that walks the analysers has to allow for that.
  EXPECT_EQ(lexer.GetAnalyser(8)->GetToken(), nullptr);
  EXPECT_EQ(lexer.GetAnalyser(2)->GetCharSetTokenIndex(), 1);

  std::vector<int> stored;
  lexer.Store(stored);
  EXPECT_EQ(stored, table);

  // The re-read lexer finds the same tokens.
  Lexer again;
  ASSERT_EQ(again.Init(stored.data(), static_cast<int>(stored.size())), static_cast<int>(stored.size()));
  const std::u16string text = u"  abc if";
  again.SetText(text.c_str());
  // The row restricts the search to ids 2, 5 and 11. The blanks at offsets 0 and 1 are still
  // skipped, although ignore token 0 is not in the row, so the first find is "abc" at offset 2.
  auto row = MakeRowForTokens({2, 5, 11});
  ASSERT_TRUE(again.SearchForToken(row.get(), true));
  ASSERT_EQ(again.FoundTokenCells().GetCount(), 1);
  EXPECT_EQ(again.FoundTokenCells().GetAt(0)->GetToken(), 5);
  int start = 0;
  int length = 0;
  again.GetTokenInfo(start, length);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(length, 3);
  // Accepting moves the position past "abc". The next search then meets "if", where keyword 2 has
  // to come first although the word consists of letters like an identifier.
  again.AcceptToken();
  ASSERT_TRUE(again.SearchForToken(row.get(), true));
  EXPECT_EQ(again.FoundTokenCells().GetAt(0)->GetToken(), 2);
}

TEST(LexerTable, Version3HasNoPairSection) {
  const std::vector<int> table = EveryKind().Version(3).Build();
  Lexer lexer;
  ASSERT_EQ(lexer.Init(table.data(), static_cast<int>(table.size())), static_cast<int>(table.size()));
  EXPECT_EQ(lexer.GetVersion(), 3);
  // EveryKind sets pairs, but a version-3 table has no place for them, so -1 (no partner) comes
  // back where the version-4 table gave 1.
  EXPECT_EQ(lexer.GetAnalyser(2)->GetCharSetTokenIndex(), -1);
  // Stored again, it is a version-4 table with no pairs.
  std::vector<int> stored;
  lexer.Store(stored);
  EXPECT_EQ(stored[0], 4);
  // The additional int is the pair count, which version 4 writes even when it is 0.
  EXPECT_EQ(stored.size(), table.size() + 1);
  EXPECT_EQ(stored.back(), 0);
}

TEST(LexerTable, Version4WithoutPairs) {
  LexerTableBuilder b;
  b.AddToken(Char('a'));
  const std::vector<int> table = b.Build();
  Lexer lexer;
  EXPECT_EQ(lexer.Init(table.data(), static_cast<int>(table.size())), static_cast<int>(table.size()));
  EXPECT_EQ(lexer.GetTokenCount(), 1);
}

TEST(LexerTable, EveryTruncationLeavesAnEmptyLexer) {
  const std::vector<int> table = EveryKind().Build();
  // The full length is left out because that table is valid. A cut can fall before any int, so
  // each read in Init depends on a check of the length that remains.
  for (size_t length = 0; length < table.size(); ++length) {
    // A copy of exactly that length, so that a read past it is caught.
    std::vector<int> cut(table.begin(), table.begin() + static_cast<long>(length));
    Lexer lexer;
    EXPECT_EQ(lexer.Init(cut.data(), static_cast<int>(cut.size())), 0) << length;
    EXPECT_EQ(lexer.GetTokenCount(), 0) << length;
    // The index has to be -1 even when the cut comes after the record of error token 9 was read.
    EXPECT_EQ(lexer.GetErrorTokenIndex(), -1);
  }
  Lexer lexer;
  EXPECT_EQ(lexer.Init(nullptr, 100), 0);
}

// Positions in a table of one token: [11] id, [12] kind, [13] flag, ...
struct Corruption {
  const char* name;
  TokenSpec token;
  int index;  // from the start of the table; negative: from its end
  int value;
};

TEST(LexerTable, CorruptTablesAreRejected) {
  // Each case breaks one int of an otherwise valid table. Embedded objects are stored inline
  // without an id: in a list, [14] is the count and [15] already the first child's kind. In a loop
  // the same two positions hold the minimum and the maximum.
  const Corruption cases[] = {
      {"UnknownKind", Char('a'), 12, 99},
      {"KindOfEmbeddedChild", List({Char('a')}), 15, 1},
      {"FlagNotBoolean", Char('a'), 13, 2},
      {"TokenCountNegative", Char('a'), 10, -1},
      {"TokenCountTooLarge", Char('a'), 10, 1 << 30},
      {"TokenIdOutOfRange", Char('a'), 11, 1},
      {"TokenIdNegative", Char('a'), 11, -1},
      {"StringLengthNegative", Str(u"ab"), 14, -2},
      {"StringLengthPastEnd", Str(u"ab"), 14, 1000},
      {"ListCountNegative", List({Char('a')}), 14, -1},
      {"ListCountPastEnd", List({Char('a')}), 14, 1 << 30},
      {"LoopMinNegative", Loop(Char('a'), 0, 1), 14, -1},
      {"LoopMaxNegative", Loop(Char('a'), 0, 1), 15, -1},
      {"ExclusionFlagNotBoolean", OrExt({Char('a')}, true), 15, 7},
      {"IgnoreCountNegative", Char('a'), -3, -1},
      {"IgnoreIndexOutOfRange", Char('a'), -2, 5},
      {"PairCountTooLarge", Char('a'), -1, 3},
  };
  for (const Corruption& c : cases) {
    LexerTableBuilder b;
    b.AddToken(c.token);
    // This gives every table the same tail: ignore count 1, ignored id 0, pair count 0. The
    // indices -3, -2 and -1 rely on it.
    b.Ignore(0);
    std::vector<int> table = b.Build();
    // A negative index wraps when cast to size_t and wraps back in the addition. With one Char
    // token the table has 18 ints, so -3 becomes 15, the ignore count.
    const size_t index = c.index >= 0 ? static_cast<size_t>(c.index) : table.size() + static_cast<size_t>(c.index);
    ASSERT_LT(index, table.size()) << c.name;
    table[index] = c.value;
    Lexer lexer;
    EXPECT_EQ(lexer.Init(table.data(), static_cast<int>(table.size())), 0) << c.name;
    EXPECT_EQ(lexer.GetTokenCount(), 0) << c.name;
  }
}

TEST(LexerTable, DuplicateTokenIdIsRejected) {
  LexerTableBuilder b;
  b.AddToken(Char('a'));
  b.AddToken(Char('b'));
  std::vector<int> table = b.Build();
  // A Char record takes four ints (11 to 14), so the next id is at 15. Both ids are then 0, which
  // is in range, so the range check alone would let this table through.
  table[15] = 0;  // the second record's id
  Lexer lexer;
  EXPECT_EQ(lexer.Init(table.data(), static_cast<int>(table.size())), 0);
}

TEST(LexerTable, CharSetPairsMustNameUsableTokens) {
  struct PairCase {
    const char* name;
    int token;
    int charSet;
    bool accepted;
  };
  // The ids follow the AddToken calls below: 0 is a string, 1 the letters, 2 has no object, 3 is
  // an alternative that contains a string.
  const PairCase cases[] = {
      {"Valid", 0, 1, true},
      {"TokenOutOfRange", 5, 1, false},
      {"CharSetOutOfRange", 0, 7, false},
      {"CharSetNegative", 0, -1, false},
      {"CharSetWithoutObject", 0, 2, false},
      {"TokenWithoutObject", 2, 1, false},
      {"CharSetIsAString", 0, 3, false},  // would recurse between the two
      {"SelfPair", 0, 0, false},
  };
  for (const PairCase& c : cases) {
    LexerTableBuilder b;
    b.AddToken(Str(u"if"));
    b.AddToken(Range('a', 'z'));
    b.AddToken(NoObject());
    b.AddToken(Or({Str(u"do"), Char('x')}));
    b.CharSet(c.token, c.charSet);
    const std::vector<int> table = b.Build();
    Lexer lexer;
    const int consumed = lexer.Init(table.data(), static_cast<int>(table.size()));
    EXPECT_EQ(consumed, c.accepted ? static_cast<int>(table.size()) : 0) << c.name;
    EXPECT_EQ(lexer.GetTokenCount(), c.accepted ? 4 : 0) << c.name;
  }
}

TokenSpec Nested(int depth) {
  TokenSpec spec = Char('a');
  // Each round wraps the token in a loop that runs exactly once, so the depth grows while the
  // matched text stays a single 'a'.
  for (int i = 0; i < depth; ++i) {
    spec = Loop(spec, 1, 1);
  }
  return spec;
}

TEST(LexerTable, NestingIsLimited) {
  // The limit itself is still accepted and one level more is not, which pins the boundary from
  // both sides.
  for (const auto& [depth, accepted] : {std::pair{kMaxTokenNesting, true}, std::pair{kMaxTokenNesting + 1, false},
                                        std::pair{1000, false}}) {
    LexerTableBuilder b;
    b.AddToken(Nested(depth));
    const std::vector<int> table = b.Build();
    Lexer lexer;
    EXPECT_EQ(lexer.Init(table.data(), static_cast<int>(table.size())) > 0, accepted) << depth;
    if (accepted) {
      lexer.SetText(u"a");
      EXPECT_EQ(lexer.GetMatchLength(0, 0), 1);
    }
  }
}

TEST(LexerTable, FailedInitEmptiesAFilledLexer) {
  const std::vector<int> good = EveryKind().Build();
  Lexer lexer;
  ASSERT_GT(lexer.Init(good.data(), static_cast<int>(good.size())), 0);
  std::vector<int> bad = good;
  // Position 12 is the kind of the first token, so Init fails on a lexer that still holds the good
  // table.
  bad[12] = 77;
  EXPECT_EQ(lexer.Init(bad.data(), static_cast<int>(bad.size())), 0);
  EXPECT_EQ(lexer.GetTokenCount(), 0);
  EXPECT_TRUE(lexer.GetIgnoreTokens().empty());
  EXPECT_FALSE(lexer.KeywordTokensEnabled());
  // The row names ids that existed before the failure. The search must find nothing instead of
  // using them as indices into the emptied token list.
  auto row = MakeRowForTokens({0, 1, 2});
  lexer.SetText(u"abc");
  EXPECT_FALSE(lexer.SearchForToken(row.get(), true));
}

TEST(LexerTable, TokenInitReadsOneObject) {
  const TokenSpec spec = List({Str(u"ab"), Loop(Char('c'), 0, 3)});
  std::vector<int> ints = spec.ints;
  ints.push_back(12345);  // the next record, not this token's
  ListToken token;
  EXPECT_EQ(token.Init(ints.data(), static_cast<int>(ints.size())), static_cast<int>(spec.ints.size()));
  CharToken wrongKind;
  EXPECT_EQ(wrongKind.Init(ints.data(), static_cast<int>(ints.size())), 0);
  // Three ints reach as far as the list's count, so the children it announces are cut off.
  EXPECT_EQ(token.Init(ints.data(), 3), 0);
}

}  // namespace
}  // namespace tarvolex
