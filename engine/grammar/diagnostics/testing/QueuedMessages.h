// What a test finds in the message queue: ids, severities and texts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/diagnostics/MessageQueue.h"

namespace tarvolex::testing {

struct QueuedMessage {
  int id;
  int type;
  std::u16string text;
};

// The queued messages in queue order.
inline std::vector<QueuedMessage> QueuedMessages() {
  std::vector<QueuedMessage> messages;
  for (const ErrMessage& message : MessageQueue::Messages())
    messages.push_back({message.GetId(), message.MsgType(), message.GetText()});
  return messages;
}

inline std::vector<int> QueuedIds() {
  std::vector<int> ids;
  for (const QueuedMessage& message : QueuedMessages()) ids.push_back(message.id);
  return ids;
}

// (type, id) pairs.
inline std::vector<std::pair<int, int>> QueuedTypesAndIds() {
  std::vector<std::pair<int, int>> pairs;
  for (const QueuedMessage& message : QueuedMessages()) pairs.emplace_back(message.type, message.id);
  return pairs;
}

inline std::vector<std::u16string> QueuedTexts() {
  std::vector<std::u16string> texts;
  for (const QueuedMessage& message : QueuedMessages()) texts.push_back(message.text);
  return texts;
}

}  // namespace tarvolex::testing
