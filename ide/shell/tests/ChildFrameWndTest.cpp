/*
 * Drives a child frame window through its binding to a text file: selection arithmetic, caption
 * and tab text, change messages, and the conditions under which it closes. The fixture owns one
 * context that ties a message recorder, a scripted prompt and a fake project together for the
 * files built on it. A test binds a file with AttachFrame, acts on the frame or its view, and
 * reads the outcome from the frame, the file, the recorder or the prompt. Where both file and
 * frame outlive the checks, the test detaches them with AttachFrame(nullptr) before either is
 * destroyed.
 */
#include "ide/shell/ChildFrameWnd.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <memory>

#include "ide/text/ChildView.h"
#include "ide/text/DrawPreviewView.h"
#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

constexpr int kFileClose = 57602;

// Lines and columns count from 1, and the length counts characters of the source text, where
// "\r\n" is two; the expected offsets count it as one. For {2, 2, 1}, "ab" and its break take 3
// positions and the column adds 1, giving 4 to 5. In {2, 9, 1} the one character covers half a
// break, which counts as the whole break: 5 to 6.
TEST(LineRangeSelection, MapsTheCallersCoordinatesOntoTheEditors) {
  const QString text = QStringLiteral("ab\r\ncd\r\nef\r\ngh");
  struct Case {
    int line, column, length;
    EditorSelection expected;
  } cases[] = {
      {0, 1, 3, {-1, -1}},   // line 0: no selection
      {1, 0, 3, {-1, -1}},   // column 0: no selection
      {9, 1, 1, {-1, -1}},   // no such line
      {2, 2, 1, {4, 5}},     // "d"
      {1, 2, 0, {1, 1}},     // caret only
      {1, 1, 10, {0, 8}},    // "ab\r\ncd\r\n" spans two breaks: two characters shorter
      {3, 1, 2, {6, 8}},     // "ef"
      {4, 1, 99, {9, 11}},   // the end is clamped to the text
      {2, 9, 1, {5, 6}},     // the column stops at the line's end
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineRangeSelection(text, c.line, c.column, c.length), c.expected)
        << c.line << ":" << c.column << "+" << c.length;
  // Files with single-character breaks count them as the editor does.
  EXPECT_EQ(LineRangeSelection(QStringLiteral("ab\ncd"), 1, 2, 3), (EditorSelection{1, 4}));
}

// A file whose save succeeds or fails as the test says.
class ScriptedSaveFile : public CTextFileExt {
 public:
  using CTextFileExt::CTextFileExt;
  // Counts the attempt before returning the scripted result, so a failed save is counted too.
  bool Save() override {
    ++saves;
    return saveResult;
  }
  bool saveResult = true;
  int saves = 0;
};

class ChildFrameWndTest : public ::testing::Test {
 protected:
  std::unique_ptr<ScriptedSaveFile> File(const QString& path, TextFileType type) {
    auto file = std::make_unique<ScriptedSaveFile>(context_, path, 65001);
    file->SetText(QStringLiteral("S : a ;\r\n"));
    file->SetType(type);
    return file;
  }

  testing::MessageRecorder messages_;
  testing::ScriptedPrompt prompt_;
  testing::FakeProjectController project_;
  // Declared after the three objects it is built from: members are constructed in declaration
  // order and destroyed in reverse, so the context goes first.
  TextFileContext context_{messages_, prompt_, project_};
};

TEST_F(ChildFrameWndTest, CaptionAndTabTextFollowTheBoundFile) {
  CChildFrameWnd frame(messages_, prompt_);
  EXPECT_EQ(frame.windowTitle(), "");
  EXPECT_EQ(frame.GetTabText(), "");
  EXPECT_EQ(frame.GetFileKind(), 0);
  auto file = File("/tmp/g.grm", kTextFileGrammar);
  // This one call fills the frame from the file, so caption, tab text and content can all be
  // checked straight after it.
  file->AttachFrame(&frame);
  EXPECT_EQ(frame.windowTitle(), "/tmp/g.grm");
  EXPECT_EQ(frame.GetTabText(), "[65001] /tmp/g.grm");
  EXPECT_EQ(frame.GetText(), "S : a ;\r\n");
  // Binding is no edit.
  EXPECT_FALSE(frame.IsModified());
  EXPECT_FALSE(file->IsModified());
  EXPECT_FALSE(frame.GetView().IsTestFileMode());
  file->AttachFrame(nullptr);
  EXPECT_EQ(frame.windowTitle(), "");
  EXPECT_EQ(frame.GetTabText(), "");
}

