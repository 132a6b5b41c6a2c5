/*
 * Drives a real parser one stop at a time and checks the tree that displays its parse stack. The
 * fixture builds a grammar, lets the parse run to its first shift, and then each test alternates
 * Step(), which waits for the next stop, with Show(), which brings the tree up to date. Location
 * jumps sent by the tree land in a recorder, and row signals of its model are counted, so a test
 * can tell kept items from rebuilt ones. The tree must be shown only after a stop, when the parser
 * is no longer changing the nodes.
 */
#include "ide/shell/ParserStackCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/front/GParser.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/TokenDeclaration.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {
namespace {

// The engine with its stops and builds counted.
class RecordingFacade : public GParser {
 public:
  using GParser::OnSendMessage;
  // ShutDown() is called here because the counters, the lock and the overrides of this class are
  // gone by the time the base destructor runs.
  ~RecordingFacade() override { ShutDown(); }
  void OnSendMessage(GPMessage* message, int /*fromTestParse*/) override { message->Delete(); }
  void OnGrammarParsingCompleted(bool ok) override { Record(ok ? m_built : m_failed); }
  void OnParsingStopped() override { Record(m_stops); }
  void OnParsingCompleted(bool /*accepted*/) override { Record(m_completions); }

  int Stops() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stops;
  }
  // Waits until the counter passes the given value.
  bool WaitForStops(int more) { return WaitFor(m_stops, more); }
  // A failed build ends the wait too, so a bad grammar fails the test at once instead of after 60
  // seconds. The build counters are not reset, so this waits properly for the first build of a
  // facade only.
  bool WaitForBuild() {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_built + m_failed > 0; }) && m_built > 0;
  }

 private:
  // The counter changes under the same lock that a waiter holds while it tests its condition, so a
  // callback cannot slip in between that test and the sleep. All counters share one condition
  // variable; each waiter checks its own condition after waking.
  void Record(int& counter) {
    std::lock_guard<std::mutex> lock(m_lock);
    ++counter;
    m_changed.notify_all();
  }
  // Waits for strictly more than the value, so the caller passes the count it read before starting
  // the work. A stop that has already come returns true at once; after 60 seconds without one the
  // result is false.
  bool WaitFor(int& counter, int value) {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return counter > value; });
  }

  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_built = 0;
  int m_failed = 0;
  int m_stops = 0;
  int m_completions = 0;
};

std::u16string Wrap(const std::u16string& tokens, const std::u16string& rules) {
  return u"%tokens\n" + tokens + u"\n%rules S\n" + rules + u"\n";
}

