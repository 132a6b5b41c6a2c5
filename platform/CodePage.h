// Code pages of the platform layer: the numbers, the table of supported pages,
// and strict conversion between UTF-16 text and the bytes of a page.
//
// Code pages carry the Windows numbers (1200 UTF-16 LE, 1201 UTF-16 BE, 65000
// UTF-7, 65001 UTF-8, 0 the ANSI page, 125x, 437, 850, 932 ...). UTF-8 and UTF-16
// are our own codecs; single-byte pages are 256-entry tables built once from
// glibc iconv and completed where iconv leaves a byte undefined (see the note
// "Completed bytes" in CodePage.cpp); multi-byte pages and UTF-7 go through iconv.
//
// Encoding is strict: a character that a page lacks makes the conversion fail
// with its offset; it is never replaced by a look-alike. Decoding never fails on
// bad bytes: an invalid or truncated sequence becomes U+FFFD, and decoding never
// reads past the given length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvolex::platform {

inline constexpr int kCodePageUtf16LittleEndian = 1200;
inline constexpr int kCodePageUtf16BigEndian = 1201;
inline constexpr int kCodePageUtf7 = 65000;
inline constexpr int kCodePageUtf8 = 65001;
inline constexpr int kCodePageAnsi = 0;
inline constexpr int kCodePageDetect = -1;
inline constexpr int kCodePageNone = -2;

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

// What the system tells about one code page (the fields of a CPINFOEXW record).
struct CodePageInfo {
  int maxCharSize = 0;
  unsigned char defaultChar[2] = {0, 0};
  // Ranges of lead bytes as (first, last) pairs, ended by a (0, 0) pair.
  unsigned char leadBytes[12] = {};
  char16_t unicodeDefaultChar = 0;
  int codePage = 0;
  // For example "1252  (ANSI - Latin I)": the number, blanks up to 6 columns, the description.
  std::u16string codePageName;
};

// The supported ("installed") code pages in the order the system offers them.
const std::vector<int>& EnumerateCodePages();

// Fills the record of a supported page; code page 0 gives the record of the ANSI page.
// False (record untouched) for an unsupported page, -1 and -2.
bool GetCodePageInfo(int codePage, CodePageInfo& info);

// The page that code page 0 stands for; 1252 until it is set.
int GetAnsiCodePage();
// Makes a supported byte-oriented page (not 0, -1, -2, 1200, 1201 or 65000) the ANSI page;
// false and no change otherwise. Meant for start-up and tests, safe from any thread.
bool SetAnsiCodePage(int codePage);
// Code page 0 becomes the ANSI page; every other number stays.
int ResolveCodePage(int codePage);

enum class EncodeStatus {
  kOk,
  kNotRepresentable,   // a character the page lacks (or a lone surrogate for UTF-8/UTF-7)
  kUnsupportedCodePage,
};

struct EncodeResult {
  EncodeStatus status = EncodeStatus::kOk;
  // Offset in UTF-16 units of the first character that cannot be encoded.
  std::size_t failedOffset = 0;
  char16_t failedUnit = 0;

  bool Ok() const { return status == EncodeStatus::kOk; }
};

// Strict conversion of UTF-16 text into the bytes of a page (no signature). On failure
// the bytes are left empty.
EncodeResult ConvertToCodePage(int codePage, std::u16string_view text, std::vector<unsigned char>& bytes);

// Conversion of bytes of a page into UTF-16 text (no signature handling; the text is
// replaced). False only for an unsupported page (text left empty). UTF-16 pages drop an
// odd last byte.
bool ConvertFromCodePage(int codePage, const unsigned char* bytes, std::size_t length, std::u16string& text);

// One single-byte page as two lookup directions. Every byte decodes to a character.
class SingleByteCodePage {
 public:
  char16_t Decode(unsigned char byte) const { return decode_[byte]; }
  // False when the page has no byte for the unit.
  bool Encode(char16_t unit, unsigned char& byte) const;

 private:
  friend class SingleByteTableBuilder;
  char16_t decode_[256] = {};
  // (unit, byte) sorted by unit; one entry per decodable unit, the lowest byte winning.
  std::vector<std::pair<char16_t, unsigned char>> encode_;
};

// The table of a single-byte page (code page 0 resolved), built on first use; null for
// any other page.
const SingleByteCodePage* FindSingleByteCodePage(int codePage);

}  // namespace tarvolex::platform
