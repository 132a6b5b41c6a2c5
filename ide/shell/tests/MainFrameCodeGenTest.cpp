// The code-generation commands on the preset project "Calc": dialogs answered in place,
// questions answered by the scripted prompt, files checked on disk.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ide/project/tests/RegistryTestSupport.h"
#include "platform/testing/ShellCommand.h"
#include "ide/shell/CodeFilesDialogs.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/MainFrame.h"
#include "ide/shell/OutputView.h"
#include "ide/text/TextFile.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

namespace fs = std::filesystem;
using ::tarvolex::testing::Quoted;
using ::tarvolex::testing::RunCommand;

constexpr char kNotBuilt[] = "Unable to create generate source files.\nThe grammar was not compiled or has errors.";
constexpr char kUpdateQuestion[] =
    "There are source code files in the target location. Would you like to update them ?\nNote, that if you press "
    "\"Yes\" only minimal required changes will be applied to the files, \nif you press \"No\" all source code files "
    "will be completely regenerated.";

class MainFrameCodeGenTest : public testing::RegistryTest {
 protected:
  using Script = std::function<void(CSourceFilesDialog&)>;

  void SetUp() override {
    RegistryTest::SetUp();
    frame = std::make_unique<CMainFrame>(&prompt);
    ASSERT_EQ(frame->OnCreate(), 0);
    // The program hands the generators its own folder; the test program lives elsewhere.
    frame->SetCodeInstallFolder(QStringLiteral(TARVO_PROGRAM_DIR));
    frame->SetCodeDialogRunner([this](CSourceFilesDialog& dialog) {
      ++dialogs;
      caption = dialog.windowTitle();
      dialog.OnInitDialog();
      if (script) script(dialog);
      if (cancelDialog) return static_cast<int>(QDialog::Rejected);
      dialog.OnOK();
      return dialog.result();
    });
    CProjectController& project = frame->GetProjectController();
    project.SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
    folder = QPath("Calc") + "/";
    ASSERT_TRUE(project.CreateProject(QPath("Calc"), "Calc", folder + "Calc.vproj", true, 1252));
  }
  void TearDown() override {
    frame.reset();
    RegistryTest::TearDown();
  }

  // Builds the project's grammar through the engine and marks it ready, as the build
  // command does.
  void Build() {
    GParserWrapper& engine = frame->GetEngine();
    ASSERT_TRUE(engine.BindGrammarFile(frame->GetProjectController().GetGrammarFile()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.GrammarValidAndDfaTablesReady(); }, 60000));
    CPINFOEXArray codePages;
    CPINFOEXArray::FillSystemCodePages(codePages, true, true);
    ASSERT_TRUE(engine.InitEncodingTablesIfReady(codePages));
    ASSERT_TRUE(engine.SetActiveGrammarEncoding(1252));
    frame->SetGrammarReady(true);
  }

  // Runs the command; the dialog gets the script, then OK.
  void Generate(int id, Script dialogScript = {}) {
    script = std::move(dialogScript);
    frame->OnCmdMsg(id);
  }
  static void Check(CSourceFilesDialog& dialog, int id, bool on) {
    auto* box = static_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    if (box->isChecked() != on) box->click();
  }
  static Script WithTestProject() {
    return [](CSourceFilesDialog& dialog) { Check(dialog, CSourceFilesDialog::IDC_GENERATE_TEST_PROJECT, true); };
  }

  std::string File(const QString& name) const { return Get((folder + name).toStdString()); }
  QString Output() const { return frame->GetOutputView()->GetText(); }
  QStringList Questions() const {
    QStringList texts;
    for (const auto& question : prompt.questions()) texts.append(question.text);
    return texts;
  }

  testing::ScriptedPrompt prompt;
  std::unique_ptr<CMainFrame> frame;
  QString folder;
  Script script;
  int dialogs = 0;
  bool cancelDialog = false;
  QString caption;
};

