// The tokens' per-code-page encodings: what each class can express in a page,
// what it matches after switching to it, and how composites forward.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/testing/CodePageFixture.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex {
namespace {

using testing::CodePageList;

// Built on the first call and shared by the tests that follow. Pages 1250 and 4711 are left out of
// the list, and the cases that ask for them rely on that.
const CPINFOEXArray& InstalledPages() {
  static const CPINFOEXArray list = CodePageList({1252, 1251, 28591, 932, 65001, 65000, 1200, 1201});
  return list;
}

// char16_t is unsigned, so a unit such as 0xFFE9 widens to the positive int 0xFFE9 and compares
// equal to the literals in the case tables.
std::vector<int> Units(const std::u16string& text) { return std::vector<int>(text.begin(), text.end()); }

// The builders return raw pointers. The tests put just the root of a tree into a unique_ptr;
// children are handed to their parent and must not be deleted separately or used in two trees.
Token* Char(int c) { return new CharToken(c); }
Token* Str(const std::u16string& text) { return new StringToken(Units(text)); }
Token* List(std::initializer_list<Token*> children) {
  auto* list = new ListToken();
  for (Token* child : children) list->AddChild(child);
  return list;
}
Token* Or(std::initializer_list<Token*> children) {
  auto* token = new OrToken();
  for (Token* child : children) token->AddChild(child);
  return token;
}

// The units a token tree matches, leaves in order (both texts or bounds of the
// two-character and two-text classes).
void CollectUnits(const Token* token, std::vector<int>& out) {
  // The order of the collected units is part of what the cases compare: a changed visiting order
  // here would fail them even if the encodings were right.
  switch (token->GetKind()) {
    case kCharToken:
      out.push_back(static_cast<const CharToken*>(token)->GetChar());
      break;
    case kCharRangeToken:
    // The shared cast needs DoubleCharToken to derive from CharRangeToken, as the string branch
    // below needs its classes to derive from StringToken. For a range just the two bounds are
    // collected, not the characters between them.
    case kDoubleCharToken: {
      auto* range = static_cast<const CharRangeToken*>(token);
      out.push_back(range->GetFirstChar());
      out.push_back(range->GetSecondChar());
      break;
    }
    case kStringToken:
    case kNcStringToken:
    case kDoubleStringToken: {
      auto* text = static_cast<const StringToken*>(token);
      out.insert(out.end(), text->GetChars().begin(), text->GetChars().end());
      // A two-text token adds its second text directly after the first, with no separator: "ab"
      // and "aB" would come out as four units.
      if (token->GetKind() == kDoubleStringToken) {
        const auto& second = static_cast<const DoubleStringToken*>(token)->GetSecondChars();
        out.insert(out.end(), second.begin(), second.end());
      }
      break;
    }
    case kLoopToken:
      CollectUnits(static_cast<const LoopToken*>(token)->GetChild(), out);
      break;
    case kExtToken:
      CollectUnits(static_cast<const ExtToken*>(token)->GetFirst(), out);
      CollectUnits(static_cast<const ExtToken*>(token)->GetSecond(), out);
      break;
    case kListToken:
    case kOrToken:
    case kOrTokenExt: {
      const auto& children = static_cast<const ArrayToken*>(token)->GetChildren();
      for (int i = 0; i < children.GetCount(); ++i) CollectUnits(children.GetAt(i), out);
      break;
    }
    // Tokens without characters of their own, such as AnyCharToken and HelperToken, add nothing.
    // Their cases therefore expect an empty list even though the page is encodable.
    default:
      break;
  }
}

std::vector<int> ActiveUnits(const Token& token) {
  std::vector<int> units;
  CollectUnits(&token, units);
  return units;
}

// The token is stored as a factory, not as a pointer, because a test changes the token it works on
// and deletes it at the end. For a page that is not encodable the last field is not looked at, so
// those rows leave it empty.
struct EncodingCase {
  const char* name;
  std::function<Token*()> make;
  int codePage;
  bool encodable;
  std::vector<int> unitsAfterSwitch;  // when encodable
};

// Test names carry the case name; the raw bytes of the case would differ from run to run.
inline void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class TokenEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(TokenEncodingTest, CanSetEncodingAndSwitch) {
  const EncodingCase& c = GetParam();
  std::unique_ptr<Token> token(c.make());
  // Taken before any table is built or page selected, as it is the reference for the refused case
  // below.
  const std::vector<int> grammarUnits = ActiveUnits(*token);
  // The tables must exist before the next two calls. A token without them reports no page as
  // encodable and ignores the switch.
  token->InitEncodingTables(InstalledPages());
  EXPECT_EQ(token->CanSetEncoding(c.codePage), c.encodable);
  // Called for refused pages as well, on purpose. In a composite this also shows that a refusal is
  // all or nothing: the list of 'a' and U+0416 must not end up half switched in page 1252.
  token->SetActiveEncoding(c.codePage);
  // A refused page leaves the token as the grammar wrote it.
  EXPECT_EQ(ActiveUnits(*token), c.encodable ? c.unitsAfterSwitch : grammarUnits);
}

// Bytes 0x80..0xFF of a single-byte page become the units 0xFF80..0xFFFF.
const EncodingCase kCases[] = {
    {"CharAsciiIn1252", [] { return Char('A'); }, 1252, true, {0x41}},
    {"CharAsciiIn1251", [] { return Char('A'); }, 1251, true, {0x41}},
    {"CharEAcuteIn1252", [] { return Char(0xE9); }, 1252, true, {0xFFE9}},
    {"CharEAcuteMissingIn1251", [] { return Char(0xE9); }, 1251, false, {}},
    {"CharCyrillicIn1251", [] { return Char(0x0416); }, 1251, true, {0xFFC6}},
    {"CharCyrillicMissingIn1252", [] { return Char(0x0416); }, 1252, false, {}},
    {"CharNoLookAlikeForAMacron", [] { return Char(0x0100); }, 1252, false, {}},
    {"CharNoLookAlikeForFullWidthA", [] { return Char(0xFF21); }, 1252, false, {}},
    {"CharEuroIn1252", [] { return Char(0x20AC); }, 1252, true, {0xFF80}},
    {"CharMultiByte932", [] { return Char('A'); }, 932, false, {}},
    {"CharUtf8", [] { return Char('A'); }, 65001, false, {}},
    {"CharUtf7", [] { return Char('A'); }, 65000, false, {}},
    {"CharUtf16Unchanged", [] { return Char(0x0416); }, 1200, true, {0x0416}},
    {"CharUtf16BigEndianSwapped", [] { return Char('A'); }, 1201, true, {0x4100}},
    {"CharPageNotInList", [] { return Char('A'); }, 1250, false, {}},
    {"CharNoUtf16Unit", [] { return Char(-23); }, 1200, false, {}},
    {"RangeBothBounds", [] { return new CharRangeToken('a', 0xFF); }, 1252, true, {0x61, 0xFFFF}},
    {"RangeUpperBoundMissing", [] { return new CharRangeToken('a', 0x0100); }, 1252, false, {}},
    {"RangeLowerBoundMissing", [] { return new CharRangeToken(0x0410, 0x044F); }, 1252, false, {}},
    {"RangeCyrillic", [] { return new CharRangeToken(0x0410, 0x044F); }, 1251, true, {0xFFC0, 0xFFFF}},
    {"DoubleCharBoth", [] { return new DoubleCharToken('e', 0xC9); }, 1252, true, {0x65, 0xFFC9}},
    {"DoubleCharSecondMissing", [] { return new DoubleCharToken('e', 0xC9); }, 1251, false, {}},
    {"StringIn1252", [] { return Str(u"caf\u00E9"); }, 1252, true, {0x63, 0x61, 0x66, 0xFFE9}},
    {"StringOneCharMissing", [] { return Str(u"caf\u00E9"); }, 1251, false, {}},
    {"StringIn932", [] { return Str(u"abc"); }, 932, false, {}},
    {"StringUtf16", [] { return Str(u"caf\u00E9"); }, 1200, true, {0x63, 0x61, 0x66, 0xE9}},
    {"StringEmptyInSingleBytePage", [] { return Str(u""); }, 1251, true, {}},
    {"StringEmptyInUtf8", [] { return Str(u""); }, 65001, false, {}},
    {"NcStringCyrillic", [] { return new NcStringToken(Units(u"\u0416\u0443")); }, 1251, true, {0xFFC6, 0xFFF3}},
    {"NcStringMissing", [] { return new NcStringToken(Units(u"\u0416\u0443")); }, 1252, false, {}},
    {"DoubleStringBoth",
     [] { return new DoubleStringToken(Units(u"\u00E9t\u00E9"), Units(u"\u00C9T\u00C9")); },
     1252,
     true,
     {0xFFE9, 0x74, 0xFFE9, 0xFFC9, 0x54, 0xFFC9}},
    {"DoubleStringSecondTextMissing",
     [] { return new DoubleStringToken(Units(u"ab"), Units(u"a\u0416")); },
     1252,
     false,
     {}},
    {"AnyCharEveryPage", [] { return new AnyCharToken(); }, 932, true, {}},
    {"HelperEveryPage", [] { return new HelperToken(kSpecialText); }, 65001, true, {}},
    {"ListAllChildren", [] { return List({Char('a'), Char(0x0416), Str(u"\u0430b")}); }, 1251, true,
     {0x61, 0xFFC6, 0xFFE0, 0x62}},
    {"ListOneChildMissing", [] { return List({Char('a'), Char(0x0416)}); }, 1252, false, {}},
    {"ListNestedChildMissing", [] { return List({Char('a'), Or({Char('b'), Char(0x00E9)})}); }, 1251, false, {}},
    {"LoopForwards", [] { return new LoopToken(Char(0xE9), 1, 3); }, 1252, true, {0xFFE9}},
    {"LoopChildMissing", [] { return new LoopToken(Char(0xE9), 1, 3); }, 1251, false, {}},
    {"ExtBothChildren", [] { return new ExtToken(new CharRangeToken('a', 'z'), Str(u"if")); }, 1251, true,
     {0x61, 0x7A, 0x69, 0x66}},
    {"ExtSecondChildMissing", [] { return new ExtToken(new CharRangeToken('a', 'z'), Str(u"\u00E9")); }, 1251,
     false, {}},
    {"OrExtExclusionForwards",
     [] {
       // The units must come from the first child alone. AnyCharToken can be encoded in any of the
       // listed pages, so it neither blocks the switch to 1252 nor contributes a unit.
       auto* token = new OrTokenExt(true);
       token->AddChild(Char(0xE9));
       token->AddChild(new AnyCharToken());
       return token;
     },
     1252,
     true,
     {0xFFE9}},
};

// googletest builds the test name from this string, so a case name must be unique within its table
// and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Classes, TokenEncodingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A character missing from a page makes the comparison false, even when it is missing from both:
// U+00E9 under 932 and 65001 is unequal, not equally absent. A token without characters, such as
// AnyCharToken, has nothing that could differ and compares equal.
struct ValuesEqualCase {
  const char* name;
  std::function<Token*()> make;
  int codePage;
  int otherCodePage;
  bool equal;
};

// Test names carry the case name; the raw bytes of the case would differ from run to run.
inline void PrintTo(const ValuesEqualCase& c, std::ostream* os) { *os << c.name; }

class EncodingValuesEqualTest : public ::testing::TestWithParam<ValuesEqualCase> {};

TEST_P(EncodingValuesEqualTest, ComparesEncodedUnits) {
  const ValuesEqualCase& c = GetParam();
  std::unique_ptr<Token> token(c.make());
  token->InitEncodingTables(InstalledPages());
  // Works from the tables without switching the token. What is compared is the encoded unit, not
  // the character: U+00E9 is 0xFFE9 in both 1252 and 28591, but 0x00E9 in 1200, so the first pair
  // is equal and 1252 against 1200 is not.
  EXPECT_EQ(token->EncodingValuesEqual(c.codePage, c.otherCodePage), c.equal);
}

const ValuesEqualCase kEqualCases[] = {
    {"CharAsciiAcrossPages", [] { return Char('A'); }, 1252, 1251, true},
    {"CharLatin1SameByte", [] { return Char(0xE9); }, 1252, 28591, true},
    {"CharByteDiffersFromUtf16", [] { return Char(0xE9); }, 1252, 1200, false},
    {"CharMissingInOther", [] { return Char(0xE9); }, 1252, 1251, false},
    {"CharMissingInFirst", [] { return Char(0xE9); }, 1251, 1252, false},
    {"CharMissingInBoth", [] { return Char(0xE9); }, 932, 65001, false},
    {"RangeSecondBoundMissingInOther", [] { return new CharRangeToken('a', 0x20AC); }, 1252, 28591, false},
    {"StringAscii", [] { return Str(u"abc"); }, 1252, 1251, true},
    {"StringLastUnitDiffers", [] { return Str(u"ab\u00E9"); }, 1252, 1200, false},
    {"DoubleStringSecondTextDiffers",
     [] { return new DoubleStringToken(Units(u"ab"), Units(u"a\u20AC")); },
     1252,
     28591,
     false},
    {"AnyChar", [] { return new AnyCharToken(); }, 932, 65001, true},
    {"ListAllEqual", [] { return List({Char('a'), Char(0xE9)}); }, 1252, 28591, true},
    {"ListOneDiffers", [] { return List({Char('a'), Char(0x20AC)}); }, 1252, 28591, false},
    {"LoopForwards", [] { return new LoopToken(Char(0x20AC), 0, 2); }, 1252, 28591, false},
    {"ExtForwards", [] { return new ExtToken(Str(u"ab"), Char(0xE9)); }, 1252, 28591, true},
};

INSTANTIATE_TEST_SUITE_P(Classes, EncodingValuesEqualTest, ::testing::ValuesIn(kEqualCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TokenEncoding, EncodedTextEndsWithZeroUnit) {
  StringToken token(Units(u"ab\u00E9"));
  token.InitEncodingTables(InstalledPages());
  const char16_t* units = token.GetEncodedText(1252);
  ASSERT_NE(units, nullptr);
  // This string constructor reads up to the zero unit, so without a terminator it would run past
  // the encoded text.
  EXPECT_EQ(std::u16string(units), std::u16string(u"ab\uFFE9"));
  // A null result has two causes that the caller cannot tell apart: page 1251 is in the list but
  // has no U+00E9, and page 4711 is not in the list at all.
  EXPECT_EQ(token.GetEncodedText(1251), nullptr);
  EXPECT_EQ(token.GetEncodedText(4711), nullptr);
}

TEST(TokenEncoding, AccessorsReportMissingDataAsMinusOne) {
  CharRangeToken range('a', 0x0416);
  range.InitEncodingTables(InstalledPages());
  // The flag selects the bound, true for the first. The bounds are reported one by one, so 'a' has
  // a unit in 1252 although U+0416 has none there; CanSetEncoding, in contrast, needs both.
  EXPECT_EQ(range.GetEncodedChar(1252, true), 0x61);
  EXPECT_EQ(range.GetEncodedChar(1252, false), -1);
  EXPECT_EQ(range.GetEncodedChar(1251, false), 0xFFC6);
  // Without tables nothing is encodable and a switch changes nothing.
  CharToken fresh(0xE9);
  EXPECT_EQ(fresh.GetEncodedChar(1252), -1);
  EXPECT_FALSE(fresh.CanSetEncoding(1252));
  fresh.SetActiveEncoding(1252);
  EXPECT_EQ(fresh.GetChar(), 0xE9);
}

// After a switch the token matches text converted to the page, one unit per byte.
TEST(TokenEncoding, SwitchedTokenMatchesEncodedText) {
  std::unique_ptr<Token> token(List({Str(u"caf"), Char(0xE9)}));
  token->InitEncodingTables(InstalledPages());
  token->SetActiveEncoding(1252);
  // Exactly four units with no room for a terminator, so the length has to be passed along with
  // the pointer.
  char16_t encoded[4] = {};
  ASSERT_TRUE(EncodeToByteChars(u"caf\u00E9", 4, 1252, encoded));
  token->SetText(encoded, 4);
  EXPECT_EQ(token->Match(0), 4);
  const std::u16string original = u"caf\u00E9";
  token->SetText(original.c_str(), 4);
  // The ASCII part "caf" is the same in both forms. The match fails on the last unit, where the
  // switched token expects 0xFFE9 and the original text has 0x00E9, and a failing child fails the
  // whole list.
  EXPECT_EQ(token->Match(0), 0);
}

// Tables rebuilt after a switch encode the grammar's characters, not the
// units of the page switched to; a later switch starts from them again.
TEST(TokenEncoding, RebuildAfterSwitchStartsFromGrammarCharacters) {
  std::unique_ptr<Token> token(List({Char(0xE9), new CharRangeToken(0xE0, 0xFF), Str(u"\u00E9"),
                                     new DoubleStringToken(Units(u"\u00E9"), Units(u"\u00C9"))}));
  token->InitEncodingTables(InstalledPages());
  token->SetActiveEncoding(1252);
  ASSERT_EQ(ActiveUnits(*token), (std::vector<int>{0xFFE9, 0xFFE0, 0xFFFF, 0xFFE9, 0xFFE9, 0xFFC9}));
  // Rebuilt while 1252 is still active. If the tables were made from the active units, the source
  // would be 0xFFE9 instead of U+00E9, which 28591 cannot express, and the next check would fail.
  token->InitEncodingTables(InstalledPages());
  EXPECT_TRUE(token->CanSetEncoding(28591));
  EXPECT_TRUE(token->EncodingValuesEqual(1252, 28591));
  // Page 1200 maps a character to itself, so switching to it shows the grammar's own characters
  // again: 0xFFE9 goes back to 0xE9.
  token->SetActiveEncoding(1200);
  EXPECT_EQ(ActiveUnits(*token), (std::vector<int>{0xE9, 0xE0, 0xFF, 0xE9, 0xE9, 0xC9}));
}

TEST(TokenEncoding, InitReplacesTheTables) {
  CharToken token(0xE9);
  token.InitEncodingTables(InstalledPages());
  ASSERT_TRUE(token.CanSetEncoding(1252));
  // The second list has 1200 but not 1252. A merge with the earlier tables would leave 1252
  // encodable, so the check below tells replacing from adding.
  token.InitEncodingTables(CodePageList({1251, 1200}));
  EXPECT_FALSE(token.CanSetEncoding(1252));
  EXPECT_TRUE(token.CanSetEncoding(1200));
}

// A token read from a lexer table is encoded like a built one, and its stored
// form after a switch carries the encoded units.
TEST(TokenEncoding, TokenReadFromTableStoresEncodedUnits) {
  std::unique_ptr<Token> built(List({Char(0x0416), Str(u"\u0430z")}));
  std::vector<int> ints;
  built->Store(ints);
  // The first int of a stored token is its kind, which selects the class to create. Init is still
  // given the array from that first int, and its result, the number of ints read, must cover the
  // whole array.
  std::unique_ptr<Token> read(CreateTokenByKind<char16_t>(ints[0]));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Init(ints.data(), static_cast<int>(ints.size())), static_cast<int>(ints.size()));
  read->InitEncodingTables(InstalledPages());
  ASSERT_TRUE(read->CanSetEncoding(1251));
  ASSERT_FALSE(read->CanSetEncoding(1252));
  read->SetActiveEncoding(1251);
  std::vector<int> stored;
  read->Store(stored);
  // The children follow the list's count of 2 inline, and the string gives its length before its
  // units. U+0416 is byte 0xC6 in 1251 and becomes 0xFFC6; U+0430 is 0xE0 and becomes 0xFFE0; 'z'
  // stays 0x7A. Whoever needs the grammar's characters in the stored table must store before
  // switching.
  const std::vector<int> expected = {kListToken, 0, 2, kCharToken, 0, 0xFFC6, kStringToken, 0, 2, 0xFFE0, 0x7A};
  EXPECT_EQ(stored, expected);
}

}  // namespace
}  // namespace tarvolex
