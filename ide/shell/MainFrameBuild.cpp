// The grammar build command, its report in the output pane, the automaton view and the
// conflict diagrams.
//
// Note [report inside the completion]: the report runs inside the handler of
// WM_GRAMMAR_PARSING_COMPLETED, which the build thread sends and waits for. Nothing
// reached from it may wait for that thread: the report and the commands that continue
// after it only read the build's results, bind a test file and start a parse (the
// facade counts the build as ended before it sends the completion).
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "engine/grammar/diagnostics/ConflictInfo.h"
#include "ide/diagram/DfaNodesFrame.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/MainFrame.h"
#include "ide/text/ChildFrame.h"
#include "ide/text/FileUtils.h"
#include "ide/text/TextFile.h"

namespace tarvolex::ide {
namespace {

constexpr char kUseActiveFileAsGrammar[] =
    "Grammar file is not specified. Would you like to use active file as a grammar file ?";
constexpr char kGrammarNotSpecified[] = "Grammar is not specified.\nPlease open / create / select a valid grammar file.";
constexpr char kPresetEmptyGrammar[] =
    "Nothing to compile. The grammar file is empty.\nWould you like to preset it with default grammar ?";
constexpr char kSelectOtherEncoding[] =
    "Character(s) in token declaration do not comply with the project encoding.\nWould you like to select different "
    "project encoding?";
constexpr char kNoDfaTable[] = "Unable to create DFA table.\nThe grammar was not compiled or has errors.";
constexpr char kDfaTableTooLarge[] = "Unable to render DFA table due to its size.";

// The build status bits of the automaton builder.
constexpr int kStateLimitHit = 4;
constexpr int kKernelLimitHit = 8;

}  // namespace

// The time comes from m_clock when one is set, otherwise from the system clock, so log stamps can
// be driven from outside.
QString CMainFrame::GetTimeStampNow() const { return GetTimeStamp(m_clock ? m_clock() : QDateTime::currentDateTime()); }

void CMainFrame::SetProjectTreeCommandsEnabled(bool enabled) {
  if (m_wndProjectTree) m_wndProjectTree->SetCommandsEnabled(enabled);
}

// Commands that need a built grammar call this twice. The first call records the id and starts the
// build; the second, made after the build has ended, finds its own id pending, clears it and
// reports the result. True tells the caller to leave, because a build is pending. False means
// there is nothing to wait for, not that the build succeeded, so the caller still has to test
// m_grammarReady, as OnBatchParse does. While another command's id is pending, the call changes
// nothing and returns true.
bool CMainFrame::BuildThenRun(int id) {
  if (m_pendingCommand == 0) {
    // The id is recorded before the build starts, so the completion finds it however early it
    // comes. A build that did not start takes it back, otherwise later commands would wait for a
    // completion that never arrives.
    SetPendingCommand(id);
    if (!OnBuildGrammar()) SetPendingCommand(0);
  } else if (m_pendingCommand == id) {
    // The build has ended and the dispatcher runs the command again.
    SetPendingCommand(0);
    OnGrammarBuilt();
  }
  return m_pendingCommand != 0;
}

void CMainFrame::OnBuildProject() { BuildThenRun(ID_BUILD_PROJECT); }

// Only lowers the flag; the build ends through its normal completion, where OnGrammarBuilt reads
// the same flag to tell an aborted build from one that was merely not completed.
void CMainFrame::OnBuildCancel() { m_engine.GrammarBuildAllowed() = false; }

// Returns true only when a build was started, with its outcome left to OnGrammarBuilt. On false no
// completion follows, so whatever was switched off here has to be restored before returning.
bool CMainFrame::OnBuildGrammar() {
  // Readiness is dropped before the first early return, so even a build that never starts leaves
  // parsing and code generation disabled until a later build succeeds.
  m_grammarReady = false;
  m_signatureWarningPending = false;
  m_engine.GrammarBuildAllowed() = true;
  CProjectController& project = m_projectController;
  if (!project.GetGrammarFile()) {
    auto* active = dynamic_cast<CChildFrame*>(GetActiveTabWindow());
    ITextFile* file = active ? active->GetTextFile() : nullptr;
    // The file queued as the current test file is not offered as the grammar.
    if (file && file != m_testFilesMgr.GetCurrentTestFile() &&
        m_prompt->MessageBox(QString::fromLatin1(kUseActiveFileAsGrammar), QStringLiteral("Attention"),
                             MB_YESNO | MB_ICONERROR) == IDYES)
      project.SetGrammarFile(file);
  }
  // Fetched again because the question above may just have set it.
  ITextFile* grammar = project.GetGrammarFile();
  if (!grammar) {
    m_prompt->MessageBox(QString::fromLatin1(kGrammarNotSpecified), QStringLiteral("Info"), MB_OK);
    return false;
  }
  project.SaveFiles();
  // Note [conflict frames]: the frames go before the messages that hold their records.
  CloseConflictFrames();
  m_engine.Clear();
  SetProjectTreeCommandsEnabled(false);
  ResetParseViews(true, true);
  // Only Yes fills in the template; No and Cancel both go on to build the empty grammar.
  if (grammar->GetTextLength() == 0 &&
      m_prompt->MessageBox(QString::fromLatin1(kPresetEmptyGrammar), QStringLiteral("Attention"),
                           MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES) {
    grammar->SetText(project.LoadGrammarTemplate());
    grammar->SetModified(true);
  }
  WriteOutputLine(QStringLiteral("Grammar parsing started at:  ") + GetTimeStampNow(), true);
  if (m_engine.BindGrammarFile(grammar)) return true;
  // No build thread: the tree's commands come back and the log says the build ended.
  SetProjectTreeCommandsEnabled(true);
  WriteOutputLine(QStringLiteral("Grammar parsing was not completed. ") + GetTimeStampNow(), true);
  return false;
}

// Keeps the known code pages the built grammar can be encoded in. An empty result makes
// OnGrammarBuilt skip the encoding question.
void CMainFrame::FillGrammarCodePages(CPINFOEXArray& pages) {
  pages.clear();
  for (const platform::CodePageInfo& entry : m_codePages)
    if (m_engine.CanSetGrammarEncoding(entry.codePage)) pages.push_back(entry);
}

// Both callers have checked codePage with CanSetGrammarEncoding first; keep that order, since the
// page becomes the engine's active encoding here.
void CMainFrame::ReportBuiltGrammar(int codePage, const QString& stamp) {
  // GenerateTarget reads this flag and asks the user before it generates sources; OnBuildGrammar
  // clears it for the next build.
  m_signatureWarningPending = m_engine.UnicodeSignatureHandlingIsMissing(codePage);
  m_engine.SetActiveGrammarEncoding(codePage);
  const platform::CodePageInfo* entry = m_codePages.FindCodePage(codePage);
  WriteOutputLine(QStringLiteral("Target parser encoding is: ") +
                      (entry ? QString::fromStdU16String(entry->codePageName) : QStringLiteral("UDEFINED")),
                  false);
  QString algorithm = QStringLiteral("Parsing algorithm  :  ");
  // With parsing model 0 and both GLR options on, the line ends in "LALR(1) + GLR(R-R) +
  // GLR(S-R)".
  algorithm += m_engine.GetParsingModel() != 0 ? QStringLiteral("LR(1)") : QStringLiteral("LALR(1)");
  if (m_engine.GlrEnabled4RRConflicts()) algorithm += QStringLiteral(" + GLR(R-R)");
  if (m_engine.GlrEnabled4SRConflicts()) algorithm += QStringLiteral(" + GLR(S-R)");
  WriteOutputLine(algorithm, true);
  if (m_engine.HasWarnings()) {
    WriteOutputLine(QStringLiteral("Grammar has been parsed successfully. Some WARNINGs detected.  ") + stamp, false);
    ShowPanel(ID_VIEW_TASK_LIST);
  } else {
    WriteOutputLine(QStringLiteral("Grammar has been parsed successfully.  ") + stamp, true);
  }
}

void CMainFrame::OnGrammarBuilt() {
  // Comes before the early return below, so the tree is usable again even if the project no longer
  // has a grammar file.
  SetProjectTreeCommandsEnabled(true);
  m_grammarReady = m_engine.InitEncodingTablesIfReady(m_codePages);
  ITextFile* grammar = m_projectController.GetGrammarFile();
  if (!grammar) return;
  ShowParserAction(m_engine.GetLastItem());
  const QString stamp = GetTimeStampNow();
  if (m_grammarReady) {
    const int codePage = m_projectController.GetCodePage();
    if (m_engine.CanSetGrammarEncoding(codePage)) {
      ReportBuiltGrammar(codePage, stamp);
      return;
    }
    CPINFOEXArray pages;
    // Text that is not encodable leaves the list empty, so the user is not asked to choose among
    // pages.
    if (grammar->IsTextEncodable()) FillGrammarCodePages(pages);
    if (!pages.empty() && m_prompt->MessageBox(QString::fromLatin1(kSelectOtherEncoding), QStringLiteral("Info"),
                                               MB_YESNO | MB_ICONQUESTION) == IDYES) {
      int chosen = codePage;
      if (m_prompt->ChooseEncoding(pages, chosen, QStringLiteral("Select Project Encoding")) &&
          m_engine.CanSetGrammarEncoding(chosen)) {
        // The engine follows the project to its new page, as if the build had found it.
        m_projectController.SetCodePage(chosen);
        m_projectController.SetModified(true);
        ReportBuiltGrammar(chosen, stamp);
        return;
      }
    }
    m_engine.ReportUnCompatibleTokenCoords(codePage);
    // The tables were built but do not fit the project's page, so the grammar is withdrawn; a
    // waiting batch parse then clears its queue instead of starting.
    m_grammarReady = false;
  }
  if (m_engine.HasErrors()) {
    WriteOutputLine(QStringLiteral("Errors detected while parsing grammar. ") + stamp, false);
    ShowPanel(ID_VIEW_TASK_LIST);
  } else if (m_engine.GrammarBuildAllowed().load()) {
    WriteOutputLine(QStringLiteral("Grammar parsing was not completed. ") + stamp, true);
  } else {
    // The state limit wins when both bits are set: status 12 reports the DFA table size, status 8
    // the node kernel. With neither bit, as after a plain cancel, no reason is added.
    const int status = m_engine.GetGrammarBuildStatus();
    QString text = QStringLiteral("Grammar parsing aborted. ");
    if (status & kStateLimitHit)
      text += QStringLiteral("The size of DFA table exceeds the specified limit. ");
    else if (status & kKernelLimitHit)
      text += QStringLiteral("The size of DFA node kernel exceeds the specified limit. ");
    WriteOutputLine(text + stamp, true);
  }
}

void CMainFrame::OnDfaTable() {
  DfaNodeArray& nodes = m_engine.GetDfaNodes();
  if (nodes.empty()) {
    m_prompt->MessageBox(QString::fromLatin1(kNoDfaTable), QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QPointer<CDfaNodesFrame> frame = NewDiagramFrame(*m_wndMdiArea);
  bool built = true;
  // Whatever is thrown while the diagram is filled is caught here, so the wait cursor is restored
  // before the message box appears.
  try {
    frame->GetDocument().BuildDfaDiagram(nodes);
    frame->GetDocument().SetCaption(GetTimeStampNow());
  } catch (...) {
    built = false;
  }
  QApplication::restoreOverrideCursor();
  if (!built) {
    if (frame) frame->close();
    m_prompt->MessageBox(QString::fromLatin1(kDfaTableTooLarge), QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    return;
  }
  if (!m_standardMdi) frame->showMaximized();
  RefreshTabTips();
}

// Finds the open diagram of a conflict through the serial kept in its spare value. Zero or less
// means none was shown yet; a serial whose frame has been destroyed or has left the MDI area also
// gives null.
QMdiSubWindow* CMainFrame::GetConflictFrame(const ConflictInfo* conflict) const {
  if (!conflict || conflict->GetSpareValue() <= 0) return nullptr;
  auto found = m_conflictFrames.find(conflict->GetSpareValue());
  if (found == m_conflictFrames.end() || !found->second) return nullptr;
  return m_wndMdiArea->subWindowList().contains(found->second.data()) ? found->second.data() : nullptr;
}

void CMainFrame::OnShowConflict(const ConflictInfo* record) {
  if (!record) return;
  if (QMdiSubWindow* open = GetConflictFrame(record)) {
    m_wndMdiArea->setActiveSubWindow(open);
    return;
  }
  // The record belongs to its task-list row; only its spare value is ours to write.
  auto* conflict = const_cast<ConflictInfo*>(record);
  CDfaNodesFrame* frame = NewDiagramFrame(
      *m_wndMdiArea,
      conflict->GetType() == ConflictInfo::kReduceReduce ? QStringLiteral("R-R") : QStringLiteral("S-R"));
  frame->SetConflictFrame(true);
  frame->GetDocument().BuildConflictDiagram(conflict->GetFirstPaths(), conflict->GetSecondPaths());
  frame->GetDocument().SetCaption(QString::fromStdU16String(conflict->GetText()));
  // The serial links record and frame. After serial 2, this conflict gets 3, and showing it again
  // activates frame 3; if that frame was closed meanwhile, a new one is made under serial 4.
  conflict->GetSpareValue() = ++m_lastConflictSerial;
  m_conflictFrames[m_lastConflictSerial] = frame;
  if (!m_standardMdi) frame->showMaximized();
  RefreshTabTips();
}

// Plain DFA table frames stay open. The serial counter is not reset, so a number left in an old
// record cannot match a later frame.
void CMainFrame::CloseConflictFrames() {
  for (QMdiSubWindow* window : m_wndMdiArea->subWindowList())
    if (auto* frame = dynamic_cast<CDfaNodesFrame*>(window); frame && frame->IsConflictFrame()) {
      // subWindowList returns a copy, so frames can go during the loop. The explicit delete makes
      // each one disappear now, before OnBuildGrammar clears the engine, rather than at a later
      // event.
      frame->close();
      delete frame;
    }
  m_conflictFrames.clear();
}

}  // namespace tarvolex::ide
