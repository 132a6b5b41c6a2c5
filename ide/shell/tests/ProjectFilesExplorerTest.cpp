// The project tree: its nodes and their images, the command states, the posted requests
// (role commands on the selected node, removal, double click), the two sort orders, and
// the tree kept by the main frame through a project's life.
#include "ide/shell/ProjectFilesExplorer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <vector>

#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/MainFrame.h"
#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"
#include "ide/text/widgets/TreeCtrlMSel.h"

namespace tarvolex::ide {
namespace {

constexpr int kCommands[] = {ID_SELECT_GRAMMAR_FILE, ID_SELECT_ACTIVE_TEST_FILE, ID_PROJECT_REMOVE_FILE,
                             ID_PROJECT_SORT_ALPHABETICALLY, ID_PROJECT_UNSORTED};

// An explorer with a root and project files named as given, in creation order; the files'
// own messages go to a recorder of their own, the explorer's posts to `posted`.
class ExplorerTest : public ::testing::Test {
 protected:
  void Fill(std::initializer_list<const char*> names) {
    explorer_.InsertRootNode();
    for (const char* name : names) {
      files_.push_back(std::make_unique<CTextFileExt>(context_, QStringLiteral("/work/p/") + name, 65001));
      explorer_.AddFileNode(files_.back().get());
    }
  }
  QTreeWidgetItem* Node(int i) const { return explorer_.FindFileNode(files_[static_cast<std::size_t>(i)].get()); }
  QTreeWidgetItem* Root() const { return explorer_.GetRootNode(); }
  CTreeCtrlMSel& Tree() const { return *explorer_.GetTree(); }
  // The child nodes' names, joined by blanks (failures then show text).
  QString ChildNames() const {
    QStringList names;
    for (int i = 0; i < Root()->childCount(); ++i) names << Root()->child(i)->text(0);
    return names.join(u' ');
  }
  std::vector<bool> States() const {
    std::vector<bool> states;
    for (int id : kCommands) {
      EXPECT_EQ(explorer_.GetAction(id)->isEnabled(), explorer_.IsCommandEnabled(id)) << id;
      states.push_back(explorer_.IsCommandEnabled(id));
    }
    return states;
  }
  std::vector<testing::MessageRecorder::Message> Posted() const { return posted_.messages(); }

