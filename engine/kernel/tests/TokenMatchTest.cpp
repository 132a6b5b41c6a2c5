// What each token kind matches, one row per case.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/kernel/Kernel16.h"
#include "engine/kernel/testing/KernelBuilder.h"

namespace tarvolex {
namespace {

using namespace kerneltest;

// Zero cannot stand for failure here, because an empty match is a success: a loop with minimum 0
// over "bbb" matches with length 0.
constexpr int kFails = -1;

struct MatchCase {
  const char* name;
  TokenSpec token;
  std::u16string text;
  int offset;
  int expected;  // match length, or kFails
};

// Greedy, so it takes all four letters of "iffy". The Ext case with "if" still fails there: the
// second token matches at the same offset, and that excludes the match even though it covers just
// a part of the word.
TokenSpec Identifier() { return Loop(Range('a', 'z'), 1, kUnbounded); }

// Test names carry the case name; the raw bytes of the case would differ from run to run.
inline void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class TokenMatchTest : public ::testing::TestWithParam<MatchCase> {};

// Checks the two ways to ask for a match on the same token. MatchesAt separates failure from an
// empty match; Match returns 0 for both, so code that must know the difference has to use
// MatchesAt.
TEST_P(TokenMatchTest, MatchesExpectedLength) {
  const MatchCase& c = GetParam();
  auto token = MakeToken<char16_t>(c.token);
  ASSERT_NE(token, nullptr);
  token->SetText(c.text.c_str(), static_cast<int>(c.text.size()));
  const bool matched = token->MatchesAt(c.offset);
  // The length is read just after a successful match, since on failure there is no length to
  // expect.
  EXPECT_EQ(matched ? token->GetMatchLength() : kFails, c.expected);
  // Token::Match reports failures as 0 and never matches at the text end.
  const int expectedMatch = (c.expected == kFails || c.offset >= static_cast<int>(c.text.size())) ? 0 : c.expected;
  EXPECT_EQ(token->Match(c.offset), expectedMatch);
}

// Some rows differ by one rule. Or takes the longest alternative, so "a", "abc", "ab" on "abcd"
// gives 3, while the non-excluding OrExt takes the first that matches, so "a", "ab" on "ab" gives
// 1. The loop over an empty-matching child must reach its minimum of 2 without consuming text and
// still end, with length 0.
const MatchCase kCases[] = {
    {"CharHit", Char('a'), u"abc", 0, 1},
    {"CharMiss", Char('a'), u"abc", 1, kFails},
    {"CharAtEnd", Char('a'), u"a", 1, kFails},
    {"CharAboveLatin1", Char(0x20AC), u"\u20AC", 0, 1},
    {"AnyChar", AnyChar(), u"\n", 0, 1},
    {"AnyCharEmptyText", AnyChar(), u"", 0, kFails},
    {"RangeInside", Range('a', 'z'), u"m", 0, 1},
    {"RangeBound", Range('a', 'z'), u"z", 0, 1},
    {"RangeOutside", Range('a', 'z'), u"M", 0, kFails},
    {"DoubleCharSecond", DoubleChar('a', 'b'), u"b", 0, 1},
    {"DoubleCharNeither", DoubleChar('a', 'b'), u"c", 0, kFails},
    {"StringWhole", Str(u"abc"), u"abcd", 0, 3},
    {"StringAtOffset", Str(u"bc"), u"abcd", 1, 2},
    {"StringDiffers", Str(u"abc"), u"abx", 0, kFails},
    {"StringCutByTextEnd", Str(u"abc"), u"ab", 0, kFails},
    {"NcStringAscii", NcStr(u"Hello"), u"hELLO", 0, 5},
    {"NcStringLatin1", NcStr(u"\u00C9cole"), u"\u00E9COLE", 0, 5},
    {"NcStringCyrillic", NcStr(u"\u041F\u0420\u0418"), u"\u043F\u0440\u0438", 0, 3},
    {"NcStringGreek", NcStr(u"\u03A9"), u"\u03C9", 0, 1},
    {"NcStringLatinExtA", NcStr(u"\u0141\u0179"), u"\u0142\u017A", 0, 2},
    {"NcStringOtherLetter", NcStr(u"abd"), u"ABC", 0, kFails},
    {"NcStringEmptyFails", NcStr(u""), u"abc", 0, kFails},
    {"DoubleStringMixed", DoubleStr(u"IF", u"if"), u"iF", 0, 2},
    {"DoubleStringMiss", DoubleStr(u"IF", u"if"), u"IX", 0, kFails},
    {"LoopMinZeroNoChild", Loop(Char('a'), 0, kUnbounded), u"bbb", 0, 0},
    {"LoopMinOneNoChild", Loop(Char('a'), 1, kUnbounded), u"bbb", 0, kFails},
    {"LoopGreedy", Loop(Char('a'), 1, kUnbounded), u"aaab", 0, 3},
    {"LoopCappedByMax", Loop(Char('a'), 0, 2), u"aaaa", 0, 2},
    {"LoopShortOfMin", Loop(Char('a'), 3, 5), u"aab", 0, kFails},
    {"LoopOfEmptyMatches", Loop(Loop(Char('b'), 0, kUnbounded), 2, 3), u"a", 0, 0},
    {"LoopMinZeroAtEnd", Loop(Char('a'), 0, kUnbounded), u"x", 1, 0},
    {"ListSequence", List({Char('a'), Str(u"bc"), Char('d')}), u"abcde", 0, 4},
    {"ListChildFails", List({Char('a'), Char('b')}), u"ac", 0, kFails},
    {"ListEmptyTailAtEnd", List({Char('a'), Loop(Char('b'), 0, kUnbounded)}), u"a", 0, 1},
    {"OrLongest", Or({Str(u"a"), Str(u"abc"), Str(u"ab")}), u"abcd", 0, 3},
    {"OrNone", Or({Str(u"a"), Str(u"b")}), u"x", 0, kFails},
    {"ExclusionOther", OrExt({Char('a'), Char('b')}, true), u"c", 0, 1},
    {"ExclusionExcluded", OrExt({Char('a'), Char('b')}, true), u"a", 0, kFails},
    {"ExclusionAtEnd", OrExt({Char('a'), Char('b')}, true), u"c", 1, kFails},
    {"OrExtFirstMatching", OrExt({Str(u"a"), Str(u"ab")}, false), u"ab", 0, 1},
    {"OrExtNone", OrExt({Char('a')}, false), u"b", 0, kFails},
    {"ExtIdentifier", Ext(Identifier(), Str(u"if")), u"abc", 0, 3},
    {"ExtKeywordExcluded", Ext(Identifier(), Str(u"if")), u"iffy", 0, kFails},
    {"ExtExcludesOneChar", Ext(Range('a', 'z'), DoubleChar('x', 'y')), u"y", 0, kFails},
};

INSTANTIATE_TEST_SUITE_P(Kinds, TokenMatchTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// These tokens are told apart by GetSpecialKind, not by text, so Match gives 0 even where
// characters are available.
TEST(TokenMatch, SpecialTokensMatchNoText) {
  for (const TokenSpec& spec : {EndOfFile(), ErrorToken(), TextToken()}) {
    auto token = MakeToken<char16_t>(spec);
    ASSERT_NE(token, nullptr);
    token->SetText(u"abc", 3);
    EXPECT_EQ(token->Match(0), 0);
  }
  EXPECT_EQ(MakeToken<char16_t>(EndOfFile())->GetSpecialKind(), kSpecialEndOfFile);
  EXPECT_EQ(MakeToken<char16_t>(ErrorToken())->GetSpecialKind(), kSpecialError);
  EXPECT_EQ(MakeToken<char16_t>(TextToken())->GetSpecialKind(), kSpecialText);
  EXPECT_EQ(MakeToken<char16_t>(Char('a'))->GetSpecialKind(), kSpecialOrdinary);
}

TEST(TokenMatch, CreateTokenByKindKnowsExactlyTheKinds) {
  // The range runs past both ends of the known kinds and through the gap from 14 to 23, so an
  // added or removed kind shows up here. Unknown kinds give null, which a caller must check before
  // using the token.
  for (int kind = -1; kind < 40; ++kind) {
    std::unique_ptr<Token> token(CreateTokenByKind<char16_t>(kind));
    const bool known = (kind >= 2 && kind <= 13) || (kind >= 24 && kind <= 26);
    EXPECT_EQ(token != nullptr, known) << kind;
    if (token) {
      EXPECT_EQ(token->GetKind(), kind);
    }
  }
}

// Keyword "if" bounded by the char set [a-z].
struct CharSetCase {
  std::u16string text;
  int expected;
};

// The keyword has to end where the word ends, with a single extra char-set character tolerated. In
// "ifx " the 'x' is taken in and the space ends the word, giving 3. In "iffy" the second 'f' uses
// up the allowance and 'y' still belongs to the word, so it fails; "ixfz" fails the same way after
// its slip.
TEST(TokenMatch, StringWithCharSet) {
  const CharSetCase cases[] = {
      {u"if", 2}, {u"if ", 2}, {u"if(", 2},
      {u"iffy", kFails},  // inside a longer word
      {u"ifx ", 3},       // one char-set character is taken in
      {u"ixf ", 3},       // a slip between prefix and rest
      {u"ixfz", kFails}, {u"i", kFails}, {u"xif", kFails},
  };
  for (const TokenSpec& keyword : {Str(u"if"), DoubleStr(u"IF", u"if")}) {
    auto token = MakeToken<char16_t>(keyword);
    auto charSet = MakeToken<char16_t>(Range('a', 'z'));
    // The token gets a plain pointer while the unique_ptr keeps ownership, so the char set must
    // stay alive as long as the keyword is matched against it.
    ASSERT_TRUE(token->SetCharSetToken(charSet.get()));
    for (const CharSetCase& c : cases) {
      token->SetText(c.text.c_str(), static_cast<int>(c.text.size()));
      // The char set is a token with a text of its own and is asked about offsets in the keyword's
      // text, so both must be given the same text before matching.
      charSet->SetText(c.text.c_str(), static_cast<int>(c.text.size()));
      const bool matched = token->MatchesAt(0);
      EXPECT_EQ(matched ? token->GetMatchLength() : kFails, c.expected) << std::string(c.text.begin(), c.text.end());
    }
  }
}

TEST(TokenMatch, CharSetAssignment) {
  auto charSet = MakeToken<char16_t>(Range('a', 'z'));
  // The string classes take it; a composite only when every child does.
  EXPECT_TRUE(MakeToken<char16_t>(Str(u"if"))->SetCharSetToken(charSet.get()));
  EXPECT_TRUE(MakeToken<char16_t>(NcStr(u"if"))->SetCharSetToken(charSet.get()));
  EXPECT_TRUE(MakeToken<char16_t>(Or({Str(u"if"), DoubleStr(u"DO", u"do")}))->SetCharSetToken(charSet.get()));
  EXPECT_FALSE(MakeToken<char16_t>(Or({Str(u"if"), Char('x')}))->SetCharSetToken(charSet.get()));
  EXPECT_FALSE(MakeToken<char16_t>(Char('x'))->SetCharSetToken(charSet.get()));
  // A token cannot bound itself.
  auto self = MakeToken<char16_t>(Str(u"if"));
  EXPECT_FALSE(self->SetCharSetToken(self.get()));

  // NcStringToken keeps the char set but ignores it.
  auto nc = MakeToken<char16_t>(NcStr(u"if"));
  ASSERT_TRUE(nc->SetCharSetToken(charSet.get()));
  nc->SetText(u"IFFY", 4);
  // A StringToken "if" with this char set refuses "iffy"; here the letters that follow make no
  // difference and the length is 2.
  EXPECT_EQ(nc->Match(0), 2);
}

TEST(TokenArray, GrowsAsDocumented) {
  CTokenArray array;
  EXPECT_EQ(array.GetCapacity(), 0);
  array.Grow(3);
  EXPECT_EQ(array.GetCapacity(), 3);
  // Slots that were reserved but not filled read as null.
  EXPECT_EQ(array.GetAt(2), nullptr);
  array.Grow(2);  // never shrinks
  EXPECT_EQ(array.GetCapacity(), 3);
  // Lives on the stack and is pushed four times, which works because the array does not delete
  // what it holds.
  CharToken a('a');
  for (int i = 0; i < 4; ++i) {
    array.Push(&a);
  }
  EXPECT_EQ(array.GetCount(), 4);
  // The first three pushes fill the capacity of 3; the fourth finds the array full and raises it
  // to 3 + 5 = 8.
  EXPECT_EQ(array.GetCapacity(), 8);  // capacity + 5 when full
  EXPECT_EQ(array.GetAt(3), &a);
  EXPECT_EQ(array.GetAt(4), nullptr);
}

TEST(TokenMatch, CompositesPassTheTextToChildren) {
  ListToken list;
  list.AddChild(new CharToken('a'));
  list.AddChild(new LoopToken(new CharRangeToken('0', '9'), 1, kUnbounded));
  const std::u16string text = u"xa12y";
  list.SetText(text.c_str(), static_cast<int>(text.size()));
  // The text is set on the list alone, yet both children match it: 'a' at offset 1, then the loop
  // takes "12", which makes 3. At offset 0 the 'x' fails the first child and with it the list.
  EXPECT_EQ(list.Match(1), 3);
  EXPECT_EQ(list.Match(0), 0);
  // Stores as a table object that reads back the same.
  std::vector<int> ints;
  list.Store(ints);
  ListToken copy;
  // Init must report the full length; a smaller result would mean that part of the stored form was
  // not understood.
  EXPECT_EQ(copy.Init(ints.data(), static_cast<int>(ints.size())), static_cast<int>(ints.size()));
  std::vector<int> again;
  copy.Store(again);
  EXPECT_EQ(again, ints);
}

}  // namespace
}  // namespace tarvolex
