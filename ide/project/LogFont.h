// LOGFONTW: the font record the settings keep as a 92-byte binary value, and
// its one conversion to and from QFont for the editors, the parser-stack panel
// and the options dialog.
#pragma once

#include <bit>
#include <cstdint>

#include <QFont>

namespace tarvolex::ide {

// The stored layout: five 32-bit ints, eight bytes, a 32-unit UTF-16 face name
// (terminated within its room), no padding, little-endian.
struct LOGFONTW {
  std::int32_t lfHeight = 0;  // < 0: character height in pixels; > 0: cell height
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;  // 0 = any, 400 normal, 700 bold
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;  // low two bits: 1 fixed pitch, 2 variable
  char16_t lfFaceName[32] = {};

  bool operator==(const LOGFONTW&) const = default;
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW is stored as 92 bytes");
static_assert(std::endian::native == std::endian::little, "the stored record is copied as it lies in memory");

inline constexpr int kLogFontSize = static_cast<int>(sizeof(LOGFONTW));

// A record with every field zero but the height, the weight and the face
// (cut to 31 units).
LOGFONTW MakeLogFont(int height, int weight, const QString& face);
// Cuts the face name at its last unit, so a record read from outside always
// holds a terminated name.
void TerminateFaceName(LOGFONTW& font);

// The height in pixels, whichever its sign, cut to kLargestFontPixels: a record from
// outside may hold any number, the most negative one included.
inline constexpr int kLargestFontPixels = 2184;  // 1,638 points at 96 pixels per inch
int LogFontPixelHeight(const LOGFONTW& font);

// Face, pixel height, weight, italic, underline, strike-out and fixed pitch;
// a font given in points is stored at 96 pixels per inch.
QFont FontFromLogFont(const LOGFONTW& font);
LOGFONTW LogFontFromFont(const QFont& font);

}  // namespace tarvolex::ide
