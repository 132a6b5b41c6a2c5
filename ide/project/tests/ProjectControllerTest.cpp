// The project controller over temporary folders: names of new projects and test files,
// file roles, the project flows and the Output lines, with fake editor frames.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "ide/project/ProjectController.h"
#include "ide/project/ProjectInfoHelper.h"
#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/text/FileUtils.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/FakeChildFrame.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

namespace fs = std::filesystem;

// Editor frames without windows; a closed frame stays alive (its owner here) so a test
// can see that its file let go of it.
class FakeFrameFactory : public IEditorFrameFactory {
 public:
  CChildFrame* CreateEditorFrame() override {
    frames.push_back(std::make_unique<testing::FakeChildFrame>());
    return frames.back().get();
  }
  void CloseEditorFrame(CChildFrame* frame) override {
    // The file is already detached: a frame still bound would point at a freed file.
    EXPECT_EQ(frame->GetTextFile(), nullptr);
    closed.push_back(frame);
  }

  std::vector<std::unique_ptr<testing::FakeChildFrame>> frames;
  std::vector<CChildFrame*> closed;
};

// Keeps a copy of each Output line: the text a WM_OUTPUT_TEXT points at lives only during
// the call.
class OutputRecorder : public testing::MessageRecorder {
 public:
  LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) override {
    if (message == WM_OUTPUT_TEXT) lines << *reinterpret_cast<const QString*>(lParam);
    return MessageRecorder::SendMessage(message, wParam, lParam);
  }
  QStringList lines;
};

