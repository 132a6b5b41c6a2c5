/*
 * Shows a centred bitmap with a line of progress text while the caller is busy starting up. The
 * constructor creates the window and may hold it in a nested event loop; SetProgressText then
 * repaints it directly, and DestroyWindow takes it down. User input is kept out while events are
 * pumped here.
 */
#include "ide/shell/SplashWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "ide/shell/Resources.h"

namespace tarvolex::ide {

// With a work area starting at 100, 1000 wide, and a 400-wide bitmap, left is 100 + 300 = 400. A
// bitmap larger than the area overhangs it on both sides.
QPoint SplashPosition(const QRect& workArea, const QSize& bitmapSize) {
  return {workArea.left() + (workArea.width() - bitmapSize.width()) / 2,
          workArea.top() + (workArea.height() - bitmapSize.height()) / 2};
}

CProfStudioSplashWnd::CProfStudioSplashWnd(QWidget* parent, int bitmapId, int waitMilliseconds) {
  Create(parent, bitmapId);
  if (waitMilliseconds > 0) {
    // The nested loop keeps painting and timers running during the wait, which a plain sleep would
    // not.
    QEventLoop wait;
    QTimer::singleShot(waitMilliseconds, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

bool CProfStudioSplashWnd::Create(QWidget* parent, int bitmapId) {
  const QPixmap bitmap = LoadBitmapResource(bitmapId);
  if (bitmap.isNull()) return false;
  setPixmap(bitmap);
  bitmapWidth_ = bitmap.width();
  bitmapHeight_ = bitmap.height();

  QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen != nullptr ? screen->availableGeometry() : QRect();
  // Has to follow setPixmap, which resizes the splash screen and positions it by itself.
  move(SplashPosition(work, bitmap.size()));
  setWindowTitle(QString::fromLatin1(kSplashTitle));
  setCursor(Qt::WaitCursor);
  show();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return true;
}

void CProfStudioSplashWnd::SetProgressText(const QString& text) {
  if (text == progressText_) return;
  progressText_ = text;
  // Paints synchronously, because the caller may not return to the event loop before its next
  // step.
  if (isVisible()) repaint();
}

void CProfStudioSplashWnd::DestroyWindow() {
  hide();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  destroy();
}

void CProfStudioSplashWnd::drawContents(QPainter* painter) {
  if (progressText_.isEmpty()) return;
  // In a 400 by 300 window the band starts at (16, 224) and measures 368 by 64, ending 12 pixels
  // above the bottom.
  const QRect band(kSplashBandSide, height() - kSplashBandTop, width() - 2 * kSplashBandSide,
                   kSplashBandTop - kSplashBandBottom);
  QString line = progressText_;
  line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  painter->setFont(QApplication::font());
  painter->setPen(Qt::black);
  // Measured in the font just set on the painter, so the elided text fits the band it is drawn in.
  const QString shown = QFontMetrics(painter->font()).elidedText(line, Qt::ElideRight, band.width());
  painter->drawText(band, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

// Refuses close requests; DestroyWindow still works because it calls hide, which sends no close
// event.
void CProfStudioSplashWnd::closeEvent(QCloseEvent* event) { event->ignore(); }

// A click must not hide the window before the frame is complete.
void CProfStudioSplashWnd::mousePressEvent(QMouseEvent* /*event*/) {}

}  // namespace tarvolex::ide
