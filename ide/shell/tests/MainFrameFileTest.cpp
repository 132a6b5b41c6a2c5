// The main frame's file, project and help commands on a preset project, with scripted
// answers and a recording URL opener: closing with its save question (also while a build
// or a test parse runs), new, open and recent projects, opening and removing files, the
// help addresses and the update check's news.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <chrono>
#include <memory>

#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/MainFrame.h"
#include "ide/shell/NewProjectDialog.h"
#include "ide/shell/OutputView.h"
#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

using testing::ScriptedPrompt;

// Both methods note the call in one list and report success. The "url " or "path " prefix shows
// which of the two was used, so a test can check the kind of opening, the exact address and the
// order with a single list comparison.
class RecordingOpener : public IUrlOpener {
 public:
  bool OpenUrl(const QString& address) override {
    opened.append(QStringLiteral("url ") + address);
    return true;
  }
  bool OpenLocalPath(const QString& path) override {
    opened.append(QStringLiteral("path ") + path);
    return true;
  }
  QStringList opened;
};

// A file that can't be opened yields "<missing>" rather than an empty array, so a check that a
// file is empty fails when the file isn't there at all.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The assertion needs a void function and leaves only this helper: the test is marked failed, but
// its body runs on. Opening with WriteOnly replaces the content of an existing file.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// Each test gets a shown main frame wired to the scripted prompt and the recording opener. The
// frame is given plain pointers to both, so they must outlive it. TearDown destroys it explicitly,
// and declaring main after them gives the same order if the fixture is destroyed without that.
class MainFrameFileTest : public testing::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    main = std::make_unique<CMainFrame>(&prompt);
    ASSERT_EQ(main->OnCreate(), 0);
    main->SetUrlOpener(&opener);
    main->GetSettings().m_projectsRootFolder = QPath("projects");
    Project().SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
    main->resize(900, 600);
    main->show();
  }
  void TearDown() override {
    // The frame goes first, then the deletions its objects posted with deleteLater are delivered,
    // and only then does the base class clean up. Turning this round would let widgets outlive
    // what the base fixture provides.
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistryTest::TearDown();
  }

  CProjectController& Project() { return main->GetProjectController(); }
  QString Output() const { return main->GetOutputView()->GetText(); }
  QStringList Questions() const {
    QStringList texts;
    for (const auto& question : prompt.questions()) texts.append(question.text);
    return texts;
  }
  // The first call is needed because processEvents alone does not deliver deleteLater requests
  // when no event loop is running. Tests call this before counting tabs or frames that a command
  // has just closed.
  void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // The preset project "Calc" as the new-project dialog's defaults make it (its grammar
  // and first test file hold the templates, not yet saved).
  void CreateCalc() {
    // The folder keeps its trailing slash, so tests append file names directly, as in folder +
    // "Calc.grm".
    folder = QPath("projects/Calc") + u'/';
    ASSERT_TRUE(Project().CreateProject(folder, QStringLiteral("Calc"), folder + "Calc.vproj", true, 1252));
    // Later code uses both pointers without checking them. A failure here ends only this helper,
    // so a caller would still go on after it.
    ASSERT_TRUE(Project().GetGrammarFile() && Project().GetActiveTestFile());
  }

  ScriptedPrompt prompt;
  RecordingOpener opener;
  std::unique_ptr<CMainFrame> main;
  QString folder;
};

constexpr char kSaveQuestion[] = "Would you like to save project files ?";
constexpr char kSaveFailedQuestion[] = "Unable to save project files. Would you still like to close project ?";