  testing::MessageRecorder fileMessages_;
  testing::ScriptedPrompt prompt_;
  testing::FakeProjectController project_;
  TextFileContext context_{fileMessages_, prompt_, project_};
  std::vector<std::unique_ptr<CTextFileExt>> files_;
  testing::MessageRecorder posted_;
  CProjectFilesExplorer explorer_{&posted_};
};

TEST_F(ExplorerTest, NodesCarryTheFileTheNameAndTheImageOfTheRole) {
  // Without a root there is nothing to add to or find.
  CTextFileExt loose(context_, "/work/p/loose.txt", 65001);
  explorer_.AddFileNode(&loose);
  EXPECT_EQ(explorer_.FindFileNode(&loose), nullptr);
  EXPECT_EQ(Tree().topLevelItemCount(), 0);

  Fill({"Calc.grm", "TestFile_1.txt"});
  explorer_.AddFileNode(nullptr);
  ASSERT_EQ(Tree().topLevelItemCount(), 1);
  EXPECT_EQ(Root()->text(0), "Project");
  EXPECT_EQ(CProjectFilesExplorer::ImageOf(Root()), 15);
  EXPECT_EQ(CProjectFilesExplorer::FileOf(Root()), nullptr);
  EXPECT_TRUE(Root()->isExpanded());
  EXPECT_EQ(ChildNames(), "Calc.grm TestFile_1.txt");
  ASSERT_NE(Node(1), nullptr);
  EXPECT_EQ(CProjectFilesExplorer::FileOf(Node(1)), files_[1].get());
  EXPECT_EQ(CProjectFilesExplorer::ImageOf(Node(1)), 85);
  EXPECT_FALSE(Node(1)->icon(0).isNull());
  EXPECT_EQ(explorer_.FindFileNode(&loose), nullptr);

  struct Case {
    int type;
    int image;
  };
  for (const Case& c : {Case{1, 84}, Case{3, 17}, Case{2, 85}, Case{0, 85}, Case{1, 84}}) {
    explorer_.SetFileNodeKind(files_[0].get(), c.type);
    EXPECT_EQ(CProjectFilesExplorer::ImageOf(Node(0)), c.image) << c.type;
  }

  // A file saved under a new name keeps its node and its role image.
  files_[0]->SetPath("/work/q/Expr.grm");
  explorer_.RenameFileNode(files_[0].get());
  EXPECT_EQ(Node(0)->text(0), "Expr.grm");
  EXPECT_EQ(CProjectFilesExplorer::ImageOf(Node(0)), 84);
  explorer_.RenameFileNode(&loose);  // no node: nothing happens

  explorer_.RemoveFileNode(files_[0].get());
  explorer_.RemoveFileNode(&loose);
  EXPECT_EQ(ChildNames(), "TestFile_1.txt");
  EXPECT_EQ(explorer_.FindFileNode(files_[0].get()), nullptr);

  explorer_.ReloadTree();
  EXPECT_EQ(Tree().topLevelItemCount(), 1);
  EXPECT_EQ(Root()->childCount(), 0);
  explorer_.ClearTree();
  EXPECT_EQ(Tree().topLevelItemCount(), 0);

  for (int kind = 0; kind <= 5; ++kind) EXPECT_EQ(explorer_.GetFileKindIcon(kind).isNull(), kind < 1 || kind > 4) << kind;
}

TEST_F(ExplorerTest, CommandStatesFollowTheSelectionTheFlagAndTheRoot) {
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false, false, false}));  // no root
  Fill({"a.grm", "b.txt", "c.txt"});
  struct Case {
    const char* what;
    std::vector<int> selected;  // -1 the root, else a file
    bool commandsEnabled;
    std::vector<bool> states;  // 3525, 3526, 3591, 3592, 3593
  };
  const Case cases[] = {
      {"nothing", {}, true, {false, false, false, true, true}},
      {"the root", {-1}, true, {false, false, false, true, true}},
      {"the root and a file", {-1, 1}, true, {false, false, false, true, true}},
      {"one file", {1}, true, {true, true, true, true, true}},
      {"two files", {0, 2}, true, {false, false, true, true, true}},
      {"one file while building", {1}, false, {false, false, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree().ClearSelection();
    for (int i : c.selected) (i < 0 ? Root() : Node(i))->setSelected(true);
    explorer_.SetCommandsEnabled(c.commandsEnabled);
    EXPECT_EQ(States(), c.states);
  }

  // The context menu: its items in order, with the same states.
  Tree().ClearSelection();
  Node(1)->setSelected(true);
  explorer_.SetCommandsEnabled(true);
  std::unique_ptr<QMenu> menu(explorer_.CreateContextMenu(nullptr));
  QStringList items;
  for (QAction* action : menu->actions())
    items << (action->isSeparator() ? QString("-") : action->text() + (action->isEnabled() ? "" : " (off)"));
  EXPECT_EQ(items.join(u'|'), "Select Active test file|Select Grammar file|-|Remove file");
  explorer_.SetCommandsEnabled(false);
  menu.reset(explorer_.CreateContextMenu(nullptr));
  EXPECT_FALSE(menu->actions().value(0)->isEnabled());

  // The toolbar: the sort buttons, then the role buttons.
  QStringList buttons;
  for (QAction* action : explorer_.GetToolBar()->actions()) buttons << (action->isSeparator() ? "-" : action->toolTip());
  EXPECT_EQ(buttons.join(u'|'), "Unsorted|Sort alphabetically|-|Select Grammar file|Select Active test file|-");
}

TEST_F(ExplorerTest, RoleCommandsPostTheSelectedFileNotTheCaret) {
  Fill({"a.grm", "b.txt"});
  // Click a, Ctrl+click b, Ctrl+click b again: b is deselected but keeps the caret.
  Tree().SelectOnClick(Node(0), Qt::NoModifier);
  Tree().SelectOnClick(Node(1), Qt::ControlModifier);
  Tree().SelectOnClick(Node(1), Qt::ControlModifier);
  ASSERT_EQ(Tree().currentItem(), Node(1));
  ASSERT_EQ(Tree().GetSelectedCount(), 1);
  ASSERT_TRUE(Node(0)->isSelected());

  explorer_.GetAction(ID_SELECT_GRAMMAR_FILE)->trigger();
  EXPECT_TRUE(explorer_.OnCommand(ID_SELECT_ACTIVE_TEST_FILE));
  const auto posted = Posted();
  ASSERT_EQ(posted.size(), 2u);
  const LPARAM a = reinterpret_cast<LPARAM>(static_cast<ITextFile*>(files_[0].get()));
  EXPECT_EQ(posted[0].message, WM_SET_GRAMMAR_FILE);
  EXPECT_EQ(posted[0].wParam, 1u);
  EXPECT_EQ(posted[0].lParam, a);
  EXPECT_EQ(posted[1].message, WM_SET_TEST_FILE);
  EXPECT_EQ(posted[1].wParam, 3u);
  EXPECT_EQ(posted[1].lParam, a);
  for (const auto& message : posted) EXPECT_TRUE(message.posted);

  // With the root among the selection nothing is posted.
  posted_.Clear();
  Root()->setSelected(true);
  EXPECT_FALSE(explorer_.OnCommand(ID_SELECT_GRAMMAR_FILE));
  EXPECT_FALSE(explorer_.OnCommand(ID_PROJECT_REMOVE_FILE));
  EXPECT_TRUE(Posted().empty());
}

TEST_F(ExplorerTest, RemoveKeepsTheSelectedFilesAndPostsOnce) {
  Fill({"a.grm", "b.txt", "c.txt"});
  Node(0)->setSelected(true);
  Node(2)->setSelected(true);
  ASSERT_TRUE(explorer_.OnCommand(ID_PROJECT_REMOVE_FILE));
  EXPECT_EQ(explorer_.GetSelectedFiles(), (QList<ITextFile*>{files_[0].get(), files_[2].get()}));
  const auto posted = Posted();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].message, WM_DELETE_PROJECT_FILES);
  EXPECT_EQ(posted[0].wParam, 0u);
  EXPECT_EQ(posted[0].lParam, 0);

  // The next command starts a new list.
  Tree().ClearSelection();
  Node(1)->setSelected(true);
  ASSERT_TRUE(explorer_.OnCommand(ID_PROJECT_REMOVE_FILE));
  EXPECT_EQ(explorer_.GetSelectedFiles(), QList<ITextFile*>{files_[1].get()});
}

