#include "engine/grammar/diagnostics/MessageQueue.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace tarvolex {

namespace {

// The resolved shift-reduce reports, with and without the token's location.
constexpr ErrMessage::MsgId kFirstResolvedShiftReduce = kMsgResolvedShift;
constexpr ErrMessage::MsgId kLastResolvedShiftReduce = kMsgResolvedShiftRightAssocInline;

constexpr ErrMessage::Type kErrorType = 2;

// The duplicate check of Add looks messages up by the hash of their identity
// (ErrMessage::IdentityHash), so a build that queues many messages stays
// linear. The index covers the first indexedCount messages; a message array
// changed in size behind the index's back (through GetMsgArr) is indexed anew.
struct QueueState {
  std::mutex mutex;
  std::vector<ErrMessage> messages;
  std::vector<ErrMessage::MsgId> filters;
  std::unordered_multimap<std::uint64_t, std::size_t> index;
  std::size_t indexedCount = 0;
};

QueueState& State() {
  static QueueState state;
  return state;
}

// How many LockedMessages this thread holds; a queue call meanwhile would deadlock.
thread_local int readersOnThisThread = 0;

std::unique_lock<std::mutex> LockQueue() {
  assert(readersOnThisThread == 0 && "MessageQueue called while this thread holds MessageQueue::Messages()");
  return std::unique_lock<std::mutex>(State().mutex);
}

bool ContainsFilter(const QueueState& state, ErrMessage::MsgId id) {
  return std::find(state.filters.begin(), state.filters.end(), id) != state.filters.end();
}

void UpdateIndex(QueueState& state) {
  if (state.indexedCount == state.messages.size()) return;
  if (state.indexedCount > state.messages.size()) {
    state.index.clear();
    state.indexedCount = 0;
  }
  for (; state.indexedCount < state.messages.size(); ++state.indexedCount) {
    state.index.emplace(state.messages[state.indexedCount].IdentityHash(), state.indexedCount);
  }
}

bool ContainsMessage(QueueState& state, const ErrMessage& message, std::uint64_t hash) {
  UpdateIndex(state);
  const auto range = state.index.equal_range(hash);
  for (auto entry = range.first; entry != range.second; ++entry) {
    if (entry->second < state.messages.size() && state.messages[entry->second] == message) return true;
  }
  return false;
}

bool ContainsMessage(QueueState& state, const ErrMessage& message) {
  return ContainsMessage(state, message, message.IdentityHash());
}

void AddFilterLocked(QueueState& state, ErrMessage::MsgId id) {
  if (!ContainsFilter(state, id)) {
    state.filters.push_back(id);
  }
}

void RemoveFilterLocked(QueueState& state, ErrMessage::MsgId id) {
  state.filters.erase(std::remove(state.filters.begin(), state.filters.end(), id), state.filters.end());
}

// Empties the message array under the lock and hands the messages back, so that
// their conflict records are freed after the lock is released.
std::vector<ErrMessage> TakeMessages() {
  std::vector<ErrMessage> taken;
  auto lock = LockQueue();
  taken.swap(State().messages);
  State().index.clear();
  State().indexedCount = 0;
  return taken;
}

}  // namespace

MessageQueue::LockedMessages::LockedMessages(std::mutex& mutex, const std::vector<ErrMessage>& messages)
    : lock_(mutex), messages_(messages) {
  ++readersOnThisThread;
}

MessageQueue::LockedMessages::~LockedMessages() { --readersOnThisThread; }

MessageQueue::~MessageQueue() = default;

void MessageQueue::Add(ErrMessage message) {
  {
    auto lock = LockQueue();
    QueueState& state = State();
    if (ContainsFilter(state, message.GetId())) return;
    const std::uint64_t hash = message.IdentityHash();
    if (!ContainsMessage(state, message, hash)) {
      state.messages.push_back(std::move(message));
      state.index.emplace(hash, state.indexedCount++);
      return;
    }
  }
  // Refused: the message leaves scope here with its own conflict record, outside the
  // lock. An equal queued message never shares that record, since records have a
  // single owner.
}

MessageQueue::LockedMessages MessageQueue::Messages() {
  assert(readersOnThisThread == 0 && "MessageQueue::Messages() taken twice on one thread");
  QueueState& state = State();
  return LockedMessages(state.mutex, state.messages);
}

bool MessageQueue::Exist(const ErrMessage& message) {
  auto lock = LockQueue();
  return ContainsMessage(State(), message);
}

bool MessageQueue::FilterExist(ErrMessage::MsgId id) {
  auto lock = LockQueue();
  return ContainsFilter(State(), id);
}

bool MessageQueue::FilterExist(const ErrMessage& message) { return FilterExist(message.GetId()); }

void MessageQueue::AddMsgFilter(ErrMessage::MsgId id) {
  auto lock = LockQueue();
  AddFilterLocked(State(), id);
}

void MessageQueue::RemoveMsgFilter(ErrMessage::MsgId id) {
  auto lock = LockQueue();
  RemoveFilterLocked(State(), id);
}

void MessageQueue::CleanMsgFilters() {
  auto lock = LockQueue();
  State().filters.clear();
}

void MessageQueue::FilterResolvedSRConflicts(int filter) {
  auto lock = LockQueue();
  QueueState& state = State();
  for (ErrMessage::MsgId id = kFirstResolvedShiftReduce; id <= kLastResolvedShiftReduce; ++id) {
    if (filter != 0) {
      AddFilterLocked(state, id);
    } else {
      RemoveFilterLocked(state, id);
    }
  }
}

bool MessageQueue::NoCriticalErrors() {
  auto lock = LockQueue();
  const std::vector<ErrMessage>& messages = State().messages;
  return std::none_of(messages.begin(), messages.end(),
                      [](const ErrMessage& message) { return message.MsgType() == kErrorType; });
}

void MessageQueue::Cleanup() {
  std::vector<ErrMessage> taken = TakeMessages();
  for (ErrMessage& message : taken) {
    message.Cleanup();
  }
}

void MessageQueue::Dispose() {
  Cleanup();
  CleanMsgFilters();
}

std::mutex& MessageQueue::GetLock() { return State().mutex; }

std::vector<ErrMessage>* MessageQueue::GetMsgArr() { return &State().messages; }

std::vector<ErrMessage::MsgId>* MessageQueue::GetMsgFilterArr() { return &State().filters; }

}  // namespace tarvolex
