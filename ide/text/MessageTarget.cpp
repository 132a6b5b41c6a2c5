#include "ide/text/MessageTarget.h"

#include <QCoreApplication>
#include <QThread>

namespace tarvolex::ide {
namespace {

bool IsMessageNumber(unsigned message) { return message >= QEvent::User && message <= QEvent::MaxUser; }

}  // namespace

MainWindowMessageTarget::MainWindowMessageTarget(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {}

LRESULT MainWindowMessageTarget::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  Q_ASSERT_X(IsMessageNumber(message), "SendMessage", "window messages are numbered from WM_USER");
  if (QThread::currentThread() == thread()) return handler_ ? handler_(message, wParam, lParam) : 0;
  LRESULT answer = 0;
  QMetaObject::invokeMethod(
      this, [this, message, wParam, lParam, &answer] { answer = handler_ ? handler_(message, wParam, lParam) : 0; },
      Qt::BlockingQueuedConnection);
  return answer;
}

void MainWindowMessageTarget::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  Q_ASSERT_X(IsMessageNumber(message), "PostMessage", "window messages are numbered from WM_USER");
  QCoreApplication::postEvent(this, new WindowMessageEvent(message, wParam, lParam));
}

void MainWindowMessageTarget::RemovePostedMessages(unsigned message) {
  QCoreApplication::removePostedEvents(this, static_cast<int>(message));
}

bool MainWindowMessageTarget::event(QEvent* event) {
  if (auto* posted = dynamic_cast<WindowMessageEvent*>(event)) {
    if (handler_) handler_(posted->message(), posted->wParam(), posted->lParam());
    return true;
  }
  return QObject::event(event);
}

}  // namespace tarvolex::ide
