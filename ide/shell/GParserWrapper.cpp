#include "ide/shell/GParserWrapper.h"

#include <algorithm>

#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {
namespace {

constexpr char16_t kLossyTestFileFormat[] =
    u"Active test file \"%s\" contains characters that do not comply with \nthe current project encoding. "
    u"Parsing of this file may result in errors.";

std::u16string FormatWithName(std::u16string_view format, const std::u16string& name) {
  std::u16string text(format);
  const size_t at = text.find(u"%s");
  if (at != std::u16string::npos) text.replace(at, 2, name);
  return text;
}

std::optional<std::tuple<int, int, int, int>> CoordKey(const ItemCoord* coord) {
  if (coord == nullptr) return std::nullopt;
  return std::make_tuple(coord->offset, coord->line, coord->column, coord->length);
}

// Note [released completion]: the wrapper whose build runs on this thread, and its
// clear epoch when the build began. The build calls Clear on its own thread first
// thing, which records them.
struct BuildStart {
  const void* wrapper = nullptr;
  unsigned epoch = 0;
};
thread_local BuildStart t_buildStart;

}  // namespace

GParserWrapper::GParserWrapper() = default;

GParserWrapper::~GParserWrapper() {
  // Clear ends a test parse and releases a waiting completion; ShutDown then waits
  // until no callback runs into this object any more.
  Clear();
  ShutDown();
}

void GParserWrapper::Clear() {
  ClearMessages();
  if (OnUserInterfaceThread()) {
    ReleaseCompletion();
  } else {
    std::lock_guard<std::mutex> lock(m_completionLock);
    t_buildStart = {this, m_clearEpoch};
  }
  GParser::Clear();
  if (OnUserInterfaceThread() && GetTextParserTreeTop() == nullptr) m_rootTexts.clear();
}

void GParserWrapper::ReleaseCompletion() {
  std::lock_guard<std::mutex> lock(m_completionLock);
  ++m_clearEpoch;
  if (m_waitingCompletion) m_waitingCompletion->Release();
}

GParserWrapper::MessageKey GParserWrapper::KeyOf(const GPMessage& message) {
  return {message.GetMsgType(), message.GetMsgTarget(),        message.GetMsgTargetFileGuid(),
          message.GetMsgText(), CoordKey(message.GetCoord0()), CoordKey(message.GetCoord1())};
}

void GParserWrapper::OnSendMessage(GPMessage* message, int flag) {
  if (message == nullptr) return;
  // Read everything before the message is handed over: after the post it may be gone.
  MessageKey key = KeyOf(*message);
  const int type = key.type;
  {
    std::lock_guard<std::mutex> lock(m_keptLock);
    if (!m_kept.insert(std::move(key)).second) {
      message->Delete();
      return;
    }
    if (type == GPMessage::kError) ++m_errorCount;
    if (type == GPMessage::kWarning) ++m_warningCount;
  }
  IMessageTarget* mainWindow = m_mainWindow.load();
  if (mainWindow == nullptr) {
    message->Delete();
    return;
  }
  mainWindow->PostMessage(WM_PARSER_MESSAGE, static_cast<WPARAM>(flag), reinterpret_cast<LPARAM>(message));
}

bool GParserWrapper::QueryBreakPoint(int line) {
  // Never the editor's marks: this runs on the parse thread.
  const CTextFile* file = m_testFileModel.load();
  if (file == nullptr) return false;
  // The editor counts lines from 0, the engine from 1.
  const std::vector<int> breakpoints = file->BreakpointLinesCopy();
  return std::any_of(breakpoints.begin(), breakpoints.end(), [line](int mark) { return mark + 1 == line; });
}

void GParserWrapper::Post(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (IMessageTarget* mainWindow = m_mainWindow.load()) mainWindow->PostMessage(message, wParam, lParam);
}

void GParserWrapper::OnSendProgressMessage(int step, int steps) {
  Post(WM_PARSER_PROGRESS, static_cast<WPARAM>(step), steps);
}

