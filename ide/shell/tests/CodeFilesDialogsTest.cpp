/*
 * Checks an edit field that accepts identifiers only, and the two dialogs that gather class name,
 * folders and generation flags into a CSourceCodeInfo. A dialog is given its data with
 * SetCodeInfo, and OnInitDialog then fills the controls. The tests change controls by id and read
 * the effect on other controls and, after OnOK, on the record. Folder choosers and error messages
 * go through a scripted prompt, so no test waits for a user.
 */
#include "ide/shell/CodeFilesDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ide/shell/EditEx.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

using Dialog = CSourceFilesDialog;

// ASCII letters stay, digits and underscores stay only after a letter, and everything else is
// dropped. In "9_a-b c" the 9 and the underscore come before any letter and go, then the hyphen
// and the space go, leaving "abc".
TEST(CEditEx, KeepsAnIdentifierOnly) {
  struct Case {
    const char* text;
    const char* clean;
  };
  const Case cases[] = {
      {"", ""},         {"Calc", "Calc"},  {"a_1", "a_1"},      {"1", ""},   {"ab-cd", "abcd"},
      {"_x", "x"},      {"9_a-b c", "abc"}, {"x\u00e9y", "xy"}, {"a.b.c", "abc"},
  };
  for (const Case& row : cases) EXPECT_EQ(CEditEx::CleanIdentifier(QString::fromUtf8(row.text)), row.clean) << row.text;
}

TEST(CEditEx, CleansTypedAndPastedTextAndReportsOnlyCleanTexts) {
  CEditEx edit;
  QStringList reported;
  QObject::connect(&edit, &CEditEx::IdentifierChanged, [&](const QString& text) { reported.append(text); });

  // A digit cannot start an identifier, so the field stays empty; the 2 typed below is kept
  // because letters precede it.
  QTest::keyClicks(&edit, "1");
  EXPECT_EQ(edit.text(), "");
  QTest::keyClicks(&edit, "a-b 2");  // '-' and ' ' never reach the field
  EXPECT_EQ(edit.text(), "ab2");
  edit.clear();
  // Inserted text does not arrive as key presses, so the field has to clean it afterwards. The
  // cursor ends at 4, the end of the cleaned text, not at 5.
  edit.insert("ab-cd");  // what a paste does
  EXPECT_EQ(edit.text(), "abcd");
  EXPECT_EQ(edit.cursorPosition(), 4);
  QTest::keyClick(&edit, Qt::Key_Backspace);  // control keys work as usual
  EXPECT_EQ(edit.text(), "abc");
  // Cleaning a reported text again must change nothing, which proves that listeners were never
  // handed a raw text such as "ab-cd".
  for (const QString& text : reported) EXPECT_EQ(CEditEx::CleanIdentifier(text), text) << text.toStdString();
  EXPECT_EQ(reported.back(), "abc");
}

class CodeFilesDialogTest : public ::testing::Test {
 protected:
  template <typename Widget = QWidget>
  static Widget* Item(const Dialog& dialog, int id) {
    // The cast gives null both for a missing control and for one of another type, so the failure
    // prints the id.
    auto* widget = qobject_cast<Widget*>(dialog.GetDlgItem(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
  }
  // The same id may be an edit field in one dialog and a label in another, so the edit is tried
  // first.
  static QString TextOf(const Dialog& dialog, int id) {
    if (auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id))) return edit->text();
    return Item<QLabel>(dialog, id)->text();
  }
  static bool Enabled(const Dialog& dialog, int id) { return Item(dialog, id)->isEnabled(); }
  // QAbstractButton::click does nothing on a disabled button, so a click takes effect only where a
  // user's would.
  static void Click(const Dialog& dialog, int id) { Item<QAbstractButton>(dialog, id)->click(); }
  // QLineEdit::setText emits textChanged but not textEdited, so the reactions tested through it
  // cannot rest on textEdited. It also works on a disabled field.
  static void SetText(const Dialog& dialog, int id, const QString& text) { Item<QLineEdit>(dialog, id)->setText(text); }

  testing::ScriptedPrompt prompt;
};

