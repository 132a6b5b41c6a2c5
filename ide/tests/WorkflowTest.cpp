// The whole workflow as a user goes through it, driven through the program's own commands
// and objects offscreen (dialogs answered through the frame's dialog runners, questions
// through the scripted prompt): the main window, a new project, the grammar typed into
// its editor, the build and its errors, test parses, the automaton diagram, batch
// parsing, C++ generation with its test program, save, close and reopen from the recent
// list, and closing with unsaved editors or while the engine works.
//
// Each step is one function of the fixture and saves a screenshot of the main window
// (see Shot); each test runs the steps up to the one it is about, so a failure names the
// step.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QTreeWidget>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/front/ParserTree.h"
#include "ide/diagram/DfaNodesFrame.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/DrawView.h"
#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/CodeFilesDialogs.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/EditEx.h"
#include "ide/shell/FileListDlg.h"
#include "ide/shell/MainFrame.h"
#include "ide/shell/NewProjectDialog.h"
#include "ide/shell/OutputView.h"
#include "ide/shell/ParserStackCtrl.h"
#include "ide/shell/TaskList.h"
#include "ide/text/DrawPreviewView.h"
#include "ide/text/RtEditCtrl.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

// Long enough for a slow sanitizer run; a wait that reaches it has hung.
constexpr int kPatienceMs = 60000;

// The grammar a user types: numbers, + and *, parentheses, * binding tighter than +.
const QStringList kExpressionGrammar = {
    QStringLiteral("%tokens"),
    QStringLiteral("'[ \\t\\r\\n]+' %ignore;"),
    QStringLiteral("'[0-9]+' Number;"),
    QStringLiteral("'\\+' Plus '+';"),
    QStringLiteral("'\\*' Times '*';"),
    QStringLiteral("'\\(' LParen '(';"),
    QStringLiteral("'\\)' RParen ')';"),
    QStringLiteral("%left '+';"),
    QStringLiteral("%left '*';"),
    QStringLiteral("%rules Expr"),
    QStringLiteral("Expr : Expr '+' Expr"),
    QStringLiteral("     | Expr '*' Expr"),
    QStringLiteral("     | '(' Expr ')'"),
    QStringLiteral("     | Number"),
    QStringLiteral("     ;"),
};
// Its test text: the breakpoint goes on the second line.
const QStringList kTestLines = {QStringLiteral("1 + 2 * 3"), QStringLiteral("+ (4 + 5) * 6")};

// The marks the parse-stack tree puts on a finished file's root.
constexpr int kStackAccepted = 3;
constexpr int kStackFailed = 4;

// Counts the window messages the main frame's target delivers, so a test can wait for
// one to have been handled.
class MessageWatcher : public QObject {
 public:
  explicit MessageWatcher(QObject& target) { target.installEventFilter(this); }
  int Count(unsigned message) const {
    int count = 0;
    for (unsigned seen : m_seen) count += seen == message ? 1 : 0;
    return count;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (dynamic_cast<WindowMessageEvent*>(event)) m_seen.push_back(static_cast<unsigned>(event->type()));
    return QObject::eventFilter(watched, event);
  }

 private:
  std::vector<unsigned> m_seen;
};

