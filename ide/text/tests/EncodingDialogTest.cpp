/*
 * Drives the encoding dialog offscreen against a real one-byte file, a fake editor frame, a
 * scripted prompt and a message recorder. The fixture loads the file in page 1252 and attaches the
 * frame; a test then selects a row, clicks a button and compares the file's page, the editor text
 * and the messages sent. The dialog reaches the file through the frame, so a dialog opened without
 * one can only report the choice.
 */
#include "ide/text/EncodingDialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/FakeChildFrame.h"
#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

using testing::FakeChildFrame;
using testing::FakeProjectController;
using testing::MessageRecorder;
using testing::ScriptedPrompt;

// Gives each record just a number and the same number as its name. The order of the arguments
// becomes the order of the rows, which the row numbers in the tests rely on.
CPINFOEXArray Pages(std::initializer_list<int> numbers) {
  CPINFOEXArray list;
  for (int number : numbers) {
    platform::CodePageInfo record;
    record.codePage = number;
    record.codePageName = QString::number(number).toStdU16String();
    list.push_back(record);
  }
  return list;
}

// A file read in 1252 from one byte that differs between pages, open in a fake editor.
class EncodingDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    const QString path = folder_.path() + "/file.txt";
    QFile bytes(path);
    ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
    // Byte 0xC6 is Æ in 1252 and Ж in 1251, so the editor text tells which page decoded it.
    bytes.write("\xC6", 1);
    bytes.close();
    file_ = std::make_unique<CTextFileExt>(context_, path, 1252);
    ASSERT_TRUE(file_->Load());
    file_->AttachFrame(&frame_);
    // Comes last, so that the tests count only the messages caused by the dialog and none from the
    // setup.
    messages_.Clear();
  }

  // Breaks the link between file and frame while both still exist, before the members are
  // destroyed.
  void TearDown() override { file_->AttachFrame(nullptr); }

  // Opens the dialog over the list (offscreen) and returns it shown.
  std::unique_ptr<CEncodingDialog> Open(CChildFrame* frame, const CPINFOEXArray& list) {
    auto dialog = std::make_unique<CEncodingDialog>(nullptr, &prompt_);
    dialog->Init(frame, &list);
    dialog->show();
    return dialog;
  }

  QTemporaryDir folder_;
  MessageRecorder messages_;
  ScriptedPrompt prompt_;
  FakeProjectController project_;
  // Built from the three members above it, and file_ is built from it in turn. The order of
  // declaration therefore matters: file_ goes first on destruction and the objects it depends on
  // go after it.
  TextFileContext context_{messages_, prompt_, project_};
  FakeChildFrame frame_;
  std::unique_ptr<CTextFileExt> file_;
};

TEST_F(EncodingDialogTest, PreselectsTheFilesPageElseUtf16ElseTheFirst) {
  const struct {
    CPINFOEXArray list;
    // The file is in 1252. The first list has that page in row 2, which wins although 1200 stands
    // earlier; the second lacks it, so 1200 in row 1 is taken; the third has neither and falls to
    // row 0.
    int row;
  } cases[] = {
      {Pages({1200, 1251, 1252}), 2},
      {Pages({1251, 1200, 866}), 1},
      {Pages({1251, 866}), 0},
  };
  for (const auto& c : cases) {
    auto dialog = Open(&frame_, c.list);
    EXPECT_EQ(dialog->CodePageList()->count(), static_cast<int>(c.list.size()));
    EXPECT_EQ(dialog->CodePageList()->currentRow(), c.row);
    EXPECT_EQ(dialog->windowTitle(), "Select Encoding");
  }
}

TEST_F(EncodingDialogTest, ApplyIsOnOnlyForAnotherPageOfAFrame) {
  const CPINFOEXArray list = Pages({1200, 1251, 1252});
  auto frameless = Open(nullptr, list);
  // Moving to another row does not enable Apply here, as there is no file to apply the page to.
  frameless->CodePageList()->setCurrentRow(1);
  EXPECT_FALSE(frameless->ApplyButton()->isEnabled());

  auto dialog = Open(&frame_, list);
  EXPECT_FALSE(dialog->ApplyButton()->isEnabled());  // the file's own page
  dialog->CodePageList()->setCurrentRow(1);
  EXPECT_TRUE(dialog->ApplyButton()->isEnabled());
  // After the click the selected page is the file's own, so the button goes off again.
  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
  EXPECT_EQ(file_->GetCodePage(), 1251);
  EXPECT_EQ(dialog->GetCodePage(), 1251);
  EXPECT_EQ(frame_.text, QString::fromUtf8("Ж"));
  // Must stop the test on failure, because the next line indexes the first message.
  ASSERT_EQ(messages_.messages().size(), 1u);
  EXPECT_EQ(messages_.messages()[0].message, WM_PROJECT_MODIFIED);
  EXPECT_TRUE(dialog->isVisible());  // Apply does not close
}

