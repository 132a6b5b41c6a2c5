/*
 * Checks ComputeBalloonGeometry against a table of expected rectangles, and drives CToolTipWnd
 * with a fake mouse, keyboard and screen. The fake reads the fixture's state_ at each query, so a
 * test changes a field and then fires a timer by hand instead of waiting for it. The tooltip has
 * to be shown first, since Fire fails for a timer that does not run. The last test renders the
 * balloon with its tail at each corner into image files.
 */
#include "ide/text/widgets/ToolTipWnd.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTimerEvent>

namespace tarvolex::ide {
namespace {

using Timer = CToolTipWnd::Timer;

// One placement: the inputs, then the expected result. tail[1] is the point of the tail, so
// window's top left plus tail[1] has to equal tip.
struct GeometryCase {
  const char* name;
  QSize textSize;
  bool hasIcon;
  QRect anchor;
  int xOffset;
  QRect screen;
  QRect window;                   // screen coordinates
  int flips;
  std::array<QPoint, 3> tail;     // window coordinates
  QPoint tip;                     // screen coordinates
};

const QRect kScreen(0, 0, 1920, 1080);

// 100 x 16 of text: the body is 145 x 36 with the icon (124 x 36 without), the window
// 25 taller for the tail.
const GeometryCase kGeometryCases[] = {
    {"tail bottom right", {100, 16}, true, {500, 400, 200, 20}, 0, kScreen,
     {373, 355, 145, 61}, 0, {{{133, 26}, {133, 51}, {108, 26}}}, {506, 406}},
    {"without icon", {100, 16}, false, {500, 400, 200, 20}, 0, kScreen,
     {394, 355, 124, 61}, 0, {{{112, 26}, {112, 51}, {87, 26}}}, {506, 406}},
    {"x offset", {100, 16}, true, {500, 400, 200, 20}, 30, kScreen,
     {403, 355, 145, 61}, 0, {{{133, 26}, {133, 51}, {108, 26}}}, {536, 406}},
    {"near the left edge", {100, 16}, true, {50, 400, 200, 20}, 0, kScreen,
     {44, 355, 145, 61}, kFlipLeft, {{{12, 26}, {12, 51}, {37, 26}}}, {56, 406}},
    {"near the top edge", {100, 16}, true, {500, 30, 200, 20}, 0, kScreen,
     {373, 30, 145, 61}, kFlipUp, {{{133, 35}, {133, 10}, {108, 41}}}, {506, 40}},
    {"near the top left corner", {100, 16}, true, {50, 30, 200, 20}, 0, kScreen,
     {44, 30, 145, 61}, kFlipLeft | kFlipUp, {{{12, 35}, {12, 10}, {37, 41}}}, {56, 40}},
    {"left edge of a second screen", {100, 16}, true, {1950, 400, 200, 20}, 0, {1920, 0, 1920, 1080},
     {1944, 355, 145, 61}, kFlipLeft, {{{12, 26}, {12, 51}, {37, 26}}}, {1956, 406}},
    {"two lines, tall anchor", {60, 32}, true, {500, 400, 200, 40}, 0, kScreen,
     {413, 339, 105, 77}, 0, {{{93, 42}, {93, 67}, {68, 42}}}, {506, 406}},
};

// In the first case the tip lies 6 pixels right of and below the anchor's corner (500, 400), and
// 373 + 133 = 506, 355 + 51 = 406. Near the left edge the same layout would start at 56 - 133 =
// -77, off the screen, so the tail moves to the left side and the window to 56 - 12 = 44.
TEST(BalloonGeometryTest, PlacesWindowAndTail) {
  for (const GeometryCase& c : kGeometryCases) {
    SCOPED_TRACE(c.name);
    const BalloonGeometry g = ComputeBalloonGeometry({c.textSize, c.hasIcon, c.anchor, c.xOffset, c.screen});
    EXPECT_EQ(QRect(g.topLeft, g.size), c.window);
    EXPECT_EQ(g.flips, c.flips);
    EXPECT_EQ(g.tail, c.tail);
    EXPECT_EQ(g.topLeft + g.tail[1], c.tip);
    // The mask holds the body and the tail near its tip.
    EXPECT_TRUE(g.region.contains(g.body.center()));
    // A point just inside the tail: for the tip (133, 51) it is (132, 48), one pixel towards the
    // body's middle and three up.
    const QPoint towardsBody((c.flips & kFlipLeft) ? 1 : -1, (c.flips & kFlipUp) ? 3 : -3);
    EXPECT_TRUE(g.region.contains(g.tail[1] + towardsBody));
    // The left corner on the tail's side lies outside both body and tail: (0, 60) for a window 61
    // high, (0, 0) when flipped up.
    EXPECT_FALSE(g.region.contains(QPoint(0, (c.flips & kFlipUp) ? 0 : c.window.height() - 1)));
  }
}

// The mouse, keyboard and screen as a test sets them.
struct InputState {
  std::optional<QPoint> cursor;
  Qt::MouseButtons buttons;
  Qt::KeyboardModifiers modifiers;
  QWidget* popup = nullptr;
  QRect screen = kScreen;
};

class FakeToolTipInput : public IToolTipInput {
 public:
  // Keeps a reference, not a copy, so the state object has to outlive the fake.
  explicit FakeToolTipInput(const InputState& state) : state_(state) {}
  std::optional<QPoint> CursorPos() const override { return state_.cursor; }
  Qt::MouseButtons MouseButtons() const override { return state_.buttons; }
  Qt::KeyboardModifiers Modifiers() const override { return state_.modifiers; }
  QWidget* ActivePopup() const override { return state_.popup; }
  QRect ScreenRect(const QWidget*) const override { return state_.screen; }