TEST_F(MainFrameFileTest, ClosingAsksToSaveAndCancelKeepsWindowAndProject) {
  // Each row lists the scripted answers in the order they are consumed and the questions expected
  // for them. In "failed save, keep", Yes starts a save that fails, the second question follows,
  // and No makes close() return false with the project still open.
  const struct {
    const char* name;
    std::vector<int> answers;
    bool blockProjectFile;  // a folder in its place makes the save fail
    bool closed;
    bool saved;
    std::vector<const char*> questions;
  } cases[] = {
      {"cancel", {IDCANCEL}, false, false, false, {kSaveQuestion}},
      {"no", {IDNO}, false, true, false, {kSaveQuestion}},
      {"yes", {IDYES}, false, true, true, {kSaveQuestion}},
      {"failed save, keep", {IDYES, IDNO}, true, false, false, {kSaveQuestion, kSaveFailedQuestion}},
      {"failed save, close", {IDYES, IDYES}, true, true, false, {kSaveQuestion, kSaveFailedQuestion}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Every row needs a fresh frame and project, so the loop runs the fixture's own steps by hand.
    // The first TearDown undoes the framework's SetUp, and the state of the last row is left for
    // the framework's final TearDown.
    TearDown();
    SetUp();
    CreateCalc();
    // Path and text are taken before the close, because a row that closes the project leaves no
    // grammar file to ask.
    const QString grammarPath = Project().GetGrammarFile()->GetPath();
    const QString templateText = Project().GetGrammarFile()->GetText().value_or(QString());
    if (row.blockProjectFile) {
      // The project file already exists after CreateCalc, so it has to be removed before a folder
      // can take its name.
      ASSERT_TRUE(QFile::remove(folder + "Calc.vproj"));
      ASSERT_TRUE(QDir().mkpath(folder + "Calc.vproj"));
    }
    for (int answer : row.answers) prompt.AnswerMessageBox(answer);
    // The prompt is a fixture member that SetUp does not build anew, so questions of earlier rows
    // may still be in its list. Counting from here makes index before + i the i-th question of
    // this row.
    const int before = static_cast<int>(prompt.questions().size());

    EXPECT_EQ(main->close(), row.closed);
    // This has to be an assertion: with fewer questions than expected, the loop below would index
    // past the end of the list.
    ASSERT_EQ(static_cast<int>(prompt.questions().size()) - before, static_cast<int>(row.questions.size()));
    for (size_t i = 0; i < row.questions.size(); ++i) {
      const auto& question = prompt.questions()[before + i];
      EXPECT_EQ(question.text, row.questions[i]);
      EXPECT_EQ(question.type, i == 0 ? (MB_YESNOCANCEL | MB_ICONQUESTION) : (MB_YESNOCANCEL | MB_ICONEXCLAMATION));
      EXPECT_EQ(question.caption, i == 0 ? "Attention" : "Warning");
    }
    EXPECT_EQ(main->isVisible(), !row.closed);
    EXPECT_EQ(Project().IsProjectOpen(), !row.closed);
    EXPECT_EQ(main->GetChildFrames().isEmpty(), row.closed);
    // The rows with a failing save skip this check, so nothing is claimed about how much was
    // written before the failure.
    if (!row.blockProjectFile) {
      // A saved grammar is the whole template; an unsaved one is the empty file created.
      const QByteArray onDisk = ReadAll(grammarPath);
      if (row.saved) {
        EXPECT_EQ(QString::fromLatin1(onDisk), templateText);
      } else {
        EXPECT_TRUE(onDisk.isEmpty());
      }
    }
  }
}

TEST_F(MainFrameFileTest, CloseProjectWithoutAProjectStillResetsViewsAndTabs) {
  main->WriteOutputLine(QStringLiteral("left over"), false);
  // Plain widgets serve as tabs here, so the reset is shown to cover windows that belong to no
  // project file.
  main->CreateNewChild(new QWidget);
  main->CreateNewChild(new QWidget);
  ASSERT_EQ(main->GetTabWindows().size(), 2);
  // Without a changed title, the final title check would pass even if the command never touched
  // it.
  main->setWindowTitle(QStringLiteral("changed"));
  EXPECT_TRUE(main->DispatchFileCommand(ID_FILE_PROJECT_CLOSE));
  Flush();
  EXPECT_TRUE(prompt.questions().empty());
  EXPECT_TRUE(main->GetTabWindows().isEmpty());
  EXPECT_TRUE(Output().isEmpty());
  EXPECT_EQ(main->windowTitle(), "Tarvolex");
}

TEST_F(MainFrameFileTest, ClosingTheProjectClosesReadOnlyEditorsToo) {
  CreateCalc();
  // One frame is for the grammar, the other for the preset test file.
  ASSERT_EQ(main->GetChildFrames().size(), 2);
  main->SetAllEditorsReadOnly(true);  // as during a test parse
  prompt.AnswerMessageBox(IDNO);
  main->DispatchFileCommand(ID_FILE_PROJECT_CLOSE);
  Flush();
  EXPECT_FALSE(Project().IsProjectOpen());
  EXPECT_TRUE(main->GetTabWindows().isEmpty());
  // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
  // instead of reading out of range.
  EXPECT_EQ(Project().GetRecentFiles().value(0), folder + "Calc.vproj");
}

// Closing the program while the engine works: the worker is ended and joined, nothing is
// written unless the user asked for it, and the window closes.
TEST_F(MainFrameFileTest, ClosingWhileABuildRunsEndsTheBuild) {
  CreateCalc();
  GParserWrapper& engine = main->GetEngine();
  ASSERT_TRUE(engine.BindGrammarFile(Project().GetGrammarFile()));
  main->SetPendingCommand(ID_BUILD_PROJECT);
  // The build is done compiling and waits for the frame to take its completion.
  ASSERT_TRUE(main->GetMessageTarget().WaitForWaitingSenders(1, std::chrono::seconds(60)));
  const QString grammarPath = Project().GetGrammarFile()->GetPath();
  prompt.AnswerMessageBox(IDNO);
  EXPECT_TRUE(main->close());
  // No sender may still be waiting on the frame after the close, since a worker blocked there
  // could not finish and be joined.
  EXPECT_EQ(main->GetMessageTarget().WaitingSenders(), 0);
  EXPECT_EQ(main->GetPendingCommand(), 0);
  EXPECT_FALSE(engine.GrammarValidAndDfaTablesReady());
  EXPECT_FALSE(Project().IsProjectOpen());
  // The answer was No, so the grammar on disk is still the empty file that project creation made.
  EXPECT_TRUE(ReadAll(grammarPath).isEmpty());
  main.reset();  // joins whatever is left
}

TEST_F(MainFrameFileTest, ClosingWhileATestParseIsPausedEndsTheParseBeforeSaving) {
  CreateCalc();
  GParserWrapper& engine = main->GetEngine();
  ASSERT_TRUE(engine.BindGrammarFile(Project().GetGrammarFile()));
  // qWaitFor keeps processing events while it polls, so the frame can take the build's completion.
  // The previous test wants the opposite and waits for the sender to be stuck.
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.GrammarValidAndDfaTablesReady(); }, 60000));
  CPINFOEXArray codePages;
  CPINFOEXArray::FillSystemCodePages(codePages, true, true);
  // The encoding tables come after the finished build, and the encoding is chosen before the test
  // file is bound. Each step is asserted, so a failed setup stops here rather than showing up as a
  // wrong result of the close.
  ASSERT_TRUE(engine.InitEncodingTablesIfReady(codePages));
  ASSERT_TRUE(engine.SetActiveGrammarEncoding(1252));
  ASSERT_TRUE(engine.BindTestFile(Project().GetActiveTestFile()));
  // A single step starts the parse and leaves it paused. The wait asks for active and paused
  // together, so the close below meets a parse that is under way but not running.
  ASSERT_TRUE(engine.MakeStep());
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->IsParserActive() && main->IsParserPaused(); }, 60000));
  // Editors are locked as in a real parse, so the close has to save and shut them despite the
  // lock.
  main->SetAllEditorsReadOnly(true);
  const QString testPath = Project().GetActiveTestFile()->GetPath();
  const QString testText = Project().GetActiveTestFile()->GetText().value_or(QString());
  prompt.AnswerMessageBox(IDYES);
  EXPECT_TRUE(main->close());
  EXPECT_FALSE(engine.ParserIsActive());
  EXPECT_FALSE(Project().IsProjectOpen());
  EXPECT_EQ(QString::fromLatin1(ReadAll(testPath)), testText);  // saved whole
}