TEST_F(CodeFilesDialogTest, CppDialogOpensWithTheDefaultsAndFollowsItsChecks) {
  CCppFilesDialog dialog(prompt);
  CSourceCodeInfo record;
  record.SetTestProjFolder(u"/elsewhere/T");
  // The class name and the code folder come from these arguments, while the test folder set in the
  // record wins over the last one.
  dialog.SetCodeInfo(record, "Calc", "/p/Calc/", "/p/Calc/Test");
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.windowTitle(), "CPP files");
  EXPECT_EQ(TextOf(dialog, Dialog::IDC_CLASS_NAME), "Calc");
  EXPECT_EQ(TextOf(dialog, Dialog::IDC_FILE_NAME_1), "Calc.h");
  EXPECT_EQ(TextOf(dialog, Dialog::IDC_FILE_NAME_2), "Calc.cpp");
  EXPECT_EQ(TextOf(dialog, Dialog::IDC_CODE_FOLDER), "/p/Calc/");
  EXPECT_EQ(TextOf(dialog, Dialog::IDC_TEST_FOLDER), "/elsewhere/T");  // the record's own
  EXPECT_TRUE(Item<QCheckBox>(dialog, Dialog::IDC_GENERATE_PARSER_SOURCE)->isChecked());
  EXPECT_FALSE(Item<QCheckBox>(dialog, Dialog::IDC_GENERATE_TEST_PROJECT)->isChecked());
  // The test folder and its chooser are tied to the test project check, which starts off.
  EXPECT_FALSE(Enabled(dialog, Dialog::IDC_TEST_FOLDER));
  EXPECT_FALSE(Enabled(dialog, Dialog::IDC_TEST_FOLDER_BROWSE));
  EXPECT_TRUE(Enabled(dialog, Dialog::IDOK_BUTTON));

  SetText(dialog, Dialog::IDC_CLASS_NAME, "");
  // An empty class name gives empty file names, not a bare ".h" or ".cpp".
  EXPECT_EQ(TextOf(dialog, Dialog::IDC_FILE_NAME_1), "");
  EXPECT_EQ(TextOf(dialog, Dialog::IDC_FILE_NAME_2), "");
  SetText(dialog, Dialog::IDC_CLASS_NAME, "Expr");
  EXPECT_EQ(TextOf(dialog, Dialog::IDC_FILE_NAME_2), "Expr.cpp");

  Click(dialog, Dialog::IDC_GENERATE_PARSER_SOURCE);  // off, and test project off: no OK
  for (int id : {Dialog::IDC_CLASS_NAME, Dialog::IDC_CODE_FOLDER, Dialog::IDC_CODE_FOLDER_BROWSE, Dialog::IDOK_BUTTON})
    EXPECT_FALSE(Enabled(dialog, id)) << id;
  // An empty test folder takes the opened code folder plus "Test", whatever the field says now.
  SetText(dialog, Dialog::IDC_TEST_FOLDER, " ");
  SetText(dialog, Dialog::IDC_CODE_FOLDER, "/q");
  // Turning the check on triggers the refill; the single space in the field counts as empty.
  Click(dialog, Dialog::IDC_GENERATE_TEST_PROJECT);
  EXPECT_EQ(TextOf(dialog, Dialog::IDC_TEST_FOLDER), "/p/Calc/Test");
  for (int id : {Dialog::IDC_TEST_FOLDER, Dialog::IDC_TEST_FOLDER_BROWSE, Dialog::IDOK_BUTTON})
    EXPECT_TRUE(Enabled(dialog, id)) << id;

  // The choosers start from their field and write into it.
  prompt.AnswerFolder("/chosen/test");
  // The chooser runs inside the click, so its answer has to be queued beforehand.
  Click(dialog, Dialog::IDC_TEST_FOLDER_BROWSE);
  ASSERT_EQ(prompt.questions().size(), 1u);
  EXPECT_EQ(prompt.questions()[0].initialFolder, "/p/Calc/Test");
  EXPECT_EQ(TextOf(dialog, Dialog::IDC_TEST_FOLDER), "/chosen/test");
}

TEST_F(CodeFilesDialogTest, CppDialogOkChecksAndFillsTheRecord) {
  CCppFilesDialog dialog(prompt);
  dialog.SetCodeInfo(CSourceCodeInfo(), "Calc", "/p/Calc/", "/p/Calc/Test");
  dialog.OnInitDialog();

  // Parser source is on by default, so the missing name is what stops the first OK.
  SetText(dialog, Dialog::IDC_CLASS_NAME, "");
  dialog.OnOK();
  // With this check off and the test project off from the start, nothing is left to generate. The
  // name is restored as well, so the second refusal can only come from the check boxes.
  Click(dialog, Dialog::IDC_GENERATE_PARSER_SOURCE);
  SetText(dialog, Dialog::IDC_CLASS_NAME, "Calc");
  // Called directly because the OK button is disabled in this state and a click on it would not
  // reach OnOK.
  dialog.OnOK();
  ASSERT_EQ(prompt.questions().size(), 2u);
  EXPECT_EQ(prompt.questions()[0].text, "Missing parser class name. Please correct the problem.");
  EXPECT_EQ(prompt.questions()[1].text, "Please select one of check boxes to generate code or press Cancel.");
  for (const auto& question : prompt.questions()) {
    EXPECT_EQ(question.caption, "Error");
    EXPECT_EQ(question.type, MB_OK | MB_ICONERROR);
  }
  // Neither refusal ended the dialog, so the same one can be corrected and accepted below.
  EXPECT_NE(dialog.result(), QDialog::Accepted);

  Click(dialog, Dialog::IDC_GENERATE_PARSER_SOURCE);
  Click(dialog, Dialog::IDC_GENERATE_TEST_PROJECT);
  // The outer spaces are trimmed on OK and the trailing slash is kept. Unlike in the .NET dialog,
  // the test folder does not follow this change.
  SetText(dialog, Dialog::IDC_CODE_FOLDER, " /src/ ");
  dialog.OnOK();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  CSourceCodeInfo info = dialog.GetCodeInfo();
  EXPECT_EQ(info.GetClassNameW(), u"Calc");
  EXPECT_EQ(info.GetCodeFolder(), u"/src/");
  EXPECT_EQ(info.GetTestProjFolder(), u"/p/Calc/Test");
  EXPECT_TRUE(info.GenerateParserSource());
  EXPECT_TRUE(info.GenerateTestProj());
  // The header comes first and the implementation second; the checks below rely on that order.
  ASSERT_EQ(info.GetSourceFileCount(), 2);
  EXPECT_EQ(info.GetSourceFile(0)->GetName(), u"Calc.h");
  EXPECT_EQ(info.GetSourceFile(0)->Type(), SourceFile::CPP_PARSER_H);
  EXPECT_EQ(info.GetSourceFile(1)->GetName(), u"Calc.cpp");
  EXPECT_EQ(info.GetSourceFile(1)->Type(), SourceFile::CPP_PARSER_CPP);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(info.GetSourceFile(i)->Cathegory(), 1);
}

