/*
 * Drives a real CMainFrame through its command entry points and checks the bars, panels, menus and
 * document tabs that result. The fixture makes a new frame for each test, with a scripted prompt
 * answering its message boxes. Text files get that same prompt, a message recorder and a fake
 * project through one context. Menus are compared as lists of text made by one recursive helper,
 * so ids, order and nesting are checked together. Where a test reads a check mark it first updates
 * the command states, because the mark lives in the action and not in the bar.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "ide/diagram/DfaNodesFrame.h"
#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/MainFrame.h"
#include "ide/shell/MenuControlBar.h"
#include "ide/shell/Resources.h"
#include "ide/text/TextFile.h"
#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

// A menu as text: "id" for a command, "-" for a separator, "Title[...]" for a submenu;
// hidden items are left out.
QStringList Layout(const QMenu& menu) {
  // Walks the actions in menu order and calls itself for submenus. A submenu "Toolbars" holding
  // 130, a separator and 2168 becomes the single entry "Toolbars[130 - 2168]".
  QStringList items;
  for (QAction* action : menu.actions()) {
    // This comes first so that hidden separators and hidden submenus drop out as well, not just
    // hidden commands.
    if (!action->isVisible()) continue;
    // Separators and submenus are sorted out before the data is looked at. An action with neither
    // a submenu nor an id shows its text, so an unexpected item still appears in the comparison.
    if (action->isSeparator()) items << "-";
    else if (action->menu()) items << action->menu()->title() + "[" + Layout(*action->menu()).join(' ') + "]";
    else if (action->data().isValid()) items << QString::number(action->data().toInt());
    else items << action->text();
  }
  return items;
}

class MainFrameView : public testing::RegistryTest {
 protected:
  // The base is set up before the frame exists and torn down after it is gone, so the frame lives
  // entirely inside the registry setup.
  void SetUp() override {
    RegistryTest::SetUp();
    main_ = std::make_unique<CMainFrame>(&prompt_);
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test runs on
    // a half-made frame.
    ASSERT_EQ(main_->OnCreate(), 0);
    // The tests that look at visible regions, popups and grabbed pictures need a shown window with
    // room for its docks.
    main_->resize(1000, 700);
    main_->show();
  }
  // The frame is destroyed by hand because the member itself would only go after the base's
  // TearDown had run.
  void TearDown() override {
    main_.reset();
    RegistryTest::TearDown();
  }
  // An editor of a grammar file, open in the main frame.
  CChildFrameWnd* OpenEditor(CTextFileExt& file) {
    // The frame is read back from the file. The cast gives null when the file got no frame or one
    // of another class, so most callers assert on the result before using it.
    main_->OpenFileFrame(&file);
    return dynamic_cast<CChildFrameWnd*>(file.GetFrame());
  }
  // Gives the mark as of the last UpdateCommandStates, not the present state of the bar.
  bool Checked(int id) { return main_->GetAction(id)->isChecked(); }

  // The main frame is given a pointer to this prompt, so it is declared before main_ and destroyed
  // after it.
  testing::ScriptedPrompt prompt_;
  testing::MessageRecorder fileMessages_;
  testing::FakeProjectController project_;
  // Built from the three members above. Members are initialised in the order they are declared, so
  // this one has to stay below them.
  TextFileContext context_{fileMessages_, prompt_, project_};
  std::unique_ptr<CMainFrame> main_;
};

// Three groups of ids behave differently here: toggles hide and show, panels only show, and ids
// without a bar do nothing.
TEST_F(MainFrameView, BarCommandsToggleBarsRaisePanelsAndDisableIdsWithoutABar) {
  struct Row {
    int id;
    // A lambda without captures converts to a plain function pointer. The bar is looked up when
    // the row runs, not when the table is built.
    QWidget* (*bar)(CMainFrame&);
  };
  const Row toggles[] = {
      {ID_VIEW_MENUBAR, [](CMainFrame& f) -> QWidget* { return f.menuBar(); }},
      {ID_VIEW_TOOLBAR, [](CMainFrame& f) -> QWidget* { return f.GetToolBar(ID_VIEW_TOOLBAR); }},
      {ID_VIEW_DEBUG_TOOLBAR, [](CMainFrame& f) -> QWidget* { return f.GetToolBar(ID_VIEW_DEBUG_TOOLBAR); }},
      {ID_VIEW_STATUS1_TOOLBAR, [](CMainFrame& f) -> QWidget* { return f.GetToolBar(ID_VIEW_STATUS1_TOOLBAR); }},
      {ID_VIEW_BUILD_TOOLBAR, [](CMainFrame& f) -> QWidget* { return f.GetToolBar(ID_VIEW_BUILD_TOOLBAR); }},
      {ID_VIEW_STATUS_BAR, [](CMainFrame& f) -> QWidget* { return f.statusBar(); }},
  };
  for (const Row& row : toggles) {
    SCOPED_TRACE(row.id);
    QWidget* bar = row.bar(*main_);
    // isHidden() tells whether this widget itself was hidden, whatever the state of its parents.
    // The rows need a bar that starts out shown, since the first command is expected to hide it.
    ASSERT_FALSE(bar->isHidden());
    main_->UpdateCommandStates();
    EXPECT_TRUE(main_->QueryCommandState(row.id));
    EXPECT_TRUE(Checked(row.id));
    // The command is sent twice in each row: the first hides the bar, the second brings it back,
    // so every row leaves the layout as it found it.
    main_->OnCmdMsg(row.id);
    main_->UpdateCommandStates();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(Checked(row.id));
    main_->OnCmdMsg(row.id);
    EXPECT_FALSE(bar->isHidden());
  }

  // Panels are shown and brought up, never hidden, by their command.
  for (int id : {ID_VIEW_PARSER_STACK, ID_VIEW_PROJECT_FILES, ID_VIEW_TASK_LIST, ID_VIEW_OUTPUT}) {
    SCOPED_TRACE(id);
    QDockWidget* panel = main_->GetPanel(id);
    // Hidden by hand first, so that the first command has something to show. The second command
    // would hide the panel again if it were a toggle.
    panel->hide();
    main_->OnCmdMsg(id);
    EXPECT_FALSE(panel->isHidden());
    main_->OnCmdMsg(id);
    EXPECT_FALSE(panel->isHidden());
  }
  // The task list shares its place with the output: its command brings it to the front.
  main_->OnCmdMsg(ID_VIEW_TASK_LIST);
  // Both docks can count as not hidden while one covers the other. An empty visible region is what
  // marks the one behind.
  EXPECT_FALSE(main_->GetPanel(ID_VIEW_TASK_LIST)->visibleRegion().isEmpty());
  main_->OnCmdMsg(ID_VIEW_OUTPUT);
  EXPECT_FALSE(main_->GetPanel(ID_VIEW_OUTPUT)->visibleRegion().isEmpty());
  EXPECT_TRUE(main_->GetPanel(ID_VIEW_TASK_LIST)->visibleRegion().isEmpty());

  for (int id : {ID_VIEW_UNUSED_BAR1, ID_VIEW_UNUSED_BAR2}) {
    // Such an id has no bar, its state reads false, and sending it must be harmless.
    EXPECT_EQ(main_->GetBarOfCommand(id), nullptr);
    EXPECT_FALSE(main_->QueryCommandState(id));
    main_->OnCmdMsg(id);  // nothing to show
  }
  EXPECT_TRUE(main_->QueryCommandState(ID_INDICATOR_CARET));
  EXPECT_TRUE(main_->QueryCommandState(ID_VIEW_NO_EFFECT));
}

TEST_F(MainFrameView, DockingAlgorithmAnimatesForStudio2005AndFollowsTheThemeByDefault) {
  // Reads the dock options anew at each call, so one lambda serves before and after every change.
  auto animated = [this] { return (main_->dockOptions() & QMainWindow::AnimatedDocks) != 0; };
  EXPECT_EQ(main_->GetDockingAlgorithm(), -1);
  // A precondition of the next check: with algorithm -1 the animation depends on the theme, so the
  // expected value holds for this theme only.
  ASSERT_EQ(main_->GetTheme(), ID_THEME_STUDIO2005);
  EXPECT_TRUE(animated());
  // The first two rows pair an algorithm with a theme that alone would give the opposite result: 0
  // under Studio 2005 is not animated, 1 under Office 2000 is. The last two keep -1 and change
  // only the theme, and the animation follows it.
  struct Row {
    int command;
    int theme;
    int algorithm;
    bool animated;
  } rows[] = {
      {ID_DOCKING_STUDIO2003, ID_THEME_STUDIO2005, 0, false},
      {ID_DOCKING_STUDIO2005, ID_THEME_OFFICE2000, 1, true},
      {ID_DOCKING_BY_THEME, ID_THEME_OFFICE2000, -1, false},
      {ID_DOCKING_BY_THEME, ID_THEME_STUDIO2005, -1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    // The theme changes while the previous row's algorithm is still in force. The row's own
    // command comes second and has to settle the final state.
    main_->OnTheme(row.theme);
    main_->OnCmdMsg(row.command);
    main_->UpdateCommandStates();
    EXPECT_EQ(main_->GetDockingAlgorithm(), row.algorithm);
    EXPECT_EQ(animated(), row.animated);
    // Exactly one of the three commands carries the mark, as in a radio group.
    for (int id : {ID_DOCKING_BY_THEME, ID_DOCKING_STUDIO2003, ID_DOCKING_STUDIO2005})
      EXPECT_EQ(Checked(id), id == row.command);
    // Changing the animation must leave the other dock options alone. Without this one, panels
    // could no longer share a place as tabs.
    EXPECT_TRUE(main_->dockOptions() & QMainWindow::AllowTabbedDocks);
  }
}

TEST_F(MainFrameView, MenusArePreparedBeforeTheyOpen) {
  CProjectController& project = main_->GetProjectController();
  project.SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
  // Takes the first menu found below the menu bar as the File menu. If it were another one,
  // "Recent Projects" would not be found in it and the assertion on recent would stop the test.
  QMenu* file = main_->menuBar()->findChild<QMenu*>();
  ASSERT_NE(file, nullptr);
  QMenu* recent = nullptr;
  for (QAction* action : file->actions())
    if (action->menu() && action->menu()->title() == "Recent Projects") recent = action->menu();
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(main_->OnPreparePopupMenu(recent));
  // The empty list still shows one item, so the submenu never opens blank.
  EXPECT_EQ(Layout(*recent), QStringList{"3524"});  // no projects yet

  QStringList paths;
  for (const char* name : {"First", "Second"}) {
    const QString folder = QPath(name);
    // Prepending keeps the newest project first, which is the order expected of the recent list.
    // After the loop paths holds Second, then First, and paths.first() is the project being made.
    paths.prepend(folder + "/" + name + ".vproj");
    ASSERT_TRUE(project.CreateProject(folder, name, paths.first(), true, 1252));
    project.CloseProject();
  }
  ASSERT_EQ(project.GetRecentFiles(), paths);
  // Preparing the whole File menu reaches the popup below it; twice gives the same list.
  EXPECT_TRUE(main_->OnPreparePopupMenu(file));
  EXPECT_TRUE(main_->OnPreparePopupMenu(file));
  EXPECT_EQ(Layout(*recent), (QStringList{"4500", "4501"}));
  // The ids of the recent items run on from ID_PROJ_MRU_FILE1, and each text is the full path at
  // the same index.
  EXPECT_EQ(main_->GetAction(ID_PROJ_MRU_FILE1)->text(), paths[0]);
  EXPECT_EQ(main_->GetAction(ID_PROJ_MRU_FILE1 + 1)->text(), paths[1]);

  // The Window menu: only "&Close All Documents" with tabs, every item in standard MDI.
  QMenu* window = nullptr;
  for (QAction* action : main_->menuBar()->actions())
    if (action->menu() && action->menu()->title() == "&Window") window = action->menu();
  ASSERT_NE(window, nullptr);
  main_->OnPreparePopupMenu(window);
  // The closing separator stays visible even with nothing behind it, so it belongs to the expected
  // text.
  EXPECT_EQ(Layout(*window), (QStringList{"2117", "-"}));
  EXPECT_EQ(main_->GetAction(ID_CLOSE_ALL_DOCUMENTS)->text(), "&Close All Documents");
  main_->SetStandardMdi(true);
  main_->OnPreparePopupMenu(window);
  EXPECT_EQ(Layout(*window), (QStringList{"2117", "-", "57650", "57651", "57652", "57649", "-"}));
  // findChild gives null for a name that does not exist, so this passes a null menu, which must be
  // answered with false.
  EXPECT_FALSE(main_->OnPreparePopupMenu(main_->findChild<QMenu*>("NoSuchMenu")));
}

// CreateBarContextMenu picks the menu from the widget that was clicked. The test owns each
// returned menu, and every reset deletes the one before.
TEST_F(MainFrameView, ContextMenusOfTheDocumentAreaTheToolbarRowsAndTheBars) {
  const QStringList barList{"2061", "Toolbars[130 2168 2162 3595 - 59393]", "3513", "3512", "2232", "2230"};
  // No document: the bar list.
  std::unique_ptr<QMenu> menu(main_->CreateBarContextMenu(main_->GetMdiArea()->viewport(), nullptr));
  EXPECT_EQ(Layout(*menu), barList);
  // A right click on the empty area reaches the frame, which shows that menu.
  QWidget* viewport = main_->GetMdiArea()->viewport();
  // The event carries the same point twice, in viewport and in screen coordinates. sendEvent
  // delivers it before returning, so it can live on the stack.
  QContextMenuEvent onArea(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
  QCoreApplication::sendEvent(viewport, &onArea);
  // The frame opens the popup itself and hands nothing back, so it is picked up as the
  // application's active popup.
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Layout(*popup), barList);
  // Closed so that the next look at the active popup cannot find this one.
  popup->close();

  CTextFileExt grammar(context_, "/tmp/a.grm", 65001);
  grammar.SetType(kTextFileGrammar);
  ASSERT_NE(OpenEditor(grammar), nullptr);
  QTabBar* tabs = main_->GetMdiArea()->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  // The same call with the tab bar as the clicked widget now gives the commands of the open
  // document instead of the bar list.
  menu.reset(main_->CreateBarContextMenu(tabs, nullptr));
  EXPECT_EQ(Layout(*menu), (QStringList{"57635", "57634", "57637", "2093", "-", "57636", "57641", "2094", "-", "3526",
                                        "3525"}));
  menu->popup(main_->mapToGlobal(QPoint(300, 120)));
  menu->grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/editor-context-menu.png"));
  // Only hidden, because the menu opened by the real click below is compared with it.
  menu->hide();
  // A right click on a tab reaches the frame, which shows that menu.
  const QPoint onTab = tabs->tabRect(0).center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, onTab, tabs->mapToGlobal(onTab));
  QCoreApplication::sendEvent(tabs, &click);
  auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(Layout(*shown), Layout(*menu));
  shown->close();

  CDfaNodesFrame* diagram = NewDiagramFrame(*main_->GetMdiArea(), QStringLiteral("Dfa table"));
  diagram->showMaximized();
  // The tab bar is the same as before, but the active window is now a diagram. The shorter menu
  // shows that the choice depends on the active window too.
  main_->GetMdiArea()->setActiveSubWindow(diagram);
  menu.reset(main_->CreateBarContextMenu(tabs, nullptr));
  EXPECT_EQ(Layout(*menu), (QStringList{"3532", "3531"}));
  EXPECT_EQ(main_->GetActiveTabWindow(), diagram);

  // The default layout puts the four toolbars in one row at the top.
  menu.reset(main_->CreateBarContextMenu(main_->GetToolBar(ID_VIEW_DEBUG_TOOLBAR), nullptr));
  EXPECT_EQ(Layout(*menu), (QStringList{"Toolbars in the same row[130 2168 2162 3595]", "-"} + barList));
  // Adding a toolbar that the frame already has moves it. It then stands alone on the left, so the
  // submenu speaks of a column and lists just that bar.
  main_->addToolBar(Qt::LeftToolBarArea, main_->GetToolBar(ID_VIEW_BUILD_TOOLBAR));
  menu.reset(main_->CreateBarContextMenu(main_->GetToolBar(ID_VIEW_BUILD_TOOLBAR), nullptr));
  EXPECT_EQ(Layout(*menu).first(), "Toolbars in the same column[2168]");
  menu.reset(main_->CreateBarContextMenu(main_->GetPanel(ID_VIEW_OUTPUT), nullptr));
  EXPECT_EQ(Layout(*menu), barList);
  // The file is a local and goes before TearDown destroys the main frame, so it lets go of its
  // frame first.
  grammar.AttachFrame(nullptr);
}

TEST_F(MainFrameView, MenuBarCarriesTheMaximisedChildsControlsOnlyInStandardMode) {
  CProfStudioMenuControlBar* menuBar = main_->GetMenuControlBar();
  ASSERT_NE(menuBar, nullptr);
  ASSERT_EQ(main_->menuBar(), menuBar);
  CTextFileExt grammar(context_, "/tmp/a.grm", 65001);
  CChildFrameWnd* editor = OpenEditor(grammar);
  ASSERT_NE(editor, nullptr);
  // An open editor alone is not enough: in tabbed mode the menu bar carries no child controls.
  EXPECT_FALSE(menuBar->IsMdiApplication());
  EXPECT_TRUE(menuBar->GetChildControls().isEmpty());
  main_->SetStandardMdi(true);
  editor->showMaximized();
  // Lets the events posted by the mode change and by maximising run before the menu bar is
  // examined.
  QCoreApplication::processEvents();
  EXPECT_TRUE(menuBar->IsMdiApplication());
  EXPECT_FALSE(menuBar->GetChildControls().isEmpty());
  main_->grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/standard-maximised.png"));
  // The editor was maximised just before, so the controls go because of the mode and not because
  // the child was restored.
  main_->SetStandardMdi(false);
  QCoreApplication::processEvents();
  EXPECT_TRUE(menuBar->GetChildControls().isEmpty());
  grammar.AttachFrame(nullptr);
}

TEST_F(MainFrameView, CloseAllDocumentsStopsAtADocumentThatStaysOpen) {
  CTextFileExt grammar(context_, "/tmp/a.grm", 65001);
  CTextFileExt test(context_, "/tmp/b.txt", 65001);
  ASSERT_NE(OpenEditor(grammar), nullptr);
  NewDiagramFrame(*main_->GetMdiArea(), QStringLiteral("Dfa table"))->showMaximized();
  ASSERT_NE(OpenEditor(test), nullptr);
  // Only this file is modified, so each close command can raise just one question. That gives the
  // two questions counted at the end.
  test.SetModified(true);
  prompt_.AnswerMessageBox(IDCANCEL);
  main_->OnCmdMsg(ID_CLOSE_ALL_DOCUMENTS);
  EXPECT_EQ(main_->GetTabWindows().size(), 3);  // the first refuses: the others stay too
  EXPECT_NE(test.GetFrame(), nullptr);
  prompt_.AnswerMessageBox(IDNO);
  main_->OnCmdMsg(ID_CLOSE_ALL_DOCUMENTS);
  // Closed windows may be deleted through deleteLater, which waits for the event loop. Sending
  // those events now makes the tab count and the frame pointers final.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(main_->GetTabWindows().isEmpty());
  EXPECT_EQ(grammar.GetFrame(), nullptr);
  EXPECT_EQ(test.GetFrame(), nullptr);
  EXPECT_EQ(prompt_.questions().size(), 2u);
}

TEST_F(MainFrameView, CloseCommandClosesTheActiveDiagram) {
  main_->GetProjectController().SetProjectFilePath(QStringLiteral("/tmp/P.vproj"));  // Close needs a project
  CTextFileExt grammar(context_, "/tmp/a.grm", 65001);
  ASSERT_NE(OpenEditor(grammar), nullptr);
  NewDiagramFrame(*main_->GetMdiArea(), QStringLiteral("Dfa table"))->showMaximized();
  ASSERT_EQ(main_->GetTabWindows().size(), 2);
  // The diagram was opened last and is the active window. One tab left and a grammar that still
  // has its frame prove that the right window closed.
  main_->OnCmdMsg(ID_FILE_CLOSE);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(main_->GetTabWindows().size(), 1);
  EXPECT_NE(grammar.GetFrame(), nullptr);
}

TEST_F(MainFrameView, AltMinusOpensTheChildsSystemMenuOnlyInStandardMode) {
  CTextFileExt grammar(context_, "/tmp/a.grm", 65001);
  CChildFrameWnd* editor = OpenEditor(grammar);
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->widget(), nullptr);  // the editor view
  QWidget& view = *editor->widget();
  // Tabbed mode comes first: the key must neither open the menu nor, as the empty text shows, type
  // a minus.
  QTest::keyClick(&view, Qt::Key_Minus, Qt::AltModifier);
  EXPECT_FALSE(editor->systemMenu()->isVisible());
  EXPECT_EQ(editor->GetText(), "");
  main_->SetStandardMdi(true);
  QTest::keyClick(&view, Qt::Key_Minus, Qt::AltModifier);
  EXPECT_TRUE(editor->systemMenu()->isVisible());
  editor->systemMenu()->hide();
  EXPECT_EQ(editor->GetText(), "");
  grammar.AttachFrame(nullptr);
}

TEST_F(MainFrameView, CommandIconComesFromTheIconResource) {
  QAction* open = main_->GetAction(ID_FILE_OPEN);
  const QImage expected = LoadIconResource(IDI_OPEN_FILES).pixmap(16, 16).toImage();
  // Two null images compare equal, so without this check a missing resource would let the
  // comparisons below pass.
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(open->icon().pixmap(16, 16).toImage(), expected);  // set while the frame was made
  main_->SetCommandIcon(ID_FILE_OPEN, 99999);                    // no such icon: kept
  EXPECT_EQ(open->icon().pixmap(16, 16).toImage(), expected);
  main_->SetCommandIcon(ID_FILE_NEW, IDI_OPEN_FILES);
  EXPECT_EQ(main_->GetAction(ID_FILE_NEW)->icon().pixmap(16, 16).toImage(), expected);
}

}  // namespace
}  // namespace tarvolex::ide
