/*
 * Checks the text editor through its public calls and through simulated key presses: line endings,
 * positions, searching, replacing, marks and the read-only state. RecordingEditor overrides the
 * notification hooks and stores what they report, so a test can compare the text with the number
 * of changes announced. Character positions and mark lines count from zero, whereas the caret line
 * and column and GoToLine count from one. A line break takes one position however many characters
 * it has in the text. Each test makes its own editor, so nothing carries over between them.
 */
#include "ide/text/RtEditCtrl.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

// The editor with its notifications counted.
class RecordingEditor : public CRtEditCtrl {
 public:
  // Reported caret values start at one, so 0 here means that no caret notification has come yet.
  int caretLine = 0, caretColumn = 0;
  int breakpointChanges = 0, textChanges = 0, saveRequests = 0, refusals = 0;
  // Handed back to the editor as the result of a save request.
  bool saveAnswer = true;

 protected:
  void NotifyCaretMoved(int line, int column) override { caretLine = line, caretColumn = column; }
  void NotifyBreakpointsChanged() override { ++breakpointChanges; }
  void NotifyTextChanged() override { ++textChanges; }
  bool NotifySaveRequest() override {
    ++saveRequests;
    return saveAnswer;
  }
  void NotifyEditRefused() override { ++refusals; }
};

// One text with the length and line count the editor must report for it. The text itself must come
// back unchanged.
struct RoundTrip {
  const char* name;
  QString text;
  int length;  // a break counts one
  int lines;
};

TEST(RtEditCtrlTest, TextRoundTripsWithItsLineEndings) {
  // In the mixed row the letters a, b, c and d and six breaks (CRLF, LF, CR, CRLF, LF, CR) give
  // length 10 and 7 lines. A CR directly before a CRLF is a break of its own, so "\r\r\n" has
  // length 2 and 3 lines. U+2029 starts a new line but U+2028 does not, yet both must come back as
  // they were.
  const RoundTrip cases[] = {
      {"empty", QString(), 0, 1},
      {"crlf", QStringLiteral("a\r\nbc\r\n"), 5, 3},
      {"lf", QStringLiteral("a\nbc"), 4, 2},
      {"cr", QStringLiteral("a\rb\r"), 4, 3},
      {"mixed", QStringLiteral("a\r\nb\nc\rd\r\n\n\r"), 10, 7},
      {"no final break", QStringLiteral("x\r\ny"), 3, 2},
      {"nbsp", QStringLiteral("a\u00A0b\r\n\u00A0"), 5, 2},
      {"line separator", QStringLiteral("a\u2028b\nc"), 5, 2},
      {"paragraph separator", QStringLiteral("a\u2029b"), 3, 2},
      {"tabs", QStringLiteral("\ta\t\r\n\t"), 5, 2},
      {"cr before crlf", QStringLiteral("\r\r\n"), 2, 3},
  };
  // One editor serves all rows, so each SetText must also clear the undo history, the modified
  // flag and the line endings of the row before.
  RecordingEditor editor;
  for (const RoundTrip& row : cases) {
    SCOPED_TRACE(row.name);
    editor.SetText(row.text);
    EXPECT_EQ(editor.GetText(), row.text);
    EXPECT_EQ(editor.GetTextLength(), row.length);
    EXPECT_EQ(editor.GetLineCount(), row.lines);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_FALSE(editor.CanUndo());
  }
  EXPECT_EQ(editor.textChanges, 0) << "text the program sets is no user edit";
}

TEST(RtEditCtrlTest, TypedBreaksCopyTheFirstBreak) {
  RecordingEditor editor;
  // The first break is LF, so Return inserts LF even though the text also holds a CRLF. The new
  // break lands at position 1, before the old one.
  editor.SetText(QStringLiteral("a\nb\r\nc"));
  editor.SetSel(1, 1);
  QTest::keyClick(&editor, Qt::Key_Return);
  EXPECT_EQ(editor.GetText(), QStringLiteral("a\n\nb\r\nc"));
  EXPECT_TRUE(editor.IsModified());
  EXPECT_TRUE(editor.CanUndo());
  EXPECT_EQ(editor.textChanges, 1);

  // Text without a break gives nothing to copy, and a typed break then becomes CRLF.
  editor.SetText(QString());
  QTest::keyClicks(&editor, QStringLiteral("x"));
  QTest::keyClick(&editor, Qt::Key_Return);
  EXPECT_EQ(editor.GetText(), QStringLiteral("x\r\n"));
}