TEST_F(MainFrameFileTest, NewProjectClosesTheOldOneFirstAndCreatesFromTheDialog) {
  // The default folder name is taken in advance, which makes the dialog propose "NewProject_1"
  // instead of "NewProject".
  QDir().mkpath(QPath("projects/NewProject"));
  int runs = 0;
  // This stands in for showing the dialog: it checks the proposed defaults, accepts them through
  // OnOK and hands back the result. The cast to a reference throws if some other dialog is run.
  main->SetDialogRunner([&](QDialog& dialog) {
    ++runs;
    auto& newProject = dynamic_cast<CNewProjectDialog&>(dialog);
    EXPECT_EQ(newProject.GetProjectName(), "NewProject_1");
    EXPECT_EQ(newProject.GetProjectFolder(), QPath("projects") + "/NewProject_1");
    newProject.OnOK();
    return newProject.result();
  });
  // A modified project whose user cancels the save question: nothing is created.
  CreateCalc();
  prompt.AnswerMessageBox(IDCANCEL);
  main->DispatchFileCommand(ID_FILE_NEW_PROJECT);
  EXPECT_EQ(Project().GetProjectName(), "Calc");
  EXPECT_FALSE(QDir(QPath("projects/NewProject_1")).exists());

  prompt.AnswerMessageBox(IDNO);
  main->DispatchFileCommand(ID_FILE_NEW_PROJECT);
  Flush();
  // Two runs for two commands mean the dialog also ran in the cancelled attempt. The lambda saw
  // the name "NewProject_1" both times, so that attempt left no folder behind that would have
  // pushed the number up.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Project().GetProjectName(), "NewProject_1");
  EXPECT_EQ(Project().GetProjectFilePath(), QPath("projects") + "/NewProject_1/NewProject_1.vproj");
  EXPECT_TRUE(QFile::exists(QPath("projects/NewProject_1/NewProject_1.grm")));
  // The dialog's default is the system's ANSI code page, unlike CreateCalc, which passes 1252
  // explicitly.
  EXPECT_EQ(Project().GetCodePage(), GetACP());
  ASSERT_NE(Project().GetActiveTestFile(), nullptr);  // preset
  EXPECT_EQ(main->windowTitle(), "Tarvolex");
  EXPECT_TRUE(Output().startsWith("Creating new project \"NewProject_1\" ..."));
}

