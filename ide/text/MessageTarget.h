// The main window as the receiver of window messages: IMessageTarget, and its Qt form
// MainWindowMessageTarget that the main frame installs. Tests install a recorder
// (testing/MessageRecorder.h).
#pragma once

#include <QEvent>
#include <QObject>
#include <cstdint>
#include <functional>

namespace tarvolex::ide {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

class IMessageTarget {
 public:
  virtual ~IMessageTarget() = default;
  // Runs the handler of the message and returns its answer; the caller waits for it.
  virtual LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;
  // Queues the message for the user-interface thread and returns at once.
  virtual void PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;
};

// A posted window message: its event type is the message number (WM_USER + offset).
class WindowMessageEvent : public QEvent {
 public:
  WindowMessageEvent(unsigned message, WPARAM wParam, LPARAM lParam)
      : QEvent(static_cast<QEvent::Type>(message)), message_(message), wParam_(wParam), lParam_(lParam) {}

  unsigned message() const { return message_; }
  WPARAM wParam() const { return wParam_; }
  LPARAM lParam() const { return lParam_; }

 private:
  unsigned message_;
  WPARAM wParam_;
  LPARAM lParam_;
};

// Delivers messages to one handler on the thread the target lives on (the user-interface
// thread). A message sent on that thread runs the handler at once; one sent from another
// thread is queued and the sender blocks until the handler has answered, so the handler
// must never wait for such a sender. A posted message becomes a WindowMessageEvent;
// messages still queued when the target is destroyed are dropped.
class MainWindowMessageTarget : public QObject, public IMessageTarget {
 public:
  using Handler = std::function<LRESULT(unsigned message, WPARAM wParam, LPARAM lParam)>;

  explicit MainWindowMessageTarget(Handler handler, QObject* parent = nullptr);

  LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) override;
  void PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) override;
  // Drops every queued posting of the message (the frame purges progress messages so).
  void RemovePostedMessages(unsigned message);

 protected:
  bool event(QEvent* event) override;

 private:
  Handler handler_;
};

}  // namespace tarvolex::ide
