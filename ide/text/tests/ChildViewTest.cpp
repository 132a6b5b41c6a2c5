/*
 * Drives a real CChildView through its command entry point, its setters and simulated keys, with
 * the frame, the message target and the prompt replaced by doubles. What the view asks of the rest
 * of the program ends up as a counter in the frame, an entry in the recorder or a question in the
 * prompt, and the tests read these back together with the editor's text. The find dialog, reached
 * through a static getter, and its options in the registry lie outside the fixture. The stored
 * options are therefore reset before each test, and a test that opens the dialog closes it or
 * destroys its views.
 */
#include "ide/text/ChildView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QToolBar>
#include <QAction>

#include "engine/base/RegOperations.h"
#include "ide/text/DrawPreviewView.h"
#include "ide/text/GoToLineDialog.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/FakeChildFrame.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

using testing::FakeChildFrame;
using testing::MessageRecorder;
using testing::ScriptedPrompt;

constexpr char16_t kPropertiesKey[] = u"Software\\Brindlecote\\Tarvolex\\Properties";

class ChildViewTest : public ::testing::Test {
 protected:
  // The 1 is FR_DOWN alone, so each test starts with a downward search, without whole word or
  // match case, whatever an earlier test stored.
  void SetUp() override {
    // The value as it is when missing.
    (void)CRegOperations(platform::HKEY_CURRENT_USER, kPropertiesKey).WriteDword(u"FindDlg", 1);
  }
  // deleteLater() only posts an event, and no event loop runs between tests to deliver it; the
  // null receiver covers every object.
  void TearDown() override {
    // Dialogs closed on the way out are deleted before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  int StoredFindOptions() { return CRegOperations(platform::HKEY_CURRENT_USER, kPropertiesKey).ReadDword(u"FindDlg", -1); }

  CExFindReplaceDialog* Dialog() { return CChildView::GetFindDialog(); }

  // Views are locals of the test bodies, so they are gone before these doubles, which they refer
  // to, are destroyed.
  FakeChildFrame frame;
  MessageRecorder messages;
  ScriptedPrompt prompt;
  // Built from the two doubles above, so it has to stay declared after them.
  ChildViewContext context{messages, prompt};
};

TEST_F(ChildViewTest, FindAndReplaceShareOneDialog) {
  CChildView view(&frame, context);
  view.OnCmdMsg(ID_EDIT_REPLACE, 0);
  // A QPointer turns null when its dialog is deleted, so the check after the switch to Find works
  // whether the old dialog is already deleted or just hidden.
  QPointer<CExFindReplaceDialog> replace = Dialog();
  ASSERT_TRUE(replace);
  EXPECT_FALSE(replace->IsFindOnly());
  EXPECT_TRUE(replace->isVisible());

  view.OnCmdMsg(ID_EDIT_FIND, 0);
  CExFindReplaceDialog* find = Dialog();
  ASSERT_TRUE(find);
  EXPECT_NE(find, replace.data());
  EXPECT_TRUE(find->IsFindOnly());
  EXPECT_TRUE(!replace || replace->isHidden()) << "the replace dialog was closed";

  view.OnCmdMsg(ID_EDIT_FIND, 0);
  EXPECT_EQ(Dialog(), find) << "an open find dialog stays";
  find->close();
  // The getter answers null straight after close(), before TearDown delivers any deferred
  // deletion.
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(ChildViewTest, FindOptionsPersistFromOneDialogToTheNext) {
  CChildView view(&frame, context);
  view.SetText(QStringLiteral("word here"));
  view.OnCmdMsg(ID_EDIT_FIND, 0);
  ASSERT_TRUE(Dialog());
  EXPECT_EQ(Dialog()->GetFlags() & kFindOptionMask, FR_DOWN) << "the value as when missing: search down";
  EXPECT_EQ(Dialog()->GetFindString(), QStringLiteral("word")) << "the caret's word";

  Dialog()->SetOptions(FR_WHOLEWORD | FR_MATCHCASE);  // up
  Dialog()->close();
  // The bits are FR_DOWN 1, FR_WHOLEWORD 2 and FR_MATCHCASE 4, so 6 is expected here. The mask 0x7
  // cuts off the other flags, among them FR_DIALOGTERM, which the next check looks for.
  EXPECT_EQ(StoredFindOptions() & 0x7, static_cast<int>(FR_WHOLEWORD | FR_MATCHCASE));
  EXPECT_NE(StoredFindOptions() & FR_DIALOGTERM, 0) << "the whole flags value is stored";

  // A dialog of the other kind starts with what the find dialog left: both share the one stored
  // value.
  view.OnCmdMsg(ID_EDIT_REPLACE, 0);
  ASSERT_TRUE(Dialog());
  EXPECT_EQ(Dialog()->GetFlags() & kFindOptionMask, FR_WHOLEWORD | FR_MATCHCASE);
  Dialog()->close();
}

TEST_F(ChildViewTest, FindReplaceAndReplaceAllReportAsTheDialogAsks) {
  CChildView view(&frame, context);
  view.SetText(QStringLiteral("cat dog cat\r\ncat"));
  view.OnCmdMsg(ID_EDIT_REPLACE, 0);
  CExFindReplaceDialog* dialog = Dialog();
  ASSERT_TRUE(dialog);
  dialog->SetOptions(FR_DOWN);
  dialog->SetFindString(QStringLiteral("cat"));
  dialog->SetReplaceString(QStringLiteral("cow"));

  // Replace with a selection that is no occurrence only finds.
  view.SetSel(4, 7);
  dialog->PressReplace();
  EXPECT_EQ(view.GetText(), QStringLiteral("cat dog cat\r\ncat"));
  EXPECT_EQ(view.GetSelStart(), 8);
  // Now the selection is one: it is replaced and the next one found.
  dialog->PressReplace();
  EXPECT_EQ(view.GetText(), QStringLiteral("cat dog cow\r\ncat"));
  // Selection positions count a line break as one character: "cow" takes 8 to 10, the break 11,
  // and the next "cat" starts at 12, though it is at index 13 in the string with its \r\n.
  EXPECT_EQ(view.GetSelStart(), 12);
  EXPECT_TRUE(prompt.questions().empty());

  // Two hits are left, at 0 and 12. The one at 0 lies before the selection, so Replace All must
  // cover the whole text and not just what follows the caret.
  dialog->PressReplaceAll();
  EXPECT_EQ(view.GetText(), QStringLiteral("cow dog cow\r\ncow"));
  ASSERT_EQ(prompt.questions().size(), 1u);
  EXPECT_EQ(prompt.questions().back().text, QStringLiteral("2  occurrence(s) replaced."));
  dialog->SetReplaceString(QStringLiteral("cat"));
  dialog->SetFindString(QStringLiteral("cow"));
  dialog->PressReplaceAll();
  EXPECT_EQ(prompt.questions().back().text, QStringLiteral("3  occurrence(s) replaced."));
  dialog->SetFindString(QStringLiteral("bird"));
  dialog->PressReplaceAll();
  dialog->PressFindNext();
  // Two counts and two failures: Replace All without a hit reports the same text as Find Next, not
  // a count of 0.
  ASSERT_EQ(prompt.questions().size(), 4u);
  for (std::size_t i = 2; i < 4; ++i) {
    EXPECT_EQ(prompt.questions()[i].text, QStringLiteral("The specified text was not found."));
  }
  for (const auto& question : prompt.questions()) {
    EXPECT_EQ(question.caption, QStringLiteral("Info"));
    EXPECT_EQ(question.type & kMessageBoxIconMask, MB_ICONINFORMATION);
  }
  dialog->close();
}

TEST_F(ChildViewTest, TheLastViewClosesTheFindDialogAndAnotherViewCanTakeIt) {
  // The count is static and shared by all views, so it is compared with its value at the start.
  const int before = CChildView::GetViewCount();
  QWidget mainWindow;  // the dialog's owner, as the main window is
  auto first = std::make_unique<CChildView>(&frame, context, &mainWindow);
  auto second = std::make_unique<CChildView>(&frame, context, &mainWindow);
  EXPECT_EQ(CChildView::GetViewCount(), before + 2);
  first->OnCmdMsg(ID_EDIT_FIND, 0);
  ASSERT_TRUE(Dialog());
  EXPECT_EQ(Dialog()->GetTarget(), first.get());
  // From here the dialog no longer points to the first view, which is destroyed next.
  second->RetargetFindDialog();
  EXPECT_EQ(Dialog()->GetTarget(), second.get());
  first.reset();
  EXPECT_TRUE(Dialog()) << "another view still lives";
  second.reset();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(CChildView::GetViewCount(), before);
}

TEST_F(ChildViewTest, GoToLineAsksThroughThePrompt) {
  CChildView view(&frame, context);
  view.OnCmdMsg(ID_EDIT_GOTO_LINE, 0);
  EXPECT_TRUE(prompt.questions().empty()) << "an empty editor asks nothing";

  QStringList lines;
  for (int i = 1; i <= 120; ++i) lines << QString::number(i);
  // Joined without a trailing break, so the editor has exactly 120 lines, the count the prompt is
  // given.
  view.SetText(lines.join(QStringLiteral("\r\n")));
  prompt.AnswerLineNumber(50);
  view.OnCmdMsg(ID_EDIT_GOTO_LINE, 0);
  ASSERT_EQ(prompt.questions().size(), 1u);
  EXPECT_EQ(prompt.questions()[0].kind, ScriptedPrompt::Kind::kLineNumber);
  EXPECT_EQ(prompt.questions()[0].lineCount, 120);
  EXPECT_EQ(view.GetCaretLine(), 50);
  prompt.AnswerLineNumber(500);  // not checked against the range; the editor clamps
  view.OnCmdMsg(ID_EDIT_GOTO_LINE, 0);
  EXPECT_EQ(view.GetCaretLine(), 120);
  prompt.Cancel();
  view.OnCmdMsg(ID_EDIT_GOTO_LINE, 0);
  EXPECT_EQ(view.GetCaretLine(), 120);

  // The scripted prompt stands in for this dialog above, so it is checked on its own here. Calling
  // accept() directly avoids a modal loop, and the blanks around the 7 must not spoil the number.
  CGoToLineDialog dialog(120);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Go to line"));
  EXPECT_EQ(dialog.Label()->text(), QStringLiteral("Line number ( 1 - 120 ):"));
  EXPECT_EQ(dialog.Edit()->text(), QStringLiteral("1"));
  dialog.Edit()->setText(QStringLiteral(" 7 "));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetLine(), 7);
}

TEST_F(ChildViewTest, CommandStatesFollowTheFileKindAndTheSelection) {
  ITextFile* file = reinterpret_cast<ITextFile*>(0x1234);  // only passed on, never used
  // Assigned directly, because SetTextFile would call GetPath on this made-up address.
  frame.file = file;
  frame.fileKind = 2;
  CChildView view(&frame, context);
  view.SetText(QStringLiteral("abc"));
  struct Row {
    int kind;
    bool grammarEnabled, testEnabled;
  };
  // Each command is disabled for the kind it would set, 1 for the grammar and 3 for the test file,
  // the same numbers the messages carry in wParam below.
  for (const Row& row : {Row{1, false, true}, Row{2, true, true}, Row{3, true, false}}) {
    frame.fileKind = row.kind;
    EXPECT_EQ(view.IsCommandEnabled(ID_SELECT_GRAMMAR_FILE), row.grammarEnabled) << row.kind;
    EXPECT_EQ(view.IsCommandEnabled(ID_SELECT_ACTIVE_TEST_FILE), row.testEnabled) << row.kind;
  }
  frame.fileKind = 2;
  view.OnCmdMsg(ID_SELECT_GRAMMAR_FILE, 0);
  view.OnCmdMsg(ID_SELECT_ACTIVE_TEST_FILE, 0);
  const auto sent = messages.messages();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].message, WM_SET_GRAMMAR_FILE);
  EXPECT_EQ(sent[0].wParam, 1u);
  EXPECT_EQ(sent[1].message, WM_SET_TEST_FILE);
  EXPECT_EQ(sent[1].wParam, 3u);
  for (const auto& message : sent) {
    EXPECT_TRUE(message.posted);
    EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(file));
  }
  // The command is sent although it is disabled, so the view itself has to check the state before
  // posting.
  frame.fileKind = 1;
  view.OnCmdMsg(ID_SELECT_GRAMMAR_FILE, 0);
  EXPECT_EQ(messages.messages().size(), 2u) << "a disabled command does nothing";

  // Starts as the opposite of the expected answer, so a query that left it untouched would fail.
  // The return value says that the command was handled, not that it is enabled.
  bool enabled = true;
  view.SetSel(1, 1);
  EXPECT_TRUE(view.OnCmdMsg(ID_EDIT_COPY, kCommandStateQuery, &enabled));
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(view.GetAction(ID_EDIT_CUT)->isEnabled());
  view.SetSel(0, 2);
  EXPECT_TRUE(view.GetAction(ID_EDIT_CUT)->isEnabled());
  view.OnCmdMsg(ID_EDIT_DELETE_SELECTION, 0);
  EXPECT_EQ(view.GetText(), QStringLiteral("c"));
  EXPECT_TRUE(view.IsCommandEnabled(ID_EDIT_UNDO));
  view.OnCmdMsg(ID_EDIT_UNDO, 0);
  EXPECT_EQ(view.GetText(), QStringLiteral("abc"));
  view.OnCmdMsg(ID_EDIT_SELECT_ALL, 0);
  EXPECT_EQ(view.GetSelLength(), 3);

  // The editor set of the command-state table ends the routing in the view.
  enabled = false;
  EXPECT_TRUE(view.OnCmdMsg(ID_FILE_SAVE, kCommandStateQuery, &enabled));
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(view.OnCmdMsg(ID_FILE_SAVE_AS, 0));
  ASSERT_EQ(prompt.questions().size(), 1u);
  EXPECT_EQ(prompt.questions()[0].text, QStringLiteral("\"ID_FILE_SAVE_AS\" command handled in the view window"));
  // False for an unknown command lets the caller route it further.
  EXPECT_FALSE(view.OnCmdMsg(12345, 0));

  EXPECT_EQ(view.GetAction(ID_EDIT_GOTO_LINE)->text(), QStringLiteral("&Go To ...\tCtrl+G"));
  EXPECT_EQ(view.GetAction(ID_EDIT_REPLACE)->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
  // Taken back before the view is destroyed, so nothing that runs on the way out meets the made-up
  // address.
  frame.file = nullptr;
}

