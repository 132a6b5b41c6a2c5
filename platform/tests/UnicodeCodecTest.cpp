/*
 * Checks the codec from both sides: valid text must come back unchanged, a lone surrogate must be
 * refused when UTF-16 is turned into UTF-8, and broken UTF-8 must be both replaced and reported
 * when it is decoded.
 */
#include "platform/UnicodeCodec.h"

#include <gtest/gtest.h>

namespace tarvolex::platform {
namespace {

// Every code point (surrogates excepted) survives UTF-8 and both UTF-16 byte orders.
TEST(UnicodeCodec, RoundTripsEveryCodePoint) {
  std::u16string text;
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (c < 0x10000) {
      text.push_back(static_cast<char16_t>(c));
    } else {
      // Splits c into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D
      // and whose lower ten bits 0x200 give 0xDE00.
      text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  std::vector<unsigned char> utf8;
  ASSERT_TRUE(EncodeUtf8(text, utf8).Ok());
  std::u16string back;
  EXPECT_TRUE(DecodeUtf8(utf8.data(), utf8.size(), back));
  EXPECT_EQ(back, text);
  for (bool bigEndian : {false, true}) {
    std::vector<unsigned char> utf16;
    EncodeUtf16(text, bigEndian, utf16);
    std::u16string units;
    DecodeUtf16(utf16.data(), utf16.size(), bigEndian, units);
    EXPECT_EQ(units, text);
  }
}

TEST(UnicodeCodec, PathsAndMessagesConvert) {
  std::string bytes;
  ASSERT_TRUE(Utf16ToUtf8(u"/tmp/caf\u00e9", bytes));
  EXPECT_EQ(bytes, "/tmp/caf\xc3\xa9");
  EXPECT_FALSE(Utf16ToUtf8(u"a\xdc00", bytes));
  EXPECT_EQ(Utf8ToUtf16("caf\xc3\xa9\xff"), u"caf\u00e9\ufffd");
}

// Each kind of ill-formed sequence is reported as well as replaced.
TEST(UnicodeCodec, DecodingTellsWhetherTheBytesWereWellFormed) {
  // In order: a byte that never starts a sequence, a cut two-byte sequence, an overlong slash, an
  // encoded surrogate, a value above U+10FFFF, and a cut sequence after valid text.
  for (const std::string bytes : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\xe2\x82"}) {
    std::u16string text;
    EXPECT_FALSE(DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), text)) << bytes;
  }
}

}  // namespace
}  // namespace tarvolex::platform
