#include "ide/text/MessageTarget.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include "ide/text/WindowMessages.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

struct Received {
  unsigned message;
  WPARAM wParam;
  LPARAM lParam;
  bool onTargetThread;
};

class MessageTargetTest : public ::testing::Test {
 protected:
  MessageTargetTest()
      : target_([this](unsigned message, WPARAM wParam, LPARAM lParam) {
          received_.push_back({message, wParam, lParam, QThread::currentThread() == target_.thread()});
          return static_cast<LRESULT>(message) + lParam;
        }) {}

  std::vector<Received> received_;
  MainWindowMessageTarget target_;
};

TEST_F(MessageTargetTest, SendRunsTheHandlerAtOnceAndReturnsItsAnswer) {
  EXPECT_EQ(target_.SendMessage(WM_OUTPUT_TEXT, 0, 5), static_cast<LRESULT>(WM_OUTPUT_TEXT) + 5);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].message, 0x46Cu);
}

TEST_F(MessageTargetTest, PostQueuesAnEventTypedByTheNumber) {
  struct TypeSpy : QObject {
    std::vector<int> types;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() >= QEvent::User) types.push_back(event->type());
      return false;
    }
  } spy;
  target_.installEventFilter(&spy);

  target_.PostMessage(WM_PARSING_STARTED);
  target_.PostMessage(WM_PARSER_PROGRESS, 1, 10);
  target_.PostMessage(WM_PARSER_PROGRESS, 2, 10);
  target_.PostMessage(WM_PARSING_STOPPED, 7, 8);
  EXPECT_TRUE(received_.empty());

  target_.RemovePostedMessages(WM_PARSER_PROGRESS);
  QCoreApplication::sendPostedEvents(&target_);
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_EQ(received_[0].message, 0x47Eu);
  EXPECT_EQ(received_[1].message, 0x480u);
  EXPECT_EQ(received_[1].wParam, 7u);
  EXPECT_EQ(received_[1].lParam, 8);
  EXPECT_EQ(spy.types, (std::vector<int>{0x47E, 0x480}));
}

TEST_F(MessageTargetTest, SendFromAWorkerWaitsForTheHandlerOnTheTargetThread) {
  QEventLoop loop;
  LRESULT answer = 0;
  std::thread worker([&] {
    answer = target_.SendMessage(WM_GRAMMAR_PARSING_COMPLETED, 0, 1);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  EXPECT_EQ(answer, static_cast<LRESULT>(WM_GRAMMAR_PARSING_COMPLETED) + 1);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_TRUE(received_[0].onTargetThread);
}

TEST(WindowMessages, NumbersFollowWmUser) {
  EXPECT_EQ(WM_TEXTFILE_KIND_CHANGED, 0x465u);
  EXPECT_EQ(WM_PARSER_MESSAGE, 0x47Cu);
  EXPECT_EQ(WM_GRAMMAR_PARSING_COMPLETED, 0x4A8u);
  EXPECT_EQ(WM_DFA_LIMITS_WARNING, 0x4B0u);
}

}  // namespace
}  // namespace tarvolex::ide
