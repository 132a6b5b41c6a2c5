/*
 * Runs the tab switcher on a bare QMdiArea, without a main frame, and checks what it reports and
 * what its tabs show. A recorder stands in for the main frame, and a callback collects the
 * messages meant for single windows, so both streams can be compared in order. Windows travel in
 * the message parameters as pointers, with 0 for no window. Plain labels are enough for the
 * reporting test, while the test of texts and icons adds a real editor and a diagram.
 */
#include "ide/shell/MdiTabSwitcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTabBar>
#include <memory>
#include <vector>

#include "ide/diagram/DfaNodesFrame.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

using Recorded = testing::MessageRecorder::Message;

// One message sent to a single window. The defaulted comparison covers all three fields, which
// lets whole vectors be compared at once.
struct FrameMessage {
  QWidget* frame;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const FrameMessage&) const = default;
};

// Packs a pointer the way it is sent in a message parameter. The value serves for identity only
// and is never turned back here.
WPARAM W(QWidget* window) { return reinterpret_cast<WPARAM>(window); }
LPARAM L(QWidget* window) { return reinterpret_cast<LPARAM>(window); }

// Only the messages of the tab window, in order, as (message, wParam, lParam).
std::vector<std::tuple<unsigned, WPARAM, LPARAM>> TabMessages(const testing::MessageRecorder& recorder) {
  // Takes over every recorded message in order of arrival, so one message too many fails a
  // comparison as surely as a missing one.
  std::vector<std::tuple<unsigned, WPARAM, LPARAM>> messages;
  for (const Recorded& m : recorder.messages()) messages.emplace_back(m.message, m.wParam, m.lParam);
  return messages;
}

// area_ is declared after main_ and frames_ and so is destroyed before them. Messages sent while
// the windows go down still find their receivers.
class MdiTabSwitcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area_ = std::make_unique<QMdiArea>();
    area_->setViewMode(QMdiArea::TabbedView);
    area_->resize(600, 400);
    area_->show();
    switcher_ = new CProfStudioMdiTabSwitcher(*area_, main_, [this](QWidget* frame, unsigned message, WPARAM w, LPARAM l) {
      // A failed ASSERT returns from this lambda only: the message is not recorded, and the test
      // goes on with its failure noted.
      ASSERT_EQ(message, WM_ACTIVE_TAB_CHANGED);
      frames_.push_back({frame, w, l});
    });
  }
  QMdiSubWindow* AddLabel(const QString& title) {
    auto* label = new QLabel(title);
    label->setWindowTitle(title);
    // The area wraps the label in a sub-window. The messages name the inner label, which is why
    // the tests compare with widget() and not with this window.
    QMdiSubWindow* window = area_->addSubWindow(label);
    // Makes close() delete the window, so a closed tab really leaves the area instead of staying
    // as a hidden window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return window;
  }

  testing::MessageRecorder main_;
  std::vector<FrameMessage> frames_;
  std::unique_ptr<QMdiArea> area_;
  CProfStudioMdiTabSwitcher* switcher_ = nullptr;
};

TEST_F(MdiTabSwitcherTest, SelectionRemovalAndDragReportToTheFrameAndTheFrames) {
  QMdiSubWindow* first = AddLabel("one");
  QWidget* one = first->widget();
  QMdiSubWindow* second = AddLabel("two");
  QWidget* two = second->widget();
  // Adding two windows already selected each in turn. Going back to the first gives a third
  // change, which has both an old and a new tab.
  area_->setActiveSubWindow(first);
  // The main frame hears old and new; the frames hear of losing and of gaining the tab.
  using M = std::tuple<unsigned, WPARAM, LPARAM>;
  EXPECT_EQ(TabMessages(main_), (std::vector<M>{{WM_ACTIVE_TAB_CHANGED, 0, L(one)},
                                                {WM_ACTIVE_TAB_CHANGED, W(one), L(two)},
                                                {WM_ACTIVE_TAB_CHANGED, W(two), L(one)}}));
  // Gaining the tab is (0, itself) and losing it is (itself, 0). Three selections give five
  // messages, because the first had no tab to take over from.
  EXPECT_EQ(frames_, (std::vector<FrameMessage>{
                         {one, 0, L(one)}, {one, W(one), 0}, {two, 0, L(two)}, {two, W(two), 0}, {one, 0, L(one)}}));

  // A dragged tab: the project keeps the new order.
  main_.Clear();
  QTabBar* bar = switcher_->GetTabBar();
  ASSERT_NE(bar, nullptr);
  // Moves the tab as a drag would. The selection stays the same, so the order message is the only
  // one expected.
  bar->moveTab(0, 1);
  EXPECT_EQ(TabMessages(main_), (std::vector<M>{{WM_TAB_ORDER_CHANGED, 0, 0}}));
  EXPECT_EQ(area_->subWindowList(QMdiArea::CreationOrder).first(), second);

  // A closed tab: (0, 0), then the final removal, then the next selection.
  main_.Clear();
  frames_.clear();
  second->close();
  // The deletion is deferred, and the messages that belong to it come only once it has run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const auto messages = TabMessages(main_);
  const auto removal = std::find(messages.begin(), messages.end(), M{WM_ACTIVE_TAB_CHANGED, 0, 0});
  ASSERT_NE(removal, messages.end());
  // Checked before the next line reads the element after the removal, which might be past the end.
  ASSERT_NE(removal + 1, messages.end());
  EXPECT_EQ(*(removal + 1), (M{WM_USER + 0xAA, 0, 0}));
  EXPECT_EQ(std::count(messages.begin(), messages.end(), M{WM_USER + 0xAA, 0, 0}), 1);
  EXPECT_EQ(area_->subWindowList(), QList<QMdiSubWindow*>{first});
}