TEST_F(ChildViewTest, NotificationsReachTheFrame) {
  CChildView view(&frame, context);
  EXPECT_EQ(view.GetCaretLine(), -1);
  view.SetText(QStringLiteral("ab\ncd"));
  EXPECT_EQ(frame.textModifications, 0);
  view.SetSel(4, 4);
  ASSERT_FALSE(frame.caretMoves.empty());
  EXPECT_EQ(frame.caretMoves.back(), (std::pair{2, 2}));
  EXPECT_EQ(view.GetCaretLine(), 2);
  EXPECT_EQ(view.GetCaretColumn(), 2);
  QTest::keyClicks(&view, QStringLiteral("x"));
  EXPECT_EQ(frame.textModifications, 1);

  view.SetTestFileMode(true);
  view.AddBreakpoints({1});
  view.SetSel(0, 0);
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(frame.breakpointNotices, 1);
  EXPECT_EQ(view.GetBreakpoints(), (std::vector<int>{2}));

  frame.saveAnswer = false;
  QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(frame.saveRequests, 1);

  view.SetEditorReadOnly(true);
  QTest::keyClicks(&view, QStringLiteral("y"));
  const auto sent = messages.messages();
  // One message in total also shows that the edits, the caret moves and the refused save before it
  // sent nothing to the main window.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, WM_EDIT_REFUSED_WHILE_PARSING);
  EXPECT_FALSE(sent[0].posted);
}

