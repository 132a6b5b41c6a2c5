/*
 * Tests an object that carries numbered window messages to a handler on its own thread by way of
 * Qt's event queue. SendMessage returns the handler's answer, PostMessage only queues, and
 * SendAndWait blocks a worker until the handler has answered or the wait is ended early, which
 * yields 0. Queued messages run when a test calls sendPostedEvents or runs an event loop, so the
 * tests control the moment of delivery. Parser messages also carry an object whose ownership
 * passes to the handler on delivery.
 */
#include "ide/text/MessageTarget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include "engine/front/GPMessage.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

struct Received {
  unsigned message;
  WPARAM wParam;
  LPARAM lParam;
  // Tells a call handed over to the target's thread from one made directly on the worker.
  bool onTargetThread;
};

class MessageTargetTest : public ::testing::Test {
 protected:
  MessageTargetTest()
      : target_([this](unsigned message, WPARAM wParam, LPARAM lParam) {
          received_.push_back({message, wParam, lParam, QThread::currentThread() == target_.thread()});
          // Depends on both message and lParam, so a test recognises its own answer: 0x46C with 5
          // gives 0x471.
          return static_cast<LRESULT>(message) + lParam;
        }) {}

  // Declared before target_, whose handler writes to it, so that it is destroyed after the target.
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
      // Leaves out Qt's own events, whose types lie below QEvent::User (1000). Message 0x47E is
      // 1150 and is recorded.
      if (event->type() >= QEvent::User) types.push_back(event->type());
      // False lets the event travel on to the target; true would swallow it before the handler.
      return false;
    }
  } spy;
  target_.installEventFilter(&spy);

  target_.PostMessage(WM_PARSING_STARTED);
  target_.PostMessage(WM_PARSER_PROGRESS, 1, 10);
  target_.PostMessage(WM_PARSER_PROGRESS, 2, 10);
  target_.PostMessage(WM_PARSING_STOPPED, 7, 8);
  EXPECT_TRUE(received_.empty());

  // Takes out both queued progress messages, while the two around them stay and keep their order.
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
    // Queued, so that quit runs on the loop's thread, after the answer has been stored.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // The loop must run before the join: the worker waits for the handler, which needs this thread
  // to process events, so joining first would block both.
  loop.exec();
  worker.join();
  EXPECT_EQ(answer, static_cast<LRESULT>(WM_GRAMMAR_PARSING_COMPLETED) + 1);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_TRUE(received_[0].onTargetThread);
}

TEST_F(MessageTargetTest, SendAndWaitOnTheTargetThreadIsThePlainSend) {
  // Waiting here for its own queue would block the thread for good, so the handler is called
  // directly.
  EXPECT_EQ(target_.SendAndWait(WM_GRAMMAR_PARSING_COMPLETED, 0, 1),
            static_cast<LRESULT>(WM_GRAMMAR_PARSING_COMPLETED) + 1);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_TRUE(received_[0].onTargetThread);
}

// A worker waits in SendAndWait; each way of letting it go early answers 0 and drops the
// handler that has not begun.
TEST_F(MessageTargetTest, AWaitingSenderLetGoEarlyAnswersZeroAndItsHandlerNeverRuns) {
  struct Case {
    const char* how;
    std::function<void(MainWindowMessageTarget&, PendingSend&)> release;
  };
  const Case cases[] = {
      {"released", [](MainWindowMessageTarget&, PendingSend& pending) { pending.Release(); }},
      {"purged", [](MainWindowMessageTarget& target,
                    PendingSend&) { target.RemovePostedMessages(WM_GRAMMAR_PARSING_COMPLETED); }},
      {"closed", [](MainWindowMessageTarget& target, PendingSend&) { target.Close(); }},
  };
  for (const Case& row : cases) {
    received_.clear();
    // Each row needs its own target, because closing one ends its service to workers, as the next
    // test shows.
    MainWindowMessageTarget target([this](unsigned message, WPARAM wParam, LPARAM lParam) {
      received_.push_back({message, wParam, lParam, true});
      return LRESULT{7};
    });
    auto pending = std::make_shared<PendingSend>();
    // Starts at -1, so that a 0 afterwards must have come from SendAndWait.
    LRESULT answer = -1;
    std::thread worker([&] { answer = target.SendAndWait(WM_GRAMMAR_PARSING_COMPLETED, 0, 1, pending); });
    // Holds the test until the worker is really waiting. Otherwise the release could come before
    // the send and a different case would be tested.
    ASSERT_TRUE(target.WaitForWaitingSenders(1, std::chrono::seconds(60))) << row.how;
    row.release(target, *pending);
    worker.join();
    EXPECT_EQ(answer, 0) << row.how;
    // Delivers whatever is still queued, so an empty list means that the handler was dropped and
    // not merely late.
    QCoreApplication::sendPostedEvents(&target);
    EXPECT_TRUE(received_.empty()) << row.how;
    EXPECT_EQ(target.WaitingSenders(), 0) << row.how;
  }
}

