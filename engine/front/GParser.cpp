#include "engine/front/GParser.h"

#include <algorithm>
#include <string>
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

GParser::GParser() : m_compiler(std::make_unique<CYaccParser>()), m_textParser(std::make_unique<TextParser>(this)) {
  m_textParser->SetLexer(&m_lexer);
  m_textParser->SetDfaTable(&m_table);
}

GParser::~GParser() {
  ShutDown();
  Clear();
  m_textParser.reset();
  // The compiler empties the process-wide message queue as it goes.
  std::lock_guard<std::recursive_mutex> lock(BuildLock());
  m_compiler.reset();
  m_lastItem = CItemRef::NIL;
}

namespace {
// The facade whose build runs on this thread, if any. A thread-local rather
// than a comparison with the thread object, which the caller's thread may be
// assigning at that moment.
thread_local const GParser* t_buildingFacade = nullptr;
}  // namespace

bool GParser::OnBuildThread() const { return t_buildingFacade == this; }

void GParser::StopBuild() {
  if (OnBuildThread() || !m_buildThread.joinable()) return;
  std::atomic<bool>& allowed = GrammarBuildAllowed();
  const bool wasAllowed = allowed.load();
  allowed = false;
  bool letGo = false;
  {
    std::unique_lock<std::mutex> lock(m_completionLock);
    m_buildAbandoned = true;
    // Until the build ends, or enters a completion that may wait for us.
    m_completionDone.wait(lock, [this] { return m_buildDone || m_buildCompleting; });
    letGo = !m_buildDone;
  }
  if (letGo) {
    m_buildThread.detach();
  } else {
    m_buildThread.join();
  }
  allowed = wasAllowed;
  m_buildAbandoned = false;
  m_building = false;
}

void GParser::ShutDown() {
  StopBuild();
  if (m_textParser) m_textParser->Reset();
  WaitForCompletionCallbacks();
}

void GParser::WaitForCompletionCallbacks() {
  std::unique_lock<std::mutex> lock(m_completionLock);
  m_completionDone.wait(lock, [this] { return m_completionsRunning == 0; });
}

void GParser::Clear() {
  if (m_textParser->OnParseThread()) {
    // From a test-parse callback: the parse ends at its next hook; the
    // lexer and the table it runs on cannot go under it.
    m_textParser->Reset();
    return;
  }
  StopBuild();
  ResetTextParser();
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

CItemRef& GParser::GetLastItem() {
  std::lock_guard<std::mutex> lock(m_lastItemLock);
  m_lastItemSnapshot = m_lastItem;
  return m_lastItemSnapshot;
}

void GParser::SetLastItem(const CItemRef& item) {
  std::lock_guard<std::mutex> lock(m_lastItemLock);
  m_lastItem = item;
}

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
  // Called from the build's own callbacks the running build cannot be
  // replaced, nor from a test parse the tables it runs on.
  if (OnBuildThread() || m_textParser->OnParseThread()) return false;
  if (text == nullptr || !m_compiler || !GrammarBuildAllowed().load()) return false;
  m_grammarText = text;
  m_compiler->SetText(m_grammarText.c_str());
  m_building = true;
  unsigned generation = 0;
  {
    std::lock_guard<std::mutex> lock(m_completionLock);
    m_buildDone = false;
    m_buildCompleting = false;
    generation = ++m_buildGeneration;
  }
  try {
    m_buildThread = std::thread(&GParser::_ParseGrammar, this, generation);
  } catch (const std::system_error&) {
    m_building = false;
    return false;
  }
  return true;
}

void GParser::_ParseGrammar(GParser* parser, unsigned generation) {
  t_buildingFacade = parser;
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
  std::unique_lock<std::mutex> lock(parser->m_completionLock);
  if (!parser->m_buildAbandoned.load()) {
    ++parser->m_completionsRunning;
    if (generation == parser->m_buildGeneration) parser->m_buildCompleting = true;
    parser->m_building = false;
    parser->m_completionDone.notify_all();
    lock.unlock();
    parser->OnGrammarParsingCompleted(result);
    lock.lock();
    --parser->m_completionsRunning;
  }
  // A build that was let go may end after a newer one started.
  if (generation == parser->m_buildGeneration) parser->m_buildDone = true;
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
  if (m_textParser->IsActive()) return;
  m_testText = text != nullptr ? text : u"";
  m_testTextLength = static_cast<int>(m_testText.size());
  m_textParser->SetText(m_testText.c_str());
  m_progressStep = 0;
}

