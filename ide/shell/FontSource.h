// IFontSource: what the font page asks of the installed fonts, and QtFontSource,
// its answer from QFontDatabase. Tests give the page a fixed list instead.
#pragma once

#include <QList>
#include <QString>

namespace tarvolex::ide {

// Font types as the font list keeps them in its item data.
inline constexpr int RASTER_FONTTYPE = 1;
inline constexpr int DEVICE_FONTTYPE = 2;
inline constexpr int TRUETYPE_FONTTYPE = 4;

// Windows character sets the script list keeps as item data.
inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int SYMBOL_CHARSET = 2;

// a × b / c rounded half away from zero in 64 bits; -1 when c is 0 or the
// result does not fit an int.
int MulDiv(int a, int b, int c);

struct FontFamily {
  QString name;
  int fontType = 0;  // RASTER_FONTTYPE, DEVICE_FONTTYPE or TRUETYPE_FONTTYPE
};

struct FontStyle {
  QString name;
  int weight = 400;
  bool italic = false;
};

struct FontScript {
  QString name;
  int charSet = DEFAULT_CHARSET;
};

class IFontSource {
 public:
  virtual ~IFontSource() = default;
  // Every family of the screen, in any order, possibly more than once.
  virtual QList<FontFamily> Families() const = 0;
  // The type of a family; for one that is not installed, that of the family drawn in
  // its place, 0 when there is none.
  virtual int FontType(const QString& family) const = 0;
  // The point sizes a family that does not scale has, in any order; repeats allowed.
  virtual QList<int> PointSizes(const QString& family) const = 0;
  // The family's own named styles and scripts.
  virtual QList<FontStyle> Styles(const QString& family) const = 0;
  virtual QList<FontScript> Scripts(const QString& family) const = 0;
  // True when a font of the family asked for with this weight and slant really
  // comes out with them.
  virtual bool RendersStyle(const QString& family, int weight, bool italic) const = 0;
  // Dots per logical inch of the screen, vertically.
  virtual int DpiY() const = 0;
};

// The installed fonts through QFontDatabase: a smoothly scalable family counts
// as TrueType, every other one as a raster font with the sizes it lists.
class QtFontSource : public IFontSource {
 public:
  QList<FontFamily> Families() const override;
  int FontType(const QString& family) const override;
  QList<int> PointSizes(const QString& family) const override;
  QList<FontStyle> Styles(const QString& family) const override;
  QList<FontScript> Scripts(const QString& family) const override;
  bool RendersStyle(const QString& family, int weight, bool italic) const override;
  int DpiY() const override;
};

}  // namespace tarvolex::ide
