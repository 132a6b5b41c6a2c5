// The batch-parse commands of the main frame: the dialog that picks the files, the step
// from one queued file to the next, and the decision at each file's completion.
#include "ide/shell/MainFrame.h"

#include <QTimer>
#include <vector>

#include "ide/shell/CommandIds.h"
#include "ide/shell/FileListDlg.h"
#include "ide/text/Prompt.h"
#include "ide/text/TextFile.h"

namespace tarvolex::ide {
namespace {

constexpr char kNoTestFiles[] = "There are no test files for parsing.";
constexpr char kNothingTicked[] = "There are no selected files for batch parsing.";
constexpr char kStartedFormat[] = "Parsing of the test file \"%1\" started...";
constexpr char kLossyFileWarning[] =
    "WARNING : Test file contains characters that do not comply with the current project encoding. Parsing of this "
    "file may result in errors.";

// How long the next file waits before asking again whether the previous file's thread
// has ended (it has posted its completion and is about to).
constexpr int kPreviousThreadPollMs = 10;

// Offers every project file but the grammar, in the project's order, and queues the
// ticked ones; each file's batch flag follows its tick. False when nothing is to parse.
bool ChooseBatchFiles(CProjectController& project, CTestFilesMgr& queue, IPrompt& prompt,
                      const CMainFrame::BatchDialogRunner& runner, QWidget* parent) {
  std::vector<ITextFile*> files;
  project.GetFiles(files);
  CFileListDlg dialog(parent);
  for (ITextFile* file : files)
    if (file != project.GetGrammarFile()) dialog.GetItems().emplace_back(file);
  if (dialog.GetItems().empty()) {
    prompt.MessageBox(QString::fromLatin1(kNoTestFiles), QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    return false;
  }
  if ((runner ? runner(dialog) : dialog.DoModal()) != IDOK) return false;
  queue.ClearQueue();
  for (const CFileListCtrlItem& item : dialog.GetItems()) {
    const bool ticked = item.m_ticked != 0;
    bool& batchFlag = item.m_file->BatchFlag();
    if (batchFlag != ticked) project.SetModified(true);
    batchFlag = ticked;
    if (ticked) queue.AddToQueue(item.m_file);
  }
  if (queue.IsQueueEmpty()) {
    prompt.MessageBox(QString::fromLatin1(kNothingTicked), QStringLiteral("Error"), MB_OK);
    return false;
  }
  return true;
}

}  // namespace

void CMainFrame::OnBatchParse() {
  const bool grammarWasReady = m_grammarReady;
  // A pending command means the build has ended and this command runs again: the files
  // were chosen before it.
  if (m_pendingCommand == 0 &&
      !ChooseBatchFiles(m_projectController, m_testFilesMgr, *m_prompt, m_batchDialogRunner, this))
    return;
  if (!m_grammarReady) {
    BuildThenRun(ID_BATCH_PARSE);
    if (m_pendingCommand != 0) return;  // the build runs; this command comes back after it
    if (!m_grammarReady) {
      // The build failed or never started. The ticked files do not stay queued, or the
      // next single parse would take the queue head for the active test file.
      m_testFilesMgr.ClearQueue();
      return;
    }
  }
  ResetParseViews(true, grammarWasReady);
  m_engine.ClearAllTextParserTreeRoots();
  SetAllEditorsReadOnly(true);
  SetProjectTreeCommandsEnabled(false);
  OnBatchParseContinue();
}

void CMainFrame::OnBatchParseContinue() { StartNextBatchFile(); }

bool CMainFrame::StartNextBatchFile() {
  if (!m_grammarReady) return false;
  ITextFile* file = m_testFilesMgr.GetCurrentTestFile();
  if (!file) return false;
  if (m_engine.ParserIsActive()) {
    // The previous file's thread has posted its completion but not yet ended. Ask again
    // on a timer instead of sleeping here. A retry whose step is over (the queue was
    // cleared or has moved on meanwhile) is dropped: it would parse a file twice, or the
    // active test file after the batch.
    const unsigned step = m_testFilesMgr.GetStepSerial();
    m_batchWaitingForThread = true;
    RequestStateUpdate();
    QTimer::singleShot(kPreviousThreadPollMs, this, [this, step] {
      if (m_testFilesMgr.GetStepSerial() != step) return;
      m_batchWaitingForThread = false;
      // Nothing left to run (the grammar changed, the file left the project): the batch
      // ends here, since no thread will report a completion that would end it.
      if (!StartNextBatchFile()) {
        m_testFilesMgr.ClearQueue();
        EndTestParseViews();
      }
    });
    return true;
  }
  m_batchWaitingForThread = false;
  const bool lossless = m_engine.BindTestFile(file);  // adds this file's tree root
  WriteOutputLine(QString::fromLatin1(kStartedFormat).arg(file->GetFileName()), true);
  if (!lossless) WriteOutputLine(QString::fromLatin1(kLossyFileWarning), true);
  m_engine.ParseText();
  return true;
}

bool CMainFrame::ContinueBatchAfterParse(bool accepted) {
  if (!accepted && m_settings.m_stopOnError) {
    m_testFilesMgr.ClearQueue();  // the batch ends with this file
    return false;
  }
  if (!m_testFilesMgr.Next()) return false;
  if (StartNextBatchFile()) return true;
  m_testFilesMgr.ClearQueue();
  return false;
}

}  // namespace tarvolex::ide
