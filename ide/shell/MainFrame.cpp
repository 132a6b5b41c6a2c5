/*
 * Builds the main window and carries requests between its menus, panels, editors, project and
 * parser engine. OnCreate makes the actions first, then bars, panels, the layout and the tab
 * window, because later steps use what earlier ones made. Menu, toolbar and shortcut commands meet
 * in OnCmdMsg, which offers them to the active editor, the command table, an active diagram and
 * the frame's own handlers in turn, and QueryCommandState decides what is enabled. The engine,
 * files and views report through OnWindowMessage, which updates the views and the parse and
 * message flags. Both paths ask for a deferred refresh of the command states, so a run of events
 * costs one refresh.
 */
#include "ide/shell/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "engine/front/CItemRef.h"
#include "engine/front/GPMessage.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "ide/diagram/DfaNodesFrame.h"
#include "ide/shell/BarLayout.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/EditorFrameHooks.h"
#include "ide/shell/MdiTabSwitcher.h"
#include "ide/shell/MenuControlBar.h"
#include "ide/shell/OutputView.h"
#include "ide/shell/Resources.h"
#include "ide/shell/StatusBarLabel.h"
#include "ide/shell/ThinFrame.h"
#include "ide/text/ChildFrame.h"
#include "ide/text/QtPrompt.h"
#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {
namespace {

constexpr char kEditRefusedText[] =
    "Parsing is not completed. Please reset parser ( press \"Stop / Reset\" button ) in order to edit this file.";
constexpr char kDfaLimitsWarning[] =
    "\n\tWARNING: Some application settings exceed default limits. This may result in unstable functioning. "
    "Code: 0x%1\n";

// The standard toolbar stores this number as its barId, while its View command has another id;
// GetToolBar therefore accepts both.
constexpr int kStandardToolBarId = 0xE800;
constexpr int kMenuBarId = 2061;

}  // namespace

// The texts are all padded to eleven characters, which keeps their widths close in the label whose
// size CreateToolBars fixes. An unknown state gets the last label, so the result always has a text
// and colours.
DebuggerLabel DebuggerLabelOf(int state) {
  switch (state) {
    case kDebuggerStopped: return {"  stopped  ", 0x9C9C9C, 0xFFFFFF};
    case kDebuggerPaused: return {"  paused   ", 0x0000C0, 0x00FF00};
    case kDebuggerExecuting: return {" executing ", 0x646464, 0x00FF00};
    default: return {" undefined ", 0x000000, 0xFFFFFF};
  }
}

// Lines and columns count from 1 here, and either one at 0 or below means that there is no caret
// to show. CreateStatusBar passes 0, 0 for the blank form, and UpdateCaretPane ends with the same
// values for a window that is no editor.
QString CaretPaneText(int line, int column) {
  if (line > 0 && column > 0) return QStringLiteral(" Line: %1            Col: %2").arg(line).arg(column);
  return QStringLiteral(" Line:         Col:      ");
}

// The first text that is not empty wins, in the order text, tooltip, status tip.
// ID_FAKE_STATUS_BUTTON, for example, is added with no text and the tooltip "Parser state", so
// that becomes its text. If all three are empty the result is empty too.
QString CommandDisplayText(const QString& text, const QString& toolTip, const QString& statusTip) {
  if (!text.isEmpty()) return text;
  return toolTip.isEmpty() ? statusTip : toolTip;
}

// A prompt handed in stays the caller's; without one the frame makes and owns a QtPrompt, and
// m_prompt points to whichever is used. The project controller takes the message target and the
// dereferenced prompt, so those members must be declared before it: C++ initialises members in the
// order of the class, not of this list.
CMainFrame::CMainFrame(IPrompt* prompt)
    : m_ownPrompt(prompt ? nullptr : std::make_unique<QtPrompt>(this)),
      m_prompt(prompt ? prompt : m_ownPrompt.get()),
      m_messageTarget(
          [this](unsigned message, WPARAM wParam, LPARAM lParam) { return OnWindowMessage(message, wParam, lParam); }),
      m_projectController(m_messageTarget, *m_prompt) {
  setWindowTitle(QStringLiteral("Tarvolex"));
  setObjectName(QStringLiteral("MainFrame"));
  CPINFOEXArray::FillSystemCodePages(m_codePages, true, true);
  m_projectController.SetCodePages(&m_codePages);
  m_projectController.SetFrameFactory(this);
  m_testFilesMgr.SetProjectController(&m_projectController);
  m_editorSettings = m_settings.m_editorFont;
  m_engine.BindMainWindow(m_messageTarget);
  const int theme = LoadTheme(ID_THEME_STUDIO2005);
  // An id that is none of the four falls back to the 2005 theme. InstallTheme does nothing for an
  // id it has no look for, which would leave m_theme unset by the stored value and the window
  // without the theme's style and colours.
  const bool known = theme == ID_THEME_OFFICE2000 || theme == ID_THEME_OFFICEXP || theme == ID_THEME_OFFICE2003 ||
                     theme == ID_THEME_STUDIO2005;
  InstallTheme(known ? theme : ID_THEME_STUDIO2005);
}

namespace {

// A theme's look: a Qt style and the window and highlight colours over its palette.
struct ThemeLook {
  int id;
  const char* style;
  QRgb window;
  QRgb highlight;
};
// Entries are found by id, so their order is free. The colours have no alpha byte, and QColor
// built from a QRgb ignores alpha, so they come out opaque. A theme added here must also be added
// to the lists of theme ids in the constructor, CreateActions, CreateMenus and
// UpdateCommandStates.
constexpr ThemeLook kThemes[] = {
    {ID_THEME_OFFICE2000, "Windows", 0xD4D0C8, 0x0A246A},
    {ID_THEME_OFFICEXP, "Fusion", 0xECE9D8, 0x316AC5},
    {ID_THEME_OFFICE2003, "Fusion", 0xC3DAF9, 0x3169C6},
    {ID_THEME_STUDIO2005, "Fusion", 0xEEEDE5, 0x3399FF},
};

}  // namespace

// Looks the id up in kThemes and leaves everything as it is when there is no match. It may run
// repeatedly: the constructor calls it for the bare frame, OnCreate again for the widgets made
// since, and OnTheme for a change by the user.
void CMainFrame::InstallTheme(int id) {
  for (const ThemeLook& look : kThemes) {
    if (look.id != id) continue;
    m_theme = id;
    // When Qt cannot make the style, the previous one stays in use and just the colours below
    // change.
    if (QStyle* style = QStyleFactory::create(QString::fromLatin1(look.style))) {
      style->setParent(this);
      QStyle* old = m_themeStyle;
      setStyle(style);
      // A style set on a widget does not reach its children in Qt, so each existing one gets it
      // explicitly. Widgets made after this call keep the application's style until InstallTheme
      // runs again.
      for (QWidget* child : findChildren<QWidget*>()) child->setStyle(style);
      m_themeStyle = style;
      // Widgets do not own the style set on them and hold a plain pointer to it, so the old style
      // may go only after the frame and its children have the new one.
      delete old;
    }
    // The palette starts from the style's standard one and not from the current palette, so
    // colours of the previous theme do not linger.
    QPalette palette = m_themeStyle ? m_themeStyle->standardPalette() : QPalette();
    palette.setColor(QPalette::Window, QColor(look.window));
    palette.setColor(QPalette::Button, QColor(look.window));
    palette.setColor(QPalette::Highlight, QColor(look.highlight));
    setPalette(palette);
    return;
  }
}

void CMainFrame::OnTheme(int id) {
  // Qt has already toggled the checkable action when the click gets here, so choosing the current
  // theme again clears its mark. The refresh that OnCmdMsg asks for afterwards sets the mark from
  // m_theme again.
  if (id == m_theme) return;  // the current theme again: nothing changes
  InstallTheme(id);
  SaveTheme(id);
  ApplyDockOptions();  // docking by the theme follows it
  RecalcAndRepaint();
  RequestStateUpdate();
}

CMainFrame::~CMainFrame() {
  // Note [shut-down]: a build that runs is told to stop, the target releases every
  // waiting sender and answers later ones at once, and only then does the engine (a
  // member) end its threads and join them.
  m_engine.GrammarBuildAllowed() = false;
  // From here no handler of the frame should be needed by another thread, which matters because
  // the statements below take apart the views that OnWindowMessage uses.
  m_messageTarget.Close();
  // The tab window stops reporting before the frame's members go.
  delete m_tabSwitcher;
  // RefreshTabTips tests this pointer, so a call during the rest of the teardown must find null
  // and not the deleted object.
  m_tabSwitcher = nullptr;
  // The tab window reports its last activation while Qt destroys it, after our members.
  if (m_wndMdiArea) m_wndMdiArea->disconnect(this);
  // The task list frees its messages while the engine still exists.
  if (m_wndTaskList) m_wndTaskList->Clear();
}

// ---------------------------------------------------------------------------------------
// Creation

