// A project made by the "new project" command with the dialog's defaults as they come (the
// name the controller proposes, the system ANSI code page, preset on): its files on disk,
// a build and a test parse of its templates, and the project moved with its folder.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <filesystem>

#include "engine/base/CPINFOEXArray.h"
#include "ide/shell/NewProjectDialog.h"
#include "ide/shell/tests/WorkflowFixture.h"
#include "ide/text/FileUtils.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

class NewProjectPreset : public testing::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    frame_ = std::make_unique<CMainFrame>(&prompt_);
    ASSERT_EQ(frame_->OnCreate(), 0);
    frame_->resize(1000, 700);
    frame_->show();
    // Counts the messages sent to the frame's target. BuildAndParse relies on it to learn when
    // parsing has ended.
    frame_->GetMessageTarget().installEventFilter(&counter_);
    // New projects go below the test folder, so a run leaves nothing in a real projects folder.
    frame_->GetSettings().m_projectsRootFolder = QPath("Work");
    Project().SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
  }
  void TearDown() override {
    // The filter is taken off while the target still exists, since the target goes away with the
    // frame.
    frame_->GetMessageTarget().removeEventFilter(&counter_);
    frame_.reset();
    // Runs deletions that the closing frame left pending, before the registry setup is undone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistryTest::TearDown();
  }

  CProjectController& Project() { return frame_->GetProjectController(); }
  QString Output() const { return frame_->GetOutputView()->GetText(); }

  // Start: builds the grammar, then parses the active test file to its end.
  bool BuildAndParse() {
    // Taken before the command, so that a completion counted in an earlier run is not mistaken for
    // this one. On a second call the count already starts above zero.
    const int before = counter_.Count(WM_PARSING_COMPLETED);
    frame_->OnCmdMsg(ID_DEBUG_START);
    // Two minutes, in milliseconds. A parse that never reports its end gives false instead of
    // hanging the test.
    const QDeadlineTimer deadline(120000);
    while (counter_.Count(WM_PARSING_COMPLETED) == before) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // One more round handles events posted along with the completion, before the caller reads the
    // output.
    QCoreApplication::processEvents();
    return true;
  }
  static QString Template(const char* name) {
    QString text;
    QString error;
    // A template that cannot be read is a test failure, named here, and not just a puzzling
    // mismatch later.
    EXPECT_TRUE(ReadTextFileAnsi(QStringLiteral(TARVO_TEMPLATE_DIR) + name, text, error)) << name;
    return text;
  }

  testing::ScriptedPrompt prompt_;
  testing::MessageCounter counter_;
  std::unique_ptr<CMainFrame> frame_;
};

