// The test parser: Parser adds wait points, the parse tree and token-conflict
// handling to the parse driver; ParserExt runs the parse on its own thread
// and pauses it with one event; TextParser reports every event to its facade.
#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "engine/base/Export.h"
#include "engine/front/ParserTree.h"
#include "engine/front/RunEvent.h"
#include "engine/kernel/Kernel16.h"
#include "platform/CGuid.h"

namespace tarvolex {

class GParser;

// Wait points (token read, shift, reduce and accept, token conflict) are all
// on at construction. The tree mirrors the parse stack: every shift and
// reduce the driver replays adds a node; trial parses add nothing, so a GLR,
// %text or %error grammar shows only the path the parse takes.
//
// The tree is changed on the parse thread under a lock that GetTreeNodes and
// GetTopTreeNodesCount take as well.
class TARVOCORE_API Parser : public ParserBase {
 public:
  Parser() = default;

  bool Parse() override;
  void Reset() override;
  void __Notify_OnErrorToken() override;
  void __Notify_OnErrorStop(int popped) override;
  bool __NotifyAndAbort_OnAcceptToken() override;
  bool __NotifyAndAbort_OnProcessShift(int token, StackItem& item) override;
  bool __NotifyAndAbort_OnAfterReduce(int rule, int production, int length, StackItem& item) override;
  void __Notify_OnAccept(int rule, int production, StackItem& item) override;
  bool __NotifyAndAbort_OnMultipleTokenConflict(const TextInfo& token, const DfaCellSet& candidates) override;
  void __Notify_OnMultipleTokenConflict(bool someConflict) override;
  StackData* OnReduce(int production) override;

  // The operations added to the driver's, in their exported order.
  virtual void OnPopStackOnError(int popped);
  virtual void OnAfterShift(int token, StackItem& item);
  virtual void OnAfterReduce(int rule, int production, StackItem& item);
  virtual void OnAccept(int rule, int production, StackItem& item);
  virtual void SetWaitPoints(bool tokenRead, bool shift, bool reduce, bool tokenConflict);
  virtual void GetWaitPoints(bool& tokenRead, bool& shift, bool& reduce, bool& tokenConflict);
  // tokens: the candidates' token indexes, valid during the call.
  virtual void OnMultipleTokens(const TextInfo& token, int* tokens, int count);
  virtual int GetTopTreeNodesCount();
  virtual ParserRootNode* AddTreeRoot(const std::u16string& name, const char16_t* text, int textLength,
                                      const CGuid& fileGuid);
  virtual void ClearAllTreeRoots();
  virtual ParserTreeNode* GetTreeNodes();
  virtual void OnMultipleTokensWarning();
  virtual void OnMultipleTokensWarningAfterError();
  virtual void Stop();

  // Makes the current hook wait even when its wait point is off (a
  // breakpoint stops at the token it was met on).
  void PauseHere() { m_pauseHere = true; }

 private:
  void ResetState();
  bool WaitPointHere(const std::atomic<bool>& point);

  std::atomic<bool> m_waitOnTokenRead{true};
  std::atomic<bool> m_waitOnShift{true};
  std::atomic<bool> m_waitOnReduce{true};
  std::atomic<bool> m_waitOnConflict{true};
  int m_lastConflictOffset = -1;
  bool m_conflictWarningSent = false;
  bool m_pauseHere = false;
  std::mutex m_treeLock;
  CTreeBuilder m_tree;
};

// Threads: Parse, MakeStep, Stop, Abort, Reset, IsActive and IsStopped are
// called from the caller's thread; the parse and every callback run on the
// parse thread (a 50,000,000-byte stack at below-normal priority). The
// thread is owned: Reset and the destructor end it and wait for it. Abort and
// Reset release a parse paused at a wait point (the one place where the
// parse waits for the caller), and no lock is held while a callback runs or
// while the thread is waited for, so waiting cannot deadlock unless a
// callback itself blocks on the waiting thread; callbacks report by posting.
class TARVOCORE_API ParserExt : public Parser {
 public:
  ParserExt() = default;
  ~ParserExt() override;

  // Starts a parse that runs (idle), or resumes a stopped one; true.
  bool Parse() override;
  void Reset() override;
  bool UserAbort() override { return m_abort.load() != 0; }
  void WaitIfNessesary() override;
  void Stop() override;

  // Starts a parse that stops at its first enabled wait point (idle), or
  // lets a stopped one go to its next one; true.
  virtual bool MakeStep();
  virtual void Abort();
  virtual bool IsStopped();
  virtual bool IsActive();
  virtual void OnParsingStarted();
  virtual void OnParsingStopped();
  virtual void OnParsingCompleted(bool accepted);

  bool StartParserThread(bool step);
  void Resume() { m_run.Set(); }
  // The calling thread is this parser's parse thread (a callback).
  bool OnParseThread() const;

 protected:
  // Waits for the parse thread to end; nothing on the parse thread itself.
  void EndParserThread();

 private:
  static void* ParseThread(void* self);

  pthread_t m_thread{};
  bool m_threadExists = false;
  std::atomic<bool> m_running{false};
  RunEvent m_run{true};
  std::atomic<int> m_abort{0};
  std::atomic<int> m_reset{0};
};

// Forwards every event to its facade.
class TARVOCORE_API TextParser : public ParserExt {
 public:
  explicit TextParser(GParser* owner) : m_owner(owner) {}
  ~TextParser() override;

  void OnAcceptToken(int token, const TextInfo& info) override;
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override;
  void OnAfterShift(int token, StackItem& item) override;
  void OnAfterReduce(int rule, int production, StackItem& item) override;
  void OnAccept(int rule, int production, StackItem& item) override;
  void OnMultipleTokens(const TextInfo& token, int* tokens, int count) override;
  void OnMultipleTokensWarning() override;
  void OnMultipleTokensWarningAfterError() override;
  void OnParsingStarted() override;
  void OnParsingStopped() override;
  void OnParsingCompleted(bool accepted) override;

 private:
  GParser* m_owner;
};

}  // namespace tarvolex