int CMainFrame::OnCreate(const ProgressCallback& progress) {
  // The callback may be empty; the steps then run without reporting their texts.
  auto show = [&progress](const char* text) {
    if (progress) progress(QString::fromLatin1(text));
  };
  // 1: title set by the constructor. 2: the command manager (our actions).
  show("Initializing the Command Manager ...");
  // Must come before the menus and toolbars, which fetch their actions with at() and would throw
  // for an id that is not there yet.
  CreateActions();

  // 3: menu bar and toolbars.
  show("Creating toolbars ...");
  CreateMenus();
  if (!CreateToolBars()) return -1;
  // The state label is made by CreateToolBars, and SetDebuggerState uses it without a null test,
  // so this cannot move further up.
  SetDebuggerState(kDebuggerStopped);
  // 4: every action without its text takes its tooltip, or its status-line text.
  for (auto& [id, action] : m_actions)
    action->setText(CommandDisplayText(action->text(), action->toolTip(), action->statusTip()));

  // 5: panels.
  show("Creating dockable panels ...");
  // A result of -1 ends the creation early. m_created then stays false, which keeps
  // RequestStateUpdate from queuing any refresh of a half-built frame.
  if (!CreatePanels()) return -1;

  // 6: status bar.
  if (!CreateStatusBar()) return -1;

  // 7: every bar may dock on every side.
  show("Configuring bars ...");
  ApplyDockOptions();
  // Gives the lower left corner to the left area, so the left panels reach down to the status bar
  // and the bottom panels begin to their right.
  setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);

  // 8: saved layout, else the default one.
  show("Loading last state ...");
  // Qt's restoreState matches bars and panels by object name, so all of them must exist and be
  // named before the saved layout is read.
  m_layoutRestored = LoadBarState();
  if (!m_layoutRestored) DockDefaultLayout(progress);

  // 9: the MDI tab window.
  m_wndMdiArea = new QMdiArea(this);
  m_wndMdiArea->setObjectName(QStringLiteral("MdiTabs"));
  // The tab settings below are made in either view mode, so they are already in place when
  // SetStandardMdi later switches from windows to tabs.
  m_wndMdiArea->setViewMode(m_standardMdi ? QMdiArea::SubWindowView : QMdiArea::TabbedView);
  m_wndMdiArea->setTabsClosable(true);
  m_wndMdiArea->setTabsMovable(true);
  m_wndMdiArea->setDocumentMode(true);
  setCentralWidget(m_wndMdiArea);
  m_tabSwitcher = new CProfStudioMdiTabSwitcher(*m_wndMdiArea, m_messageTarget);
  m_tabSwitcher->SetContextMenu([this](QTabBar* bar, const QPoint& at) { PopupBarContextMenu(bar, at); });
  // The lambda reads the project tree without a null test; it relies on CreatePanels having run in
  // step 5.
  m_tabSwitcher->SetKindIcons([this](int kind) { return m_wndProjectTree->GetFileKindIcon(kind); });
  // The menu bar was made in step 3, before the MDI area existed, and is told of it here.
  if (CProfStudioMenuControlBar* menuBar = GetMenuControlBar()) menuBar->SetMdiArea(m_wndMdiArea);
  SetCommandIcon(ID_FILE_OPEN, IDI_OPEN_FILES);

  // 10: engine binding, settings into the engine, the update check.
  m_wndParserStack->SetParser(&m_engine);
  // Runs after the parse stack, the panels and the MDI area exist, so the settings reach the
  // engine, the stack's font and the editors in one call.
  ApplyDebugOptions();
  m_updateManager.StartCheck();

  // 11: automaton limits above their defaults are reported.
  const int limits = m_engine.SetDfaTableLimits();
  // A result of 1 means there is nothing to report. Any other value travels as lParam, and the
  // handler in OnWindowMessage prints it in hexadecimal in the output panel.
  if (limits != 1) m_messageTarget.PostMessage(WM_DFA_LIMITS_WARNING, 0, limits);

  InstallTheme(m_theme);  // the bars made above take the theme too
  // Opens the way for RequestStateUpdate, which ignores requests until now. Those made during
  // creation were dropped, so the first refresh is called directly.
  m_created = true;
  UpdateCommandStates();
  return 0;
}

// Makes one command: every way of triggering it, by menu, toolbar or shortcut, ends in OnCmdMsg
// with its id. The id must be new, because a second action under the same id would take the first
// one's place in m_actions and the first would get no more state updates.
QAction* CMainFrame::AddAction(int id, const QString& text, const QString& toolTip, const QString& statusTip,
                               const QKeySequence& shortcut) {
  auto* action = new QAction(text, this);
  action->setData(id);
  action->setObjectName(QStringLiteral("Command%1").arg(id));
  // With no tooltip set, QAction derives one from the text, so commands given just a text still
  // show something on a toolbar.
  if (!toolTip.isEmpty()) action->setToolTip(toolTip);
  action->setStatusTip(statusTip);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id); });
  // Shortcuts work whether or not a menu shows the action (Edit is hidden without a document).
  addAction(action);
  // The menus, the toolbars and UpdateCommandStates all find the action through this map.
  m_actions[id] = action;
  return action;
}

