// The batch dialog: its width rule, its rows and buttons, and what it keeps in the
// profile when it closes.
#include "ide/shell/FileListDlg.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <deque>

#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/text/Prompt.h"
#include "ide/text/TextFile.h"
#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

// The first width is cut to the list width less 7 and raised to at least 20; the second grows to
// fill what is left and is at least 7. For "500,10" at 300 the first becomes 293, and the 10 stays
// because only 7 are left. For "100,50" the second grows to 200.
TEST(FitFileListColumnWidths, FitsTheStoredWidthsToTheList) {
  struct Case {
    const char* stored;
    int clientWidth;
    FileListColumnWidths expected;
  };
  // A text that does not parse as two numbers gives 140 and 300 at this list width. 99999999999
  // does not fit a 32-bit int and is treated the same way. A space after the comma is accepted,
  // one before it is not.
  const Case cases[] = {
      {"500,10", 300, {293, 10}},   // first capped at the width less 7
      {"100,50", 300, {100, 200}},  // second widened to fill the list
      {"", 300, {140, 300}},        // missing
      {"wide", 300, {140, 300}},    // no numbers
      {"120", 300, {140, 300}},     // one number
      {"120 ,40", 300, {140, 300}}, // the comma must follow the first number
      {"99999999999,40", 300, {140, 300}},
      {"120, 40", 300, {120, 180}},
      {"5,3", 300, {20, 280}},  // the minimums
      {"-5,-3", 10, {20, 7}},   // too narrow a list: the minimums win
  };
  for (const Case& each : cases)
    EXPECT_EQ(FitFileListColumnWidths(QString::fromLatin1(each.stored), each.clientWidth), each.expected)
        << each.stored << " at " << each.clientWidth;
}

class FileListDlgTest : public testing::RegistryTest {
 protected:
  CTextFileExt& File(const QString& name, bool batch) {
    CTextFileExt& file = files_.emplace_back(context_, "/work/Calc/" + name, 1252);
    file.BatchFlag() = batch;
    return file;
  }
  // A dialog over two files, the first one flagged.
  void Fill(CFileListDlg& dialog) {
    dialog.GetItems().emplace_back(&File("TestFile_1.txt", true));
    dialog.GetItems().emplace_back(&File("TestFile_2.txt", false));
  }
  // Reads the profile entry directly, so the checks do not depend on the dialog's own reading of
  // it.
  std::optional<std::u16string> StoredWidths() {
    return testing::RawKey(platform::HKEY_CURRENT_USER, CFileListDlg::ProfileKeyPath().toStdU16String())
        .Text(CFileListDlg::kWidthsEntry);
  }

 private:
  testing::MessageRecorder messages_;
  testing::ScriptedPrompt prompt_;
  testing::FakeProjectController project_;
  TextFileContext context_{messages_, prompt_, project_};
  // A deque keeps its elements in place when it grows at the end, so the pointers in the dialog's
  // items stay valid as files are added. Declared after the context, the files are destroyed
  // before it.
  std::deque<CTextFileExt> files_;
};

TEST_F(FileListDlgTest, RowsButtonsAndOkCopyTheTicksBack) {
  CFileListDlg dialog;
  Fill(dialog);
  dialog.show();
  QTreeWidget* list = dialog.GetList();
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->headerItem()->text(0), "Test File");
  EXPECT_EQ(list->headerItem()->text(1), "Full Path");
  EXPECT_EQ(list->topLevelItem(0)->text(0), "TestFile_1.txt");
  EXPECT_EQ(list->topLevelItem(0)->text(1), "/work/Calc/TestFile_1.txt");
  EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
  EXPECT_TRUE(dialog.GetSelectAllButton()->isEnabled());
  EXPECT_TRUE(dialog.GetUnSelectAllButton()->isEnabled());

  dialog.GetSelectAllButton()->click();
  // Each button is enabled only while it has something to change: with both rows ticked nothing is
  // left to select, and with none ticked nothing is left to clear.
  EXPECT_FALSE(dialog.GetSelectAllButton()->isEnabled());
  EXPECT_TRUE(dialog.GetUnSelectAllButton()->isEnabled());
  dialog.GetUnSelectAllButton()->click();
  EXPECT_TRUE(dialog.GetSelectAllButton()->isEnabled());
  EXPECT_FALSE(dialog.GetUnSelectAllButton()->isEnabled());
  list->topLevelItem(1)->setCheckState(0, Qt::Checked);  // a click on the row's box
  EXPECT_TRUE(dialog.GetUnSelectAllButton()->isEnabled());

  // The ticks are now the reverse of the starting ones, so 0 and 1 below can only have come from
  // the list.
  dialog.GetOkButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetItems()[0].m_ticked, 0);
  EXPECT_EQ(dialog.GetItems()[1].m_ticked, 1);
  EXPECT_TRUE(dialog.GetItems()[0].m_file->BatchFlag());  // the caller applies the ticks
}

TEST_F(FileListDlgTest, CancelKeepsTheItemsAndBothCloseKeepPlacementAndWidths) {
  // Stored before the dialog exists, because the widths are applied when it opens.
  testing::RawKey(platform::HKEY_CURRENT_USER, CFileListDlg::ProfileKeyPath().toStdU16String())
      .PutText(CFileListDlg::kWidthsEntry, u"500,10");
  {
    CFileListDlg dialog;
    Fill(dialog);
    dialog.resize(520, 340);
    dialog.show();
    // The viewport width depends on style and frame, so it is measured after showing and the
    // expected widths are computed from it.
    const int client = dialog.GetList()->viewport()->width();
    const FileListColumnWidths expected = FitFileListColumnWidths(QStringLiteral("500,10"), client);
    EXPECT_EQ(dialog.GetList()->header()->sectionSize(0), expected.first);
    EXPECT_EQ(dialog.GetList()->header()->sectionSize(1), expected.second);
    // Cancel must drop this change, so m_ticked is still 1 below, while the new column width is
    // stored all the same.
    dialog.GetList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    dialog.GetList()->header()->resizeSection(0, 111);
    dialog.GetCancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetItems()[0].m_ticked, 1);
    EXPECT_EQ(StoredWidths(), u"111," + QString::number(expected.second).toStdU16String());
  }
  CFileListDlg again;
  Fill(again);
  // Called before show so that the restored size can be checked on its own.
  again.OnInitDialog();
  EXPECT_EQ(again.size(), QSize(520, 340));
  again.show();
  EXPECT_EQ(again.GetList()->header()->sectionSize(0), 111);
  again.GetList()->header()->resizeSection(1, 222);
  // DoModal blocks in its own event loop, so the click is queued first and runs once that loop
  // starts.
  QTimer::singleShot(0, &again, [&again] { again.GetOkButton()->click(); });
  EXPECT_EQ(again.DoModal(), IDOK);
  // Both widths set by hand are stored, as first and second joined by a comma, the form
  // FitFileListColumnWidths reads.
  EXPECT_EQ(StoredWidths(), u"111,222");
}

}  // namespace
}  // namespace tarvolex::ide
