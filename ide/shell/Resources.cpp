#include "ide/shell/Resources.h"

#include <QString>

namespace tarvolex::ide {
namespace {

QString ResourcePath(int id) {
  switch (id) {
    case IDR_MAINFRAME:
      return QStringLiteral(":/tarvo/Tarvo.png");
    case IDB_SPLASH:
      return QStringLiteral(":/tarvo/Splash.png");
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

}  // namespace tarvolex::ide
