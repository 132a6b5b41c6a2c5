// Holds an engine thread at a known point: the gate stands between the engine wrapper and
// the main window's message target, passes every message on, and keeps the build or parse
// thread inside the first posting of one message number until the test opens it. The
// test acts while the thread is held (cancel a build, break a parse, reset between two
// batch files), so nothing depends on how fast the thread runs.
//
// The gate must outlive the frame whose engine it is bound to (destroy it after the frame):
// the engine may post through it until its threads have ended.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ide/shell/GParserWrapper.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide::testing {

class EngineGate : public IMessageTarget {
 public:
  // Binds itself in front of the target; holds the first posting of the message from a
  // thread other than this one (the user-interface thread).
  EngineGate(GParserWrapper& engine, IMessageTarget& target, unsigned message) : target_(target), message_(message) {
    engine.BindMainWindow(*this);
  }
  ~EngineGate() override { Open(); }

  LRESULT SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) override {
    return target_.SendMessage(message, wParam, lParam);
  }
  LRESULT SendAndWait(unsigned message, WPARAM wParam, LPARAM lParam,
                      const std::shared_ptr<PendingSend>& pending) override {
    return target_.SendAndWait(message, wParam, lParam, pending);
  }
  void PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) override {
    target_.PostMessage(message, wParam, lParam);
    if (message != message_ || std::this_thread::get_id() == userInterfaceThread_) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (reached_) return;
    reached_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }

  // Blocks until a thread is held at the gate; false after a minute (it never came).
  bool WaitUntilReached() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::minutes(1), [this] { return reached_; });
  }
  // Lets the held thread (and every later posting) go.
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  IMessageTarget& target_;
  const unsigned message_;
  const std::thread::id userInterfaceThread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
  bool open_ = false;
};

}  // namespace tarvolex::ide::testing
