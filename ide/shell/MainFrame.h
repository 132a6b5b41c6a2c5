// CMainFrame: the environment's one top-level window. It owns every long-lived object
// (project controller, settings, test-files manager, engine, installed code pages), is
// the single receiver of the environment's window messages, and routes every command
// through the command-state table and the dispatcher.
//
// Member order matters: the widgets (tab window, status bar and its panes, menu bar,
// toolbars, panels) belong to Qt and go after the frame's own members, which are
// destroyed in the reverse of their order: code pages, update checker, stack font,
// engine (which ends a running parse), test-files manager, settings (saved), project
// controller. The destructor closes the message target before any of them goes, so no
// worker thread waits for a handler while the engine joins it.
#pragma once

#include <QDateTime>
#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/base/CPINFOEXArray.h"
#include "ide/project/LogFont.h"
#include "ide/project/SystemController.h"
#include "ide/shell/ColorStatic.h"
#include "ide/shell/CommandStateTable.h"
#include "ide/shell/FrameCollaborators.h"
#include "ide/shell/GParserWrapper.h"
#include "ide/shell/UrlOpener.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/Prompt.h"

class QAction;
class QDialog;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QStyle;
class QTabBar;
class QToolBar;

namespace tarvolex {
class CSourceCodeGenerator;
}

namespace tarvolex::ide {

class CChildFrame;
class CExtStatusBarLabel;
class CSourceFilesDialog;
class CExtStatusBarProgressCtrl;
class CProfStudioMdiTabSwitcher;
class CProfStudioMenuControlBar;
class CFileListDlg;
class CProfStudioOutputView;
class IEditorFrameHooks;

// The parser states the debugger label shows.
enum DebuggerState { kDebuggerStopped = 0, kDebuggerPaused = 1, kDebuggerExecuting = 2 };

// The label's text and colours of a debugger state (other numbers: " undefined ").
struct DebuggerLabel {
  const char* text;
  COLORREF textColor;
  COLORREF backgroundColor;
};
DebuggerLabel DebuggerLabelOf(int state);

// The caret pane: " Line: %i            Col: %i" when both are above 0, else blanks.
QString CaretPaneText(int line, int column);

// A menu or toolbar text, falling back to the tooltip and then the status-line text.
QString CommandDisplayText(const QString& text, const QString& toolTip, const QString& statusTip);

class CMainFrame : public QMainWindow, public IEditorFrameFactory {
 public:
  // The texts that OnCreate shows while it builds the window (the splash shows them).
  using ProgressCallback = std::function<void(const QString&)>;

  // The prompt answers every message box and chooser (not owned); null: the Qt prompt.
  explicit CMainFrame(IPrompt* prompt = nullptr);
  ~CMainFrame() override;

  // Builds bars, panels, status bar and layout; 0, or -1 when a window could not be made.
  int OnCreate(const ProgressCallback& progress = {});
  // Shows the window as the saved placement says, or maximised without one.
  void ActivateFrame();
  // Saves the bar layout and the placement.
  bool DestroyWindow();

  // Commands.
  void OnCmdMsg(int id);
  bool QueryCommandState(int id);
  const char* GetEnabledCommandName(int id, bool frameFlag) const;
  bool DispatchFileCommand(int id);
  // Refreshes every action's enabled state at once; RequestStateUpdate coalesces.
  void UpdateCommandStates();
  void RequestStateUpdate();
  QAction* GetAction(int id) const;
  // A handler of the frame's own route (after the active child and the table).
  void SetCommandHandler(int id, std::function<void()> handler) { m_handlers[id] = std::move(handler); }

  // Window messages (all answer 1).
  LRESULT OnWindowMessage(unsigned message, WPARAM wParam, LPARAM lParam);