// Each row: the dialog as it comes, or with one other encoding chosen in its list; the
// project is built and parsed, saved, closed, moved with its folder and reopened whole.
TEST_F(NewProjectPreset, DefaultsBuildParseAndSurviveAMove) {
  // The expected grammar template depends on the code page: 1200 takes Grammar_ule.gtm, others
  // Grammar.gtm. The first row leaves the encoding alone, so it follows the system page.
  const struct {
    const char* root;
    int chosen;  // the encoding picked in the dialog; 0: the one it preselects
    const char* grammarTemplate;
  } rows[] = {{"Work", 0, GetACP() == 1200 ? "Grammar_ule.gtm" : "Grammar.gtm"},
              {"Work16", 1200, "Grammar_ule.gtm"}};
  namespace fs = std::filesystem;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.root);
    frame_->GetSettings().m_projectsRootFolder = QPath(row.root);
    // No code page is -1, so a dialog that was never run is caught by the comparison below.
    int codePage = -1;
    // Takes the place of running the dialog modally. It captures this round's locals by reference,
    // so each round installs its own.
    frame_->SetDialogRunner([&](QDialog& dialog) {
      // A cast to a reference throws if another dialog turns up, so the test cannot go on with the
      // wrong one.
      auto& newProject = dynamic_cast<CNewProjectDialog&>(dialog);
      if (row.chosen != 0) {
        auto* list = qobject_cast<QComboBox*>(newProject.GetDlgItem(CNewProjectDialog::IDC_ENCODING));
        const CPINFOEXArray& pages = frame_->GetCodePages();
        // The list box shows the code pages in the same order as the frame's array, so an index in
        // one is used in the other.
        for (std::size_t i = 0; i < pages.size(); ++i)
          if (pages[i].codePage == row.chosen) list->setCurrentIndex(static_cast<int>(i));
        // An empty selection is -1. Raising it to 0 keeps the index valid, and a wrong page then
        // fails the comparison.
        EXPECT_EQ(pages[static_cast<std::size_t>(std::max(list->currentIndex(), 0))].codePage, row.chosen);
      }
      newProject.OnOK();
      codePage = newProject.GetCodePage();
      return newProject.result();
    });
    frame_->DispatchFileCommand(ID_FILE_NEW_PROJECT);
    // Nobody typed a name, so "NewProject" is the proposal as it comes. Each row has its own root,
    // so the second row finds no earlier project there.
    const QString folder = QPath(row.root) + "/NewProject";
    ASSERT_EQ(Project().GetProjectFilePath(), folder + "/NewProject.vproj") << Output().toStdString();
    const int expected = row.chosen != 0 ? row.chosen : GetACP();
    EXPECT_EQ(codePage, expected);
    EXPECT_EQ(Project().GetCodePage(), expected);
    for (const char* name : {"NewProject.vproj", "NewProject.grm", "TestFiles/TestFile_1.txt"})
      EXPECT_TRUE(QFile::exists(folder + u'/' + QLatin1String(name))) << name;

    ASSERT_TRUE(BuildAndParse()) << Output().toStdString() << prompt_.questions().size()
                                 << (prompt_.questions().empty() ? std::string() : prompt_.questions()[0].text.toStdString());
    EXPECT_TRUE(Output().contains(QStringLiteral("Grammar has been parsed successfully.  "))) << Output().toStdString();
    EXPECT_TRUE(Output().contains(QStringLiteral("Parsing of the test file has been completed SUCCESSFULLY.")));

    frame_->OnCmdMsg(ID_FILE_SAVE_ALL);
    EXPECT_FALSE(Project().IsProjectModified());
    EXPECT_FALSE(Project().AnyFileModified());
    frame_->OnCmdMsg(ID_FILE_PROJECT_CLOSE);
    ASSERT_FALSE(Project().IsProjectOpen());
    // With everything saved, closing has nothing to ask. A question here would mean that a file
    // was still marked as modified.
    EXPECT_TRUE(prompt_.questions().empty());

    const std::string elsewhere = Path(row.root) + "-moved";
    // Renamed only after the project is closed. The old folder is then gone, so a file path stored
    // as absolute would no longer lead to a file.
    fs::rename(Path(row.root), elsewhere);
    const QString moved = QString::fromStdString(elsewhere) + "/NewProject";
    frame_->OpenProjectPath(moved + "/NewProject.vproj");
    ASSERT_TRUE(Project().IsProjectOpen()) << Output().toStdString();
    EXPECT_FALSE(Output().contains(QStringLiteral("Unable to read file")));
    EXPECT_EQ(Project().GetCodePage(), expected);
    EXPECT_EQ(Project().GetFileCount(), 2);
    // Fatal, because the checks below go through these two pointers.
    ASSERT_NE(Project().GetGrammarFile(), nullptr);
    ASSERT_NE(Project().GetActiveTestFile(), nullptr);
    EXPECT_EQ(Project().GetGrammarFile()->GetPath(), moved + "/NewProject.grm");
    EXPECT_EQ(Project().GetActiveTestFile()->GetPath(), moved + "/TestFiles/TestFile_1.txt");
    EXPECT_EQ(Project().GetTestFilesFolder(), moved + "/TestFiles/");
    // The text is compared after saving and loading again, so the encoding must carry the whole
    // template through unchanged.
    EXPECT_EQ(Project().GetGrammarFile()->GetText().value_or(QString()), Template(row.grammarTemplate));
    EXPECT_EQ(Project().GetActiveTestFile()->GetText().value_or(QString()), Template("TestFile.ttm"));

    // Builds again from the new place, which shows that the moved files can be used and not merely
    // found.
    ASSERT_TRUE(BuildAndParse());
    EXPECT_TRUE(Output().contains(QStringLiteral("Parsing of the test file has been completed SUCCESSFULLY.")))
        << Output().toStdString();
    // Saving first lets the project close without a question, and the next row starts with no
    // project open.
    frame_->OnCmdMsg(ID_FILE_SAVE_ALL);
    frame_->OnCmdMsg(ID_FILE_PROJECT_CLOSE);
    ASSERT_FALSE(Project().IsProjectOpen());
    EXPECT_TRUE(prompt_.questions().empty());
  }
}

}  // namespace
}  // namespace tarvolex::ide