// Adds the actions first and the handlers after them. A command served by DispatchFileCommand
// needs no entry in m_handlers; one that neither the command table, an editor nor a diagram knows
// needs an entry there, both to run and to be enabled.
void CMainFrame::CreateActions() {
  // File and project.
  AddAction(ID_FILE_NEW_PROJECT, "New &Project...", "New project", "Create a new project");
  AddAction(ID_FILE_PROJECT_OPEN, "&Open Project...", "Open project", "Open an existing project");
  AddAction(ID_FILE_PROJECT_CLOSE, "&Close Project", "Close project", "Close the project");
  AddAction(ID_FILE_OPENSAMPLES, "Open &Sample Project...", "Open sample project", "Open a sample project");
  AddAction(ID_EXPLORE_SAMPLES_FOLDER, "E&xplore Samples Folder", "Explore samples folder", "Show the samples folder");
  AddAction(ID_FILE_NEW, "&New Test File", "New test file", "Add a new test file to the project",
            QKeySequence(Qt::CTRL | Qt::Key_N));
  AddAction(ID_FILE_OPEN, "&Open Files...", "Open files", "Add existing files to the project");
  AddAction(ID_FILE_CLOSE, "&Close", "Close", "Close the active document");
  AddAction(ID_FILE_SAVE, "&Save", "Save", "Save the active document", QKeySequence(Qt::CTRL | Qt::Key_S));
  AddAction(ID_FILE_SAVE_AS, "Save &As...", "Save as", "Save the active document under a new name");
  AddAction(ID_FILE_SAVE_ALL, "Save A&ll", "Save all", "Save every file of the project",
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  AddAction(ID_FILE_PRINT, "&Print...", "Print", "Print the active document", QKeySequence(Qt::CTRL | Qt::Key_P));
  AddAction(ID_FILE_PRINT_SETUP, "P&rint Setup...", "Print setup", "Change the printer and printing options");
  // Stays disabled for good, because UpdateCommandStates skips this id.
  AddAction(ID_RECENT_PROJECTS_LIST, "<Recent Projects List>")->setEnabled(false);
  // The slots must have consecutive ids: DispatchFileCommand subtracts the first id to get the
  // index, so ID_PROJ_MRU_FILE1 + 3 stands for index 3, the fourth recent project. They have no
  // text at this point.
  for (int i = 0; i < 16; ++i) AddAction(ID_PROJ_MRU_FILE1 + i, QString());
  AddAction(ID_APP_EXIT, "E&xit", "Exit", "Quit the application");
  AddAction(ID_PROJECT_PROPERTIES, "&Options...", "Options", "Change the environment's options");

  // Edit: handled by the editor frame.
  AddAction(ID_EDIT_UNDO, "&Undo", "Undo", "Undo the last action")
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
  AddAction(ID_EDIT_CUT, "Cu&t", "Cut", "Cut the selection")
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
  AddAction(ID_EDIT_COPY, "&Copy", "Copy", "Copy the selection")
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
  AddAction(ID_EDIT_PASTE, "&Paste", "Paste", "Insert the clipboard contents")
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
  AddAction(ID_EDIT_CLEAR, "&Delete", "Delete", "Delete the selection");
  AddAction(ID_EDIT_SELECT_ALL, "Select &All", "Select all", "Select the whole document",
            QKeySequence(Qt::CTRL | Qt::Key_A));
  AddAction(ID_EDIT_FIND, "&Find", "Find", "Find text", QKeySequence(Qt::CTRL | Qt::Key_F));
  AddAction(ID_EDIT_REPLACE, "R&eplace", "Replace", "Replace text", QKeySequence(Qt::CTRL | Qt::Key_H));
  AddAction(ID_EDIT_GOTO, "&Go To ...", "Go to", "Go to a line", QKeySequence(Qt::CTRL | Qt::Key_G));
  AddAction(ID_SELECT_ACTIVE_TEST_FILE, "Select Active test file");
  AddAction(ID_SELECT_GRAMMAR_FILE, "Select Grammar file");

  // Build and code generation.
  AddAction(ID_BUILD_PROJECT, "&Compile Grammar", "Compile grammar", "Compile the project's grammar");
  AddAction(ID_BUILD_CANCEL, "C&ancel Build", "Cancel build", "Stop the grammar build");
  AddAction(ID_DFA_TABLE, "&Automaton View", "Automaton view", "Show the automaton diagram");
  AddAction(ID_GENERATE_FILES, "&Generate", "Generate", "Generate parser sources");
  AddAction(ID_GENERATE_CPP, "C++");
  AddAction(ID_GENERATE_JAVA, "Java");
  AddAction(ID_GENERATE_CSHARP, "C#");
  AddAction(ID_GENERATE_VBNET, "VB.NET");

  // Test parse.
  AddAction(ID_DEBUG_START, "&Parse", "Parse", "Start or resume the test parse", QKeySequence(Qt::Key_F5));
  AddAction(ID_DEBUG_BREAK_ALL, "&Break", "Break", "Pause the test parse",
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Pause));
  AddAction(ID_DEBUG_STOP_DEBUGGING, "&Stop / Reset", "Stop / Reset", "Stop and reset the test parse",
            QKeySequence(Qt::SHIFT | Qt::Key_F5));
  AddAction(ID_DEBUG_STEP_INTO, "S&tep", "Step", "Parse one step")
      ->setShortcuts({QKeySequence(Qt::Key_F10), QKeySequence(Qt::Key_F11)});
  AddAction(ID_DEBUG_CLEAR_ALL_BREAKPOINTS, "&Clear All Breakpoints", "Clear all breakpoints",
            "Remove every breakpoint of the active file", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9));
  AddAction(ID_BATCH_PARSE, "Batch P&arse", "Batch parse", "Parse every test file marked for batch parsing");
  AddAction(ID_BATCH_PARSE_CONTINUE, "C&ontinue Batch Parse", "Continue batch parse",
            "Continue the batch parse with the next file");
  AddAction(ID_FAKE_STATUS_BUTTON, QString(), "Parser state");

  // View, theme and tabs.
  AddAction(ID_VIEW_TOOLBAR, "&Standard", "Standard toolbar", "Show or hide the toolbar")->setCheckable(true);
  AddAction(ID_VIEW_DEBUG_TOOLBAR, "&Debug", "Debug toolbar", "Show or hide the toolbar")->setCheckable(true);
  AddAction(ID_VIEW_BUILD_TOOLBAR, "&Build", "Build toolbar", "Show or hide the toolbar")->setCheckable(true);
  AddAction(ID_VIEW_STATUS1_TOOLBAR, "Parser S&tate", "Parser state toolbar", "Show or hide the toolbar")
      ->setCheckable(true);
  AddAction(ID_VIEW_PARSER_STACK, "Parser Stac&k", "Parser Stack", "Show the parse stack");
  AddAction(ID_VIEW_PROJECT_FILES, "Project &Files", "Project Files", "Show the project's files");
  AddAction(ID_VIEW_TASK_LIST, "Parser &Task List", "Parser Task List", "Show the messages",
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
  AddAction(ID_VIEW_OUTPUT, "&Output", "Output", "Show the output", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
  AddAction(ID_THEME_OFFICE2000, "Switch to Microsoft Office 2000 theme")->setCheckable(true);
  AddAction(ID_THEME_OFFICEXP, "Switch to Microsoft Office XP theme")->setCheckable(true);
  AddAction(ID_THEME_OFFICE2003, "Switch to Microsoft Office 2003 theme")->setCheckable(true);
  AddAction(ID_THEME_STUDIO2005, "Switch to Visual Studio 2005 theme")->setCheckable(true);
  AddAction(ID_STANDARD_MDI, "Use standard MDI interface")->setCheckable(true);
  AddAction(ID_TABBED_MDI, "Use tabbed MDI interface")->setCheckable(true);
  AddAction(ID_CLOSE_ALL_DOCUMENTS, "&Close All Documents", "Close all documents", "Close all documents");
  AddAction(ID_MDI_TABS_TOP, "Align MDI tabs window at top")->setCheckable(true);
  AddAction(ID_MDI_TABS_BOTTOM, "Align MDI tabs window at bottom")->setCheckable(true);
  AddAction(ID_MDI_TABS_LEFT, "Align MDI tabs window at left")->setCheckable(true);
  AddAction(ID_MDI_TABS_RIGHT, "Align MDI tabs window at right")->setCheckable(true);
  AddAction(ID_MDI_TABS_CLOSE_BUTTON, "Show close button")->setCheckable(true);
  AddAction(ID_MDI_TABS_HELP_BUTTON, "Show context help button")->setCheckable(true);
  AddAction(ID_WINDOW_CASCADE, "&Cascade");
  AddAction(ID_WINDOW_TILE_HORZ, "Tile &horizontally");
  AddAction(ID_WINDOW_TILE_VERT, "Tile &vertically");
  AddAction(ID_WINDOW_ARRANGE, "&Arrange icons");
  AddAction(ID_NEXT_PANE, "Ne&xt Pane", "Next pane", "Activate the next window", QKeySequence(Qt::Key_F6));
  AddAction(ID_PREV_PANE, "Pre&vious Pane", "Previous pane", "Activate the previous window",
            QKeySequence(Qt::SHIFT | Qt::Key_F6));

  // Help.
  AddAction(ID_HELP_CONTENTS, "&Contents", "Help contents", "Show the help");
  AddAction(ID_HELP_HOMEPAGE, "&Home Page", "Home page", "Open the product's home page");
  AddAction(ID_HELP_SUPPORT, "&Support", "Support", "Write to the support");
  AddAction(ID_HELP_ABOUT, "&About Tarvolex...", "About", "Show the program's version");

  // The frame's own handlers (the table's commands go to DispatchFileCommand).
  CreateViewCommands();
  // The id is captured by value because the handler runs long after the loop variable is gone.
  for (int id : {ID_GENERATE_CPP, ID_GENERATE_JAVA, ID_GENERATE_CSHARP, ID_GENERATE_VBNET})
    m_handlers[id] = [this, id] { OnGenerateFiles(id); };
  m_handlers[ID_STANDARD_MDI] = [this] { SetStandardMdi(true); };
  m_handlers[ID_TABBED_MDI] = [this] { SetStandardMdi(false); };
  m_handlers[ID_CLOSE_ALL_DOCUMENTS] = [this] { OnCloseAllDocuments(); };
  // The tab window's side and its buttons; Qt shows no help button, the bit is only kept.
  static constexpr QTabWidget::TabPosition kTabSides[] = {QTabWidget::North, QTabWidget::South, QTabWidget::West,
                                                          QTabWidget::East};
  // The four side ids must be consecutive and in the order of kTabSides: side 2 is
  // ID_MDI_TABS_LEFT and gives West. UpdateCommandStates spells out the same order for the check
  // marks, so a change here needs one there.
  for (int side = 0; side < 4; ++side)
    m_handlers[ID_MDI_TABS_TOP + side] = [this, side] {
      m_wndMdiArea->setTabPosition(kTabSides[side]);
      RecalcAndRepaint();
    };
  // The exclusive or flips just the one bit, so each choice of the command turns the button on or
  // off and leaves the other bit alone.
  m_handlers[ID_MDI_TABS_CLOSE_BUTTON] = [this] { m_tabStyle ^= kTabStyleCloseButton; ApplyTabStyle(); };
  m_handlers[ID_MDI_TABS_HELP_BUTTON] = [this] { m_tabStyle ^= kTabStyleHelpButton; ApplyTabStyle(); };
  m_handlers[ID_WINDOW_CASCADE] = [this] { m_wndMdiArea->cascadeSubWindows(); };
  m_handlers[ID_WINDOW_TILE_HORZ] = [this] { m_wndMdiArea->tileSubWindows(); };
  m_handlers[ID_WINDOW_TILE_VERT] = [this] { m_wndMdiArea->tileSubWindows(); };
  m_handlers[ID_NEXT_PANE] = [this] { m_wndMdiArea->activateNextSubWindow(); };
  m_handlers[ID_PREV_PANE] = [this] { m_wndMdiArea->activatePreviousSubWindow(); };
  // Going through close() sends the window a close event, so leaving by the menu takes the same
  // path as closing the window with its own button.
  m_handlers[ID_APP_EXIT] = [this] { close(); };
  // Themes map to Qt styles; one look for now, the choice is accepted.
  for (int id : {ID_THEME_OFFICE2000, ID_THEME_OFFICEXP, ID_THEME_OFFICE2003, ID_THEME_STUDIO2005})
    m_handlers[id] = [this, id] { OnTheme(id); };
  // Code generation is always enabled (outside the table).
  m_handlers[ID_GENERATE_FILES] = [] {};
}

void CMainFrame::CreateMenus() {
  m_wndMenuBar = new CProfStudioMenuControlBar(this);
  setMenuBar(m_wndMenuBar);
  // Uses at(), so an id without an action throws here instead of putting a null action into a
  // menu.
  auto action = [this](int id) { return m_actions.at(id); };

  QMenu* file = m_wndMenuBar->addMenu("&File");
  for (int id : {ID_FILE_NEW_PROJECT, ID_FILE_PROJECT_OPEN, ID_FILE_PROJECT_CLOSE}) file->addAction(action(id));
  file->addSeparator();
  for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE}) file->addAction(action(id));
  file->addSeparator();
  for (int id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_SAVE_ALL}) file->addAction(action(id));
  file->addSeparator();
  for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_SETUP}) file->addAction(action(id));
  file->addSeparator();
  for (int id : {ID_FILE_OPENSAMPLES, ID_EXPLORE_SAMPLES_FOLDER}) file->addAction(action(id));
  QMenu* recent = file->addMenu("Recent Projects");
  recent->addAction(action(ID_RECENT_PROJECTS_LIST));  // replaced by the projects before it opens
  file->addSeparator();
  file->addAction(action(ID_APP_EXIT));

  // Kept in a member because WM_ACTIVE_TAB_CHANGED shows or hides the whole menu as documents come
  // and go.
  m_editMenu = m_wndMenuBar->addMenu("&Edit");
  m_editMenu->addAction(action(ID_EDIT_UNDO));
  m_editMenu->addSeparator();
  for (int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_SELECT_ALL})
    m_editMenu->addAction(action(id));
  m_editMenu->addSeparator();
  for (int id : {ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_GOTO}) m_editMenu->addAction(action(id));
  m_editMenu->addSeparator();
  for (int id : {ID_SELECT_ACTIVE_TEST_FILE, ID_SELECT_GRAMMAR_FILE}) m_editMenu->addAction(action(id));
  // Menu 128 has no Edit menu: it shows while a document is active (menu 129).
  m_editMenu->menuAction()->setVisible(false);

  QMenu* view = m_wndMenuBar->addMenu("&View");
  QMenu* toolbars = view->addMenu("&Toolbars");
  for (int id : {ID_VIEW_TOOLBAR, ID_VIEW_BUILD_TOOLBAR, ID_VIEW_DEBUG_TOOLBAR, ID_VIEW_STATUS1_TOOLBAR})
    toolbars->addAction(action(id));
  for (int id : {ID_VIEW_PROJECT_FILES, ID_VIEW_PARSER_STACK, ID_VIEW_OUTPUT, ID_VIEW_TASK_LIST})
    view->addAction(action(id));
  view->addSeparator();
  QMenu* themes = view->addMenu("T&heme");
  for (int id : {ID_THEME_OFFICE2000, ID_THEME_OFFICEXP, ID_THEME_OFFICE2003, ID_THEME_STUDIO2005})
    themes->addAction(action(id));
  QMenu* docking = view->addMenu("&Docking");
  for (int id : {ID_DOCKING_BY_THEME, ID_DOCKING_STUDIO2003, ID_DOCKING_STUDIO2005}) docking->addAction(action(id));
  view->addSeparator();
  for (int id : {ID_STANDARD_MDI, ID_TABBED_MDI}) view->addAction(action(id));
  QMenu* tabs = view->addMenu("MDI &tabs");
  // Walks the ids as one unbroken range, from the four sides to the two buttons. A gap in the
  // numbering would make at() throw.
  for (int id = ID_MDI_TABS_TOP; id <= ID_MDI_TABS_HELP_BUTTON; ++id) {
    if (id == ID_MDI_TABS_CLOSE_BUTTON) tabs->addSeparator();
    tabs->addAction(action(id));
  }

  QMenu* project = m_wndMenuBar->addMenu("&Project");
  for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE_ALL}) project->addAction(action(id));
  project->addSeparator();
  project->addAction(action(ID_PROJECT_PROPERTIES));

  QMenu* build = m_wndMenuBar->addMenu("&Build");
  for (int id : {ID_BUILD_PROJECT, ID_BUILD_CANCEL}) build->addAction(action(id));
  build->addSeparator();
  QMenu* generate = build->addMenu("&Generate");
  for (int id : {ID_GENERATE_CPP, ID_GENERATE_JAVA, ID_GENERATE_CSHARP, ID_GENERATE_VBNET})
    generate->addAction(action(id));
  build->addSeparator();
  build->addAction(action(ID_DFA_TABLE));

  QMenu* debug = m_wndMenuBar->addMenu("&Debug");
  for (int id : {ID_DEBUG_START, ID_DEBUG_BREAK_ALL, ID_DEBUG_STOP_DEBUGGING}) debug->addAction(action(id));
  debug->addSeparator();
  debug->addAction(action(ID_DEBUG_STEP_INTO));
  debug->addSeparator();
  debug->addAction(action(ID_DEBUG_CLEAR_ALL_BREAKPOINTS));
  debug->addSeparator();
  for (int id : {ID_BATCH_PARSE, ID_BATCH_PARSE_CONTINUE}) debug->addAction(action(id));

  m_windowMenu = m_wndMenuBar->addMenu("&Window");
  m_windowMenu->addAction(action(ID_CLOSE_ALL_DOCUMENTS));
  m_windowMenu->addSeparator();
  for (int id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT, ID_WINDOW_ARRANGE})
    m_windowMenu->addAction(action(id));
  m_windowMenu->addSeparator();

  QMenu* help = m_wndMenuBar->addMenu("&Help");
  help->addAction(action(ID_HELP_CONTENTS));
  help->addSeparator();
  for (int id : {ID_HELP_HOMEPAGE, ID_HELP_SUPPORT}) help->addAction(action(id));
  help->addSeparator();
  help->addAction(action(ID_HELP_ABOUT));

  // States are refreshed and the menu prepared before any menu opens.
  for (QMenu* menu : m_wndMenuBar->findChildren<QMenu*>())
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
      // Refreshes at once instead of through RequestStateUpdate, since the menu is about to be
      // drawn and a queued refresh would come too late. The surrounding loop sees submenus as
      // well, because findChildren searches recursively, but it reaches only menus that exist by
      // now; that is why it stands at the end.
      UpdateCommandStates();
      OnPreparePopupMenu(menu);
    });
}