// There is one source file here, and the test folder is no choice of its own: it copies the code
// folder whether that is typed or picked.
TEST_F(CodeFilesDialogTest, NetDialogMirrorsTheCodeFolderIntoTheTestFolder) {
  struct Case {
    Dialog::Kind kind;
    const char* caption;
    const char16_t* file;
    SourceFile::TYPE type;
  };
  const Case cases[] = {
      {Dialog::kCs, ".NET  C#", u"Calc.cs", SourceFile::CS_PARSER},
      {Dialog::kVb, ".NET  VB", u"Calc.vb", SourceFile::VB_PARSER},
      {Dialog::kJava, "JAVA", u"Calc.java", SourceFile::JAVA_PARSER},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.caption);
    CNetFilesDialog dialog(prompt);
    dialog.SetCodeInfo(CSourceCodeInfo(), "Calc", "/p/Calc/", "/p/Calc/", row.kind);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), row.caption);
    EXPECT_EQ(TextOf(dialog, Dialog::IDC_FILE_NAME_1), QString::fromStdU16String(row.file));
    EXPECT_EQ(TextOf(dialog, Dialog::IDC_FILE_LABEL), "File");
    // Asked directly, not through Item, because null is the expected answer and Item would record
    // it as a failure.
    EXPECT_EQ(dialog.GetDlgItem(Dialog::IDC_FILE_NAME_2), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(Dialog::IDC_TEST_FOLDER_BROWSE), nullptr);
    EXPECT_EQ(TextOf(dialog, Dialog::IDC_TEST_FOLDER), "/p/Calc/");

    SetText(dialog, Dialog::IDC_CODE_FOLDER, "/typed");
    EXPECT_EQ(TextOf(dialog, Dialog::IDC_TEST_FOLDER), "/typed");
    prompt.AnswerFolder("/chosen");
    Click(dialog, Dialog::IDC_CODE_FOLDER_BROWSE);
    EXPECT_EQ(TextOf(dialog, Dialog::IDC_TEST_FOLDER), "/chosen");
    // In the C++ dialog this check enables the test folder; here the field stays disabled because
    // it only mirrors the code folder.
    Click(dialog, Dialog::IDC_GENERATE_TEST_PROJECT);
    EXPECT_FALSE(Enabled(dialog, Dialog::IDC_TEST_FOLDER));

    dialog.OnOK();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const CSourceCodeInfo& info = dialog.GetCodeInfo();
    EXPECT_EQ(info.GetCodeFolder(), u"/chosen");
    EXPECT_EQ(info.GetTestProjFolder(), u"/chosen");
    ASSERT_EQ(info.GetSourceFileCount(), 1);
    EXPECT_EQ(info.GetSourceFile(0)->GetName(), row.file);
    EXPECT_EQ(info.GetSourceFile(0)->Type(), row.type);
  }
}

// Writes a picture of each dialog. TARVO_SCREENSHOT_DIR must be a string literal, since it is
// joined to the file name at compile time, and the folder must exist, because save returns false
// when it cannot write.
TEST_F(CodeFilesDialogTest, Screenshots) {
  CCppFilesDialog cpp(prompt);
  cpp.SetCodeInfo(CSourceCodeInfo(), "Calc", "/home/user/Tarvolex/MyProjects/Calc/",
                  "/home/user/Tarvolex/MyProjects/Calc/Test");
  cpp.OnInitDialog();
  // Turned on so that the picture shows the test folder controls enabled.
  Click(cpp, Dialog::IDC_GENERATE_TEST_PROJECT);
  cpp.show();
  EXPECT_TRUE(cpp.grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/CppFilesDialog.png")));

  CNetFilesDialog cs(prompt);
  cs.SetCodeInfo(CSourceCodeInfo(), "Calc", "/home/user/Tarvolex/MyProjects/Calc/",
                 "/home/user/Tarvolex/MyProjects/Calc/", Dialog::kCs);
  cs.OnInitDialog();
  cs.show();
  EXPECT_TRUE(cs.grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/CsFilesDialog.png")));
}

}  // namespace
}  // namespace tarvolex::ide
