/*
 * Starts and ends the whole application object inside the test process and checks the main frame
 * it builds and the layout it leaves in the registry. Start() runs InitInstance() with a scripted
 * prompt and handles the waiting events; a test then examines the frame and calls ExitInstance().
 * The layout is in the registry once ExitInstance() is done and is read at the next start, so the
 * tests of restoring and removing it first go through a full start and exit.
 */
#include "ide/shell/ProfStudioApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "ide/diagram/DfaNodesFrame.h"
#include "ide/diagram/DrawView.h"
#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/shell/BarLayout.h"
#include "ide/shell/CommandIds.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

class ProfStudioAppTest : public testing::RegistryTest {
 protected:
  // One start: the texts shown while the frame was built.
  QStringList Start(CProfStudioApp& app, const QStringList& arguments = {"tarvo"}) {
    QStringList texts;
    // The callback must be in place before InitInstance(), because the texts are reported while
    // that call builds the frame.
    app.SetProgressCallback([&texts](const QString& text) { texts.append(text); });
    EXPECT_EQ(app.InitInstance(arguments, &prompt_), CProfStudioApp::StartResult::kStarted);
    // Pending show and layout events are handled here, since the tests read window states and
    // positions straight afterwards.
    QCoreApplication::processEvents();
    return texts;
  }

  // Each app gets this by pointer. As a member of the fixture it outlives the apps, which are
  // locals of the test bodies.
  testing::ScriptedPrompt prompt_;
};

TEST_F(ProfStudioAppTest, FirstStartBuildsTheDefaultLayoutMaximised) {
  CProfStudioApp app;
  const QStringList texts = Start(app);
  EXPECT_EQ(
      texts,
      (QStringList{"Initializing the Command Manager ...", "Creating toolbars ...", "Creating dockable panels ...",
                   "Configuring bars ...", "Loading last state ...", "Docking toolbars ...",
                   "Docking panels: project management ...", "Docking panels: outputs and source control ...",
                   "Docking panels: document tools and browsers ...", "Docking panels: breakpoints and debug info ...",
                   "Docking panels: memory and disassembly ...", "Updating state ..."}));
  CMainFrame& frame = *app.GetMainFrame();
  EXPECT_FALSE(frame.WasLayoutRestored());
  EXPECT_TRUE(frame.isMaximized());
  QDockWidget* stack = frame.GetPanel(ID_VIEW_PARSER_STACK);
  QDockWidget* files = frame.GetPanel(ID_VIEW_PROJECT_FILES);
  QDockWidget* output = frame.GetPanel(ID_VIEW_OUTPUT);
  QDockWidget* tasks = frame.GetPanel(ID_VIEW_TASK_LIST);
  EXPECT_EQ(stack->windowTitle(), "Parser Stack");
  EXPECT_EQ(frame.dockWidgetArea(stack), Qt::LeftDockWidgetArea);
  EXPECT_EQ(frame.dockWidgetArea(files), Qt::LeftDockWidgetArea);
  // Both panels share the left area, so their edges are compared to tell a stack above the files
  // from two tabs in one place.
  EXPECT_LT(stack->geometry().bottom(), files->geometry().top());
  EXPECT_EQ(frame.dockWidgetArea(output), Qt::BottomDockWidgetArea);
  // tabifiedDockWidgets() leaves out the panel it is asked about, so the output panel is asked for
  // the task list.
  EXPECT_TRUE(frame.tabifiedDockWidgets(output).contains(tasks));
  EXPECT_FALSE(output->visibleRegion().isEmpty());  // the tab in front
  for (int id : {ID_VIEW_TOOLBAR, ID_VIEW_BUILD_TOOLBAR, ID_VIEW_DEBUG_TOOLBAR, ID_VIEW_STATUS1_TOOLBAR})
    EXPECT_EQ(frame.toolBarArea(frame.GetToolBar(id)), Qt::TopToolBarArea) << id;
  EXPECT_LT(frame.GetToolBar(ID_VIEW_TOOLBAR)->x(), frame.GetToolBar(ID_VIEW_BUILD_TOOLBAR)->x());
  EXPECT_LT(frame.GetToolBar(ID_VIEW_BUILD_TOOLBAR)->x(), frame.GetToolBar(ID_VIEW_DEBUG_TOOLBAR)->x());
  EXPECT_LT(frame.GetToolBar(ID_VIEW_DEBUG_TOOLBAR)->x(), frame.GetToolBar(ID_VIEW_STATUS1_TOOLBAR)->x());
  app.ExitInstance();
}

TEST_F(ProfStudioAppTest, MovedPanelIsRestoredAtTheNextStart) {
  {
    // The first app has a block of its own, so it is gone before the second is built, and the
    // moved panel can come back only through the saved layout.
    CProfStudioApp app;
    Start(app);
    CMainFrame& frame = *app.GetMainFrame();
    // For a panel that is already docked, addDockWidget() moves it to the given area.
    frame.addDockWidget(Qt::RightDockWidgetArea, frame.GetPanel(ID_VIEW_PROJECT_FILES));
    app.ExitInstance();
  }
  CProfStudioApp app;
  const QStringList texts = Start(app);
  // This text belongs to the building of the default layout, so its absence shows that the saved
  // layout took the place of that work.
  EXPECT_FALSE(texts.contains("Docking toolbars ..."));
  CMainFrame& frame = *app.GetMainFrame();
  EXPECT_TRUE(frame.WasLayoutRestored());
  EXPECT_EQ(frame.dockWidgetArea(frame.GetPanel(ID_VIEW_PROJECT_FILES)), Qt::RightDockWidgetArea);
  // The panel that was not moved must still be in its default area.
  EXPECT_EQ(frame.dockWidgetArea(frame.GetPanel(ID_VIEW_PARSER_STACK)), Qt::LeftDockWidgetArea);
  app.ExitInstance();
}