TEST(RtEditCtrlTest, PositionsCountABreakAsOne) {
  RecordingEditor editor;
  // The positions are a0 b1 break2 c3 d4 break5 e6, so the lines start at 0, 3 and 6 and the text
  // ends at 7.
  editor.SetText(QStringLiteral("ab\r\ncd\ne"));
  EXPECT_EQ(editor.LineIndex(0), 0);
  EXPECT_EQ(editor.LineIndex(1), 3);
  EXPECT_EQ(editor.LineIndex(2), 6);
  // A line past the end gives -1, while LineFromChar clamps a position past the end to the last
  // line, as the check with 100 shows.
  EXPECT_EQ(editor.LineIndex(3), -1);
  // Position 2 is the first break itself, which still belongs to the line it ends.
  EXPECT_EQ(editor.LineFromChar(2), 0);
  EXPECT_EQ(editor.LineFromChar(3), 1);
  EXPECT_EQ(editor.LineFromChar(100), 2);
  editor.SetSel(4, 7);
  EXPECT_EQ(editor.GetSelStart(), 4);
  EXPECT_EQ(editor.GetSelLength(), 3);
  EXPECT_EQ(editor.caretLine, 3);
  EXPECT_EQ(editor.caretColumn, 2);
  // False collapses the selection to its end, here 7, and not to its start.
  editor.CollapseSelection(false);
  EXPECT_EQ(editor.GetSelStart(), 7);
  EXPECT_EQ(editor.GetSelLength(), 0);
  // An end of -1 stands for the end of the text.
  editor.SetSel(0, -1);
  EXPECT_EQ(editor.GetSelLength(), 7);
}

struct FindCase {
  const char* name;
  int from;  // caret before the search
  QString text;
  bool matchCase, wholeWord, down;
  int foundAt;  // -1: not found
};

TEST(RtEditCtrlTest, FindNextHonoursOptionsDirectionAndWrapsOnce) {
  // Positions:    0         1         2
  //               0123456789012345678901234
  const QString text = QStringLiteral("Alpha alphabet\nALPHA beta");
  // Matches start at 0, 6 (inside "alphabet") and 15. Whole-word search from 1 therefore passes 6
  // and stops at 15, a search down from 20 wraps to 0, and one up from 0 wraps to 15. The "a.p"
  // row would match "alp" if the dot were a pattern sign.
  const FindCase cases[] = {
      {"down from start", 0, "alpha", false, false, true, 0},
      {"down skips the selection's start", 1, "alpha", false, false, true, 6},
      {"match case", 0, "ALPHA", true, false, true, 15},
      {"whole word", 1, "alpha", false, true, true, 15},
      {"wraps to the start", 20, "alpha", false, false, true, 0},
      {"up", 14, "alpha", false, false, false, 6},
      {"up wraps to the end", 0, "alpha", false, false, false, 15},
      {"absent", 0, "gamma", false, false, true, -1},
      {"case excludes all", 0, "aLpHa", true, false, true, -1},
      {"literal text", 0, "a.p", false, false, true, -1},
  };
  RecordingEditor editor;
  editor.SetText(text);
  for (const FindCase& row : cases) {
    SCOPED_TRACE(row.name);
    // The caret is set again for each row, because a successful search leaves its match selected.
    editor.SetSel(row.from, row.from);
    EXPECT_EQ(editor.FindNext(row.text, row.matchCase, row.wholeWord, row.down), row.foundAt >= 0);
    if (row.foundAt >= 0) {
      EXPECT_EQ(editor.GetSelStart(), row.foundAt);
      EXPECT_EQ(editor.GetSelLength(), row.text.size());
    } else {
      EXPECT_EQ(editor.GetSelStart(), row.from) << "a failed search keeps the selection";
    }
  }
}

TEST(RtEditCtrlTest, SearchTextIsTheSelectionOrTheCaretWord) {
  RecordingEditor editor;
  editor.SetText(QStringLiteral("one two\nthree"));
  // Position 4 is the start of "two"; a caret touching the word is enough, without a selection.
  editor.SetSel(4, 4);
  EXPECT_EQ(editor.GetSearchText(), QStringLiteral("two"));
  editor.SetSel(1, 5);
  EXPECT_EQ(editor.GetSearchText(), QStringLiteral("ne t"));
  // The selection runs from the end of "two" to position 10, inside "three". A search text cannot
  // span lines, so the word at the caret end is taken.
  editor.SetSel(6, 10);  // across the break: the caret's word instead
  EXPECT_EQ(editor.GetSearchText(), QStringLiteral("three"));
}

