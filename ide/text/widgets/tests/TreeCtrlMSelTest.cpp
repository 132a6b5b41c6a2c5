/*
 * Sends simulated mouse and key events to a small shown tree and compares the selection, the caret
 * and the emitted signals with what is expected. The click and key rules are a table whose steps
 * are replayed on a fresh tree for each case; drags, right clicks, label editing and collapsing
 * have tests of their own. The label edit timer is fired by hand, so the edit test need not wait
 * for the double-click interval.
 */
#include "ide/text/widgets/TreeCtrlMSel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>


namespace tarvolex::ide {
namespace {

// Root with A, B and C; C holds C1 and C2. Everything expanded and shown.
class SmallTree {
 public:
  // The items are owned by the tree through their parents. Clicks aim at the rows' rectangles, so
  // the branches must be open and the window exposed before a test starts.
  SmallTree() {
    tree.setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(&tree, {"Root"});
    for (const char* name : {"A", "B", "C"}) new QTreeWidgetItem(root, {name});
    for (const char* name : {"C1", "C2"}) new QTreeWidgetItem(Item("C"), {name});
    tree.expandAll();
    tree.resize(240, 320);
    tree.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&tree));
  }

  QTreeWidgetItem* Item(const QString& name) {
    // MatchExactly keeps C from finding C1, MatchRecursive reaches below the top level. An unknown
    // name gives null.
    const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  // visualItemRect is in viewport coordinates, which is why the mouse events go to the viewport
  // and not to the tree.
  QPoint Centre(const QString& name) { return tree.visualItemRect(Item(name)).center(); }
  void Click(const QString& name, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers, Centre(name));
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&tree, key, modifiers); }
  // The selected visible items, in order, as the control reports them.
  QStringList Selected() {
    QStringList names;
    for (QTreeWidgetItem* item = tree.GetFirstSelectedItem(); item; item = tree.GetNextSelectedItem(item)) {
      names << item->text(0);
    }
    EXPECT_EQ(tree.GetSelectedCount(), names.size());
    return names;
  }
  QString Current() { return tree.currentItem() ? tree.currentItem()->text(0) : QString(); }

  CTreeCtrlMSel tree;
};

// Inheriting SmallTree gives each test a new tree, without an anchor or caret from an earlier
// test.
class TreeCtrlMSelFixture : public ::testing::Test, public SmallTree {};

// kClick and kSetCurrent use item, kKey uses key; modifiers apply to clicks and keys.
struct Step {
  enum Kind { kClick, kKey, kSetCurrent } kind;
  QString item;
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = {};
};

Step ClickOn(const char* item, Qt::KeyboardModifiers modifiers = {}) { return {Step::kClick, item, Qt::Key_unknown, modifiers}; }
Step Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { return {Step::kKey, {}, key, modifiers}; }
Step MakeCurrent(const char* item) { return {Step::kSetCurrent, item}; }