TEST_F(MainFrameFileTest, OpenAndRecentProjectsReopenTheProject) {
  CreateCalc();
  // Saving first puts the project on disk for reopening and leaves nothing modified, which is why
  // the closes below have no scripted answer.
  ASSERT_TRUE(Project().SaveFiles());
  const QString path = folder + "Calc.vproj";
  main->DispatchFileCommand(ID_FILE_PROJECT_CLOSE);
  ASSERT_FALSE(Project().IsProjectOpen());

  prompt.AnswerFiles({path});
  main->DispatchFileCommand(ID_FILE_PROJECT_OPEN);
  ASSERT_FALSE(prompt.questions().empty());
  EXPECT_EQ(prompt.questions().back().caption, "Open project");
  // The chooser starts in the projects root that SetUp put into the settings.
  EXPECT_EQ(prompt.questions().back().initialFolder, QPath("projects"));
  EXPECT_EQ(Project().GetProjectFilePath(), path);
  EXPECT_EQ(main->GetTabWindows().size(), 2);

  main->DispatchFileCommand(ID_FILE_PROJECT_CLOSE);
  ASSERT_EQ(Project().GetRecentFiles().value(0), path);
  // The first command of the range stands for entry 0 of the recent list, checked just above.
  // Adding 5 asks for entry 5, which does not exist, and the command reports false.
  EXPECT_TRUE(main->DispatchFileCommand(ID_PROJ_MRU_FILE1));
  EXPECT_EQ(Project().GetProjectFilePath(), path);
  EXPECT_EQ(Project().GetGrammarFile()->GetPath(), folder + "Calc.grm");
  EXPECT_FALSE(main->DispatchFileCommand(ID_PROJ_MRU_FILE1 + 5));  // no such entry
}