class ProjectControllerTest : public testing::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    project_ = std::make_unique<CProjectController>(messages_, prompt_);
    project_->SetFrameFactory(&frames_);
    project_->SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
  }
  void TearDown() override {
    project_->CloseProject();
    project_.reset();
    RegistryTest::TearDown();
  }

  QStringList OutputLines() const { return messages_.lines; }
  int Count(unsigned id) const {
    const auto all = messages_.messages();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [id](const auto& m) { return m.message == id; }));
  }
  QString MakeFile(const char* name, const QByteArray& bytes = "a;\n") {
    const QString path = QPath(name);
    fs::create_directories(fs::path(path.toStdString()).parent_path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  static QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  OutputRecorder messages_;
  testing::ScriptedPrompt prompt_;
  FakeFrameFactory frames_;
  std::unique_ptr<CProjectController> project_;
};

TEST_F(ProjectControllerTest, NewProjectNameSkipsTakenFoldersOnly) {
  const QString root = QPath("root");
  fs::create_directories(Path("root"));
  EXPECT_EQ(project_->MakeNewProjectName(root), "NewProject");
  MakeFile("root/NewProject");  // a file, not a folder: still free
  EXPECT_EQ(project_->MakeNewProjectName(root), "NewProject");
  fs::remove(Path("root/NewProject"));
  fs::create_directories(Path("root/NewProject"));
  fs::create_directories(Path("root/NewProject_1"));
  EXPECT_EQ(project_->MakeNewProjectName(root), "NewProject_2");
  EXPECT_EQ(project_->MakeNewProjectName(root + "/"), "NewProject_2");
}

TEST_F(ProjectControllerTest, NewTestFileNameSkipsFilesOnDiskAndInTheProject) {
  const QString folder = QPath("tests");
  MakeFile("tests/TestFile_1.txt");
  ASSERT_NE(project_->AddNewFile(folder + "/TestFile_2.txt", 1252), nullptr);
  fs::remove(Path("tests/TestFile_2.txt"));  // in the project, not yet saved
  EXPECT_EQ(project_->MakeNewTestFileName(folder), folder + "/TestFile_3.txt");
  EXPECT_EQ(project_->MakeNewTestFileName(QPath("missing")), "TestFile_1.txt");
}

TEST_F(ProjectControllerTest, AddedFilesTakeTheFreeRolesByExactExtension) {
  struct Case {
    const char* name;
    bool grammar;
    bool activeTest;
  };
  const Case cases[] = {
      {"X.GRM", false, true},  // capitals: not a grammar, the first test file
      {"a.txt", false, false},  // an active test file is there already
      {"G.grm", true, false},
      {"H.grm", false, false},  // the grammar is there already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ITextFile* file = nullptr;
    project_->SetModified(false);
    ASSERT_TRUE(project_->AddExistingFile(MakeFile(c.name), file));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(project_->GetGrammarFile() == file, c.grammar);
    EXPECT_EQ(project_->GetActiveTestFile() == file, c.activeTest);
    EXPECT_EQ(file->GetType(), c.grammar ? kTextFileGrammar : c.activeTest ? kTextFileActiveTest : kTextFileTest);
    EXPECT_NE(file->GetFrame(), nullptr);
    EXPECT_TRUE(project_->IsModified());
  }
  EXPECT_EQ(Count(WM_PROJECT_FILE_ADDED), 4);
  // Paths compare exactly.
  EXPECT_NE(project_->FindFileByPath(QPath("G.grm")), nullptr);
  EXPECT_EQ(project_->FindFileByPath(QPath("g.grm")), nullptr);

  ITextFile* file = reinterpret_cast<ITextFile*>(1);
  EXPECT_FALSE(project_->AddExistingFile(QPath("none.txt"), file));
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(OutputLines().last(), QString("Unable to open file \"%1\". File does not exist").arg(QPath("none.txt")));
}

TEST_F(ProjectControllerTest, RolesMoveBetweenFiles) {
  ITextFile* grammar = project_->OpenFile(MakeFile("g.grm"), 1252, false);
  ITextFile* test = project_->OpenFile(MakeFile("t.txt"), 1252, false);
  project_->SetGrammarFile(grammar);
  project_->SetActiveTestFile(test);
  ASSERT_EQ(grammar->GetType(), kTextFileGrammar);

  // The grammar made the active test file: no grammar is left, the old test file is
  // an ordinary one.
  project_->SetActiveTestFile(grammar);
  EXPECT_EQ(project_->GetGrammarFile(), nullptr);
  EXPECT_EQ(project_->GetActiveTestFile(), grammar);
  EXPECT_EQ(grammar->GetType(), kTextFileActiveTest);
  EXPECT_EQ(test->GetType(), kTextFileTest);

  project_->SetGrammarFile(grammar);
  EXPECT_EQ(project_->GetGrammarFile(), grammar);
  EXPECT_EQ(project_->GetActiveTestFile(), nullptr);
  project_->SetGrammarFile(nullptr);
  EXPECT_EQ(project_->GetGrammarFile(), nullptr);
  EXPECT_EQ(grammar->GetType(), kTextFileTest);

  project_->SetActiveTestFile(test);
  EXPECT_TRUE(project_->RemoveFile(test));
  EXPECT_EQ(project_->GetActiveTestFile(), nullptr);
  EXPECT_FALSE(project_->RemoveFile(test));
}

TEST_F(ProjectControllerTest, MissingOrInvalidProjectLeavesTheRecentListAndChangesNothing) {
  const QString bad = MakeFile("bad.vproj", "not a project");
  for (const QString& path : {QPath("none.vproj"), bad}) {
    SCOPED_TRACE(path.toStdString());
    // The project enters the recent list when it is closed.
    project_->SetProjectFilePath(path);
    project_->CloseProject();
    ASSERT_TRUE(project_->GetRecentFiles().contains(path));
    messages_.Clear();
    messages_.lines.clear();
    EXPECT_FALSE(project_->OpenProject(path));
    EXPECT_EQ(OutputLines(), QStringList({QString("\nOpening project \"%1\" ...").arg(path),
                                           QString("Unable to open project \"%1\". File does not exist or is "
                                                   "invalid.")
                                               .arg(path)}));
    EXPECT_FALSE(project_->GetRecentFiles().contains(path));
    EXPECT_FALSE(project_->IsProjectOpen());
    EXPECT_EQ(Count(WM_PROJECT_TREE_RELOAD), 0);
  }
}

TEST_F(ProjectControllerTest, PathListedTwiceOpensOnce) {
  ProjectInfo info;
  info.name = "p";
  info.codePage = 1252;
  TestFileInfo first;
  first.path = "./a.txt";
  first.breakpoints = {1};
  TestFileInfo second = first;
  second.breakpoints = {4};
  info.files = {first, second, first};
  info.grammarIndex = 1;  // the repeated entry's role is ignored
  // The same file spelled otherwise: every spelling would be a second object on one file,
  // whose saves undo each other's.
  MakeFile("a.txt");
  fs::create_directory(Path("sub"));
  fs::create_symlink(Path("a.txt"), Path("link.txt"));
  const QString folder = QPath("");
  for (const QString& spelling : {QStringLiteral("./sub/../a.txt"), folder + "/./a.txt", folder + "//a.txt",
                                  QStringLiteral("./link.txt"), folder + "/sub/../a.txt"}) {
    TestFileInfo other = second;
    other.path = spelling;
    info.files.push_back(other);
  }
  ASSERT_TRUE(CProjectInfoHelper().WriteProjectFile(QPath("p.vproj"), info));

  ASSERT_TRUE(project_->OpenProject(QPath("p.vproj")));
  // No code-page table was given: the page has no name.
  EXPECT_EQ(OutputLines().last(),
            QString("Project \"%1\" was opened.\nProject ( target parser ) encoding is : UDEFINED\n").arg(QPath("p.vproj")));
  EXPECT_EQ(project_->GetFileCount(), 1);
  EXPECT_EQ(project_->GetGrammarFile(), nullptr);
  std::vector<ITextFile*> files;
  project_->GetFiles(files);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0]->GetBreakpoints(), std::vector<int>{1});
  EXPECT_FALSE(project_->IsProjectModified());
  EXPECT_EQ(project_->GetTestFilesFolder(), QPath("") );
}