TEST_F(MainFrameCodeGenTest, CalcInCppWithItsTestProjectBuildsAgainstTheRunTime) {
  Build();
  Generate(ID_GENERATE_CPP, WithTestProject());
  EXPECT_EQ(caption, "CPP files");
  EXPECT_TRUE(prompt.questions().empty()) << Questions().join('\n').toStdString();

  for (const char* name : {"Calc.h", "Calc.cpp", "CalcConst.h", "CalcDataTable.h", "CalcDataTable.cpp"}) {
    const std::string text = File(name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF") << name;
    EXPECT_NE(text.find("\r\n"), std::string::npos) << name;
    EXPECT_EQ(text.find("\r\r"), std::string::npos) << name;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
      ASSERT_EQ(text[at - 1], '\r') << name << " has a bare line feed";
  }
  EXPECT_TRUE(fs::is_regular_file((folder + "Test/Test.cpp").toStdString()));
  EXPECT_TRUE(fs::is_regular_file((folder + "Test/CMakeLists.txt").toStdString()));
  EXPECT_TRUE(Output().contains("Source files were generated/updated successfully. Target folder: \"" + folder + "\""))
      << Output().toStdString();
  EXPECT_TRUE(Output().contains("Test project was successfully generated. Target folder: \"" + folder + "Test\""))
      << Output().toStdString();
  // The project keeps the dialog's record.
  const CSourceCodeInfo& record = frame->GetProjectController().GetCppCodeInfo();
  EXPECT_EQ(record.GetClassNameW(), u"Calc");
  EXPECT_EQ(record.GetSourceFileCount(), 2);
  EXPECT_EQ(QString::fromStdU16String(record.GetTestProjFolder()), folder + "Test");

  // The run-time library next to the program, which the test project names.
  const fs::path install = TARVO_PROGRAM_DIR;
  ASSERT_TRUE(fs::exists(install / "Include" / "ParserBase.h")) << install;
  ASSERT_TRUE(fs::is_directory(install / "Lib")) << install;
  const std::string cmakeLists = File("Test/CMakeLists.txt");
  EXPECT_NE(cmakeLists.find((install / "Include").string()), std::string::npos) << cmakeLists;
  const fs::path build = Path("build");
  std::string output;
  ASSERT_EQ(RunCommand(std::string(TARVO_CMAKE_COMMAND) + " -S " + Quoted((folder + "Test").toStdString()) + " -B " +
                           Quoted(build) + " -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=" +
                           Quoted(TARVO_CXX_COMPILER) + " " + Quoted("-DCMAKE_CXX_FLAGS=" TARVO_E2E_CXX_FLAGS),
                       output),
            0)
      << output;
  ASSERT_EQ(RunCommand(std::string(TARVO_CMAKE_COMMAND) + " --build " + Quoted(build), output), 0) << output;
  // The test program parses the project's test file, which the preset grammar accepts.
  ASSERT_EQ(RunCommand(Quoted(build / "Test"), output), 0) << output;
  EXPECT_NE(output.find("Parsing completed."), std::string::npos) << output;
}

TEST_F(MainFrameCodeGenTest, ASecondRunAsksToUpdateAndKeepsTheUsersCode) {
  Build();
  Generate(ID_GENERATE_CPP, WithTestProject());
  ASSERT_TRUE(prompt.questions().empty());
  // The first run found nothing to read.
  EXPECT_FALSE(Output().contains("were read successfully.")) << Output().toStdString();

  // The user's line in the first reduce case.
  std::string source = File("Calc.cpp");
  const size_t label = source.find("\tcase ", source.find("switch (nProductionIndex)"));
  ASSERT_NE(label, std::string::npos);
  const size_t body = source.find("\r\n", source.find("\r\n", label) + 2) + 2;
  source.insert(body, "\t\tnUserCount += 1;\r\n");
  Put((folder + "Calc.cpp").toStdString(), source);
  const std::string header = File("Calc.h");

  prompt.AnswerMessageBox(IDYES);
  Generate(ID_GENERATE_CPP, WithTestProject());
  ASSERT_EQ(Questions(), QStringList{kUpdateQuestion});
  EXPECT_TRUE(Output().contains("Source files from the target folder \"" + folder + "\" were read successfully."))
      << Output().toStdString();
  EXPECT_EQ(prompt.questions()[0].caption, "Attention");
  EXPECT_EQ(prompt.questions()[0].type, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
  const std::string updated = File("Calc.cpp");
  const size_t kept = updated.find("\t\tnUserCount += 1;\r\n");
  ASSERT_NE(kept, std::string::npos);
  const std::string labelLine = source.substr(label, source.find("\r\n", label) - label);
  EXPECT_EQ(updated.rfind("\tcase ", kept), updated.find(labelLine));
  EXPECT_EQ(updated.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(File("Calc.h"), header);

  // Cancel: the sources stay as they are, the test project is written all the same.
  Put((folder + "Calc.cpp").toStdString(), "mine");
  fs::remove((folder + "Test/Test.cpp").toStdString());
  prompt.AnswerMessageBox(IDCANCEL);
  Generate(ID_GENERATE_CPP, WithTestProject());
  EXPECT_EQ(prompt.questions().size(), 2u);
  EXPECT_EQ(File("Calc.cpp"), "mine");
  EXPECT_TRUE(fs::is_regular_file((folder + "Test/Test.cpp").toStdString()));

  // Yes over a source without its OnReduce function: the update fails, said twice, and
  // the file stays as it is.
  prompt.AnswerMessageBox(IDYES);
  Generate(ID_GENERATE_CPP);
  ASSERT_EQ(prompt.questions().size(), 4u);
  EXPECT_EQ(prompt.questions()[3].text, "Failed to update source code files.");
  EXPECT_EQ(prompt.questions()[3].caption, "Error");
  EXPECT_EQ(prompt.questions()[3].type, MB_OK | MB_ICONERROR);
  EXPECT_TRUE(Output().contains("Failed to update source code files."));
  EXPECT_EQ(File("Calc.cpp"), "mine");
}

// A source that is there but cannot be read is neither updated nor replaced unasked.
TEST_F(MainFrameCodeGenTest, AnUnreadableSourceIsOnlyReplacedAfterTheQuestion) {
  Build();
  Generate(ID_GENERATE_CPP);
  ASSERT_TRUE(prompt.questions().empty());
  fs::remove((folder + "CalcDataTable.h").toStdString());
  fs::create_symlink(Path("nowhere"), (folder + "CalcDataTable.h").toStdString());
  Put((folder + "Calc.cpp").toStdString(), "mine");

  prompt.AnswerMessageBox(IDNO);
  Generate(ID_GENERATE_CPP);
  ASSERT_EQ(Questions(), QStringList{"There are source code files in the target location, however they can not be "
                                     "updated. \nWould you like completely regenerate them ?"});
  EXPECT_EQ(prompt.questions()[0].type, MB_YESNO | MB_ICONEXCLAMATION);
  EXPECT_EQ(File("Calc.cpp"), "mine");
  EXPECT_TRUE(Output().contains("Unable to read file. Reason: "));
}

TEST_F(MainFrameCodeGenTest, CSharpSourcesAreUtf16AndItsProjectFilesAnsi) {
  Build();
  Generate(ID_GENERATE_CSHARP, WithTestProject());
  EXPECT_EQ(caption, ".NET  C#");
  EXPECT_TRUE(prompt.questions().empty()) << Questions().join('\n').toStdString();
  for (const char* name : {"Calc.cs", "CalcDataTable.cs", "TestClass.cs"}) {
    const std::string text = File(name);
    ASSERT_GE(text.size(), 4u) << name;
    EXPECT_EQ(text.substr(0, 2), "\xFF\xFE") << name;
    EXPECT_EQ(text.find(std::string("\r\0\r\0", 4)), std::string::npos) << name;
  }
  for (const char* name : {"Test.csproj", "Test.sln"}) {
    const std::string text = File(name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_NE(text.substr(0, 2), "\xFF\xFE") << name;
    EXPECT_EQ(text.find('\0'), std::string::npos) << name;
  }
}

TEST_F(MainFrameCodeGenTest, TheTestProjectTargetFollowsTheSettings) {
  // The target shows in the solution's format line: 10.00 for 2008, 9.00 for 2005.
  struct Case {
    int command;
    int msvs;
    const char* solution;
    const char* format;
  };
  const Case cases[] = {
      {ID_GENERATE_CPP, kMsvs2008, "Test/Test.sln", "Format Version 10.00"},
      {ID_GENERATE_CPP, kMsvs2005, "Test/Test.sln", "Format Version 9.00"},
      {ID_GENERATE_CSHARP, kMsvs2008, "Test.sln", "Format Version 10.00"},
      {ID_GENERATE_VBNET, kMsvs2008, "Test.sln", "Format Version 10.00"},
  };
  Build();
  for (const Case& row : cases) {
    SCOPED_TRACE(row.solution);
    fs::remove_all((folder + "Test").toStdString());
    fs::remove((folder + "Test.sln").toStdString());
    frame->GetSettings().m_msvsVersion = row.msvs;
    // An update question goes unanswered (Cancel): the test project is written all the same.
    Generate(row.command, WithTestProject());
    EXPECT_NE(File(row.solution).find(row.format), std::string::npos) << File(row.solution).substr(0, 200);
  }
  // Java has one kind of test project whatever the settings say.
  frame->GetSettings().m_msvsVersion = kMsvs2008;
  Generate(ID_GENERATE_JAVA, WithTestProject());
  EXPECT_EQ(caption, "JAVA");
  EXPECT_TRUE(fs::is_regular_file((folder + "Test.jpx").toStdString()));
}

// The test program reads the active test file only when it is in the parser's code page;
// otherwise it names a file for the user to put there.
TEST_F(MainFrameCodeGenTest, ATestFileInAnotherCodePageBecomesAPlaceholder) {
  Build();
  auto* testFile = dynamic_cast<CTextFile*>(frame->GetProjectController().GetActiveTestFile());
  ASSERT_NE(testFile, nullptr);
  const std::string path = testFile->GetPath().toStdString();
  struct Case {
    int codePage;
    bool named;
  };
  for (const Case row : {Case{1252, true}, Case{65001, false}}) {
    SCOPED_TRACE(row.codePage);
    testFile->SetCodePage(row.codePage);
    fs::remove_all((folder + "Test").toStdString());
    Generate(ID_GENERATE_CPP, WithTestProject());
    const std::string test = File("Test/Test.cpp");
    EXPECT_EQ(test.find(path) != std::string::npos, row.named) << test;
    EXPECT_EQ(test.find("<My_ANSI_test_file>") != std::string::npos, !row.named) << test;
  }
}

TEST_F(MainFrameCodeGenTest, TheModifiedFlagChangesOnlyWithTheRecord) {
  Build();
  cancelDialog = true;
  Generate(ID_GENERATE_CPP, [](CSourceFilesDialog& dialog) {
    static_cast<QLineEdit*>(dialog.GetDlgItem(CSourceFilesDialog::IDC_CLASS_NAME))->setText("Other");
  });
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(frame->GetProjectController().GetCppCodeInfo() == CSourceCodeInfo::NIL);
  EXPECT_FALSE(fs::exists((folder + "Calc.h").toStdString()));
  cancelDialog = false;

  Generate(ID_GENERATE_CPP);
  ASSERT_FALSE(frame->GetProjectController().IsModified());
  // A project file that is not rewritten keeps this text.
  const std::string projectFile = (folder + "Calc.vproj").toStdString();
  Put(projectFile, "untouched");
  Generate(ID_GENERATE_CPP);
  EXPECT_EQ(Get(projectFile), "untouched");

  Generate(ID_GENERATE_CPP, [](CSourceFilesDialog& dialog) {
    static_cast<QLineEdit*>(dialog.GetDlgItem(CSourceFilesDialog::IDC_CLASS_NAME))->setText("Other");
  });
  EXPECT_NE(Get(projectFile).find("Other"), std::string::npos) << Get(projectFile);
  EXPECT_EQ(frame->GetProjectController().GetCppCodeInfo().GetClassNameW(), u"Other");
  EXPECT_TRUE(fs::is_regular_file((folder + "Other.cpp").toStdString()));
}

// The build command finds that the preset grammar's tokens take no byte-order mark of the
// project's UTF-16 code page; the command then asks before it generates anything.
TEST_F(MainFrameCodeGenTest, AMissingSignatureIsAskedAboutAfterTheBuildFoundIt) {
  const char kSignature[] =
      "ATTENTION ! Read carefully !\n\nOptional Unicode signature ( \u201CByte Order Mark\u201D ) seem to be missing "
      "in the\nexpressions of defined tokens. This may result in parsing error or unexpected\nresults if the test "
      "Unicode file contains this signature in the first bytes.\nNote, that Tarvolex IDE handles this by default but "
      "the target parser must take\ncare about this explicitly ( for more information please read the manual ).\nDo "
      "you want to edit your grammar and add \u201CByte Order Mark\u201D support ( Yes button )\nor to continue and "
      "generate parser source code anyway ( No button ) ?";
  CProjectController& project = frame->GetProjectController();
  // The build command, as the menu runs it; its report comes with the engine's message.
  const auto build = [&] {
    frame->OnCmdMsg(ID_BUILD_PROJECT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->GetPendingCommand() == 0; }, 60000));
    ASSERT_TRUE(frame->IsGrammarReady()) << Output().toStdString();
  };
  project.SetCodePage(1200);
  build();
  ASSERT_TRUE(frame->IsSignatureWarningPending());

  // Yes: back to the grammar, no dialog, nothing written.
  prompt.AnswerMessageBox(IDYES);
  Generate(ID_GENERATE_CPP);
  ASSERT_EQ(Questions(), QStringList{QString::fromUtf8(kSignature)});
  EXPECT_EQ(prompt.questions()[0].caption, "Warning");
  EXPECT_EQ(prompt.questions()[0].type, MB_YESNO | MB_ICONEXCLAMATION);
  EXPECT_EQ(dialogs, 0);
  EXPECT_FALSE(fs::exists((folder + "Calc.h").toStdString()));

  // No: generated anyway, in the project's code page.
  prompt.AnswerMessageBox(IDNO);
  Generate(ID_GENERATE_CPP);
  EXPECT_EQ(prompt.questions().size(), 2u);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(fs::is_regular_file((folder + "Calc.h").toStdString()));

  // A code page without a signature to take: the next build clears the warning.
  project.SetCodePage(1252);
  build();
  EXPECT_FALSE(frame->IsSignatureWarningPending());
  prompt.AnswerMessageBox(IDYES);  // the update question
  Generate(ID_GENERATE_CPP);
  ASSERT_EQ(prompt.questions().size(), 3u);
  EXPECT_EQ(prompt.questions()[2].text, kUpdateQuestion);
}

TEST_F(MainFrameCodeGenTest, RefusesWithoutABuiltGrammar) {
  for (int id : {ID_GENERATE_CPP, ID_GENERATE_CSHARP, ID_GENERATE_VBNET, ID_GENERATE_JAVA}) {
    EXPECT_TRUE(frame->QueryCommandState(id)) << id;
    Generate(id);
  }
  // The Build toolbar's drop-down offers the same four, the last spelled "VB .NET".
  auto* button = frame->findChild<QToolButton*>("GenerateButton");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  QStringList items;
  for (QAction* action : button->menu()->actions()) items.append(action->text());
  EXPECT_EQ(items, QStringList({"C++", "Java", "C#", "VB .NET"}));
  EXPECT_EQ(frame->GetAction(ID_GENERATE_VBNET)->text(), "VB.NET");
  button->menu()->actions().back()->trigger();
  ASSERT_EQ(prompt.questions().size(), 5u);
  for (const auto& question : prompt.questions()) {
    EXPECT_EQ(question.text, kNotBuilt);
    EXPECT_EQ(question.caption, "Info");
    EXPECT_EQ(question.type, MB_OK | MB_ICONEXCLAMATION);
  }
  EXPECT_EQ(dialogs, 0);
  EXPECT_FALSE(fs::exists((folder + "Calc.h").toStdString()));
  EXPECT_FALSE(fs::exists((folder + "Test").toStdString()));
}

}  // namespace
}  // namespace tarvolex::ide