// Keeps a copy of each location jump: its arguments are temporaries.
class JumpRecorder : public IMessageTarget {
 public:
  struct Jump {
    CGuid file;
    ItemCoord text;
    // Kept as a pointer because the tests compare it by address with the declarations and
    // productions of the engine's grammar. It is useful only while that grammar exists.
    const ItemCoord* grammar;
  };
  LRESULT SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) override {
    // For this message wParam holds the address of the file id and lParam that of the item
    // reference. Other messages are not recorded but get the same answer, 1.
    if (message == WM_GOTO_ITEM_LOCATION) {
      const auto* ref = reinterpret_cast<const CItemRef*>(lParam);
      jumps.push_back({*reinterpret_cast<const CGuid*>(wParam), ref->GetTextRef(), ref->GetGrammarRef()});
      EXPECT_EQ(ref->GetAction(), CItemRef::kNone);
    }
    return 1;
  }
  void PostMessage(unsigned, WPARAM, LPARAM) override {}
  std::vector<Jump> jumps;
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button) {
  // The button state describes the moment after the event: a press includes its own button, a
  // release of the only button leaves none.
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

class ParserStackCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.SetParser(&facade);
    tree.resize(400, 300);
    tree.show();
    // The signals give an inclusive range of rows, so rows 2 to 4 add 3.
    QObject::connect(tree.model(), &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
      inserted += last - first + 1;
    });
    QObject::connect(tree.model(), &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
      removed += last - first + 1;
    });
  }
  void TearDown() override {
    // The items refer to nodes of the engine's parse tree, so they go before the paused parse is
    // aborted.
    tree.DeleteAllItems();
    facade.AbortParsing();
  }
  // Builds the grammar and steps its parse of the text to the first shift.
  void StartPaused(const std::u16string& grammar, const std::u16string& text) {
    // The engine receives a bare pointer, so the text is held in a member: its buffer stays valid
    // after this function returns and the parse goes on. The same holds for m_text.
    m_grammar = grammar;
    ASSERT_TRUE(facade.SetGrammar(m_grammar.c_str()));
    ASSERT_TRUE(facade.WaitForBuild());
    ASSERT_TRUE(facade.GrammarValidAndDfaTablesReady());
    m_text = text;
    facade.ClearAllTextParserTreeRoots();
    facade.TestFileGuid() = m_file;
    facade.SetParserText(m_text.c_str());
    facade.SetParserUnicodeText(m_text.c_str());
    facade.AddTextParserTreeRoot(u"test.txt", m_file);
    // Token reads do not pause the parse, but shifts and reductions do, so each step ends at a
    // change of the stack. For "a b" the stops are the shift of a, the shift of b and the
    // reduction to S.
    facade.SetWaitOnAction(GParser::kTokenRead, false);
    facade.SetWaitOnAction(GParser::kShift, true);
    facade.SetWaitOnAction(GParser::kReduceAndAccept, true);
    ASSERT_TRUE(facade.MakeStep());
    ASSERT_TRUE(facade.WaitForStops(0));
  }
  void Step() {
    // The count must be read before MakeStep(). Read afterwards, it could already include the new
    // stop, and the wait would then be for one more.
    const int stops = facade.Stops();
    ASSERT_TRUE(facade.MakeStep());
    ASSERT_TRUE(facade.WaitForStops(stops));
  }
  void Show() { tree.ShowParseTree(facade.GetTextParserTreeTop(), 0, true); }
  // The last item in display order.
  QTreeWidgetItem* LastItem() {
    QTreeWidgetItem* item = tree.topLevelItem(tree.topLevelItemCount() - 1);
    while (item && item->isExpanded() && item->childCount() > 0) item = item->child(item->childCount() - 1);
    return item;
  }
  void Click(QPoint pos) {
    SendMouse(tree.viewport(), QEvent::MouseButtonPress, pos, Qt::LeftButton);
    SendMouse(tree.viewport(), QEvent::MouseButtonRelease, pos, Qt::LeftButton);
  }

  RecordingFacade facade;
  JumpRecorder target;
  // Declared after the facade and the target, whose addresses it is given, so that it is destroyed
  // before them.
  CParserStackCtrl tree{&target};
  CGuid m_file = CGuid::NewGuid();
  std::u16string m_grammar;
  std::u16string m_text;
  int inserted = 0;
  int removed = 0;
};

// The ignored blank token still takes a place among the declarations: it is number 0, a is number
// 1 and b is number 2.
const std::u16string kLong = Wrap(u"'[ ]+' %ignore; '[a]+' a; 'b' b;", u"S : a b ;");

