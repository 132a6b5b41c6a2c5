// The grammar build command and its report, the automaton view and the conflict frames,
// driven through the frame's commands on a preset project.
#include <QApplication>

#include "ide/shell/tests/WorkflowFixture.h"

namespace tarvolex::ide {
namespace {

using testing::ScriptedPrompt;

class MainFrameBuild : public testing::WorkflowTest {
 protected:
  QString CodePageName(int codePage) const {
    const platform::CodePageInfo* entry = frame_->GetCodePages().FindCodePage(codePage);
    return entry ? QString::fromStdU16String(entry->codePageName) : QString();
  }
  // Grammar text: the tokens and the rules after the directives.
  static QString GrammarOf(const QString& head, const QString& tokens, const QString& rules) {
    return head + QStringLiteral("\n%tokens\n'[ \\t\\r\\n]+' %ignore;\n") + tokens + QStringLiteral("\n%rules S\n") +
           rules + QStringLiteral("\n");
  }
};

TEST_F(MainFrameBuild, CompileReportsTheEncodingTheAlgorithmAndTheTime) {
  ASSERT_EQ(CodePageName(1252).isEmpty(), false);
  const int before = counter_.Count(WM_GRAMMAR_PARSING_COMPLETED);
  Command(ID_BUILD_PROJECT);
  // While the build runs only "Cancel" of the table's commands is enabled.
  EXPECT_EQ(frame_->GetPendingCommand(), ID_BUILD_PROJECT);
  frame_->UpdateCommandStates();
  EXPECT_TRUE(frame_->GetAction(ID_BUILD_CANCEL)->isEnabled());
  EXPECT_FALSE(frame_->GetAction(ID_BUILD_PROJECT)->isEnabled());
  EXPECT_FALSE(frame_->GetAction(ID_DEBUG_START)->isEnabled());
  EXPECT_FALSE(frame_->GetProjectTree()->AreCommandsEnabled());
  ASSERT_TRUE(WaitFor(WM_GRAMMAR_PARSING_COMPLETED, before + 1));

  const QStringList lines = OutputLines();
  const qsizetype started = lines.indexOf(Stamped("Grammar parsing started at:  "));
  ASSERT_GE(started, 0) << frame_->GetOutputView()->GetText().toStdString();
  const QStringList report = lines.mid(started + 1, 3);
  EXPECT_EQ(report, QStringList({QStringLiteral("Target parser encoding is: ") + CodePageName(1252),
                                 QStringLiteral("Parsing algorithm  :  LALR(1)"),
                                 Stamped("Grammar has been parsed successfully.  ")}));
  EXPECT_TRUE(frame_->IsGrammarReady());
  EXPECT_EQ(frame_->GetPendingCommand(), 0);
  EXPECT_EQ(frame_->GetEngine().GetActiveGrammarEncoding(), 1252);
  EXPECT_TRUE(frame_->GetProjectTree()->AreCommandsEnabled());
  EXPECT_FALSE(Grammar()->IsModified());  // saved before the build
  EXPECT_EQ(FrontBottomPanel(), "Output");
}

// One row per kind of build result: the report's lines and what the frame keeps.
TEST_F(MainFrameBuild, ReportTable) {
  QString chain;  // a production longer than the automaton may grow (4096 states)
  for (int i = 0; i < 4200; ++i) chain += QStringLiteral(" a");
  QString wide;   // a kernel of more items than the limit (512)
  QString wideTokens;
  for (int i = 0; i < 600; ++i) {
    wideTokens += QStringLiteral("'t%1' t%1;\n").arg(i);
    wide += QStringLiteral("%1a t%2").arg(i ? " | " : "").arg(i);
  }
  struct Row {
    const char* name;
    QString grammar;
    QString algorithmLine;  // empty: no such line
    QString lastLine;
    bool ready;
    const char* front;
  };
  const Row rows[] = {
      {"errors", GrammarOf("", "'a' a;", "S : a b ;"), {}, Stamped("Errors detected while parsing grammar. "), false,
       "Parser Task List"},
      {"warnings only", GrammarOf("", "'a' a; 'b' b;", "S : a ;"), "Parsing algorithm  :  LALR(1)",
       Stamped("Grammar has been parsed successfully. Some WARNINGs detected.  "), true, "Parser Task List"},
      {"LR(1) with both GLR kinds", GrammarOf("%pragma alg(lr); glr(on);", "'a' a;", "S : a ;"),
       "Parsing algorithm  :  LR(1) + GLR(R-R) + GLR(S-R)", Stamped("Grammar has been parsed successfully.  "), true,
       "Output"},
      {"state limit", GrammarOf("", "'a' a;", "S :" + chain + " ;"), {},
       Stamped("Grammar parsing aborted. The size of DFA table exceeds the specified limit. "), false, "Output"},
      {"kernel limit", GrammarOf("", "'a' a;\n" + wideTokens, "S : " + wide + " ;"), {},
       Stamped("Grammar parsing aborted. The size of DFA node kernel exceeds the specified limit. "), false, "Output"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    frame_->GetOutputView()->ClearText();
    ASSERT_TRUE(Compile(row.grammar));
    EXPECT_EQ(LastOutputLine(), row.lastLine) << frame_->GetOutputView()->GetText().toStdString();
    if (!row.algorithmLine.isEmpty()) {
      EXPECT_TRUE(OutputLines().contains(row.algorithmLine));
    } else {
      EXPECT_FALSE(frame_->GetOutputView()->GetText().contains("Parsing algorithm"));
    }
    EXPECT_EQ(frame_->IsGrammarReady(), row.ready);
    EXPECT_EQ(FrontBottomPanel(), row.front);
    EXPECT_EQ(frame_->GetPendingCommand(), 0);
  }
}

TEST_F(MainFrameBuild, CancelledBuildIsReportedAsAborted) {
  QString chain;  // long enough that the build is still running when it is cancelled
  for (int i = 0; i < 4000; ++i) chain += QStringLiteral(" a");
  Grammar()->SetText(GrammarOf("", "'a' a;", "S :" + chain + " ;"));
  const int before = counter_.Count(WM_GRAMMAR_PARSING_COMPLETED);
  Command(ID_BUILD_PROJECT);
  Command(ID_BUILD_CANCEL);
  ASSERT_TRUE(WaitFor(WM_GRAMMAR_PARSING_COMPLETED, before + 1));
  EXPECT_EQ(LastOutputLine(), Stamped("Grammar parsing aborted. "));
  EXPECT_FALSE(frame_->IsGrammarReady());
  // The next build is allowed again.
  ASSERT_TRUE(Compile(Project().LoadGrammarTemplate()));
  EXPECT_TRUE(frame_->IsGrammarReady());
}

// Tokens that the project's code page cannot express: the user may pick another page.
TEST_F(MainFrameBuild, TokensOutsideTheProjectEncoding) {
  // U+0416 written as an escape: the grammar text itself fits 1252.
  const QString grammar = GrammarOf("", "'\\x416' zhe;", "S : zhe ;");
  struct Row {
    const char* name;
    int answer;
    std::optional<int> chosen;  // nothing: the encoding dialog is cancelled (or not shown)
    int codePage;
    bool ready;
  };
  const Row rows[] = {
      {"another page", IDYES, 1251, 1251, true},
      {"dialog cancelled", IDYES, std::nullopt, 1252, false},
      {"declined", IDNO, std::nullopt, 1252, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Project().SetCodePage(1252);
    Project().SetModified(false);
    frame_->GetOutputView()->ClearText();
    const size_t asked = prompt_.questions().size();
    prompt_.AnswerMessageBox(row.answer);
    if (row.answer == IDYES) {
      if (row.chosen) {
        prompt_.AnswerEncoding(*row.chosen);
      } else {
        prompt_.Cancel();
      }
    }
    ASSERT_TRUE(Compile(grammar));
    ASSERT_GT(prompt_.questions().size(), asked);
    const ScriptedPrompt::Question& question = prompt_.questions()[asked];
    EXPECT_EQ(question.text,
              "Character(s) in token declaration do not comply with the project encoding.\nWould you like to select "
              "different project encoding?");
    EXPECT_EQ(question.caption, "Info");
    if (row.answer == IDYES) {
      ASSERT_EQ(prompt_.questions().size(), asked + 2);
      const ScriptedPrompt::Question& dialog = prompt_.questions()[asked + 1];
      EXPECT_EQ(dialog.caption, "Select Project Encoding");
      EXPECT_NE(std::find(dialog.codePages.begin(), dialog.codePages.end(), 1251), dialog.codePages.end());
      EXPECT_EQ(std::find(dialog.codePages.begin(), dialog.codePages.end(), 1252), dialog.codePages.end());
    }
    EXPECT_EQ(Project().GetCodePage(), row.codePage);
    EXPECT_EQ(Project().IsModified(), row.chosen.has_value());
    EXPECT_EQ(frame_->IsGrammarReady(), row.ready);
    if (row.ready) {
      // The engine follows the project to the new page and the report reads as usual.
      EXPECT_EQ(frame_->GetEngine().GetActiveGrammarEncoding(), *row.chosen);
      EXPECT_TRUE(OutputLines().contains(QStringLiteral("Target parser encoding is: ") + CodePageName(1251)));
      EXPECT_EQ(LastOutputLine(), Stamped("Grammar has been parsed successfully.  "));
    } else {
      EXPECT_EQ(LastOutputLine(), Stamped("Errors detected while parsing grammar. "));
      EXPECT_GT(frame_->GetTaskList()->GetMessageCount(), 0);
    }
  }
  EXPECT_EQ(prompt_.pendingAnswers(), 0u);
}

TEST_F(MainFrameBuild, MissingOrEmptyGrammarFile) {
  // An empty grammar answered with Yes gets the template, is marked modified and builds.
  Grammar()->SetText(QString());
  prompt_.AnswerMessageBox(IDYES);
  ASSERT_TRUE(CommandAndWait(ID_BUILD_PROJECT, WM_GRAMMAR_PARSING_COMPLETED));
  ASSERT_EQ(prompt_.questions().size(), 1u);
  EXPECT_EQ(prompt_.questions()[0].text,
            "Nothing to compile. The grammar file is empty.\nWould you like to preset it with default grammar ?");
  EXPECT_EQ(prompt_.questions()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(Grammar()->GetText(), Project().LoadGrammarTemplate());
  EXPECT_TRUE(Grammar()->IsModified());
  EXPECT_TRUE(frame_->IsGrammarReady());

  // No grammar file and the test file's editor active: no question, one box, no build.
  EditorOf(TestFile())->ActivateFrame();
  Project().SetGrammarFile(nullptr);
  frame_->OnWindowMessage(WM_GRAMMAR_CHANGED, 0, 0);  // not built: F5 asks for a build first
  const int builds = counter_.Count(WM_GRAMMAR_PARSING_COMPLETED);
  prompt_.AnswerMessageBox(IDOK);
  Command(ID_DEBUG_START);
  QCoreApplication::processEvents();
  ASSERT_EQ(prompt_.questions().size(), 2u);
  EXPECT_EQ(prompt_.questions()[1].text, "Grammar is not specified.\nPlease open / create / select a valid grammar file.");
  EXPECT_EQ(prompt_.questions()[1].caption, "Info");
  EXPECT_EQ(frame_->GetPendingCommand(), 0);
  EXPECT_EQ(counter_.Count(WM_GRAMMAR_PARSING_COMPLETED), builds);
  EXPECT_FALSE(frame_->GetOutputView()->GetText().contains("Parsing of the test file"));
}

TEST_F(MainFrameBuild, AutomatonViewNeedsABuild) {
  prompt_.AnswerMessageBox(IDOK);
  Command(ID_DFA_TABLE);
  ASSERT_EQ(prompt_.questions().size(), 1u);
  EXPECT_EQ(prompt_.questions()[0].text, "Unable to create DFA table.\nThe grammar was not compiled or has errors.");
  EXPECT_EQ(prompt_.questions()[0].caption, "Error");
  EXPECT_EQ(prompt_.questions()[0].type, MB_OK | MB_ICONERROR);
  EXPECT_EQ(CountWindowsTitled("Dfa table"), 0);

  ASSERT_TRUE(Compile(Project().LoadGrammarTemplate()));
  Command(ID_DFA_TABLE);
  EXPECT_EQ(prompt_.questions().size(), 1u);
  EXPECT_EQ(CountWindowsTitled("Dfa table"), 1);
  EXPECT_FALSE(QApplication::overrideCursor());
}

// A conflict shown twice has one frame; the next build closes it before the messages
// that hold the conflict go.
TEST_F(MainFrameBuild, ConflictFrames) {
  ASSERT_TRUE(Compile(GrammarOf("", "'a' a; '\\+' plus '+';", "S : S '+' S | a ;")));
  const ConflictInfo* conflict = nullptr;
  for (int row = 0; row < frame_->GetTaskList()->GetMessageCount() && !conflict; ++row)
    conflict = frame_->GetTaskList()->GetMessage(row)->GetConflictInfo();
  ASSERT_NE(conflict, nullptr);
  ASSERT_EQ(conflict->GetType(), ConflictInfo::kShiftReduce);
  frame_->OnWindowMessage(WM_SHOW_CONFLICT, 0, reinterpret_cast<LPARAM>(conflict));
  QMdiSubWindow* shown = frame_->GetConflictFrame(conflict);
  ASSERT_NE(shown, nullptr);
  frame_->GetMdiArea()->setActiveSubWindow(nullptr);
  frame_->OnWindowMessage(WM_SHOW_CONFLICT, 0, reinterpret_cast<LPARAM>(conflict));
  EXPECT_EQ(CountWindowsTitled("S-R"), 1);
  EXPECT_EQ(frame_->GetMdiArea()->activeSubWindow(), shown);
  frame_->OnWindowMessage(WM_SHOW_CONFLICT, 0, 0);  // nothing
  EXPECT_EQ(CountWindowsTitled("S-R"), 1);

  ASSERT_TRUE(Compile(Project().LoadGrammarTemplate()));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CountWindowsTitled("S-R"), 0);
}

}  // namespace
}  // namespace tarvolex::ide