  // Helpers of the workflow commands.
  CProjectController& GetProjectController() { return m_projectController; }
  CSystemController& GetSettings() { return m_settings; }
  GParserWrapper& GetEngine() { return m_engine; }
  CTestFilesMgr& GetTestFilesMgr() { return m_testFilesMgr; }
  MainWindowMessageTarget& GetMessageTarget() { return m_messageTarget; }
  IPrompt& GetPrompt() { return *m_prompt; }
  const CPINFOEXArray& GetCodePages() const { return m_codePages; }
  void WriteOutputLine(const QString& text, bool show);
  void SetDebuggerState(int state);
  void SetParseFilesReadOnly(bool readOnly);
  void SetAllEditorsReadOnly(bool readOnly);
  void ResetParseViews(bool clearStack, bool resetBuild);
  void ClearMessageViews();
  void ApplyDebugOptions();
  void GotoMessageLocation(GPMessage* message);
  void ActivateFileFrame(QWidget* frame);
  // An MDI child around the widget; an editor frame gets the editor settings.
  QMdiSubWindow* CreateNewChild(QWidget* child);
  // The tab's window: an editor frame itself, else the sub-window's widget.
  static QWidget* TabWindowOf(QMdiSubWindow* window);
  // The tab window's style bits: close buttons on the tabs, the (kept) help button.
  static constexpr int kTabStyleCloseButton = 0x10;
  static constexpr int kTabStyleHelpButton = 0x08;
  int GetTabStyle() const { return m_tabStyle; }
  // The theme's command id (2062, 2063, 2297, 2298) and its Qt style.
  int GetTheme() const { return m_theme; }
  QStyle* GetThemeStyle() const { return m_themeStyle; }
  // Installs and keeps a theme other than the current one.
  void OnTheme(int id);
  void RecalcAndRepaint();
  // Every MDI child in tab order, the editor frames among them, and the active one.
  QList<QWidget*> GetTabWindows() const;
  QList<QWidget*> GetChildFrames() const;
  QWidget* GetActiveTabWindow() const;
  bool IsChildFrameOpen(QWidget* frame) const;
  void ApplyEditorSettingsToAll();
  void CloseAllTabs();

  // The frame's state.
  CommandState GetCommandState() const;
  bool IsGrammarReady() const { return m_grammarReady; }
  void SetGrammarReady(bool ready) { m_grammarReady = ready; }
  bool IsParserActive() const { return m_parserActive; }
  bool IsParserPaused() const { return m_parserPaused; }
  bool AreGrammarMessagesCurrent() const { return m_grammarMessagesCurrent; }
  bool AreTestMessagesCurrent() const { return m_testMessagesCurrent; }
  int GetPendingCommand() const { return m_pendingCommand; }
  void SetPendingCommand(int id) {
    m_pendingCommand = id;
    RequestStateUpdate();
  }
  bool IsStandardMdi() const { return m_standardMdi; }
  bool WasLayoutRestored() const { return m_layoutRestored; }

  // The views, for the commands and the tests.
  CProfStudioOutputView* GetOutputView() const { return m_wndOutputView; }
  CProfStudioTaskList* GetTaskList() const { return m_wndTaskList; }
  CParserStackCtrl* GetParserStack() const { return m_wndParserStack; }
  CProjectFilesExplorer* GetProjectTree() const { return m_wndProjectTree; }
  CColorStatic* GetDebuggerLabel() const { return m_wndDebuggerState; }
  QLabel* GetCaretPane() const { return m_wndCaretPane; }
  QLabel* GetActionLabel() const { return m_wndActionLabel; }
  CExtStatusBarProgressCtrl* GetProgress() const { return m_wndProgress; }
  QMdiArea* GetMdiArea() const { return m_wndMdiArea; }
  QDockWidget* GetPanel(int id) const;
  QToolBar* GetToolBar(int id) const;
  void ShowPanel(int id);

