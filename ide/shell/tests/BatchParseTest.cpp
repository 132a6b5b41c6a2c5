// Batch parsing through the main frame's commands, offscreen: the dialog answered by the
// test, the grammar built through the engine wrapper, the files parsed by the engine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/CPINFOEXArray.h"
#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/ColorStatic.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/FileListDlg.h"
#include "ide/shell/MainFrame.h"
#include "ide/shell/OutputView.h"
#include "ide/shell/tests/EngineGate.h"
#include "ide/text/RtEditCtrl.h"
#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

const QString kGrammar = QStringLiteral("%tokens\n'[ \\n]+' %ignore; 'a' a; 'b' b;\n%rules S\nS : a b ;\n");
const QString kAccepted = QStringLiteral("a b");
const QString kRejected = QStringLiteral("a a");

// Runs the event loop until the condition holds; false after a minute (a hang). The
// watchdog timer only makes sure the condition is looked at again.
bool PumpUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(60000);
  QTimer watchdog;
  watchdog.start(50);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// A preset project with three test files in the main frame, its grammar built.
class BatchParseTest : public testing::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    ASSERT_TRUE(CPINFOEXArray::FillSystemCodePages(codePages_, true, true));
    main_ = std::make_unique<CMainFrame>(&prompt_);
    ASSERT_EQ(main_->OnCreate(), 0);
    main_->resize(1000, 700);
    CProjectController& project = main_->GetProjectController();
    project.SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
    const QString folder = QPath("Batch");
    ASSERT_TRUE(project.CreateProject(folder, "Batch", folder + "/Batch.vproj", true, 1252));
    files_ = {project.GetActiveTestFile(), project.AddNewTestFile(), project.AddNewTestFile()};
    for (ITextFile* file : files_) {
      ASSERT_NE(file, nullptr);
      file->SetText(kAccepted);
    }
    project.GetGrammarFile()->SetText(kGrammar);
    // The parses run through: no wait point.
    GParserWrapper& engine = main_->GetEngine();
    for (auto point : {GParser::kTokenRead, GParser::kShift, GParser::kReduceAndAccept, GParser::kTokenConflict})
      engine.SetWaitOnAction(point, false);
    SetStopOnError(false);
  }

  void TearDown() override {
    main_.reset();
    gate_.reset();  // after the frame: its engine posts through the gate until it ends
    RegistryTest::TearDown();
  }

  void SetStopOnError(bool stop) {
    main_->GetSettings().m_stopOnError = stop ? TRUE : FALSE;
    main_->GetEngine().SetStopOnError(stop);
  }

  // Builds the grammar as the build command would, without its report.
  void BuildGrammar() {
    GParserWrapper& engine = main_->GetEngine();
    ASSERT_TRUE(engine.BindGrammarFile(main_->GetProjectController().GetGrammarFile()));
    ASSERT_TRUE(PumpUntil([&] { return engine.GrammarValidAndDfaTablesReady(); }));
    ASSERT_TRUE(engine.InitEncodingTablesIfReady(codePages_));
    ASSERT_TRUE(engine.SetActiveGrammarEncoding(1252));
    main_->SetGrammarReady(true);
  }

  // The dialog's answer: records the rows as offered, then ticks as given and confirms.
  void AnswerDialog(std::vector<int> ticks) {
    main_->SetBatchDialogRunner([this, ticks](CFileListDlg& dialog) {
      dialog.OnInitDialog();
      offered_.clear();
      for (const CFileListCtrlItem& item : dialog.GetItems()) offered_.push_back({item.m_file, item.m_ticked});
      for (size_t row = 0; row < ticks.size() && row < dialog.GetItems().size(); ++row)
        dialog.GetItems()[row].m_ticked = ticks[row];
      return IDOK;
    });
  }
  void CancelDialog() {
    main_->SetBatchDialogRunner([this](CFileListDlg& dialog) {
      offered_.clear();
      for (const CFileListCtrlItem& item : dialog.GetItems()) offered_.push_back({item.m_file, item.m_ticked});
      dialog.OnCancel();
      return IDCANCEL;
    });
  }

  // Runs the command and waits until the batch has ended.
  void RunBatch() {
    main_->GetOutputView()->ClearText();
    main_->OnCmdMsg(ID_BATCH_PARSE);
    WaitForBatchEnd();
  }
  void WaitForBatchEnd() {
    ASSERT_TRUE(PumpUntil([&] {
      return main_->GetPendingCommand() == 0 && main_->GetTestFilesMgr().IsQueueEmpty() && !main_->IsParserActive() &&
             !main_->GetEngine().ParserIsActive() && !main_->IsBatchWaitingForThread();
    }));
  }

  QStringList StartedLines() const {
    QStringList started;
    for (const QString& line : main_->GetOutputView()->GetText().split(u'\n'))
      if (line.startsWith(QStringLiteral("Parsing of the test file \"")) && line.endsWith(QStringLiteral("started...")))
        started << line;
    return started;
  }
  QStringList StartedLinesOf(std::initializer_list<int> indexes) const {
    QStringList lines;
    for (int index : indexes)
      lines << QStringLiteral("Parsing of the test file \"%1\" started...").arg(files_[index]->GetFileName());
    return lines;
  }

  int EngineRoots() {
    int roots = 0;
    for (ParserTreeNode* node = main_->GetEngine().GetTextParserTreeTop(); node; node = node->nextSibling)
      roots += dynamic_cast<ParserRootNode*>(node) ? 1 : 0;
    return roots;
  }

  struct Offered {
    ITextFile* file;
    int ticked;
    bool operator==(const Offered&) const = default;
  };

  testing::ScriptedPrompt prompt_;
  CPINFOEXArray codePages_;  // outlives the frame: the engine's lexer uses it
  std::unique_ptr<CMainFrame> main_;
  std::unique_ptr<testing::EngineGate> gate_;
  std::vector<ITextFile*> files_;
  std::vector<Offered> offered_;
};

