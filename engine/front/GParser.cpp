#include "engine/front/GParser.h"

#include <vector>

#include "engine/front/FacadeTexts.h"
#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/Grammar.h"

namespace tarvolex {

namespace {

constexpr int kImageValuesPerLine = 16;

// Note [facade threads]: the compiler reports through one process-wide
// message queue, which every build empties first and fills as it goes. One
// lock for the whole process therefore serialises the builds of all facades,
// and Clear's emptying of the queue: a build holds it from the start of its
// compile until its messages are copied out. It is recursive because the
// build calls Clear (slot 1), which a subclass may override, under it.
//
// A facade that cancels its own build (SetGrammar, Clear, the destructor)
// marks it abandoned before it waits: the build then delivers nothing more,
// so no callback runs into a facade that is being cleared or destroyed. A
// build that is already inside its completion callback is not waited for by
// SetGrammar and Clear: the callback may itself wait for that caller (the
// environment sends the completion synchronously), so the thread is let go,
// and it touches the facade no more once the callback has returned. Only the
// destructor waits for such a callback to return, since the object it runs
// on is going away.
std::recursive_mutex& BuildLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace

GParser::GParser() : m_compiler(std::make_unique<CYaccParser>()) {}

GParser::~GParser() {
  ShutDown();
  Clear();
  m_compiler.reset();
  m_lastItem = CItemRef::NIL;
}

bool GParser::OnBuildThread() const { return m_buildThreadId.load() == std::this_thread::get_id(); }

void GParser::StopBuild() {
  if (!m_buildThread.joinable() || OnBuildThread()) return;
  std::atomic<bool>& allowed = GrammarBuildAllowed();
  const bool wasAllowed = allowed.load();
  allowed = false;
  bool completing = false;
  {
    std::lock_guard<std::mutex> lock(m_completionLock);
    m_buildAbandoned = true;
    completing = m_completionsRunning > 0;
  }
  if (completing) {
    m_buildThread.detach();
  } else {
    m_buildThread.join();
  }
  m_buildThreadId = std::thread::id();
  allowed = wasAllowed;
  m_buildAbandoned = false;
  m_building = false;
}

void GParser::ShutDown() {
  StopBuild();
  WaitForCompletionCallbacks();
}

void GParser::WaitForCompletionCallbacks() {
  std::unique_lock<std::mutex> lock(m_completionLock);
  m_completionDone.wait(lock, [this] { return m_completionsRunning == 0; });
}

void GParser::Clear() {
  StopBuild();
  std::lock_guard<std::recursive_mutex> lock(BuildLock());
  ClearBuildResults(true);
}

void GParser::ClearBuildResults(bool messagesToo) {
  m_lexer.Clear();
  m_table.Clear();
  m_lexerImage.clear();
  m_dfaImage.clear();
  if (m_compiler) m_compiler->Cleanup(messagesToo);
}

CItemRef& GParser::GetLastItem() { return m_lastItem; }

int GParser::SetDfaTableLimits() { return m_compiler ? m_compiler->SetDfaTableLimits() : 0; }

void GParser::OnSendMessage(GPMessage* message, int /*fromTestParse*/) {
  if (message != nullptr) message->Delete();
}

void GParser::OnSendMessage(GPMessage::GPMsgType type, GPMessage::GPMsgTarget target, const CGuid& fileGuid,
                            const std::u16string& text) {
  auto* message = new GPMessage;
  message->InitMessage(type, target, fileGuid, text);
  OnSendMessage(message, 1);
}

bool GParser::QueryBreakPoint(int /*line*/) { return false; }
void GParser::OnSendProgressMessage(int /*step*/, int /*steps*/) {}
void GParser::OnParsingStarted() {}
void GParser::OnParsingStopped() {}
void GParser::OnParsingCompleted(bool /*accepted*/) {}
void GParser::OnGrammarParsingCompleted(bool /*ok*/) {}

void GParser::OnMultipleTokensWarning() {
  OnSendMessage(GPMessage::kWarning, GPMessage::kTestFile, m_testFileGuid, facade_text::kMultipleTokensWarning);
}

void GParser::OnMultipleTokensWarningAfterError() {
  OnSendMessage(GPMessage::kInfo, GPMessage::kTestFile, m_testFileGuid, facade_text::kMultipleTokensAfterError);
}

bool GParser::SetGrammar(const char16_t* text) {
  Clear();
  // Called from the build's own callbacks, the running build cannot be replaced.
  if (m_buildThread.joinable()) return false;
  if (text == nullptr || !m_compiler || !GrammarBuildAllowed().load()) return false;
  m_grammarText = text;
  m_compiler->SetText(m_grammarText.c_str());
  m_building = true;
  try {
    m_buildThread = std::thread(&GParser::_ParseGrammar, this);
  } catch (const std::system_error&) {
    m_building = false;
    return false;
  }
  return true;
}

void GParser::_ParseGrammar(GParser* parser) {
  parser->m_buildThreadId = std::this_thread::get_id();
  std::vector<GPMessage*> messages;
  bool result = false;
  {
    std::lock_guard<std::recursive_mutex> lock(BuildLock());
    result = parser->ParseGrammar();
    for (const ErrMessage& queued : MessageQueue::Messages()) {
      auto* message = new GPMessage;
      message->InitMessage(queued, parser->m_grammarFileGuid);
      messages.push_back(message);
    }
  }
  for (GPMessage* message : messages) {
    if (parser->m_buildAbandoned.load()) {
      message->Delete();
    } else {
      parser->OnSendMessage(message, 0);
    }
  }
  if (!parser->GrammarBuildAllowed().load()) parser->Clear();
  {
    std::lock_guard<std::mutex> lock(parser->m_completionLock);
    if (parser->m_buildAbandoned.load()) return;
    ++parser->m_completionsRunning;
  }
  parser->m_building = false;
  parser->OnGrammarParsingCompleted(result);
  std::lock_guard<std::mutex> lock(parser->m_completionLock);
  --parser->m_completionsRunning;
  parser->m_completionDone.notify_all();
  // Nothing of the facade may be touched after the lock is released (Note
  // [facade threads]).
}

bool GParser::ParseGrammar() {
  std::lock_guard<std::recursive_mutex> lock(BuildLock());
  m_lexerImage.clear();
  m_dfaImage.clear();
  if (!m_compiler) return false;
  Clear();
  bool result = CompileGrammar();
  if (result) {
    m_lexer.Store(m_lexerImage);
    m_table.Store(m_dfaImage);
  } else {
    ClearBuildResults(false);
  }
  // A cancelled or limited build keeps nothing and is no success, whatever
  // the steps before said (the table filling reports a stopped build through
  // the status bits only).
  if (!GrammarBuildAllowed().load()) {
    ClearBuildResults(false);
    result = false;
  }
  return result;
}

// Note [compiler entry]: the facade drives the grammar compiler here and
// nowhere else: read and check, build the automaton, then build the lexer
// and fill the parse table. True when everything was built; the reasons for
// a failure are queued.
bool GParser::CompileGrammar() {
  if (!m_compiler->Parse()) return false;
  const bool lexerBuilt = m_compiler->InitLexer(&m_lexer);
  const bool tableFilled = m_compiler->InitDfaTable(&m_table);
  return lexerBuilt && tableFilled;
}

std::atomic<bool>& GParser::GrammarBuildAllowed() { return m_compiler->BuildModeAllowed(); }

int GParser::GetGrammarBuildStatus() const { return m_compiler ? m_compiler->GetBuildStatus() : 0; }

Grammar& GParser::GetGrammar() { return m_compiler->GetGrammar(); }

DfaNodeArray& GParser::GetDfaNodes() { return m_compiler->Nodes(); }

int GParser::RCount() { return static_cast<int>(GetGrammar().GetRuleMatrix().size()); }

PARSING_MODEL GParser::GetParsingModel() { return GetGrammar().GetParsingModel(); }

bool GParser::GlrEnabled4SRConflicts() { return GetGrammar().GlrEnabled4SRConflicts(); }

bool GParser::GlrEnabled4RRConflicts() { return GetGrammar().GlrEnabled4RRConflicts(); }

bool GParser::GrammarValidAndDfaTablesReady() const {
  return !m_building.load() && m_compiler && m_lexer.GetTokenCount() > 0 && m_table.GetCount() > 0;
}

std::u16string GParser::GetLexerImage() const { return m_lexerImage.GetImage(kImageValuesPerLine); }

std::u16string GParser::GetDfaTableImage() const { return m_dfaImage.GetImage(kImageValuesPerLine); }

void GParser::InitEncodingTables(CPINFOEXArray& codePages) { m_lexer.InitEncodingTables(codePages); }

bool GParser::CanSetGrammarEncoding(int codePage) { return m_lexer.CanSetEncoding(static_cast<unsigned>(codePage)); }

bool GParser::SetActiveGrammarEncoding(int codePage) {
  return m_lexer.SetActiveEncoding(static_cast<unsigned>(codePage));
}

int GParser::GetActiveGrammarEncoding() const { return static_cast<int>(m_lexer.GetActiveEncoding()); }

bool GParser::EncodingValuesEqualToActiveGrammarEncoding(int codePage) {
  return m_lexer.EncodingValuesEqualToActiveEncoding(static_cast<unsigned>(codePage));
}

bool GParser::ReportUnCompatibleTokenCoords(int codePage) {
  std::vector<ItemCoord> coords;
  if (!m_lexer.GetUnCompatibleTokenCoords(static_cast<unsigned>(codePage), coords)) return false;
  for (const ItemCoord& coord : coords) {
    auto* message = new GPMessage;
    message->InitMessage(GPMessage::kError, GPMessage::kGrammarFile, m_grammarFileGuid,
                         facade_text::kIncompatibleCharacters, &coord);
    OnSendMessage(message, 1);
  }
  return !coords.empty();
}

bool GParser::UnicodeSignatureHandlingIsMissing(int codePage) {
  if (codePage != kCodePageUtf16LittleEndian && codePage != kCodePageUtf16BigEndian) return false;
  if (m_lexer.UnicodeSignatureExist(static_cast<unsigned>(codePage))) return false;
  OnSendMessage(GPMessage::kWarning, GPMessage::kGrammarFile, m_grammarFileGuid, facade_text::kMissingSignature);
  return true;
}

void GParser::SetParserText(const char16_t* text) {
  m_testText = text != nullptr ? text : u"";
  m_testTextLength = static_cast<int>(m_testText.size());
  m_progressStep = 0;
}

}  // namespace tarvolex
