// A facade that lets a benchmark wait for its build and for each test parse.
#pragma once

#include <condition_variable>
#include <mutex>

#include "engine/front/GParser.h"

namespace tarvolex {

class BenchFacade : public GParser {
 public:
  // Shuts down while m_lock and m_changed still exist: the completion callbacks use them, and they
  // are destroyed before the base destructor runs.
  ~BenchFacade() override { ShutDown(); }
  void OnGrammarParsingCompleted(bool ok) override { Signal(m_built, ok); }
  void OnParsingCompleted(bool accepted) override { Signal(m_parsed, accepted); }
  bool WaitBuilt() { return Wait(m_built); }
  bool WaitParsed() { return Wait(m_parsed); }

 private:
  void Signal(int& slot, bool value) {
    std::lock_guard<std::mutex> lock(m_lock);
    slot = value ? 1 : 0;
    m_changed.notify_all();
  }
  bool Wait(int& slot) {
    std::unique_lock<std::mutex> lock(m_lock);
    m_changed.wait(lock, [&] { return slot >= 0; });
    const bool value = slot == 1;
    // Takes the result, so the next wait needs a new completion. A result that comes before its
    // wait stays in the slot: -1 is none, 0 false, 1 true.
    slot = -1;
    return value;
  }
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_built = -1;
  int m_parsed = -1;
};

}  // namespace tarvolex