// A damaged project opens what is sound and says what it left out; nothing on disk is
// written or removed by opening it, and saving it again touches no user file.
TEST_F(ProjectControllerTest, ADamagedProjectOpensWhatIsSoundAndReportsTheRest) {
  MakeFile("t.txt", "sound\n");
  MakeFile("odd.txt", "caf\xE9");
  fs::create_directory(Path("folder"));
  const std::string longName(5000, 'x');
  const std::string text =
      "<?xml version=\"1.0\"?><project name=\"d\" cp=\"99999999999\">"
      "<fileinfo type=\"grammar\"><path>./gone.grm</path><breakpoints>1</breakpoints></fileinfo>"
      "<fileinfo><path></path></fileinfo>"
      "<fileinfo><path>./" + longName + "</path></fileinfo>"
      "<fileinfo type=\"test\" cp=\"-1\" wnd=\"maybe\"><path>./t.txt</path>"
      "<breakpoints>-3,2147483648,1,x</breakpoints></fileinfo>"
      "<fileinfo cp=\"65001\"><path>./odd.txt</path></fileinfo>"
      "<fileinfo cp=\"1252\"><path>./folder</path></fileinfo>"
      "<fileinfo cp=\"4242\"><path>" + Path("t.txt") + "</path></fileinfo>"
      "</project>";
  const QString projectPath = MakeFile("d.vproj", QByteArray::fromStdString(text));

  ASSERT_TRUE(project_->OpenProject(projectPath));
  EXPECT_EQ(project_->GetCodePage(), 2147483647);
  EXPECT_EQ(project_->GetGrammarFile(), nullptr);
  const QStringList lines = OutputLines();
  for (const QString& missing : {QPath("gone.grm"), QString(), QPath("") + QString::fromStdString(longName)}) {
    EXPECT_TRUE(lines.contains(QString("Unable to read file \"%1\". File does not exist").arg(missing)))
        << missing.left(80).toStdString();
  }
  std::vector<ITextFile*> files;
  project_->GetFiles(files);
  ASSERT_EQ(files.size(), 3u);  // t.txt once, odd.txt, the folder
  ITextFile* test = project_->GetActiveTestFile();
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->GetPath(), QPath("t.txt"));
  EXPECT_EQ(test->GetText().value_or("<none>"), "sound\n");
  // Read in a page that does not hold its bytes: said at once, and the bytes stay.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
    return line.startsWith(QString("WARNING: The file \"%1\" could not be read").arg(QPath("odd.txt")));
  }));
  EXPECT_TRUE(lines.contains(QString("Unable to read file \"%1\".").arg(QPath("folder"))));

  project_->SetModified(true);
  EXPECT_TRUE(project_->SaveFiles());
  EXPECT_EQ(ReadBytes(QPath("t.txt")), "sound\n");
  EXPECT_EQ(ReadBytes(QPath("odd.txt")), "caf\xE9");
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  EXPECT_FALSE(fs::exists(Path("gone.grm")));
  ProjectInfo saved;
  ASSERT_TRUE(CProjectInfoHelper().ReadProjectFile(projectPath, saved));
  EXPECT_EQ(saved.files.size(), 3u);
}

