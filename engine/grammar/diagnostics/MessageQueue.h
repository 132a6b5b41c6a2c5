// MessageQueue: the process-wide queue of diagnostics of the grammar compiler.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/base/Export.h"
#include "engine/grammar/diagnostics/ErrMessage.h"

namespace tarvolex {

// One queue for the whole process, created on first use and destroyed at unload.
// It keeps messages in the order they were added, drops exact duplicates and
// messages whose identifier is filtered, and owns the conflict records of the
// messages it holds.
//
// Threads: the build thread adds while other threads read, so every operation takes
// one lock. Messages() holds that lock for as long as its result lives; on the same
// thread no other queue operation may be called meanwhile (it would deadlock, and
// debug builds stop with an assertion).
class TARVOCORE_API MessageQueue {
 public:
  // Read access to the queued messages under the queue's lock.
  class TARVOCORE_API LockedMessages {
   public:
    LockedMessages(const LockedMessages&) = delete;
    LockedMessages& operator=(const LockedMessages&) = delete;
    ~LockedMessages();

    std::vector<ErrMessage>::const_iterator begin() const { return messages_.begin(); }
    std::vector<ErrMessage>::const_iterator end() const { return messages_.end(); }
    std::size_t size() const { return messages_.size(); }
    bool empty() const { return messages_.empty(); }
    const ErrMessage& operator[](std::size_t index) const { return messages_[index]; }

   private:
    friend class MessageQueue;
    LockedMessages(std::mutex& mutex, const std::vector<ErrMessage>& messages);

    std::unique_lock<std::mutex> lock_;
    const std::vector<ErrMessage>& messages_;
  };

  virtual ~MessageQueue();

  // Queues the message unless an equal one is queued or its identifier is filtered;
  // a refused message is destroyed with its conflict record. Only the refused
  // message's own record is freed: a queued message always keeps its record.
  static void Add(ErrMessage message);
  // The queued messages in the order added, locked while the result lives.
  static LockedMessages Messages();
  static bool Exist(const ErrMessage& message);
  static bool FilterExist(ErrMessage::MsgId id);
  static bool FilterExist(const ErrMessage& message);
  // Adds the identifier to the filters unless present; acts on messages added later.
  static void AddMsgFilter(ErrMessage::MsgId id);
  // Removes every occurrence of the identifier from the filters.
  static void RemoveMsgFilter(ErrMessage::MsgId id);
  static void CleanMsgFilters();
  // Non-zero filters the resolved shift-reduce reports (27 to 34); zero lets them in again.
  static void FilterResolvedSRConflicts(int filter);
  // True when no queued message is an error (type 2).
  static bool NoCriticalErrors();
  // Frees every queued message and its conflict record; the filters stay.
  static void Cleanup();
  // Cleanup, then empties the filters.
  static void Dispose();

 protected:
  MessageQueue() = default;
  MessageQueue(const MessageQueue&) {}
  MessageQueue& operator=(const MessageQueue&) { return *this; }

  // The queue's lock, and the two arrays it guards: hold GetLock() while using them.
  static std::mutex& GetLock();
  static std::vector<ErrMessage>* GetMsgArr();
  static std::vector<ErrMessage::MsgId>* GetMsgFilterArr();
};

}  // namespace tarvolex
