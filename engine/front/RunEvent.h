// RunEvent: the test parser's pause switch, a manual-reset event with a
// one-shot release.
#pragma once

#include <condition_variable>
#include <mutex>

namespace tarvolex {

// Set, the parse thread runs through its wait points; reset, it waits at the
// next one. Pulse lets a thread that waits (or is about to wait) at a wait
// point go on once while the event stays reset; see Note [one-shot release]
// in RunEvent.cpp.
class RunEvent {
 public:
  explicit RunEvent(bool signalled) : m_signalled(signalled) {}

  void Set();
  void Reset();
  void Pulse();
  bool IsSet() const;
  // Returns once the event is set or a pulse releases this wait.
  void Wait();

 private:
  mutable std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_signalled;
  bool m_release = false;
};

}  // namespace tarvolex
