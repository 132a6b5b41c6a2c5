/*
 * Checks a string class that owns a zero-terminated UTF-16 buffer and reports both the length of
 * its text and its capacity, which includes the terminator. Appending, or assigning a text of
 * another length, fits the capacity to the length plus one; GetBuffer can enlarge it for writing
 * in place, and ReleaseBuffer then cuts it back. Several tests pass a string a pointer into its
 * own buffer, where the source must outlast the change. The rest covers comparison, case,
 * trimming, numbers, searching, splitting and formatting.
 */
#include "engine/base/SimpleStr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Format.h"

namespace tarvolex {
namespace {

std::string Text(const SimpleStr& s) { return ToUtf8(static_cast<const char16_t*>(s)); }

TEST(SimpleStr, ConstructorsSizeTheBufferToTheText) {
  SimpleStr empty;
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_EQ(empty.GetCapacity(), 1);
  EXPECT_TRUE(empty == u"");

  SimpleStr text(u"abc");
  EXPECT_EQ(text.GetLength(), 3);
  EXPECT_EQ(text.GetCapacity(), 4);

  SimpleStr one(u'x');
  EXPECT_EQ(Text(one), "x");
  EXPECT_EQ(one.GetCapacity(), 2);
  // A zero character gets two units like any other character, though the length reads 0. Assigning
  // u'\0' to an existing string gives a capacity of 1 instead.
  SimpleStr zero(u'\0');
  EXPECT_EQ(zero.GetLength(), 0);
  EXPECT_EQ(zero.GetCapacity(), 2);

  SimpleStr fromNull(static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(fromNull.GetLength(), 0);

  SimpleStr copy(text);
  EXPECT_EQ(Text(copy), "abc");
  EXPECT_NE(static_cast<const char16_t*>(copy), static_cast<const char16_t*>(text));
}

TEST(SimpleStr, EqualityAndOrdinalOrder) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool less;
    bool equal;
  };
  const Case cases[] = {
      {u"ab", u"abc", true, false},  {u"abc", u"abd", true, false}, {u"Z", u"a", true, false},
      {u"abc", u"abc", false, true}, {u"", u"", false, true},       {u"", u"a", true, false},
      // Units above 0x7FFF compare as unsigned numbers.
      {u"a", u"\u00E9", true, false}, {u"\uFFFF", u"\u8000", false, false},
  };
  for (const Case& c : cases) {
    SimpleStr a(c.a);
    SimpleStr b(c.b);
    SCOPED_TRACE(Text(a) + " vs " + Text(b));
    EXPECT_EQ(a < b, c.less);
    EXPECT_EQ(b > a, c.less);
    EXPECT_EQ(a == b, c.equal);
    EXPECT_EQ(a != b, !c.equal);
    EXPECT_EQ(a == c.b, c.equal);
    if (c.equal) {
      EXPECT_FALSE(b < a);
      EXPECT_FALSE(a > b);
    } else {
      // For unequal strings exactly one of the two directions may hold.
      EXPECT_NE(a < b, b < a);
    }
  }
}

TEST(SimpleStr, AppendResizesToExactlyTheNewLength) {
  SimpleStr s(u"ab");
  s.Append(u"");
  s.Append(static_cast<const char16_t*>(nullptr));
  // Empty and null texts add nothing, so the capacity stays at two units and the terminator.
  EXPECT_EQ(s.GetCapacity(), 3);

  s.Append(u"cd");
  EXPECT_EQ(Text(s), "abcd");
  EXPECT_EQ(s.GetCapacity(), 5);

  s += u"e";
  s.Append(SimpleStr(u"f"));
  EXPECT_EQ(Text(s), "abcdef");
  EXPECT_EQ(s.GetCapacity(), 7);

  SimpleStr joined = s + u"!";
  EXPECT_EQ(Text(joined), "abcdef!");
  EXPECT_EQ(Text(s), "abcdef");

  // Even text from the string's own buffer, which the resize may move.
  s.Append(s);
  EXPECT_EQ(Text(s), "abcdefabcdef");
  // The text has 12 units here, so offset 10 points at its last "ef". The source lies in the
  // buffer that is about to grow and must still be readable after the resize.
  s.Append(static_cast<const char16_t*>(s) + 10);
  EXPECT_EQ(Text(s), "abcdefabcdefef");
}

TEST(SimpleStr, CopyReusesTheBufferAtEqualLength) {
  SimpleStr s(u"abc");
  s.GetBuffer(10);
  EXPECT_EQ(s.GetCapacity(), 10);

  s = u"xyz";  // same length: buffer and capacity stay
  EXPECT_EQ(Text(s), "xyz");
  EXPECT_EQ(s.GetCapacity(), 10);

  s = u"hello";  // new length: capacity follows it
  EXPECT_EQ(s.GetCapacity(), 6);

  s = u'q';
  EXPECT_EQ(Text(s), "q");
  EXPECT_EQ(s.GetCapacity(), 2);
  s = u'\0';
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_EQ(s.GetCapacity(), 1);

  SimpleStr other(u"other");
  s = other;
  EXPECT_EQ(Text(s), "other");
  s = s;
  EXPECT_EQ(Text(s), "other");
  // "other" from offset 2 is "her". The length changes from 5 to 3, so the buffer is resized while
  // the source still points into it.
  s = static_cast<const char16_t*>(s) + 2;  // a tail of its own text
  EXPECT_EQ(Text(s), "her");
  s = static_cast<const char16_t*>(nullptr);
  EXPECT_EQ(s.GetLength(), 0);
}

TEST(SimpleStr, GetBufferAndReleaseBuffer) {
  SimpleStr s(u"abc");
  char16_t* same = s.GetBuffer(4);  // not above length + 1: untouched
  EXPECT_EQ(same, static_cast<char16_t*>(s));
  EXPECT_EQ(s.GetCapacity(), 4);
  s.GetBuffer(2);
  EXPECT_EQ(s.GetCapacity(), 4);

  char16_t* room = s.GetBuffer(100);
  EXPECT_EQ(s.GetCapacity(), 100);
  EXPECT_EQ(Text(s), "abc");
  EXPECT_EQ(room[99], 0);
  // The comparison is with the length: a smaller request above length + 1 cuts back.
  s.GetBuffer(50);
  // The text has 3 units, so requests above 4 resize the buffer, downwards too: 50 is above 4 and
  // replaces the 100.
  EXPECT_EQ(s.GetCapacity(), 50);

  room = s.GetBuffer(50);
  const std::u16string written = u"a longer text written in place";
  written.copy(room, written.size());
  // The writer sets the terminator that marks where the text ends. The text has 30 units, so
  // ReleaseBuffer cuts the capacity from 50 to 31, and a second call finds nothing left to cut.
  room[written.size()] = 0;
  s.ReleaseBuffer();
  EXPECT_EQ(ToUtf8(static_cast<const char16_t*>(s)), ToUtf8(written));
  EXPECT_EQ(s.GetCapacity(), static_cast<int>(written.size()) + 1);
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetCapacity(), static_cast<int>(written.size()) + 1);