TEST_F(ProfStudioAppTest, BrokenSavedLayoutGivesTheDefaultOne) {
  // Neither string is a usable state, and both are stored before the start, so the frame has a
  // saved layout to read but cannot apply it.
  ASSERT_TRUE(SaveBarLayout({"not a state", "not a placement"}));
  CProfStudioApp app;
  Start(app);
  EXPECT_FALSE(app.GetMainFrame()->WasLayoutRestored());
  EXPECT_EQ(app.GetMainFrame()->dockWidgetArea(app.GetMainFrame()->GetPanel(ID_VIEW_OUTPUT)), Qt::BottomDockWidgetArea);
  app.ExitInstance();
}

TEST_F(ProfStudioAppTest, RegRemovesOnlyTheBarLayoutAndEnds) {
  {
    CProfStudioApp app;
    Start(app);
    app.ExitInstance();
  }
  // Makes sure there is a layout to remove; otherwise the check after the loop would pass without
  // proving anything.
  ASSERT_TRUE(LoadBarLayout());
  // Two settings outside the bar layout, read back below to show that the removal does not spread
  // to them.
  CRegOperations(platform::HKEY_CURRENT_USER, kPropertiesKey).WriteString(u"ProjectsRootFolder", u"/projects");
  CRegOperations(platform::HKEY_CURRENT_USER, u"Software\\Brindlecote\\Tarvolex\\Recent File List")
      .WriteString(u"File0", u"/projects/p.vproj");

  for (int round = 0; round < 2; ++round) {  // the second finds no key: still 0
    CProfStudioApp app;
    // The switch is found between other arguments. This start ends before a frame exists, so there
    // is no ExitInstance() to call.
    EXPECT_EQ(app.InitInstance({"tarvo", "-x", "-Reg", "a", "b"}, &prompt_), CProfStudioApp::StartResult::kExit);
    EXPECT_EQ(app.GetExitCode(), 0);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
  }
  EXPECT_FALSE(LoadBarLayout());
  EXPECT_EQ(CRegOperations(platform::HKEY_CURRENT_USER, kPropertiesKey).ReadString(u"ProjectsRootFolder", u""),
            u"/projects");
  EXPECT_EQ(CRegOperations(platform::HKEY_CURRENT_USER, u"Software\\Brindlecote\\Tarvolex\\Recent File List")
                .ReadString(u"File0", u""),
            u"/projects/p.vproj");

  // An ordinary start after the removal has to fall back to the default layout.
  CProfStudioApp app;
  Start(app);
  EXPECT_FALSE(app.GetMainFrame()->WasLayoutRestored());
  app.ExitInstance();
}

TEST_F(ProfStudioAppTest, DiagramDocumentsOpenInTitledChildren) {
  CProfStudioApp app;
  Start(app);
  CDrawDoc* document = app.NewDiagramDocument();
  ASSERT_NE(document, nullptr);
  QMdiSubWindow* titled = app.NewDiagramDocumentTitled("Dfa table");
  ASSERT_NE(titled, nullptr);
  EXPECT_EQ(titled->windowTitle(), "Dfa table");
  EXPECT_EQ(app.GetMainFrame()->GetTabWindows().size(), 2);
  // Both are the diagram frame with its view over the document, each its own tab window,
  // and fill the tabbed area.
  auto* first = dynamic_cast<CDfaNodesFrame*>(app.GetMainFrame()->GetTabWindows().first());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->GetDocument(), document);
  EXPECT_EQ(&first->GetView().GetDocument(), document);
  EXPECT_EQ(app.GetMainFrame()->GetTabWindows().last(), titled);
  EXPECT_TRUE(titled->isMaximized());
  EXPECT_EQ(app.CreateEditorFrame(), nullptr);  // no editor frame supplied
  app.ExitInstance();
}

TEST(BarLayout, KeyPathReplacesCharactersTheRegistryRefuses) {
  EXPECT_EQ(BarLayoutKeyPath(), "Software\\Brindlecote\\Tarvolex\\ProfUIS\\Profiles\\Tarvolex\\ControlBar");
  // Each refused character becomes one underscore, so "p\tq\r\n" turns into "p_q__" with two at
  // the end. The second argument appears twice in the path, and both places get the cleaned form.
  EXPECT_EQ(BarLayoutKeyPath("a?b*c", "p\tq\r\n"), "Software\\a_b_c\\p_q__\\ProfUIS\\Profiles\\p_q__\\ControlBar");
}

// The default window as a user first sees it, for looking at: MainFrame-default.png in
// the test's build folder.
TEST_F(ProfStudioAppTest, DefaultWindowScreenshot) {
  CProfStudioApp app;
  Start(app);
  CMainFrame& frame = *app.GetMainFrame();
  // The start leaves the frame maximised, so it goes back to its normal state before it is given
  // an exact size.
  frame.showNormal();
  frame.resize(1280, 800);
  frame.WriteOutputLine("Tarvolex ready.", true);
  // Lets the new size and the added output line take effect before the picture is taken.
  QCoreApplication::processEvents();
  const QImage image = frame.grab().toImage();
  // grab() delivers device pixels, so this size holds at a screen scale factor of 1.
  EXPECT_EQ(image.size(), QSize(1280, 800));
  EXPECT_TRUE(image.save("MainFrame-default.png"));
  app.ExitInstance();
}

}  // namespace
}  // namespace tarvolex::ide