TEST_F(ParserStackCtrlTest, APausedParseShowsTheRootWithTheStackAndJumpsToTheLastNode) {
  StartPaused(kLong, std::u16string(300, u'a') + u" b");
  Show();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree.topLevelItem(0);
  EXPECT_EQ(root->text(0), QStringLiteral("test.txt"));
  ASSERT_EQ(root->childCount(), 1);
  QTreeWidgetItem* token = root->child(0);
  // The label is cut to 250 characters and three dots, while the jump checked below still covers
  // all 300.
  EXPECT_EQ(token->text(0), QString(250, QLatin1Char('a')) + QStringLiteral("..."));
  EXPECT_EQ(tree.currentItem(), token);
  ASSERT_EQ(target.jumps.size(), 1u);
  EXPECT_EQ(target.jumps[0].file, m_file);
  EXPECT_EQ(target.jumps[0].text.offset, 0);
  EXPECT_EQ(target.jumps[0].text.length, 300);
  EXPECT_EQ(target.jumps[0].grammar, facade.GetGrammar().GetTokenDeclarations().at(1));

  // The same tree again keeps every item.
  inserted = removed = 0;
  target.jumps.clear();
  Show();
  EXPECT_EQ(inserted, 0);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(root->child(0), token);

  // A step adds the shifted b and keeps the a.
  target.jumps.clear();
  Step();
  Show();
  // Both counts are still 0 from the check before, so they now show this step alone.
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(inserted, 1);
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0), token);
  EXPECT_EQ(root->child(1)->text(0), QStringLiteral("b"));
  EXPECT_EQ(tree.currentItem(), root->child(1));
  ASSERT_EQ(target.jumps.size(), 1u);
  // The letters fill offsets 0 to 299 and the blank is at 300, so b starts at 301.
  EXPECT_EQ(target.jumps[0].text.offset, 301);

  // The reduce replaces the tail with S, whose children come when it is expanded.
  Step();
  Show();
  ASSERT_EQ(root->childCount(), 1);
  QTreeWidgetItem* production = root->child(0);
  // One index picks both the rule's image and its production, so the label and the jump are
  // checked against the same rule.
  const int index = CParserStackCtrl::NodeOf(production)->production;
  EXPECT_EQ(production->text(0), QString::fromStdU16String(facade.GetGrammar().GetRuleProductionImages().at(index)));
  EXPECT_EQ(production->text(0), QStringLiteral("S : a b"));
  EXPECT_EQ(production->childCount(), 1);  // its placeholder
  production->setExpanded(true);
  ASSERT_EQ(production->childCount(), 2);
  EXPECT_EQ(production->child(1)->text(0), QStringLiteral("b"));
  // The list still holds the jump to b from the step before; the reduction's own jump is the last
  // one.
  EXPECT_EQ(target.jumps.back().grammar, facade.GetGrammar().GetProductions().at(index));
}

TEST_F(ParserStackCtrlTest, EmptyingSendsNoJumpAndANullTopEmptiesTheTree) {
  StartPaused(kLong, u"a b");
  Show();
  ASSERT_TRUE(tree.HasRootItem());
  target.jumps.clear();
  // Deleting the items also takes away the current one, which must not be treated as a new
  // selection.
  tree.DeleteAllItems();
  EXPECT_FALSE(tree.HasRootItem());
  EXPECT_TRUE(target.jumps.empty());
  Show();
  ASSERT_TRUE(tree.HasRootItem());
  tree.ShowParseTree(nullptr, 0, true);
  EXPECT_FALSE(tree.HasRootItem());
}

TEST_F(ParserStackCtrlTest, ClicksOnTheSelectionOrEmptySpaceJumpAgainAndARightClickMovesNothing) {
  StartPaused(kLong, u"a b");
  Step();
  Show();
  QTreeWidgetItem* root = tree.topLevelItem(0);
  ASSERT_EQ(root->childCount(), 2);
  QTreeWidgetItem* selected = tree.currentItem();
  ASSERT_EQ(selected, root->child(1));
  const QPoint onSelected = tree.visualItemRect(selected).center();
  const QPoint onOther = tree.visualItemRect(root->child(0)).center();
  // Close to the lower edge, below the three short rows of the root and its two children.
  const QPoint empty(50, tree.viewport()->height() - 5);

  target.jumps.clear();
  Click(onSelected);
  Click(empty);
  // Neither click changes the current item, so both jumps come from the clicks themselves and not
  // from a selection change.
  EXPECT_EQ(target.jumps.size(), 2u);
  EXPECT_EQ(tree.currentItem(), selected);

  target.jumps.clear();
  SendMouse(tree.viewport(), QEvent::MouseButtonPress, onOther, Qt::RightButton);
  SendMouse(tree.viewport(), QEvent::MouseButtonRelease, onOther, Qt::RightButton);
  EXPECT_EQ(tree.currentItem(), selected);
  EXPECT_TRUE(target.jumps.empty());

  Click(onOther);  // a new selection jumps once
  EXPECT_EQ(tree.currentItem(), root->child(0));
  EXPECT_EQ(target.jumps.size(), 1u);
}