TEST_F(ProjectControllerTest, PresetProjectIsCreatedSavedAndReopensAfterAMove) {
  const QString folder = QPath("Work/Calc");
  const QString projectFile = folder + "/Calc.vproj";
  ASSERT_TRUE(project_->CreateProject(folder, "Calc", projectFile, true, 1252));
  EXPECT_EQ(OutputLines().last(), QString("New project \"%1\" was created\n").arg(projectFile));
  ASSERT_NE(project_->GetGrammarFile(), nullptr);
  ASSERT_NE(project_->GetActiveTestFile(), nullptr);
  EXPECT_EQ(project_->GetActiveTestFile()->GetPath(), folder + "/TestFiles/TestFile_1.txt");
  EXPECT_TRUE(project_->IsProjectModified());
  ASSERT_TRUE(project_->SaveFiles());
  EXPECT_FALSE(project_->IsProjectModified());

  // The grammar and the test file hold the templates; the grammar lies in the project
  // folder and is stored relative to it.
  QString grammarTemplate;
  QString testTemplate;
  QString error;
  ASSERT_TRUE(ReadTextFileAnsi(QStringLiteral(TARVO_TEMPLATE_DIR "Grammar.gtm"), grammarTemplate, error));
  ASSERT_TRUE(ReadTextFileAnsi(QStringLiteral(TARVO_TEMPLATE_DIR "TestFile.ttm"), testTemplate, error));
  QString text;
  ASSERT_TRUE(ReadTextFileAnsi(folder + "/Calc.grm", text, error));
  EXPECT_EQ(text, grammarTemplate);
  ASSERT_TRUE(ReadTextFileAnsi(folder + "/TestFiles/TestFile_1.txt", text, error));
  EXPECT_EQ(text, testTemplate);
  EXPECT_TRUE(ReadBytes(projectFile).contains("./Calc.grm"));
  project_->CloseProject();
  EXPECT_EQ(project_->GetRecentFiles().value(0), projectFile);
  EXPECT_EQ(project_->GetFileCount(), 0);
  EXPECT_GT(frames_.closed.size(), 0u);

  fs::rename(Path("Work"), Path("Moved"));
  const QString moved = QPath("Moved/Calc");
  ASSERT_TRUE(project_->OpenProject(moved + "/Calc.vproj"));
  EXPECT_EQ(project_->GetProjectName(), "Calc");
  EXPECT_EQ(project_->GetProjectFolder(), moved + "/");
  EXPECT_EQ(project_->GetTestFilesFolder(), moved + "/TestFiles/");
  EXPECT_EQ(project_->GetCodePage(), 1252);
  ASSERT_NE(project_->GetGrammarFile(), nullptr);
  ASSERT_NE(project_->GetActiveTestFile(), nullptr);
  EXPECT_EQ(project_->GetGrammarFile()->GetPath(), moved + "/Calc.grm");
  EXPECT_EQ(project_->GetActiveTestFile()->GetPath(), moved + "/TestFiles/TestFile_1.txt");
  EXPECT_EQ(project_->GetFileCount(), 2);
  EXPECT_FALSE(project_->IsProjectModified());
  EXPECT_EQ(project_->GetActiveTestFile()->GetText().value_or(QString()), testTemplate);
}

TEST_F(ProjectControllerTest, GrammarTemplateFollowsTheCodePage) {
  struct Case {
    int codePage;
    const char* file;
  };
  for (const Case& c : {Case{1200, "Grammar_ule.gtm"}, Case{1201, "Grammar_ube.gtm"}, Case{1252, "Grammar.gtm"}}) {
    SCOPED_TRACE(c.file);
    QString expected;
    QString error;
    ASSERT_TRUE(ReadTextFileAnsi(QStringLiteral(TARVO_TEMPLATE_DIR) + c.file, expected, error));
    project_->SetCodePage(c.codePage);
    EXPECT_EQ(project_->LoadGrammarTemplate(), expected);
    EXPECT_EQ(expected.contains(QChar(0xFEFF)), c.codePage != 1252);
  }
  project_->SetTemplateFolder(QPath("nowhere"));
  EXPECT_EQ(project_->LoadTestFileTemplate(), QString());
  EXPECT_EQ(OutputLines().last(), "Failed to locate the grammar template file.");
}