  // A writer that fills every unit still leaves a terminated text.
  room = s.GetBuffer(40);
  // The loop overwrites the last unit as well, so no terminator is left in the buffer. The length
  // still reads 39, because the last of the 40 units is reserved for the zero; the final 'z' is
  // given up.
  for (int i = 0; i < 40; ++i) room[i] = u'z';
  EXPECT_EQ(s.GetLength(), 39);
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 39);
  EXPECT_EQ(s.GetCapacity(), 40);
}

TEST(SimpleStr, CaseMappingTouchesOnlyAsciiLetters) {
  // The characters {, @, ` and [ lie right beside the ASCII letter ranges and would expose a bound
  // that is off by one. Both mappings return a new string, so s keeps its text.
  SimpleStr s(u"aZ\u00E9\u00C9 z-1{@`[");
  EXPECT_TRUE(s.ToUpper() == u"AZ\u00E9\u00C9 Z-1{@`[");
  EXPECT_TRUE(s.ToLower() == u"az\u00E9\u00C9 z-1{@`[");
  EXPECT_TRUE(s == u"aZ\u00E9\u00C9 z-1{@`[");
}

TEST(SimpleStr, TrimRemovesWhiteSpaceAtBothEnds) {
  // Blanks inside the text stay; a text of nothing but blanks becomes empty.
  EXPECT_EQ(Text(SimpleStr(u" \t a b \r\n").Trim()), "a b");
  EXPECT_EQ(Text(SimpleStr(u"   ").Trim()), "");
  EXPECT_EQ(Text(SimpleStr(u"ab").Trim()), "ab");
}

