// Test-only facade that writes down its callbacks in order, keeps the
// messages it is handed, and lets a test wait for a callback.
#pragma once

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/front/GParser.h"

namespace tarvolex::facadetest {

struct MessageDeleter {
  void operator()(GPMessage* message) const { message->Delete(); }
};
using MessagePtr = std::unique_ptr<GPMessage, MessageDeleter>;

inline std::u16string ReadRepoFile(const std::string& relativePath) {
  std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
  EXPECT_TRUE(in.good()) << relativePath;
  std::stringstream buffer;
  buffer << in.rdbuf();
  return FromUtf8(buffer.str());
}

// "%tokens" with the given declarations, then "%rules S" with the rules.
inline std::u16string Wrap(const std::u16string& tokens, const std::u16string& rules) {
  return u"%tokens\n" + tokens + u"\n%rules S\n" + rules + u"\n";
}

// Long enough for a generous machine; a test that hits it has hung.
inline constexpr std::chrono::seconds kPatience{20};

class RecordingFacade : public GParser {
 public:
  using GParser::OnSendMessage;

  ~RecordingFacade() override { ShutDown(); }

  // Event texts: "M<fromTestParse>:<type>:<text>" a message, "built" or
  // "failed" the build's completion; Part 2 of the facade adds its own.
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_events;
  }
  std::vector<const GPMessage*> Messages() {
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<const GPMessage*> messages;
    for (const MessagePtr& message : m_messages) messages.push_back(message.get());
    return messages;
  }
  // Takes the kept messages over (they stay valid after the facade is gone).
  std::vector<MessagePtr> TakeMessages() {
    std::lock_guard<std::mutex> lock(m_lock);
    return std::move(m_messages);
  }
  void Forget() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_events.clear();
    m_messages.clear();
  }
  // Waits until an event satisfies the predicate; false after kPatience.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& done) {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, kPatience, [&] { return done(m_events); });
  }
  // Waits for count events that start with head.
  bool WaitForEvent(const std::string& head, size_t count = 1) {
    return WaitFor([&](const std::vector<std::string>& events) { return Count(events, head) >= count; });
  }
  bool WaitForBuild() {
    return WaitFor([](const std::vector<std::string>& events) {
      return !events.empty() && (events.back() == "built" || events.back() == "failed");
    });
  }

  // Runs inside Clear (slot 1) when it is called on another thread than the
  // one that made the facade (the build thread).
  std::function<void(RecordingFacade&)> onWorkerClear;
  // Runs inside the completion callback after it has been recorded.
  std::function<void()> onCompleted;

  void Clear() override {
    GParser::Clear();
    if (onWorkerClear && std::this_thread::get_id() != m_owner) onWorkerClear(*this);
  }
  void OnSendMessage(GPMessage* message, int fromTestParse) override {
    Record("M" + std::to_string(fromTestParse) + ":" + std::to_string(message->GetMsgType()) + ":" +
               ToUtf8(message->GetMsgText()),
           message);
  }
  void OnGrammarParsingCompleted(bool ok) override {
    Record(ok ? "built" : "failed");
    if (onCompleted) onCompleted();
  }

  // Test parsing. Event texts: "stopped:<action>@<offset>+<length>" with the
  // last item at the stop, "completed:<0|1>", "P<step>/<steps>" progress.
  std::set<int> breakpointLines;
  std::function<void(int step)> onProgress;

  bool QueryBreakPoint(int line) override { return breakpointLines.count(line) != 0; }
  void OnSendProgressMessage(int step, int steps) override {
    Record("P" + std::to_string(step) + "/" + std::to_string(steps));
    if (onProgress) onProgress(step);
  }
  void OnParsingStopped() override {
    const CItemRef last = GetLastItem();
    Record("stopped:" + std::to_string(last.GetAction()) + "@" + std::to_string(last.GetTextRef().offset) + "+" +
           std::to_string(last.GetTextRef().length));
  }
  void OnParsingCompleted(bool accepted) override { Record(accepted ? "completed:1" : "completed:0"); }

  static size_t Count(const std::vector<std::string>& events, const std::string& head) {
    size_t count = 0;
    for (const std::string& event : events) count += event.rfind(head, 0) == 0 ? 1 : 0;
    return count;
  }
  bool WaitForCompletion() {
    return WaitFor([](const std::vector<std::string>& events) { return Count(events, "completed") > 0; });
  }
  // The events that start with head, in order.
  std::vector<std::string> Only(const std::string& head) {
    std::vector<std::string> picked;
    for (const std::string& event : Events())
      if (event.rfind(head, 0) == 0) picked.push_back(event);
    return picked;
  }

 protected:
  void Record(const std::string& event, GPMessage* message = nullptr) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_events.push_back(event);
    if (message) m_messages.emplace_back(message);
    m_changed.notify_all();
  }

 private:
  std::thread::id m_owner = std::this_thread::get_id();
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<std::string> m_events;
  std::vector<MessagePtr> m_messages;
};

}  // namespace tarvolex::facadetest