TEST(TreeCtrlMSelTest, ClicksAndKeysSelect) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    QStringList selected;
    QString current;
  };
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  // In the re-anchoring case A to B is selected with the caret on B. Down clears that, moves to C
  // and anchors there, so Shift+click on C2 gives C, C1 and C2 and not the rows from A. The Page
  // Down case ends on C2 because the whole tree fits on one page.
  const Case cases[] = {
      {"click", {ClickOn("B")}, {"B"}, "B"},
      {"click, Shift+click", {ClickOn("A"), ClickOn("C", shift)}, {"A", "B", "C"}, "C"},
      {"Shift+click upwards", {ClickOn("C1"), ClickOn("A", shift)}, {"A", "B", "C", "C1"}, "A"},
      {"Ctrl+click inside a range", {ClickOn("A"), ClickOn("C", shift), ClickOn("B", ctrl)}, {"A", "C"}, "C"},
      {"Ctrl+click adds, caret stays selected", {ClickOn("A"), ClickOn("C1", ctrl)}, {"A", "C1"}, "C1"},
      {"Ctrl+click on the caret removes it", {ClickOn("A"), ClickOn("C1", ctrl), ClickOn("C1", ctrl)}, {"A"}, "C1"},
      {"Shift+click ranges from the anchor", {ClickOn("B"), ClickOn("C1", shift), ClickOn("A", shift)}, {"A", "B"}, "A"},
      {"Shift+click without a click ranges from the caret", {MakeCurrent("A"), ClickOn("C", shift)}, {"A", "B", "C"}, "C"},
      {"plain click collapses a selection", {ClickOn("A"), ClickOn("C", shift), ClickOn("C1")}, {"C1"}, "C1"},
      {"Down collapses a selection", {ClickOn("A"), ClickOn("C", shift), Press(Qt::Key_Down)}, {"C1"}, "C1"},
      {"Up collapses a selection", {ClickOn("A"), ClickOn("C", shift), Press(Qt::Key_Up)}, {"B"}, "B"},
      {"Down re-anchors", {ClickOn("A"), ClickOn("B", shift), Press(Qt::Key_Down), ClickOn("C2", shift)}, {"C", "C1", "C2"}, "C2"},
      {"Shift+Down extends", {ClickOn("A"), Press(Qt::Key_Down, shift), Press(Qt::Key_Down, shift)}, {"A", "B", "C"}, "C"},
      {"Shift+Up extends upwards", {ClickOn("C"), Press(Qt::Key_Up, shift)}, {"B", "C"}, "B"},
      {"Shift+Down at the end", {ClickOn("C2"), Press(Qt::Key_Down, shift)}, {"C2"}, "C2"},
      {"Page Down collapses a selection", {ClickOn("A"), ClickOn("B", shift), Press(Qt::Key_PageDown)}, {"C2"}, "C2"},
      {"Shift+Page Up ranges from the anchor", {ClickOn("B"), Press(Qt::Key_PageUp, shift)}, {"Root", "A", "B"}, "Root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallTree t;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::kClick: t.Click(step.item, step.modifiers); break;
        case Step::kKey: t.Key(step.key, step.modifiers); break;
        // Moves the caret without a click, so no anchor exists and a following Shift+click has to
        // start from the caret.
        case Step::kSetCurrent: t.tree.setCurrentItem(t.Item(step.item)); break;
      }
    }
    EXPECT_EQ(t.Selected(), c.selected);
    EXPECT_EQ(t.Current(), c.current);
  }
}

TEST_F(TreeCtrlMSelFixture, CollapseDeselectsTheBranch) {
  Click("C1");
  Click("C2", Qt::ControlModifier);
  Click("A", Qt::ControlModifier);
  ASSERT_EQ(tree.GetSelectedCount(), 3);
  Item("C")->setExpanded(false);
  EXPECT_EQ(Selected(), QStringList{"A"});
  // The queries skip rows in a closed branch, so it is opened again to prove that C1 and C2 lost
  // their selected state.
  Item("C")->setExpanded(true);
  EXPECT_EQ(Selected(), QStringList{"A"});
  EXPECT_FALSE(Item("C1")->isSelected());
}

TEST_F(TreeCtrlMSelFixture, PressOnSelectionDragsItOrSelectsOnRelease) {
  QSignalSpy drags(&tree, &CTreeCtrlMSel::BeginDrag);
  Click("A");
  Click("C", Qt::ShiftModifier);

  const QPoint start = Centre("B");
  const int distance = QApplication::startDragDistance();
  QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, start);
  // A move of exactly the drag distance is not a drag yet; one more pixel is, and moving on after
  // that must not report a second one.
  QTest::mouseMove(tree.viewport(), start + QPoint(distance, 0));
  EXPECT_EQ(drags.count(), 0);
  QTest::mouseMove(tree.viewport(), start + QPoint(distance + 1, 0));
  QTest::mouseMove(tree.viewport(), start + QPoint(distance + 20, 0));
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, start + QPoint(distance + 20, 0));
  ASSERT_EQ(drags.count(), 1);
  EXPECT_EQ(drags.at(0).at(0).value<QTreeWidgetItem*>(), Item("B"));
  EXPECT_EQ(Selected(), (QStringList{"A", "B", "C"}));

  // A press on a selected row changes nothing by itself; without a move in between, the release
  // reduces A, B and C to B.
  QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, start);
  EXPECT_EQ(tree.GetSelectedCount(), 3);
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, start);
  EXPECT_EQ(Selected(), QStringList{"B"});
  EXPECT_EQ(drags.count(), 1);
}

