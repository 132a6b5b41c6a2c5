/*
 * Checks the conversion between UTF-16 text and the bytes of a code page, together with the
 * helpers that spot a signature, guess a byte order and swap bytes. Decoding with a given page
 * looks for that page's signature alone; decoding with -1 tries the signatures, then the position
 * of a zero byte, then the fallback, and reports the chosen page through the codePage reference.
 * Encoding yields a buffer that the caller releases with std::free, or null, a length of 0 and a
 * reason.
 */
#include "engine/base/CodePages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace tarvolex {
namespace {

using Bytes = std::vector<unsigned char>;

// The odd start values show that EncodeText sets both outputs. The buffer must be non-null even
// when it holds no bytes, as for an empty text in page 1252.
Bytes Encode(const char16_t* text, int codePage, bool withSignature) {
  unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
  int length = -1;
  EXPECT_TRUE(EncodeText(text, codePage, withSignature, bytes, length)) << codePage;
  EXPECT_NE(bytes, nullptr);
  Bytes result(bytes, bytes + length);
  std::free(bytes);
  return result;
}

// Gathers the text and the two values that DecodeText gives back by reference. codePage goes in as
// the request and comes out as the page that was used.
struct Decoded {
  std::u16string text;
  int codePage;
  bool signatureFound;
};

// The default fallback of -2 names no page, so bytes that detection can't place decode to an empty
// text.
Decoded Decode(const Bytes& bytes, int codePage, int fallback = -2, bool strip = true) {
  Decoded d{u"", codePage, false};
  d.text = DecodeText(bytes.data(), static_cast<unsigned>(bytes.size()), d.codePage, fallback, d.signatureFound, strip);
  return d;
}

TEST(GuessUtf16ByteOrder, LooksForTheFirstZeroByte) {
  // The index of the first zero byte decides. In {'A', 'B', 'C', 0} it is 3, which is odd, so the
  // high byte comes second and the answer is 1200; in {'A', 'B', 0, 'C'} it is 2, which is even,
  // so the answer is 1201. No zero within the length, or a length of 0 or less, gives -2.
  const struct {
    Bytes bytes;
    int length;
    int expected;
  } cases[] = {
      {{'A', 0}, 2, 1200}, {{0, 'A'}, 2, 1201}, {{'A', 'B', 'C', 0}, 4, 1200}, {{'A', 'B', 0, 'C'}, 4, 1201},
      {{'A', 'B'}, 2, -2}, {{'A', 0}, 0, -2},   {{'A', 0}, -3, -2},
  };
  for (const auto& c : cases) EXPECT_EQ(GuessUtf16ByteOrder(c.bytes.data(), c.length), c.expected);
}

TEST(DetectSignature, RecognisesTheFourSignatures) {
  // The UTF-7 signature needs its fourth byte checked too. That base64 digit holds the last four
  // bits of U+FEFF, all ones, and two bits of whatever follows, so its value is 60 to 63, written
  // 8, 9, + or /. An 'A' there is ordinary text.
  const struct {
    Bytes bytes;
    int codePage;
    int expected;  // 0: no signature
  } cases[] = {
      {{0xFF, 0xFE}, 1200, 2},       {{0xFF, 0xFE}, 1201, 0},       {{0xFE, 0xFF, 0}, 1201, 2},
      {{0xFF}, 1200, 0},             {{0xEF, 0xBB, 0xBF}, 65001, 3}, {{0xEF, 0xBB}, 65001, 0},
      {{'+', '/', 'v'}, 65000, 0},   {{'+', '/', 'v', '+'}, 65000, 4}, {{'+', '/', 'v', '8'}, 65000, 4},
      {{'+', '/', 'v', '9', 'x'}, 65000, 4}, {{'+', '/', 'v', '/'}, 65000, 4}, {{'+', '/', 'v', 'A'}, 65000, 0},
      {{0xFF, 0xFE}, 1252, 0},       {{0xEF, 0xBB, 0xBF}, 0, 0},
  };
  for (const auto& c : cases) {
    // 77 shows that length is left alone when no signature is found.
    int length = 77;
    EXPECT_EQ(DetectSignature(c.bytes.data(), static_cast<int>(c.bytes.size()), c.codePage, length), c.expected != 0);
    EXPECT_EQ(length, c.expected ? c.expected : 77);
  }
}

TEST(SwapByteOrder, SwapsTheGivenUnitsOnly) {
  // Two of the three units are swapped; the third shows that the count is a limit.
  char16_t units[] = {0x1234, 0xFF00, 0x0041};
  SwapByteOrder(units, 2);
  EXPECT_EQ(units[0], 0x3412);
  EXPECT_EQ(units[1], 0x00FF);
  EXPECT_EQ(units[2], 0x0041);
  SwapByteOrder(units, 0);
  SwapByteOrder(units, -1);
  EXPECT_EQ(units[0], 0x3412);
}

TEST(EncodeToByteChars, ProjectsOntoSingleBytePages) {
  char16_t out[3] = {};
  // A byte above 0x7F comes back with 0xFF as its high half: U+00E9 is byte 0xE9 in page 1252 and
  // gives 0xFFE9, the euro sign is byte 0x80 and gives 0xFF80. The ASCII letter stays as it is.
  EXPECT_TRUE(EncodeToByteChars(u"\u00e9", 1, 1252, out));
  EXPECT_EQ(out[0], 0xFFE9);
  EXPECT_TRUE(EncodeToByteChars(u"a\u20ac", 2, 1252, out));
  EXPECT_EQ(out[0], u'a');
  EXPECT_EQ(out[1], 0xFF80);
  // With a null output the call just answers whether the text fits the page.
  EXPECT_FALSE(EncodeToByteChars(u"\u0416", 1, 0, nullptr));  // ANSI is 1252
  EXPECT_TRUE(EncodeToByteChars(u"\u0416", 1, 1251, out));
  EXPECT_EQ(out[0], 0xFFC6);

  // A character the page lacks: false, and a blank stands in its place.
  EXPECT_FALSE(EncodeToByteChars(u"x\u0100y", 3, 1252, out));
  EXPECT_EQ(out[0], u'x');
  EXPECT_EQ(out[1], u' ');
  EXPECT_EQ(out[2], u'y');

  // Pages 1200 and 1201 keep whole units instead of bytes; 1201 swaps the two halves, so 0x1234
  // becomes 0x3412.
  EXPECT_TRUE(EncodeToByteChars(u"\u1234", 1, 1200, out));
  EXPECT_EQ(out[0], 0x1234);
  EXPECT_TRUE(EncodeToByteChars(u"\u1234", 1, 1201, out));
  EXPECT_EQ(out[0], 0x3412);
  EXPECT_TRUE(EncodeToByteChars(u"\u1234", 1, 1200, nullptr));

  for (int refused : {932, 936, 65001, 65000, -1, -2, 12345}) EXPECT_FALSE(EncodeToByteChars(u"a", 1, refused, out));
  EXPECT_FALSE(EncodeToByteChars(u"a", 0, 1252, out));
  EXPECT_FALSE(EncodeToByteChars(u"a", -1, 1252, out));
  EXPECT_FALSE(EncodeToByteChars(nullptr, 1, 1252, out));
}

TEST(EncodeText, WritesSignaturesOnlyForUnicodePages) {
  // UTF-7 shows why the signature can't simply be put in front of the encoded text. U+FEFF and
  // U+00E9 form one run of 32 bits, which is cut into the base64 digits / v 8 A 6 Q, so the 8 ends
  // the signature and begins the letter. A plain 'A' is written directly and closes the run with
  // '-' first.
  const struct {
    const char16_t* text;
    int codePage;
    bool withSignature;
    Bytes expected;
  } cases[] = {
      {u"", 1200, true, {0xFF, 0xFE}},
      {u"", 1200, false, {}},
      {u"A", 1200, true, {0xFF, 0xFE, 'A', 0}},
      {u"A", 1201, true, {0xFE, 0xFF, 0, 'A'}},
      {u"A", 1201, false, {0, 'A'}},
      {u"\u00e9", 65001, true, {0xEF, 0xBB, 0xBF, 0xC3, 0xA9}},
      {u"\u00e9", 65001, false, {0xC3, 0xA9}},
      // UTF-7 encodes the signature with the text, so it reads back as U+FEFF and the text.
      {u"A", 65000, true, {'+', '/', 'v', '8', '-', 'A'}},
      {u"abc", 65000, true, {'+', '/', 'v', '8', '-', 'a', 'b', 'c'}},
      {u"\u00e9", 65000, true, {'+', '/', 'v', '8', 'A', '6', 'Q', '-'}},
      {u"", 65000, true, {'+', '/', 'v', '8', '-'}},
      {u"\u00e9", 0, true, {0xE9}},
      {u"\u00e9", 1252, true, {0xE9}},
      {u"\u65e5", 932, true, {0x93, 0xFA}},
      {u"", 1252, false, {}},
      {nullptr, 65001, true, {0xEF, 0xBB, 0xBF}},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.text, c.codePage, c.withSignature), c.expected) << c.codePage;
}

