/*
 * Answers questions about the installed fonts from QFontDatabase and QFontInfo, turning the
 * results into the Windows-style types and character sets of the font page. Each query asks Qt
 * afresh and keeps nothing between calls. A family that is not installed gives empty lists of
 * sizes, styles and scripts, while its type follows the font Qt draws in its place.
 */
#include "ide/shell/FontSource.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include <climits>
#include <cmath>
#include <cstdint>

namespace tarvolex::ide {
namespace {

constexpr int kDefaultDpi = 96;

// The Windows character set closest to a writing system; DEFAULT_CHARSET for
// the ones Windows has no set of its own for.
int CharSetOf(QFontDatabase::WritingSystem system) {
  switch (system) {
    case QFontDatabase::Latin: return ANSI_CHARSET;
    case QFontDatabase::Symbol: return SYMBOL_CHARSET;
    case QFontDatabase::Japanese: return 128;
    case QFontDatabase::Korean: return 129;
    case QFontDatabase::SimplifiedChinese: return 134;
    case QFontDatabase::TraditionalChinese: return 136;
    case QFontDatabase::Greek: return 161;
    case QFontDatabase::Vietnamese: return 163;
    case QFontDatabase::Hebrew: return 177;
    case QFontDatabase::Arabic: return 178;
    case QFontDatabase::Cyrillic: return 204;
    case QFontDatabase::Thai: return 222;
    default: return DEFAULT_CHARSET;
  }
}

bool IsInstalled(const QString& family) { return QFontDatabase::families().contains(family); }

}  // namespace

// The work is done on magnitudes and the sign is put back last: for -7, 1, 2 that is (7 + 2 / 2) /
// 2 = 4, then -4. The 64-bit product holds the product of any two ints, so only the final result
// needs a range test.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = std::int64_t{a} * b;
  const std::int64_t magnitude = (std::llabs(product) + std::llabs(std::int64_t{c}) / 2) / std::llabs(std::int64_t{c});
  const std::int64_t result = ((product < 0) != (c < 0)) ? -magnitude : magnitude;
  return (result > INT_MAX || result < INT_MIN) ? -1 : static_cast<int>(result);
}

QList<FontFamily> QtFontSource::Families() const {
  QList<FontFamily> families;
  for (const QString& name : QFontDatabase::families()) {
    // Private families are the system's internal ones, which Qt advises against offering to users.
    if (QFontDatabase::isPrivateFamily(name)) continue;
    families.append({name, FontType(name)});
  }
  return families;
}

int QtFontSource::FontType(const QString& family) const {
  // A family that is not installed is drawn in the one the system puts in its place.
  const QString drawn = IsInstalled(family) ? family : QFontInfo(QFont(family)).family();
  // The substitute is checked too, because QFontInfo may name a family the database does not list;
  // 0 then stands for no type.
  if (!IsInstalled(drawn)) return 0;
  return QFontDatabase::isSmoothlyScalable(drawn) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
}

QList<int> QtFontSource::PointSizes(const QString& family) const {
  return IsInstalled(family) ? QFontDatabase::pointSizes(family) : QList<int>();
}

QList<FontStyle> QtFontSource::Styles(const QString& family) const {
  QList<FontStyle> styles;
  if (!IsInstalled(family)) return styles;
  for (const QString& style : QFontDatabase::styles(family))
    styles.append({style, QFontDatabase::weight(family, style), QFontDatabase::italic(family, style)});
  return styles;
}

QList<FontScript> QtFontSource::Scripts(const QString& family) const {
  QList<FontScript> scripts;
  if (!IsInstalled(family)) return scripts;
  for (QFontDatabase::WritingSystem system : QFontDatabase::writingSystems(family))
    scripts.append({QFontDatabase::writingSystemName(system), CharSetOf(system)});
  return scripts;
}

// QFontInfo describes the font Qt really matched, so a request for weight 700 that comes out as
// 400 gives false.
bool QtFontSource::RendersStyle(const QString& family, int weight, bool italic) const {
  QFont font(family);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(italic);
  const QFontInfo info(font);
  return info.weight() == weight && info.italic() == italic;
}

int QtFontSource::DpiY() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 0;
  // Without a screen, or with a resolution that rounds to 0, the default keeps the result
  // positive.
  return dpi > 0 ? dpi : kDefaultDpi;
}

}  // namespace tarvolex::ide
