/*
 * Turns resource ids into image paths and loads them as pixmaps or icons, cutting single images
 * out of the icon strip by index. Nothing here reports an error: an unknown id becomes an empty
 * path, then a null pixmap, then a null icon, which callers can test with isNull.
 */
#include "ide/shell/Resources.h"

#include <QBitmap>
#include <QString>

namespace tarvolex::ide {
namespace {

QString ResourcePath(int id) {
  switch (id) {
    case IDR_MAINFRAME:
      return QStringLiteral(":/tarvo/Tarvo.png");
    case IDB_SPLASH:
      return QStringLiteral(":/tarvo/Splash.png");
    case IDB_ICON_STRIP:
      return QStringLiteral(":/tarvo/IconStrip.png");
    case IDI_OPEN_FILES:
      return QStringLiteral(":/tarvo/OpenFiles.png");
    case IDB_FONT_TYPES:
      return QStringLiteral(":/tarvo/FontTypes.png");
    default:
      return QString();
  }
}

}  // namespace

QPixmap LoadBitmapResource(int id) {
  const QString path = ResourcePath(id);
  return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QIcon LoadIconResource(int id) {
  const QPixmap pixmap = LoadBitmapResource(id);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon IconStripImage(int index) {
  constexpr int kSize = 16;
  const QPixmap strip = LoadBitmapResource(IDB_ICON_STRIP);
  // The image's right edge must lie within the strip: index 88 covers x 1408 to 1423, so the strip
  // has to be at least 1424 wide.
  if (index < 0 || strip.isNull() || (index + 1) * kSize > strip.width()) return QIcon();
  QPixmap image = strip.copy(index * kSize, 0, kSize, kSize);
  // Pixels of exactly this green are masked out; a slightly different green stays visible.
  image.setMask(image.createMaskFromColor(QColor(0, 255, 0)));
  return QIcon(image);
}

}  // namespace tarvolex::ide
