/*
 * Converts between the stored font record and QFont, in pixels both ways. FontFromLogFont works on
 * a copy whose face name is terminated first, because the name is read up to its first zero;
 * LogFontFromFont writes heights as negative numbers, so a record holding a positive height comes
 * back with the sign turned.
 */
#include "ide/project/LogFont.h"

#include <algorithm>
#include <cmath>

namespace tarvolex::ide {
namespace {

constexpr int kFaceRoom = 32;
constexpr std::uint8_t kFixedPitch = 1;
constexpr std::uint8_t kPitchMask = 3;
// Points to pixels at the 96 dots per inch the stored heights assume.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

void SetFaceName(LOGFONTW& font, const QString& face) {
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
  const qsizetype count = std::min<qsizetype>(face.size(), kFaceRoom - 1);
  for (qsizetype i = 0; i < count; ++i) font.lfFaceName[i] = face.at(i).unicode();
}

}  // namespace

LOGFONTW MakeLogFont(int height, int weight, const QString& face) {
  LOGFONTW font;
  font.lfHeight = height;
  font.lfWeight = weight;
  SetFaceName(font, face);
  return font;
}

void TerminateFaceName(LOGFONTW& font) { font.lfFaceName[kFaceRoom - 1] = u'\0'; }

int LogFontPixelHeight(const LOGFONTW& font) {
  // Widening before abs() matters: the most negative 32-bit height has no positive counterpart in
  // 32 bits.
  return static_cast<int>(std::min<std::int64_t>(std::abs(static_cast<std::int64_t>(font.lfHeight)), kLargestFontPixels));
}

QFont FontFromLogFont(const LOGFONTW& font) {
  LOGFONTW safe = font;
  TerminateFaceName(safe);
  QFont result(QString::fromUtf16(safe.lfFaceName));
  const int height = LogFontPixelHeight(safe);
  if (height > 0) result.setPixelSize(height);
  // QFont accepts weights from 1 to 1000, so 1200 becomes 1000; 0 or less asks for no particular
  // weight and becomes normal.
  const int weight = safe.lfWeight <= 0 ? int(QFont::Normal) : std::clamp(int(safe.lfWeight), 1, 1000);
  result.setWeight(static_cast<QFont::Weight>(weight));
  result.setItalic(safe.lfItalic != 0);
  result.setUnderline(safe.lfUnderline != 0);
  result.setStrikeOut(safe.lfStrikeOut != 0);
  if ((safe.lfPitchAndFamily & kPitchMask) == kFixedPitch) {
    result.setFixedPitch(true);
    result.setStyleHint(QFont::Monospace);
  }
  return result;
}

LOGFONTW LogFontFromFont(const QFont& font) {
  int pixels = font.pixelSize();
  // pixelSize() is -1 for a font sized in points. 10 points give 10 * 96 / 72 = 13.33, rounded to
  // 13 and stored as -13.
  if (pixels <= 0 && font.pointSizeF() > 0) pixels = static_cast<int>(std::lround(font.pointSizeF() * kPixelsPerPoint));
  LOGFONTW result = MakeLogFont(pixels > 0 ? -pixels : 0, font.weight(), font.family());
  result.lfItalic = font.italic() ? 1 : 0;
  result.lfUnderline = font.underline() ? 1 : 0;
  result.lfStrikeOut = font.strikeOut() ? 1 : 0;
  if (font.fixedPitch()) result.lfPitchAndFamily = kFixedPitch;
  return result;
}

}  // namespace tarvolex::ide