TEST_F(BatchParseTest, TickedFilesParseInProjectOrderEachWithItsRoot) {
  BuildGrammar();
  main_->show();
  main_->SetBatchDialogRunner([this](CFileListDlg& dialog) {
    dialog.show();
    dialog.OnSelectAll();
    dialog.grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/batch-dialog.png"));
    dialog.OnOK();
    return IDOK;
  });
  main_->GetProjectController().SetModified(false);
  files_[2]->SetText(kAccepted + QChar(0x0436));  // not in the grammar's code page: parsed anyway, with a warning
  RunBatch();
  EXPECT_EQ(StartedLines(), StartedLinesOf({0, 1, 2}));
  const QStringList output = main_->GetOutputView()->GetText().split(u'\n');
  const qsizetype lastStart = output.indexOf(StartedLinesOf({2}).front());
  ASSERT_GE(lastStart, 0);
  ASSERT_LT(lastStart + 1, output.size());
  EXPECT_EQ(output[lastStart + 1],
            "WARNING : Test file contains characters that do not comply with the current project encoding. Parsing of "
            "this file may result in errors.");
  EXPECT_EQ(output.filter(QStringLiteral("WARNING :")).size(), 1);
  EXPECT_EQ(EngineRoots(), 3);
  EXPECT_EQ(main_->GetParserStack()->topLevelItemCount(), 3);
  for (ITextFile* file : files_) EXPECT_TRUE(file->BatchFlag());
  EXPECT_TRUE(main_->GetProjectController().IsModified());
  EXPECT_EQ(main_->GetTestFilesMgr().GetCurrentTestFile(), files_[0]);  // the active test file again
  EXPECT_TRUE(prompt_.questions().empty());
}

TEST_F(BatchParseTest, AFailingFileEndsTheBatchOnlyWithStopOnError) {
  BuildGrammar();
  files_[1]->SetText(kRejected);
  AnswerDialog({1, 1, 1});
  struct Case {
    bool stopOnError;
    QStringList started;
  };
  const Case cases[] = {{true, StartedLinesOf({0, 1})}, {false, StartedLinesOf({0, 1, 2})}};
  for (const Case& each : cases) {
    SetStopOnError(each.stopOnError);
    RunBatch();
    EXPECT_EQ(StartedLines(), each.started) << "StopOnError " << each.stopOnError;
    EXPECT_EQ(EngineRoots(), each.started.size()) << "StopOnError " << each.stopOnError;
  }
}

// The next file does not start while the previous file's thread lives: it asks again
// later, and a retry whose step the queue has left behind does nothing.
TEST_F(BatchParseTest, NextFileWaitsForThePreviousThreadWithoutBlocking) {
  BuildGrammar();
  GParserWrapper& engine = main_->GetEngine();
  files_[0]->SetBreakpoints({0});
  AnswerDialog({1, 1, 0});
  main_->OnCmdMsg(ID_BATCH_PARSE);
  ASSERT_TRUE(PumpUntil([&] { return main_->IsParserActive() && main_->IsParserPaused(); }));
  main_->OnBatchParseContinue();  // the first file's thread is paused, not ended
  EXPECT_TRUE(main_->IsBatchWaitingForThread());
  EXPECT_EQ(StartedLines(), StartedLinesOf({0}));

  ASSERT_TRUE(engine.ParseText());  // resumes the first file
  WaitForBatchEnd();
  EXPECT_EQ(StartedLines(), StartedLinesOf({0, 1}));
  EXPECT_EQ(EngineRoots(), 2);
}