class Workflow : public testing::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    QDir().mkpath(QStringLiteral(TARVO_SCREENSHOT_DIR));
  }
  void TearDown() override {
    CloseMainWindow();
    RegistryTest::TearDown();
  }

  // --- Steps, in the order a user takes them ----------------------------------------

  // The window opens with its menus, toolbars and docked panes.
  void OpenMainWindow() {
    ASSERT_NO_FATAL_FAILURE(StartMainFrame());
    EXPECT_EQ(m_main->windowTitle(), "Tarvolex");

    QStringList menus;
    for (QAction* menu : m_main->menuBar()->actions()) menus << menu->text().remove('&');
    for (const char* expected : {"File", "Edit", "View", "Build", "Debug", "Window", "Help"})
      EXPECT_TRUE(menus.contains(QString::fromLatin1(expected))) << expected << " in " << menus.join(',').toStdString();
    for (int bar : {ID_VIEW_TOOLBAR, ID_VIEW_DEBUG_TOOLBAR, ID_VIEW_BUILD_TOOLBAR}) {
      ASSERT_NE(m_main->GetToolBar(bar), nullptr) << bar;
      EXPECT_TRUE(m_main->GetToolBar(bar)->isVisible()) << bar;
      EXPECT_FALSE(m_main->GetToolBar(bar)->actions().isEmpty()) << bar;
    }
    const std::pair<int, const char*> panels[] = {{ID_VIEW_PARSER_STACK, "Parser Stack"},
                                                  {ID_VIEW_PROJECT_FILES, "Project Files"},
                                                  {ID_VIEW_OUTPUT, "Output"},
                                                  {ID_VIEW_TASK_LIST, "Parser Task List"}};
    for (const auto& [id, title] : panels) {
      QDockWidget* panel = m_main->GetPanel(id);
      ASSERT_NE(panel, nullptr) << title;
      EXPECT_EQ(panel->windowTitle(), title);
      EXPECT_TRUE(panel->isVisible()) << title;
      EXPECT_NE(m_main->dockWidgetArea(panel), Qt::NoDockWidgetArea) << title;
    }
    // Without a project only the project-free commands are on.
    m_main->UpdateCommandStates();
    EXPECT_FALSE(m_main->GetAction(ID_BUILD_PROJECT)->isEnabled());
    EXPECT_FALSE(m_main->GetAction(ID_DEBUG_START)->isEnabled());
    Shot("01-main-window");
  }

  // File > New project, the dialog answered with its defaults: the projects root folder
  // of the settings, the proposed name, "vproj", preset on, the system's ANSI code page.
  // The project goes into a folder that did not exist before.
  void CreateNewProject() {
    CProjectController& project = m_main->GetProjectController();
    const QString root = m_main->GetSettings().m_projectsRootFolder;
    ASSERT_FALSE(root.isEmpty());
    m_projectFolder = QDir(root).filePath(m_projectName);
    m_projectFile = m_projectFolder + "/" + m_projectName + ".vproj";
    ASSERT_FALSE(QFileInfo::exists(m_projectFolder));
    const size_t asked = m_prompt.questions().size();
    int runs = 0;
    m_main->SetDialogRunner([&](QDialog& dialog) {
      ++runs;
      auto* newProject = dynamic_cast<CNewProjectDialog*>(&dialog);
      if (newProject == nullptr) return static_cast<int>(QDialog::Rejected);
      EXPECT_EQ(newProject->windowTitle(), "New project");
      EXPECT_EQ(newProject->GetProjectName(), "NewProject");
      EXPECT_EQ(newProject->GetRootFolder(), root);
      auto* preset = dynamic_cast<QCheckBox*>(newProject->GetDlgItem(CNewProjectDialog::IDC_PRESET));
      EXPECT_TRUE(preset != nullptr && preset->isChecked());
      // A name of the user's own is typed over the proposed one.
      if (m_projectName != "NewProject") {
        auto* name = dynamic_cast<QLineEdit*>(newProject->GetDlgItem(CNewProjectDialog::IDC_PROJECT_NAME));
        EXPECT_NE(name, nullptr);
        if (name) {
          name->selectAll();
          // Key by key, as the keyboard delivers letters beyond ASCII too.
          for (QChar c : m_projectName) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(name, &press);
          }
        }
      }
      newProject->grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/02-new-project-dialog.png"));
      newProject->OnOK();
      return newProject->result();
    });
    m_main->OnCmdMsg(ID_FILE_NEW_PROJECT);
    m_main->SetDialogRunner({});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(m_prompt.questions().size(), asked) << "no project was open, nothing to ask";
    ASSERT_EQ(project.GetProjectFilePath(), m_projectFile);
    EXPECT_EQ(project.GetProjectName(), m_projectName);
    EXPECT_EQ(project.GetCodePage(), GetACP());
    EXPECT_TRUE(QFile::exists(m_projectFile));
    EXPECT_TRUE(QFile::exists(m_projectFolder + "/" + m_projectName + ".grm"));
    EXPECT_TRUE(QDir(m_projectFolder + "/TestFiles").exists());
    ASSERT_NE(project.GetGrammarFile(), nullptr);
    ASSERT_NE(project.GetActiveTestFile(), nullptr);
    EXPECT_TRUE(m_main->GetOutputView()->GetText().contains("was created"))
        << m_main->GetOutputView()->GetText().toStdString();
    EXPECT_EQ(m_main->windowTitle(), "Tarvolex");
    m_main->UpdateCommandStates();
    EXPECT_TRUE(m_main->GetAction(ID_BUILD_PROJECT)->isEnabled());

    // Both new files have their editors; the command selected the first tab, the
    // grammar's, which shows the template grammar.
    CChildFrameWnd* editor = GrammarEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(project.GetActiveTestFile()->GetFrame(), nullptr);
    EXPECT_EQ(m_main->GetActiveTabWindow(), editor);
    EXPECT_EQ(editor->GetText(), project.LoadGrammarTemplate());
    EXPECT_TRUE(editor->GetText().contains("%rules"));
    Shot("02-new-project");
  }

  // Replaces the template by typing the expression grammar, key by key.
  void TypeExpressionGrammar() {
    ITextFile* grammar = m_main->GetProjectController().GetGrammarFile();
    ASSERT_NO_FATAL_FAILURE(TypeInto(grammar, kExpressionGrammar));
    CChildFrameWnd* editor = GrammarEditor();
    const QString typed = editor->GetText();
    EXPECT_EQ(QString(typed).remove('\r'), kExpressionGrammar.join('\n') + '\n');
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(grammar->GetText(), typed);
    EXPECT_EQ(editor->GetCaretLine(), kExpressionGrammar.size() + 1);
    // The colouring catches up with the typing: "%tokens" is a keyword, the rule name an
    // identifier.
    auto* control = editor->findChild<CRtEditCtrl*>();
    ASSERT_NE(control, nullptr);
    const int ruleOffset = static_cast<int>(typed.indexOf(QStringLiteral("Expr :")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->GetSyntaxClassAt(1) == SyntaxClass::kKeyword; }, kPatienceMs));
    EXPECT_EQ(control->GetSyntaxClassAt(ruleOffset), SyntaxClass::kIdentifier);
    Shot("03-grammar-typed");
  }

  // The user types the test text into the project's test file.
  void TypeTestText() {
    ITextFile* test = m_main->GetProjectController().GetActiveTestFile();
    ASSERT_NE(test, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeInto(test, kTestLines));
    EXPECT_TRUE(test->IsModified());
    EXPECT_EQ(test->GetText().value_or(QString()).remove('\r'), kTestLines.join('\n') + '\n');
  }

  // The lines the output pane got since the mark (its text length then).
  QStringList OutputSince(qsizetype mark) const {
    QStringList lines = m_main->GetOutputView()->GetText().mid(mark).split('\n');
    lines.removeAll(QString());
    return lines;
  }
  qsizetype OutputMark() const { return m_main->GetOutputView()->GetText().size(); }

  // Runs the command and waits until the frame has handled the next message of the number.
  void CommandAndWait(int id, unsigned message) {
    m_main->UpdateCommandStates();
    ASSERT_TRUE(m_main->GetAction(id)->isEnabled()) << id;
    const int before = m_watcher->Count(message);
    m_main->OnCmdMsg(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_watcher->Count(message) > before; }, kPatienceMs)) << id;
    // What was posted with it (the parser's messages, progress).
    QCoreApplication::processEvents();
  }

  // Build > Compile Grammar: the report in the output pane, from the start line to the
  // result. The step that is about the build keeps the picture of the main window.
  void BuildGrammar(const char* shot = nullptr) {
    const qsizetype mark = OutputMark();
    ASSERT_NO_FATAL_FAILURE(CommandAndWait(ID_BUILD_PROJECT, WM_GRAMMAR_PARSING_COMPLETED));
    GParserWrapper& engine = m_main->GetEngine();
    ASSERT_TRUE(m_main->IsGrammarReady()) << OutputSince(mark).join('\n').toStdString();
    EXPECT_EQ(m_main->GetPendingCommand(), 0);
    const QStringList report = OutputSince(mark);
    ASSERT_EQ(report.size(), 4) << report.join('\n').toStdString();
    EXPECT_TRUE(report[0].startsWith("Grammar parsing started at:  ")) << report[0].toStdString();
    const platform::CodePageInfo* page = m_main->GetCodePages().FindCodePage(GetACP());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(report[1], "Target parser encoding is: " + QString::fromStdU16String(page->codePageName));
    EXPECT_EQ(report[2], "Parsing algorithm  :  LALR(1)");
    EXPECT_TRUE(report[3].startsWith(engine.HasWarnings()
                                         ? "Grammar has been parsed successfully. Some WARNINGs detected.  "
                                         : "Grammar has been parsed successfully.  "))
        << report[3].toStdString();
    // The time stamp closes the start line and the result line.
    const QRegularExpression stamp(QStringLiteral("\\d\\d:\\d\\d:\\d\\d,  \\d\\d \\w+ \\d{4}$"));
    EXPECT_TRUE(stamp.match(report[0]).hasMatch()) << report[0].toStdString();
    EXPECT_TRUE(stamp.match(report[3]).hasMatch()) << report[3].toStdString();
    EXPECT_FALSE(engine.HasErrors());
    // Two operators, parentheses and numbers: 10 states, precedence settling the conflicts.
    EXPECT_EQ(engine.GetDfaNodes().size(), 10u);
    m_main->UpdateCommandStates();
    EXPECT_TRUE(m_main->GetAction(ID_DFA_TABLE)->isEnabled());
    EXPECT_TRUE(m_main->GetAction(ID_DEBUG_START)->isEnabled());
    if (shot) {
      m_main->GetPanel(ID_VIEW_OUTPUT)->raise();
      Shot(shot);
    }
  }

  // The user deletes the ';' that ends the '+' token's line and builds: the output ends
  // with the error line, the task list holds the syntax error, the caret goes to it, and a
  // double click on the row brings the caret back there after it moved.
  void BuildWithMissingSemicolon() {
    CChildFrameWnd* editor = GrammarEditor();
    ASSERT_NE(editor, nullptr);
    auto* view = editor->findChild<CRtEditCtrl*>();
    ASSERT_NE(view, nullptr);
    const int plusLine = static_cast<int>(kExpressionGrammar.indexOf(QStringLiteral("'\\+' Plus '+';")));
    ASSERT_GE(plusLine, 0);
    QTextCursor cursor(view->document()->findBlockByNumber(plusLine));
    cursor.movePosition(QTextCursor::EndOfBlock);
    view->setTextCursor(cursor);
    QTest::keyClick(view, Qt::Key_Backspace);
    ASSERT_TRUE(QString(editor->GetText()).remove('\r').contains(QStringLiteral("'\\+' Plus '+'\n")));

    const qsizetype mark = OutputMark();
    ASSERT_NO_FATAL_FAILURE(CommandAndWait(ID_BUILD_PROJECT, WM_GRAMMAR_PARSING_COMPLETED));
    EXPECT_FALSE(m_main->IsGrammarReady());
    const QStringList report = OutputSince(mark);
    ASSERT_EQ(report.size(), 2) << report.join('\n').toStdString();
    EXPECT_TRUE(report[0].startsWith("Grammar parsing started at:  "));
    EXPECT_TRUE(report[1].startsWith("Errors detected while parsing grammar. ")) << report[1].toStdString();
    // No automaton to show: the Automaton View says so and opens nothing.
    const int windows = static_cast<int>(m_main->GetMdiArea()->subWindowList().size());
    m_main->UpdateCommandStates();
    ASSERT_TRUE(m_main->GetAction(ID_DFA_TABLE)->isEnabled());
    m_main->OnCmdMsg(ID_DFA_TABLE);
    ASSERT_FALSE(m_prompt.questions().empty());
    EXPECT_EQ(m_prompt.questions().back().text,
              "Unable to create DFA table.\nThe grammar was not compiled or has errors.");
    EXPECT_EQ(m_prompt.questions().back().caption, "Error");
    EXPECT_EQ(m_main->GetMdiArea()->subWindowList().size(), windows);

    CProfStudioTaskList* tasks = m_main->GetTaskList();
    int row = -1;
    for (int i = 0; i < tasks->GetMessageCount() && row < 0; ++i)
      if (tasks->GetMessage(i)->GetMsgType() == GPMessage::kError) row = i;
    ASSERT_GE(row, 0);
    const GPMessage* error = tasks->GetMessage(row);
    EXPECT_EQ(tasks->GetModel().index(row, 1).data().toString(), "ERROR");
    ASSERT_NE(error->GetCoord0(), nullptr);
    const int line = error->GetCoord0()->line;
    const int column = error->GetCoord0()->column;
    // The token after the unfinished declaration is where the reader stops.
    EXPECT_EQ(line, plusLine + 2) << QString::fromStdU16String(error->GetMsgText()).toStdString();
    EXPECT_EQ(column, 1);
    EXPECT_TRUE(m_main->GetPanel(ID_VIEW_TASK_LIST)->isVisible());
    // The offending token is selected, from its line and column on.
    EXPECT_EQ(editor->GetSelStart(), error->GetCoord0()->offset);
    EXPECT_EQ(editor->GetCaretLine(), line);
    EXPECT_TRUE(view->textCursor().hasSelection());
    EXPECT_EQ(view->document()->findBlock(editor->GetSelStart()).blockNumber() + 1, line);
    EXPECT_EQ(editor->GetSelStart() - view->document()->findBlock(editor->GetSelStart()).position() + 1, column);
    m_main->GetPanel(ID_VIEW_TASK_LIST)->raise();
    Shot("04-syntax-error");

    editor->CollapseSelection(true);
    view->moveCursor(QTextCursor::Start);
    ASSERT_EQ(editor->GetCaretLine(), 1);
    const QRect cell = tasks->visualRect(tasks->model()->index(row, 1));
    ASSERT_TRUE(cell.isValid());
    // A double click as the window system delivers it: a click, then the second press.
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(tasks->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(editor->GetSelStart(), error->GetCoord0()->offset);
    EXPECT_EQ(editor->GetCaretLine(), line);
    EXPECT_EQ(m_main->GetActiveTabWindow(), editor);

    // The user types the ';' back and builds again: the task list is empty, the grammar built.
    QTextCursor end(view->document()->findBlockByNumber(plusLine));
    end.movePosition(QTextCursor::EndOfBlock);
    view->setTextCursor(end);
    QTest::keyClick(view, Qt::Key_Semicolon);
    ASSERT_NO_FATAL_FAILURE(BuildGrammar());
    EXPECT_EQ(tasks->GetMessageCount(), 0);
  }

  // Debug > Start (F5) without a breakpoint: the parse runs to the end and is accepted.
  void TestParseToTheEnd() {
    const qsizetype mark = OutputMark();
    ASSERT_NO_FATAL_FAILURE(CommandAndWait(ID_DEBUG_START, WM_PARSING_COMPLETED));
    const QString name = m_main->GetProjectController().GetActiveTestFile()->GetFileName();
    EXPECT_EQ(OutputSince(mark),
              QStringList({QStringLiteral("Parsing of the test file \"%1\" started...").arg(name),
                           QStringLiteral("Parsing of the test file has been completed SUCCESSFULLY.")}));
    EXPECT_FALSE(m_main->IsParserActive());
    EXPECT_EQ(m_main->GetDebuggerLabel()->text().trimmed(), "stopped");
    EXPECT_TRUE(m_main->GetParserStack()->HasRootItem());
    Shot("05-test-parse-done");
  }

  // A breakpoint on line 2 (a click in the margin), then F5: the parse stops there, the
  // stack panel shows the stack and the debug commands follow the paused state; F10
  // steps on, the stack following each stop; F5 runs it to the end.
  void TestParseStepByStepWithBreakpoint() {
    ITextFile* test = m_main->GetProjectController().GetActiveTestFile();
    ASSERT_NO_FATAL_FAILURE(SetBreakpointByMarginClick(test, 2));
    EXPECT_EQ(test->GetBreakpoints(), std::vector<int>{1});  // the editor counts lines from 0
    ASSERT_NO_FATAL_FAILURE(CommandAndWait(ID_DEBUG_START, WM_PARSING_STOPPED));
    EXPECT_TRUE(m_main->IsParserActive());
    EXPECT_TRUE(m_main->IsParserPaused());
    EXPECT_EQ(m_main->GetDebuggerLabel()->text(), "  paused   ");
    // The stack at the stop: the first line reduced to one Expr (then the '+' shifted).
    CParserStackCtrl* stack = m_main->GetParserStack();
    ASSERT_TRUE(stack->HasRootItem());
    const auto stackTexts = [&] {
      QStringList texts;
      if (QTreeWidgetItem* root = stack->topLevelItem(0))
        for (int i = 0; i < root->childCount(); ++i) texts << root->child(i)->text(0);
      return texts;
    };
    ASSERT_FALSE(stackTexts().isEmpty());
    EXPECT_TRUE(stackTexts().first().contains("Expr")) << stackTexts().join(',').toStdString();
    CProfStudioTaskList* tasks = m_main->GetTaskList();
    ASSERT_GT(tasks->GetMessageCount(), 0);
    EXPECT_EQ(tasks->GetMessage(tasks->GetMessageCount() - 1)->GetMsgText(), u"Parsing stopped on the breakpoint.");
    auto* testEditor = dynamic_cast<CChildFrameWnd*>(test->GetFrame());
    ASSERT_NE(testEditor, nullptr);
    EXPECT_EQ(testEditor->GetCaretLine(), 2);
    m_main->UpdateCommandStates();
    EXPECT_TRUE(m_main->GetAction(ID_DEBUG_STOP_DEBUGGING)->isEnabled());
    EXPECT_TRUE(m_main->GetAction(ID_DEBUG_STEP_INTO)->isEnabled());
    m_main->GetPanel(ID_VIEW_PARSER_STACK)->raise();
    Shot("test-parse-paused");

    // F10: each step stops at the next wait point (a token read, then its shift) and the
    // stack follows; within a few steps '(' is on top.
    for (int step = 0; step < 6 && stackTexts().value(stackTexts().size() - 1) != "("; ++step) {
      SCOPED_TRACE(step);
      const QStringList before = stackTexts();
      ASSERT_NO_FATAL_FAILURE(CommandAndWait(ID_DEBUG_STEP_INTO, WM_PARSING_STOPPED));
      EXPECT_TRUE(m_main->IsParserPaused());
      EXPECT_EQ(m_main->GetDebuggerLabel()->text(), "  paused   ");
      EXPECT_FALSE(m_main->GetActionLabel()->text().isEmpty());
      // A token read leaves the stack as it was; a shift puts the token on top.
      if (m_main->GetActionLabel()->text() == "Shift") {
        EXPECT_EQ(stackTexts().size(), before.size() + 1);
      }
    }
    EXPECT_EQ(stackTexts().value(stackTexts().size() - 1), "(");
    Shot("06-test-parse-stepped");

    // Debug > Stop / Reset ends the parse; F5 starts again from the top and stops on the
    // breakpoint once more; F5 then runs it to the end.
    ASSERT_NO_FATAL_FAILURE(CommandAndWait(ID_DEBUG_STOP_DEBUGGING, WM_PARSING_COMPLETED));
    EXPECT_FALSE(m_main->GetEngine().ParserIsActive());
    EXPECT_EQ(m_main->GetDebuggerLabel()->text().trimmed(), "stopped");
    EXPECT_FALSE(stack->HasRootItem());
    ASSERT_NO_FATAL_FAILURE(CommandAndWait(ID_DEBUG_START, WM_PARSING_STOPPED));
    EXPECT_TRUE(m_main->IsParserPaused());
    EXPECT_EQ(testEditor->GetCaretLine(), 2);
    ASSERT_FALSE(stackTexts().isEmpty());
    EXPECT_TRUE(stackTexts().first().contains("Expr")) << stackTexts().join(',').toStdString();
    const qsizetype mark = OutputMark();
    ASSERT_NO_FATAL_FAILURE(CommandAndWait(ID_DEBUG_START, WM_PARSING_COMPLETED));
    EXPECT_FALSE(m_main->IsParserActive());
    EXPECT_TRUE(OutputSince(mark).contains("Parsing of the test file has been completed SUCCESSFULLY."))
        << OutputSince(mark).join('\n').toStdString();
  }

  // Build > Dfa table (3534): the automaton diagram opens in its own tab, zooms in its
  // preview and prints to PDF.
  void OpenDiagramZoomAndPrint() {
    const int before = m_main->GetMdiArea()->subWindowList().size();
    m_main->UpdateCommandStates();
    ASSERT_TRUE(m_main->GetAction(ID_DFA_TABLE)->isEnabled());
    m_main->OnCmdMsg(ID_DFA_TABLE);
    ASSERT_EQ(m_main->GetMdiArea()->subWindowList().size(), before + 1);
    auto* frame = dynamic_cast<CDfaNodesFrame*>(m_main->GetMdiArea()->activeSubWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Dfa table");
    EXPECT_FALSE(frame->GetDocument().GetObjects().empty());
    ASSERT_NO_FATAL_FAILURE(ZoomAndPrint(*frame));
  }

  // The diagram's preview zooms in; it prints to a PDF file.
  void ZoomAndPrint(CDfaNodesFrame& frame) {
    Shot("diagram");
    CDrawView& view = frame.GetView();
    CDrawPreviewView* preview = view.OnFilePrintPreview();
    ASSERT_NE(preview, nullptr);
    const qreal before = preview->Preview()->zoomFactor();
    preview->Action(CDrawPreviewView::kZoomIn)->trigger();
    EXPECT_GT(preview->Preview()->zoomFactor(), before);
    preview->close();

    const QString pdf = QString::fromStdString(Path("diagram.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(view.PrintDiagram(printer));
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5) == "%PDF-");
    EXPECT_GT(printed.size(), 1000);
  }

  // Save all: the grammar, the test file and the project with its breakpoint.
  void SaveProject() {
    CProjectController& project = m_main->GetProjectController();
    ITextFile* test = project.GetActiveTestFile();
    if (test->GetBreakpoints().empty()) {
      ASSERT_NO_FATAL_FAILURE(SetBreakpointByMarginClick(test, 2));
    }
    EXPECT_TRUE(project.IsProjectModified()) << "a new breakpoint is a change of the project";
    m_main->UpdateCommandStates();
    ASSERT_TRUE(m_main->GetAction(ID_FILE_SAVE_ALL)->isEnabled());
    m_main->OnCmdMsg(ID_FILE_SAVE_ALL);
    EXPECT_FALSE(project.AnyFileModified());
    EXPECT_FALSE(project.IsProjectModified());
    QFile grammar(project.GetGrammarFile()->GetPath());
    ASSERT_TRUE(grammar.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(grammar.readAll()).remove('\r'), kExpressionGrammar.join('\n') + '\n');
    QFile testText(test->GetPath());
    ASSERT_TRUE(testText.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(testText.readAll()).remove('\r'), kTestLines.join('\n') + '\n');
    Shot("08-saved");
  }

  // The program closes (its window gets the close request) and starts again; the File
  // menu's recent projects list the project first, and its item reopens it with its
  // editors and the test file's breakpoint.
  void CloseAndReopenFromRecentList() {
    const QString grammarPath = m_main->GetProjectController().GetGrammarFile()->GetPath();
    const QString testPath = m_main->GetProjectController().GetActiveTestFile()->GetPath();
    const size_t asked = m_prompt.questions().size();
    m_watcher.reset();
    ASSERT_TRUE(m_main->close());
    EXPECT_EQ(m_prompt.questions().size(), asked) << "everything was saved: nothing to ask";
    EXPECT_FALSE(m_main->GetProjectController().IsProjectOpen());
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_NO_FATAL_FAILURE(StartMainFrame());
    QMenu* recent = nullptr;
    for (QMenu* menu : m_main->menuBar()->findChildren<QMenu*>())
      if (menu->title() == "Recent Projects") recent = menu;
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    ASSERT_FALSE(recent->actions().isEmpty());
    QAction* first = recent->actions().first();
    EXPECT_EQ(first, m_main->GetAction(ID_PROJ_MRU_FILE1));
    EXPECT_EQ(QFileInfo(first->text()).canonicalFilePath(), QFileInfo(m_projectFile).canonicalFilePath());
    first->trigger();

    CProjectController& project = m_main->GetProjectController();
    ASSERT_TRUE(project.IsProjectOpen());
    ASSERT_NE(project.GetGrammarFile(), nullptr);
    ASSERT_NE(project.GetActiveTestFile(), nullptr);
    EXPECT_EQ(project.GetGrammarFile()->GetPath(), grammarPath);
    EXPECT_EQ(project.GetActiveTestFile()->GetPath(), testPath);
    EXPECT_NE(project.GetGrammarFile()->GetFrame(), nullptr) << "the grammar's editor was open";
    EXPECT_NE(project.GetActiveTestFile()->GetFrame(), nullptr) << "the test file's editor was open";
    EXPECT_EQ(project.GetActiveTestFile()->GetBreakpoints(), std::vector<int>{1});
    EXPECT_EQ(project.GetGrammarFile()->GetText().value_or(QString()).remove('\r'),
              kExpressionGrammar.join('\n') + '\n');
    Shot("09-reopened");

    // The restored breakpoint is the parser's too: F5 builds and stops on line 2.
    ASSERT_NO_FATAL_FAILURE(CommandAndWait(ID_DEBUG_START, WM_PARSING_STOPPED));
    EXPECT_TRUE(m_main->IsParserPaused());
    auto* testEditor = dynamic_cast<CChildFrameWnd*>(project.GetActiveTestFile()->GetFrame());
    ASSERT_NE(testEditor, nullptr);
    EXPECT_EQ(testEditor->GetCaretLine(), 2);
    EXPECT_EQ(m_main->GetTaskList()->GetMessage(m_main->GetTaskList()->GetMessageCount() - 1)->GetMsgText(),
              u"Parsing stopped on the breakpoint.");
  }

  // C++ code generation through the "CPP files" dialog, its defaults kept but for the
  // test project's box, which the user ticks: the parser sources go into the project
  // folder, the test project into its Test folder. The test program, built with CMake
  // and g++ against the run-time library found next to the program, parses the saved
  // test file.
  void GenerateCppAndRunItsTestProgram() {
    const QString folder = m_projectFolder + "/";
    int dialogs = 0;
    m_main->SetCodeDialogRunner([&](CSourceFilesDialog& dialog) {
      ++dialogs;
      EXPECT_EQ(dialog.windowTitle(), "CPP files");
      dialog.OnInitDialog();
      auto* testProject =
          static_cast<QAbstractButton*>(dialog.GetDlgItem(CSourceFilesDialog::IDC_GENERATE_TEST_PROJECT));
      EXPECT_FALSE(testProject->isChecked());
      testProject->click();
      dialog.grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/10-cpp-files-dialog.png"));
      dialog.OnOK();
      return dialog.result();
    });
    m_main->UpdateCommandStates();
    ASSERT_TRUE(m_main->GetAction(ID_GENERATE_CPP)->isEnabled());
    m_main->OnCmdMsg(ID_GENERATE_CPP);
    m_main->SetCodeDialogRunner({});
    ASSERT_EQ(dialogs, 1);
    EXPECT_TRUE(m_prompt.questions().empty()) << m_prompt.questions().front().text.toStdString();
    // The parser class is the project's name as an identifier.
    const QString parser = CEditEx::CleanIdentifier(m_projectName);
    for (const QString& name :
         {parser + ".h", parser + ".cpp", parser + "Const.h", parser + "DataTable.h", parser + "DataTable.cpp",
          QStringLiteral("Test/Test.cpp"), QStringLiteral("Test/CMakeLists.txt")})
      EXPECT_TRUE(QFileInfo(folder + name).isFile()) << name.toStdString();
    const QString output = m_main->GetOutputView()->GetText();
    EXPECT_TRUE(output.contains("Source files were generated/updated successfully. Target folder: \"" + folder + "\""))
        << output.toStdString();
    EXPECT_TRUE(output.contains("Test project was successfully generated. Target folder: \"" + folder + "Test\""))
        << output.toStdString();
    // The command saved the project's files first: the test program reads the test file
    // as it was typed.
    EXPECT_FALSE(m_main->GetProjectController().AnyFileModified());
    Shot("10-cpp-generated");

    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("g++"));
    if (cmake.isEmpty() || compiler.isEmpty()) GTEST_SKIP() << "cmake or g++ is not installed";
    const QString build = QString::fromStdString(Path("test-program"));
    // Unoptimised: the grammar is small and the compile stays short.
    QStringList configure = {QStringLiteral("-S"),
                             folder + "Test",
                             QStringLiteral("-B"),
                             build,
                             QStringLiteral("-DCMAKE_CXX_COMPILER=") + compiler,
                             QStringLiteral("-DCMAKE_CXX_FLAGS=" TARVO_E2E_CXX_FLAGS)};
    if (!QStandardPaths::findExecutable(QStringLiteral("ninja")).isEmpty()) configure << QStringLiteral("-GNinja");
    ASSERT_NO_FATAL_FAILURE(Run(cmake, configure));
    ASSERT_NO_FATAL_FAILURE(Run(cmake, {QStringLiteral("--build"), build}));
    const QString output2 = Run(build + "/Test", {});
    EXPECT_TRUE(output2.contains("Parsing completed.")) << output2.toStdString();
  }

  // File > New twice: two more test files in the project's TestFiles folder, the last one
  // with an error. Batch parsing over all three, every file ticked in its dialog, parses
  // them in the project's order and reports each file and its result.
  void BatchParseTheTestFiles() {
    CProjectController& project = m_main->GetProjectController();
    ITextFile* first = project.GetActiveTestFile();
    ASSERT_NE(first, nullptr);
    std::vector<ITextFile*> tests = {first};
    const QStringList texts[] = {{QStringLiteral("(1 + 2) * (3 + 4)")}, {QStringLiteral("1 + * 2")}};
    for (const QStringList& text : texts) {
      std::vector<ITextFile*> before;
      project.GetFiles(before);
      m_main->OnCmdMsg(ID_FILE_NEW);
      std::vector<ITextFile*> after;
      project.GetFiles(after);
      ASSERT_EQ(after.size(), before.size() + 1);
      ITextFile* added = after.back();
      EXPECT_EQ(QFileInfo(added->GetPath()).absolutePath(), QFileInfo(first->GetPath()).absolutePath());
      ASSERT_NO_FATAL_FAILURE(TypeInto(added, text));
      tests.push_back(added);
    }
    std::vector<ITextFile*> offered;
    m_main->SetBatchDialogRunner([&](CFileListDlg& dialog) {
      dialog.OnInitDialog();
      for (const CFileListCtrlItem& item : dialog.GetItems()) offered.push_back(item.m_file);
      dialog.OnSelectAll();
      dialog.show();
      dialog.grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/11-batch-dialog.png"));
      dialog.OnOK();
      return IDOK;
    });
    m_main->GetOutputView()->ClearText();
    m_main->OnCmdMsg(ID_BATCH_PARSE);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return m_main->GetPendingCommand() == 0 && m_main->GetTestFilesMgr().IsQueueEmpty() &&
                 !m_main->IsParserActive() && !m_main->GetEngine().ParserIsActive() &&
                 !m_main->IsBatchWaitingForThread();
        },
        kPatienceMs));
    m_main->SetBatchDialogRunner({});
    EXPECT_EQ(offered, tests) << "every file but the grammar, in the project's order";

    // The build ran first; then the output names each file as it starts, and its result.
    QStringList report;
    bool built = false;
    for (const QString& line : m_main->GetOutputView()->GetText().split('\n')) {
      built = built || line.startsWith("Grammar has been parsed successfully.");
      if (line.startsWith("Parsing of the test file")) report << line;
    }
    EXPECT_TRUE(built) << m_main->GetOutputView()->GetText().toStdString();
    QStringList expected;
    for (ITextFile* file : tests) {
      expected << QStringLiteral("Parsing of the test file \"%1\" started...").arg(file->GetFileName());
      expected << (file == tests.back() ? QStringLiteral("Parsing of the test file stopped on unrecoverable ERROR.")
                                        : QStringLiteral("Parsing of the test file has been completed SUCCESSFULLY."));
    }
    EXPECT_EQ(report, expected);
    // Each file has its root in the stack with its result: two accepted, the last failed.
    std::vector<int> results;
    for (ParserTreeNode* node = m_main->GetEngine().GetTextParserTreeTop(); node; node = node->nextSibling)
      if (auto* root = dynamic_cast<ParserRootNode*>(node)) results.push_back(root->IconType());
    EXPECT_EQ(results, (std::vector<int>{kStackAccepted, kStackAccepted, kStackFailed}));
    EXPECT_EQ(m_main->GetParserStack()->topLevelItemCount(), 3);
    EXPECT_EQ(m_main->GetDebuggerLabel()->text().trimmed(), "stopped");
    m_main->GetPanel(ID_VIEW_PARSER_STACK)->raise();
    Shot("11-batch-parsed");
    // The batch's editors are writable again: the user fixes the failed file.
    ASSERT_NO_FATAL_FAILURE(TypeInto(tests.back(), {QStringLiteral("1 + 2")}));
    EXPECT_TRUE(tests.back()->IsModified());
    EXPECT_EQ(tests.back()->GetText().value_or(QString()).remove('\r'), "1 + 2\n");
    EXPECT_EQ(m_prompt.questions().size(), 0u) << m_prompt.questions().front().text.toStdString();
  }

  // Unsaved editors are asked about before the project closes, whether the program or
  // only the project closes; Cancel keeps the window, the project and its editors with
  // the typed text.
  void CancelTheSaveQuestionOfUnsavedEditors() {
    CProjectController& project = m_main->GetProjectController();
    ASSERT_TRUE(project.AnyFileModified());
    const QString typed = GrammarEditor()->GetText();
    const QByteArray onDisk = ReadFile(project.GetGrammarFile()->GetPath());
    const struct {
      const char* how;
      std::function<void()> close;
    } closes[] = {
        {"the program", [&] { EXPECT_FALSE(m_main->close()); }},
        {"the project", [&] { m_main->OnCmdMsg(ID_FILE_PROJECT_CLOSE); }},
        {"a new project", [&] { m_main->OnCmdMsg(ID_FILE_NEW_PROJECT); }},
    };
    m_main->SetDialogRunner([](QDialog& dialog) {
      dialog.accept();
      return static_cast<int>(QDialog::Accepted);
    });
    for (const auto& each : closes) {
      SCOPED_TRACE(each.how);
      const size_t asked = m_prompt.questions().size();
      m_prompt.AnswerMessageBox(IDCANCEL);
      each.close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_EQ(m_prompt.questions().size(), asked + 1);
      EXPECT_EQ(m_prompt.questions().back().text, "Would you like to save project files ?");
      EXPECT_EQ(m_prompt.questions().back().type, MB_YESNOCANCEL | MB_ICONQUESTION);
      EXPECT_TRUE(m_main->isVisible());
      EXPECT_TRUE(project.IsProjectOpen());
      EXPECT_EQ(project.GetProjectFilePath(), m_projectFile);
      ASSERT_NE(GrammarEditor(), nullptr);
      EXPECT_EQ(GrammarEditor()->GetText(), typed);
      EXPECT_TRUE(GrammarEditor()->IsModified());
      EXPECT_NE(project.GetActiveTestFile()->GetFrame(), nullptr);
      EXPECT_EQ(ReadFile(project.GetGrammarFile()->GetPath()), onDisk) << "nothing was written";
    }
    m_main->SetDialogRunner({});
    Shot("12-close-cancelled");
  }

  // Closing the program while the engine works: during a grammar build (its thread has
  // compiled and waits for the frame to take the completion) or a test parse paused on
  // its breakpoint. The close cancels and joins the worker, writes nothing the user
  // declined, and the window closes; the frame then goes without waiting on anything.
  void CloseWhileTheEngineWorks(bool duringBuild) {
    CProjectController& project = m_main->GetProjectController();
    GParserWrapper& engine = m_main->GetEngine();
    MainWindowMessageTarget& target = m_main->GetMessageTarget();
    // Build > Compile Grammar, which saves everything first; its thread compiles and
    // waits for the frame to take the completion, while the user edits the test file.
    const auto startBuild = [&](const QString& edit) {
      m_main->OnCmdMsg(ID_BUILD_PROJECT);
      ASSERT_EQ(m_main->GetPendingCommand(), ID_BUILD_PROJECT);
      ASSERT_TRUE(target.WaitForWaitingSenders(1, std::chrono::milliseconds(kPatienceMs)));
      ASSERT_NO_FATAL_FAILURE(TypeInto(project.GetActiveTestFile(), {edit}));
      ASSERT_EQ(target.WaitingSenders(), 1) << "the build still waits";
    };
    if (duringBuild) {
      ASSERT_NO_FATAL_FAILURE(startBuild(QStringLiteral("1 + 1")));
      Shot("13-closing-during-build", false);
      // Cancel keeps the window, and the build goes on to its report.
      m_prompt.AnswerMessageBox(IDCANCEL);
      const int completions = m_watcher->Count(WM_GRAMMAR_PARSING_COMPLETED);
      EXPECT_FALSE(m_main->close());
      EXPECT_EQ(m_prompt.questions().back().text, "Would you like to save project files ?");
      EXPECT_TRUE(m_main->isVisible());
      ASSERT_EQ(target.WaitingSenders(), 1);
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return m_watcher->Count(WM_GRAMMAR_PARSING_COMPLETED) > completions; }, kPatienceMs));
      EXPECT_TRUE(m_main->IsGrammarReady());
      EXPECT_TRUE(m_main->GetOutputView()->GetText().contains("Grammar has been parsed successfully."));
      // Another build; this time the user closes without saving.
      ASSERT_NO_FATAL_FAILURE(startBuild(QStringLiteral("2 * 2")));
    } else {
      ASSERT_NO_FATAL_FAILURE(SetBreakpointByMarginClick(project.GetActiveTestFile(), 2));
      ASSERT_NO_FATAL_FAILURE(CommandAndWait(ID_DEBUG_START, WM_PARSING_STOPPED));
      ASSERT_TRUE(engine.ParserIsActive());
      ASSERT_TRUE(m_main->IsParserPaused());
      Shot("13-closing-during-test-parse");
    }
    std::vector<std::pair<QString, QByteArray>> onDisk;
    std::vector<ITextFile*> files;
    project.GetFiles(files);
    for (ITextFile* file : files) onDisk.emplace_back(file->GetPath(), ReadFile(file->GetPath()));
    const bool unsaved = project.AnyFileModified() || project.IsProjectModified();
    EXPECT_EQ(unsaved, duringBuild);
    const size_t asked = m_prompt.questions().size();
    if (unsaved) m_prompt.AnswerMessageBox(IDNO);
    m_watcher.reset();
    EXPECT_TRUE(m_main->close());
    EXPECT_EQ(m_prompt.questions().size(), asked + (unsaved ? 1 : 0));
    EXPECT_EQ(m_main->GetMessageTarget().WaitingSenders(), 0);
    EXPECT_FALSE(engine.ParserIsActive());
    EXPECT_EQ(m_main->GetPendingCommand(), 0);
    EXPECT_FALSE(engine.GrammarValidAndDfaTablesReady());
    EXPECT_FALSE(project.IsProjectOpen());
    EXPECT_FALSE(m_main->isVisible());
    for (const auto& [path, bytes] : onDisk) EXPECT_EQ(ReadFile(path), bytes) << path.toStdString();
    // What is still queued for the closed window reaches nobody.
    QCoreApplication::processEvents();
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Closing the program while a large grammar compiles (Build > Compile Grammar, then the
  // close request at once): the build is cancelled and joined, its report never comes,
  // and the window closes.
  void CloseWhileALargeGrammarCompiles() {
    QFile large(QStringLiteral("/work/shared/bench/grammars/zetasql.grm"));
    if (!large.exists()) large.setFileName(QStringLiteral(TARVO_SOURCE_DIR "/engine/grammar/tests/grammars/MiniC.grm"));
    ASSERT_TRUE(large.open(QIODevice::ReadOnly)) << large.fileName().toStdString();
    CProjectController& project = m_main->GetProjectController();
    // As pasted over the grammar.
    project.GetGrammarFile()->SetText(QString::fromUtf8(large.readAll()));
    project.GetGrammarFile()->SetModified(true);
    const size_t asked = m_prompt.questions().size();
    m_main->OnCmdMsg(ID_BUILD_PROJECT);
    ASSERT_EQ(m_main->GetPendingCommand(), ID_BUILD_PROJECT);
    m_watcher.reset();
    EXPECT_TRUE(m_main->close());
    EXPECT_EQ(m_prompt.questions().size(), asked) << "the build command had saved everything";
    EXPECT_EQ(m_main->GetMessageTarget().WaitingSenders(), 0);
    EXPECT_EQ(m_main->GetPendingCommand(), 0);
    EXPECT_FALSE(m_main->GetEngine().GrammarValidAndDfaTablesReady());
    QCoreApplication::processEvents();
    const QString output = m_main->GetOutputView()->GetText();
    EXPECT_TRUE(output.contains("Grammar parsing started at:  ")) << output.toStdString();
    for (const char* report : {"Grammar has been parsed successfully.", "Errors detected while parsing grammar.",
                               "Grammar parsing was not completed."})
      EXPECT_FALSE(output.contains(report)) << output.toStdString();
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // --- Helpers ------------------------------------------------------------------------

  // The program starting: its main frame built and shown.
  void StartMainFrame() {
    m_main = std::make_unique<CMainFrame>(&m_prompt);
    ASSERT_EQ(m_main->OnCreate(), 0);
    m_main->GetProjectController().SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
    m_main->resize(1280, 860);
    m_main->show();
    m_watcher = std::make_unique<MessageWatcher>(m_main->GetMessageTarget());
  }

  // Runs a program to its end; a failure shows its output. The output.
  QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(kPatienceMs * 3)) << program.toStdString();
    const QString output = QString::fromLocal8Bit(process.readAll());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString() << "\n" << output.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << " " << arguments.join(' ').toStdString() << "\n"
                                     << output.toStdString();
    return output;
  }

  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // What the Stop command does before a new parse: the views let go of the old parse
  // tree before the engine forgets it.
  void ResetTestParse() {
    m_main->ResetParseViews(true, true);
    m_main->GetEngine().ResetTextParser();
  }

  // Opens the file's editor and replaces its text by typing the lines, each ended by Return.
  void TypeInto(ITextFile* file, const QStringList& lines) {
    ASSERT_TRUE(m_main->GetProjectController().ShowFileEditor(file));
    auto* editor = dynamic_cast<CChildFrameWnd*>(file->GetFrame());
    ASSERT_NE(editor, nullptr);
    // The editor control (ChildView.h and CommandIds.h cannot meet in one file).
    auto* view = editor->findChild<CRtEditCtrl*>();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    view->selectAll();
    QTest::keyClick(view, Qt::Key_Delete);
    for (const QString& line : lines) {
      QTest::keyClicks(view, line);
      QTest::keyClick(view, Qt::Key_Return);
    }
  }

  // Opens the file's editor and clicks the breakpoint margin beside the 1-based line.
  void SetBreakpointByMarginClick(ITextFile* file, int line) {
    ASSERT_TRUE(m_main->GetProjectController().ShowFileEditor(file));
    auto* editor = dynamic_cast<CChildFrameWnd*>(file->GetFrame());
    ASSERT_NE(editor, nullptr);
    auto* view = editor->findChild<QPlainTextEdit*>();
    ASSERT_NE(view, nullptr);
    QTextCursor cursor(view->document()->findBlockByNumber(line - 1));
    const int y = view->cursorRect(cursor).center().y();
    const QPoint inView(view->contentsRect().left() + 2, view->viewport()->y() + y);
    QWidget* margin = view->childAt(inView);
    ASSERT_NE(margin, nullptr);
    ASSERT_NE(margin, view->viewport());
    QTest::mouseClick(margin, Qt::LeftButton, {}, margin->mapFrom(view, inView));
  }

  CChildFrameWnd* GrammarEditor() const {
    ITextFile* grammar = m_main->GetProjectController().GetGrammarFile();
    return grammar ? dynamic_cast<CChildFrameWnd*>(grammar->GetFrame()) : nullptr;
  }

  // The main window as it looks now, as <name>.png in the screenshot folder. Tests run in
  // parallel and repeat each other's first steps, so the file is replaced atomically.
  // A step that must not let queued messages through takes it without delivering events.
  void Shot(const char* name, bool deliverEvents = true) {
    if (deliverEvents) QCoreApplication::processEvents();
    QSaveFile file(QStringLiteral(TARVO_SCREENSHOT_DIR "/%1.png").arg(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(m_main->grab().save(&file, "PNG"));
    ASSERT_TRUE(file.commit()) << name;
  }

  void CloseMainWindow() {
    if (!m_main) return;
    m_watcher.reset();
    ResetTestParse();
    m_main->GetProjectController().CloseProject();
    m_main->close();
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  testing::ScriptedPrompt m_prompt;
  std::unique_ptr<CMainFrame> m_main;
  std::unique_ptr<MessageWatcher> m_watcher;
  // The name the user gives the new project (the dialog proposes "NewProject").
  QString m_projectName = QStringLiteral("NewProject");
  QString m_projectFolder;
  QString m_projectFile;
};

TEST_F(Workflow, MainWindowOpensWithMenusToolbarsAndPanes) { OpenMainWindow(); }

TEST_F(Workflow, NewProjectOpensTheGrammarEditorThatTakesTheTypedGrammar) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  TypeExpressionGrammar();
}

TEST_F(Workflow, BuildCommandWritesTheReportWithTheStateCount) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  BuildGrammar("main-window-after-build");
}

