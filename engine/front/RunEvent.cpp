#include "engine/front/RunEvent.h"

namespace tarvolex {

// Note [one-shot release]: a pulse is kept until a wait takes it, instead of
// being lost when no thread waits at that very moment. The parse thread
// tells that it stopped before it starts to wait, and a caller that steps on
// that news may pulse in between; the pulse must still release that wait.

void RunEvent::Set() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_signalled = true;
  m_release = false;
  m_changed.notify_all();
}

void RunEvent::Reset() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_signalled = false;
  m_release = false;
}

void RunEvent::Pulse() {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_signalled) return;
  m_release = true;
  m_changed.notify_all();
}

bool RunEvent::IsSet() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_signalled;
}

void RunEvent::Wait() {
  std::unique_lock<std::mutex> lock(m_lock);
  m_changed.wait(lock, [this] { return m_signalled || m_release; });
  m_release = false;
}

}  // namespace tarvolex