TEST(EncodeText, FailsWithoutBytesAndSaysWhy) {
  // Offsets in the reason count from 0, so U+0100 after "ab" is at 2. A lone surrogate such as
  // U+D800 has no UTF-8 form. -2 has a message of its own, while -1, which asks for detection when
  // decoding, is just an unsupported page here.
  const struct {
    const char16_t* text;
    int codePage;
    std::u16string reason;
  } cases[] = {
      {u"a", -2, u"No code page is set for the text."},
      {u"ab\u0100", 1252, u"The character U+0100 at offset 2 cannot be encoded in code page 1252."},
      {u"\xd800", 65001, u"The character U+D800 at offset 0 cannot be encoded in code page 65001."},
      {u"a", 4711, u"The code page 4711 is not supported."},
      {u"a", -1, u"The code page -1 is not supported."},
  };
  for (const auto& c : cases) {
    unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
    int length = 5;
    std::u16string reason;
    EXPECT_FALSE(EncodeText(c.text, c.codePage, true, bytes, length, &reason));
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(reason, c.reason);
  }
}

TEST(DecodeText, GivenPageChecksOnlyItsOwnSignature) {
  // Without stripping, the signature stays in the text as U+FEFF, and signatureFound is set all
  // the same.
  Decoded d = Decode({0xFF, 0xFE, 'A', 0}, 1200, -2, false);
  EXPECT_EQ(d.text, u"\ufeffA");
  EXPECT_TRUE(d.signatureFound);
  d = Decode({0xFF, 0xFE, 'A', 0}, 1200);
  EXPECT_EQ(d.text, u"A");
  EXPECT_TRUE(d.signatureFound);
  d = Decode({0xFE, 0xFF, 0, 'A', 0}, 1201);  // odd last byte dropped
  EXPECT_EQ(d.text, u"A");
  d = Decode({'A', 0, 0, 0, 'B', 0}, 1200);  // cut at the zero character
  EXPECT_EQ(d.text, u"A");
  EXPECT_FALSE(d.signatureFound);
  d = Decode({0xEF, 0xBB, 0xBF, 'x'}, 65001);
  EXPECT_EQ(d.text, u"x");
  EXPECT_TRUE(d.signatureFound);
  d = Decode({'+', '/', 'v', '8', '-', 'A'}, 65000);
  EXPECT_EQ(d.text, u"A");
  EXPECT_TRUE(d.signatureFound);
  d = Decode({0xEF, 0xBB, 0xBF}, 1252);  // no signature in other pages
  EXPECT_EQ(d.text, u"\u00ef\u00bb\u00bf");
  EXPECT_FALSE(d.signatureFound);
  EXPECT_EQ(d.codePage, 1252);
  // 0xE6 0x97 are the first two bytes of a three-byte sequence; together they become one U+FFFD,
  // not two.
  d = Decode({'a', 0xE6, 0x97}, 65001);  // truncated sequence
  EXPECT_EQ(d.text, u"a\ufffd");
  d = Decode({0x80}, 0);
  EXPECT_EQ(d.text, u"\u20ac");
  // The fallback belongs to detection. A request of -2 ignores it, even though 1252 could decode
  // the byte.
  d = Decode({'a'}, -2, 1252);
  EXPECT_EQ(d.text, u"");
  d = Decode({'a'}, 4711);
  EXPECT_EQ(d.text, u"");
}