  // Handlers of the build, test-parse, batch, code-generation, view and file commands.
  // Runs the command after a grammar build; true while a build is under way for it.
  bool BuildThenRun(int id);
  void OnBuildProject();
  void OnBuildCancel();
  void OnDfaTable();
  void OnDebugStart();
  void OnDebugStepInto();
  void OnDebugClearAllBreakpoints();
  void OnDebugBreakAll();
  void OnDebugStopDebugging();
  void StopAndResetTestParse();
  void OnBatchParse();
  void OnBatchParseContinue();
  void OnGenerateFiles(int id);
  void OnFileNewProject();
  void OnFileProjectOpen();
  void OnFileOpenSamples();
  void OnExploreSamplesFolder();
  void OnFileProjectClose();
  void OnFileNew();
  void OnFileOpen();
  void OnFileSaveAll();
  void OnOpenRecentProject(int index);
  void OnProjectProperties();
  bool ShowOptionsDialog();
  void OnHelpContents();
  void OnHelpHomePage();
  void OnHelpSupport();
  void OnHelpAbout();
  void OnParsingStopped();
  void OnParsingCompleted(bool accepted);
  void OnGotoItemLocation(const CGuid* file, const CItemRef* item);
  void OnShowConflict(const ConflictInfo* conflict);
  void OnNewVersionAvailable(const QString& version);
  void OnDeleteProjectFiles();
  void OpenFileFrame(ITextFile* file);
  // The project's editor frames: an MDI child each, with the editor settings.
  CChildFrame* CreateEditorFrame() override;
  // Closes a frame made here (its file already let go of it); it closes even when read-only.
  void CloseEditorFrame(CChildFrame* frame) override;
  void SetStandardMdi(bool standard);

  // Build command and its report.
  // Starts the build of the project's grammar; false when no build thread started.
  bool OnBuildGrammar();
  // The report of the build that has just ended (run inside the build's completion).
  void OnGrammarBuilt();
  // Every installed code page in which the grammar's tokens can be expressed.
  void FillGrammarCodePages(CPINFOEXArray& pages);
  bool IsSignatureWarningPending() const { return m_signatureWarningPending; }
  // The clock of the time stamps in the output (tests fix it); empty: the system clock.
  void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
  QString GetTimeStampNow() const;
  // The open frame that shows the conflict, or null.
  QMdiSubWindow* GetConflictFrame(const ConflictInfo* conflict) const;

  // Test-parse commands.
  void OnStartParse(int id);
  void OnStepParse(int id);
  void OnBreakParse();
  void OnStopParse();
  void ShowParserAction(const CItemRef& item);
  // The test file's editor frame or null.
  void ReportParserState(QWidget* testFrame);
  // A null item, or CItemRef::NIL, removes the highlight.
  void HighlightParserItem(const CItemRef* item, QWidget* testFrame);
  CExtStatusBarLabel* GetActionPane() const;

  // File, project and help commands.
  // Closes the open project after the save question; true when it is closed or none was
  // open, false when the user kept it. Ends a test parse and a build of the project first.
  bool CloseProjectWithPrompt();
  void OpenProjectPath(const QString& path);
  // Command 57601; whether the last chosen file was added or found.
  bool OnOpenFiles();
  // After the one question, closes each file's editor and removes the file from the
  // project; a file whose editor stays open, or that is no longer in the project, stays.
  void DeleteProjectFiles(const std::vector<ITextFile*>& files);
  // "mailto:" + address + "?subject=Support%20request&".
  static QString BuildSupportMailUrl(const QString& address);
  // Opens web, mail and local addresses (not owned); null: the desktop's opener.
  void SetUrlOpener(IUrlOpener* opener);
  // Runs the modal dialogs of these commands (new project, about box); the result of the
  // run. Tests answer the dialogs through it; by default QDialog::exec.
  using DialogRunner = std::function<int(QDialog&)>;
  void SetDialogRunner(DialogRunner runner) { m_dialogRunner = std::move(runner); }
  // The folder the help files are looked for in; the program's folder unless set.
  void SetProgramFolder(const QString& folder) { m_programFolder = folder; }
  // Code-generation commands and their dialogs (MainFrameCodeGen.cpp).
  void OnGenerateCpp();
  void OnGenerateCs();
  void OnGenerateVbNet();
  void OnGenerateJava();
  // The shared decision flow of the four commands over the generator and the record.
  void RunCodeGenerator(CSourceCodeGenerator& generator, CSourceCodeInfo& info);
  // Runs an options dialog modally (its DoModal unless set); tests answer the dialog here.
  using CodeDialogRunner = std::function<int(CSourceFilesDialog&)>;
  void SetCodeDialogRunner(CodeDialogRunner runner) { m_codeDialogRunner = std::move(runner); }
  // Where the generators find the run-time's Include/ and Lib/: the program's folder unless set.
  void SetCodeInstallFolder(const QString& folder) { m_codeInstallFolder = folder; }
  // The ten steps of a command for a dialog kind (CSourceFilesDialog::Kind).
  void GenerateTarget(int kind);
  // Batch parsing.
  // The batch's step after a test parse has completed (in the WM_PARSING_COMPLETED
  // handler, after the state report): true when the next queued file was started or
  // waits for the previous thread, and the handler ends there; false when the batch is
  // over (or none ran) and the parse ends as usual.
  bool ContinueBatchAfterParse(bool accepted);
  // Binds and starts the current test file of the batch, or waits (without blocking)
  // for the previous file's thread to end first; false when nothing is to run.
  bool StartNextBatchFile();
  // Shows the batch dialog (IDOK or IDCANCEL); tests answer it in its place.
  using BatchDialogRunner = std::function<int(CFileListDlg&)>;
  void SetBatchDialogRunner(BatchDialogRunner runner) { m_batchDialogRunner = std::move(runner); }
  // Whether the next file waits for the previous file's thread to end.
  bool IsBatchWaitingForThread() const { return m_batchWaitingForThread; }