// Stop / Reset while the next file waits for the previous file's thread: no thread is
// left to report a completion, so the reset itself ends the batch in the views.
TEST_F(BatchParseTest, StopBetweenTwoFilesEndsTheBatch) {
  BuildGrammar();
  main_->show();
  CProjectController& project = main_->GetProjectController();
  project.ShowFileEditor(project.GetGrammarFile());
  project.ShowFileEditor(files_[0]);
  auto* editor = dynamic_cast<CChildFrameWnd*>(files_[0]->GetFrame());
  ASSERT_NE(editor, nullptr);
  CRtEditCtrl& view = *editor->findChild<CRtEditCtrl*>();
  // The first file's thread is held after it has posted its completion.
  gate_ = std::make_unique<testing::EngineGate>(main_->GetEngine(), main_->GetMessageTarget(), WM_PARSING_COMPLETED);
  AnswerDialog({1, 1, 0});
  main_->OnCmdMsg(ID_BATCH_PARSE);
  ASSERT_TRUE(gate_->WaitUntilReached());
  ASSERT_TRUE(PumpUntil([&] { return main_->IsBatchWaitingForThread(); }));
  EXPECT_TRUE(view.IsEditorReadOnly());
  // The batch goes on: no new parse or step can start in the pause between two files.
  EXPECT_FALSE(main_->QueryCommandState(ID_DEBUG_START));
  EXPECT_FALSE(main_->QueryCommandState(ID_DEBUG_STEP_INTO));
  EXPECT_TRUE(main_->QueryCommandState(ID_DEBUG_STOP_DEBUGGING));
  // Released and reset before the event loop runs again, so the retry cannot start file 2.
  gate_->Open();
  main_->OnCmdMsg(ID_DEBUG_STOP_DEBUGGING);
  EXPECT_FALSE(main_->IsBatchWaitingForThread());
  EXPECT_TRUE(main_->GetTestFilesMgr().IsQueueEmpty());
  EXPECT_FALSE(view.IsEditorReadOnly());
  EXPECT_EQ(main_->GetDebuggerLabel()->text(), "  stopped  ");
  EXPECT_TRUE(main_->GetProjectTree()->AreCommandsEnabled());
  QCoreApplication::processEvents();
  EXPECT_EQ(StartedLines(), StartedLinesOf({0}));
  EXPECT_FALSE(main_->GetEngine().ParserIsActive());
}

TEST_F(BatchParseTest, TicksBecomeBatchFlagsAndCancelChangesNothing) {
  BuildGrammar();
  for (ITextFile* file : files_) file->BatchFlag() = true;
  main_->GetProjectController().SetModified(false);

  // The grammar is not offered; the rows come in the project's order with the flags.
  AnswerDialog({1, 0, 1});
  RunBatch();
  EXPECT_EQ(offered_, (std::vector<Offered>{{files_[0], 1}, {files_[1], 1}, {files_[2], 1}}));
  EXPECT_TRUE(main_->GetProjectController().IsModified());
  EXPECT_FALSE(files_[1]->BatchFlag());
  EXPECT_EQ(StartedLines(), StartedLinesOf({0, 2}));

  // Reopened, the dialog shows the new ticks; Cancel leaves flags, queue and project be.
  main_->GetProjectController().SetModified(false);
  main_->GetTestFilesMgr().AddToQueue(files_[2]);
  CancelDialog();
  main_->GetOutputView()->ClearText();
  main_->OnCmdMsg(ID_BATCH_PARSE);
  EXPECT_EQ(offered_, (std::vector<Offered>{{files_[0], 1}, {files_[1], 0}, {files_[2], 1}}));
  EXPECT_FALSE(main_->GetProjectController().IsModified());
  EXPECT_EQ(main_->GetTestFilesMgr().GetCurrentTestFile(), files_[2]);
  EXPECT_TRUE(StartedLines().isEmpty());
  main_->GetTestFilesMgr().ClearQueue();

  // Nothing ticked, then nothing to offer: a box each, and nothing runs.
  AnswerDialog({0, 0, 0});
  main_->OnCmdMsg(ID_BATCH_PARSE);
  for (ITextFile* file : files_) ASSERT_TRUE(main_->GetProjectController().RemoveFile(file));
  files_.clear();
  main_->OnCmdMsg(ID_BATCH_PARSE);
  ASSERT_EQ(prompt_.questions().size(), 2u);
  EXPECT_EQ(prompt_.questions()[0].text, "There are no selected files for batch parsing.");
  EXPECT_EQ(prompt_.questions()[0].caption, "Error");
  EXPECT_EQ(prompt_.questions()[1].text, "There are no test files for parsing.");
  EXPECT_EQ(prompt_.questions()[1].type, MB_OK | MB_ICONERROR);
  EXPECT_TRUE(StartedLines().isEmpty());
  EXPECT_TRUE(main_->GetTestFilesMgr().IsQueueEmpty());
}

// A batch whose build fails does not leave its files queued: the next single parse would
// take the queue head for the active test file.
TEST_F(BatchParseTest, AFailedBuildClearsTheQueue) {
  main_->GetProjectController().GetGrammarFile()->SetText(QStringLiteral("%tokens\n'a' a;\n%rules S\nS : x ;\n"));
  main_->GetProjectController().SetActiveTestFile(files_[2]);
  AnswerDialog({1, 1, 0});
  RunBatch();
  EXPECT_FALSE(main_->IsGrammarReady());
  EXPECT_TRUE(StartedLines().isEmpty());
  EXPECT_EQ(main_->GetTestFilesMgr().GetCurrentTestFile(), files_[2]);
}

}  // namespace
}  // namespace tarvolex::ide