bool CMainFrame::CreateToolBars() {
  auto makeBar = [this](const QString& title, int id) {
    auto* bar = new QToolBar(title, this);
    // The object name is the key under which saveState and restoreState know the bar. It must stay
    // unique and unchanged, or a saved layout no longer finds the bar.
    bar->setObjectName(title);
    bar->setProperty("barId", id);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bar;
  };
  // Toolbar images from the style; the texts show as tooltips.
  const std::pair<int, QStyle::StandardPixmap> icons[] = {
      {ID_FILE_NEW_PROJECT, QStyle::SP_FileIcon},
      {ID_FILE_PROJECT_OPEN, QStyle::SP_DirOpenIcon},
      {ID_FILE_SAVE_ALL, QStyle::SP_DriveHDIcon},
      {ID_FILE_NEW, QStyle::SP_FileDialogNewFolder},
      {ID_FILE_SAVE, QStyle::SP_DialogSaveButton},
      {ID_BUILD_PROJECT, QStyle::SP_BrowserReload},
      {ID_BUILD_CANCEL, QStyle::SP_BrowserStop},
      {ID_DFA_TABLE, QStyle::SP_FileDialogDetailedView},
      {ID_PROJECT_PROPERTIES, QStyle::SP_FileDialogInfoView},
      {ID_DEBUG_START, QStyle::SP_MediaPlay},
      {ID_DEBUG_BREAK_ALL, QStyle::SP_MediaPause},
      {ID_DEBUG_STOP_DEBUGGING, QStyle::SP_MediaStop},
      {ID_DEBUG_STEP_INTO, QStyle::SP_MediaSeekForward},
      {ID_DEBUG_CLEAR_ALL_BREAKPOINTS, QStyle::SP_DialogResetButton},
  };
  for (const auto& [id, icon] : icons) m_actions.at(id)->setIcon(style()->standardIcon(icon));  // 57601: SetCommandIcon
  m_wndToolBarStandard = makeBar(QStringLiteral("Standard"), kStandardToolBarId);
  for (int id : {ID_FILE_NEW_PROJECT, ID_FILE_PROJECT_OPEN, ID_FILE_SAVE_ALL})
    m_wndToolBarStandard->addAction(m_actions.at(id));
  m_wndToolBarStandard->addSeparator();
  for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE}) m_wndToolBarStandard->addAction(m_actions.at(id));

  m_wndToolBarDebug = makeBar(QStringLiteral("Debug"), ID_VIEW_DEBUG_TOOLBAR);
  m_wndToolBarDebug->addAction(m_actions.at(ID_PROJECT_PROPERTIES));
  m_wndToolBarDebug->addSeparator();
  for (int id : {ID_DEBUG_START, ID_DEBUG_BREAK_ALL, ID_DEBUG_STOP_DEBUGGING})
    m_wndToolBarDebug->addAction(m_actions.at(id));
  m_wndToolBarDebug->addSeparator();
  m_wndToolBarDebug->addAction(m_actions.at(ID_DEBUG_STEP_INTO));
  m_wndToolBarDebug->addSeparator();
  m_wndToolBarDebug->addAction(m_actions.at(ID_DEBUG_CLEAR_ALL_BREAKPOINTS));

  m_wndToolBarStatus1 = makeBar(QStringLiteral("Status1"), ID_VIEW_STATUS1_TOOLBAR);
  m_wndDebuggerState = new CColorStatic(m_wndToolBarStatus1);
  m_wndDebuggerState->setObjectName(QStringLiteral("DebuggerState"));
  // The size is measured from one of the state texts plus a small margin and then fixed, so the
  // toolbar does not shift each time SetDebuggerState changes the text.
  const QFontMetrics metrics(m_wndDebuggerState->font());
  m_wndDebuggerState->setFixedSize(metrics.horizontalAdvance(QStringLiteral(" undefined ")) + 8, metrics.height() + 6);
  m_wndToolBarStatus1->addWidget(m_wndDebuggerState);

  m_wndToolBarBuild = makeBar(QStringLiteral("Build"), ID_VIEW_BUILD_TOOLBAR);
  for (int id : {ID_BUILD_PROJECT, ID_BUILD_CANCEL}) m_wndToolBarBuild->addAction(m_actions.at(id));
  m_wndToolBarBuild->addSeparator();
  // Button 3509 has no action of its own: it drops down menu 3021.
  auto* generate = new QMenu(this);
  // These three are the same actions as in the Build menu, so their states follow
  // UpdateCommandStates. The item added after them is an action of its own that is not in
  // m_actions; it reaches the same handler through OnCmdMsg but is not part of the state refresh.
  for (int id : {ID_GENERATE_CPP, ID_GENERATE_JAVA, ID_GENERATE_CSHARP})
    generate->addAction(m_actions.at(id));
  // The drop-down spells its last item "VB .NET".
  generate->addAction(QStringLiteral("VB .NET"), this, [this] { OnCmdMsg(ID_GENERATE_VBNET); });
  auto* generateButton = new QToolButton(m_wndToolBarBuild);
  generateButton->setObjectName(QStringLiteral("GenerateButton"));
  // The default action lends the button its text and its enabled state. With InstantPopup,
  // pressing the button opens the menu and does not trigger that action.
  generateButton->setDefaultAction(m_actions.at(ID_GENERATE_FILES));
  generateButton->setMenu(generate);
  generateButton->setPopupMode(QToolButton::InstantPopup);
  generateButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  m_wndToolBarBuild->addWidget(generateButton);
  m_wndToolBarBuild->addSeparator();
  m_wndToolBarBuild->addAction(m_actions.at(ID_DFA_TABLE));

  // Places the bars so that restoreState has something to move. When no saved layout is found,
  // DockDefaultLayout docks them again in its own order, with the build bar second.
  for (QToolBar* bar : {m_wndToolBarStandard, m_wndToolBarDebug, m_wndToolBarStatus1, m_wndToolBarBuild}) {
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, bar);
  }
  return true;
}

// The panel takes over the content widget but is not docked yet; the caller does that. As with the
// toolbars, the object name ties the panel to a saved layout and must not change.
QDockWidget* CMainFrame::AddPanel(int id, const QString& title, const QString& objectName, QWidget* content) {
  auto* panel = new QDockWidget(title, this);
  panel->setObjectName(objectName);
  panel->setProperty("barId", id);
  panel->setAllowedAreas(Qt::AllDockWidgetAreas);
  panel->setWidget(content);
  return panel;
}