TEST_F(TreeCtrlMSelFixture, SignalsReportEachChangeOnce) {
  QSignalSpy changed(&tree, &CTreeCtrlMSel::SelectionChanged);
  QSignalSpy changing(&tree, &CTreeCtrlMSel::SelectionChanging);
  QSignalSpy keys(&tree, &CTreeCtrlMSel::KeyDown);
  // Takes the entry out of the spy, so that a count of 1 after the next action means one new
  // signal.
  const auto lastChange = [&] {
    const QList<QVariant> args = changed.takeLast();
    return std::pair(args.at(0).value<QTreeWidgetItem*>(), args.at(1).value<QTreeWidgetItem*>());
  };

  QTreeWidgetItem* before = tree.currentItem();
  Click("A");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(lastChange(), std::pair(Item("A"), before));

  Click("C", Qt::ControlModifier);
  ASSERT_EQ(changing.count(), 1);
  EXPECT_EQ(changing.at(0).at(0).value<QTreeWidgetItem*>(), Item("C"));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(lastChange(), std::pair(Item("C"), Item("A")));

  // The caret moves and C1 becomes selected in one step, yet a single SelectionChanged is
  // expected, next to one KeyDown.
  Key(Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(lastChange(), std::pair(Item("C1"), Item("C")));
  ASSERT_EQ(keys.count(), 1);
  EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_Down));

  // The tree's own caret moves are passed on.
  Key(Qt::Key_Down);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(lastChange(), std::pair(Item("C2"), Item("C1")));
  EXPECT_EQ(keys.count(), 1);
  EXPECT_EQ(changing.count(), 1);
}

TEST_F(TreeCtrlMSelFixture, RightPressMovesTheCaretOnlyWithoutMultipleSelection) {
  Click("A");
  QTest::mousePress(tree.viewport(), Qt::RightButton, {}, Centre("B"));
  QTest::mouseRelease(tree.viewport(), Qt::RightButton, {}, Centre("B"));
  EXPECT_EQ(Current(), "B");
  EXPECT_EQ(Selected(), QStringList{"B"});

  // Now B and C are selected, so the right press on A must leave both, and the caret on C, as they
  // are.
  Click("C", Qt::ControlModifier);
  QTest::mousePress(tree.viewport(), Qt::RightButton, {}, Centre("A"));
  QTest::mouseRelease(tree.viewport(), Qt::RightButton, {}, Centre("A"));
  EXPECT_EQ(Current(), "C");
  EXPECT_EQ(Selected(), (QStringList{"B", "C"}));
}

TEST_F(TreeCtrlMSelFixture, SecondClickOnTheCaretEditsUnlessDoubleClicked) {
  // The press handler starts a label edit just when this trigger is set, and tree items are not
  // editable until given the flag.
  tree.setEditTriggers(QAbstractItemView::SelectedClicked);
  for (QTreeWidgetItem* item : {Item("A"), Item("B")}) item->setFlags(item->flags() | Qt::ItemIsEditable);
  const auto fireEditTimer = [&] {
    ASSERT_GT(tree.LabelEditTimerId(), 0);
    QTimerEvent event(tree.LabelEditTimerId());
    QCoreApplication::sendEvent(&tree, &event);
  };

  // The first click makes A the caret; the second finds it there and starts the wait.
  Click("A");
  EXPECT_FALSE(tree.IsLabelEditPending());
  Click("A");
  EXPECT_TRUE(tree.IsLabelEditPending());
  fireEditTimer();
  EXPECT_FALSE(tree.IsLabelEditPending());
  // indexWidget also returns an open editor of the index, so null means that none is open.
  QWidget* editor = tree.indexWidget(tree.currentIndex());
  ASSERT_NE(editor, nullptr) << "no label editor";
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(tree.indexWidget(tree.currentIndex()), nullptr);

  Click("B");
  // The press in this sequence lands on the caret and sets the pending edit, which the double
  // click has to cancel.
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, Centre("B"));
  EXPECT_FALSE(tree.IsLabelEditPending());
  EXPECT_EQ(tree.indexWidget(tree.currentIndex()), nullptr);
  EXPECT_EQ(Selected(), QStringList{"B"});
}

TEST_F(TreeCtrlMSelFixture, NextItemWalksThePreOrder) {
  QStringList walk;
  for (QTreeWidgetItem* item = tree.GetNextItem(nullptr, TVGN_ROOT); item; item = tree.GetNextItem(item, TVGN_PREORDER)) {
    walk << item->text(0);
  }
  EXPECT_EQ(walk, (QStringList{"Root", "A", "B", "C", "C1", "C2"}));
  // Collapsed branches are walked too; SelectRange only sees visible items.
  Item("C")->setExpanded(false);
  EXPECT_EQ(tree.GetNextItem(Item("C"), TVGN_PREORDER), Item("C1"));
  // C is now the last visible row, so nothing lies below it even though the pre-order walk still
  // finds C1.
  EXPECT_EQ(tree.GetNextItem(Item("C"), TVGN_NEXTVISIBLE), nullptr);
  EXPECT_FALSE(tree.SelectRange(Item("C1"), Item("C2")));
}

}  // namespace
}  // namespace tarvolex::ide