TEST_F(ExplorerTest, DoubleClickOpensTheNodeUnderTheCursor) {
  Fill({"a.grm", "b.txt"});
  explorer_.resize(240, 200);
  explorer_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&explorer_));
  const auto doubleClick = [this](QTreeWidgetItem* item) {
    const QRect cell = Tree().visualItemRect(item);
    QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.left() + 24, cell.center().y()));
  };
  doubleClick(Node(1));
  EXPECT_EQ(Tree().currentItem(), Node(1));
  doubleClick(Root());
  std::vector<LPARAM> opened;
  for (const auto& message : Posted())
    if (message.message == WM_OPEN_PROJECT_FILE) opened.push_back(message.lParam);
  EXPECT_EQ(opened, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(static_cast<ITextFile*>(files_[1].get())), 0}));
}

TEST_F(ExplorerTest, SortsByCodeUnitsAndBackToCreationOrder) {
  Fill({"alpha.txt", "Zeta.txt", "beta.txt", "_x.txt"});
  Node(2)->setSelected(true);
  ASSERT_TRUE(explorer_.OnCommand(ID_PROJECT_SORT_ALPHABETICALLY));
  EXPECT_EQ(ChildNames(), "Zeta.txt _x.txt alpha.txt beta.txt");
  EXPECT_TRUE(Node(2)->isSelected());  // the selection moves with its node
  // A rename shows in the next sort.
  files_[1]->SetPath("/work/p/zeta.txt");
  explorer_.RenameFileNode(files_[1].get());
  ASSERT_TRUE(explorer_.OnCommand(ID_PROJECT_SORT_ALPHABETICALLY));
  EXPECT_EQ(ChildNames(), "_x.txt alpha.txt beta.txt zeta.txt");
  ASSERT_TRUE(explorer_.OnCommand(ID_PROJECT_UNSORTED));
  EXPECT_EQ(ChildNames(), "alpha.txt zeta.txt beta.txt _x.txt");
  EXPECT_EQ(CProjectFilesExplorer::FileOf(Root()->child(1)), files_[1].get());
}

