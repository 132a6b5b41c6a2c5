// Test double of the main window's message target: records every message in order and
// answers sent ones from a table (1, as the main frame does, unless told otherwise).
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "ide/text/MessageTarget.h"

namespace tarvolex::ide::testing {

class MessageRecorder : public IMessageTarget {
 public:
  struct Message {
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;
  };

  void SetAnswer(unsigned message, LRESULT answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[message] = answer;
  }

  LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) override {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back({message, wParam, lParam, false});
    const auto answer = answers_.find(message);
    return answer == answers_.end() ? 1 : answer->second;
  }

  void PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) override {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back({message, wParam, lParam, true});
  }

  std::vector<Message> messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::map<unsigned, LRESULT> answers_;
  std::vector<Message> messages_;
};

}  // namespace tarvolex::ide::testing