TEST(DecodeText, DetectsSignatureThenByteOrderThenFallback) {
  // A page taken from the fallback is reported as it was given: 0 stays 0 although the bytes are
  // read as page 1252. Empty input has neither a signature nor a zero byte, so it ends at the
  // fallback as well.
  const struct {
    Bytes bytes;
    int fallback;
    std::u16string text;
    int codePage;
    bool signatureFound;
  } cases[] = {
      {{0xFF, 0xFE, 'A', 0}, -2, u"A", 1200, true},
      {{0xFE, 0xFF, 0, 'A'}, -2, u"A", 1201, true},
      {{0xEF, 0xBB, 0xBF, 0xC3, 0xA9}, -2, u"\u00e9", 65001, true},
      {{'+', '/', 'v', '8', '-', 'A'}, -2, u"A", 65000, true},
      {{'A', 0, 'B', 0}, -2, u"AB", 1200, false},
      {{0, 'A', 0, 'B'}, -2, u"AB", 1201, false},
      {{'a', 'b', 0xE9}, 0, u"ab\u00e9", 0, false},
      {{'a', 'b', 0xE9}, 1251, u"ab\u0439", 1251, false},
      {{'a', 'b', 0xE9}, -2, u"", -2, false},
      {{}, 0, u"", 0, false},
  };
  for (const auto& c : cases) {
    const Decoded d = Decode(c.bytes, -1, c.fallback);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.codePage, c.codePage);
    EXPECT_EQ(d.signatureFound, c.signatureFound);
  }
  const Decoded kept = Decode({0xFE, 0xFF, 0, 'A'}, -1, -2, false);
  EXPECT_EQ(kept.text, u"\ufeffA");
}

