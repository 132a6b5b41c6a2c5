// CToolTipWnd: a balloon next to a rectangle of an owner window, with the information
// icon at its left; it shows after a short delay and hides itself when the mouse leaves
// the rectangle, a button or Alt is pressed, or the application is deactivated.
#pragma once

#include <QBasicTimer>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "ide/text/widgets/BalloonGeometry.h"

namespace tarvolex::ide {

// What the tooltip asks about the mouse, the keyboard and the screens; tests replace it.
class IToolTipInput {
 public:
  virtual ~IToolTipInput() = default;
  // Screen coordinates; empty when the position is unknown.
  virtual std::optional<QPoint> CursorPos() const = 0;
  virtual Qt::MouseButtons MouseButtons() const = 0;
  virtual Qt::KeyboardModifiers Modifiers() const = 0;
  // The open popup menu, or null.
  virtual QWidget* ActivePopup() const = 0;
  // The geometry of the screen the owner lies on (of the primary screen without owner).
  virtual QRect ScreenRect(const QWidget* owner) const = 0;
};

// The application's own state.
class QtToolTipInput : public IToolTipInput {
 public:
  std::optional<QPoint> CursorPos() const override;
  Qt::MouseButtons MouseButtons() const override;
  Qt::KeyboardModifiers Modifiers() const override;
  QWidget* ActivePopup() const override;
  QRect ScreenRect(const QWidget* owner) const override;
};

// Texts are drawn as plain text: they come from diagnostics and may hold markup.
class CToolTipWnd : public QWidget {
 public:
  enum class Timer { Show = 669, MouseCheck = 671, StateCheck = 673 };

  explicit CToolTipWnd(std::unique_ptr<IToolTipInput> input = std::make_unique<QtToolTipInput>());
  ~CToolTipWnd() override;

  // Stores the text trimmed of white space (blanks and line feeds) at both ends.
  void SetText(const QString& text);
  const QString& GetText() const { return text_; }

  // Shows the balloon for the rectangle (screen coordinates) of the owner: at once
  // positioned, visible after the show delay (20 ms when a tip was visible, else
  // 250 ms). The same rectangle again changes nothing. The tooltip becomes a child
  // window of the owner, so it must not outlive the owner (a member of it does not).
  // True: Qt creates the window when it is first shown, which cannot fail here.
  bool ShowAt(QWidget* owner, const QRect& rect, int xOffset);
  // Stops the timers, hides the balloon and forgets the rectangle.
  void Hide();

  const BalloonGeometry& Geometry() const { return geometry_; }
  const QRect& AnchorRect() const { return anchor_; }
  // The timer's interval in ms while it runs, else 0; and its id for timer events.
  int TimerInterval(Timer timer) const;
  int TimerId(Timer timer) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct RunningTimer {
    QBasicTimer timer;
    int interval = 0;
  };
  RunningTimer& TimerOf(Timer timer);
  void Start(Timer timer, int interval);
  void StopAll();
  void OnShowTimer();
  void OnMouseCheck();
  void OnStateCheck();

  std::unique_ptr<IToolTipInput> input_;
  QIcon icon_;
  QString text_;
  bool created_ = false;   // shown once; the owner is the parent since then
  QPointer<QWidget> owner_;
  QRect anchor_;
  BalloonGeometry geometry_;
  RunningTimer showTimer_;
  RunningTimer mouseTimer_;
  RunningTimer stateTimer_;
};

}  // namespace tarvolex::ide
