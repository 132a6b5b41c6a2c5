// The test-parse commands on a preset project: start, step, break, stop, breakpoints, the
// test-file question and the read-only editors, synchronised on the parser's messages.
#include <QMimeData>
#include <QTest>

#include "ide/shell/StatusBarLabel.h"
#include "ide/shell/ThinFrame.h"
#include "ide/shell/tests/WorkflowFixture.h"

namespace tarvolex::ide {
namespace {

constexpr char kEditRefused[] =
    "Parsing is not completed. Please reset parser ( press \"Stop / Reset\" button ) in order to edit this file.";

// Adds short readers for the status bar and the output, so the tests compare what the user sees as
// well as the frame's flags.
class MainFrameParse : public testing::WorkflowTest {
 protected:
  QString Pane() const { return frame_->GetActionPane()->text(); }
  QString State() const { return frame_->GetDebuggerLabel()->text(); }
  // Counts whole lines that match exactly. Starting and resuming each write one, so a parse that
  // was broken once and resumed gives 2.
  int StartedLines() const {
    return static_cast<int>(OutputLines().count(QStringLiteral("Parsing of the test file \"TestFile_1.txt\" started...")));
  }
  // The template grammar with a token no rule uses: it builds with one warning.
  QString GrammarWithWarning() {
    // The template has to contain "%left": its position is where the extra token goes in.
    QString text = Project().LoadGrammarTemplate();
    return text.insert(text.indexOf(QStringLiteral("%left")), QStringLiteral("'#' Unused;\n\n"));
  }
};

TEST_F(MainFrameParse, StartBuildsFirstThenParsesToAccept) {
  CChildFrameWnd* grammarEditor = EditorOf(Grammar());
  CChildFrameWnd* testEditor = EditorOf(TestFile());
  // One command covers both phases: the build runs first, and its completion sets off the parse.
  // Waiting for the last message therefore spans the two.
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_START, WM_PARSING_COMPLETED));
  QStringList lines = OutputLines();
  const qsizetype success = lines.indexOf(Stamped("Grammar has been parsed successfully.  "));
  // A missing line gives -1, and the slice below would then start at index 0 and compare unrelated
  // lines.
  ASSERT_GE(success, 0) << frame_->GetOutputView()->GetText().toStdString();
  EXPECT_EQ(lines.mid(success + 1, 2),
            QStringList({QStringLiteral("Parsing of the test file \"TestFile_1.txt\" started..."),
                         QStringLiteral("Parsing of the test file has been completed SUCCESSFULLY.")}));
  EXPECT_EQ(Pane(), "Accept");
  EXPECT_EQ(frame_->GetProgress()->value(), 100);
  EXPECT_EQ(State(), "  stopped  ");
  EXPECT_FALSE(frame_->IsParserActive());
  EXPECT_FALSE(ViewOf(grammarEditor).IsEditorReadOnly());
  EXPECT_FALSE(ViewOf(testEditor).IsEditorReadOnly());
  EXPECT_TRUE(frame_->GetParserStack()->HasRootItem());
  EXPECT_TRUE(frame_->GetProjectTree()->AreCommandsEnabled());
  EXPECT_TRUE(prompt_.questions().empty());
}

TEST_F(MainFrameParse, StartStopsAfterAFailedBuild) {
  // The rule uses b, which is neither a token nor a rule, so the build fails. The wait is for the
  // end of the build, because no parse will follow.
  Grammar()->SetText(QStringLiteral("%tokens\n'a' a;\n%rules S\nS : a b ;\n"));
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_START, WM_GRAMMAR_PARSING_COMPLETED));
  EXPECT_EQ(LastOutputLine(), Stamped("Errors detected while parsing grammar. "));
  EXPECT_EQ(StartedLines(), 0);
  EXPECT_FALSE(frame_->GetEngine().ParserIsActive());
  EXPECT_EQ(counter_.Count(WM_PARSING_STARTED), 0);
  // The waiting start command must be dropped with the failed build, or the next build to complete
  // would still find it.
  EXPECT_EQ(frame_->GetPendingCommand(), 0);
}

