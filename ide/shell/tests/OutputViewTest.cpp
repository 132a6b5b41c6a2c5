/*
 * Checks the output view's text and character formats, its refusal of typed input, and the colour
 * conversion and painting of the label control. Each test builds its own widget and reads the
 * result back from the text window or a grabbed image, so the tests share no state. The widgets
 * need a QApplication to exist first.
 */
#include "ide/shell/OutputView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "ide/shell/ColorStatic.h"

namespace tarvolex::ide {
namespace {

// Selecting the character from position to position + 1 matters, because charFormat() reports the
// character just before the cursor, which is then the one asked for.
QTextCharFormat FormatAt(const CProfStudioOutputView& view, int position) {
  QTextCursor cursor(view.GetTextWindow()->document());
  cursor.setPosition(position);
  cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  return cursor.charFormat();
}

TEST(OutputView, AppendsLinesAndStartsAgainAfterClear) {
  CProfStudioOutputView view;
  view.AppendLine("a");
  view.AppendLine("b");
  EXPECT_EQ(view.GetText(), "a\nb\n");
  EXPECT_EQ(view.GetTextWindow()->textCursor().position(), 4);
  view.OnClear();
  view.AppendLine("c");
  EXPECT_EQ(view.GetText(), "c\n");
}

TEST(OutputView, ColouredAppendColoursItsOwnTextOnly) {
  CProfStudioOutputView view;
  view.AppendLine("plain");
  view.AppendColouredText("red", 0x0000FF, true);
  view.AppendLine("after");
  ASSERT_EQ(view.GetText(), "plain\nred\nafter\n");
  const QColor red = ColorFromColorRef(0x0000FF);
  // In "plain\nred\nafter\n" the first newline is at 5, so red takes 6 to 8 and after takes 10 to
  // 14.
  for (int position : {6, 7, 8}) {
    EXPECT_EQ(FormatAt(view, position).foreground().color(), red) << position;
    EXPECT_EQ(FormatAt(view, position).fontWeight(), QFont::Bold) << position;
  }
  for (int position : {0, 4, 10, 14}) {
    EXPECT_NE(FormatAt(view, position).foreground().color(), red) << position;
    EXPECT_NE(FormatAt(view, position).fontWeight(), QFont::Bold) << position;
  }
}

TEST(OutputView, RefusesTypingButCopies) {
  CProfStudioOutputView view;
  view.show();
  view.AppendLine("report");
  QTest::keyClicks(view.GetTextWindow(), "typed");
  EXPECT_EQ(view.GetText(), "report\n");
  view.GetTextWindow()->selectAll();
  view.GetTextWindow()->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), "report\n");
  EXPECT_FALSE(view.GetTextWindow()->document()->isUndoAvailable());
}

TEST(ColorStatic, ConvertsColourWordsAndPaintsAtOnce) {
  EXPECT_EQ(ColorFromColorRef(0x0000C0).name(), "#c00000");
  EXPECT_EQ(ColorFromColorRef(0x00FF00).name(), "#00ff00");
  // The lowest byte is red: 0x123456 holds blue 0x12, green 0x34 and red 0x56, and the name puts
  // red first.
  EXPECT_EQ(ColorFromColorRef(0x123456).name(), "#563412");
  EXPECT_EQ(ColorRefFromColor(QColor("#563412")), 0x123456u);

  CColorStatic label;
  label.setText(" x ");
  label.resize(40, 20);
  label.show();
  label.SetBackgroundColor(0x00FF00);
  // No event loop ran: the new colour is already on the label.
  EXPECT_EQ(label.grab().toImage().pixelColor(1, 1), QColor("#00ff00"));
}

}  // namespace
}  // namespace tarvolex::ide
