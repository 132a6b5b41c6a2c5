/*
 * Drives the message list of the shell through synthetic mouse events and checks what it shows,
 * what it sends and when it frees its messages. Each message is created on the heap and handed to
 * the list, and counts its own deletion in the fixture. Mouse events go to the list's viewport, as
 * real ones would; what the list then posts to its target is read back from a recorder. The
 * balloon is judged by its text and its anchor rectangle, which is null while it is hidden.
 */
#include "ide/shell/TaskList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include "engine/front/GPMessage.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/MessageRecorder.h"

namespace tarvolex::ide {
namespace {

// A message that counts its deletions and can carry a conflict record it never reads.
class CountedMessage : public GPMessage {
 public:
  // Neither pointer is owned: the counter has to outlive the message, and the conflict record is
  // only handed back by GetConflictInfo.
  CountedMessage(int* deleted, GPMsgType type, const std::u16string& text, const ConflictInfo* conflict = nullptr)
      : m_deleted(deleted), m_conflict(conflict) {
    InitMessage(type, kGrammarFile, CGuid(), text);
  }
  // The message frees itself, so it has to come from new. The count goes up first, because
  // m_deleted is a member and is gone after the delete.
  void Delete() override {
    ++*m_deleted;
    delete this;
  }
  const ConflictInfo* GetConflictInfo() const override { return m_conflict; }

 private:
  int* m_deleted;
  const ConflictInfo* m_conflict;
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
  // Qt's list of held buttons describes the state after the event: empty for a release or a plain
  // move, the button itself for a press.
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || button == Qt::NoButton ? Qt::NoButton : button;
  QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

class TaskListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three columns take 20 + 70 + 700 = 790 pixels, so a width of 1000 leaves empty space to
    // the right of them, which the hit tests need.
    list.resize(1000, 200);
    list.show();
  }
  GPMessage* Message(GPMessage::GPMsgType type, const std::u16string& text, const ConflictInfo* conflict = nullptr) {
    // The caller passes the message on to a list, which then has to delete it.
    return new CountedMessage(&deleted, type, text, conflict);
  }
  QPoint CellCenter(int row, int column) const {
    return list.visualRect(list.model()->index(row, column)).center();
  }
  void Click(QPoint pos) {
    SendMouse(list.viewport(), QEvent::MouseButtonPress, pos, Qt::LeftButton);
    SendMouse(list.viewport(), QEvent::MouseButtonRelease, pos, Qt::LeftButton);
  }

  // The order of these members matters. They are destroyed in reverse, so the list goes first,
  // while the counter its last messages write to and the target it was given still exist.
  int deleted = 0;
  testing::MessageRecorder target;
  CProfStudioTaskList list{&target};
};

TEST_F(TaskListTest, ColumnsAndSeverities) {
  const QAbstractItemModel& model = *list.model();
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString());
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Severity"));
  EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Description"));
  EXPECT_EQ(list.columnWidth(0), 20);
  EXPECT_EQ(list.columnWidth(1), 70);
  EXPECT_EQ(list.columnWidth(2), 700);
  EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_TRUE(list.showGrid());

  struct Case {
    int type;
    const char* word;
    int image;
  };
  // Types other than 4, 2 and 0 have no word and share the image 37; 1 and 7 stand for them here.
  const Case cases[] = {{4, "ERROR", 88}, {2, "WARNING", 89}, {0, "INFO", 87}, {1, "", 37}, {7, "", 37}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(CTaskListModel::SeverityText(c.type), QString::fromLatin1(c.word));
    EXPECT_EQ(CTaskListModel::SeverityImage(c.type), c.image);
  }
  list.AddMessage(Message(GPMessage::kWarning, u"x\ny\nz"));
  EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("WARNING"));
  // Line breaks become spaces in the cell, so a message stays on one row. The balloon keeps them,
  // as a later test shows.
  EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("x y z"));
  EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());  // the strip holds image 89
}

TEST_F(TaskListTest, ClearFreesEachMessageOnceAndDestructionTheRest) {
  list.AddMessage(Message(GPMessage::kError, u"one"));
  list.AddMessage(Message(GPMessage::kInfo, u"two"));
  list.AddMessage(nullptr);  // no row for nothing
  EXPECT_EQ(list.GetMessageCount(), 2);
  EXPECT_EQ(deleted, 0);  // rows keep their messages
  list.Clear();
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(list.GetMessageCount(), 0);
  // A second Clear finds no rows and must not free anything again.
  list.Clear();
  EXPECT_EQ(deleted, 2);
  {
    // This list has no target and is never cleared. Leaving the block destroys it, which has to
    // free its two messages and take the count from 2 to 4.
    CProfStudioTaskList other;
    other.AddMessage(Message(GPMessage::kError, u"three"));
    other.AddMessage(Message(GPMessage::kError, u"four"));
  }
  EXPECT_EQ(deleted, 4);
}