TEST_F(ParserStackCtrlTest, CommandsAndTheirStates) {
  StartPaused(kLong, u"a b");
  Step();
  Step();
  // With false as the last argument the root stays collapsed, which leaves something for the
  // expand command to open.
  tree.ShowParseTree(facade.GetTextParserTreeTop(), 0, false);
  QTreeWidgetItem* root = tree.topLevelItem(0);
  EXPECT_FALSE(root->isExpanded());
  tree.setCurrentItem(nullptr);
  // The state pass selects the first item when nothing is selected.
  EXPECT_TRUE(tree.IsCommandEnabled(ID_PARSER_STACK_EXPAND_ALL));
  EXPECT_EQ(tree.currentItem(), root);
  EXPECT_TRUE(tree.IsCommandEnabled(ID_PARSER_STACK_EXPAND_SELECTED));

  ASSERT_TRUE(tree.OnCommand(ID_PARSER_STACK_EXPAND_ALL));
  ASSERT_EQ(root->childCount(), 1);
  QTreeWidgetItem* production = root->child(0);
  ASSERT_EQ(production->childCount(), 2);  // materialised whole
  EXPECT_TRUE(production->isExpanded());

  tree.setCurrentItem(production->child(1));
  EXPECT_FALSE(tree.IsCommandEnabled(ID_PARSER_STACK_COLLAPSE_SELECTED));  // a token has no children
  ASSERT_TRUE(tree.OnCommand(ID_PARSER_STACK_COLLAPSE_ALL));
  EXPECT_FALSE(root->isExpanded());
  // Collapsing hides the token that was current, so the current item moves up to the root.
  EXPECT_EQ(tree.currentItem(), root);

  // While the parser executes nothing reads the tree.
  tree.SetParserExecuting(true);
  target.jumps.clear();
  // The command still counts as handled and returns true, although it leaves the tree as it is.
  ASSERT_TRUE(tree.OnCommand(ID_PARSER_STACK_EXPAND_ALL));
  EXPECT_FALSE(root->isExpanded());
  tree.GotoNodeLocation(root);
  EXPECT_TRUE(target.jumps.empty());
  EXPECT_FALSE(tree.isEnabled());
  // Showing a parse tree enables the control again, with no call of SetParserExecuting(false).
  tree.ShowParseTree(facade.GetTextParserTreeTop(), 0, true);
  EXPECT_TRUE(tree.isEnabled());
}

TEST_F(ParserStackCtrlTest, NodeTextsAndImages) {
  StartPaused(kLong, u"a b");
  Show();
  QTreeWidgetItem* root = tree.topLevelItem(0);
  ParserTreeNode outside;
  outside.token = 0;
  outside.offset = 2;
  outside.length = 5;  // past the end of "a b"
  int kind = -1;
  // The range ends at 2 + 5 = 7 but the text has 3 characters, so the label is empty, while the
  // kind still says token.
  EXPECT_EQ(tree.GetNodeText(&outside, root, &kind), QString());
  EXPECT_EQ(kind, 1);
  // With its default fields the node is neither a token nor a production, and kind has to go from
  // 1 back to 0.
  ParserTreeNode neither;
  EXPECT_EQ(tree.GetNodeText(&neither, root, &kind), QString());
  EXPECT_EQ(kind, 0);
  // Pairs of a kind and its image index; -1 and 9 lie outside 0 to 4 and share image 18.
  const std::pair<int, int> images[] = {{0, 17}, {1, 8}, {2, 3}, {3, 1}, {4, 72}, {-1, 18}, {9, 18}};
  for (const auto& [k, image] : images) EXPECT_EQ(CParserStackCtrl::ImageOfKind(k), image) << k;

  // A token index outside the declarations ends the jump silently.
  ParserTreeNode* first = CParserStackCtrl::NodeOf(root->child(0));
  const int token = first->token;
  // This changes the parse tree's own node, not a copy, so the old index is put back before the
  // fixture is torn down.
  first->token = 1000;
  target.jumps.clear();
  tree.GotoNodeLocation(root->child(0));
  EXPECT_TRUE(target.jumps.empty());
  first->token = token;
}

TEST_F(ParserStackCtrlTest, Screenshot) {
  StartPaused(kLong, u"a b");
  Step();
  Step();
  Show();
  tree.OnCommand(ID_PARSER_STACK_EXPAND_ALL);
  tree.resize(300, 160);
  // The folder comes from the build as a string literal and is joined to the file name at compile
  // time; save() gives false when the file cannot be written.
  EXPECT_TRUE(tree.grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/ParserStack.png")));
}

}  // namespace
}  // namespace tarvolex::ide