// The main frame keeps the tree: creation, new files, roles, close and reopen; the tree's
// requests come back to it as posted messages.
class ExplorerInMainFrameTest : public testing::RegistryTest {};

TEST_F(ExplorerInMainFrameTest, TreeFollowsTheProject) {
  testing::ScriptedPrompt prompt;
  auto main = std::make_unique<CMainFrame>(&prompt);
  ASSERT_EQ(main->OnCreate(), 0);
  CProjectController& project = main->GetProjectController();
  project.SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
  CProjectFilesExplorer& explorer = *main->GetProjectTree();
  const auto names = [&explorer] {
    QStringList list;
    QTreeWidgetItem* root = explorer.GetRootNode();
    for (int i = 0; root && i < root->childCount(); ++i)
      list << QStringLiteral("%1:%2").arg(root->child(i)->text(0)).arg(CProjectFilesExplorer::ImageOf(root->child(i)));
    return list.join(u' ');
  };

  const QString folder = QPath("Work/Calc");
  const QString projectFile = folder + "/Calc.vproj";
  ASSERT_TRUE(project.CreateProject(folder, "Calc", projectFile, true, 1252));
  ASSERT_NE(explorer.GetRootNode(), nullptr);
  EXPECT_EQ(names(), "Calc.grm:84 TestFile_1.txt:17");
  ASSERT_NE(project.AddNewTestFile(), nullptr);
  EXPECT_EQ(names(), "Calc.grm:84 TestFile_1.txt:17 TestFile_2.txt:85");

  // The role command goes through the frame's queue to the controller and back.
  ITextFile* second = project.FindFileByPath(folder + "/TestFiles/TestFile_2.txt");
  ASSERT_NE(second, nullptr);
  explorer.GetTree()->ClearSelection();
  explorer.FindFileNode(second)->setSelected(true);
  ASSERT_TRUE(explorer.OnCommand(ID_SELECT_ACTIVE_TEST_FILE));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(project.GetActiveTestFile(), second);
  EXPECT_EQ(names(), "Calc.grm:84 TestFile_1.txt:85 TestFile_2.txt:17");
  // A file saved under a new name keeps its node and role.
  dynamic_cast<CTextFileExt&>(*second).SetPath(folder + "/TestFiles/Sums.txt");
  EXPECT_EQ(names(), "Calc.grm:84 TestFile_1.txt:85 Sums.txt:17");
  ASSERT_TRUE(project.SaveFiles());

  explorer.resize(240, 220);
  EXPECT_TRUE(explorer.grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/ProjectFiles.png")));

  // Closing empties the tree before the files go; reopening brings nodes and roles back.
  project.CloseProject();
  EXPECT_EQ(explorer.GetTree()->topLevelItemCount(), 0);
  ASSERT_TRUE(project.OpenProject(projectFile));
  EXPECT_EQ(names(), "Calc.grm:84 TestFile_1.txt:85 Sums.txt:17");

  // A creation whose first save fails ends with an empty tree. The project file's name
  // leaves no room for the temporary file of its save; the grammar's still has room.
  project.CloseProject();
  const QString longName(234, u'p');
  const QString longFolder = QPath("Long");
  EXPECT_FALSE(project.CreateProject(longFolder, longName, longFolder + "/" + longName + ".vproj", false, 1252));
  EXPECT_EQ(explorer.GetTree()->topLevelItemCount(), 0);
  EXPECT_FALSE(project.IsProjectOpen());
  project.CloseProject();
}

}  // namespace
}  // namespace tarvolex::ide
