// The test-parse commands (start, step, break, stop, clear breakpoints), the handlers of
// the test parser's notifications, the action pane and the editors' highlighting.
#include "engine/front/CItemRef.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/EditorFrameHooks.h"
#include "ide/shell/MainFrame.h"
#include "ide/shell/StatusBarLabel.h"
#include "ide/shell/ThinFrame.h"
#include "ide/text/ChildFrame.h"
#include "ide/text/TextFile.h"

namespace tarvolex::ide {
namespace {

// Runs a test parse from the frame's commands and shows its outcome. Start and step both go
// through PrepareTestParse, which asks for a built grammar and a current test file, and then bind
// that file only while no parse is active. The engine does the parsing; OnParsingStopped and
// OnParsingCompleted are the way back and set the frame's active and paused flags. Both use
// ReportParserState, which turns the engine's last item into the action text, the log line, the
// highlighting and the parse tree.
constexpr char kGrammarNotSpecified[] = "Grammar is not specified.\nPlease open / create / select a valid grammar file.";
constexpr char kLossyTestFile[] =
    "Active test file contains characters that do not comply with the\ncurrent project encoding. Parsing of this file "
    "may result in errors.\nDo you want to start parsing anyway ?";
constexpr char kTestFileMissing[] = "Active test file is missing. Please open an active test file.";
constexpr char kUseFileAsTestFile[] = "Test file is not specified. Would you like to use \"%1\" file as a test file ?";
constexpr char kTestFileNotSpecified[] = "Active test file is not specified. Please select an active test file.";

// The marks the parse-stack tree puts on the last node.
constexpr int kEndCodeNone = 0;
constexpr int kEndCodeAccepted = 3;
constexpr int kEndCodeFailed = 4;

// Treats a null pointer and an item equal to NIL alike, so callers need a single test before they
// read an action or a reference.
bool IsNullItem(const CItemRef* item) { return item == nullptr || item->Equals(CItemRef::NIL); }

// A null item or an action without a label gives an empty string, which blanks the action pane.
QString ActionText(const CItemRef& item) {
  if (IsNullItem(&item)) return {};
  switch (item.GetAction()) {
    case CItemRef::kTokenRead: return QStringLiteral("Lookahead");
    case CItemRef::kShift: return QStringLiteral("Shift");
    case CItemRef::kReduce: return QStringLiteral("Reduce");
    case CItemRef::kAccept: return QStringLiteral("Accept");
    case CItemRef::kRecoverableError: return QStringLiteral("Recoverable error");
    case CItemRef::kUnrecoverableError: return QStringLiteral("Unrecoverable error");
    default: return {};
  }
}

// The editor frame of a file, when it has one.
CChildFrameWnd* EditorOf(ITextFile* file) {
  // A file without a frame and a frame of another class both give null, so callers test one result
  // only.
  return file && file->GetFrame() ? dynamic_cast<CChildFrameWnd*>(file->GetFrame()) : nullptr;
}

void SelectCoord(CChildFrameWnd& editor, const ItemCoord& coord) {
  editor.SelectLineRange(coord.line, coord.column, coord.length);
}

}  // namespace

CExtStatusBarLabel* CMainFrame::GetActionPane() const { return static_cast<CExtStatusBarLabel*>(m_wndActionLabel); }

QWidget* CMainFrame::TestFileFrame() const { return EditorOf(m_testFilesMgr.GetCurrentTestFile()); }

// ---------------------------------------------------------------------------------------
// Commands

void CMainFrame::OnDebugStart() { OnStartParse(ID_DEBUG_START); }
void CMainFrame::OnDebugStepInto() { OnStepParse(ID_DEBUG_STEP_INTO); }
void CMainFrame::OnDebugBreakAll() { OnBreakParse(); }

// The command also drops the batch queue; StopAndResetTestParse stops the parse but leaves the
// queue as it is.
void CMainFrame::OnDebugStopDebugging() {
  OnStopParse();
  m_testFilesMgr.ClearQueue();
}

void CMainFrame::StopAndResetTestParse() { OnStopParse(); }

void CMainFrame::OnDebugClearAllBreakpoints() {
  if (IEditorFrameHooks* child = ActiveChildHooks()) child->ClearAllBreakpoints();
}

// True means that grammar, grammar file and test file are all there and the caller may go on. On
// false the caller must simply return: a message has been shown, or the command with this id is
// run again from elsewhere, after the build or after the user has accepted a test file.
bool CMainFrame::PrepareTestParse(int id) {
  if (!m_grammarReady) {
    // A build first; the command runs again when it has ended.
    if (BuildThenRun(id)) return false;
    // Without a grammar file the build has already said so.
    if (!m_projectController.GetGrammarFile()) return false;
  }
  // Only a grammar already marked ready can arrive here without a file, since the branch above
  // returns in the other case. That keeps the user from getting two messages.
  if (!m_projectController.GetGrammarFile()) {
    m_prompt->MessageBox(QString::fromLatin1(kGrammarNotSpecified), QStringLiteral("Info"), MB_OK);
    return false;
  }
  if (!m_grammarReady) return false;  // the build failed: its report says why
  if (!m_testFilesMgr.GetCurrentTestFile()) {
    AskForTestFile(id);
    return false;
  }
  return true;
}

// The answer depends on how many open files are not the grammar. With none an error is shown, with
// one the user is offered that file, and with two or more he is told to select one himself, as no
// choice is evident.
void CMainFrame::AskForTestFile(int id) {
  ITextFile* grammar = m_projectController.GetGrammarFile();
  std::vector<ITextFile*> candidates;
  for (QWidget* window : GetChildFrames())
    if (ITextFile* file = dynamic_cast<CChildFrame*>(window)->GetTextFile(); file && file != grammar)
      candidates.push_back(file);
  if (candidates.empty()) {
    m_prompt->MessageBox(QString::fromLatin1(kTestFileMissing), QStringLiteral("Error"), MB_OK | MB_ICONERROR);
  } else if (candidates.size() == 1) {
    ITextFile* file = candidates.front();
    if (m_prompt->MessageBox(QString::fromLatin1(kUseFileAsTestFile).arg(file->GetFileName()),
                             QStringLiteral("Attention"), MB_YESNO | MB_ICONERROR) != IDYES)
      return;
    m_projectController.SetActiveTestFile(file);
    // Runs the command again from its start, and only if the file really became the current one.
    // Without this test a file that was not taken would bring the same question up again.
    if (m_testFilesMgr.GetCurrentTestFile()) DispatchFileCommand(id);
  } else {
    m_prompt->MessageBox(QString::fromLatin1(kTestFileNotSpecified), QStringLiteral("Error"), MB_OK | MB_ICONERROR);
  }
}

void CMainFrame::OnStartParse(int id) {
  // Must be read before PrepareTestParse, which may build the grammar. Once that call has returned
  // true the flag is set in every case and no longer tells whether a build has just been made.
  const bool wasReady = m_grammarReady;
  if (!PrepareTestParse(id)) return;
  ITextFile* test = m_testFilesMgr.GetCurrentTestFile();
  // While a parse is active its views, tree and binding stay untouched, and the command goes
  // straight on to ParseText.
  if (!m_engine.ParserIsActive()) {
    // A build just made keeps its messages listed.
    ResetParseViews(true, wasReady);
    m_engine.ClearAllTextParserTreeRoots();
    if (!m_engine.BindTestFile(test)) {
      OpenFileFrame(test);
      // Declined: nothing starts, and the log does not say it did.
      if (m_prompt->MessageBox(QString::fromLatin1(kLossyTestFile), QStringLiteral("Info"),
                               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    }
  }
  WriteOutputLine(QStringLiteral("Parsing of the test file \"%1\" started...").arg(test->GetFileName()), true);
  // Disabled before ParseText, so that a completion arriving during the call can enable the
  // commands again and is not overruled afterwards. If ParseText returns false they are given back
  // here instead of in OnParsingCompleted.
  SetProjectTreeCommandsEnabled(false);
  if (!m_engine.ParseText()) SetProjectTreeCommandsEnabled(true);
}

// Differs from OnStartParse in three ways: the views are always reset in full, a lossy binding
// asks no question, and the project tree's commands are not disabled.
void CMainFrame::OnStepParse(int id) {
  if (!PrepareTestParse(id)) return;
  if (!m_engine.ParserIsActive()) {
    ResetParseViews(true, true);
    m_engine.ClearAllTextParserTreeRoots();
    // A loss is reported by the binding's warning in the task list.
    m_engine.BindTestFile(m_testFilesMgr.GetCurrentTestFile());
  }
  m_engine.MakeStep();
}

// Only asks the engine to stop; the frame's own paused state is set in OnParsingStopped.
void CMainFrame::OnBreakParse() {
  if (m_engine.ParserIsActive()) m_engine.StopParsing();
}

// The last item is read after the engine's reset, so the pane shows what the reset left and not
// the action of the parse just ended.
void CMainFrame::OnStopParse() {
  ResetParseViews(true, true);
  m_engine.ResetTextParser();
  ShowParserAction(m_engine.GetLastItem());
}

// ---------------------------------------------------------------------------------------
// The test parser's notifications

void CMainFrame::OnParsingStopped() {
  m_parserPaused = true;
  m_wndParserStack->SetParserExecuting(false);
  // Without an editor for the test file nothing is reported, though the debugger state still
  // becomes paused. OnParsingCompleted does report in that case, with a null frame.
  if (QWidget* frame = TestFileFrame()) {
    ActivateFileFrame(frame);
    ReportParserState(frame);
  }
  SetDebuggerState(kDebuggerPaused);
}

// The report comes before the batch goes on, because afterwards the current test file and the last
// item may belong to the next parse. When the batch takes over, the early return leaves the
// editors' read-only state, the tree's commands and the debugger state as they are.
void CMainFrame::OnParsingCompleted(bool accepted) {
  m_parserActive = false;
  m_parserPaused = true;
  m_wndParserStack->SetParserExecuting(false);
  ReportParserState(TestFileFrame());
  // The batch goes on with its next file, or ends with a failed one.
  if (ContinueBatchAfterParse(accepted)) return;
  if (QWidget* frame = TestFileFrame()) ActivateFileFrame(frame);
  SetAllEditorsReadOnly(false);
  SetProjectTreeCommandsEnabled(true);
  m_wndParserStack->setFocus();
  SetDebuggerState(kDebuggerStopped);
}

// Brings one editor forward: the named file's if it has a frame, else the grammar's unless its tab
// is active already. Failing both, the active editor only has its selection collapsed. The
// highlighting follows in every case, but with a null frame it touches the grammar editor alone.
void CMainFrame::OnGotoItemLocation(const CGuid* file, const CItemRef* item) {
  QWidget* frame = file ? dynamic_cast<QWidget*>(m_projectController.FindFrameByGuid(*file)) : nullptr;
  if (frame) {
    ActivateFileFrame(frame);
  } else if (QWidget* grammar = EditorOf(m_projectController.GetGrammarFile());
             grammar && grammar != GetActiveTabWindow()) {
    ActivateFileFrame(grammar);
  } else if (IEditorFrameHooks* active = ActiveChildHooks()) {
    active->CollapseSelectionToStart();
  }
  HighlightParserItem(item, frame);
}

// ---------------------------------------------------------------------------------------
// The parser's state in the views

void CMainFrame::ShowParserAction(const CItemRef& item) { m_wndActionLabel->setText(ActionText(item)); }

// Chooses the log line, end mark and expand flag from the last action. After a shift, for example,
// nothing is logged, the mark is kEndCodeNone and expand stays true; after an accept the mark is
// kEndCodeAccepted and expand is false.
void CMainFrame::ReportParserState(QWidget* testFrame) {
  const CItemRef item = m_engine.GetLastItem();
  ShowParserAction(item);
  HighlightParserItem(&item, testFrame);
  int endCode = kEndCodeNone;
  bool expand = true;
  const bool stopOnError = m_settings.m_stopOnError != FALSE;
  // A null item becomes kNone, which has no case of its own and so is logged as a plain stop, just
  // like a recoverable error.
  switch (IsNullItem(&item) ? CItemRef::kNone : item.GetAction()) {
    case CItemRef::kUnrecoverableError:
      WriteOutputLine(QStringLiteral("Parsing of the test file stopped on unrecoverable ERROR."), false);
      endCode = kEndCodeFailed;
      expand = stopOnError;
      break;
    case CItemRef::kAccept:
      WriteOutputLine(QStringLiteral("Parsing of the test file has been completed SUCCESSFULLY."), true);
      // The pane's range followed the parse's steps; a full bar reads 100.
      m_wndProgress->setRange(0, 100);
      m_wndProgress->setValue(100);
      endCode = kEndCodeAccepted;
      expand = false;
      break;
    case CItemRef::kTokenRead:
    case CItemRef::kShift:
    case CItemRef::kReduce: break;
    default:
      WriteOutputLine(QStringLiteral("Parsing of the test file stopped."), false);
      expand = stopOnError;
      break;
  }
  m_wndParserStack->ShowParseTree(m_engine.GetTextParserTreeTop(), endCode, expand);
}

void CMainFrame::HighlightParserItem(const CItemRef* item, QWidget* testFrame) {
  const bool grammarAnimation = m_settings.m_grammarWndAnimation != FALSE;
  const bool testAnimation = m_settings.m_testWndAnimation != FALSE;
  CChildFrameWnd* grammar = EditorOf(m_projectController.GetGrammarFile());
  // The frame is looked up among the open ones before the cast, since dynamic_cast reads the
  // object and must not be given a frame that has been destroyed.
  auto* test = IsChildFrameOpen(testFrame) ? dynamic_cast<CChildFrameWnd*>(testFrame) : nullptr;
  if (IsNullItem(item)) {
    if (grammarAnimation && grammar) grammar->CollapseSelectionToEnd();
    if (testAnimation && test) test->CollapseSelectionToEnd();
    return;
  }
  const ItemCoord* grammarRef = item->GetGrammarRef();
  if (grammarAnimation && grammar) {
    // An item may have no place in the grammar. An offset of -1 drops the selection, whereas 0 is
    // a real position and is selected.
    if (grammarRef == nullptr || grammarRef->offset < 0)
      grammar->CollapseSelectionToEnd();
    else
      SelectCoord(*grammar, *grammarRef);
  }
  if (testAnimation && test) SelectCoord(*test, item->GetTextRef());
}

}  // namespace tarvolex::ide