bool CMainFrame::CreatePanels() {
  m_wndParserStack = new CParserStackCtrl(&m_messageTarget);
  m_wndParserStack->setFont(m_stackFont);
  m_wndParserStackBar = AddPanel(ID_VIEW_PARSER_STACK, QStringLiteral("Parser Stack"), QStringLiteral("ParserStackBar"),
                                 new CProfStudioThinFrame(m_wndParserStack));
  m_wndProjectTree = new CProjectFilesExplorer(&m_messageTarget);
  m_wndProjectFilesBar = AddPanel(ID_VIEW_PROJECT_FILES, QStringLiteral("Project Files"),
                                  QStringLiteral("ProjectFilesBar"), m_wndProjectTree);
  m_wndOutputView = new CProfStudioOutputView;
  m_wndOutputBar = AddPanel(ID_VIEW_OUTPUT, QStringLiteral("Output"), QStringLiteral("OutputBar"), m_wndOutputView);
  m_wndTaskList = new CProfStudioTaskList(&m_messageTarget);
  m_wndTaskListBar = AddPanel(ID_VIEW_TASK_LIST, QStringLiteral("Parser Task List"), QStringLiteral("TaskListBar"),
                              m_wndTaskList->Create());
  // Docked once so that a saved state finds them; the default layout places them.
  addDockWidget(Qt::LeftDockWidgetArea, m_wndParserStackBar);
  addDockWidget(Qt::LeftDockWidgetArea, m_wndProjectFilesBar);
  addDockWidget(Qt::BottomDockWidgetArea, m_wndOutputBar);
  addDockWidget(Qt::BottomDockWidgetArea, m_wndTaskListBar);
  return true;
}

bool CMainFrame::CreateStatusBar() {
  m_wndStatusBar = statusBar();
  m_wndStatusBar->setObjectName(QStringLiteral("StatusBar"));
  m_wndCaretPane = new QLabel(CaretPaneText(0, 0), m_wndStatusBar);
  m_wndCaretPane->setObjectName(QStringLiteral("CaretPane"));
  m_wndCaretPane->setFixedWidth(200);
  m_wndActionLabel = new CExtStatusBarLabel(m_wndStatusBar);
  m_wndActionLabel->setObjectName(QStringLiteral("ActionLabel"));
  m_wndActionLabel->setFixedWidth(180);
  m_wndProgress = new CExtStatusBarProgressCtrl(m_wndStatusBar);
  m_wndProgress->setObjectName(QStringLiteral("ProgressPane"));
  m_wndProgress->setFixedWidth(180);
  m_wndProgress->SetStep(10);
  // Permanent widgets sit at the right end and are not covered by temporary messages such as an
  // action's status tip. Their fixed widths keep them in place while their texts change.
  m_wndStatusBar->addPermanentWidget(m_wndCaretPane);
  m_wndStatusBar->addPermanentWidget(m_wndActionLabel);
  m_wndStatusBar->addPermanentWidget(m_wndProgress);
  return true;
}

void CMainFrame::DockDefaultLayout(const ProgressCallback& progress) {
  auto show = [&progress](const char* text) {
    if (progress) progress(QString::fromLatin1(text));
  };
  show("Docking toolbars ...");
  for (QToolBar* bar : {m_wndToolBarStandard, m_wndToolBarBuild, m_wndToolBarDebug, m_wndToolBarStatus1}) {
    // Removing and adding each bar again puts them in a known sequence whatever the positions
    // before. Removal hides a bar, hence the show() that follows.
    removeToolBar(bar);
    addToolBar(Qt::TopToolBarArea, bar);
    bar->show();
  }
  show("Docking panels: project management ...");
  for (QDockWidget* panel : {m_wndParserStackBar, m_wndProjectFilesBar, m_wndOutputBar, m_wndTaskListBar}) {
    removeDockWidget(panel);
    // A floating panel is brought back into the window before it gets its place below. The panels
    // are hidden after their removal and are shown together once all are docked.
    panel->setFloating(false);
  }
  addDockWidget(Qt::LeftDockWidgetArea, m_wndParserStackBar);
  // Puts the project files under the parser stack in the same left column.
  splitDockWidget(m_wndParserStackBar, m_wndProjectFilesBar, Qt::Vertical);
  show("Docking panels: outputs and source control ...");
  addDockWidget(Qt::BottomDockWidgetArea, m_wndOutputBar);
  // Output and task list share one place as tabs; raise() below decides that the output is the one
  // in front.
  tabifyDockWidget(m_wndOutputBar, m_wndTaskListBar);
  for (QDockWidget* panel : {m_wndParserStackBar, m_wndProjectFilesBar, m_wndOutputBar, m_wndTaskListBar})
    panel->show();
  m_wndOutputBar->raise();
  // Asks for a left column 200 pixels wide; the next call asks for a bottom area 200 pixels high.
  // Qt treats both as wishes and fits them to the window and the panels' size limits.
  resizeDocks({m_wndParserStackBar}, {200}, Qt::Horizontal);
  resizeDocks({m_wndOutputBar}, {200}, Qt::Vertical);
  show("Docking panels: document tools and browsers ...");
  show("Docking panels: breakpoints and debug info ...");
  show("Docking panels: memory and disassembly ...");
  show("Updating state ...");
}

// False means that there is no saved layout or that Qt refused it, and OnCreate then builds the
// default one. The window's placement is kept only when the state was accepted, and it is not
// applied here: ActivateFrame does that when the window is to appear.
bool CMainFrame::LoadBarState() {
  std::optional<BarLayout> layout = LoadBarLayout();
  if (!layout || !restoreState(layout->state)) return false;
  m_placement = layout->placement;
  return true;
}

void CMainFrame::ActivateFrame() {
  if (m_placement) {
    const QByteArray placement = *m_placement;
    // The placement is used once. It is copied and cleared first, so a later call, or bytes that
    // Qt refuses, leads to a maximised window.
    m_placement.reset();
    if (restoreGeometry(placement)) {
      show();
      return;
    }
  }
  showMaximized();
}

// Saves the two parts that LoadBarState reads back: the bars' arrangement first, the window's
// placement second. It must run while the bars still exist, since saveState describes them as they
// are at that moment.
bool CMainFrame::DestroyWindow() { return SaveBarLayout({saveState(), saveGeometry()}); }

// ---------------------------------------------------------------------------------------
// Commands

CommandState CMainFrame::GetCommandState() const {
  // Collects a snapshot for the command table, built anew for every question, so it cannot go
  // stale when a flag changes. During the wait between two batch files parserActive is true and
  // parserPaused false, whatever the two members say.
  CommandState state;
  state.projectOpen = !m_projectController.GetProjectFilePath().isEmpty();
  state.commandPending = m_pendingCommand != 0;
  // Between two files of a batch the parse goes on: only Break and Stop are offered.
  state.parserActive = m_parserActive || m_batchWaitingForThread;
  state.parserPaused = m_parserPaused && !m_batchWaitingForThread;
  // The test for null allows the question before CreatePanels has made the stack.
  state.stackHasRoot = m_wndParserStack && m_wndParserStack->HasRootItem();
  return state;
}

const char* CMainFrame::GetEnabledCommandName(int id, bool frameFlag) const {
  // The ide:: prefix is needed: inside the class the plain name means this method, which hides the
  // free function that holds the table. A null result means that the command is not enabled there.
  return ide::GetEnabledCommandName(id, frameFlag, GetCommandState());
}

IEditorFrameHooks* CMainFrame::ActiveChildHooks() const {
  // The cast goes across from the widget to the interface, so it gives null for a diagram or when
  // no window is active. Callers test for that.
  return dynamic_cast<IEditorFrameHooks*>(GetActiveTabWindow());
}

// Offers the command to one receiver after another and stops at the first that takes it. The
// editor comes first, so it can override commands such as Close or Save, and its success returns
// before the state refresh. The diagram's branch is empty because its OnCommand already ran in the
// condition. A table command that is disabled goes on to the later receivers and has no effect
// when none of them knows it.
void CMainFrame::OnCmdMsg(int id) {
  if (IEditorFrameHooks* child = ActiveChildHooks(); child && child->OnCommand(id)) return;
  if (GetEnabledCommandName(id, true)) {
    DispatchFileCommand(id);
  } else if (auto* diagram = dynamic_cast<CDfaNodesFrame*>(m_wndMdiArea ? m_wndMdiArea->activeSubWindow() : nullptr);
             diagram && diagram->OnCommand(id)) {
  } else if (auto handler = m_handlers.find(id); handler != m_handlers.end()) {
    handler->second();
  }
  RequestStateUpdate();
}

// The first part that knows the command decides. What the table enables is enabled; after it come
// the tab window, the view commands, an active diagram and an active editor. An empty optional
// means "not mine" and passes the question on, while a contained false ends it with a disabled
// command.
bool CMainFrame::QueryCommandState(int id) {
  if (GetEnabledCommandName(id, true)) return true;
  // The tab window's commands while it shows.
  if (id >= ID_MDI_TABS_TOP && id <= ID_MDI_TABS_HELP_BUTTON) return !m_standardMdi;
  if (std::optional<bool> state = QueryViewCommandState(id)) return *state;
  if (auto* diagram = dynamic_cast<CDfaNodesFrame*>(m_wndMdiArea ? m_wndMdiArea->activeSubWindow() : nullptr)) {
    bool enabled = false;
    // The return value tells whether the diagram knows the command, and enabled carries the answer
    // itself, so a known but disabled command ends the search here.
    if (diagram->GetCommandState(id, enabled)) return enabled;
  }
  if (IEditorFrameHooks* child = ActiveChildHooks())
    if (std::optional<bool> state = child->QueryCommandState(id)) return *state;
  // A recent-project slot that the table did not enable is off.
  if (id >= ID_PROJ_MRU_FILE1 && id <= ID_PROJ_MRU_FILE16) return false;
  // The mere presence of a handler enables the command, which is why ID_GENERATE_FILES is
  // registered with an empty one.
  return m_handlers.count(id) != 0;
}

