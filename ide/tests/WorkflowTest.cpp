// The whole workflow as a user goes through it, driven through the program's own objects
// offscreen: the main window, a new project, the grammar typed into its editor, the build,
// test parses, the automaton diagram, save, close and reopen from the recent list.
//
// Each step is one function of the fixture and saves a screenshot of the main window
// (see Shot); each test runs the steps up to the one it is about, so a failure names the
// step. The steps that need a command still being written are marked skipped with the
// command they wait for.
#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>
#include <vector>

#include "ide/diagram/DfaNodesFrame.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/DrawView.h"
#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/MainFrame.h"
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
    m_main = std::make_unique<CMainFrame>(&m_prompt);
    ASSERT_EQ(m_main->OnCreate(), 0);
    m_main->GetProjectController().SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
    m_main->resize(1280, 860);
    m_main->show();
    m_watcher = std::make_unique<MessageWatcher>(m_main->GetMessageTarget());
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

  // File > New project with the dialog's defaults: the projects root folder of the
  // settings, the proposed name, "vproj", preset on, the ANSI code page (1252 here).
  void CreateNewProject() {
    CProjectController& project = m_main->GetProjectController();
    const QString root = m_main->GetSettings().m_projectsRootFolder;
    ASSERT_FALSE(root.isEmpty());
    const QString name = project.MakeNewProjectName(root);
    EXPECT_EQ(name, "NewProject");
    m_projectFolder = QDir(root).filePath(name);
    m_projectFile = m_projectFolder + "/" + name + ".vproj";
    ASSERT_TRUE(project.CreateProject(m_projectFolder, name, m_projectFile, true, 1252));
    EXPECT_TRUE(QFile::exists(m_projectFile));
    EXPECT_TRUE(QFile::exists(m_projectFolder + "/" + name + ".grm"));
    EXPECT_TRUE(QDir(m_projectFolder + "/TestFiles").exists());
    ASSERT_NE(project.GetGrammarFile(), nullptr);
    ASSERT_NE(project.GetActiveTestFile(), nullptr);
    EXPECT_TRUE(m_main->GetOutputView()->GetText().contains("was created")) << m_main->GetOutputView()->GetText().toStdString();
    m_main->UpdateCommandStates();
    EXPECT_TRUE(m_main->GetAction(ID_BUILD_PROJECT)->isEnabled());

    // Both new files have their editors; the command then selects the first tab, the
    // grammar's, which shows the template grammar.
    CChildFrameWnd* editor = GrammarEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(project.GetActiveTestFile()->GetFrame(), nullptr);
    m_main->GetMdiArea()->setActiveSubWindow(m_main->GetMdiArea()->subWindowList().first());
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

  // Builds the grammar through the engine wrapper, as the build command will. Waits for
  // the frame to have handled the build's completion.
  void BuildGrammar(bool expectSuccess = true) {
    GParserWrapper& engine = m_main->GetEngine();
    m_main->ClearMessageViews();
    const int before = m_watcher->Count(WM_GRAMMAR_PARSING_COMPLETED);
    ASSERT_TRUE(engine.BindGrammarFile(m_main->GetProjectController().GetGrammarFile()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_watcher->Count(WM_GRAMMAR_PARSING_COMPLETED) > before; }, kPatienceMs));
    EXPECT_EQ(engine.GrammarValidAndDfaTablesReady(), expectSuccess);
    if (!expectSuccess) return;
    EXPECT_FALSE(engine.HasErrors());
    // Two operators, parentheses and numbers: 10 states with precedence settling the
    // conflicts, reported as warnings only.
    EXPECT_EQ(engine.GetDfaNodes().size(), 10u);
    CPINFOEXArray& codePages = const_cast<CPINFOEXArray&>(m_main->GetCodePages());
    ASSERT_TRUE(engine.InitEncodingTablesIfReady(codePages));
    ASSERT_TRUE(engine.SetActiveGrammarEncoding(m_main->GetProjectController().GetCodePage()));
    m_main->SetGrammarReady(true);
    Shot("main-window-after-build");
  }

  // The user deletes the ';' that ends the '+' token's line and builds: the syntax error
  // is the task list's row, the caret goes to it, and a double click on the row brings
  // the caret back there after it moved.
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
    ASSERT_TRUE(editor->GetText().contains(QStringLiteral("'\\+' Plus '+'\r\n")) ||
                editor->GetText().contains(QStringLiteral("'\\+' Plus '+'\n")));

    ASSERT_NO_FATAL_FAILURE(BuildGrammar(false));
    GParserWrapper& engine = m_main->GetEngine();
    EXPECT_TRUE(engine.HasErrors());
    CProfStudioTaskList* tasks = m_main->GetTaskList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tasks->GetMessageCount() > 0; }, kPatienceMs));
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
    // The offending token is selected, from its line and column on.
    EXPECT_EQ(editor->GetSelStart(), error->GetCoord0()->offset);
    EXPECT_EQ(editor->GetCaretLine(), line);
    EXPECT_TRUE(view->textCursor().hasSelection());
    EXPECT_EQ(view->document()->findBlock(editor->GetSelStart()).blockNumber() + 1, line);
    EXPECT_EQ(editor->GetSelStart() - view->document()->findBlock(editor->GetSelStart()).position() + 1, column);
    Shot("04-syntax-error");

    editor->CollapseSelection(true);
    view->moveCursor(QTextCursor::Start);
    ASSERT_EQ(editor->GetCaretLine(), 1);
    const QRect cell = tasks->visualRect(tasks->model()->index(row, 1));
    ASSERT_TRUE(cell.isValid());
    // A double click as the window system delivers it: a click, then the second press.
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(editor->GetSelStart(), error->GetCoord0()->offset);
    EXPECT_EQ(editor->GetCaretLine(), line);
    QTest::mouseDClick(tasks->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(editor->GetSelStart(), error->GetCoord0()->offset);
    EXPECT_EQ(editor->GetCaretLine(), line);
  }

  // Runs the test file to its end: accepted, the stack shows the finished tree.
  void TestParseToTheEnd() {
    GParserWrapper& engine = m_main->GetEngine();
    ITextFile* test = m_main->GetProjectController().GetActiveTestFile();
    ResetTestParse();
    ASSERT_TRUE(engine.BindTestFile(test));
    const int before = m_watcher->Count(WM_PARSING_COMPLETED);
    ASSERT_TRUE(engine.ParseText());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_watcher->Count(WM_PARSING_COMPLETED) > before; }, kPatienceMs));
    EXPECT_FALSE(m_main->IsParserActive());
    EXPECT_EQ(m_main->GetDebuggerLabel()->text().trimmed(), "stopped");
    EXPECT_TRUE(m_main->GetParserStack()->HasRootItem());
    Shot("05-test-parse-done");
  }

  // A breakpoint on line 2: the parse stops there, the stack panel shows the stack and
  // the debug commands follow the paused state; resuming runs it to the end.
  void TestParseStepByStepWithBreakpoint() {
    GParserWrapper& engine = m_main->GetEngine();
    ITextFile* test = m_main->GetProjectController().GetActiveTestFile();
    ASSERT_NO_FATAL_FAILURE(SetBreakpointByMarginClick(test, 2));
    EXPECT_EQ(test->GetBreakpoints(), std::vector<int>{1});  // the editor counts lines from 0
    ResetTestParse();
    ASSERT_TRUE(engine.BindTestFile(test));
    const int stops = m_watcher->Count(WM_PARSING_STOPPED);
    ASSERT_TRUE(engine.ParseText());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_watcher->Count(WM_PARSING_STOPPED) > stops; }, kPatienceMs));
    EXPECT_TRUE(m_main->IsParserActive());
    EXPECT_TRUE(m_main->IsParserPaused());
    EXPECT_EQ(m_main->GetDebuggerLabel()->text(), "  paused   ");
    // The stack at the stop: the first line reduced to one Expr (then the '+' shifted).
    CParserStackCtrl* stack = m_main->GetParserStack();
    ASSERT_TRUE(stack->HasRootItem());
    QTreeWidgetItem* root = stack->topLevelItem(0);
    ASSERT_GT(root->childCount(), 0);
    EXPECT_TRUE(root->child(0)->text(0).contains("Expr")) << root->child(0)->text(0).toStdString();
    // The breakpoint message went to the task list and the caret to line 2.
    CProfStudioTaskList* tasks = m_main->GetTaskList();
    ASSERT_GT(tasks->GetMessageCount(), 0);
    EXPECT_EQ(tasks->GetMessage(tasks->GetMessageCount() - 1)->GetMsgText(), u"Parsing stopped on the breakpoint.");
    auto* testEditor = dynamic_cast<CChildFrameWnd*>(test->GetFrame());
    ASSERT_NE(testEditor, nullptr);
    EXPECT_EQ(testEditor->GetCaretLine(), 2);
    m_main->UpdateCommandStates();
    EXPECT_TRUE(m_main->GetAction(ID_DEBUG_STOP_DEBUGGING)->isEnabled());
    m_main->GetPanel(ID_VIEW_PARSER_STACK)->raise();
    Shot("test-parse-paused");

    // Step by step: each step stops at the next wait point (the token read, then its
    // shift) and the stack follows; within a few steps '(' is on top.
    const auto top = [&] {
      QTreeWidgetItem* stackRoot = stack->topLevelItem(0);
      return stackRoot && stackRoot->childCount() > 0 ? stackRoot->child(stackRoot->childCount() - 1)->text(0)
                                                      : QString();
    };
    for (int step = 0; step < 4 && top() != "("; ++step) {
      const int before = m_watcher->Count(WM_PARSING_STOPPED);
      ASSERT_TRUE(engine.MakeStep());
      ASSERT_TRUE(QTest::qWaitFor([&] { return m_watcher->Count(WM_PARSING_STOPPED) > before; }, kPatienceMs));
      EXPECT_TRUE(m_main->IsParserPaused());
    }
    EXPECT_EQ(top(), "(");
    Shot("06-test-parse-stepped");

    const int ends = m_watcher->Count(WM_PARSING_COMPLETED);
    ASSERT_TRUE(engine.ParseText());  // resume
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_watcher->Count(WM_PARSING_COMPLETED) > ends; }, kPatienceMs));
    EXPECT_FALSE(m_main->IsParserActive());
  }

  // The automaton diagram opens in its own tab, zooms in its preview and prints to PDF.
  void OpenDiagramZoomAndPrint() {
    CDfaNodesFrame* frame = NewDiagramFrame(*m_main->GetMdiArea(), QStringLiteral("Dfa table"));
    ASSERT_NE(frame, nullptr);
    frame->GetDocument().BuildDfaDiagram(m_main->GetEngine().GetDfaNodes());
    // As the Dfa table command does: the diagram's caption is the time it was made.
    frame->GetDocument().SetCaption(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    frame->showMaximized();
    EXPECT_EQ(m_main->GetMdiArea()->activeSubWindow(), frame);
    EXPECT_FALSE(frame->GetDocument().GetObjects().empty());
    Shot("diagram");

    CDrawView& view = frame->GetView();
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
    if (test->GetBreakpoints().empty()) ASSERT_NO_FATAL_FAILURE(SetBreakpointByMarginClick(test, 2));
    EXPECT_TRUE(project.IsProjectModified()) << "a new breakpoint is a change of the project";
    ASSERT_TRUE(project.SaveFiles());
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

  // The program closes and starts again; the recent list reopens the project with its
  // editors and the test file's breakpoint.
  void CloseAndReopenFromRecentList() {
    const QString grammarPath = m_main->GetProjectController().GetGrammarFile()->GetPath();
    const QString testPath = m_main->GetProjectController().GetActiveTestFile()->GetPath();
    CloseMainWindow();
    m_main = std::make_unique<CMainFrame>(&m_prompt);
    ASSERT_EQ(m_main->OnCreate(), 0);
    m_main->resize(1280, 860);
    m_main->show();
    m_watcher = std::make_unique<MessageWatcher>(m_main->GetMessageTarget());
    CProjectController& project = m_main->GetProjectController();
    const QStringList recent = project.GetRecentFiles();
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(QFileInfo(recent.first()).canonicalFilePath(), QFileInfo(m_projectFile).canonicalFilePath());
    ASSERT_TRUE(project.OpenProject(recent.first()));
    ASSERT_NE(project.GetGrammarFile(), nullptr);
    ASSERT_NE(project.GetActiveTestFile(), nullptr);
    EXPECT_EQ(project.GetGrammarFile()->GetPath(), grammarPath);
    EXPECT_EQ(project.GetActiveTestFile()->GetPath(), testPath);
    EXPECT_NE(project.GetGrammarFile()->GetFrame(), nullptr) << "the grammar's editor was open";
    EXPECT_NE(project.GetActiveTestFile()->GetFrame(), nullptr) << "the test file's editor was open";
    EXPECT_EQ(project.GetActiveTestFile()->GetBreakpoints(), std::vector<int>{1});
    EXPECT_EQ(project.GetGrammarFile()->GetText().value_or(QString()).remove('\r'), kExpressionGrammar.join('\n') + '\n');
    Shot("09-reopened");
  }

  // --- Helpers ------------------------------------------------------------------------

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
  void Shot(const char* name) {
    QCoreApplication::processEvents();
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
  QString m_projectFolder;
  QString m_projectFile;
};

TEST_F(Workflow, MainWindowOpensWithMenusToolbarsAndPanes) { OpenMainWindow(); }

TEST_F(Workflow, NewProjectOpensTheGrammarEditorThatTakesTheTypedGrammar) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  TypeExpressionGrammar();
}

TEST_F(Workflow, TypedGrammarBuildsAndItsTestFileParsesToTheEndAndStepwise) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  ASSERT_NO_FATAL_FAILURE(TypeTestText());
  ASSERT_NO_FATAL_FAILURE(BuildGrammar());
  ASSERT_NO_FATAL_FAILURE(TestParseToTheEnd());
  TestParseStepByStepWithBreakpoint();
}