void GParser::SetParserUnicodeText(const char16_t* text) {
  m_unicodeText = text;
  m_unicodeTextLength = text != nullptr ? static_cast<int>(std::char_traits<char16_t>::length(text)) : 0;
}

// No test parse while a build changes the tables.
bool GParser::ParseText() { return !m_building.load() && m_textParser->Parse(); }
bool GParser::MakeStep() { return !m_building.load() && m_textParser->MakeStep(); }
void GParser::StopParsing() { m_textParser->Stop(); }
void GParser::AbortParsing() { m_textParser->Abort(); }
bool GParser::ParserIsActive() { return m_textParser->IsActive(); }
bool GParser::ParserIsStopped() { return m_textParser->IsStopped(); }

void GParser::ResetTextParser() {
  m_textParser->Reset();
  m_textParser->ClearAllTreeRoots();
  SetLastItem(CItemRef::NIL);
  m_progressStep = 0;
}

void GParser::SetWaitOnAction(ParserAction action, bool wait) {
  bool points[4];
  m_textParser->GetWaitPoints(points[0], points[1], points[2], points[3]);
  if (action < kTokenRead || action > kTokenConflict) return;
  points[action - kTokenRead] = wait;
  m_textParser->SetWaitPoints(points[0], points[1], points[2], points[3]);
}

bool GParser::GetWaitOnAction(ParserAction action) {
  bool points[4];
  m_textParser->GetWaitPoints(points[0], points[1], points[2], points[3]);
  if (action < kTokenRead || action > kTokenConflict) return false;
  return points[action - kTokenRead];
}

ParserRootNode* GParser::AddTextParserTreeRoot(const std::u16string& name, const CGuid& fileGuid) {
  return m_textParser->AddTreeRoot(name, m_unicodeText, m_testTextLength, fileGuid);
}

void GParser::ClearAllTextParserTreeRoots() { m_textParser->ClearAllTreeRoots(); }

ParserTreeNode* GParser::GetTextParserTreeTop() { return m_textParser->GetTreeNodes(); }

std::u16string GParser::GetTextForParserNode(const ParserTreeNode* node, int maxChars) const {
  if (node == nullptr || m_unicodeText == nullptr) return {};
  int count = node->length;
  const bool cut = maxChars > 0 && maxChars < count;
  if (cut) count = maxChars;
  // Both texts bound the node: the one it was parsed from and the one it is cut from.
  const int textLength = std::min(m_testTextLength, m_unicodeTextLength);
  if (node->offset < 0 || count < 0 || node->offset > textLength - count) return {};
  std::u16string text(m_unicodeText + node->offset, static_cast<size_t>(count));
  if (cut) text += u"...";
  return text;
}

ItemCoord* GParser::TokenItem(int token) {
  TokenDeclarationArray& tokens = GetGrammar().GetTokenDeclarations();
  if (token < 0 || token >= static_cast<int>(tokens.size())) return nullptr;
  return tokens[static_cast<size_t>(token)];
}

ItemCoord* GParser::ProductionItem(int production) {
  ProductionArray& productions = GetGrammar().GetProductions();
  if (production < 0 || production >= static_cast<int>(productions.size())) return nullptr;
  return productions[static_cast<size_t>(production)];
}

std::vector<std::u16string> GParser::TokenNames(const int* tokens, int count) {
  std::vector<std::u16string> names;
  const TokenDeclarationArray& declarations = GetGrammar().GetTokenDeclarations();
  for (int i = 0; tokens != nullptr && i < count; ++i) {
    const int token = tokens[i];
    if (token >= 0 && token < static_cast<int>(declarations.size())) {
      names.push_back(facade_text::TokenListName(*declarations[static_cast<size_t>(token)]));
    }
  }
  return names;
}