void CMainFrame::UpdateCommandStates() {
  // Cleared before the work, so a request made while the states are being set queues another
  // refresh instead of being lost.
  m_stateUpdateQueued = false;
  for (auto& [id, action] : m_actions) {
    if (id == ID_RECENT_PROJECTS_LIST) continue;
    action->setEnabled(QueryCommandState(id));
  }
  // setChecked does not emit triggered, the signal AddAction listens to, so setting the marks runs
  // no command.
  auto check = [this](int id, bool on) { m_actions.at(id)->setChecked(on); };
  check(ID_STANDARD_MDI, m_standardMdi);
  check(ID_TABBED_MDI, !m_standardMdi);
  for (int id : {ID_THEME_OFFICE2000, ID_THEME_OFFICEXP, ID_THEME_OFFICE2003, ID_THEME_STUDIO2005}) check(id, id == m_theme);
  if (m_wndMdiArea) {
    const int side = m_wndMdiArea->tabPosition();
    // Index 0 to 3 stands for top, bottom, left and right, the order of the command ids. With the
    // tabs at the left only index 2 compares equal to West, and the other three marks are cleared.
    for (int index = 0; index < 4; ++index)
      check(ID_MDI_TABS_TOP + index, side == (index == 0   ? QTabWidget::North
                                             : index == 1 ? QTabWidget::South
                                             : index == 2 ? QTabWidget::West
                                                          : QTabWidget::East));
  }
  check(ID_MDI_TABS_CLOSE_BUTTON, (m_tabStyle & kTabStyleCloseButton) != 0);
  check(ID_MDI_TABS_HELP_BUTTON, (m_tabStyle & kTabStyleHelpButton) != 0);
  UpdateViewCommandStates();
}

void CMainFrame::RequestStateUpdate() {
  if (m_stateUpdateQueued || !m_created) return;
  m_stateUpdateQueued = true;
  // A zero timer fires once control is back in the event loop, so ten messages handled in a row
  // lead to one refresh after the last. The frame is the timer's context object, so nothing runs
  // once it is destroyed.
  QTimer::singleShot(0, this, [this] { UpdateCommandStates(); });
}

