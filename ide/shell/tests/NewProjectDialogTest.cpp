// The new-project dialog: the folder and file it computes, its three refusals, the
// encoding it preselects, Cancel, the root chooser, and how it looks.
#include "ide/shell/NewProjectDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "engine/base/CPINFOEXArray.h"
#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

using testing::ScriptedPrompt;

// Makes a short list with known positions. A single arg() fills both markers, so 437 is named "437
// (page 437)".
CPINFOEXArray Pages(std::initializer_list<int> codePages) {
  CPINFOEXArray list;
  for (int codePage : codePages) {
    platform::CodePageInfo info;
    info.codePage = codePage;
    info.codePageName = QStringLiteral("%1  (page %1)").arg(codePage).toStdU16String();
    list.push_back(info);
  }
  return list;
}

// The dialog is never run modally. The tests fill its controls and call its handlers directly,
// then read result() and the getters.
class NewProjectDialogTest : public testing::RegistryTest {
 protected:
  // Gives null if the control is missing or of another class.
  QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)); }
  QString FolderText() {
    return qobject_cast<QLabel*>(dialog.GetDlgItem(CNewProjectDialog::IDC_PROJECT_FOLDER))->text();
  }
  QComboBox* Encodings() { return qobject_cast<QComboBox*>(dialog.GetDlgItem(CNewProjectDialog::IDC_ENCODING)); }

  // Init hands over the values and OnInitDialog puts them into the controls, so the two must be
  // called in this order before a control is read.
  void Open(const QString& root, const QString& name, const CPINFOEXArray* pages) {
    dialog.Init(root, pages, name, QStringLiteral("vproj"), true);
    dialog.OnInitDialog();
  }

  // The dialog is built on this prompt, so the prompt is declared first and outlives it.
  ScriptedPrompt prompt;
  CNewProjectDialog dialog{prompt};
  // Some tests pick an encoding by its position: index 3 is 65001.
  CPINFOEXArray pages = Pages({437, GetACP(), 1200, 65001});
};

// A missing half gives an empty folder, never a partial path such as "/Calc". Blanks at the end of
// the root are dropped before joining.
TEST(NewProjectDialogFolder, JoinsRootAndNameOnlyWhenBothAreGiven) {
  const struct {
    const char* root;
    const char* name;
    const char* folder;
  } cases[] = {
      {"/home/u/Work", "Calc", "/home/u/Work/Calc"},
      {"/home/u/Work/", "Calc", "/home/u/Work/Calc"},  // no second separator
      {"/home/u/Work  ", "Calc", "/home/u/Work/Calc"},
      {"", "Calc", ""},
      {"/home/u/Work", "", ""},
  };
  for (const auto& row : cases)
    EXPECT_EQ(CNewProjectDialog::MakeProjectFolder(QString::fromLatin1(row.root), QString::fromLatin1(row.name)),
              QString::fromLatin1(row.folder))
        << row.root << " + " << row.name;
}

TEST_F(NewProjectDialogTest, TypedFieldsAreTrimmedAndOkGivesTheProjectFile) {
  Open(QPath("root"), QStringLiteral("NewProject"), &pages);
  EXPECT_EQ(FolderText(), QPath("root") + "/NewProject");
  EXPECT_EQ(Edit(CNewProjectDialog::IDC_PROJECT_NAME)->text(), "NewProject");
  EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.GetDlgItem(CNewProjectDialog::IDC_PRESET))->isChecked());

  // Changing the text is enough to recompute the folder label; no handler is called by hand. The
  // blanks behind the root and before the name check the trimming of both fields.
  Edit(CNewProjectDialog::IDC_ROOT_FOLDER)->setText(QStringLiteral("/home/u/Work  "));
  Edit(CNewProjectDialog::IDC_PROJECT_NAME)->setText(QStringLiteral(" Calc"));
  EXPECT_EQ(FolderText(), "/home/u/Work/Calc");
  qobject_cast<QCheckBox*>(dialog.GetDlgItem(CNewProjectDialog::IDC_PRESET))->setChecked(false);
  Encodings()->setCurrentIndex(3);
  dialog.OnOK();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(prompt.questions().empty());
  EXPECT_EQ(dialog.GetProjectName(), "Calc");
  EXPECT_EQ(dialog.GetRootFolder(), "/home/u/Work");
  EXPECT_EQ(dialog.GetProjectFolder(), "/home/u/Work/Calc");
  // The name is used twice, for the folder and for the file, and the extension given to Init
  // follows it.
  EXPECT_EQ(dialog.GetProjectFilePath(), "/home/u/Work/Calc/Calc.vproj");
  EXPECT_FALSE(dialog.GetPreset());
  EXPECT_EQ(dialog.GetCodePage(), 65001);
}

