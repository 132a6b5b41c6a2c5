/*
 * Shows a balloon beside an anchor rectangle after a short delay and takes it down when the user
 * turns elsewhere. ShowAt computes the geometry once, stores it for painting and starts three
 * timers: one makes the window visible, the other two poll the mouse and the buttons, Alt key and
 * popups. Hide stops all three and clears the anchor, which ShowAt also uses to recognise a
 * repeated request. Pointer, keyboard, popup and screen state is read through input_.
 */
#include "ide/text/widgets/ToolTipWnd.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimerEvent>
#include <QToolTip>

namespace tarvolex::ide {

namespace {

constexpr int kQuickShowDelay = 20;
constexpr int kShowDelay = 250;
constexpr int kMouseCheckInterval = 50;
constexpr int kStateCheckInterval = 100;

// The part of the region within `width` pixels of its edge (FrameRgn's band).
QRegion EdgeBand(const QRegion& region, int width) {
  // A pixel stays in inner only if the pixels width away to its left, right, top and bottom also
  // belong to the region. For a 10 x 10 square and width 1, inner is 8 x 8 and the band is the
  // outermost ring.
  QRegion inner = region;
  inner &= region.translated(width, 0);
  inner &= region.translated(-width, 0);
  inner &= region.translated(0, width);
  inner &= region.translated(0, -width);
  return region.subtracted(inner);
}

}  // namespace

std::optional<QPoint> QtToolTipInput::CursorPos() const { return QCursor::pos(); }

Qt::MouseButtons QtToolTipInput::MouseButtons() const { return QGuiApplication::mouseButtons(); }

// Asks the window system for the current keys; keyboardModifiers() would only give the state as of
// the last event this application received.
Qt::KeyboardModifiers QtToolTipInput::Modifiers() const { return QGuiApplication::queryKeyboardModifiers(); }

QWidget* QtToolTipInput::ActivePopup() const { return QApplication::activePopupWidget(); }

QRect QtToolTipInput::ScreenRect(const QWidget* owner) const {
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  // Without a screen the null rectangle has left and top 0, so the flips are then decided against
  // 0.
  return screen ? screen->geometry() : QRect();
}

CToolTipWnd::CToolTipWnd(std::unique_ptr<IToolTipInput> input)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), input_(std::move(input)) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFont(QToolTip::font());
  icon_ = style()->standardIcon(QStyle::SP_MessageBoxInformation);
  // Any deactivation of the application (another application came to the front).
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) Hide();
  });
}

CToolTipWnd::~CToolTipWnd() = default;

// Set the text before ShowAt, which measures it for the window's size.
void CToolTipWnd::SetText(const QString& text) { text_ = text.trimmed(); }

bool CToolTipWnd::ShowAt(QWidget* owner, const QRect& rect, int xOffset) {
  bool quick = false;
  if (created_) {
    // Repeated calls for the same rectangle leave the running timers alone, so they don't restart
    // the delay.
    if (rect.normalized() == anchor_) return true;
    // Read before Hide, which makes the window invisible. A tip that was already showing moves to
    // its new place after 20 ms instead of 250.
    quick = isVisible();
    Hide();
  }
  if (!created_ || owner_ != owner) {
    // Passing the flags keeps this a top-level tooltip window; setParent without them would embed
    // it in the owner. As the Qt parent, the owner also deletes this widget when it is destroyed.
    setParent(owner, windowFlags());
    owner_ = owner;
    created_ = true;
  }

  BalloonInput in;
  in.textSize = fontMetrics().boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text_).size();
  in.hasIcon = !icon_.isNull();
  in.anchor = rect;
  in.xOffset = xOffset;
  in.screen = input_->ScreenRect(owner);
  geometry_ = ComputeBalloonGeometry(in);
  anchor_ = geometry_.anchor;

  setMask(geometry_.region);
  setGeometry(QRect(geometry_.topLeft, geometry_.size));
  setCursor(Qt::ArrowCursor);
  Start(Timer::Show, quick ? kQuickShowDelay : kShowDelay);
  // The checks start together with the delay, so they can cancel a tip not yet visible: if the
  // pointer leaves after 120 ms, the mouse check at about 150 ms calls Hide and the show timer
  // never fires.
  Start(Timer::MouseCheck, kMouseCheckInterval);
  Start(Timer::StateCheck, kStateCheckInterval);
  return true;
}