TEST_F(MessageTargetTest, AfterCloseSendsFromWorkersAnswerZeroAtOnce) {
  target_.Close();
  LRESULT answer = -1;
  std::thread worker([&] { answer = target_.SendAndWait(WM_GRAMMAR_PARSING_COMPLETED, 0, 1); });
  // This thread processes no events while it joins, so the join returns only if the send does not
  // wait for the handler.
  worker.join();
  EXPECT_EQ(answer, 0);
  QCoreApplication::sendPostedEvents(&target_);
  EXPECT_TRUE(received_.empty());
}

TEST(MainWindowMessageTarget, DestroyedWhileAWorkerWaitsItLetsTheWorkerGo) {
  bool handled = false;
  auto target = std::make_unique<MainWindowMessageTarget>([&](unsigned, WPARAM, LPARAM) {
    handled = true;
    return LRESULT{1};
  });
  LRESULT answer = -1;
  // The worker uses a plain pointer, because reading the unique_ptr while reset changes it would
  // be a data race.
  MainWindowMessageTarget* sendTo = target.get();
  std::thread worker([&] { answer = sendTo->SendAndWait(WM_NEW_VERSION_AVAILABLE); });
  ASSERT_TRUE(target->WaitForWaitingSenders(1, std::chrono::seconds(60)));
  // The destructor runs while the worker is still inside SendAndWait and has to let it go, or the
  // join would hang.
  target.reset();
  worker.join();
  EXPECT_EQ(answer, 0);
  EXPECT_FALSE(handled);
}

// Counts its own end, so a test sees who freed it.
class CountedMessage : public GPMessage {
 public:
  explicit CountedMessage(int& deleted) : deleted_(deleted) {}
  ~CountedMessage() override { ++deleted_; }

 private:
  // Refers to the test's own counter, which can still be read after the message is gone.
  int& deleted_;
};

TEST(ParserMessageEvent, AnUndeliveredParserMessageIsFreedADeliveredOneIsTheHandlers) {
  int deleted = 0;
  std::vector<GPMessage*> taken;
  {
    MainWindowMessageTarget target([&](unsigned message, WPARAM, LPARAM lParam) {
      if (message == WM_PARSER_MESSAGE) taken.push_back(reinterpret_cast<GPMessage*>(lParam));
      return LRESULT{1};
    });
    // The pointer travels as an LPARAM. Until delivery the queued event owns the message and frees
    // it if it is dropped.
    target.PostMessage(WM_PARSER_MESSAGE, 0, reinterpret_cast<LPARAM>(new CountedMessage(deleted)));
    QCoreApplication::sendPostedEvents(&target);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(deleted, 0);  // the handler owns it now

    target.PostMessage(WM_PARSER_MESSAGE, 1, reinterpret_cast<LPARAM>(new CountedMessage(deleted)));
    target.RemovePostedMessages(WM_PARSER_MESSAGE);
    EXPECT_EQ(deleted, 1);  // purged

    // Left in the queue on purpose: the scope ends here, and destroying the target must free the
    // message.
    target.PostMessage(WM_PARSER_MESSAGE, 1, reinterpret_cast<LPARAM>(new CountedMessage(deleted)));
  }
  EXPECT_EQ(deleted, 2);  // still queued when the target went
  EXPECT_EQ(taken.size(), 1u);
  // The delivered message has outlived the target, and whoever took it from the handler must free
  // it. This brings the count from 2 to 3.
  taken[0]->Delete();
  EXPECT_EQ(deleted, 3);
}

TEST(WindowMessages, NumbersFollowWmUser) {
  // WM_USER is 0x400, so this is WM_USER + 101.
  EXPECT_EQ(WM_TEXTFILE_KIND_CHANGED, 0x465u);
  EXPECT_EQ(WM_PARSER_MESSAGE, 0x47Cu);
  EXPECT_EQ(WM_GRAMMAR_PARSING_COMPLETED, 0x4A8u);
  EXPECT_EQ(WM_DFA_LIMITS_WARNING, 0x4B0u);
}

}  // namespace
}  // namespace tarvolex::ide
