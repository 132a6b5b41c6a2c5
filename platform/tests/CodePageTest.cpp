/*
 * Checks conversion between UTF-16 text and numbered code pages in both directions. Encoding is
 * strict: a character the page lacks ends it with the offset and unit that failed and an empty
 * output. Decoding is lenient: bad bytes become U+FFFD, or an odd last byte is dropped, and the
 * call still succeeds. Single-byte pages also have a table that must map each byte to a character
 * and back. The ANSI setting is shared by the process, so the test that changes it puts it back.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace tarvolex::platform {
namespace {

std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
  return std::vector<unsigned char>(values.begin(), values.end());
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// conversion the caller still compares whatever text came back, and the code page is in the
// message.
std::u16string Decode(int codePage, const std::vector<unsigned char>& bytes) {
  std::u16string text;
  EXPECT_TRUE(ConvertFromCodePage(codePage, bytes.data(), bytes.size(), text)) << codePage;
  return text;
}

struct RoundTripCase {
  int codePage;
  std::u16string text;
};

TEST(CodePage, RoundTripsTextOfEachPageFamily) {
  // The samples reach past the plain letters of each page: bytes without an official character
  // (U+0081 in 1252, the private-use U+F8F9 in 1253), half-width kana that take one byte in 932,
  // and U+1F600, which is two units in UTF-16 and must be joined before it is encoded.
  const RoundTripCase cases[] = {
      {1252, u"caf\u00e9 \u20ac \u0081\u009d"},
      {1251, u"\u041f\u0440\u0438\u0432\u0435\u0442"},
      {1253, u"\u0391\u03b8\u03ae\u03bd\u03b1 \uf8f9"},
      {437, u"\u2554\u2550\u2557 \u00e7"},
      {20866, u"\u043a\u043e\u0448\u043a\u0430"},
      {28605, u"\u20ac\u0160"},
      {932, u"\u65e5\u672c\u8a9e \uff76\uff85 abc"},
      {936, u"\u4e2d\u6587"},
      {949, u"\ud55c\uad6d\uc5b4"},
      {950, u"\u4e2d\u6587\u7e41\u9ad4"},
      {54936, u"\u4e2d \U0001F600"},
      {65000, u"A+B \u00fc \U0001F600-x"},
      {65001, u"\u00e9\u4e2d\U0001F600"},
      {1200, u"A\U0001F600"},
      {1201, u"A\U0001F600"},
  };
  for (const RoundTripCase& c : cases) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ConvertToCodePage(c.codePage, c.text, bytes).Ok()) << c.codePage;
    EXPECT_EQ(Decode(c.codePage, bytes), c.text) << c.codePage;
  }
}

TEST(CodePage, WritesTheBytesOfThePage) {
  // A round trip alone would pass if both directions shared one mistake, so these bytes are fixed
  // by hand. In 932 the first character takes two bytes and the "A" one. In UTF-7 a plus sign
  // starts an encoded run, so a literal one is written as "+-". Pages 1200 and 1201 differ only in
  // byte order: "A" is 41 00 or 00 41.
  const struct {
    int codePage;
    std::u16string text;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {1252, u"\u20ac\u00e9", Bytes({0x80, 0xE9})},
      {1251, u"\u0416", Bytes({0xC6})},
      {932, u"\u65e5A", Bytes({0x93, 0xFA, 0x41})},
      {65001, u"\u00e9\U0001F600", Bytes({0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80})},
      {65000, u"A+B", Bytes({'A', '+', '-', 'B'})},
      {1200, u"A\u00e9", Bytes({0x41, 0x00, 0xE9, 0x00})},
      {1201, u"A\u00e9", Bytes({0x00, 0x41, 0x00, 0xE9})},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ConvertToCodePage(c.codePage, c.text, bytes).Ok()) << c.codePage;
    EXPECT_EQ(bytes, c.bytes) << c.codePage;
  }
}

// Every byte of every single-byte page decodes to a character that encodes back to it,
// the bytes glibc leaves undefined included.
TEST(CodePage, EverySingleBytePageKeepsEveryByte) {
  for (int codePage : EnumerateCodePages()) {
    const SingleByteCodePage* table = FindSingleByteCodePage(codePage);
    // Multi-byte pages have no such table and are left out.
    if (!table) continue;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte) {
      const char16_t unit = table->Decode(static_cast<unsigned char>(byte));
      unsigned char back = 0;
      ASSERT_TRUE(table->Encode(unit, back)) << codePage << " byte " << byte;
      EXPECT_EQ(back, byte) << codePage;
    }
  }
}

TEST(CodePage, CompletesTheBytesGlibcLeavesUndefined) {
  // In 1252 the gaps decode to the control character of the same number, 0x81 to U+0081. Other
  // pages use private-use characters for some gaps, such as 0xAA in 1253, which gives U+F8F9.
  EXPECT_EQ(Decode(1252, Bytes({0x81, 0x8D, 0x8F, 0x90, 0x9D})), u"\u0081\u008d\u008f\u0090\u009d");
  EXPECT_EQ(Decode(1253, Bytes({0xAA, 0xD2, 0xFF})), u"\uf8f9\uf8fa\uf8fb");
  EXPECT_EQ(Decode(1255, Bytes({0xCA, 0xD9, 0xFF})), u"\u05ba\uf88d\uf896");
  EXPECT_EQ(Decode(874, Bytes({0x81, 0xDB, 0xFF})), u"\u0081\uf8c1\uf8c8");
  EXPECT_EQ(Decode(1257, Bytes({0xA1, 0xA5})), u"\uf8fc\uf8fd");
}

TEST(CodePage, RefusesCharactersThePageLacks) {
  // The offset counts UTF-16 units from the start of the text: in "ab" followed by U+0100 the
  // failing unit is at 2. When several characters fail, the first one is reported.
  const struct {
    int codePage;
    std::u16string text;
    std::size_t offset;
  } cases[] = {
      {1252, u"ab\u0100", 2},          // no look-alike "A"
      {1252, u"\u2264", 0},            // no best fit for "less or equal"
      {28591, u"x\u20ac", 1},
      {1251, u"\u00e9", 0},
      {932, u"\ud55c", 0},
      {936, u"a\u0e01", 1},
      {65001, u"a\xd800" u"b", 1},     // a lone surrogate has no UTF-8 form
      {65001, u"ab\xdc00", 2},
      {65000, u"a\xd800", 1},
      // Characters iconv maps one way only: each would come back as another one.
      {932, u"C:\u00a5", 2},          // would read back as the backslash
      {932, u"a\u203e", 1},
      {932, u"\u00a2\u00a3\u00ac", 0},
      {932, u"\u65e5\u2014", 1},
      {932, u"\u2016", 0},
      {932, u"1\u22122", 1},
      {932, u"\u301c", 0},
      {932, u"a\u203e\ud55c", 1},     // before a character the page lacks altogether
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that a failed conversion also clears what the caller had in the
    // vector.
    std::vector<unsigned char> bytes{1, 2, 3};
    const EncodeResult result = ConvertToCodePage(c.codePage, c.text, bytes);
    EXPECT_EQ(result.status, EncodeStatus::kNotRepresentable) << c.codePage;
    EXPECT_EQ(result.failedOffset, c.offset) << c.codePage;
    EXPECT_EQ(result.failedUnit, c.text[c.offset]) << c.codePage;
    EXPECT_TRUE(bytes.empty()) << c.codePage;
  }
}

TEST(CodePage, DecodesBadAndTruncatedInputAsReplacementCharacters) {
  // In UTF-8 a sequence that began well and then broke off counts as one error, so E6 97 gives a
  // single U+FFFD. A byte that cannot continue what came before is an error of its own: after ED
  // only 80 to 9F may follow, so ED A0 80 gives three. An "x" after a broken sequence is kept, not
  // swallowed.
  const struct {
    int codePage;
    std::vector<unsigned char> bytes;
    std::u16string text;
  } cases[] = {
      {65001, Bytes({'a', 0xE6, 0x97}), u"a\ufffd"},              // cut off by the end
      {65001, Bytes({0xF0}), u"\ufffd"},
      {65001, Bytes({0xC0, 0xAF, 'x'}), u"\ufffd\ufffdx"},        // overlong
      {65001, Bytes({0xED, 0xA0, 0x80}), u"\ufffd\ufffd\ufffd"},  // encoded surrogate
      {65001, Bytes({0xE6, 0x97, 'x'}), u"\ufffdx"},
      {65001, Bytes({0xF4, 0x90, 0x80, 0x80}), u"\ufffd\ufffd\ufffd\ufffd"},
      {1200, Bytes({'A', 0, 'B'}), u"A"},                         // odd last byte
      {1201, Bytes({0, 'A', 0}), u"A"},
      {932, Bytes({'a', 0x93}), u"a\ufffd"},
      {936, Bytes({0xD6}), u"\ufffd"},
      {949, Bytes({0xC7, 0xD1, 0xB1}), u"\ud55c\ufffd"},
      {950, Bytes({'x', 0xA4}), u"x\ufffd"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.codePage, c.bytes), c.text) << c.codePage;
}

TEST(CodePage, UnsupportedPagesFailBothWays) {
  for (int codePage : {-1, -2, 12345, 857}) {
    std::vector<unsigned char> bytes;
    EXPECT_EQ(ConvertToCodePage(codePage, u"a", bytes).status, EncodeStatus::kUnsupportedCodePage);
    // Old text must not survive a failed call, or a caller could take it for the result.
    std::u16string text = u"old";
    const unsigned char input[] = {'a'};
    EXPECT_FALSE(ConvertFromCodePage(codePage, input, 1, text));
    EXPECT_TRUE(text.empty());
  }
}

TEST(CodePage, DescribesEverySupportedPage) {
  const std::vector<int>& pages = EnumerateCodePages();
  for (int codePage : {437, 874, 932, 936, 949, 950, 1200, 1201, 1250, 1252, 1258, 65000, 65001})
    EXPECT_NE(std::find(pages.begin(), pages.end(), codePage), pages.end()) << codePage;
  for (int codePage : pages) {
    CodePageInfo info;
    ASSERT_TRUE(GetCodePageInfo(codePage, info)) << codePage;
    EXPECT_EQ(info.codePage, codePage);
    EXPECT_GE(info.maxCharSize, 1);
    // Holds in both directions: a page has a table exactly when its characters take one byte.
    EXPECT_EQ(info.maxCharSize == 1, FindSingleByteCodePage(codePage) != nullptr) << codePage;
  }
  CodePageInfo info;
  ASSERT_TRUE(GetCodePageInfo(1252, info));
  EXPECT_EQ(info.codePageName, u"1252  (ANSI - Latin I)");
  EXPECT_EQ(info.defaultChar[0], '?');
  ASSERT_TRUE(GetCodePageInfo(65001, info));
  EXPECT_EQ(info.codePageName, u"65001 (UTF-8)");
  EXPECT_EQ(info.maxCharSize, 4);
  ASSERT_TRUE(GetCodePageInfo(932, info));
  EXPECT_EQ(info.maxCharSize, 2);
  // Lead bytes are pairs of first and last value. Entry 0 starts the first range, entry 3 ends the
  // second, and the zero at entry 4 closes the list.
  EXPECT_EQ(info.leadBytes[0], 0x81);
  EXPECT_EQ(info.leadBytes[3], 0xFC);
  EXPECT_EQ(info.leadBytes[4], 0);
  // A marker value: a refused page must leave the caller's structure as it was.
  info.codePage = 7;
  for (int codePage : {-1, -2, 12345}) {
    EXPECT_FALSE(GetCodePageInfo(codePage, info));
    EXPECT_EQ(info.codePage, 7);
  }
}

TEST(CodePage, CodePageZeroIsTheAnsiSetting) {
  ASSERT_EQ(GetAnsiCodePage(), 1252);
  CodePageInfo info;
  ASSERT_TRUE(GetCodePageInfo(0, info));
  EXPECT_EQ(info.codePage, 1252);
  EXPECT_EQ(Decode(0, Bytes({0x80})), u"\u20ac");

  ASSERT_TRUE(SetAnsiCodePage(1251));
  EXPECT_EQ(ResolveCodePage(0), 1251);
  EXPECT_EQ(Decode(0, Bytes({0xC6})), u"\u0416");
  // 1200, 1201 and 65000 can be converted but not chosen as the ANSI page. A refusal keeps the
  // previous setting, here 1251.
  for (int refused : {0, -1, -2, 1200, 1201, 65000, 4711}) EXPECT_FALSE(SetAnsiCodePage(refused)) << refused;
  EXPECT_EQ(GetAnsiCodePage(), 1251);
  // Later tests in the same process expect 1252 again.
  ASSERT_TRUE(SetAnsiCodePage(1252));
  EXPECT_EQ(ResolveCodePage(1250), 1250);
}

TEST(CodePage, TablesBuiltOnceUnderConcurrentFirstUse) {
  // Both vectors get their full size before the threads start. Each thread then writes only its
  // own element, so the test needs no lock of its own.
  std::vector<const SingleByteCodePage*> seen(8, nullptr);
  std::vector<std::u16string> decoded(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The index is copied into the lambda because the loop goes on changing it while the thread
    // runs.
    threads.emplace_back([i, &seen, &decoded] {
      seen[i] = FindSingleByteCodePage(1254);
      const unsigned char bytes[] = {0xD0, 0xDD, 0xFE};
      ConvertFromCodePage(1254, bytes, 3, decoded[i]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // Equal pointers mean that the threads were given one and the same table.
    EXPECT_EQ(seen[i], seen[0]);
    EXPECT_EQ(decoded[i], u"\u011e\u0130\u015f");
  }
}

}  // namespace
}  // namespace tarvolex::platform