TEST_F(ChildFrameWndTest, TypingMarksModifiedAndTellsTheMainWindowByKind) {
  struct Case {
    TextFileType type;
    unsigned expected;  // 0: nothing sent
  } cases[] = {{kTextFileGrammar, WM_GRAMMAR_CHANGED}, {kTextFileActiveTest, WM_TEST_TEXT_CHANGED}, {kTextFileTest, 0}};
  for (const Case& c : cases) {
    CChildFrameWnd frame(messages_, prompt_);
    auto file = File("/tmp/f.txt", c.type);
    file->AttachFrame(&frame);
    // Drops whatever creating and attaching recorded, so the count below covers the keystroke
    // alone.
    messages_.Clear();
    QTest::keyClicks(&frame.GetView(), QStringLiteral("x"));
    int sent = 0;
    // Other messages, such as caret moves, may be recorded as well; just the two change messages
    // are counted.
    for (const auto& message : messages_.messages())
      if (message.message == WM_GRAMMAR_CHANGED || message.message == WM_TEST_TEXT_CHANGED) {
        EXPECT_EQ(message.message, c.expected);
        // The pointer becomes an ITextFile* before it becomes an integer, because the address of a
        // base can differ from that of the whole object.
        EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(static_cast<ITextFile*>(file.get())));
        ++sent;
      }
    // A plain test file sends neither message, yet its modified flag is still set.
    EXPECT_EQ(sent, c.expected ? 1 : 0) << c.type;
    EXPECT_TRUE(file->IsModified()) << c.type;
    // A programmatic text is no edit.
    messages_.Clear();
    frame.SetText(QStringLiteral("new"));
    EXPECT_TRUE(messages_.messages().empty() ||
                messages_.messages().front().message == WM_CARET_POS_CHANGED);
    EXPECT_FALSE(frame.IsModified());
    file->AttachFrame(nullptr);
  }
}

// Cancel keeps the frame open, No closes without saving, and Yes saves first. A failed save raises
// a second question: Yes then closes with the edit unsaved, No keeps the frame.
TEST_F(ChildFrameWndTest, ClosingAModifiedFileAsksFirst) {
  struct Case {
    std::vector<int> answers;
    bool saveResult;
    bool closes;
    int saves;
  } cases[] = {
      {{IDCANCEL}, true, false, 0},
      {{IDNO}, true, true, 0},
      {{IDYES}, true, true, 1},
      {{IDYES, IDNO}, false, false, 1},
      {{IDYES, IDYES}, false, true, 1},
  };
  for (const Case& c : cases) {
    // A prompt per case starts with an empty question list, so the count and indexes below refer
    // to this case alone.
    testing::ScriptedPrompt prompt;
    TextFileContext context{messages_, prompt, project_};
    ScriptedSaveFile file(context, "/tmp/m.grm", 65001);
    file.SetText(QStringLiteral("S : a ;"));
    file.saveResult = c.saveResult;
    QMdiArea area;
    auto* frame = new CChildFrameWnd(messages_, prompt);
    area.addSubWindow(frame);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    file.AttachFrame(frame);
    QTest::keyClicks(&frame->GetView(), QStringLiteral("x"));
    for (int answer : c.answers) prompt.AnswerMessageBox(answer);
    // QPointer turns null when its object is deleted, so the branch for a refused close can prove
    // the frame still exists before using it.
    QPointer<CChildFrameWnd> alive(frame);
    EXPECT_EQ(frame->close(), c.closes);
    EXPECT_EQ(file.saves, c.saves);
    ASSERT_EQ(prompt.questions().size(), c.answers.size());
    EXPECT_EQ(prompt.questions()[0].text, "File \"/tmp/m.grm\" is modifyed. Would you like to save it?");
    EXPECT_EQ(prompt.questions()[0].caption, "Attention");
    if (c.answers.size() > 1) {
      EXPECT_EQ(prompt.questions()[1].text, "Unable to save file \"/tmp/m.grm\". Would you still like to close it?");
      EXPECT_EQ(prompt.questions()[1].caption, "Error");
    }
    if (c.closes) {
      // Closing has detached the frame by itself, so the file holds no pointer to a window about
      // to be deleted.
      EXPECT_EQ(file.GetFrame(), nullptr);
    } else {
      ASSERT_TRUE(alive);
      // The typed character stands before the text and is still there after the refused close.
      EXPECT_EQ(frame->GetText(), "xS : a ;");
      file.AttachFrame(nullptr);
    }
    // WA_DeleteOnClose deletes through a posted event, and no event loop runs here. Sending it by
    // hand destroys the closed frame while the file, the prompt and the recorder still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(ChildFrameWndTest, NotClosableRefusesTheCommandAndTheCloseButton) {
  CChildFrameWnd frame(messages_, prompt_);
  frame.SetClosable(false);
  // True comes back although the frame stays open: the refused command still counts as handled.
  EXPECT_TRUE(frame.OnCommand(kFileClose));
  EXPECT_TRUE(frame.isVisible() || !frame.close());
  EXPECT_FALSE(frame.close());
  frame.SetClosable(true);
  EXPECT_TRUE(frame.close());
}

// The editors are made read-only while a parse reads them; they stay open until writable.
TEST_F(ChildFrameWndTest, ReadOnlyRefusesToCloseUntilWritableAgain) {
  // No file is bound, so the read-only state alone decides whether the frame closes.
  CChildFrameWnd frame(messages_, prompt_);
  frame.SetReadOnly(true);
  EXPECT_FALSE(frame.close());
  frame.SetReadOnly(false);
  EXPECT_TRUE(frame.close());
}

}  // namespace
}  // namespace tarvolex::ide