void CToolTipWnd::Hide() {
  if (!created_) return;
  StopAll();
  hide();
  // With the anchor cleared, a later ShowAt for the same rectangle starts afresh.
  anchor_ = QRect();
}

int CToolTipWnd::TimerInterval(Timer timer) const {
  const RunningTimer& running = const_cast<CToolTipWnd*>(this)->TimerOf(timer);
  return running.timer.isActive() ? running.interval : 0;
}

int CToolTipWnd::TimerId(Timer timer) const {
  return const_cast<CToolTipWnd*>(this)->TimerOf(timer).timer.timerId();
}

CToolTipWnd::RunningTimer& CToolTipWnd::TimerOf(Timer timer) {
  switch (timer) {
    case Timer::Show: return showTimer_;
    case Timer::MouseCheck: return mouseTimer_;
    case Timer::StateCheck: break;
  }
  return stateTimer_;
}

void CToolTipWnd::Start(Timer timer, int interval) {
  RunningTimer& running = TimerOf(timer);
  running.interval = interval;
  running.timer.start(interval, this);
}

void CToolTipWnd::StopAll() {
  for (RunningTimer* running : {&showTimer_, &mouseTimer_, &stateTimer_}) {
    running->timer.stop();
    running->interval = 0;
  }
}

void CToolTipWnd::timerEvent(QTimerEvent* event) {
  const int id = event->timerId();
  if (id == showTimer_.timer.timerId()) {
    OnShowTimer();
  } else if (id == mouseTimer_.timer.timerId()) {
    OnMouseCheck();
  } else if (id == stateTimer_.timer.timerId()) {
    OnStateCheck();
  } else {
    QWidget::timerEvent(event);
  }
}

void CToolTipWnd::OnShowTimer() {
  // These timers repeat, so this one is stopped at its first firing to act once.
  showTimer_.timer.stop();
  showTimer_.interval = 0;
  show();
  repaint();
}

void CToolTipWnd::OnMouseCheck() {
  const std::optional<QPoint> cursor = input_->CursorPos();
  // An unknown cursor position counts as outside the anchor.
  if (cursor && anchor_.contains(*cursor)) return;
  Hide();
}

void CToolTipWnd::OnStateCheck() {
  const bool buttonDown = (input_->MouseButtons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) != 0;
  const bool altDown = input_->Modifiers().testFlag(Qt::AltModifier);
  if (!buttonDown && !altDown) {
    QWidget* popup = input_->ActivePopup();
    // A popup menu hides the tip unless the tip belongs to that very menu.
    if (!popup || popup == this || popup == owner_) return;
  }
  Hide();
}

void CToolTipWnd::paintEvent(QPaintEvent*) {
  const QPalette& colours = palette();
  const QRegion& region = geometry_.region;
  QPainter painter(this);
  painter.setClipRegion(region);
  painter.fillRect(rect(), colours.color(QPalette::ToolTipBase));
  constexpr int kFrameWidth = 3;
  // The wide band goes first and the one-pixel band over it, leaving a shadow line outside and two
  // pixels of the button colour within.
  for (const QRect& band : EdgeBand(region, kFrameWidth)) painter.fillRect(band, colours.color(QPalette::Button));
  for (const QRect& band : EdgeBand(region, 1)) painter.fillRect(band, colours.color(QPalette::Shadow));

  if (!icon_.isNull()) {
    icon_.paint(&painter, QRect(geometry_.iconTopLeft, QSize(BalloonMetrics::kIconSize, BalloonMetrics::kIconSize)));
  }
  painter.setPen(colours.color(QPalette::ToolTipText));
  painter.setFont(font());
  // drawText with a rectangle: plain text, lines broken only at line feeds.
  const QRect textRect(geometry_.textTopLeft, QPoint(width() - 1, height() - 1));
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text_);
}

}  // namespace tarvolex::ide