TEST_F(ProjectControllerTest, ExistingGrammarIsUsedAndNotOverwritten) {
  const QString folder = QPath("P");
  const QString grammar = MakeFile("P/P.grm", "kept");
  ASSERT_TRUE(project_->CreateProject(folder, "P", folder + "/P.vproj", true, 1252));
  EXPECT_TRUE(OutputLines().contains("Grammar file exist in specifyed location. Using existing file..."));
  EXPECT_EQ(project_->GetGrammarFile()->GetPath(), grammar);
  EXPECT_EQ(project_->GetActiveTestFile(), nullptr);  // no template, no test file
  ASSERT_TRUE(project_->SaveFiles());
  EXPECT_EQ(ReadBytes(grammar), "kept");
}

TEST_F(ProjectControllerTest, CreationFailuresClearTheTreeAndReturnFalse) {
  MakeFile("blocker");  // a file where the project folder should be
  EXPECT_FALSE(project_->CreateProject(QPath("blocker/P"), "P", QPath("blocker/P/P.vproj"), true, 1252));
  EXPECT_EQ(OutputLines().last(), "Unable to create project folder");
  EXPECT_EQ(Count(WM_PROJECT_TREE_CLEAR), 1);
  EXPECT_FALSE(project_->IsProjectOpen());
}

TEST_F(ProjectControllerTest, AFailedFirstSaveIsAFailedCreation) {
  // The project file's name leaves no room for the temporary file its save writes
  // beside it (even for root); the grammar's shorter name still has room.
  const QString name(234, u'p');
  const QString folder = QPath("Long");
  const QString projectFile = folder + "/" + name + ".vproj";
  EXPECT_FALSE(project_->CreateProject(folder, name, projectFile, true, 1252));
  const QStringList lines = OutputLines();
  EXPECT_TRUE(lines.contains("Unable to save project file."));
  EXPECT_FALSE(lines.contains(QString("New project \"%1\" was created\n").arg(projectFile)));
  EXPECT_FALSE(project_->IsProjectOpen());
  EXPECT_EQ(project_->GetProjectFilePath(), QString());
  EXPECT_EQ(Count(WM_EDITORS_WRITABLE), 1);
  EXPECT_EQ(Count(WM_PROJECT_TREE_CLEAR), 1);
  // No project, so no files: the grammar's object and its editor are gone, the file on
  // disk stays as it was made (empty, no template).
  EXPECT_EQ(project_->GetFileCount(), 0);
  EXPECT_EQ(project_->GetGrammarFile(), nullptr);
  EXPECT_EQ(project_->GetActiveTestFile(), nullptr);
  EXPECT_FALSE(project_->IsProjectModified());
  EXPECT_EQ(frames_.closed.size(), frames_.frames.size());
  EXPECT_TRUE(QFile::exists(folder + "/" + name + ".grm"));
  EXPECT_EQ(ReadBytes(folder + "/" + name + ".grm"), QByteArray());
}

TEST_F(ProjectControllerTest, FilesOfAFailedCreationDoNotJoinTheNextProject) {
  MakeFile("P/TestFiles");  // a file where the test-files folder should be
  EXPECT_FALSE(project_->CreateProject(QPath("P"), "P", QPath("P/P.vproj"), true, 1252));
  EXPECT_EQ(OutputLines().last(), "Unable to create test files folder.");
  EXPECT_EQ(project_->GetFileCount(), 0);

  ASSERT_TRUE(project_->CreateProject(QPath("Q"), "Q", QPath("Q/Q.vproj"), false, 1252));
  std::vector<ITextFile*> files;
  project_->GetFiles(files);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0]->GetPath(), QPath("Q/Q.grm"));
  EXPECT_FALSE(ReadBytes(QPath("Q/Q.vproj")).contains("P.grm"));
}

TEST_F(ProjectControllerTest, CloseAllFilesLetsFramesGoBeforeTheFiles) {
  ITextFile* file = project_->OpenFile(MakeFile("a.txt"), 1252, true);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(frames_.frames.size(), 1u);
  frames_.frames[0]->Type("changed");
  EXPECT_TRUE(project_->AnyFileModified());
  project_->CloseAllFiles(true);
  EXPECT_EQ(project_->GetFileCount(), 0);
  ASSERT_EQ(frames_.closed.size(), 1u);
  EXPECT_EQ(frames_.closed[0], frames_.frames[0].get());
  EXPECT_EQ(frames_.frames[0]->GetTextFile(), nullptr);
  EXPECT_EQ(ReadBytes(QPath("a.txt")), "a;\n");  // closing saves nothing
}

}  // namespace
}  // namespace tarvolex::ide