TEST(DecodeText, Utf7SignatureIsPartOfTheStream) {
  // The digits / v 9 O L Q hold the bits of U+FEFF followed by those of U+4E2D (0x4E2D starts with
  // 01, which turns the third digit from 8 into 9). Cutting off four bytes would lose those two
  // bits, so the run has to be decoded as a whole before U+FEFF is dropped.
  const struct {
    Bytes bytes;
    bool strip;
    std::u16string text;
  } cases[] = {
      {{'+', '/', 'v', '8', '-', 'a'}, true, u"a"},
      {{'+', '/', 'v', '8', '-', 'a'}, false, u"\ufeffa"},
      {{'+', '/', 'v', '8', 'A', 'Y', 'Q', '-'}, true, u"a"},  // signature merged with "a"
      {{'+', '/', 'v', '8', 'A', 'Y', 'Q', '-'}, false, u"\ufeffa"},
      {{'+', '/', 'v', '9', 'O', 'L', 'Q', '-'}, true, u"\u4e2d"},  // "9": the next unit's top bits are 01
      {{'+', '/', 'v', '+', 'K', 'n', 'g', '-'}, true, u"\u8a9e"},
      {{'+', '/', 'v', '8'}, true, u""},
  };
  // The results must be the same whether the page is given or detected.
  for (int codePage : {65000, -1}) {
    for (const auto& c : cases) {
      const Decoded d = Decode(c.bytes, codePage, -2, c.strip);
      EXPECT_EQ(d.text, c.text) << codePage;
      EXPECT_TRUE(d.signatureFound);
      EXPECT_EQ(d.codePage, 65000);
    }
  }
  // Round trip: what EncodeText writes with a signature must be detected as UTF-7 and give the
  // same text back, including a literal '+' and a surrogate pair.
  for (const char16_t* text : {u"", u"abc", u"\u00e9t\u00e9", u"+1 \U0001F600"}) {
    const Decoded d = Decode(Encode(text, 65000, true), -1);
    EXPECT_EQ(d.text, text);
    EXPECT_TRUE(d.signatureFound);
  }
}

TEST(DecodeText, NullBytesDecodeAsNothing) {
  // signatureFound starts as true to show that it is reset, and the length of 10 must not lead to
  // a read through the null pointer.
  int codePage = 65001;
  bool signatureFound = true;
  EXPECT_EQ(DecodeText(nullptr, 10, codePage, -2, signatureFound, true), u"");
  EXPECT_FALSE(signatureFound);
}

}  // namespace
}  // namespace tarvolex