TEST_F(NewProjectDialogTest, OkRefusesAMissingNameOrRootAndAnExistingProject) {
  // Gives the third row its existing project. An empty file will do, because the refusal depends
  // on the file being there and not on its content.
  QDir().mkpath(QPath("root/Calc"));
  QFile existing(QPath("root/Calc/Calc.vproj"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  const struct {
    const char* root;  // relative to the test folder unless blank
    const char* name;
    const char* text;
  } cases[] = {
      {"root", "   ", "Please specify project name"},
      {"  ", "Calc", "Please specify root folder"},
      {"root", "Calc", "Project with specifyed name allready exists."},
  };
  for (const auto& row : cases) {
    // A blank root is passed on as it is. QPath would turn it into a path inside the test folder,
    // and the missing-root refusal would not be reached.
    const QString root =
        QString::fromLatin1(row.root).trimmed().isEmpty() ? QString::fromLatin1(row.root) : QPath(row.root);
    // Every row gets its own prompt and dialog, so the single question counted below can only come
    // from this row.
    ScriptedPrompt rowPrompt;
    CNewProjectDialog rowDialog(rowPrompt);
    rowDialog.Init(root, &pages, QString::fromLatin1(row.name), QStringLiteral("vproj"), true);
    rowDialog.OnInitDialog();
    rowDialog.OnOK();
    // Fatal, because the lines below read the first question.
    ASSERT_EQ(rowPrompt.questions().size(), 1u) << row.text;
    EXPECT_EQ(rowPrompt.questions()[0].text, row.text);
    EXPECT_EQ(rowPrompt.questions()[0].caption, "Error");
    EXPECT_EQ(rowPrompt.questions()[0].type, MB_OK | MB_ICONERROR);
    EXPECT_NE(rowDialog.result(), QDialog::Accepted) << row.text;  // stays open
    EXPECT_TRUE(rowDialog.GetProjectFilePath().isEmpty());
  }
}

// The counterpart of the third refusal: the folder alone does not block a project, only its file
// does.
TEST_F(NewProjectDialogTest, AnExistingFolderWithoutTheProjectFileIsAccepted) {
  QDir().mkpath(QPath("root/Calc"));
  Open(QPath("root"), QStringLiteral("Calc"), &pages);
  dialog.OnOK();
  EXPECT_TRUE(prompt.questions().empty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetProjectFilePath(), QPath("root") + "/Calc/Calc.vproj");
}

TEST_F(NewProjectDialogTest, PreselectsTheAnsiPageElseUtf16ElseTheFirst) {
  // Has to differ from the system's ANSI page, or the rows meant to lack that page would contain
  // it: with 850 as the system page, 866 is used.
  const int other = GetACP() == 850 ? 866 : 850;
  const struct {
    CPINFOEXArray list;
    int index;
    int codePage;
  } cases[] = {
      {Pages({437, GetACP(), 1200}), 1, GetACP()},
      {Pages({437, 1200, other}), 1, 1200},
      {Pages({437, other}), 0, 437},
  };
  // Taken by reference, so the pointer given to Init refers to the list in the table, which
  // outlives the dialog.
  for (const auto& row : cases) {
    CNewProjectDialog rowDialog(prompt);
    rowDialog.Init(QPath("root"), &row.list, QStringLiteral("Calc"), QStringLiteral("vproj"), true);
    rowDialog.OnInitDialog();
    auto* list = qobject_cast<QComboBox*>(rowDialog.GetDlgItem(CNewProjectDialog::IDC_ENCODING));
    EXPECT_EQ(list->currentIndex(), row.index);
    EXPECT_EQ(list->count(), static_cast<int>(row.list.size()));
    EXPECT_EQ(list->maxVisibleItems(), 14);
    // OnOK turns the preselected position into a code page. In the last row neither the ANSI page
    // nor 1200 is listed, so index 0 gives 437.
    rowDialog.OnOK();
    EXPECT_EQ(rowDialog.GetCodePage(), row.codePage);
  }
}

TEST_F(NewProjectDialogTest, CancelEmptiesTheResultsAndBrowseTakesTheChosenRoot) {
  Open(QPath("root"), QStringLiteral("Calc"), &pages);
  // A cancelled folder chooser must leave the root as it was.
  prompt.Cancel();
  dialog.OnBrowseRoot();
  EXPECT_EQ(Edit(CNewProjectDialog::IDC_ROOT_FOLDER)->text(), QPath("root"));
  prompt.AnswerFolder(QStringLiteral("/srv/projects"));
  dialog.OnBrowseRoot();
  // The chooser starts from the root now in the field, so browsing goes on from the current
  // choice.
  EXPECT_EQ(prompt.questions().back().initialFolder, QPath("root"));
  EXPECT_EQ(Edit(CNewProjectDialog::IDC_ROOT_FOLDER)->text(), "/srv/projects");
  EXPECT_EQ(FolderText(), "/srv/projects/Calc");
  // The getters are emptied as well, so a caller that skips result() still finds no folder or name
  // to use.
  dialog.OnCancel();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(dialog.GetRootFolder().isEmpty());
  EXPECT_TRUE(dialog.GetProjectName().isEmpty());
  EXPECT_TRUE(dialog.GetProjectFolder().isEmpty());
}

TEST_F(NewProjectDialogTest, Screenshot) {
  CPINFOEXArray system;
  // Uses the system's own list of code pages instead of the short one, so the picture shows the
  // encoding box as filled in real use.
  CPINFOEXArray::FillSystemCodePages(system, true, true);
  Open(QStringLiteral("/home/u/Tarvolex/MyProjects"), QStringLiteral("NewProject_2"), &system);
  dialog.adjustSize();
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "New project");
  EXPECT_TRUE(dialog.grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/new-project-dialog.png")));
}

}  // namespace
}  // namespace tarvolex::ide