  // View, theme and tab commands; the context menus of the bar areas (MainFrameView.cpp).
  // The docking algorithm: -1 by the theme, 0 Visual Studio .NET 2002/2003 (plain),
  // 1 Visual Studio 2005 (animated).
  int GetDockingAlgorithm() const { return m_dockingAlgorithm; }
  void SetDockingAlgorithm(int algorithm);
  // The bar a view command shows or hides; null for an id without a bar (disabled).
  QWidget* GetBarOfCommand(int id) const;
  // Toolbars, the menu bar and the status bar toggle; panels are shown and activated.
  void OnBarCheck(int id);
  // Before a menu opens: the recent projects in place of 3524, and in tabbed mode the
  // Window menu without its arranging items. True when the menu changed.
  bool OnPreparePopupMenu(QMenu* menu);
  // The context menu of the bar area around the widget (MDI area and tabs, a toolbar
  // row, a panel, the menu or status bar); owned by the parent.
  QMenu* CreateBarContextMenu(QWidget* hit, QWidget* parent);
  // The icon resource (16 x 16) becomes the command's icon on every bar and menu.
  void SetCommandIcon(int id, int iconResource);
  // Closes the active document (its 57602) until none is active; one that stays open
  // (its user cancelled) ends the loop.
  void OnCloseAllDocuments();
  CProfStudioMdiTabSwitcher* GetTabSwitcher() const { return m_tabSwitcher; }
  CProfStudioMenuControlBar* GetMenuControlBar() const;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void PopupBarContextMenu(QWidget* hit, const QPoint& globalPos);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  bool CreateToolBars();
  bool CreatePanels();
  bool CreateStatusBar();
  void DockDefaultLayout(const ProgressCallback& progress);
  bool LoadBarState();
  QAction* AddAction(int id, const QString& text, const QString& toolTip = {}, const QString& statusTip = {},
                     const QKeySequence& shortcut = {});
  QDockWidget* AddPanel(int id, const QString& title, const QString& objectName, QWidget* content);
  void UpdateCaretPane(QWidget* frame);
  void ApplyTabStyle();
  void InstallTheme(int id);
  // Each tab's tooltip: an editor's tab text, "Dfa table" for a diagram, else none.
  void RefreshTabTips();
  IEditorFrameHooks* ActiveChildHooks() const;
  void ForEachEditor(const std::function<void(CChildFrame&, IEditorFrameHooks&)>& action) const;

  // Prompt and message target come first: every member below may report through them.
  std::unique_ptr<IPrompt> m_ownPrompt;
  IPrompt* m_prompt;
  MainWindowMessageTarget m_messageTarget;