TEST_F(Workflow, MissingSemicolonGivesTheSyntaxErrorInTheOutputAndTaskListAndADoubleClickFindsIt) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  BuildWithMissingSemicolon();
}

TEST_F(Workflow, DebugCommandsRunTheTestParseToTheEndAndStepWithABreakpoint) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  ASSERT_NO_FATAL_FAILURE(TypeTestText());
  ASSERT_NO_FATAL_FAILURE(BuildGrammar());
  ASSERT_NO_FATAL_FAILURE(TestParseToTheEnd());
  TestParseStepByStepWithBreakpoint();
}

TEST_F(Workflow, DfaTableCommandOpensTheAutomatonDiagramThatZoomsAndPrintsToPdf) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  ASSERT_NO_FATAL_FAILURE(BuildGrammar());
  OpenDiagramZoomAndPrint();
}

// Batch Parse on an unbuilt grammar builds it first, as the user finds it.
TEST_F(Workflow, BatchParsingReportsEveryTestFileOfAFolder) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  ASSERT_NO_FATAL_FAILURE(TypeTestText());
  BatchParseTheTestFiles();
}

TEST_F(Workflow, CppGenerationWritesAParserWhoseTestProgramAcceptsTheTestFile) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  ASSERT_NO_FATAL_FAILURE(TypeTestText());
  ASSERT_NO_FATAL_FAILURE(BuildGrammar());
  GenerateCppAndRunItsTestProgram();
}