// A build that F5 asked for keeps its warnings listed; one that F10 asked for does not.
TEST_F(MainFrameParse, BuildWarningsStayForStartAndGoForStep) {
  Grammar()->SetText(GrammarWithWarning());
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_START, WM_PARSING_COMPLETED));
  EXPECT_TRUE(OutputLines().contains(Stamped("Grammar has been parsed successfully. Some WARNINGs detected.  ")));
  EXPECT_EQ(frame_->GetTaskList()->GetMessageCount(), 1);

  // Marks the grammar as changed, so that the step has to build again and its own treatment of the
  // warning can be seen.
  frame_->OnWindowMessage(WM_GRAMMAR_CHANGED, 0, 0);
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_STEP_INTO, WM_PARSING_STOPPED));
  EXPECT_EQ(frame_->GetTaskList()->GetMessageCount(), 0);
  // Stepping left the parse paused; it is ended here so that the test does not finish in the
  // middle of it.
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_STOP_DEBUGGING, WM_PARSING_COMPLETED));
}

TEST_F(MainFrameParse, SteppingPausesAtEachWaitPointAndStopResets) {
  Grammar()->SetText(GrammarWithWarning());
  // Built beforehand, so the first step starts parsing at once and the warning in the list comes
  // from an earlier command.
  ASSERT_TRUE(CommandAndWait(ID_BUILD_PROJECT, WM_GRAMMAR_PARSING_COMPLETED));
  ASSERT_EQ(frame_->GetTaskList()->GetMessageCount(), 1);
  ASSERT_TRUE(frame_->IsGrammarReady());
  CChildFrameWnd* testEditor = EditorOf(TestFile());
  const QString output = frame_->GetOutputView()->GetText();

  // From idle: the task list goes, nothing is written, and each step pauses.
  const char* const actions[] = {"Lookahead", "Shift", "Lookahead", "Shift"};
  // Four steps take in two tokens, each first read as the lookahead and then shifted.
  for (const char* action : actions) {
    SCOPED_TRACE(action);
    ASSERT_TRUE(CommandAndWait(ID_DEBUG_STEP_INTO, WM_PARSING_STOPPED));
    EXPECT_EQ(State(), "  paused   ");
    EXPECT_EQ(Pane(), action);
    EXPECT_TRUE(frame_->IsParserActive());
    EXPECT_TRUE(frame_->IsParserPaused());
  }
  EXPECT_EQ(frame_->GetTaskList()->GetMessageCount(), 0);
  EXPECT_EQ(frame_->GetOutputView()->GetText(), output);
  EXPECT_TRUE(frame_->GetParserStack()->HasRootItem());
  // The test text follows the parser: the second token ("=") is selected.
  EXPECT_EQ(ViewOf(testEditor).textCursor().selectedText(), "=");
  // A node picked in the stack tree shows its place again.
  const CItemRef item = frame_->GetEngine().GetLastItem();
  const CGuid guid = TestFile()->GetGuid();
  // Moves the caret away and drops the selection, so that finding "=" selected again can only come
  // from the message that follows.
  ViewOf(testEditor).moveCursor(QTextCursor::Start);
  frame_->OnWindowMessage(WM_GOTO_ITEM_LOCATION, reinterpret_cast<WPARAM>(&guid), reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(ViewOf(testEditor).textCursor().selectedText(), "=");

  // While paused the parse's editors refuse keys, pastes and drops, and say why.
  CRtEditCtrl& view = ViewOf(testEditor);
  EXPECT_TRUE(view.IsEditorReadOnly());
  const QString before = view.toPlainText();
  // The baseline for counting: the key, the paste and the drop must each add exactly one question.
  const size_t asked = prompt_.questions().size();
  QTest::keyClick(&view, Qt::Key_Z);
  EXPECT_EQ(prompt_.questions().size(), asked + 1);
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(prompt_.questions().size(), asked + 2);
  QMimeData data;
  data.setText(QStringLiteral("dropped"));
  // The drag must be accepted even though the editor is locked. Qt does not deliver a drop after a
  // refused drag, and the user would then get no explanation. Both events go to the viewport,
  // which receives drops for a scrolling text widget.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &drop);
  EXPECT_EQ(view.toPlainText(), before);
  ASSERT_EQ(prompt_.questions().size(), asked + 3);
  for (size_t i = asked; i < asked + 3; ++i) {
    EXPECT_EQ(prompt_.questions()[i].text, kEditRefused);
    EXPECT_EQ(prompt_.questions()[i].caption, "Info");
  }

  // Stop / Reset while paused: idle, empty pane, writable editors.
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_STOP_DEBUGGING, WM_PARSING_COMPLETED));
  EXPECT_FALSE(frame_->IsParserActive());
  EXPECT_EQ(State(), "  stopped  ");
  EXPECT_EQ(Pane(), "");
  EXPECT_FALSE(view.IsEditorReadOnly());
  // Stopping ends the parse but keeps the test file bound.
  EXPECT_EQ(frame_->GetTestFilesMgr().GetCurrentTestFile(), TestFile());
}