TEST_F(MdiTabSwitcherTest, TabsShowTheirWindowTextTooltipAndIconByKind) {
  testing::MessageRecorder fileMessages;
  testing::ScriptedPrompt prompt;
  testing::FakeProjectController project;
  TextFileContext context{fileMessages, prompt, project};
  CTextFileExt grammar(context, "/tmp/a.grm", 65001);
  grammar.SetType(kTextFileGrammar);
  // The editor is itself a sub-window, so the area takes it as it is. The file is attached
  // afterwards and gives the tab its text and kind.
  auto* editor = new CChildFrameWnd(fileMessages, prompt);
  area_->addSubWindow(editor);
  grammar.AttachFrame(editor);
  editor->showMaximized();
  CDfaNodesFrame* diagram = NewDiagramFrame(*area_, QStringLiteral("Dfa table"));
  AddLabel("plain");
  // One colour per kind, so a wrong kind shows.
  QIcon kindIcons[5];
  for (int kind = 0; kind < 5; ++kind) {
    QPixmap pixmap(16, 16);
    // The hue steps by 60 degrees per kind, so kind 1 has hue 60 and kind 3 has hue 180, and no
    // two pictures are equal.
    pixmap.fill(QColor::fromHsv(kind * 60, 255, 255));
    kindIcons[kind] = QIcon(pixmap);
  }
  // Kinds outside 1 to 4 get an empty icon, which also keeps the index inside the array.
  switcher_->SetKindIcons([&kindIcons](int kind) { return kind >= 1 && kind <= 4 ? kindIcons[kind] : QIcon(); });
  switcher_->Refresh();

  QTabBar* bar = switcher_->GetTabBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->count(), 3);
  // QIcon has no equality operator, so the drawn pixels are compared at one fixed size.
  auto sameIcon = [](const QIcon& a, const QIcon& b) { return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage(); };
  EXPECT_EQ(bar->tabText(0), "/tmp/a.grm");
  EXPECT_EQ(bar->tabToolTip(0), "[65001] /tmp/a.grm");
  EXPECT_TRUE(sameIcon(bar->tabIcon(0), kindIcons[1]));
  EXPECT_EQ(bar->tabToolTip(1), "Dfa table");
  EXPECT_TRUE(sameIcon(bar->tabIcon(1), kindIcons[kDiagramTabKind]));
  EXPECT_EQ(bar->tabText(2), "plain");
  // A window that is neither a text file nor a diagram gets its title as text but no tooltip.
  EXPECT_EQ(bar->tabToolTip(2), "");
  EXPECT_EQ(CProfStudioMdiTabSwitcher::TabWindowOf(diagram), diagram);

  // A new kind shows with the next refresh.
  grammar.SetType(kTextFileActiveTest);
  switcher_->Refresh();
  EXPECT_TRUE(sameIcon(bar->tabIcon(0), kindIcons[3]));
  // A new code page is in the tooltip when it is asked for.
  grammar.SetCodePage(1252);
  const QPoint inFirstTab = bar->tabRect(0).center();
  QHelpEvent ask(QEvent::ToolTip, inFirstTab, bar->mapToGlobal(inFirstTab));
  // There is no Refresh() after the code page changed: the tooltip request alone must bring the
  // text up to date.
  QCoreApplication::sendEvent(bar, &ask);
  EXPECT_EQ(bar->tabToolTip(0), "[1252] /tmp/a.grm");

  // Standard MDI shows no tabs; tabbed mode brings them back with their tooltips.
  switcher_->SetStandardMdi(true);
  EXPECT_EQ(switcher_->GetTabBar(), nullptr);
  // A null from GetTabBar() would not prove that nothing is shown, so the tab bars directly below
  // the area are checked as well.
  for (QTabBar* any : area_->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) EXPECT_TRUE(any->isHidden());
  switcher_->SetStandardMdi(false);
  // The bar is fetched again, since the area may have made a new one and the old pointer need not
  // be valid.
  ASSERT_NE(switcher_->GetTabBar(), nullptr);
  EXPECT_EQ(switcher_->GetTabBar()->tabToolTip(1), "Dfa table");
  grammar.AttachFrame(nullptr);
}

}  // namespace
}  // namespace tarvolex::ide