// A project name with a blank and letters beyond ASCII: the folder and every path have
// them (the generated program finds its test file there), the parser class keeps only
// the identifier's letters.
TEST_F(Workflow, CppGenerationWorksInAProjectWhoseNameHasABlankAndUmlauts) {
  m_projectName = QString::fromUtf8("My Größe");
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  ASSERT_NO_FATAL_FAILURE(TypeTestText());
  ASSERT_NO_FATAL_FAILURE(BuildGrammar());
  GenerateCppAndRunItsTestProgram();
}

TEST_F(Workflow, SavedProjectReopensFromTheRecentListWithEditorsAndBreakpoints) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  ASSERT_NO_FATAL_FAILURE(TypeTestText());
  ASSERT_NO_FATAL_FAILURE(SaveProject());
  CloseAndReopenFromRecentList();
}

TEST_F(Workflow, ClosingWithUnsavedEditorsAsksAndCancelKeepsEverythingOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  CancelTheSaveQuestionOfUnsavedEditors();
}

TEST_F(Workflow, ClosingWhileTheGrammarBuildsOrATestParseRunsEndsTheWorkerCleanly) {
  for (bool duringBuild : {true, false}) {
    SCOPED_TRACE(duringBuild ? "during the build" : "during the test parse");
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    ASSERT_NO_FATAL_FAILURE(CreateNewProject());
    ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
    ASSERT_NO_FATAL_FAILURE(TypeTestText());
    ASSERT_NO_FATAL_FAILURE(CloseWhileTheEngineWorks(duringBuild));
    // The next run starts from an empty projects folder again.
    ASSERT_TRUE(QDir(m_projectFolder).removeRecursively());
  }
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  CloseWhileALargeGrammarCompiles();
}

}  // namespace
}  // namespace tarvolex::ide