TEST_F(MainFrameParse, BreakPausesAndStartResumes) {
  QString text;
  // Makes the input long enough for the break to arrive while the parser is still running. The
  // number fills both places: for i = 3 the line is "x3 = (3 + y) * 2;".
  for (int i = 0; i < 20000; ++i) text += QStringLiteral("x%1 = (%1 + y) * 2;\n").arg(i);
  TestFile()->SetText(text);
  ASSERT_TRUE(CommandAndWait(ID_BUILD_PROJECT, WM_GRAMMAR_PARSING_COMPLETED));
  // Waits only for the start, so the checks below run while the parse is under way.
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_START, WM_PARSING_STARTED));
  EXPECT_EQ(State(), " executing ");
  frame_->UpdateCommandStates();
  EXPECT_TRUE(frame_->GetAction(ID_DEBUG_BREAK_ALL)->isEnabled());
  EXPECT_FALSE(frame_->GetAction(ID_DEBUG_START)->isEnabled());
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_BREAK_ALL, WM_PARSING_STOPPED));
  EXPECT_EQ(State(), "  paused   ");
  EXPECT_NE(Pane(), "");
  // No completion has been counted, so the break caught the parse before its end.
  EXPECT_EQ(counter_.Count(WM_PARSING_COMPLETED), 0);

  // F5 again resumes the same parse: the line again, still one tree root.
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_START, WM_PARSING_COMPLETED));
  EXPECT_EQ(StartedLines(), 2);
  EXPECT_EQ(frame_->GetParserStack()->topLevelItemCount(), 1);
  EXPECT_EQ(LastOutputLine(), "Parsing of the test file has been completed SUCCESSFULLY.");
}

TEST_F(MainFrameParse, BreakpointStopsOnceAndTheWindowShowsIt) {
  frame_->GetSettings().m_grammarWndAnimation = TRUE;
  CChildFrameWnd* grammarEditor = EditorOf(Grammar());
  CChildFrameWnd* testEditor = EditorOf(TestFile());
  TestFile()->SetBreakpoints({1});  // "y = -x / 7;"
  ASSERT_TRUE(CommandAndWait(ID_BUILD_PROJECT, WM_GRAMMAR_PARSING_COMPLETED));
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_START, WM_PARSING_STOPPED));
  EXPECT_EQ(State(), "  paused   ");
  EXPECT_EQ(frame_->GetActiveTabWindow(), testEditor);
  EXPECT_EQ(testEditor->GetCaretLine(), 2);
  EXPECT_TRUE(ViewOf(grammarEditor).textCursor().hasSelection());
  frame_->grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/paused-at-breakpoint.png"));

  ASSERT_TRUE(CommandAndWait(ID_DEBUG_START, WM_PARSING_COMPLETED));
  // Still one stop after resuming: going on from the line of the breakpoint does not hit it a
  // second time.
  EXPECT_EQ(counter_.Count(WM_PARSING_STOPPED), 1);
  EXPECT_EQ(Pane(), "Accept");
  EXPECT_EQ(State(), "  stopped  ");
}

