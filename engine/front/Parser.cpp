/*
 * Runs a test parse on a thread of its own, mirrors it in a tree and lets the caller pause, step
 * or end it. The driver's shift and reduce hooks change the tree under m_treeLock, call the
 * matching callback with the lock released, then pass through WaitPointHere, where the parse may
 * block on m_run. The caller steers through that event and m_abort, which the waiting hooks hand
 * back to the driver. A finished thread still has to be joined before the next one is created.
 */
#include "engine/front/Parser.h"

#include <sys/resource.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "engine/front/GParser.h"

namespace tarvolex {

namespace {

// Deeply nested test texts need a deep stack.
constexpr size_t kParseThreadStackBytes = 50'000'000;
// How far the parse thread's nice value is raised (below-normal priority).
constexpr int kBelowNormalNiceIncrement = 2;

}  // namespace

// The four wait-point switches are left alone, so the caller's settings carry over from one parse
// to the next.
void Parser::ResetState() {
  m_lastConflictOffset = -1;
  m_conflictWarningSent = false;
  m_pauseHere = false;
  ParserBase::Reset();
  std::lock_guard<std::mutex> lock(m_treeLock);
  m_tree.ClearStack();
}

bool Parser::Parse() {
  ResetState();
  return ParserBase::Parse();
}

void Parser::Reset() { ResetState(); }

StackData* Parser::OnReduce(int /*production*/) { return nullptr; }

bool Parser::WaitPointHere(const std::atomic<bool>& point) {
  // The exchange uses up the request even when the point is enabled, so one PauseHere affects one
  // hook. The abort flag is read after the wait, so a parse released by Abort ends here.
  const bool pause = std::exchange(m_pauseHere, false);
  if (point.load() || pause) WaitIfNessesary();
  return UserAbort();
}

// Depends on the run event alone: the wait-point switches are not consulted and a pending
// PauseHere stays pending.
void Parser::__Notify_OnErrorToken() { WaitIfNessesary(); }

void Parser::__Notify_OnErrorStop(int popped) {
  {
    // The inner scope releases the lock before the callback; a callback asking for
    // GetTopTreeNodesCount would otherwise lock the same non-recursive mutex twice.
    std::lock_guard<std::mutex> lock(m_treeLock);
    m_tree.Pop(popped);
  }
  OnPopStackOnError(popped);
}

bool Parser::__NotifyAndAbort_OnAcceptToken() { return WaitPointHere(m_waitOnTokenRead); }

bool Parser::__NotifyAndAbort_OnProcessShift(int token, StackItem& item) {
  {
    std::lock_guard<std::mutex> lock(m_treeLock);
    m_tree.Shift(token, item);
  }
  OnAfterShift(token, item);
  return WaitPointHere(m_waitOnShift);
}

bool Parser::__NotifyAndAbort_OnAfterReduce(int rule, int production, int length, StackItem& item) {
  {
    // The tree is reduced before the callback and the wait, so a paused caller already sees the
    // new node.
    std::lock_guard<std::mutex> lock(m_treeLock);
    m_tree.Reduce(length, production, item);
  }
  OnAfterReduce(rule, production, item);
  return WaitPointHere(m_waitOnReduce);
}

void Parser::__Notify_OnAccept(int rule, int production, StackItem& item) {
  // Accepting shares the reduce switch and adds nothing to the tree.
  OnAccept(rule, production, item);
  (void)WaitPointHere(m_waitOnReduce);
}

bool Parser::__NotifyAndAbort_OnMultipleTokenConflict(const TextInfo& token, const DfaCellSet& candidates) {
  if (candidates.GetCount() <= 1) {
    // Forgetting the offset lets a later conflict at the same place be reported again.
    m_lastConflictOffset = -1;
    return false;
  }
  // Without conflict waiting, the parse goes on after at most one warning, sent only if neither
  // keyword tokens nor the table's setting resolves such conflicts.
  if (!m_waitOnConflict.load()) {
    const bool resolved = KeywordTokensEnabled() || (GetDfaTable() && GetDfaTable()->GetResolveTokTokConflicts() != 0);
    if (!m_conflictWarningSent && !resolved) {
      m_conflictWarningSent = true;
      OnMultipleTokensWarning();
    }
    return false;
  }
  // Two conflicts in a row at offset 40 pause once; a following one at 52 pauses again.
  if (token.offset == m_lastConflictOffset) return false;
  m_lastConflictOffset = token.offset;
  std::vector<int> tokens;
  for (int i = 0; i < candidates.GetCount(); ++i) {
    if (const DfaCell* cell = candidates.GetAt(i)) tokens.push_back(cell->GetToken());
  }
  OnMultipleTokens(token, tokens.data(), static_cast<int>(tokens.size()));
  // Resets the run event first, because the wait would return at once in a freely running parse.
  Stop();
  WaitIfNessesary();
  return UserAbort();
}

void Parser::__Notify_OnMultipleTokenConflict(bool someConflict) {
  const bool resolving = KeywordTokensEnabled() || (GetDfaTable() && GetDfaTable()->GetResolveTokTokConflicts() != 0);
  if (resolving && someConflict) {
    // Also suppresses the plain warning for the rest of this parse.
    m_conflictWarningSent = true;
    OnMultipleTokensWarningAfterError();
  }
}

void Parser::OnPopStackOnError(int /*popped*/) {}
void Parser::OnAfterShift(int /*token*/, StackItem& /*item*/) {}
void Parser::OnAfterReduce(int /*rule*/, int /*production*/, StackItem& /*item*/) {}
void Parser::OnAccept(int /*rule*/, int /*production*/, StackItem& /*item*/) {}

void Parser::SetWaitPoints(bool tokenRead, bool shift, bool reduce, bool tokenConflict) {
  m_waitOnTokenRead = tokenRead;
  m_waitOnShift = shift;
  m_waitOnReduce = reduce;
  m_waitOnConflict = tokenConflict;
}

void Parser::GetWaitPoints(bool& tokenRead, bool& shift, bool& reduce, bool& tokenConflict) {
  tokenRead = m_waitOnTokenRead;
  shift = m_waitOnShift;
  reduce = m_waitOnReduce;
  tokenConflict = m_waitOnConflict;
}

void Parser::OnMultipleTokens(const TextInfo& /*token*/, int* /*tokens*/, int /*count*/) {}

int Parser::GetTopTreeNodesCount() {
  std::lock_guard<std::mutex> lock(m_treeLock);
  return m_tree.StackLength();
}

ParserRootNode* Parser::AddTreeRoot(const std::u16string& name, const char16_t* text, int textLength,
                                    const CGuid& fileGuid) {
  std::lock_guard<std::mutex> lock(m_treeLock);
  return m_tree.AddRoot(name, text, textLength, fileGuid);
}

void Parser::ClearAllTreeRoots() {
  std::lock_guard<std::mutex> lock(m_treeLock);
  m_tree.ClearAll();
}

ParserTreeNode* Parser::GetTreeNodes() {
  // The lock covers this call only; the returned nodes are read after it is released, so the parse
  // must be paused or done.
  std::lock_guard<std::mutex> lock(m_treeLock);
  return m_tree.GetTreeNodes();
}

void Parser::OnMultipleTokensWarning() {}
void Parser::OnMultipleTokensWarningAfterError() {}
void Parser::Stop() {}

ParserExt::~ParserExt() {
  Abort();
  EndParserThread();
}

namespace {
// The parser whose parse runs on this thread, if any (the thread handle may
// still be being written by the thread that created it).
thread_local const ParserExt* t_parsingParser = nullptr;
}  // namespace

bool ParserExt::OnParseThread() const { return t_parsingParser == this; }

void* ParserExt::ParseThread(void* self) {
  auto* parser = static_cast<ParserExt*>(self);
  t_parsingParser = parser;
  // getpriority may return -1 as a valid value, so only errno tells a failure apart.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  // Raising the nice value of this thread only (Linux keeps one per thread);
  // refused raises are ignored.
  if (errno == 0) (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice + kBelowNormalNiceIncrement);

  parser->OnParsingStarted();
  // The qualified call runs the driver here; the virtual Parse would try to start or resume a
  // thread instead.
  const bool result = parser->Parser::Parse();
  // Carries out a reset requested during the parse, once the driver has returned and before
  // completion is reported.
  if (parser->m_reset.exchange(0) != 0) parser->Parser::Reset();
  parser->OnParsingCompleted(result);
  parser->m_running = false;
  return nullptr;
}

bool ParserExt::StartParserThread(bool step) {
  if (IsActive()) return true;
  // Joins a finished earlier thread, whose handle pthread_create would overwrite.
  EndParserThread();
  // A flag left from an earlier Abort would end the new parse at its first check.
  m_abort = 0;
  m_reset = 0;
  if (step) {
    m_run.Reset();
  } else {
    m_run.Set();
  }
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  (void)pthread_attr_setstacksize(&attributes, kParseThreadStackBytes);
  // Set before creation, since a short parse may clear it before pthread_create returns; setting
  // it later would leave a finished parse marked as running.
  m_running = true;
  const int created = pthread_create(&m_thread, &attributes, &ParserExt::ParseThread, this);
  pthread_attr_destroy(&attributes);
  if (created != 0) {
    m_running = false;
    return false;
  }
  m_threadExists = true;
  return true;
}

void ParserExt::EndParserThread() {
  // A thread cannot join itself, so from a callback the join is left to a later call by another
  // thread.
  if (!m_threadExists || OnParseThread()) return;
  pthread_join(m_thread, nullptr);
  m_threadExists = false;
}

bool ParserExt::Parse() {
  if (!IsActive()) return StartParserThread(false);
  if (IsStopped()) Resume();
  return true;
}

bool ParserExt::MakeStep() {
  if (!IsActive()) return StartParserThread(true);
  // A parse that is running freely is not affected.
  if (IsStopped()) m_run.Pulse();
  return true;
}

void ParserExt::Stop() {
  if (m_abort.load() == 0) m_run.Reset();
}

void ParserExt::Abort() {
  // The flag goes first, so that a hook woken by the event finds it set.
  m_abort = 1;
  // A parse paused at a wait point would never see the flag.
  m_run.Set();
}

// Tells the event's state, not whether the thread is blocked: after Stop it is true while the
// parse still runs towards its next wait point.
bool ParserExt::IsStopped() { return !m_run.IsSet(); }

bool ParserExt::IsActive() { return m_threadExists && m_running.load(); }

void ParserExt::WaitIfNessesary() {
  if (m_run.IsSet()) return;
  OnParsingStopped();
  m_run.Wait();
  // Follows every pause, including one ended by Abort, so started and stopped callbacks stay
  // paired around the wait.
  OnParsingStarted();
}

void ParserExt::Reset() {
  if (OnParseThread()) {
    // From a callback: the thread ends the parse and resets it itself.
    m_reset = 1;
    Abort();
    return;
  }
  if (IsActive()) {
    m_reset = 1;
    Abort();
  }
  // The join must come before the reset, which changes driver state that the parse thread uses
  // without a lock.
  EndParserThread();
  Parser::Reset();
}

void ParserExt::OnParsingStarted() {}
void ParserExt::OnParsingStopped() {}
void ParserExt::OnParsingCompleted(bool /*accepted*/) {}

TextParser::~TextParser() {
  // Ends the thread while the object is still a TextParser; in the base destructor, callbacks
  // would reach the empty base versions instead of the facade.
  Abort();
  EndParserThread();
}

void TextParser::OnAcceptToken(int token, const TextInfo& info) { m_owner->OnAcceptToken(token, info); }

bool TextParser::OnErrorStop(const TErrorInfo& error, bool recoverable) {
  m_owner->OnErrorStop(error, recoverable);
  // The result is false whether or not the error is recoverable.
  return false;
}

void TextParser::OnAfterShift(int token, StackItem& item) {
  m_owner->OnAfterShift(token, item);
}

void TextParser::OnAfterReduce(int rule, int production, StackItem& item) {
  m_owner->OnAfterReduce(rule, production, item);
}

void TextParser::OnAccept(int rule, int production, StackItem& item) { m_owner->OnAccept(rule, production, item); }

void TextParser::OnMultipleTokens(const TextInfo& token, int* tokens, int count) {
  m_owner->OnMultipleTokens(token, tokens, count);
}

void TextParser::OnMultipleTokensWarning() { m_owner->OnMultipleTokensWarning(); }
void TextParser::OnMultipleTokensWarningAfterError() { m_owner->OnMultipleTokensWarningAfterError(); }
void TextParser::OnParsingStarted() { m_owner->_OnParsingStarted(); }
void TextParser::OnParsingStopped() { m_owner->_OnParsingStopped(); }
void TextParser::OnParsingCompleted(bool accepted) { m_owner->_OnParsingCompleted(accepted); }

}  // namespace tarvolex