 private:
  const InputState& state_;
};

class ToolTipWndTest : public ::testing::Test {
 protected:
  void Fire(Timer timer) {
    ASSERT_GT(tip_.TimerInterval(timer), 0) << "timer " << static_cast<int>(timer) << " is not running";
    // The event carries the running timer's id and is delivered synchronously, so its effect can
    // be checked on return.
    QTimerEvent event(tip_.TimerId(timer));
    QCoreApplication::sendEvent(&tip_, &event);
  }
  // Shown for the row and past the show delay, the cursor on the row.
  void ShowVisible(const QRect& row) {
    state_.cursor = row.center();
    ASSERT_TRUE(tip_.ShowAt(&owner_, row, 0));
    Fire(Timer::Show);
    ASSERT_TRUE(tip_.isVisible());
  }

  const QRect row1_{500, 400, 200, 20};
  const QRect row2_{500, 420, 200, 20};
  InputState state_;
  QWidget owner_;
  // Declared last and so destroyed first: showing makes tip_ a child of owner_, and a parent
  // destroyed earlier would delete this member. It also goes before state_, which its fake refers
  // to.
  CToolTipWnd tip_{std::make_unique<FakeToolTipInput>(state_)};
};

TEST_F(ToolTipWndTest, ShowDelaysAndSameRectangle) {
  tip_.SetText("first");
  state_.cursor = row1_.center();
  ASSERT_TRUE(tip_.ShowAt(&owner_, row1_, 0));
  EXPECT_FALSE(tip_.isVisible());
  EXPECT_EQ(tip_.TimerInterval(Timer::Show), 250);
  EXPECT_EQ(tip_.TimerInterval(Timer::MouseCheck), 50);
  EXPECT_EQ(tip_.TimerInterval(Timer::StateCheck), 100);
  EXPECT_EQ(tip_.geometry(), QRect(tip_.Geometry().topLeft, tip_.Geometry().size));

  Fire(Timer::Show);
  EXPECT_TRUE(tip_.isVisible());
  EXPECT_EQ(tip_.TimerInterval(Timer::Show), 0);

  // Nothing restarts for the same rectangle; the tip stays up.
  ASSERT_TRUE(tip_.ShowAt(&owner_, row1_, 0));
  EXPECT_EQ(tip_.TimerInterval(Timer::Show), 0);
  EXPECT_TRUE(tip_.isVisible());

  // The next row while a tip is visible: hidden, then back after 20 ms.
  tip_.SetText("second");
  state_.cursor = row2_.center();
  ASSERT_TRUE(tip_.ShowAt(&owner_, row2_, 0));
  EXPECT_FALSE(tip_.isVisible());
  EXPECT_EQ(tip_.TimerInterval(Timer::Show), 20);
  Fire(Timer::Show);
  EXPECT_TRUE(tip_.isVisible());
  EXPECT_EQ(tip_.AnchorRect(), row2_);

  // After a hide the first tip waits the long delay again, even for the same row.
  tip_.Hide();
  // An anchor left behind would make the next ShowAt for row2_ count as unchanged and start no
  // timer.
  EXPECT_TRUE(tip_.AnchorRect().isEmpty());
  ASSERT_TRUE(tip_.ShowAt(&owner_, row2_, 0));
  EXPECT_EQ(tip_.TimerInterval(Timer::Show), 250);
}

TEST_F(ToolTipWndTest, MouseCheckHidesOnceTheCursorLeftTheRectangle) {
  ShowVisible(row1_);
  // QRect's bottomRight is the last pixel inside, (699, 419) here; one pixel lower, y = 420,
  // belongs to row2_.
  state_.cursor = row1_.bottomRight();
  Fire(Timer::MouseCheck);
  EXPECT_TRUE(tip_.isVisible());

  state_.cursor = row1_.bottomRight() + QPoint(0, 1);
  Fire(Timer::MouseCheck);
  EXPECT_FALSE(tip_.isVisible());
  EXPECT_EQ(tip_.TimerInterval(Timer::MouseCheck), 0);
  EXPECT_EQ(tip_.TimerInterval(Timer::StateCheck), 0);
  EXPECT_TRUE(tip_.AnchorRect().isEmpty());

  // An unknown cursor position counts as outside.
  ShowVisible(row1_);
  state_.cursor.reset();
  Fire(Timer::MouseCheck);
  EXPECT_FALSE(tip_.isVisible());
}

TEST_F(ToolTipWndTest, StateCheckHidesOnButtonsAltAndForeignPopups) {
  // Never shown: its address alone stands for a popup that is not the owner.
  QWidget menu;
  struct Case {
    const char* name;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    QWidget* popup;
    bool hides;
  };
  const Case cases[] = {
      {"nothing pressed", {}, {}, nullptr, false},
      {"Shift and Ctrl", {}, Qt::ShiftModifier | Qt::ControlModifier, nullptr, false},
      {"left button", Qt::LeftButton, {}, nullptr, true},
      {"right button", Qt::RightButton, {}, nullptr, true},
      {"middle button", Qt::MiddleButton, {}, nullptr, true},
      {"Alt", {}, Qt::AltModifier, nullptr, true},
      {"another popup menu", {}, {}, &menu, true},
      {"the owner is the popup menu", {}, {}, &owner_, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case pressed; the fake sees the new values through its reference.
    state_ = InputState();
    ShowVisible(row1_);
    state_.buttons = c.buttons;
    state_.modifiers = c.modifiers;
    state_.popup = c.popup;
    Fire(Timer::StateCheck);
    EXPECT_EQ(tip_.isVisible(), !c.hides);
    // Cases that leave the tip up need this: with the rectangle still set, the next ShowVisible
    // would start no show timer and Fire would fail.
    tip_.Hide();
  }
}

TEST_F(ToolTipWndTest, DeactivationHidesAtOnce) {
  ShowVisible(row1_);
  // Emitted by hand, and no timer is fired afterwards, so the tooltip has to react to the signal
  // itself.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_FALSE(tip_.isVisible());
  EXPECT_EQ(tip_.TimerInterval(Timer::MouseCheck), 0);
}

TEST_F(ToolTipWndTest, TextIsTrimmedAndPlain) {
  tip_.SetText("  a\n ");
  EXPECT_EQ(tip_.GetText(), "a");

  // Markup from a diagnostic is measured (and drawn) as the characters it holds.
  tip_.SetText("x");
  ASSERT_TRUE(tip_.ShowAt(&owner_, row1_, 0));
  const int plainWidth = tip_.Geometry().size.width();
  tip_.SetText("<b>x</b>");
  // Another row, because ShowAt ignores a repeated rectangle and would keep the old geometry.
  ASSERT_TRUE(tip_.ShowAt(&owner_, row2_, 0));
  // The added width must be at least that of the seven tag characters, with 2 pixels allowed for
  // rounding.
  EXPECT_GE(tip_.Geometry().size.width() - plainWidth, tip_.fontMetrics().horizontalAdvance("<b></b>") - 2);

  // Lines break at line feeds only: two lines are taller than one.
  tip_.SetText("line one\nline two");
  ASSERT_TRUE(tip_.ShowAt(&owner_, row1_, 0));
  EXPECT_GT(tip_.Geometry().size.height(), tip_.fontMetrics().height() * 2 + 2 * BalloonMetrics::kMarginY);
}

// One rendering per tail corner, for a look at the painting.
TEST_F(ToolTipWndTest, ScreenshotsOfTheFourTails) {
  struct Shot {
    const char* file;
    QRect row;
    int flips;
  };
  // The balloon sits up and left of its anchor by default; rows at x = 20 or y = 10 leave no room
  // there and force the flips.
  const Shot shots[] = {
      {"tooltip-tail-bottom-right.png", {500, 400, 200, 20}, 0},
      {"tooltip-tail-bottom-left.png", {20, 400, 200, 20}, kFlipLeft},
      {"tooltip-tail-top-right.png", {500, 10, 200, 20}, kFlipUp},
      {"tooltip-tail-top-left.png", {20, 10, 200, 20}, kFlipLeft | kFlipUp},
  };
  tip_.SetText("Error 12: the rule \"expr\" is never used.\n<b>Markup</b> stays as typed.");
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.file);
    tip_.Hide();
    ShowVisible(shot.row);
    ASSERT_EQ(tip_.Geometry().flips, shot.flips);
    // 20 pixels more each way leave a white border of 10 around the balloon, which is drawn at
    // (10, 10). The region passed to render keeps the area outside body and tail white as well.
    QImage image(tip_.size() + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 255, 255));
    tip_.render(&image, QPoint(10, 10), tip_.Geometry().region);
    EXPECT_TRUE(image.save(QStringLiteral(TARVO_SCREENSHOT_DIR "/") + QString::fromLatin1(shot.file)));
  }
}

}  // namespace
}  // namespace tarvolex::ide
