/*
 * Drives a CMainFrame through window messages and commands and checks what the user would then
 * see: status bar, panels, action states and message boxes. The fixture builds a new frame for
 * each of its tests and gives it a scripted prompt. Messages go in by Send, whose effects can be
 * checked as soon as it returns, or by PostMessage, which takes effect only when the test runs the
 * event loop. An editor double reports a caret chosen by the test and records the commands offered
 * to it, which makes the command route visible.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTextCursor>
#include <memory>
#include <vector>

#include "engine/front/GPMessage.h"
#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/EditorFrameHooks.h"
#include "ide/shell/MainFrame.h"
#include "ide/shell/OutputView.h"
#include "ide/shell/ThinFrame.h"
#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/FakeChildFrame.h"
#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

// An editor frame as the frame sees it: a widget that is a CChildFrame with the hooks.
class FakeEditor : public QWidget, public testing::FakeChildFrame, public IEditorFrameHooks {
 public:
  // Reports whatever the test last stored in line and column, so set those fields before sending
  // the message that makes the frame ask.
  void GetCaretPosition(int& caretLine, int& caretColumn) override {
    caretLine = line;
    caretColumn = column;
  }
  void SetReadOnly(bool flag) override { readOnly = flag; }
  void CollapseSelectionToStart() override {}
  void CollapseSelectionToEnd() override {}
  void SelectRange(int, int) override {}
  void FocusEditor() override {}
  void ClearAllBreakpoints() override { ++breakpointsCleared; }
  void ApplyEditorSettings(const LOGFONTW&) override { ++settingsApplied; }
  // The id is recorded before the answer is chosen, so commands also lists ids that the editor
  // passes on. Returning true ends the route here; ID_BUILD_CANCEL is recorded, gets false and
  // goes on to the command table.
  bool OnCommand(int id) override {
    commands.push_back(id);
    return id == ID_FILE_SAVE;
  }
  // An empty optional means the editor has no say, and the state is decided further along the
  // route. Only save gets a definite answer.
  std::optional<bool> QueryCommandState(int id) override {
    if (id == ID_FILE_SAVE) return true;
    return std::nullopt;
  }

  int line = 0;
  int column = 0;
  bool readOnly = false;
  int breakpointsCleared = 0;
  int settingsApplied = 0;
  std::vector<int> commands;
};

// Message boxes raised by the frame are answered and recorded by prompt_, so a test can check
// their text without a window opening.
class MainFrameMessages : public testing::RegistryTest {
 protected:
  // The base set-up comes first so that the frame is created and destroyed entirely inside it. If
  // OnCreate fails, the fatal assertion keeps the test body from running.
  void SetUp() override {
    RegistryTest::SetUp();
    frame_ = std::make_unique<CMainFrame>(&prompt_);
    ASSERT_EQ(frame_->OnCreate(), 0);
  }
  // The frame must go before the base class takes down the registry set-up that it was created
  // under.
  void TearDown() override {
    frame_.reset();
    RegistryTest::TearDown();
  }
  // The handler has finished when this returns, so its result can be compared and a pointer to a
  // local variable may be passed in lParam.
  LRESULT Send(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return frame_->GetMessageTarget().SendMessage(message, wParam, lParam);
  }

  // Declared before frame_, so it is destroyed after it; the frame was given its address.
  testing::ScriptedPrompt prompt_;
  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(MainFrameMessages, ProgressSetsRangeAndPositionUntilTheLastStep) {
  // wParam is the position and lParam the range: 3 of 10 gives a maximum of 10 and a value of 3.
  EXPECT_EQ(Send(WM_PARSER_PROGRESS, 3, 10), 1);
  EXPECT_EQ(frame_->GetProgress()->minimum(), 0);
  EXPECT_EQ(frame_->GetProgress()->maximum(), 10);
  EXPECT_EQ(frame_->GetProgress()->value(), 3);
  // When the position equals the range the bar is left alone: after 10 of 10 it still shows 3.
  Send(WM_PARSER_PROGRESS, 10, 10);
  EXPECT_EQ(frame_->GetProgress()->value(), 3);
  // Posted, not sent, so it is still queued when the views are reset. If it survived the reset,
  // processEvents would deliver it and the value would be 5 instead of 0.
  frame_->GetMessageTarget().PostMessage(WM_PARSER_PROGRESS, 5, 10);
  frame_->ResetParseViews(true, false);  // purges the queued progress
  QCoreApplication::processEvents();
  EXPECT_EQ(frame_->GetProgress()->value(), 0);
}

TEST_F(MainFrameMessages, EditRefusedWhileParsingTellsWhy) {
  // The answer has to be in place before Send, because the box is asked while the message is being
  // handled.
  prompt_.AnswerMessageBox(IDOK);
  EXPECT_EQ(Send(WM_EDIT_REFUSED_WHILE_PARSING), 1);
  ASSERT_EQ(prompt_.questions().size(), 1u);
  EXPECT_EQ(prompt_.questions()[0].text,
            "Parsing is not completed. Please reset parser ( press \"Stop / Reset\" button ) in order to edit this "
            "file.");
  EXPECT_EQ(prompt_.questions()[0].caption, "Info");
  // The mask keeps only the icon bits of the message box type, so the choice of buttons is not
  // part of this check.
  EXPECT_EQ(prompt_.questions()[0].type & 0xF0, MB_ICONEXCLAMATION);
}

TEST_F(MainFrameMessages, FinishedBuildRunsThePendingCommand) {
  // Set to true first, so that finding it false afterwards shows that the pending cancel command
  // really ran.
  frame_->GetEngine().GrammarBuildAllowed() = true;
  frame_->SetPendingCommand(ID_BUILD_CANCEL);
  EXPECT_EQ(Send(WM_GRAMMAR_PARSING_COMPLETED, 0, 1), 1);
  EXPECT_FALSE(frame_->GetEngine().GrammarBuildAllowed());
  // The pending command is used up by the completion that runs it.
  EXPECT_EQ(frame_->GetPendingCommand(), 0);
}

TEST_F(MainFrameMessages, ParserStateMessagesDriveTheTableAndTheLabel) {
  struct Step {
    unsigned message;
    bool active;
    bool paused;
    const char* label;
    const char* text;
    const char* background;
  };
  // The walk is start, pause, resume, complete. The paused flag is also true once the parse has
  // completed, so IsParserPaused alone cannot tell a paused parse from an idle one; IsParserActive
  // must be asked too. Executing and paused share the green background and differ in text and text
  // colour.
  const Step steps[] = {
      {WM_PARSING_STARTED, true, false, " executing ", "#646464", "#00ff00"},
      {WM_PARSING_STOPPED, true, true, "  paused   ", "#c00000", "#00ff00"},
      {WM_PARSING_STARTED, true, false, " executing ", "#646464", "#00ff00"},
      {WM_PARSING_COMPLETED, false, true, "  stopped  ", "#9c9c9c", "#ffffff"},
  };
  // A frame that has not yet received a parser message already reads as stopped.
  EXPECT_EQ(frame_->GetDebuggerLabel()->text(), "  stopped  ");
  for (const Step& step : steps) {
    Send(step.message);
    EXPECT_EQ(frame_->IsParserActive(), step.active) << step.label;
    EXPECT_EQ(frame_->IsParserPaused(), step.paused) << step.label;
    EXPECT_EQ(frame_->GetDebuggerLabel()->text(), step.label);
    // The label holds COLORREF values, which keep red in the lowest byte, while the table uses Qt
    // colour names. The name "#c00000" therefore matches the COLORREF 0x0000C0.
    EXPECT_EQ(ColorFromColorRef(frame_->GetDebuggerLabel()->GetTextColor()).name(), step.text) << step.label;
    EXPECT_EQ(ColorFromColorRef(frame_->GetDebuggerLabel()->GetBackgroundColor()).name(), step.background);
  }
  // A state without an entry of its own falls back to a fixed text in black on white.
  frame_->SetDebuggerState(7);
  EXPECT_EQ(frame_->GetDebuggerLabel()->text(), " undefined ");
  EXPECT_EQ(frame_->GetDebuggerLabel()->GetTextColor(), 0u);
  EXPECT_EQ(frame_->GetDebuggerLabel()->GetBackgroundColor(), 0xFFFFFFu);
}

TEST_F(MainFrameMessages, CaretPaneFollowsTheEditorAndBlanksWithout) {
  // Handed over to the frame; the test does not delete it.
  auto* editor = new FakeEditor;
  frame_->CreateNewChild(editor);
  editor->line = 3;
  editor->column = 7;
  // FakeEditor has several base classes, so its CChildFrame part may lie at another address than
  // the object itself. Convert to the base pointer before turning it into an integer, or the
  // receiver gets the wrong address. The tab message below carries a QWidget pointer and needs its
  // own conversion for the same reason.
  Send(WM_CARET_POS_CHANGED, 0, reinterpret_cast<LPARAM>(static_cast<CChildFrame*>(editor)));
  EXPECT_EQ(frame_->GetCaretPane()->text(), " Line: 3            Col: 7");
  editor->line = 0;
  Send(WM_CARET_POS_CHANGED, 0, reinterpret_cast<LPARAM>(static_cast<CChildFrame*>(editor)));
  EXPECT_EQ(frame_->GetCaretPane()->text(), " Line:         Col:      ");
  // The editor has a valid line again, yet the pane stays blank after the tab message: the new
  // position is not shown by that message here.
  editor->line = 2;
  Send(WM_ACTIVE_TAB_CHANGED, reinterpret_cast<WPARAM>(static_cast<QWidget*>(editor)), 0);
  EXPECT_EQ(frame_->GetCaretPane()->text(), " Line:         Col:      ");
}

TEST_F(MainFrameMessages, OutputTextAndParserMessagesShowTheirPanels) {
  // A child widget counts as visible only while its window is shown, so without this the
  // visibility checks would fail whatever the panels did.
  frame_->show();
  frame_->GetPanel(ID_VIEW_OUTPUT)->hide();
  const QString text = "Project saved";
  Send(WM_OUTPUT_TEXT, 0, reinterpret_cast<LPARAM>(&text));
  EXPECT_TRUE(frame_->GetPanel(ID_VIEW_OUTPUT)->isVisible());
  EXPECT_TRUE(frame_->GetOutputView()->GetText().endsWith("Project saved\n"));

  // Allocated on the heap because the pointer travels through the event queue and must stay valid
  // after this statement. The test gives up ownership by posting it.
  auto* message = new GPMessage;
  message->InitMessage(GPMessage::kWarning, GPMessage::kGrammarFile, CGuid::NewGuid(), u"a warning");
  frame_->GetMessageTarget().PostMessage(WM_PARSER_MESSAGE, 0, reinterpret_cast<LPARAM>(message));
  QCoreApplication::processEvents();
  ASSERT_EQ(frame_->GetTaskList()->GetMessageCount(), 1);  // the row owns it now
  EXPECT_TRUE(frame_->GetPanel(ID_VIEW_TASK_LIST)->isVisible());
  frame_->ClearMessageViews();
  EXPECT_EQ(frame_->GetTaskList()->GetMessageCount(), 0);
}

TEST_F(MainFrameMessages, TheStackTreeIsLockedWhileTheParserExecutes) {
  CParserStackCtrl* stack = frame_->GetParserStack();
  // The cast yields null for any other class, so this checks that the task list sits directly
  // inside a thin frame.
  EXPECT_NE(dynamic_cast<CProfStudioThinFrame*>(frame_->GetTaskList()->parentWidget()), nullptr);
  Send(WM_PARSING_STARTED);
  EXPECT_TRUE(stack->IsParserExecuting());
  EXPECT_FALSE(stack->isEnabled());
  // Stopping must lift the lock even when there is no tree to show; otherwise the panel would stay
  // disabled.
  Send(WM_PARSING_STOPPED);  // no parse tree yet: an empty tree, readable again
  EXPECT_FALSE(stack->IsParserExecuting());
  EXPECT_TRUE(stack->isEnabled());
  EXPECT_FALSE(stack->HasRootItem());
}

TEST_F(MainFrameMessages, MessagesCurrentFlagsFollowTheFiles) {
  // The two flags are separate: a grammar change makes only the grammar messages outdated, and the
  // test messages stay current until the next message.
  Send(WM_GRAMMAR_CHANGED);
  EXPECT_FALSE(frame_->AreGrammarMessagesCurrent());
  EXPECT_TRUE(frame_->AreTestMessagesCurrent());
  Send(WM_TEXTFILE_KIND_CHANGED, 2, 0);
  EXPECT_FALSE(frame_->AreTestMessagesCurrent());
  // Emptying the views makes both flags true again, whichever of them had been cleared.
  frame_->ClearMessageViews();
  EXPECT_TRUE(frame_->AreGrammarMessagesCurrent());
  EXPECT_TRUE(frame_->AreTestMessagesCurrent());
  // These must still answer 1, the result that the other handled messages in these tests give.
  for (unsigned unnamed : {WM_USER + 0x7D, WM_USER + 0xAA, WM_TEST_TEXT_CHANGED}) EXPECT_EQ(Send(unnamed), 1);
  Send(WM_TAB_ORDER_CHANGED);
  // The order of the tabs counts as part of the project, so changing it leaves something to save.
  EXPECT_TRUE(frame_->GetProjectController().IsModified());
}

TEST_F(MainFrameMessages, CommandsGoToTheChildThenTheTableThenTheFrame) {
  QAction* save = frame_->GetAction(ID_FILE_SAVE);
  QAction* cancel = frame_->GetAction(ID_BUILD_CANCEL);
  QAction* newProject = frame_->GetAction(ID_FILE_NEW_PROJECT);
  QAction* output = frame_->GetAction(ID_VIEW_OUTPUT);
  QMenu* edit = nullptr;
  // The menu is found by its text, ampersand included, so renaming it or moving its shortcut
  // letter makes the assertion below fail.
  for (QAction* menu : frame_->menuBar()->actions())
    if (menu->text() == "&Edit") edit = menu->menu();
  ASSERT_NE(edit, nullptr);

  frame_->show();
  // The test refreshes the action states itself after each change, before it reads them.
  frame_->UpdateCommandStates();
  EXPECT_FALSE(save->isEnabled());  // no editor, and the table's editor set is not the frame's
  EXPECT_TRUE(newProject->isEnabled());
  EXPECT_TRUE(output->isEnabled());
  EXPECT_FALSE(edit->menuAction()->isVisible());

  auto* editor = new FakeEditor;
  frame_->CreateNewChild(editor);
  // The route starts at the active child, so the editor is activated explicitly. It is the only
  // subwindow, hence the first.
  frame_->GetMdiArea()->setActiveSubWindow(frame_->GetMdiArea()->subWindowList().first());
  frame_->UpdateCommandStates();
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(edit->menuAction()->isVisible());
  save->trigger();
  EXPECT_EQ(editor->commands, std::vector<int>{ID_FILE_SAVE});

  // A build waits for its command: only "Cancel Build" of the table; the child still
  // sees the table's ids first, and the table ends their route.
  frame_->GetProjectController().SetProjectFilePath("/projects/p.vproj");
  frame_->SetPendingCommand(ID_BUILD_PROJECT);
  frame_->UpdateCommandStates();
  EXPECT_TRUE(cancel->isEnabled());
  EXPECT_FALSE(newProject->isEnabled());
  // Raised so that the table's handler has something to lower. The editor's record then shows that
  // the id was offered to it first and passed on.
  frame_->GetEngine().GrammarBuildAllowed() = true;
  cancel->trigger();
  EXPECT_FALSE(frame_->GetEngine().GrammarBuildAllowed());
  EXPECT_EQ(editor->commands, (std::vector<int>{ID_FILE_SAVE, ID_BUILD_CANCEL}));

  // The frame's own handlers come last.
  frame_->GetPanel(ID_VIEW_OUTPUT)->hide();
  output->trigger();
  EXPECT_TRUE(frame_->GetPanel(ID_VIEW_OUTPUT)->isVisible());
}

TEST_F(MainFrameMessages, GrammarAndTestFileChoicesForgetTheirMessages) {
  CProjectController& project = frame_->GetProjectController();
  // The fatal assertions of the test library return without a value and cannot be used in a lambda
  // that returns a pointer. The lambda therefore uses EXPECT, and the caller asserts on the
  // pointers it gets.
  const auto projectFile = [&](const char* name) -> ITextFile* {
    QFile file(QPath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    return project.OpenFile(QPath(name), 1252, false);
  };
  ITextFile* grammar = projectFile("g.grm");
  ITextFile* test = projectFile("t.txt");
  ASSERT_TRUE(grammar && test);

  frame_->GetMessageTarget().PostMessage(WM_SET_GRAMMAR_FILE, 1, reinterpret_cast<LPARAM>(grammar));
  QCoreApplication::processEvents();
  EXPECT_EQ(project.GetGrammarFile(), grammar);
  EXPECT_FALSE(frame_->AreGrammarMessagesCurrent());

  // The role change clears both flags (the file's kind changed); start the second choice
  // from current messages.
  frame_->ClearMessageViews();
  ASSERT_TRUE(frame_->AreTestMessagesCurrent());
  frame_->GetMessageTarget().PostMessage(WM_SET_TEST_FILE, 3, reinterpret_cast<LPARAM>(test));
  QCoreApplication::processEvents();
  EXPECT_EQ(project.GetActiveTestFile(), test);
  EXPECT_FALSE(frame_->AreTestMessagesCurrent());
}

// The explorer and the editors post these with a file pointer; a file removed from the
// project before the message arrives is gone, and the message must leave it alone.
TEST_F(MainFrameMessages, PostedFileChoicesOfARemovedFileDoNothing) {
  CProjectController& project = frame_->GetProjectController();
  std::vector<ITextFile*> files;
  for (const char* name : {"g.grm", "t.txt", "gone.txt"}) {
    QFile file(QPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    files.push_back(project.OpenFile(QPath(name), 1252, false));
    ASSERT_NE(files.back(), nullptr);
  }
  // The first two files take the roles, so a stale message that got through would show as a
  // changed role. The third has none and can be removed without touching them.
  project.SetGrammarFile(files[0]);
  project.SetActiveTestFile(files[1]);
  ITextFile* gone = files[2];
  // Counted before anything is posted, so a window opened for the removed file would show up as a
  // difference.
  const int windows = static_cast<int>(frame_->GetMdiArea()->subWindowList().size());

  for (unsigned message : {WM_SET_GRAMMAR_FILE, WM_SET_TEST_FILE, WM_OPEN_PROJECT_FILE}) {
    SCOPED_TRACE(message);
    frame_->GetMessageTarget().PostMessage(message, 0, reinterpret_cast<LPARAM>(gone));
  }
  // The removal has to fall between posting and processEvents: the messages are queued while the
  // file exists and handled once it is gone. From here on the test does not use the pointer
  // either.
  ASSERT_TRUE(project.RemoveFile(gone));
  QCoreApplication::processEvents();
  EXPECT_EQ(project.GetGrammarFile(), files[0]);
  EXPECT_EQ(project.GetActiveTestFile(), files[1]);
  // The types are checked as well as the roles, since a half-applied choice could change one and
  // not the other.
  EXPECT_EQ(files[0]->GetType(), kTextFileGrammar);
  EXPECT_EQ(files[1]->GetType(), kTextFileActiveTest);
  EXPECT_EQ(static_cast<int>(frame_->GetMdiArea()->subWindowList().size()), windows);
}

TEST(MainFrameTexts, CommandTextsFallBackToTooltipThenStatusLine) {
  struct Case {
    const char* text;
    const char* toolTip;
    const char* statusTip;
    const char* shown;
  };
  // The first text that is not empty wins, in the order text, tooltip, status tip. The ampersand
  // of "&Parse" is kept, and three empty texts give an empty result.
  for (const Case& c : {Case{"&Parse", "Parse", "Start", "&Parse"}, Case{"", "Parser state", "State", "Parser state"},
                        Case{"", "", "Show the parse stack", "Show the parse stack"}, Case{"", "", "", ""}})
    EXPECT_EQ(CommandDisplayText(c.text, c.toolTip, c.statusTip), c.shown) << c.shown;
}

using MainFrameLimits = testing::RegistryTest;

TEST_F(MainFrameLimits, RaisedAutomatonLimitIsReportedInRedBold) {
  {
    CRegOperations machine(platform::HKEY_LOCAL_MACHINE, u"Software\\Brindlecote\\Tarvolex");
    // Written before the frame exists, because the limit has to be in place when the frame starts
    // up.
    ASSERT_TRUE(machine.WriteDword(u"MDNC", 5000));
    testing::ScriptedPrompt prompt;
    CMainFrame frame(&prompt);
    ASSERT_EQ(frame.OnCreate(), 0);
    frame.show();
    // Hidden after OnCreate and visible again after processEvents, so the panel is brought up by
    // queued work and not by OnCreate itself.
    frame.GetPanel(ID_VIEW_OUTPUT)->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.GetPanel(ID_VIEW_OUTPUT)->isVisible());
    const QString text = frame.GetOutputView()->GetText();
    EXPECT_TRUE(text.endsWith("This may result in unstable functioning. Code: 0x4\n\n")) << text.toStdString();
    EXPECT_TRUE(text.startsWith("\n\tWARNING: Some application settings exceed default limits."));
    QTextCursor cursor(frame.GetOutputView()->GetTextWindow()->document());
    // The text starts with a newline, a tab and "WARNING", so position 5 is the N: newline 0, tab
    // 1, W 2, A 3, R 4. Moving one character on puts the cursor at 6, and charFormat reports the
    // character just before the cursor, which is that N.
    cursor.setPosition(5);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  }
}

}  // namespace
}  // namespace tarvolex::ide