void GParserWrapper::OnParsingStarted() { Post(WM_PARSING_STARTED, 0, 0); }

void GParserWrapper::OnParsingStopped() { Post(WM_PARSING_STOPPED, 0, 0); }

void GParserWrapper::OnParsingCompleted(bool accepted) { Post(WM_PARSING_COMPLETED, 0, accepted ? 1 : 0); }

void GParserWrapper::OnGrammarParsingCompleted(bool ok) {
  IMessageTarget* mainWindow = m_mainWindow.load();
  if (mainWindow == nullptr) return;
  std::shared_ptr<PendingSend> pending;
  {
    std::lock_guard<std::mutex> lock(m_completionLock);
    // Cleared since this build began: the completion belongs to nobody any more.
    if (t_buildStart.wrapper == this && t_buildStart.epoch != m_clearEpoch) return;
    pending = std::make_shared<PendingSend>();
    m_waitingCompletion = pending;
  }
  mainWindow->SendAndWait(WM_GRAMMAR_PARSING_COMPLETED, 0, ok ? 1 : 0, pending);
  std::lock_guard<std::mutex> lock(m_completionLock);
  if (m_waitingCompletion == pending) m_waitingCompletion.reset();
}

void GParserWrapper::ClearMessages() {
  std::lock_guard<std::mutex> lock(m_keptLock);
  m_kept.clear();
  m_errorCount = 0;
  m_warningCount = 0;
}

bool GParserWrapper::HasErrors() {
  std::lock_guard<std::mutex> lock(m_keptLock);
  return m_errorCount > 0;
}

bool GParserWrapper::HasWarnings() {
  std::lock_guard<std::mutex> lock(m_keptLock);
  return m_warningCount > 0;
}

void GParserWrapper::BindMainWindow(IMessageTarget& target) { m_mainWindow = &target; }

bool GParserWrapper::BindGrammarFile(ITextFile* file) {
  if (file == nullptr) return false;
  m_grammarFile = file;
  // A build still running reads the grammar file's identity: end it before changing it.
  Clear();
  GrammarFileGuid() = file->GetGuid();
  const std::u16string text = file->GetText().value_or(QString()).toStdU16String();
  return SetGrammar(text.c_str());
}

bool GParserWrapper::InitEncodingTablesIfReady(CPINFOEXArray& codePages) {
  if (!GrammarValidAndDfaTablesReady()) return false;
  InitEncodingTables(codePages);
  return true;
}

bool GParserWrapper::BindTestFile(ITextFile* file) {
  m_testFile = file;
  m_testFileModel = dynamic_cast<const CTextFile*>(file);
  if (file == nullptr) return false;
  const int codePage = GetActiveGrammarEncoding();
  std::u16string text = file->GetText().value_or(QString()).toStdU16String();
  const char16_t* encoded = nullptr;
  int units = 0;
  // An empty text loses nothing, though the file answers false for it.
  const bool lossless = file->GetEncodedText(encoded, codePage, units) || text.empty();
  const CGuid guid = file->GetGuid();
  TestFileGuid() = guid;
  SetParserText(encoded != nullptr ? encoded : u"");
  // The roots of earlier bindings point into their own texts: keep those while any root
  // may exist.
  if (GetTextParserTreeTop() == nullptr) m_rootTexts.clear();
  m_rootTexts.push_back(std::move(text));
  SetParserUnicodeText(m_rootTexts.back().c_str());
  const std::u16string name = file->GetFileName().toStdU16String();
  AddTextParserTreeRoot(name, guid);
  if (lossless) return true;
  auto* warning = new GPMessage;
  warning->InitMessage(GPMessage::kWarning, GPMessage::kTestFile, TestFileGuid(),
                       FormatWithName(kLossyTestFileFormat, name));
  OnSendMessage(warning, 0);
  return false;
}

}  // namespace tarvolex::ide
