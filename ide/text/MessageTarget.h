// The main window as the receiver of window messages: IMessageTarget, and its Qt form
// MainWindowMessageTarget that the main frame installs. Tests install a recorder
// (testing/MessageRecorder.h).
#pragma once

#include <QEvent>
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tarvolex {
class GPMessage;
}

namespace tarvolex::ide {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// One send that a worker thread waits for. Whoever holds it may let the sender go early
// with Release: the sender's answer is then 0 and a handler that has not begun never
// runs. Thread-safe.
class PendingSend {
 public:
  void Release();
  bool IsReleased() const;

  // The target's side: Begin is false once released (the handler is then dropped);
  // Finish hands the answer over; Wait blocks until either happened.
  bool Begin();
  void Finish(LRESULT answer);
  LRESULT Wait();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  bool answered_ = false;
  LRESULT answer_ = 0;
};

class IMessageTarget {
 public:
  virtual ~IMessageTarget() = default;
  // Runs the handler of the message and returns its answer; the caller waits for it.
  virtual LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;
  // Queues the message for the user-interface thread and returns at once. A posted
  // WM_PARSER_MESSAGE hands its GPMessage over: the target frees it when it is never
  // delivered, and its handler owns it once called.
  virtual void PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;
  // SendMessage from any thread, which pending (when given) can release early: then, or
  // when the target has closed, the answer is 0. A target without threads of its own
  // just sends.
  virtual LRESULT SendAndWait(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0,
                              const std::shared_ptr<PendingSend>& pending = nullptr) {
    if (pending && pending->IsReleased()) return 0;
    return SendMessage(message, wParam, lParam);
  }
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

// A posted WM_PARSER_MESSAGE: owns its GPMessage until the handler takes it, and frees
// it with GPMessage::Delete when it is deleted undelivered (purged, or still queued when
// the target goes).
class ParserMessageEvent : public WindowMessageEvent {
 public:
  ParserMessageEvent(WPARAM wParam, GPMessage* message);
  ~ParserMessageEvent() override;
  ParserMessageEvent(const ParserMessageEvent&) = delete;
  ParserMessageEvent& operator=(const ParserMessageEvent&) = delete;

  // Ownership passes to the caller.
  GPMessage* TakeMessage();

 private:
  GPMessage* message_;
};

// A message sent from a worker thread, queued for the target's thread. Deleted without
// having run (purged, or the target gone) it releases its sender.
class SendMessageEvent : public WindowMessageEvent {
 public:
  SendMessageEvent(unsigned message, WPARAM wParam, LPARAM lParam, std::shared_ptr<PendingSend> pending)
      : WindowMessageEvent(message, wParam, lParam), pending_(std::move(pending)) {}
  ~SendMessageEvent() override { pending_->Release(); }
  SendMessageEvent(const SendMessageEvent&) = delete;
  SendMessageEvent& operator=(const SendMessageEvent&) = delete;

  PendingSend& pending() { return *pending_; }

 private:
  std::shared_ptr<PendingSend> pending_;
};

// Delivers messages to one handler on the thread the target lives on (the user-interface
// thread). A message sent on that thread runs the handler at once; one sent from another
// thread is queued and the sender blocks until the handler has answered, the target
// closes, or its PendingSend is released. A posted message becomes a WindowMessageEvent
// (a ParserMessageEvent for WM_PARSER_MESSAGE); messages still queued when the target is
// destroyed are dropped, and their senders released.
//
// Shut-down: Close first, so that no worker waits for a handler that will never run;
// from then on sends from other threads answer 0 at once.
class MainWindowMessageTarget : public QObject, public IMessageTarget {
 public:
  using Handler = std::function<LRESULT(unsigned message, WPARAM wParam, LPARAM lParam)>;

  explicit MainWindowMessageTarget(Handler handler, QObject* parent = nullptr);
  ~MainWindowMessageTarget() override;

  LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) override;
  void PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) override;
  LRESULT SendAndWait(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0,
                      const std::shared_ptr<PendingSend>& pending = nullptr) override;
  // Drops every queued posting of the message (the frame purges progress messages so);
  // a dropped send lets its sender go with 0.
  void RemovePostedMessages(unsigned message);

  // Releases every waiting sender and makes later sends from other threads answer 0.
  void Close();
  bool IsClosed() const;
  // How many senders of other threads wait now (released ones not counted); WaitForWaitingSenders blocks until at
  // least count do, false when the limit passed first.
  int WaitingSenders() const;
  bool WaitForWaitingSenders(int count, std::chrono::milliseconds limit) const;

 protected:
  bool event(QEvent* event) override;

 private:
  int CountWaiting() const;  // under sendersMutex_

  Handler handler_;
  mutable std::mutex sendersMutex_;
  mutable std::condition_variable sendersChanged_;
  std::vector<std::shared_ptr<PendingSend>> waiting_;
  bool closed_ = false;
};

}  // namespace tarvolex::ide
