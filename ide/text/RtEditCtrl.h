// CRtEditCtrl: the editor control of every text document: a QPlainTextEdit with a margin
// for breakpoint and bookmark marks, exact line endings, search and replace, and the
// background syntax colouring of grammar files.
//
// Positions and lengths count a line break as one unit (the editor's view of the text);
// callers that count CR LF as two convert (CChildFrame::SelectLineRange). Lines are
// 0-based in the mark lists and in LineIndex/LineFromChar, 1-based in the caret
// notification and GoToLine.
//
// Note [line breaks]: each block remembers the break that ends it (CR LF, LF, CR or
// U+2029) in its user data, so GetText gives back exactly what SetText took. A break the
// user types copies the first break of the text as it was set (CR LF for an empty text).
// U+2028, U+00A0 and tabs stay characters inside their block.
#pragma once

#include <QPlainTextEdit>
#include <QPrinter>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ide/text/SyntaxAnalizer.h"

namespace tarvolex::ide {

class CEditMargin;

class CRtEditCtrl : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CRtEditCtrl(QWidget* parent = nullptr);
  ~CRtEditCtrl() override;

  // The whole text with its own line endings; setting it clears undo, the modified flag
  // and every mark, and is not reported as a user edit.
  void SetText(const QString& text);
  QString GetText() const;
  // In the editor's units (a break is one).
  int GetTextLength() const;
  int GetLineCount() const;
  // The position of the first character of the 0-based line; -1 past the last line.
  int LineIndex(int line) const;
  // The 0-based line holding the position (clamped into the text).
  int LineFromChar(int position) const;

  bool IsModified() const;
  void SetModified(bool modified);
  bool CanUndo() const;
  // While read-only every user edit is refused and reported (NotifyEditRefused).
  void SetEditorReadOnly(bool readOnly);
  bool IsEditorReadOnly() const { return m_readOnly; }

  // Selection from start to end; end -1 is the end of the text, start -1 removes the
  // selection (the caret stays).
  void SetSel(int start, int end);
  int GetSelStart() const;
  int GetSelLength() const;
  QString GetSelText() const;
  // Collapses the selection onto its start, or onto its end.
  void CollapseSelection(bool toStart = true);
  // Gives the editor the focus with its caret shown.
  void FocusEditor();

  // The selection when it lies on one line, else the word at the caret.
  QString GetSearchText() const;
  // Finds the next occurrence of the literal text from the selection in the direction,
  // wrapping round the text once; selects it and returns true, false when there is none.
  bool FindNext(const QString& text, bool matchCase, bool wholeWord, bool down);
  // Whether the selection is exactly one occurrence of the text under the options.
  bool SelectionMatches(const QString& text, bool matchCase, bool wholeWord) const;
  // Replaces the selection (nothing when it is empty).
  void ReplaceSelection(const QString& text);
  // Replaces every occurrence from the start of the text, searching on after each
  // replacement, as one undo step; the number replaced.
  int ReplaceAll(const QString& text, const QString& replacement, bool matchCase, bool wholeWord);
  // Moves the caret to the start of the 1-based line, kept within the text, and takes
  // the focus.
  void GoToLine(int line);

  // Test-file mode: breakpoints in the margin, no colouring; off: colouring of the
  // grammar language.
  void SetTestFileMode(bool testFile);
  bool IsTestFileMode() const { return m_testFileMode; }
  // 0-based lines, ascending.
  std::vector<int> GetBreakpoints() const;
  // Adds marks on the lines (lines outside the text are ignored); not a change.
  void AddBreakpoints(const std::vector<int>& lines);
  void ClearBreakpoints();
  // Toggles the breakpoint of the 0-based line as a margin click does.
  void ToggleBreakpoint(int line);
  bool AreBreakpointsChanged() const { return m_marksChanged; }
  void SetMarksChanged(bool changed) { m_marksChanged = changed; }
  // Bookmarks: not stored with the file.
  void ToggleBookmark(int line);
  std::vector<int> GetBookmarks() const;
  // Moves the caret to the next (or previous) bookmark, wrapping; false when none.
  bool GoToBookmark(bool next);

  // The editor font.
  void SetEditorFont(const QFont& font);

  // The revision of the last colouring applied (-1 before the first).
  int GetAppliedColouringRevision() const { return m_appliedRevision; }
  // The class the colouring gave the position (kPlain when none).
  SyntaxClass GetSyntaxClassAt(int position) const;

  // Prints the text page by page with the colours it shows.
  void PrintDocument(QPrinter* printer) const;

  // Paints the margin (called by it).
  void PaintMargin(QPaintEvent* event);
  int MarginWidth() const;
  void MarginClicked(int y);

 signals:
  // A colouring result of this revision was applied.
  void ColouringApplied(int revision);

 protected:
  // The notifications, in their fixed order; the view passes them to its frame.
  virtual void NotifyCaretMoved(int /*line*/, int /*column*/) {}
  virtual void NotifyBreakpointsChanged() {}
  virtual void NotifyTextChanged() {}
  virtual bool NotifySaveRequest() { return false; }
  // A user edit was refused because the editor is read-only.
  virtual void NotifyEditRefused() {}

  void keyPressEvent(QKeyEvent* event) override;
  // While read-only a drop or a paste of any data is refused and reported too.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnContentsChange(int position, int removed, int added);
  void OnCursorPositionChanged();
  void UpdateMarginArea(const QRect& rect, int dy);
  void UpdateMarksAfterEdit();
  void KeepLineDataWithItsText(int position, int removed, int added);
  // Starts the colouring of the current text (grammar mode only).
  void StartColouring();
  void StopColouring();
  void ApplyColouring(int revision, std::vector<SyntaxSpan> spans);
  void ClearColouring();
  // A snapshot of the text with each break as one '\n', so offsets are positions.
  std::u16string Snapshot() const;

  CEditMargin* m_margin = nullptr;
  int m_newBreak = 0;  // the break kind typed lines get (Note [line breaks])
  int m_settingText = 0;
  int m_applyingFormats = 0;
  bool m_readOnly = false;
  bool m_testFileMode = false;
  bool m_marksChanged = false;
  int m_batchEdit = 0;
  std::vector<int> m_lastBreakpoints;
  int m_lastBlockCount = 1;

  // Colouring: one worker at a time over a snapshot; results carry their revision and a
  // stale one is dropped.
  std::thread m_worker;
  std::shared_ptr<std::atomic<bool>> m_cancel;
  int m_revision = 0;
  int m_appliedRevision = -1;
  std::vector<SyntaxSpan> m_appliedSpans;
  QTimer* m_colourTimer = nullptr;
};

}  // namespace tarvolex::ide