TEST_F(TaskListTest, AClickJumpsToTheFirstSelectedMessageThenShowsItsConflict) {
  // Only the address is used: it is passed along and compared, and nothing is read through the
  // converted pointer.
  static const char conflictStandIn = 0;
  const auto* conflict = reinterpret_cast<const ConflictInfo*>(&conflictStandIn);
  GPMessage* plain = Message(GPMessage::kError, u"plain");
  GPMessage* withConflict = Message(GPMessage::kWarning, u"conflict", conflict);
  list.AddMessage(plain);
  list.AddMessage(withConflict);

  Click(CellCenter(1, 2));
  auto sent = target.messages();
  ASSERT_EQ(sent.size(), 2u);
  // The order is part of the check: the jump to the location is sent first, the conflict second.
  // The message pointer travels in the lParam of the one, the conflict record in that of the
  // other.
  EXPECT_EQ(sent[0].message, WM_GOTO_MESSAGE_LOCATION);
  EXPECT_EQ(sent[0].lParam, reinterpret_cast<LPARAM>(withConflict));
  EXPECT_EQ(sent[1].message, WM_SHOW_CONFLICT);
  EXPECT_EQ(sent[1].lParam, reinterpret_cast<LPARAM>(conflict));

  target.Clear();
  Click(CellCenter(0, 1));
  sent = target.messages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].lParam, reinterpret_cast<LPARAM>(plain));

  // Empty space without a selection: a null message, nothing else.
  list.clearSelection();
  target.Clear();
  // Five pixels above the bottom edge is well below the two rows, so the click selects nothing.
  Click(QPoint(300, list.viewport()->height() - 5));
  sent = target.messages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, WM_GOTO_MESSAGE_LOCATION);
  EXPECT_EQ(sent[0].lParam, 0);
}

TEST_F(TaskListTest, HitTestWalksTheColumnsWithBordersToTheLeft) {
  list.AddMessage(Message(GPMessage::kInfo, u"row"));
  const QRect row = list.visualRect(list.model()->index(0, 0));
  const int y = row.center().y();
  struct Case {
    int x;
    int row;
    int column;
  };
  // Each column owns the border pixel at its right end: the first runs to 20, the second to 20 +
  // 70 = 90, the third to 90 + 700 = 790. Beyond that, both row and column miss.
  const Case cases[] = {{0, 0, 0}, {20, 0, 0}, {21, 0, 1}, {90, 0, 1}, {91, 0, 2}, {790, 0, 2}, {800, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    QRect cell;
    int column = -1;
    EXPECT_EQ(list.HitTestCell(QPoint(c.x, y), &cell, &column), c.row);
    // After a miss the cell and the column are not looked at, so nothing is promised about their
    // values.
    if (c.row < 0) continue;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(cell.top(), row.top());
    EXPECT_EQ(cell.bottom(), row.bottom());
  }
  // Both outputs may be null here, where the point lies below the last row.
  EXPECT_EQ(list.HitTestCell(QPoint(100, row.bottom() + 30), nullptr, nullptr), -1);
}

TEST_F(TaskListTest, TheBalloonShowsTheWholeTextBesideTheDescription) {
  list.AddMessage(Message(GPMessage::kError, u"  x\ny  "));
  QWidget* viewport = list.viewport();
  const QPoint inRow = CellCenter(0, 2);
  SendMouse(viewport, QEvent::MouseMove, inRow);
  const CToolTipWnd& tip = list.GetToolTip();
  // The spaces at the ends are trimmed, but the line break stays.
  EXPECT_EQ(tip.GetText(), QStringLiteral("x\ny"));
  const QRect row = list.visualRect(list.model()->index(0, 0));
  // The anchor is in screen coordinates and spans the full width of the viewport at the height of
  // the row, not just the description's cell.
  const QRect expected(viewport->mapToGlobal(QPoint(0, row.top())),
                       viewport->mapToGlobal(QPoint(viewport->rect().right(), row.bottom())));
  EXPECT_EQ(tip.AnchorRect(), expected);

  // The same point again does not show it again.
  list.GetToolTip().Hide();
  SendMouse(viewport, QEvent::MouseMove, inRow);
  EXPECT_TRUE(tip.AnchorRect().isNull());

  // One pixel further is a new point. The move after the press goes one further still, because it
  // too has to differ from the last one.
  SendMouse(viewport, QEvent::MouseMove, inRow + QPoint(1, 0));
  EXPECT_FALSE(tip.AnchorRect().isNull());
  SendMouse(viewport, QEvent::MouseButtonPress, inRow + QPoint(1, 0), Qt::RightButton);
  EXPECT_TRUE(tip.AnchorRect().isNull());

  SendMouse(viewport, QEvent::MouseMove, inRow + QPoint(2, 0));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(viewport, &leave);
  EXPECT_TRUE(tip.AnchorRect().isNull());

  // Right of "Description" is no cell.
  SendMouse(viewport, QEvent::MouseMove, QPoint(850, inRow.y()));
  EXPECT_TRUE(tip.AnchorRect().isNull());
}

TEST_F(TaskListTest, Screenshot) {
  list.AddMessage(Message(GPMessage::kError, u"Symbol 'expr' is used but not defined."));
  list.AddMessage(Message(GPMessage::kWarning, u"Shift/reduce conflict in state 7 on token '+'."));
  list.AddMessage(Message(GPMessage::kInfo, u"Grammar built: 12 states."));
  list.resize(900, 120);
  // The path is joined from adjacent string literals, so TARVO_SCREENSHOT_DIR has to be one. The
  // result of save is checked here, so a missing directory fails the test.
  EXPECT_TRUE(list.grab().save(QStringLiteral(TARVO_SCREENSHOT_DIR "/TaskList.png")));
}

}  // namespace
}  // namespace tarvolex::ide