TEST_F(MainFrameFileTest, OpenFilesOffersCopiesIntoTheProjectAndActivatesKnownFiles) {
  CreateCalc();
  // With nothing left to save, the prompt's list begins with this test's own questions. File
  // choosers are recorded there too, so 0 and 2 are choosers and 1 and 3 the copy questions that
  // follow them.
  ASSERT_TRUE(Project().SaveFiles());
  const QString outside = QPath("outside") + u'/';
  QDir().mkpath(outside);
  WriteFile(outside + "Other.grm", "S : a ;\r\n");
  WriteFile(outside + "Input.txt", "1+2\r\n");
  WriteFile(outside + "A.txt", "1\r\n");
  WriteFile(outside + "B.txt", "2\r\n");
  ITextFile* grammar = Project().GetGrammarFile();
  const QString testFolder = Project().GetTestFilesFolder();

  // A grammar from outside is offered for the project folder; Yes copies it.
  prompt.AnswerFiles({outside + "Other.grm"});
  prompt.AnswerMessageBox(IDYES);
  EXPECT_TRUE(main->OnOpenFiles());
  EXPECT_EQ(prompt.questions()[0].caption, "Open File(s)");
  EXPECT_EQ(prompt.questions()[1].text,
            "Would you like to copy file \"" + outside + "Other.grm\" to the projects folder?");
  EXPECT_EQ(prompt.questions()[1].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_TRUE(Project().IsFileInProject(folder + "Other.grm"));
  EXPECT_TRUE(Output().contains("File \"" + outside + "Other.grm\" was copied to the project folder."));
  EXPECT_EQ(Project().GetGrammarFile(), grammar);  // the project keeps its grammar

  // A text file is offered for "TestFiles"; No adds it from where it is.
  prompt.AnswerFiles({outside + "Input.txt"});
  prompt.AnswerMessageBox(IDNO);
  EXPECT_TRUE(main->OnOpenFiles());
  EXPECT_EQ(prompt.questions()[3].text,
            "Would you like to copy file \"" + outside + "Input.txt\" to the projects \"TestFiles\" folder?");
  EXPECT_TRUE(Project().IsFileInProject(outside + "Input.txt"));
  EXPECT_FALSE(QFile::exists(testFolder + "Input.txt"));

  // A file of the project is activated, not added again, and nothing is asked.
  const int count = Project().GetFileCount();
  const size_t asked = prompt.questions().size();
  prompt.AnswerFiles({folder + "Calc.grm"});
  EXPECT_TRUE(main->OnOpenFiles());
  EXPECT_EQ(Project().GetFileCount(), count);
  // The one new entry is the file chooser itself; no copy question comes after it.
  EXPECT_EQ(prompt.questions().size(), asked + 1);
  EXPECT_EQ(main->GetActiveTabWindow(), dynamic_cast<QWidget*>(grammar->GetFrame()));

  // Several files: one question for all of them.
  prompt.AnswerFiles({outside + "A.txt", outside + "B.txt"});
  prompt.AnswerMessageBox(IDYES);
  EXPECT_TRUE(main->OnOpenFiles());
  // One entry came from the previous step, and this step adds a chooser and a single box for both
  // files, giving asked + 3.
  EXPECT_EQ(prompt.questions().size(), asked + 3);
  EXPECT_EQ(prompt.questions().back().text, "Would you like to copy selected files to the projects folder?");
  // The question for several files speaks only of the projects folder, yet text files still land
  // in the test files folder.
  EXPECT_TRUE(Project().IsFileInProject(testFolder + "A.txt"));
  EXPECT_TRUE(Project().IsFileInProject(testFolder + "B.txt"));

  // Cancel in the chooser opens nothing.
  prompt.Cancel();
  EXPECT_FALSE(main->OnOpenFiles());
}

TEST_F(MainFrameFileTest, AFailedCopyIsReportedAndTheFileAddedFromWhereItIs) {
  CreateCalc();
  const QString outside = QPath("outside") + u'/';
  // The folder gets the name of a text file, so the path exists and can be chosen, but copying it
  // as a file fails on any platform.
  QDir().mkpath(outside + "Notes.txt");  // not a regular file: the copy fails
  prompt.AnswerFiles({outside + "Notes.txt"});
  prompt.AnswerMessageBox(IDYES);
  main->OnOpenFiles();
  EXPECT_TRUE(Output().contains("Unable to copy file \"" + outside + "Notes.txt\" to the project folder."));
  EXPECT_FALSE(Output().contains("was copied"));
  EXPECT_FALSE(QFile::exists(Project().GetTestFilesFolder() + "Notes.txt"));
}

TEST_F(MainFrameFileTest, RemovingFilesAsksOnceAndKeepsAFileWhoseEditorStaysOpen) {
  CreateCalc();
  ASSERT_TRUE(Project().SaveFiles());
  ITextFile* grammar = Project().GetGrammarFile();
  ITextFile* test = Project().GetActiveTestFile();
  // The project now holds three files: the grammar, the preset test file and this one. The counts
  // below start from that.
  ITextFile* second = Project().AddNewTestFile();
  ASSERT_NE(second, nullptr);

  prompt.AnswerMessageBox(IDNO);
  main->DeleteProjectFiles({test});
  EXPECT_EQ(prompt.questions().back().text,
            "Do you really want to delete file \"" + test->GetFileName() + "\" from the project ?");
  EXPECT_EQ(prompt.questions().back().type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(Project().GetFileCount(), 3);

  // The grammar's editor refuses to close: the grammar stays.
  dynamic_cast<CChildFrameWnd*>(grammar->GetFrame())->SetClosable(false);
  prompt.AnswerMessageBox(IDYES);
  main->DeleteProjectFiles({test, second, grammar});
  EXPECT_EQ(prompt.questions().back().text, "Do you really want to delete 3 selected files from the project ?");
  Flush();
  EXPECT_EQ(Project().GetFileCount(), 1);
  EXPECT_EQ(Project().GetGrammarFile(), grammar);
  // Both test files are gone, so none is left to be the active one.
  EXPECT_EQ(Project().GetActiveTestFile(), nullptr);
  EXPECT_EQ(main->GetChildFrames().size(), 1);

  // A list from an earlier post that names files gone since asks nothing.
  const size_t asked = prompt.questions().size();
  // The file was removed above, so the pointer no longer matches any file of the project and the
  // list comes out empty.
  main->DeleteProjectFiles({second});
  EXPECT_EQ(prompt.questions().size(), asked);
}

TEST_F(MainFrameFileTest, TheSameNewVersionTwiceShowsOneBoxAndTwoPlainLines) {
  main->GetSettings().m_webSiteAddress = QStringLiteral("https://tarvolex.example/");
  // The stored version decides about the box. "2.0 <b>beta</b>" differs from "1.0", so a box
  // appears and the new text is stored. The second call differs from the stored text only in case,
  // so it adds an output line but no box.
  main->GetSettings().m_availableAppVer = QStringLiteral("1.0");
  const QString version = QStringLiteral("2.0 <b>beta</b>");
  main->OnNewVersionAvailable(version);
  main->OnNewVersionAvailable(QStringLiteral("2.0 <B>BETA</B>"));  // the same, ignoring case
  ASSERT_EQ(prompt.questions().size(), 1u);
  EXPECT_EQ(prompt.questions()[0].text,
            "Version 2.0 <b>beta</b> is available for download. Please visit https://tarvolex.example/");
  EXPECT_EQ(prompt.questions()[0].caption, "Info");
  EXPECT_EQ(prompt.questions()[0].type, MB_OK | MB_ICONINFORMATION);
  // The first spelling stays stored; the upper-case repeat does not replace it.
  EXPECT_EQ(main->GetSettings().m_availableAppVer, version);
  const QString line =
      "ATTENTION:   New version %1 is available for download. Please visit Tarvolex website "
      "https://tarvolex.example/.";
  // The tags must come back as literal characters, which shows the output view takes the version
  // as plain text and not as markup. Each message brings its own line breaks before and after.
  EXPECT_EQ(Output(), "\n\t" + line.arg(version) + "\n\n" + "\n\t" + line.arg("2.0 <B>BETA</B>") + "\n\n");
}

TEST_F(MainFrameFileTest, HelpCommandsOpenOnlyWebMailAndLocalAddresses) {
  // The space in the subject is percent-encoded, and the trailing "&" is part of the expected
  // address.
  EXPECT_EQ(CMainFrame::BuildSupportMailUrl(QStringLiteral("help@tarvolex.example")),
            "mailto:help@tarvolex.example?subject=Support%20request&");
  const QString program = QPath("program") + u'/';
  QDir().mkpath(program + "Help");
  main->SetProgramFolder(program);
  // The row order matters, because help files stay in the program folder from row to row. "no help
  // file" must come before any is created, and in the last row help.pdf is still there, so opening
  // help.chm proves that it is preferred.
  const struct {
    const char* name;
    const char* home;
    const char* mail;
    int command;
    const char* helpFile;  // created in the program folder first
    const char* opened;    // "" for nothing; "$" stands for the program folder
  } cases[] = {
      {"home page", "https://tarvolex.example/", "", ID_HELP_HOMEPAGE, nullptr, "url https://tarvolex.example/"},
      {"home page not web", "file:///etc/passwd", "", ID_HELP_HOMEPAGE, nullptr, ""},
      {"home page script", "javascript:alert(1)", "", ID_HELP_HOMEPAGE, nullptr, ""},
      {"mail", "", "help@tarvolex.example", ID_HELP_SUPPORT, nullptr,
       "url mailto:help@tarvolex.example?subject=Support%20request&"},
      {"mail with fields", "", "help@tarvolex.example?attach=/etc/passwd", ID_HELP_SUPPORT, nullptr, ""},
      {"no help file", "", "", ID_HELP_CONTENTS, nullptr, ""},
      {"pdf help", "", "", ID_HELP_CONTENTS, "Help/help.pdf", "path $Help/help.pdf"},
      {"chm help first", "", "", ID_HELP_CONTENTS, "help.chm", "path $help.chm"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // The opener lives as long as the fixture, so without clearing, a row that expects nothing
    // would see the address of an earlier one.
    opener.opened.clear();
    main->GetSettings().m_homePageAddress = QString::fromLatin1(row.home);
    main->GetSettings().m_supportMailAddress = QString::fromLatin1(row.mail);
    if (row.helpFile) WriteFile(program + row.helpFile, "help");
    main->OnCmdMsg(row.command);
    // For example, "path $Help/help.pdf" becomes "path " followed by the program folder, which
    // ends in a slash, and "Help/help.pdf".
    const QString expected = QString::fromLatin1(row.opened).replace(u'$', program);
    // Nothing opened means an empty list, which is not the same as a list holding one empty
    // string.
    EXPECT_EQ(opener.opened, expected.isEmpty() ? QStringList() : QStringList{expected});
  }
  opener.opened.clear();
  main->OnCmdMsg(ID_EXPLORE_SAMPLES_FOLDER);
  EXPECT_EQ(opener.opened, QStringList{"path " + main->GetSettings().GetSamplesFolder()});
}

}  // namespace
}  // namespace tarvolex::ide
