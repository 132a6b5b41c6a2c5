/*
 * Checks how Windows-style filter strings become Qt name filters, and how the file and folder
 * choosers pass questions and answers through a prompt. A scripted prompt stands in for real
 * dialogs: answers are queued first and handed out in the order of the calls, and the questions
 * asked are recorded for comparison.
 */
#include "ide/text/FileDialogs.h"

#include <gtest/gtest.h>

#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

using testing::ScriptedPrompt;

TEST(FileDialogs, FiltersBecomeQtNameFilters) {
  const struct {
    // Labels and patterns alternate between bars. In Qt *.* would demand a dot in the name, so it
    // becomes *, semicolons become blanks, and an empty pattern matches everything. The closing
    // bars may be missing.
    const char* filter;
    QStringList nameFilters;
  } cases[] = {
      {"All Files (*.*)|*.*||", {"All Files (*.*) (*)"}},
      {"Grammar (*.grm)|*.grm|All Files (*.*)|*.*||", {"Grammar (*.grm) (*.grm)", "All Files (*.*) (*)"}},
      {"Sources|*.cpp; *.h||", {"Sources (*.cpp *.h)"}},
      {"No end|*.x", {"No end (*.x)"}},
      {"Empty|||", {"Empty (*)"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertFileFilter(c.filter), c.nameFilters) << c.filter;
}

TEST(FileDialogs, ShowFileDialogAsksThePromptAndHandsBackTheChoice) {
  ScriptedPrompt prompt;
  prompt.AnswerFiles({"/p/a.grm", "/p/b.grm"});
  QString path;
  // The old entry must be gone afterwards: the list is replaced and not extended.
  QStringList list = {"stale"};
  // An empty filter falls back to All Files, and the blanks, tab and line end around /p are
  // trimmed off the start folder.
  ASSERT_TRUE(ShowFileDialog(prompt, kFileDialogOpenSeveral, "", " \t/p\r\n", path, &list, "Open"));
  EXPECT_EQ(path, "/p/a.grm");
  EXPECT_EQ(list, (QStringList{"/p/a.grm", "/p/b.grm"}));
  ASSERT_EQ(prompt.questions().size(), 1u);
  const auto& question = prompt.questions()[0];
  EXPECT_EQ(question.kind, ScriptedPrompt::Kind::kFiles);
  EXPECT_EQ(question.mode, kFileDialogOpenSeveral);
  EXPECT_EQ(question.nameFilters, QStringList{"All Files (*.*) (*)"});
  EXPECT_EQ(question.initialFolder, "/p");
  EXPECT_EQ(question.caption, "Open");

  prompt.Cancel();
  // Cancel leaves both outputs alone, so path keeps this text and list its two earlier entries.
  path = "kept";
  EXPECT_FALSE(ShowFileDialog(prompt, kFileDialogOpenOne, "", "", path, &list));
  EXPECT_EQ(path, "kept");
  EXPECT_EQ(list.size(), 2);

  // An unknown mode is refused before the prompt is asked, so the count of questions stays at 2.
  EXPECT_FALSE(ShowFileDialog(prompt, 2, "", "", path, nullptr));  // no such mode
  EXPECT_EQ(prompt.questions().size(), 2u);
}

TEST(FileDialogs, ExtensionChoosersAnswerOkOrCancel) {
  ScriptedPrompt prompt;
  // The four answers are used up in this order by the four calls below.
  prompt.AnswerFiles({"/p/g.grm"});
  prompt.AnswerFiles({"/p/x.txt", "/p/y.txt"});
  prompt.AnswerFiles({"/p/new.vproj"});
  prompt.Cancel();

  QString path;
  QStringList list;
  EXPECT_EQ(OpenFileDialog(prompt, "Open Grammar", "grm", "/p", path), IDOK);
  EXPECT_EQ(path, "/p/g.grm");
  EXPECT_EQ(OpenFilesDialog(prompt, "Open", "txt", "", list), IDOK);
  EXPECT_EQ(list, (QStringList{"/p/x.txt", "/p/y.txt"}));
  EXPECT_EQ(SaveFileDialog(prompt, "Save As", "vproj", "", path), IDOK);
  EXPECT_EQ(path, "/p/new.vproj");
  EXPECT_EQ(SaveFileDialog(prompt, "Save As", "vproj", "", path), IDCANCEL);
  EXPECT_EQ(path, "/p/new.vproj");

  const auto& questions = prompt.questions();
  ASSERT_EQ(questions.size(), 4u);
  EXPECT_EQ(questions[0].mode, kFileDialogOpenOne);
  // The extension yields the first filter, labelled with four blanks and the pattern; All Files is
  // added after it.
  EXPECT_EQ(questions[0].nameFilters, (QStringList{"    (*.grm) (*.grm)", "All Files (*.*) (*)"}));
  EXPECT_EQ(questions[0].caption, "Open Grammar");
  EXPECT_EQ(questions[1].mode, kFileDialogOpenSeveral);
  EXPECT_EQ(questions[2].mode, kFileDialogSaveAs);
}

TEST(FileDialogs, FolderChoosers) {
  ScriptedPrompt prompt;
  prompt.AnswerFolder("/chosen");
  prompt.Cancel();
  prompt.AnswerFolder("");

  // Serves as start folder on the way in and as result on the way out, and changes only when a
  // folder was really chosen.
  QString folder = " /start\n";
  EXPECT_EQ(BrowseForFolderDialog(prompt, folder), IDOK);
  EXPECT_EQ(folder, "/chosen");
  EXPECT_EQ(prompt.questions()[0].initialFolder, "/start");
  EXPECT_EQ(BrowseForFolderDialog(prompt, folder), IDCANCEL);
  EXPECT_FALSE(ShowFolderDialog(prompt, folder));  // confirmed without a folder
  EXPECT_EQ(folder, "/chosen");
}

}  // namespace
}  // namespace tarvolex::ide