TEST_F(Workflow, AutomatonDiagramOpensZoomsAndPrintsToPdf) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  ASSERT_NO_FATAL_FAILURE(BuildGrammar());
  OpenDiagramZoomAndPrint();
}

TEST_F(Workflow, SavedProjectReopensFromTheRecentListWithEditorsAndBreakpoints) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  ASSERT_NO_FATAL_FAILURE(TypeTestText());
  ASSERT_NO_FATAL_FAILURE(SaveProject());
  CloseAndReopenFromRecentList();
}

// --- Steps that wait for their commands -----------------------------------------------

TEST_F(Workflow, BuildCommandWritesTheReportWithTheStateCount) {
  GTEST_SKIP() << "waits for the Build command (CMainFrame::BuildThenRun / OnBuildProject): today a stub that "
                  "writes no build report to the Output pane";
}

TEST_F(Workflow, MissingSemicolonGivesTheSyntaxErrorInTheTaskListAndADoubleClickFindsIt) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(CreateNewProject());
  ASSERT_NO_FATAL_FAILURE(TypeExpressionGrammar());
  BuildWithMissingSemicolon();
}

TEST_F(Workflow, MissingSemicolonGivesTheSyntaxErrorLineInTheOutputPane) {
  GTEST_SKIP() << "waits for the Build command (BuildThenRun): the Output pane's build report with the "
                  "syntax-error line comes from it";
}

