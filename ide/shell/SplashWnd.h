// CProfStudioSplashWnd: the window the main frame shows while it builds its bars and
// panels, a bitmap with one line of progress text near its bottom.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSplashScreen>
#include <QString>

namespace tarvolex::ide {

inline constexpr char kSplashTitle[] = "Initizlizing ...";
// The progress text's band: from 76 to 12 pixels above the bottom, 16 in from the sides.
inline constexpr int kSplashBandTop = 76;
inline constexpr int kSplashBandBottom = 12;
inline constexpr int kSplashBandSide = 16;

// The window's top left: centred within the work area, wherever the area begins.
QPoint SplashPosition(const QRect& workArea, const QSize& bitmapSize);

class CProfStudioSplashWnd : public QSplashScreen {
 public:
  // Create, then wait (showing the window, taking no input) before returning, whether
  // the creation succeeded or not.
  CProfStudioSplashWnd(QWidget* parent, int bitmapId, int waitMilliseconds = 2000);

  // Loads the bitmap (false when the id has none), centres the window on the work area of
  // the parent's screen (the primary screen without a parent), shows it with the title
  // and the wait cursor, and pumps the pending events.
  bool Create(QWidget* parent, int bitmapId);
  // An unchanged text does nothing; otherwise the text is kept and, while the window is
  // visible, repainted at once.
  void SetProgressText(const QString& text);
  QString GetProgressText() const { return progressText_; }
  // Hides the window, pumps the pending events and releases the native window; the
  // object itself stays with its owner.
  void DestroyWindow();

 protected:
  void drawContents(QPainter* painter) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int bitmapWidth_ = 0;
  int bitmapHeight_ = 0;
  QString progressText_;
};

}  // namespace tarvolex::ide