  // 1-14: widgets, owned by the window.
  QMdiArea* m_wndMdiArea = nullptr;
  QStatusBar* m_wndStatusBar = nullptr;
  QLabel* m_wndActionLabel = nullptr;
  CExtStatusBarProgressCtrl* m_wndProgress = nullptr;
  QMenuBar* m_wndMenuBar = nullptr;
  QToolBar* m_wndToolBarStandard = nullptr;
  QToolBar* m_wndToolBarDebug = nullptr;
  QToolBar* m_wndToolBarBuild = nullptr;
  CColorStatic* m_wndDebuggerState = nullptr;
  QToolBar* m_wndToolBarStatus1 = nullptr;
  QDockWidget* m_wndParserStackBar = nullptr;
  CParserStackCtrl* m_wndParserStack = nullptr;
  QDockWidget* m_wndProjectFilesBar = nullptr;
  CProjectFilesExplorer* m_wndProjectTree = nullptr;
  QDockWidget* m_wndTaskListBar = nullptr;
  CProfStudioTaskList* m_wndTaskList = nullptr;
  QDockWidget* m_wndOutputBar = nullptr;
  CProfStudioOutputView* m_wndOutputView = nullptr;
  QLabel* m_wndCaretPane = nullptr;

  // 15-21: destroyed in reverse order.
  CProjectController m_projectController;
  CSystemController m_settings;
  CTestFilesMgr m_testFilesMgr;
  GParserWrapper m_engine;
  QFont m_stackFont;
  CInternetUpdateManager m_updateManager;
  CPINFOEXArray m_codePages;

  // State.
  bool m_standardMdi = false;
  int m_tabStyle = kTabStyleCloseButton | kTabStyleHelpButton;
  int m_theme = 0;
  QStyle* m_themeStyle = nullptr;  // owned by the window
  std::optional<QByteArray> m_placement;  // applied once by ActivateFrame
  bool m_layoutRestored = false;
  bool m_grammarReady = false;
  bool m_parserPaused = true;
  bool m_parserActive = false;
  bool m_grammarMessagesCurrent = true;
  bool m_testMessagesCurrent = true;
  bool m_signatureWarningPending = false;
  int m_pendingCommand = 0;
  LOGFONTW m_editorSettings{};

  std::map<int, QAction*> m_actions;
  std::map<int, std::function<void()>> m_handlers;
  QMenu* m_editMenu = nullptr;
  QMenu* m_windowMenu = nullptr;
  bool m_stateUpdateQueued = false;
  bool m_created = false;

  // Build command and its report; test-parse commands.
  // Steps shared by start and step: false when the command ends before the parse.
  bool PrepareTestParse(int id);
  // The question when no test file is current; may run the command again.
  void AskForTestFile(int id);
  void ReportBuiltGrammar(int codePage, const QString& stamp);
  void CloseConflictFrames();
  void SetProjectTreeCommandsEnabled(bool enabled);
  QWidget* TestFileFrame() const;
  std::function<QDateTime()> m_clock;
  // Note [conflict frames]: each shown conflict record carries a serial number in its
  // spare value; the frame is found by it, so a record that was freed and another
  // allocated at its address never meets the old frame.
  std::map<int, QPointer<QMdiSubWindow>> m_conflictFrames;
  int m_lastConflictSerial = 0;

  // File, project and help commands.
  int RunDialog(QDialog& dialog);
  IUrlOpener& GetUrlOpener();
  void SelectFirstTab();
  // Ends a running test parse and a build, so no worker reads a file the close deletes.
  void StopProjectWorkers();
  std::unique_ptr<IUrlOpener> m_ownUrlOpener;
  IUrlOpener* m_urlOpener = nullptr;
  DialogRunner m_dialogRunner;
  QString m_programFolder;
  // Code-generation commands.
  CodeDialogRunner m_codeDialogRunner;
  QString m_codeInstallFolder;
  // Batch parsing.
  BatchDialogRunner m_batchDialogRunner;
  bool m_batchWaitingForThread = false;

  // View, theme and tab commands (MainFrameView.cpp).
  void CreateViewCommands();
  std::optional<bool> QueryViewCommandState(int id);
  void UpdateViewCommandStates();
  void ApplyDockOptions();
  void AddBarList(QMenu& menu);
  CProfStudioMdiTabSwitcher* m_tabSwitcher = nullptr;  // owned by the MDI area
  int m_dockingAlgorithm = -1;
};

}  // namespace tarvolex::ide
