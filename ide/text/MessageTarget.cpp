#include "ide/text/MessageTarget.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

#include "engine/front/GPMessage.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {
namespace {

bool IsMessageNumber(unsigned message) { return message >= QEvent::User && message <= QEvent::MaxUser; }

}  // namespace

void PendingSend::Release() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (answered_) return;
  released_ = true;
  changed_.notify_all();
}

bool PendingSend::IsReleased() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return released_;
}

bool PendingSend::Begin() {
  std::lock_guard<std::mutex> lock(mutex_);
  return !released_;
}

void PendingSend::Finish(LRESULT answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (released_) return;
  answer_ = answer;
  answered_ = true;
  changed_.notify_all();
}

LRESULT PendingSend::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return answered_ || released_; });
  return answered_ ? answer_ : 0;
}

ParserMessageEvent::ParserMessageEvent(WPARAM wParam, GPMessage* message)
    : WindowMessageEvent(WM_PARSER_MESSAGE, wParam, reinterpret_cast<LPARAM>(message)), message_(message) {}

ParserMessageEvent::~ParserMessageEvent() {
  if (message_ != nullptr) message_->Delete();
}

GPMessage* ParserMessageEvent::TakeMessage() { return std::exchange(message_, nullptr); }

MainWindowMessageTarget::MainWindowMessageTarget(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {}

MainWindowMessageTarget::~MainWindowMessageTarget() {
  Close();
  // The released senders still leave through this object's lock.
  std::unique_lock<std::mutex> lock(sendersMutex_);
  sendersChanged_.wait(lock, [this] { return waiting_.empty(); });
}

LRESULT MainWindowMessageTarget::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  Q_ASSERT_X(IsMessageNumber(message), "SendMessage", "window messages are numbered from WM_USER");
  if (QThread::currentThread() == thread()) return handler_ ? handler_(message, wParam, lParam) : 0;
  return SendAndWait(message, wParam, lParam);
}

LRESULT MainWindowMessageTarget::SendAndWait(unsigned message, WPARAM wParam, LPARAM lParam,
                                             const std::shared_ptr<PendingSend>& pending) {
  Q_ASSERT_X(IsMessageNumber(message), "SendAndWait", "window messages are numbered from WM_USER");
  if (pending && pending->IsReleased()) return 0;
  if (QThread::currentThread() == thread()) {
    if (IsClosed()) return 0;
    return handler_ ? handler_(message, wParam, lParam) : 0;
  }
  std::shared_ptr<PendingSend> waiting = pending ? pending : std::make_shared<PendingSend>();
  {
    // Queued before it counts as waiting, so that whoever sees it waiting finds its
    // event in the queue.
    std::lock_guard<std::mutex> lock(sendersMutex_);
    if (closed_) return 0;
    waiting_.push_back(waiting);
    QCoreApplication::postEvent(this, new SendMessageEvent(message, wParam, lParam, waiting));
    sendersChanged_.notify_all();
  }
  const LRESULT answer = waiting->Wait();
  std::lock_guard<std::mutex> lock(sendersMutex_);
  waiting_.erase(std::find(waiting_.begin(), waiting_.end(), waiting));
  sendersChanged_.notify_all();
  return answer;
}

void MainWindowMessageTarget::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  Q_ASSERT_X(IsMessageNumber(message), "PostMessage", "window messages are numbered from WM_USER");
  if (message == WM_PARSER_MESSAGE) {
    QCoreApplication::postEvent(this, new ParserMessageEvent(wParam, reinterpret_cast<GPMessage*>(lParam)));
  } else {
    QCoreApplication::postEvent(this, new WindowMessageEvent(message, wParam, lParam));
  }
}

void MainWindowMessageTarget::RemovePostedMessages(unsigned message) {
  QCoreApplication::removePostedEvents(this, static_cast<int>(message));
}

void MainWindowMessageTarget::Close() {
  std::vector<std::shared_ptr<PendingSend>> waiting;
  {
    std::lock_guard<std::mutex> lock(sendersMutex_);
    closed_ = true;
    waiting = waiting_;
  }
  for (const std::shared_ptr<PendingSend>& sender : waiting) sender->Release();
}

bool MainWindowMessageTarget::IsClosed() const {
  std::lock_guard<std::mutex> lock(sendersMutex_);
  return closed_;
}

int MainWindowMessageTarget::WaitingSenders() const {
  std::lock_guard<std::mutex> lock(sendersMutex_);
  return CountWaiting();
}

bool MainWindowMessageTarget::WaitForWaitingSenders(int count, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(sendersMutex_);
  return sendersChanged_.wait_for(lock, limit, [&] { return CountWaiting() >= count; });
}

int MainWindowMessageTarget::CountWaiting() const {
  // A released sender is on its way out.
  return static_cast<int>(
      std::count_if(waiting_.begin(), waiting_.end(),
                    [](const std::shared_ptr<PendingSend>& sender) { return !sender->IsReleased(); }));
}

bool MainWindowMessageTarget::event(QEvent* event) {
  if (auto* sent = dynamic_cast<SendMessageEvent*>(event)) {
    // A released send is dropped: its sender has gone on.
    if (sent->pending().Begin()) {
      sent->pending().Finish(handler_ ? handler_(sent->message(), sent->wParam(), sent->lParam()) : 0);
    }
    return true;
  }
  if (auto* parserMessage = dynamic_cast<ParserMessageEvent*>(event)) {
    if (handler_) {
      GPMessage* message = parserMessage->TakeMessage();
      handler_(parserMessage->message(), parserMessage->wParam(), reinterpret_cast<LPARAM>(message));
    }
    return true;
  }
  if (auto* posted = dynamic_cast<WindowMessageEvent*>(event)) {
    if (handler_) handler_(posted->message(), posted->wParam(), posted->lParam());
    return true;
  }
  return QObject::event(event);
}

}  // namespace tarvolex::ide