TEST(RtEditCtrlTest, ReplaceAllCountsGoesOnAfterEachReplacementAndIsOneUndoStep) {
  RecordingEditor editor;
  editor.SetText(QStringLiteral("aa a\r\naaa"));
  // The replacement holds the find text: each is replaced once, the search going on after it.
  EXPECT_EQ(editor.ReplaceAll(QStringLiteral("a"), QStringLiteral("ba"), true, false), 6);
  EXPECT_EQ(editor.GetText(), QStringLiteral("baba ba\r\nbababa"));
  // Six replacements are announced as one change, and the single undo below takes them all back.
  EXPECT_EQ(editor.textChanges, 1);
  editor.undo();
  EXPECT_EQ(editor.GetText(), QStringLiteral("aa a\r\naaa"));

  // Ignoring case but matching whole words, only the "a" that stands alone qualifies. The runs
  // "aa" and "aaa" are words of their own and stay.
  EXPECT_EQ(editor.ReplaceAll(QStringLiteral("A"), QStringLiteral("x"), false, true), 1);
  EXPECT_EQ(editor.GetText(), QStringLiteral("aa x\r\naaa"));
  EXPECT_EQ(editor.ReplaceAll(QStringLiteral("zz"), QStringLiteral("x"), false, false), 0);
  // Empty find text must replace nothing; it would otherwise match at every position.
  EXPECT_EQ(editor.ReplaceAll(QString(), QStringLiteral("x"), false, false), 0);
}

TEST(RtEditCtrlTest, ReplaceSelectionAndSelectionMatch) {
  RecordingEditor editor;
  editor.SetText(QStringLiteral("foo Foo foobar"));
  // Selects "Foo", which equals "foo" only while case is ignored.
  editor.SetSel(4, 7);
  EXPECT_TRUE(editor.SelectionMatches(QStringLiteral("foo"), false, true));
  EXPECT_FALSE(editor.SelectionMatches(QStringLiteral("foo"), true, false));
  editor.SetSel(8, 11);
  EXPECT_FALSE(editor.SelectionMatches(QStringLiteral("foo"), false, true)) << "part of a word";
  // ReplaceSelection itself does not look at word limits: it replaces the "foo" in "foobar"
  // although the whole-word check just failed.
  editor.ReplaceSelection(QStringLiteral("X"));
  EXPECT_EQ(editor.GetText(), QStringLiteral("foo Foo Xbar"));
  editor.SetSel(0, 0);
  editor.ReplaceSelection(QStringLiteral("Y"));
  EXPECT_EQ(editor.GetText(), QStringLiteral("foo Foo Xbar")) << "no selection, nothing replaced";
}

TEST(RtEditCtrlTest, GoToLineIsClamped) {
  RecordingEditor editor;
  editor.SetText(QStringLiteral("a\nb\nc"));
  for (const auto& [line, expected] : {std::pair{2, 2}, {0, 1}, {-5, 1}, {99, 3}}) {
    editor.GoToLine(line);
    EXPECT_EQ(editor.caretLine, expected) << line;
    EXPECT_EQ(editor.caretColumn, 1);
  }
}

