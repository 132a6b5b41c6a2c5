// The splash window: its position, its progress text and how it paints.
#include "ide/shell/SplashWnd.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "ide/shell/Resources.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

// Counts the paintings of the progress text's layer.
class CountingSplash : public CProfStudioSplashWnd {
 public:
  using CProfStudioSplashWnd::CProfStudioSplashWnd;
  // A painting made while the base constructor runs would not be counted, because the override
  // below is not yet in effect then. The tests compare with a count taken beforehand instead of
  // assuming zero.
  int paints = 0;

 protected:
  void drawContents(QPainter* painter) override {
    ++paints;
    CProfStudioSplashWnd::drawContents(painter);
  }
};

// grab() paints the widget into a pixmap, so the picture does not depend on what the screen shows.
// A copy is written beside the test program, and a failed write is ignored.
QImage Rendering(CProfStudioSplashWnd& splash, const char* name) {
  const QImage image = splash.grab().toImage();
  image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name)));
  return image;
}

// The band's rows that differ from the bitmap: where the text was drawn.
QRect TextExtent(const QImage& shown, const QImage& bitmap) {
  // Starts null, and uniting a null rectangle with another gives the other one, so equal images
  // leave it empty. The whole image is scanned, so text drawn outside its band is found too. Both
  // images need the same size, since each position is read from both.
  QRect extent;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != bitmap.pixel(x, y)) extent |= QRect(x, y, 1, 1);
  return extent;
}

TEST(SplashWndTest, CentredWithinTheWorkArea) {
  const struct {
    QRect work;
    QSize bitmap;
    QPoint expected;
  } cases[] = {
      {{0, 0, 1000, 800}, {400, 200}, {300, 300}},
      {{1920, 40, 1000, 800}, {400, 200}, {2220, 340}},  // a second monitor, a bar at the top
      {{0, 0, 300, 100}, {400, 200}, {-50, -50}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplashPosition(c.work, c.bitmap), c.expected);
}

TEST(SplashWndTest, ShowsTheBitmapWithTitleAndWaitCursor) {
  CProfStudioSplashWnd splash(nullptr, IDB_SPLASH, 0);
  const QPixmap bitmap = LoadBitmapResource(IDB_SPLASH);
  ASSERT_FALSE(bitmap.isNull());
  EXPECT_TRUE(splash.isVisible());
  EXPECT_EQ(splash.size(), bitmap.size());
  EXPECT_EQ(splash.windowTitle(), QStringLiteral("Initizlizing ..."));
  EXPECT_EQ(splash.cursor().shape(), Qt::WaitCursor);

  // A new event counts as accepted, so finding it unaccepted means that the window refused it.
  // DestroyWindow below is what takes the window away.
  QCloseEvent close;
  QCoreApplication::sendEvent(&splash, &close);
  EXPECT_FALSE(close.isAccepted());

  const QImage empty = Rendering(splash, "splash-empty.png");
  // QImage's comparison includes the pixel format, so the bitmap is first converted to the one
  // grab() returned.
  EXPECT_EQ(empty, bitmap.toImage().convertToFormat(empty.format())) << "an empty text draws only the bitmap";
  splash.DestroyWindow();
  EXPECT_FALSE(splash.isVisible());

  // No bitmap belongs to this id, and the window then stays hidden.
  EXPECT_FALSE(CProfStudioSplashWnd(nullptr, 9999, 0).isVisible());
}

TEST(SplashWndTest, ProgressTextPaintsOncePerChange) {
  CountingSplash splash(nullptr, IDB_SPLASH, 0);
  // Lets the painting caused by the first show finish, so that it falls before the count taken
  // next.
  QCoreApplication::processEvents();
  const int before = splash.paints;
  splash.SetProgressText(QStringLiteral("Creating toolbars ..."));
  // No events are processed in between, so SetProgressText has to paint before it returns.
  EXPECT_EQ(splash.paints, before + 1);
  splash.SetProgressText(QStringLiteral("Creating toolbars ..."));
  EXPECT_EQ(splash.paints, before + 1);
  EXPECT_EQ(splash.GetProgressText(), QStringLiteral("Creating toolbars ..."));

  splash.hide();
  splash.SetProgressText(QStringLiteral("Hidden"));
  EXPECT_EQ(splash.paints, before + 1);
}

TEST(SplashWndTest, TextIsDrawnInItsBandAndCutWithAnEllipsis) {
  CProfStudioSplashWnd splash(nullptr, IDB_SPLASH, 0);
  const QImage bitmap = Rendering(splash, "splash-bitmap.png");
  const int w = splash.width(), h = splash.height();
  // The band is inset 16 pixels on both sides and ends 12 above the bottom edge: h - 76 + 64 = h -
  // 12.
  const QRect band(16, h - 76, w - 32, 64);

  splash.SetProgressText(QStringLiteral("Loading the saved layout ..."));
  const QRect shortText = TextExtent(Rendering(splash, "splash.png"), bitmap);
  ASSERT_FALSE(shortText.isEmpty());
  EXPECT_TRUE(band.contains(shortText)) << shortText.x() << "," << shortText.y();
  // The tolerances allow for glyphs whose ink is not centred exactly in the space the font gives
  // them.
  EXPECT_NEAR(shortText.center().x(), w / 2, 3);
  EXPECT_NEAR(shortText.center().y(), band.center().y(), 4);

  splash.SetProgressText(QString(200, QLatin1Char('W')) + QStringLiteral(" end"));
  const QRect longText = TextExtent(Rendering(splash, "splash-long.png"), bitmap);
  EXPECT_TRUE(band.contains(longText));
  EXPECT_GT(longText.width(), band.width() - 40) << "the cut text fills the band";
}

}  // namespace
}  // namespace tarvolex::ide
