/*
 * Drives a real CMainFrame through its command ids and checks the state of its MDI area, actions
 * and child editors. The first test opens files built on a fake project controller, while the last
 * one goes through the frame's own controller. Closed editors are deleted later by Qt, so the
 * tests deliver the deferred deletions themselves before they look for what is gone. Action states
 * are read only after UpdateCommandStates has refreshed them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/MainFrame.h"
#include "ide/text/TextFile.h"
#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

// One long scenario in which each step starts from the state the previous one left, so the order
// of the blocks matters. The files are declared before the main frame and thus outlive it and its
// editors.
TEST(ChildFrameInMainFrame, OpensEditorsRoutesCloseAndSwitchesTabs) {
  testing::MessageRecorder messages;
  testing::ScriptedPrompt prompt;
  testing::FakeProjectController project;
  TextFileContext context{messages, prompt, project};
  // The code page given here comes back in the tab tooltip as the number in square brackets.
  CTextFileExt grammar(context, "/tmp/a.grm", 65001);
  grammar.SetText(QStringLiteral("S : a ;\r\n"));
  grammar.SetType(kTextFileGrammar);
  CTextFileExt test(context, "/tmp/b.txt", 65001);
  test.SetText(QStringLiteral("a\r\n"));
  test.SetType(kTextFileActiveTest);
  auto main = std::make_unique<CMainFrame>(&prompt);
  ASSERT_EQ(main->OnCreate(), 0);
  main->resize(900, 600);
  main->show();
  main->OpenFileFrame(&grammar);
  main->OpenFileFrame(&test);
  ASSERT_EQ(main->GetChildFrames().size(), 2);
  auto* first = dynamic_cast<CChildFrameWnd*>(grammar.GetFrame());
  auto* second = dynamic_cast<CChildFrameWnd*>(test.GetFrame());
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(main->IsChildFrameOpen(first));
  // The editor opened last is the active one; the close command further down relies on this.
  EXPECT_EQ(main->GetActiveTabWindow(), second);
  EXPECT_TRUE(second->isMaximized());
  main->grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/two-editors-tabbed.png"));

  // Each tab's tooltip is its editor's tab text.
  auto* bar = main->GetMdiArea()->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->count(), 2);
  EXPECT_EQ(bar->tabToolTip(0), "[65001] /tmp/a.grm");
  EXPECT_EQ(bar->tabToolTip(1), "[65001] /tmp/b.txt");

  // Dragging a tab marks the project modified (the order is kept with it).
  main->GetProjectController().SetModified(false);
  // Moving the tab in code stands for the drag. The modified flag was cleared just before, so only
  // the move can have set it.
  bar->moveTab(0, 1);
  EXPECT_TRUE(main->GetProjectController().IsModified());
  // Puts the tabs back in the order in which the files were opened.
  bar->moveTab(1, 0);

  // The tab side and the close buttons, with their radio and check states.
  main->OnCmdMsg(ID_MDI_TABS_BOTTOM);
  main->UpdateCommandStates();
  EXPECT_EQ(main->GetMdiArea()->tabPosition(), QTabWidget::South);
  EXPECT_TRUE(main->GetAction(ID_MDI_TABS_BOTTOM)->isChecked());
  EXPECT_FALSE(main->GetAction(ID_MDI_TABS_TOP)->isChecked());
  // The command toggles: this first call switches the close buttons off, and the second one below
  // switches them on again.
  main->OnCmdMsg(ID_MDI_TABS_CLOSE_BUTTON);
  main->UpdateCommandStates();
  EXPECT_FALSE(main->GetMdiArea()->tabsClosable());
  EXPECT_FALSE(main->GetAction(ID_MDI_TABS_CLOSE_BUTTON)->isChecked());
  // With the tabs at the bottom and the close buttons off, the help button is the only style flag
  // left.
  EXPECT_EQ(main->GetTabStyle(), CMainFrame::kTabStyleHelpButton);
  main->OnCmdMsg(ID_MDI_TABS_TOP);
  main->OnCmdMsg(ID_MDI_TABS_CLOSE_BUTTON);

  main->SetStandardMdi(true);
  main->UpdateCommandStates();
  EXPECT_FALSE(main->GetAction(ID_MDI_TABS_TOP)->isEnabled());  // no tab window
  EXPECT_TRUE(second->isMaximized());                              // stays as it was
  // Tiling restores the maximised child, which gives the return to tabbed mode a restored child to
  // maximise.
  main->GetMdiArea()->tileSubWindows();
  main->grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/two-editors-standard.png"));
  EXPECT_FALSE(second->isMaximized());
  main->SetStandardMdi(false);
  ASSERT_NE(main->GetMdiArea()->activeSubWindow(), nullptr);
  EXPECT_TRUE(main->GetMdiArea()->activeSubWindow()->isMaximized());  // tabbed mode maximises a restored child

  // The menu's close reaches the active child.
  main->OnCmdMsg(ID_FILE_CLOSE);
  // No event loop runs here, so the deferred deletion has to be delivered by hand; until then the
  // file could still point to its editor.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(test.GetFrame(), nullptr);
  ASSERT_EQ(main->GetChildFrames().size(), 1);
  // With the second editor gone, the remaining one becomes the active tab.
  EXPECT_EQ(main->GetActiveTabWindow(), first);
  main->CloseAllTabs();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(grammar.GetFrame(), nullptr);
  main.reset();
}

}  // namespace
}  // namespace tarvolex::ide

namespace tarvolex::ide {
namespace {

// The theme is a radio choice kept in the profile; the current one again changes nothing.
class MainFrameTheme : public testing::RegistryTest {};

// The inner block destroys the first main frame before the second is built, so the second can know
// the theme only from the profile.
TEST_F(MainFrameTheme, ChoosingAThemeKeepsItAndTheCurrentOneChangesNothing) {
  testing::ScriptedPrompt prompt;
  {
    CMainFrame main(&prompt);
    ASSERT_EQ(main.OnCreate(), 0);
    // Chooses a known theme first, so that the repeated choice below is the current one whatever
    // the start theme was.
    main.OnCmdMsg(ID_THEME_STUDIO2005);
    QStyle* before = main.GetThemeStyle();
    main.OnCmdMsg(ID_THEME_STUDIO2005);
    // The same pointer shows that the style object was kept and not built anew.
    EXPECT_EQ(main.GetThemeStyle(), before);
    main.OnCmdMsg(ID_THEME_OFFICE2000);
    main.UpdateCommandStates();
    EXPECT_EQ(main.GetTheme(), ID_THEME_OFFICE2000);
    EXPECT_NE(main.GetThemeStyle(), before);
    EXPECT_TRUE(main.GetAction(ID_THEME_OFFICE2000)->isChecked());
    EXPECT_FALSE(main.GetAction(ID_THEME_STUDIO2005)->isChecked());
    EXPECT_EQ(main.GetMdiArea()->style(), main.GetThemeStyle());
  }
  CMainFrame again(&prompt);
  // OnCreate has not been called on this frame, so the constructor alone must have read the stored
  // theme.
  EXPECT_EQ(again.GetTheme(), ID_THEME_OFFICE2000);
  again.OnTheme(ID_THEME_STUDIO2005);
  EXPECT_EQ(again.GetTheme(), ID_THEME_STUDIO2005);
}


// The project's files get their editors as MDI children of the main frame, and lose
// them with the project, read-only or not.
class MainFrameEditors : public testing::RegistryTest {};

// Unlike the first test, the editor is opened by the project controller and not by a direct call
// to the main frame.
TEST_F(MainFrameEditors, ProjectFilesOpenAsChildrenAndCloseWithTheProject) {
  testing::ScriptedPrompt prompt;
  auto main = std::make_unique<CMainFrame>(&prompt);
  ASSERT_EQ(main->OnCreate(), 0);
  CProjectController& project = main->GetProjectController();
  project.SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
  const QString folder = QPath("Work/Calc");
  ASSERT_TRUE(project.CreateProject(folder, "Calc", folder + "/Calc.vproj", true, 1252));
  ASSERT_NE(project.GetGrammarFile(), nullptr);
  ASSERT_TRUE(project.ShowFileEditor(project.GetGrammarFile()));
  auto* frame = dynamic_cast<CChildFrameWnd*>(project.GetGrammarFile()->GetFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(main->IsChildFrameOpen(frame));
  EXPECT_EQ(frame->GetText(), project.GetGrammarFile()->GetText());
  // Made read-only before saving and closing, to show that this state keeps neither from
  // succeeding.
  frame->SetReadOnly(true);
  ASSERT_TRUE(project.SaveFiles());
  project.CloseProject();
  // Delivers the pending deletions, so that the list below is checked once the closed children are
  // really gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(main->GetChildFrames().isEmpty());
}

}  // namespace
}  // namespace tarvolex::ide