QAction* CMainFrame::GetAction(int id) const {
  auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

// Runs the command without asking whether it is enabled: OnCmdMsg has checked that before, while a
// command that waited for a build comes here directly. The result tells whether the id was known
// and could be carried out.
bool CMainFrame::DispatchFileCommand(int id) {
  if (id >= ID_PROJ_MRU_FILE1 && id <= ID_PROJ_MRU_FILE16) {
    const int index = id - ID_PROJ_MRU_FILE1;
    // The slots are fixed in number but the list may be shorter. With two recent projects, the
    // third slot gives index 2, which is not below 2, and the command reports false.
    if (index >= m_projectController.GetRecentFiles().size()) return false;
    OnOpenRecentProject(index);
    return true;
  }
  switch (id) {
    case ID_FILE_NEW_PROJECT: OnFileNewProject(); return true;
    case ID_FILE_PROJECT_OPEN: OnFileProjectOpen(); return true;
    case ID_FILE_OPENSAMPLES: OnFileOpenSamples(); return true;
    case ID_EXPLORE_SAMPLES_FOLDER: OnExploreSamplesFolder(); return true;
    case ID_FILE_PROJECT_CLOSE: OnFileProjectClose(); return true;
    case ID_FILE_NEW: OnFileNew(); return true;
    case ID_FILE_OPEN: OnFileOpen(); return true;
    case ID_FILE_SAVE_ALL: OnFileSaveAll(); return true;
    case ID_FILE_CLOSE:
      // An editor closes itself first; what reaches here is another document (a diagram).
      if (QMdiSubWindow* active = m_wndMdiArea ? m_wndMdiArea->activeSubWindow() : nullptr) {
        active->close();
        return true;
      }
      return false;
    case ID_DEBUG_START: OnDebugStart(); return true;
    case ID_DEBUG_STEP_INTO: OnDebugStepInto(); return true;
    case ID_DEBUG_CLEAR_ALL_BREAKPOINTS: OnDebugClearAllBreakpoints(); return true;
    case ID_DEBUG_BREAK_ALL: OnDebugBreakAll(); return true;
    case ID_DEBUG_STOP_DEBUGGING: OnDebugStopDebugging(); return true;
    case ID_BUILD_CANCEL: OnBuildCancel(); return true;
    case ID_PROJECT_PROPERTIES: OnProjectProperties(); return true;
    case ID_BUILD_PROJECT: BuildThenRun(ID_BUILD_PROJECT); return true;
    case ID_DFA_TABLE: OnDfaTable(); return true;
    case ID_HELP_HOMEPAGE: OnHelpHomePage(); return true;
    case ID_HELP_ABOUT: OnHelpAbout(); return true;
    case ID_HELP_SUPPORT: OnHelpSupport(); return true;
    case ID_HELP_CONTENTS: OnHelpContents(); return true;
    case ID_BATCH_PARSE: OnBatchParse(); return true;
    case ID_BATCH_PARSE_CONTINUE: OnBatchParseContinue(); return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------------------
// Window messages

LRESULT CMainFrame::OnWindowMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  // Read from lParam for every message, but meaningful just in the cases that carry a file;
  // elsewhere lParam is a number or another object and this pointer must not be followed.
  auto* file = reinterpret_cast<ITextFile*>(lParam);
  switch (message) {
    case WM_TEXTFILE_KIND_CHANGED:
      if (m_wndProjectTree) m_wndProjectTree->SetFileNodeKind(file, static_cast<int>(wParam));
      if (file && file->GetFrame()) file->GetFrame()->UpdateTabText();
      // The files' roles have changed, so messages from earlier runs may not fit them any more.
      // With both flags off, GotoMessageLocation still opens a message's file but selects nothing
      // in it.
      m_grammarMessagesCurrent = false;
      m_testMessagesCurrent = false;
      break;
    case WM_TEXTFILE_RENAMED:
      update();
      if (m_wndProjectTree) m_wndProjectTree->RenameFileNode(file);
      if (file && file->GetFrame()) file->GetFrame()->UpdateTabText();
      break;
    // The value in lParam was a CChildFrame pointer, so it is turned back into that type first and
    // then cast to QWidget dynamically. Reading it as a QWidget pointer directly could give a
    // wrong address, because the two are different base classes of the window.
    case WM_CARET_POS_CHANGED: {
      // The pane follows the active editor; the parser's highlight moves the caret of
      // the grammar editor behind it too.
      auto* moved = dynamic_cast<QWidget*>(reinterpret_cast<CChildFrame*>(lParam));
      const QWidget* active = GetActiveTabWindow();
      // With no active window the report is shown anyway; otherwise only the active editor's own
      // caret counts.
      if (!active || moved == active) UpdateCaretPane(moved);
      break;
    }
    case WM_OUTPUT_TEXT:
      if (lParam) WriteOutputLine(*reinterpret_cast<const QString*>(lParam), true);
      break;
    case WM_PROJECT_TREE_RELOAD:
      if (m_wndProjectTree) m_wndProjectTree->ReloadTree();
      break;
    case WM_PROJECT_FILE_ADDED:
      if (m_wndProjectTree) m_wndProjectTree->AddFileNode(file);
      break;
    case WM_EDITORS_WRITABLE: SetParseFilesReadOnly(false); break;
    case WM_PROJECT_TREE_CLEAR:
      if (m_wndProjectTree) m_wndProjectTree->ClearTree();
      break;
    // These three are posted: the file may have left the project before they arrive.
    case WM_SET_GRAMMAR_FILE:
      if (m_projectController.ContainsFile(file) && file != m_projectController.GetGrammarFile()) {
        // The test parse ends and the engine is cleared while the old grammar is still set, so
        // nothing that belongs to it runs on beside the new one. Setting the same grammar file
        // again does nothing, which keeps a finished build.
        StopAndResetTestParse();
        m_engine.Clear();
        m_projectController.SetGrammarFile(file);
        m_grammarMessagesCurrent = false;
      }
      break;
    case WM_SET_TEST_FILE:
      if (!m_projectController.ContainsFile(file)) break;
      // Unlike the grammar case there is no test for the same file, so choosing the active test
      // file again resets the parse as well.
      StopAndResetTestParse();
      m_projectController.SetActiveTestFile(file);
      m_testMessagesCurrent = false;
      break;
    case WM_OPEN_PROJECT_FILE:
      if (m_projectController.ContainsFile(file)) OpenFileFrame(file);
      break;
    case WM_PARSER_MESSAGE: {
      auto* parserMessage = reinterpret_cast<GPMessage*>(lParam);
      if (!parserMessage) break;
      ShowPanel(ID_VIEW_TASK_LIST);
      m_wndTaskList->AddMessage(parserMessage);  // the row owns it from here
      // The message is used after the task list took it over, which holds as long as AddMessage
      // keeps the row. wParam is the flag given to OnSendMessage: a warning with flag 0 is just
      // listed, while an error or a flag other than 0 also leads the user to its place.
      if (parserMessage->GetMsgType() == GPMessage::kError || wParam != 0) GotoMessageLocation(parserMessage);
      break;
    }
    // Sets the flags that GetCommandState reads and locks the grammar and test file editors for
    // the time of the parse. WM_EDITORS_WRITABLE unlocks them.
    case WM_PARSING_STARTED:
      m_wndParserStack->SetParserExecuting(true);  // its tree changes until the next stop
      m_parserActive = true;
      m_parserPaused = false;
      SetDebuggerState(kDebuggerExecuting);
      SetParseFilesReadOnly(true);
      break;
    case WM_PARSING_STOPPED: OnParsingStopped(); break;
    case WM_PARSING_COMPLETED: OnParsingCompleted(lParam != 0); break;
    case WM_GOTO_ITEM_LOCATION:
      OnGotoItemLocation(reinterpret_cast<const CGuid*>(wParam), reinterpret_cast<const CItemRef*>(lParam));
      break;
    case WM_ACTIVE_TAB_CHANGED:
      // Both windows are reported in turn, and the second call overwrites the first one's text.
      // The pane therefore ends up showing the window in lParam.
      UpdateCaretPane(reinterpret_cast<QWidget*>(wParam));
      UpdateCaretPane(reinterpret_cast<QWidget*>(lParam));
      m_editMenu->menuAction()->setVisible(GetActiveTabWindow() != nullptr);
      break;
    case WM_SHOW_CONFLICT: OnShowConflict(reinterpret_cast<const ConflictInfo*>(lParam)); break;
    case WM_GOTO_MESSAGE_LOCATION: GotoMessageLocation(reinterpret_cast<GPMessage*>(lParam)); break;
    case WM_NEW_VERSION_AVAILABLE:
      if (lParam) OnNewVersionAvailable(*reinterpret_cast<const QString*>(lParam));
      break;
    case WM_GRAMMAR_CHANGED:
      m_grammarReady = false;
      m_grammarMessagesCurrent = false;
      break;
    case WM_PARSER_PROGRESS: {
      const int step = static_cast<int>(wParam);
      const int steps = static_cast<int>(lParam);
      // A report with step equal to steps is ignored, so with 10 steps the bar stops at 9 and
      // stays there until ResetParseViews sets it to 0. The range is set again only when it
      // differs.
      if (step < steps) {
        if (m_wndProgress->minimum() != 0 || m_wndProgress->maximum() != steps) m_wndProgress->setRange(0, steps);
        m_wndProgress->setValue(step);
      }
      break;
    }
    case WM_EDIT_REFUSED_WHILE_PARSING:
      m_prompt->MessageBox(QString::fromLatin1(kEditRefusedText), QStringLiteral("Info"), MB_OK | MB_ICONEXCLAMATION);
      break;
    case WM_PROJECT_MODIFIED:
    case WM_TAB_ORDER_CHANGED: m_projectController.SetModified(true); break;
    // This message is sent, not posted: the build thread stands in SendAndWait until the handler
    // returns or is released, so nothing here may simply wait for that thread.
    case WM_GRAMMAR_PARSING_COMPLETED: {
      // The pending command runs again and finds itself pending: BuildThenRun reports
      // and clears it. A command that does not wait through BuildThenRun is let go.
      const int pending = m_pendingCommand;
      if (pending != 0) DispatchFileCommand(pending);
      // Three outcomes meet here. If the command cleared itself, m_pendingCommand is already 0 and
      // differs from the saved id. If it put another command in its place, that one must survive.
      // Only an unchanged id is cleared.
      if (m_pendingCommand == pending) SetPendingCommand(0);
      break;
    }
    case WM_DELETE_PROJECT_FILES: OnDeleteProjectFiles(); break;
    case WM_DFA_LIMITS_WARNING:
      ShowPanel(ID_VIEW_OUTPUT);
      // The value is turned into upper-case hexadecimal before it goes into the text, so the x of
      // the prefix stays small: 26 appears as "Code: 0x1A".
      m_wndOutputView->AppendColouredText(
          QString::fromLatin1(kDfaLimitsWarning).arg(QString::number(static_cast<qulonglong>(lParam), 16).toUpper()),
          0x0000FF, true);
      break;
    default:  // WM_TEST_TEXT_CHANGED, WM_USER + 0x7D and 0xAA: accepted
      break;
  }
  // Any message may have changed a flag that commands depend on, so each ends with a request for a
  // refresh, including those this switch merely accepts.
  RequestStateUpdate();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Helpers

QDockWidget* CMainFrame::GetPanel(int id) const {
  switch (id) {
    case ID_VIEW_PARSER_STACK: return m_wndParserStackBar;
    case ID_VIEW_PROJECT_FILES: return m_wndProjectFilesBar;
    case ID_VIEW_TASK_LIST: return m_wndTaskListBar;
    case ID_VIEW_OUTPUT: return m_wndOutputBar;
    default: return nullptr;
  }
}

QToolBar* CMainFrame::GetToolBar(int id) const {
  switch (id) {
    case ID_VIEW_TOOLBAR:
    case kStandardToolBarId: return m_wndToolBarStandard;
    case ID_VIEW_DEBUG_TOOLBAR: return m_wndToolBarDebug;
    case ID_VIEW_BUILD_TOOLBAR: return m_wndToolBarBuild;
    case ID_VIEW_STATUS1_TOOLBAR: return m_wndToolBarStatus1;
    default: return nullptr;
  }
}

// raise() is needed besides show(): output and task list share one place as tabs, and a shown
// panel may still lie behind the other. An unknown id does nothing.
void CMainFrame::ShowPanel(int id) {
  if (QDockWidget* panel = GetPanel(id)) {
    panel->show();
    panel->raise();
  }
}

// With show false the line is added quietly and the panel keeps its state.
void CMainFrame::WriteOutputLine(const QString& text, bool show) {
  if (show) ShowPanel(ID_VIEW_OUTPUT);
  if (m_wndOutputView) m_wndOutputView->AppendLine(text);
}

// Needs the label from CreateToolBars. It changes the display alone; m_parserActive and
// m_parserPaused are set by the callers.
void CMainFrame::SetDebuggerState(int state) {
  const DebuggerLabel label = DebuggerLabelOf(state);
  m_wndDebuggerState->setText(QString::fromLatin1(label.text));
  m_wndDebuggerState->SetTextColor(label.textColor);
  m_wndDebuggerState->SetBackgroundColor(label.backgroundColor);
}

void CMainFrame::UpdateCaretPane(QWidget* frame) {
  int line = 0;
  int column = 0;
  // A null window or one without an editor leaves both numbers at 0, which CaretPaneText turns
  // into the blank form.
  if (auto* hooks = dynamic_cast<IEditorFrameHooks*>(frame)) hooks->GetCaretPosition(line, column);
  m_wndCaretPane->setText(CaretPaneText(line, column));
}

// Calls the action for windows that are both an editor frame and offer the hooks, so diagrams are
// passed over. The list is built before the loop, so opening a window from the action does not
// disturb it, but destroying one that is still to come would leave a dead pointer in the list.
void CMainFrame::ForEachEditor(const std::function<void(CChildFrame&, IEditorFrameHooks&)>& action) const {
  for (QWidget* window : GetTabWindows()) {
    auto* frame = dynamic_cast<CChildFrame*>(window);
    auto* hooks = dynamic_cast<IEditorFrameHooks*>(window);
    if (frame && hooks) action(*frame, *hooks);
  }
}

void CMainFrame::SetParseFilesReadOnly(bool readOnly) {
  ITextFile* grammar = m_projectController.GetGrammarFile();
  ITextFile* test = m_projectController.GetActiveTestFile();
  ForEachEditor([&](CChildFrame& frame, IEditorFrameHooks& hooks) {
    ITextFile* file = frame.GetTextFile();
    // The test for null matters: without it an editor that has no file would match when the
    // project has no grammar or test file, since both sides would be null. Only editors open at
    // this moment are changed.
    if (file && (file == grammar || file == test)) hooks.SetReadOnly(readOnly);
  });
}

void CMainFrame::SetAllEditorsReadOnly(bool readOnly) {
  ForEachEditor([&](CChildFrame&, IEditorFrameHooks& hooks) { hooks.SetReadOnly(readOnly); });
}

// Returns the views to their state before a parse. The two flags are independent: clearStack
// empties the parse-stack tree, and resetBuild drops all messages, those of the grammar build
// included.
void CMainFrame::ResetParseViews(bool clearStack, bool resetBuild) {
  if (clearStack) m_wndParserStack->DeleteAllItems();
  ITextFile* grammar = m_projectController.GetGrammarFile();
  ITextFile* test = m_projectController.GetActiveTestFile();
  ForEachEditor([&](CChildFrame& frame, IEditorFrameHooks& hooks) {
    ITextFile* file = frame.GetTextFile();
    if (file && (file == grammar || file == test)) hooks.CollapseSelectionToStart();
  });
  if (resetBuild) ClearMessageViews();
  // Progress reports still waiting in the queue are removed before the bar is set to 0; delivered
  // later, they would move it forward again.
  m_messageTarget.RemovePostedMessages(WM_PARSER_PROGRESS);
  m_wndProgress->setValue(0);
  RequestStateUpdate();
}

// The engine remembers what it has sent to drop duplicates. If the task list alone were emptied,
// the same error in the next run would count as a duplicate and never show up again. The flags
// turn true because messages that arrive from now on belong to the present files.
void CMainFrame::ClearMessageViews() {
  // The kept list and the task list are emptied together.
  m_engine.ClearMessages();
  m_wndTaskList->Clear();
  m_grammarMessagesCurrent = true;
  m_testMessagesCurrent = true;
}

void CMainFrame::RecalcAndRepaint() {
  if (QLayout* frameLayout = layout()) frameLayout->activate();
  repaint();
  // Floating bars are windows of their own.
  for (QWidget* bar : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (bar->isWindow() && bar->isVisible()) bar->update();
}

// Carries the settings to everything that works from a copy of them: the engine's stop conditions,
// the conflict filter, the stack's font and the editors. It must be called again after each change
// of m_settings, since nothing here watches them.
void CMainFrame::ApplyDebugOptions() {
  RecalcAndRepaint();
  m_engine.SetStopOnError(m_settings.m_stopOnError != FALSE);
  m_engine.SetWaitOnAction(GParser::kTokenRead, m_settings.m_stopOnLookAhead != FALSE);
  m_engine.SetWaitOnAction(GParser::kShift, m_settings.m_stopOnShift != FALSE);
  m_engine.SetWaitOnAction(GParser::kReduceAndAccept, m_settings.m_stopOnReduce != FALSE);
  m_engine.SetWaitOnAction(GParser::kTokenConflict, m_settings.m_stopOnTokenConflict != FALSE);
  MessageQueue::FilterResolvedSRConflicts(m_settings.m_hideResolvedSrConflicts ? 1 : 0);
  m_editorSettings = m_settings.m_editorFont;
  m_stackFont = FontFromLogFont(m_settings.m_parserStackFont);
  if (m_wndParserStack) m_wndParserStack->setFont(m_stackFont);
  // Open editors are left alone while a parse is active. The new settings are already in
  // m_editorSettings, so CreateNewChild gives them to an editor opened in the meantime.
  if (!m_parserActive) ApplyEditorSettingsToAll();
}

// Listed messages name their file by GUID, and GotoMessageLocation searches by it. If applying
// fonts or colours gave a file a new GUID, its messages would lead nowhere. The previous setting
// is remembered and put back, so a file that had renewal off keeps it off.
void CMainFrame::ApplyEditorSettingsToAll() {
  ForEachEditor([this](CChildFrame& frame, IEditorFrameHooks& hooks) {
    ITextFile* file = frame.GetTextFile();
    // The files keep their identity while the editors are refreshed.
    const bool renew = file ? file->SetRenewGuid(false) : false;
    hooks.ApplyEditorSettings(m_editorSettings);
    if (file) file->SetRenewGuid(renew);
  });
}

// Finds the message's file by GUID, opens it if needed, brings it to the front and marks the
// place. A message whose file is no longer in the project is ignored.
void CMainFrame::GotoMessageLocation(GPMessage* message) {
  if (!message) return;
  ITextFile* file = m_projectController.FindFileByGuid(message->GetMsgTargetFileGuid());
  if (!file) return;
  if (!file->GetFrame()) OpenFileFrame(file);
  const bool current =
      message->GetMsgTarget() == GPMessage::kGrammarFile ? m_grammarMessagesCurrent : m_testMessagesCurrent;
  // The file is opened before this test, so an outdated message still shows its file. Its
  // coordinates belong to an earlier state, however, and are not used for a selection.
  if (!current) return;
  auto* window = dynamic_cast<QWidget*>(file->GetFrame());
  if (!window) return;
  ActivateFileFrame(window);
  auto* hooks = dynamic_cast<IEditorFrameHooks*>(window);
  if (!hooks) return;
  const ItemCoord* coord = message->GetCoord0();
  // A negative offset means that there is no position. A length of 0 is raised to 1 to make the
  // place visible: offset 10 with length 0 selects one character at 10.
  if (coord && coord->offset >= 0)
    hooks->SelectRange(coord->offset, std::max(coord->length, 1));
  else
    hooks->CollapseSelectionToEnd();
  // Other kinds of message leave the keyboard focus where it is, so a parse that reports its
  // progress does not pull it into the editor.
  if (message->GetMsgType() == GPMessage::kError || message->GetMsgType() == GPMessage::kWarning) hooks->FocusEditor();
}

// While the grammar's editor is in front it stays there, and no other file is brought up over it.
// Callers must not assume that the frame is active afterwards; GotoMessageLocation goes on to set
// the selection in the window behind.
void CMainFrame::ActivateFileFrame(QWidget* frame) {
  QWidget* active = GetActiveTabWindow();
  if (!frame || frame == active) return;
  if (auto* activeFrame = dynamic_cast<CChildFrame*>(active);
      activeFrame && activeFrame->GetTextFile() && activeFrame->GetTextFile() == m_projectController.GetGrammarFile())
    return;
  // The MDI area knows its wrapper windows only, so the one that holds the frame has to be
  // searched for.
  for (QMdiSubWindow* window : m_wndMdiArea->subWindowList())
    if (TabWindowOf(window) == frame) m_wndMdiArea->setActiveSubWindow(window);
}

void CMainFrame::ApplyTabStyle() {
  m_wndMdiArea->setTabsClosable((m_tabStyle & kTabStyleCloseButton) != 0);
  RefreshTabTips();
  RequestStateUpdate();
}

void CMainFrame::RefreshTabTips() {
  if (m_tabSwitcher) m_tabSwitcher->Refresh();
}

QWidget* CMainFrame::TabWindowOf(QMdiSubWindow* window) { return CProfStudioMdiTabSwitcher::TabWindowOf(window); }

CProfStudioMenuControlBar* CMainFrame::GetMenuControlBar() const {
  return dynamic_cast<CProfStudioMenuControlBar*>(m_wndMenuBar);
}

// The area owns the new window, and the window owns the child. Because of WA_DeleteOnClose both
// are gone after a successful close, so pointers to them must not be kept beyond it. The editor
// settings are applied before the window appears, which avoids showing it first in another font.
QMdiSubWindow* CMainFrame::CreateNewChild(QWidget* child) {
  QMdiSubWindow* window = m_wndMdiArea->addSubWindow(child);
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (auto* hooks = dynamic_cast<IEditorFrameHooks*>(child)) hooks->ApplyEditorSettings(m_editorSettings);
  if (m_standardMdi)
    window->show();
  else
    window->showMaximized();
  return window;
}

// The list is in the order of creation, which does not change when the user switches between
// windows. It is empty before OnCreate has made the MDI area.
QList<QWidget*> CMainFrame::GetTabWindows() const {
  QList<QWidget*> windows;
  if (!m_wndMdiArea) return windows;
  for (QMdiSubWindow* window : m_wndMdiArea->subWindowList(QMdiArea::CreationOrder)) windows.append(TabWindowOf(window));
  return windows;
}

QList<QWidget*> CMainFrame::GetChildFrames() const {
  QList<QWidget*> frames;
  for (QWidget* window : GetTabWindows())
    if (dynamic_cast<CChildFrame*>(window)) frames.append(window);
  return frames;
}

QWidget* CMainFrame::GetActiveTabWindow() const {
  if (!m_wndMdiArea) return nullptr;
  QMdiSubWindow* window = m_wndMdiArea->activeSubWindow();
  return TabWindowOf(window);
}

// Compares addresses and never follows the pointer, so it can also be asked about a frame that may
// already have been destroyed.
bool CMainFrame::IsChildFrameOpen(QWidget* frame) const { return GetTabWindows().contains(frame); }

void CMainFrame::CloseAllTabs() {
  while (!m_wndMdiArea->subWindowList().isEmpty()) {
    QMdiSubWindow* first = m_wndMdiArea->subWindowList(QMdiArea::CreationOrder).first();
    if (!first->close()) break;  // a window that stays open ends the loop
    // close() with WA_DeleteOnClose just schedules the deletion. Deleting at once means that the
    // windows are really gone when the method returns, and Qt drops the scheduled deletion
    // together with the object.
    delete first;
  }
}

// Switches between free windows and tabs. Which window was maximised has to be noted before the
// switch, because the switch itself changes the windows' state.
void CMainFrame::SetStandardMdi(bool standard) {
  if (m_standardMdi == standard) return;
  m_standardMdi = standard;
  // Qt restores the windows when the tabs go; a maximised child stays maximised.
  QMdiSubWindow* maximised = m_wndMdiArea->activeSubWindow();
  if (maximised && !maximised->isMaximized()) maximised = nullptr;
  m_tabSwitcher->SetStandardMdi(standard);
  if (standard && maximised) maximised->showMaximized();
  // Comes after the window has its final state for the free-window mode, so the menu bar's
  // controls for a maximised child match it.
  if (CProfStudioMenuControlBar* menuBar = GetMenuControlBar()) menuBar->SyncChildControls();
  if (!standard)
    if (QMdiSubWindow* active = m_wndMdiArea->activeSubWindow(); active && !active->isMaximized())
      active->showMaximized();
  RecalcAndRepaint();
}

// Shows a file's editor, making one if it has none. The type is checked before anything is
// created, so a file that cannot take an editor leaves no empty window behind.
void CMainFrame::OpenFileFrame(ITextFile* file) {
  if (!file) return;
  if (!file->GetFrame()) {
    auto* textFile = dynamic_cast<CTextFile*>(file);
    if (!textFile) return;
    CChildFrame* frame = CreateEditorFrame();
    textFile->AttachFrame(frame);
    frame->ActivateFrame();
    // CreateEditorFrame refreshed the tabs while the frame had no file yet; after AttachFrame they
    // have to be read again.
    RefreshTabTips();
    return;
  }
  ActivateFileFrame(dynamic_cast<QWidget*>(file->GetFrame()));
}

// Returns a frame without a file, already inside the MDI area, which owns it. The caller must
// attach the file.
CChildFrame* CMainFrame::CreateEditorFrame() {
  auto* frame = new CChildFrameWnd(m_messageTarget, *m_prompt);
  CreateNewChild(frame);
  RefreshTabTips();
  return frame;
}

void CMainFrame::CloseEditorFrame(CChildFrame* frame) {
  auto* window = dynamic_cast<CChildFrameWnd*>(frame);
  if (!window) return;
  // The editor may still be locked by a parse or barred from closing, so both restrictions are
  // lifted before close() is called; in the other order the request could be refused.
  window->SetReadOnly(false);
  window->SetClosable(true);
  window->close();
  RefreshTabTips();
}

// ---------------------------------------------------------------------------------------
// Handlers filled in by the build, test-parse, batch, code-generation and file commands.


}  // namespace tarvolex::ide