TEST_F(ChildViewTest, TestFileScreenshotAndPrintPreview) {
  CChildView view(&frame, context);
  view.resize(480, 220);
  view.SetTestFileMode(true);
  view.SetText(QStringLiteral("1 + 2 * 3\r\n(4 + 5) * 6\r\n7 * (8 + 9)\r\n10 + 11\r\n"));
  view.AddBreakpoints({1, 3});
  view.ToggleBookmark(2);
  view.show();
  EXPECT_TRUE(view.grab().toImage().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/editor-test-file-breakpoints.png")));

  view.OnCmdMsg(ID_FILE_PRINT_PREVIEW, 0);
  CDrawPreviewView* preview = view.GetPreview();
  // The preview depends on a printer of the machine. Without one the test still checks the error
  // box and then skips the rest.
  if (!preview) {
    // Without a usable printer the failure is reported.
    ASSERT_EQ(prompt.questions().size(), 1u);
    EXPECT_EQ(prompt.questions()[0].text, QStringLiteral("Command failed."));
    GTEST_SKIP() << "no printer available";
  }
  const char* tooltips[] = {"Exit preview mode", "One / two pages", "Previous page", "Next page",
                            "Print this document", "Zoom in", "Zoom out"};
  QStringList shown;
  // Actions are compared in toolbar order, with separators left out.
  for (QAction* action : preview->ToolBar()->actions()) {
    if (!action->isSeparator()) shown << action->toolTip();
  }
  QStringList expected;
  for (const char* text : tooltips) expected << QString::fromLatin1(text);
  EXPECT_EQ(shown, expected);
  // Generates the pages now, so that the count below does not depend on a paint.
  preview->Preview()->updatePreview();
  EXPECT_GE(preview->Preview()->pageCount(), 1);
  EXPECT_TRUE(preview->grab().toImage().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/editor-print-preview.png")));
  preview->Action(CDrawPreviewView::kExit)->trigger();
  // Deferred deletions are delivered by hand, so the closed preview is gone before the view is
  // asked for it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(view.GetPreview(), nullptr);
}

}  // namespace
}  // namespace tarvolex::ide