TEST(RtEditCtrlTest, BreakpointsMoveWithEditsAndReportChanges) {
  RecordingEditor editor;
  // Breakpoints belong to test-file mode, so it is switched on before any are added.
  editor.SetTestFileMode(true);
  editor.SetText(QStringLiteral("l0\r\nl1\r\nl2\r\nl3"));
  editor.AddBreakpoints({3, 1, 7});
  EXPECT_EQ(editor.GetBreakpoints(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(editor.AreBreakpointsChanged());
  EXPECT_EQ(editor.breakpointChanges, 0);

  // A break typed above the marks moves them down.
  editor.SetSel(0, 0);
  QTest::keyClick(&editor, Qt::Key_Return);
  EXPECT_EQ(editor.GetBreakpoints(), (std::vector<int>{2, 4}));
  EXPECT_TRUE(editor.AreBreakpointsChanged());
  EXPECT_EQ(editor.breakpointChanges, 1);
  // A break typed at the start of a marked line takes the mark along with its text.
  editor.SetSel(editor.LineIndex(2), editor.LineIndex(2));
  QTest::keyClick(&editor, Qt::Key_Return);
  EXPECT_EQ(editor.GetBreakpoints(), (std::vector<int>{3, 5}));
  EXPECT_EQ(editor.GetText(), QStringLiteral("\r\nl0\r\n\r\nl1\r\nl2\r\nl3"));
  // Typing inside a line moves nothing.
  editor.SetMarksChanged(false);
  QTest::keyClicks(&editor, QStringLiteral("zz"));
  EXPECT_FALSE(editor.AreBreakpointsChanged());

  editor.ToggleBreakpoint(3);
  EXPECT_EQ(editor.GetBreakpoints(), (std::vector<int>{5}));
  EXPECT_TRUE(editor.AreBreakpointsChanged());
  editor.ClearBreakpoints();
  EXPECT_TRUE(editor.GetBreakpoints().empty());
  // New text starts with unchanged marks, although clearing them had just counted as a change.
  editor.SetText(QStringLiteral("new"));
  EXPECT_FALSE(editor.AreBreakpointsChanged());
}

TEST(RtEditCtrlTest, MarginClickTogglesBreakpointsInTestFileModeOnly) {
  RecordingEditor editor;
  editor.resize(300, 200);
  editor.SetText(QStringLiteral("a\nb\nc"));
  editor.show();
  // The click height comes from the editor's own layout of the second line, so the test does not
  // depend on a font's line height.
  const QRect second = editor.cursorRect(QTextCursor(editor.document()->findBlockByNumber(1)));
  editor.MarginClicked(second.center().y());
  // Outside test-file mode the same click is ignored.
  EXPECT_TRUE(editor.GetBreakpoints().empty());
  editor.SetTestFileMode(true);
  editor.MarginClicked(second.center().y());
  EXPECT_EQ(editor.GetBreakpoints(), (std::vector<int>{1}));
  EXPECT_EQ(editor.breakpointChanges, 1);
}

TEST(RtEditCtrlTest, BookmarksByKeys) {
  RecordingEditor editor;
  editor.SetText(QStringLiteral("a\nb\nc\nd"));
  editor.GoToLine(2);
  QTest::keyClick(&editor, Qt::Key_F2, Qt::ControlModifier);
  editor.GoToLine(4);
  QTest::keyClick(&editor, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_EQ(editor.GetBookmarks(), (std::vector<int>{1, 3}));
  editor.GoToLine(1);
  QTest::keyClick(&editor, Qt::Key_F2);
  EXPECT_EQ(editor.caretLine, 2);
  QTest::keyClick(&editor, Qt::Key_F2);
  EXPECT_EQ(editor.caretLine, 4);
  QTest::keyClick(&editor, Qt::Key_F2);
  EXPECT_EQ(editor.caretLine, 2) << "wraps";
  QTest::keyClick(&editor, Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(editor.caretLine, 4);
  EXPECT_TRUE(editor.GetBreakpoints().empty()) << "bookmarks are no breakpoints";
  EXPECT_EQ(editor.GetText(), QStringLiteral("a\nb\nc\nd"));
}

TEST(RtEditCtrlTest, SaveKeyAndReadOnlyRefusal) {
  RecordingEditor editor;
  editor.SetText(QStringLiteral("abc"));
  // The key must ask for one save and must not put a character into the text.
  QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(editor.saveRequests, 1);
  EXPECT_EQ(editor.GetText(), QStringLiteral("abc"));

  editor.SetEditorReadOnly(true);
  QTest::keyClicks(&editor, QStringLiteral("x"));
  // The letter and Backspace are each refused once, hence two refusals, and neither may alter the
  // text or count as a text change.
  QTest::keyClick(&editor, Qt::Key_Backspace);
  EXPECT_EQ(editor.refusals, 2);
  QTest::keyClick(&editor, Qt::Key_Right);
  EXPECT_EQ(editor.refusals, 2) << "moving the caret is no edit";
  EXPECT_EQ(editor.GetText(), QStringLiteral("abc"));
  EXPECT_EQ(editor.textChanges, 0);
  editor.SetEditorReadOnly(false);
  // Typing works again once the read-only state is lifted, so the refusal was not permanent.
  QTest::keyClicks(&editor, QStringLiteral("x"));
  EXPECT_EQ(editor.textChanges, 1);
}

}  // namespace
}  // namespace tarvolex::ide