TEST_F(MainFrameParse, TestFileQuestion) {
  ASSERT_TRUE(CommandAndWait(ID_BUILD_PROJECT, WM_GRAMMAR_PARSING_COMPLETED));
  ITextFile* first = TestFile();
  Project().SetActiveTestFile(nullptr);
  EditorOf(Grammar());
  ASSERT_TRUE(EditorOf(first)->close());
  // A widget deleted by deleteLater goes only when its deferred delete event is handled, so that
  // event is delivered explicitly. The file has no frame after this, which the next case relies
  // on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(first->GetFrame(), nullptr);

  // Only the grammar is open.
  prompt_.AnswerMessageBox(IDOK);
  // Sent without waiting, because a refused start produces no parser message to wait for.
  Command(ID_DEBUG_START);
  ASSERT_EQ(prompt_.questions().size(), 1u);
  EXPECT_EQ(prompt_.questions()[0].text, "Active test file is missing. Please open an active test file.");
  EXPECT_EQ(prompt_.questions()[0].type, MB_OK | MB_ICONERROR);

  // One other file open: Yes makes it the test file and parses it.
  EditorOf(first);
  prompt_.AnswerMessageBox(IDYES);
  ASSERT_TRUE(CommandAndWait(ID_DEBUG_START, WM_PARSING_COMPLETED));
  ASSERT_EQ(prompt_.questions().size(), 2u);
  EXPECT_EQ(prompt_.questions()[1].text,
            "Test file is not specified. Would you like to use \"TestFile_1.txt\" file as a test file ?");
  EXPECT_EQ(prompt_.questions()[1].caption, "Attention");
  EXPECT_EQ(TestFile(), first);
  EXPECT_EQ(StartedLines(), 1);

  // Several: no guess.
  Project().SetActiveTestFile(nullptr);
  ITextFile* second = Project().AddNewTestFile();
  ASSERT_NE(second, nullptr);
  // Cleared again after the new file is added, so that neither open test file holds the role when
  // the step is requested.
  Project().SetActiveTestFile(nullptr);
  EditorOf(second);
  prompt_.AnswerMessageBox(IDOK);
  Command(ID_DEBUG_STEP_INTO);
  ASSERT_EQ(prompt_.questions().size(), 3u);
  EXPECT_EQ(prompt_.questions()[2].text, "Active test file is not specified. Please select an active test file.");
  EXPECT_EQ(prompt_.questions()[2].caption, "Error");
  EXPECT_FALSE(frame_->GetEngine().ParserIsActive());
}

TEST_F(MainFrameParse, DecliningALossyTestFileStartsNothing) {
  // The Cyrillic letter has no counterpart in the project's encoding, which is what raises the
  // question.
  TestFile()->SetText(QStringLiteral("x = 1; // \u0416\n"));
  ASSERT_TRUE(CommandAndWait(ID_BUILD_PROJECT, WM_GRAMMAR_PARSING_COMPLETED));
  prompt_.AnswerMessageBox(IDNO);
  Command(ID_DEBUG_START);
  // Lets queued messages arrive first, so that a count of zero means that no start was on its way.
  QCoreApplication::processEvents();
  ASSERT_EQ(prompt_.questions().size(), 1u);
  EXPECT_EQ(prompt_.questions()[0].text,
            "Active test file contains characters that do not comply with the\ncurrent project encoding. Parsing of "
            "this file may result in errors.\nDo you want to start parsing anyway ?");
  EXPECT_EQ(prompt_.questions()[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(StartedLines(), 0);
  EXPECT_FALSE(frame_->GetEngine().ParserIsActive());
  EXPECT_EQ(counter_.Count(WM_PARSING_STARTED), 0);
  EXPECT_NE(TestFile()->GetFrame(), nullptr);  // opened to show the file
  EXPECT_EQ(frame_->GetTaskList()->GetMessageCount(), 1);  // the binding's warning
}

TEST(ActionPane, DrawsTheActionInBoldArial) {
  const QFont font = CExtStatusBarLabel::ActionFont();
  EXPECT_EQ(font.family(), "Arial");
  EXPECT_EQ(font.pixelSize(), 16);
  EXPECT_EQ(font.weight(), QFont::DemiBold);
  CExtStatusBarLabel pane;
  pane.resize(180, 22);
  pane.setText(QStringLiteral("Reduce"));
  const QImage image = pane.grab().toImage();
  bool blue = false;
  // Smoothed glyph edges blend with the background, so the search asks for just one pixel of pure
  // blue and stops at the first.
  for (int y = 0; y < image.height() && !blue; ++y)
    for (int x = 0; x < image.width() && !blue; ++x) blue = image.pixelColor(x, y) == QColor(0, 0, 255);
  EXPECT_TRUE(blue);
}

}  // namespace
}  // namespace tarvolex::ide