TEST_F(EncodingDialogTest, OkAppliesAChangeAndCancelChangesNothing) {
  const CPINFOEXArray list = Pages({1200, 1251, 1252});
  auto unchanged = Open(&frame_, list);
  QTest::mouseClick(unchanged->OkButton(), Qt::LeftButton);
  EXPECT_EQ(unchanged->result(), QDialog::Accepted);
  EXPECT_TRUE(messages_.messages().empty());
  EXPECT_EQ(unchanged->GetCodePage(), 1252);

  // Opened after an OK that changed nothing, so the file is still in 1252 and row 1 is a real
  // change for Cancel to discard.
  auto cancelled = Open(&frame_, list);
  cancelled->CodePageList()->setCurrentRow(1);
  QTest::mouseClick(cancelled->CancelButton(), Qt::LeftButton);
  EXPECT_EQ(cancelled->result(), QDialog::Rejected);
  EXPECT_TRUE(messages_.messages().empty());
  EXPECT_EQ(file_->GetCodePage(), 1252);

  // Has to be the last of the three, since it moves the file to 1251 and the blocks above expect
  // 1252.
  auto changed = Open(&frame_, list);
  changed->CodePageList()->setCurrentRow(1);
  QTest::mouseClick(changed->OkButton(), Qt::LeftButton);
  EXPECT_EQ(changed->result(), QDialog::Accepted);
  EXPECT_EQ(file_->GetCodePage(), 1251);
  EXPECT_EQ(changed->GetCodePage(), 1251);
}

TEST_F(EncodingDialogTest, WithoutAFrameItOnlyReportsTheChoice) {
  const CPINFOEXArray list = Pages({1200, 1251});
  auto dialog = Open(nullptr, list);
  // Until OK is clicked the answer is -2, which is distinct from the -1 that OK gives below when
  // no row is selected.
  EXPECT_EQ(dialog->GetCodePage(), -2);
  dialog->CodePageList()->setCurrentRow(1);
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->GetCodePage(), 1251);
  EXPECT_EQ(file_->GetCodePage(), 1252);

  auto none = Open(nullptr, list);
  // Row -1 clears the selection in a QListWidget.
  none->CodePageList()->setCurrentRow(-1);
  QTest::mouseClick(none->OkButton(), Qt::LeftButton);
  EXPECT_EQ(none->GetCodePage(), -1);
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(EncodingDialogTest, UnsavedEditsAreReplacedOnlyWhenTheUserAgrees) {
  const CPINFOEXArray list = Pages({1200, 1251, 1252});
  frame_.Type("unsaved");
  auto dialog = Open(&frame_, list);
  dialog->CodePageList()->setCurrentRow(1);
  // The answer is queued before the click, because the question is asked while the click is being
  // handled.
  prompt_.AnswerMessageBox(IDNO);
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  ASSERT_EQ(prompt_.questions().size(), 1u);
  EXPECT_EQ(prompt_.questions()[0].caption, "Attention");
  EXPECT_EQ(prompt_.questions()[0].type, MB_YESNO | MB_ICONQUESTION);
  // A No stops the whole step: the dialog stays open, and page and text are kept. Apply remains
  // enabled because the selected 1251 still differs from the file's 1252, so the user can try
  // again.
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(file_->GetCodePage(), 1252);
  EXPECT_EQ(frame_.text, "unsaved");
  EXPECT_TRUE(dialog->ApplyButton()->isEnabled());

  // The same change now goes through Apply. The text is decoded again from the byte on disk, which
  // discards the typed text and clears the modified mark.
  prompt_.AnswerMessageBox(IDYES);
  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
  EXPECT_EQ(file_->GetCodePage(), 1251);
  EXPECT_EQ(frame_.text, QString::fromUtf8("Ж"));
  EXPECT_FALSE(frame_.modified);
}

TEST_F(EncodingDialogTest, Screenshot) {
  CPINFOEXArray list;
  CPINFOEXArray::FillSystemCodePages(list, true, true);
  auto dialog = Open(&frame_, list);
  // Lets the pending show and layout events run before the dialog is grabbed.
  QCoreApplication::processEvents();
  ASSERT_NE(dialog->CodePageList()->currentItem(), nullptr);
  EXPECT_TRUE(dialog->CodePageList()->currentItem()->text().startsWith("1252"));
  const QImage image = dialog->grab().toImage();
  EXPECT_GE(image.width(), 300);
  // The picture goes to the working directory of the test run and stays there afterwards.
  EXPECT_TRUE(image.save(QDir::current().filePath("EncodingDialog.png")));
}

}  // namespace
}  // namespace tarvolex::ide