void GParser::OnAcceptToken(int token, const TextInfo& info) {
  SetLastItem(CItemRef(TokenItem(token), ItemCoord(info.offset, info.line, info.column, info.length),
                       CItemRef::kTokenRead));
  const int length = m_testTextLength;
  const int steps = length >= 1 && length <= 99 ? length : 100;
  int unit = length / steps;
  if (unit == 0) unit = steps;
  const int step = info.offset / unit;
  if (step != m_progressStep) {
    m_progressStep = step;
    OnSendProgressMessage(step, steps);
  }
}

void GParser::OnAfterShift(int token, StackItem& item) {
  SetLastItem(CItemRef(TokenItem(token), ItemCoord(item.position.offset, item.position.line, item.position.column,
                                                   item.length),
                       CItemRef::kShift));
  StopOnBreakPointIfNessesary(item);
}

void GParser::StopOnBreakPointIfNessesary(const StackItem& item) {
  const int line = item.position.line;
  if (line == m_breakpointLine || !QueryBreakPoint(line)) return;
  m_textParser->Stop();
  m_textParser->PauseHere();
  m_breakpointLine = line;
  const ItemCoord at(item.position.offset, line, item.position.column, item.length);
  auto* message = new GPMessage;
  message->InitMessage(GPMessage::kInfo, GPMessage::kTestFile, m_testFileGuid, facade_text::kBreakpointStop, &at);
  OnSendMessage(message, 1);
}

void GParser::OnAfterReduce(int /*rule*/, int production, StackItem& item) {
  SetLastItem(CItemRef(ProductionItem(production),
                       ItemCoord(item.position.offset, item.position.line, item.position.column, item.length),
                       CItemRef::kReduce));
}

void GParser::OnAccept(int /*rule*/, int production, StackItem& item) {
  SetLastItem(CItemRef(ProductionItem(production),
                       ItemCoord(item.position.offset, item.position.line, item.position.column, item.length),
                       CItemRef::kAccept));
}

void GParser::OnErrorStop(const TErrorInfo& error, bool recoverable) {
  if (!m_stopOnError && recoverable) return;
  const TextPos& at = error.position;
  const ItemCoord place(at.offset, at.line, at.column, at.offset >= m_testTextLength ? 0 : 1);
  const std::vector<std::u16string> expected =
      error.kind == kTextTokenError ? std::vector<std::u16string>() : TokenNames(error.expectedTokens, error.expectedCount);
  auto* stop = new GPMessage;
  stop->InitMessage(GPMessage::kError, GPMessage::kTestFile, m_testFileGuid,
                    facade_text::ErrorStopText(error.kind, recoverable, at.line, at.column, expected), &place);
  OnSendMessage(stop, 1);
  if (recoverable) {
    const TextInfo& range = error.recoveryRange;
    const ItemCoord skipped(range.offset, range.line, range.column, range.length);
    auto* note = new GPMessage;
    note->InitMessage(GPMessage::kInfo, GPMessage::kTestFile, m_testFileGuid,
                      facade_text::RecoveryNoteText(range.length), &skipped);
    OnSendMessage(note, 1);
  }
  SetLastItem(CItemRef(nullptr, place, recoverable ? CItemRef::kRecoverableError : CItemRef::kUnrecoverableError));
  m_textParser->Stop();
  // A recoverable error pauses right here, whatever wait points are on, so
  // the error is the last item at the stop; the parse goes on when resumed.
  if (recoverable) m_textParser->WaitIfNessesary();
}

void GParser::OnMultipleTokens(const TextInfo& token, int* tokens, int count) {
  const ItemCoord at(token.offset, token.line, token.column, token.length);
  auto* message = new GPMessage;
  message->InitMessage(GPMessage::kInfo, GPMessage::kTestFile, m_testFileGuid,
                       facade_text::TokenConflictStopText(token.line, token.column, TokenNames(tokens, count),
                                                          GetParsingModel() == LALR1),
                       &at);
  OnSendMessage(message, 1);
  SetLastItem(CItemRef(count > 0 ? TokenItem(tokens[0]) : nullptr, at, CItemRef::kTokenRead));
}

void GParser::_OnParsingStarted() { OnParsingStarted(); }
void GParser::_OnParsingStopped() { OnParsingStopped(); }

void GParser::_OnParsingCompleted(bool accepted) {
  m_breakpointLine = -1;
  OnParsingCompleted(accepted);
}

}  // namespace tarvolex