TEST_F(Workflow, DebugCommandsRunTheTestParseToTheEndAndStepWithABreakpoint) {
  GTEST_SKIP() << "waits for the test-parse commands (F5 OnDebugStart, F10 OnDebugStepInto, stop): today stubs; the "
                  "engine-level parse is covered by TypedGrammarBuildsAndItsTestFileParsesToTheEndAndStepwise";
}

TEST_F(Workflow, DfaTableCommandOpensTheAutomatonDiagram) {
  GTEST_SKIP() << "waits for the Dfa table command (CMainFrame::OnDfaTable): today a stub; the diagram itself is "
                  "covered by AutomatonDiagramOpensZoomsAndPrintsToPdf";
}

TEST_F(Workflow, BatchParsingReportsEveryTestFileOfAFolder) {
  GTEST_SKIP() << "waits for the batch commands (OnBatchParse, OnBatchParseContinue) and the real CTestFilesMgr";
}

TEST_F(Workflow, CppGenerationWritesAParserWhoseTestProgramAcceptsTheTestFile) {
  GTEST_SKIP() << "waits for the code-generation command (OnGenerateFiles): the generated parser and test project, "
                  "built with CMake and g++ against the installed run-time, must accept the test file";
}

TEST_F(Workflow, NewProjectCommandAndRecentProjectCommandGoThroughTheirDialogs) {
  GTEST_SKIP() << "waits for the file commands (OnFileNewProject with the new-project dialog, OnOpenRecentProject): "
                  "today stubs; the steps call CProjectController directly with the dialog's defaults";
}

TEST_F(Workflow, ClosingWithUnsavedEditorsAsksAndCancelKeepsEverythingOpen) {
  GTEST_SKIP() << "waits for the close flows (CloseProjectWithPrompt, closeEvent): today "
                  "CProjectController::CanCloseProject answers true without asking";
}

}  // namespace
}  // namespace tarvolex::ide