TEST(SimpleStr, ToIntReadsTheLeadingNumber) {
  struct Case {
    const char16_t* text;
    int value;
  };
  // Leading white space and one sign are accepted, and reading stops at the first character that
  // isn't a digit. In "- 3" that is the blank after the sign, so the result is 0. Numbers beyond
  // the range of int stop at its nearest limit.
  const Case cases[] = {
      {u"42", 42},         {u"  -17xyz", -17},         {u"+8", 8},           {u"\t\n 5", 5},
      {u"abc", 0},         {u"", 0},                   {u"- 3", 0},          {u"12 34", 12},
      {u"2147483647", 2147483647}, {u"-2147483648", -2147483647 - 1}, {u"99999999999", 2147483647},
      {u"-99999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(SimpleStr(c.text).ToInt(), c.value) << ToUtf8(c.text);
}

TEST(SimpleStr, IndexOf) {
  EXPECT_EQ(SimpleStr::IndexOf(u"hello", u"ll"), 2);
  EXPECT_EQ(SimpleStr::IndexOf(u"hello", u"lo"), 3);
  EXPECT_EQ(SimpleStr::IndexOf(u"hello", u"hello!"), -1);
  EXPECT_EQ(SimpleStr::IndexOf(u"hello", u"x"), -1);
  // An empty search text is found at 0, even in an empty text, whereas -1 means not found.
  EXPECT_EQ(SimpleStr::IndexOf(u"hello", u""), 0);
  EXPECT_EQ(SimpleStr::IndexOf(u"", u""), 0);
  EXPECT_EQ(SimpleStr::IndexOf(u"", u"a"), -1);
  EXPECT_EQ(SimpleStr::StrLength(u"hello"), 5);
  EXPECT_EQ(SimpleStr::StrLength(nullptr), 0);
}

TEST(SimpleStr, SubString) {
  struct Case {
    int index;
    int count;
    const char* expected;
  };
  // An index at or past the end gives an empty string, and a count that is too large is cut to the
  // rest. For index 2 and count 2147483647 the sum would overflow int, so the limit can't be found
  // by adding the two.
  const Case cases[] = {
      {0, 2, "ab"}, {2, 3, "cde"}, {3, 10, "de"}, {0, 5, "abcde"}, {5, 1, ""}, {9, 1, ""}, {1, 0, ""},
      {2, 2147483647, "cde"},  // index + count beyond int: still the rest
  };
  for (const Case& c : cases) {
    SimpleStr part = SimpleStr::SubString(u"abcde", c.index, c.count);
    EXPECT_EQ(Text(part), c.expected) << c.index << "," << c.count;
    EXPECT_EQ(part.GetCapacity(), part.GetLength() + 1);
  }
}

TEST(SimpleStr, GetSubstrings) {
  struct Case {
    const char16_t* text;
    const char16_t* separator;
    int count;
    std::vector<std::string> parts;
    int consumed;
  };
  // consumed is the offset at which the unsplit rest begins. "a,b,c" split in two takes a, b and
  // both commas, which makes 4; once the whole text is used up it is the text's length. Parts with
  // no text left become empty, and an empty separator empties them all and consumes nothing.
  const Case cases[] = {
      {u"a,b,c", u",", 3, {"a", "b", "c"}, 5},
      {u"a,b,c", u",", 5, {"a", "b", "c", "", ""}, 5},
      {u"a,b,c", u",", 2, {"a", "b"}, 4},  // the unsplit rest starts after the second separator
      {u"a::b", u"::", 2, {"a", "b"}, 4},
      {u"abc", u",", 3, {"abc", "", ""}, 3},
      {u"a,,b,", u",", 4, {"a", "", "b", ""}, 5},
      {u"abc", u"", 2, {"", ""}, 0},
  };
  for (const Case& c : cases) {
    // The old text in each part shows that unused parts are cleared, not skipped.
    std::vector<SimpleStr> parts(static_cast<std::size_t>(c.count), SimpleStr(u"old"));
    SCOPED_TRACE(ToUtf8(c.text) + " / " + ToUtf8(c.separator));
    EXPECT_EQ(SimpleStr::GetSubstrings(c.text, c.separator, c.count, parts.data()), c.consumed);
    std::vector<std::string> texts;
    for (const SimpleStr& part : parts) texts.push_back(Text(part));
    EXPECT_EQ(texts, c.parts);
  }

  SimpleStr untouched(u"keep");
  EXPECT_EQ(SimpleStr::GetSubstrings(u"a,b", u",", 0, &untouched), 0);
  EXPECT_EQ(Text(untouched), "keep");

  // The text may be one of the parts' own.
  SimpleStr parts[2] = {SimpleStr(u"left|right"), SimpleStr()};
  EXPECT_EQ(SimpleStr::GetSubstrings(parts[0], u"|", 2, parts), 10);
  EXPECT_EQ(Text(parts[0]), "left");
  EXPECT_EQ(Text(parts[1]), "right");
}

TEST(SimpleStr, FormatHasNoFixedLimit) {
  SimpleStr s = SimpleStr::Format(u"%s=%i;%04X", u"row", -12, 0x2Au);
  EXPECT_EQ(Text(s), "row=-12;002A");
  EXPECT_EQ(s.GetCapacity(), s.GetLength() + 1);

  const std::u16string longText(5000, u'x');
  // The 5000 units and the two brackets make 5002. c_str() is needed because %s takes a pointer
  // from the variable arguments.
  SimpleStr big = SimpleStr::Format(u"[%s]", longText.c_str());
  EXPECT_EQ(big.GetLength(), 5002);
}

}  // namespace
}  // namespace tarvolex
