// The process-wide diagnostics queue: duplicates, filters, errors, ownership, threads.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/diagnostics/testing/QueuedMessages.h"

namespace tarvolex {
namespace {

// A conflict record that counts the live instances, to see which ones are freed.
class CountedConflict : public ConflictInfo {
 public:
  CountedConflict() { ++live; }
  // Overrides a virtual destructor, so a record deleted through a ConflictInfo pointer, as the
  // messages hold it, is counted too.
  ~CountedConflict() override { --live; }
  // Atomic because several writer threads create records at once in the last test.
  static inline std::atomic<int> live = 0;
};

std::unique_ptr<ConflictInfo> Record() { return std::make_unique<CountedConflict>(); }

// A shift-reduce report with its two locations, as the parse-table builder makes it.
ErrMessage ShiftReduce(ErrMessage::MsgId id, std::unique_ptr<ConflictInfo> record = nullptr) {
  // The names and locations are fixed, so two reports with the same identifier and no record are
  // equal.
  return ErrMessage(id == kMsgShiftReduceNonassoc || id == kMsgShiftReduceNoPrec ? 1 : 0, id, u"'+'",
                    ItemCoord(10, 2, 3, 3), u"expr : expr '+' expr", ItemCoord(40, 5, 1, 20), std::move(record));
}

using testing::QueuedIds;

class MessageQueueTest : public ::testing::Test {
 protected:
  // The queue belongs to the process, so messages and filters of an earlier test could still be
  // there. Dispose has to come before the reset: freeing left-over records afterwards would push
  // the count below zero.
  void SetUp() override {
    MessageQueue::Dispose();
    CountedConflict::live = 0;
  }
  void TearDown() override {
    MessageQueue::Dispose();
    EXPECT_EQ(CountedConflict::live, 0) << "a conflict record outlived the queue";
  }
};

// The third message equals the first and is dropped. The fourth differs only in the case of a
// letter and the fifth only in the length, 5 for 4, so both stay and four remain.
TEST_F(MessageQueueTest, EqualMessagesAreQueuedOnceInOrder) {
  MessageQueue::Add(ErrMessage(2, kMsgUnresolvedItem, u"item", ItemCoord(0, 1, 1, 4)));
  MessageQueue::Add(ErrMessage(1, kMsgUnreferencedToken, u"TOKEN", ItemCoord(9, 2, 1, 5)));
  MessageQueue::Add(ErrMessage(2, kMsgUnresolvedItem, u"item", ItemCoord(0, 1, 1, 4)));
  MessageQueue::Add(ErrMessage(2, kMsgUnresolvedItem, u"Item", ItemCoord(0, 1, 1, 4)));
  MessageQueue::Add(ErrMessage(2, kMsgUnresolvedItem, u"item", ItemCoord(0, 1, 1, 5)));
  EXPECT_EQ(QueuedIds(),
            (std::vector<int>{kMsgUnresolvedItem, kMsgUnreferencedToken, kMsgUnresolvedItem, kMsgUnresolvedItem}));
  EXPECT_TRUE(MessageQueue::Exist(ErrMessage(1, kMsgUnreferencedToken, u"TOKEN", ItemCoord(9, 2, 1, 5))));
  EXPECT_FALSE(MessageQueue::Exist(ErrMessage(1, kMsgUnreferencedToken, u"TOKEN", ItemCoord(9, 2, 2, 5))));
}

TEST_F(MessageQueueTest, ConflictReportsWithTheirOwnRecordsAreAllKept) {
  MessageQueue::Add(ShiftReduce(kMsgShiftReduceNoPrec, Record()));
  MessageQueue::Add(ShiftReduce(kMsgShiftReduceNoPrec, Record()));
  MessageQueue::Add(ShiftReduce(kMsgShiftReduceNoPrec));
  MessageQueue::Add(ShiftReduce(kMsgShiftReduceNoPrec));  // equal to the one before: dropped
  // Four were added and one dropped. The first two agree in every field but the record, and having
  // a record each keeps them apart.
  EXPECT_EQ(QueuedIds().size(), 3u);
  EXPECT_EQ(CountedConflict::live, 2);
  {
    // The block ends the use of this result before Cleanup frees the records reached through it.
    auto messages = MessageQueue::Messages();
    EXPECT_NE(messages[0].GetConflictInfo(), nullptr);
    EXPECT_NE(messages[0].GetConflictInfo(), messages[1].GetConflictInfo());
    EXPECT_EQ(messages[2].GetConflictInfo(), nullptr);
  }
  MessageQueue::Cleanup();
  EXPECT_EQ(CountedConflict::live, 0);
}

// A refused message frees only its own record; the records of queued messages stay
// usable (the sanitizer build turns any use after free here into a failure).
TEST_F(MessageQueueTest, RefusedMessagesFreeOnlyTheirOwnRecords) {
  MessageQueue::Add(ShiftReduce(kMsgResolvedShift, Record()));
  // Filters act when a message is added, so the report already in the queue stays. The number 27
  // is the identifier of that same kind of report.
  MessageQueue::AddMsgFilter(27);
  MessageQueue::Add(ShiftReduce(kMsgResolvedShift, Record()));  // filtered
  MessageQueue::Add(ShiftReduce(kMsgResolvedShift, Record()));  // filtered, and equal in its fields to the queued one
  // Three records were made and two went with their refused messages, which leaves one.
  EXPECT_EQ(CountedConflict::live, 1);
  auto messages = MessageQueue::Messages();
  ASSERT_EQ(messages.size(), 1u);
  ConflictInfo* kept = messages[0].GetConflictInfo();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetText(), u"Shift-Reduce conflict on the token \"\"");
}

TEST_F(MessageQueueTest, ResolvedShiftReduceFilterDropsOnlyTheResolvedReports) {
  MessageQueue::Add(ShiftReduce(kMsgResolvedReduce, Record()));  // before the filter: stays
  MessageQueue::FilterResolvedSRConflicts(1);
  // The loop adds identifiers 23 to 35, thirteen reports. The eight resolved ones, 27 to 34, are
  // dropped and five stay, which makes six with the one queued before the filter.
  for (ErrMessage::MsgId id = kMsgShiftReduceNoPrec; id <= kMsgShiftReduceNonassoc; ++id) {
    MessageQueue::Add(ShiftReduce(id, Record()));
  }
  EXPECT_EQ(QueuedIds(),
            (std::vector<int>{kMsgResolvedReduce, kMsgShiftReduceNoPrec, kMsgShiftReduceGlr,
                              kMsgShiftReduceNoPrecInline, kMsgShiftReduceGlrInline, kMsgShiftReduceNonassoc}));
  EXPECT_EQ(CountedConflict::live, 6) << "the dropped reports' records must be freed";
  for (ErrMessage::MsgId id = kMsgResolvedShift; id <= kMsgResolvedShiftRightAssocInline; ++id) {
    // A filter can be asked for by identifier or by message, and both forms must agree.
    EXPECT_TRUE(MessageQueue::FilterExist(id)) << id;
    EXPECT_TRUE(MessageQueue::FilterExist(ShiftReduce(id))) << id;
  }
  // These are the neighbours just outside the range 27 to 34.
  EXPECT_FALSE(MessageQueue::FilterExist(26));
  EXPECT_FALSE(MessageQueue::FilterExist(35));

  MessageQueue::FilterResolvedSRConflicts(0);
  MessageQueue::Add(ShiftReduce(kMsgResolvedReduceSamePrec, Record()));
  EXPECT_EQ(QueuedIds().back(), kMsgResolvedReduceSamePrec);
  EXPECT_FALSE(MessageQueue::FilterExist(27));
}

TEST_F(MessageQueueTest, FiltersAreKeptOnceAndRemovedCompletely) {
  // The filter for 8 is added twice and removed once. If it were stored twice, one would be left
  // and message 8 would still be refused.
  MessageQueue::AddMsgFilter(8);
  MessageQueue::AddMsgFilter(8);
  MessageQueue::AddMsgFilter(14);
  MessageQueue::RemoveMsgFilter(8);
  EXPECT_FALSE(MessageQueue::FilterExist(8));
  EXPECT_TRUE(MessageQueue::FilterExist(14));
  MessageQueue::Add(ErrMessage(1, kMsgUnreferencedToken, u"TOKEN"));
  MessageQueue::Add(ErrMessage(1, kMsgPrecWithoutLevel, u"TOKEN"));
  EXPECT_EQ(QueuedIds(), (std::vector<int>{kMsgUnreferencedToken}));
  MessageQueue::CleanMsgFilters();
  EXPECT_FALSE(MessageQueue::FilterExist(14));
}

TEST_F(MessageQueueTest, OnlyAnErrorIsCritical) {
  EXPECT_TRUE(MessageQueue::NoCriticalErrors());
  // The types of these four messages, 0, 1, 1 and 0, add up to 2, the type of an error. None of
  // them is one, so the check has to look at each message by itself.
  MessageQueue::Add(ErrMessage(0, kMsgTabInExpression, ItemCoord(0, 1, 1, 0)));
  MessageQueue::Add(ErrMessage(1, kMsgUnreferencedToken, u"A"));
  MessageQueue::Add(ErrMessage(1, kMsgUnreferencedToken, u"B"));
  MessageQueue::Add(ShiftReduce(kMsgShiftReduceGlr, Record()));
  EXPECT_TRUE(MessageQueue::NoCriticalErrors());
  MessageQueue::Add(ErrMessage(2, kMsgUnreferencedRule, u"rule"));
  EXPECT_FALSE(MessageQueue::NoCriticalErrors());
  MessageQueue::Cleanup();
  EXPECT_TRUE(MessageQueue::NoCriticalErrors());
}

TEST_F(MessageQueueTest, CleanupKeepsTheFiltersAndDisposeClearsThem) {
  MessageQueue::FilterResolvedSRConflicts(1);
  MessageQueue::Add(ShiftReduce(kMsgShiftReduceNoPrec, Record()));
  MessageQueue::Cleanup();
  EXPECT_TRUE(MessageQueue::Messages().empty());
  EXPECT_EQ(CountedConflict::live, 0);

  // Refused by the filter set at the start, since Cleanup empties the queue but not the filters.
  MessageQueue::Add(ShiftReduce(kMsgResolvedShiftInline, Record()));
  EXPECT_TRUE(MessageQueue::Messages().empty()) << "the filter must survive Cleanup";

  MessageQueue::Add(ShiftReduce(kMsgShiftReduceNoPrec, Record()));
  MessageQueue::Dispose();
  EXPECT_TRUE(MessageQueue::Messages().empty());
  EXPECT_EQ(CountedConflict::live, 0);
  // The same kind of report is accepted now, which shows that Dispose removed the filters too.
  MessageQueue::Add(ShiftReduce(kMsgResolvedShiftInline, Record()));
  EXPECT_EQ(QueuedIds(), (std::vector<int>{kMsgResolvedShiftInline}));
}

// Writers on several threads add while a reader walks the queue; every distinct
// message arrives once, each writer's messages in its order, and a message that all
// writers add is queued once.
TEST_F(MessageQueueTest, ConcurrentWritersAndReaderSeeAConsistentQueue) {
  constexpr int kWriters = 4;
  constexpr int kPerWriter = 200;
  // Counts the four writers and the reader, so none of them starts before all five are running.
  std::latch start(kWriters + 1);
  std::vector<std::thread> threads;
  for (int writer = 0; writer < kWriters; ++writer) {
    // The writer number is captured by value because the loop variable changes while the thread
    // runs; the latch can be captured by reference, as the threads are joined before it goes away.
    threads.emplace_back([&start, writer] {
      start.arrive_and_wait();
      for (int i = 0; i < kPerWriter; ++i) {
        MessageQueue::Add(ErrMessage(1, kMsgUnreferencedToken, u"shared"));
        // The location carries the sender: the line is the writer and the offset its running
        // number. Only writer 0 sends errors, which the last part of the test relies on.
        MessageQueue::Add(ErrMessage(writer == 0 ? 2 : 1, kMsgShiftReduceNoPrec, u"token", ItemCoord(i, writer, i, 1),
                                     u"rule", ItemCoord(), Record()));
      }
    });
  }
  // 4 writers times 200 messages, plus the one shared message, gives 801.
  constexpr std::size_t kExpected = kWriters * kPerWriter + 1;
  std::vector<int> lastSeen(kWriters, -1);
  bool ordered = true;
  threads.emplace_back([&] {
    start.arrive_and_wait();
    std::size_t seen = 0;
    while (seen < kExpected) {
      // Each walk starts at the front of the queue, so the running numbers start again at -1.
      std::vector<int> next(kWriters, -1);
      auto messages = MessageQueue::Messages();
      for (const ErrMessage& message : messages) {
        // The shared message has no location, so its line is -1 and would index outside next.
        if (message.GetId() != 23) {
          continue;
        }
        int& last = next[message.GetCoord0().line];
        // Each writer's offsets have to rise by one without a gap: after 4 only 5 will do.
        ordered = ordered && message.GetCoord0().offset == last + 1 && message.GetConflictInfo() != nullptr;
        last = message.GetCoord0().offset;
      }
      seen = messages.size();
      lastSeen = next;
    }
  });
  // The reader writes ordered and lastSeen without a lock, so they may be read only after the
  // join.
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_TRUE(ordered);
  EXPECT_EQ(lastSeen, std::vector<int>(kWriters, kPerWriter - 1));
  EXPECT_EQ(MessageQueue::Messages().size(), kExpected);
  EXPECT_FALSE(MessageQueue::NoCriticalErrors());
  // Each of the 800 distinct messages owns a record; the shared one has none.
  EXPECT_EQ(CountedConflict::live, kWriters * kPerWriter);
}

}  // namespace
}  // namespace tarvolex
