/*
 * Checks the Qt dialogs behind message boxes, the encoding choice and the file chooser by
 * operating them while they are open. The prompt calls block until their dialog closes, so each
 * test first queues a step with WhenShown, then makes the call, and the step runs inside the
 * dialog's own event loop. The step inspects the dialog and accepts, rejects or clicks it; the
 * test then checks the returned answer and the output arguments.
 */
#include "ide/text/QtPrompt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

// Keeps the given order, because the tests name code pages by their row in the list. The name of a
// record is just its number as text.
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

// Runs the step on the modal dialog as soon as it is shown.
template <typename Dialog, typename Step>
void WhenShown(Step step) {
  // A zero timer fires only once an event loop runs, here the one the modal dialog starts.
  // WhenShown must therefore come before the blocking call, and once for each dialog. The step is
  // copied into the timer's function, so a temporary lambda may be passed.
  QTimer::singleShot(0, [step] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    step(dialog);
  });
}

TEST(QtPrompt, MessageBoxShowsTheButtonsAndAnswersByNumber) {
  QtPrompt prompt;
  WhenShown<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), "Question");
    EXPECT_EQ(box->text(), "Save changes?");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_NE(box->button(QMessageBox::Cancel), nullptr);
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(prompt.MessageBox("Save changes?", "Question", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);

  WhenShown<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(prompt.MessageBox("Parsing is not completed.", "Info", MB_OK | MB_ICONEXCLAMATION), IDOK);
}

TEST(QtPrompt, EncodingChoicePreselectsAndReturnsTheChosenPage) {
  const CPINFOEXArray list = Pages({1200, 1252, 1251});
  QtPrompt prompt;
  int codePage = 1251;
  WhenShown<QDialog>([](QDialog* dialog) {
    auto* pages = dialog->findChild<QListWidget*>();
    ASSERT_NE(pages, nullptr);
    // Row 2 is 1251, the page passed in. Moving to row 1 and accepting must therefore change
    // codePage to 1252.
    EXPECT_EQ(pages->currentRow(), 2);
    EXPECT_EQ(dialog->windowTitle(), "Select Encoding");
    pages->setCurrentRow(1);
    dialog->accept();
  });
  // With an empty caption the dialog takes the title "Select Encoding", which the step above
  // checks.
  EXPECT_TRUE(prompt.ChooseEncoding(list, codePage, ""));
  EXPECT_EQ(codePage, 1252);

  // Cancelling must return false and leave codePage at the 1252 from the first choice.
  WhenShown<QDialog>([](QDialog* dialog) { dialog->reject(); });
  EXPECT_FALSE(prompt.ChooseEncoding(list, codePage, "Save As Encoding"));
  EXPECT_EQ(codePage, 1252);
}

TEST(QtPrompt, FileChooserRunsInTheAskedModeOverTheFilters) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString existing = folder.filePath("g.grm");
  // The temporary QFile closes at the end of this statement and leaves an empty file, which the
  // two open modes need as an existing choice.
  QFile(existing).open(QIODevice::WriteOnly);
  const QStringList filters = {"    (*.grm) (*.grm)", "All Files (*.*) (*)"};
  QtPrompt prompt;

  // The same chooser call runs in three modes. The save mode gets a name that does not exist yet,
  // since AnyFile accepts one.
  const struct {
    int mode;
    QFileDialog::FileMode fileMode;
    QFileDialog::AcceptMode acceptMode;
    QString chosen;
  } cases[] = {
      {kFileDialogOpenOne, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, existing},
      {kFileDialogOpenSeveral, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen, existing},
      {kFileDialogSaveAs, QFileDialog::AnyFile, QFileDialog::AcceptSave, folder.filePath("new.grm")},
  };
  for (const auto& c : cases) {
    WhenShown<QFileDialog>([&c, &filters, &folder](QFileDialog* dialog) {
      EXPECT_EQ(dialog->fileMode(), c.fileMode);
      EXPECT_EQ(dialog->acceptMode(), c.acceptMode);
      EXPECT_EQ(dialog->nameFilters(), (QStringList{"(*.grm) (*.grm)", "All Files (*.*) (*)"}));  // Qt trims them
      EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
      EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
      EXPECT_EQ(dialog->windowTitle(), "Open");
      dialog->selectFile(c.chosen);
      // accept is protected in QFileDialog but public in QDialog, so the cast is there for access.
      // The call is virtual and still runs QFileDialog's version.
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept checks the choice
    });
    QStringList paths;
    ASSERT_TRUE(prompt.ChooseFiles(c.mode, filters, folder.path(), "Open", paths)) << c.mode;
    EXPECT_EQ(paths, QStringList{c.chosen}) << c.mode;
  }

  WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  // The old entry must survive a cancelled choice, so the caller's list is written only on
  // success.
  QStringList paths = {"kept"};
  EXPECT_FALSE(prompt.ChooseFiles(kFileDialogOpenOne, filters, folder.path(), "Open", paths));
  EXPECT_EQ(paths, QStringList{"kept"});
}

TEST(QtPrompt, PreselectedRow) {
  // The row is looked up in steps: the page itself, else 1200, else the first row. For 437 in
  // {1252, 1200, 866} that gives row 1, without 1200 row 0, and for an empty list -1, which means
  // no row.
  const struct {
    CPINFOEXArray list;
    int codePage;
    int row;
  } cases[] = {
      {Pages({1252, 1200, 866}), 866, 2},
      {Pages({1252, 1200, 866}), 437, 1},  // not listed: the UTF-16 entry
      {Pages({1252, 866}), 437, 0},
      {Pages({}), 1252, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(PreselectedCodePageRow(c.list, c.codePage), c.row) << c.codePage;
}

}  // namespace
}  // namespace tarvolex::ide
