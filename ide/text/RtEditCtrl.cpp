/*
 * Implements the text editor on top of QPlainTextEdit, with line breaks and marks stored as user
 * data on the text blocks and colours stored in the block layouts. A user edit reaches
 * OnContentsChange, which first repairs the block data, then compares breakpoints, notifies, and
 * restarts the colouring timer. When the timer fires, a worker thread analyses a snapshot and
 * queues its spans back to the editor's thread, where ApplyColouring checks their revision. Three
 * counters (m_settingText, m_applyingFormats, m_batchEdit) mark changes made by the control
 * itself, so that the change handler does not take them for user edits. Threads are joined before
 * they are replaced and before the editor goes away.
 */
#include "ide/text/RtEditCtrl.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>
#include <algorithm>

namespace tarvolex::ide {
namespace {

// The breaks a block can end with (Note [line breaks]).
enum LineBreak { kCrLf = 0, kLf = 1, kCr = 2, kParagraph = 3 };

// The table is indexed by LineBreak, so its order must match the enum. The clamp keeps an
// out-of-range kind inside the table.
const QString& BreakText(int kind) {
  static const QString texts[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                                  QString(QChar::ParagraphSeparator)};
  return texts[std::clamp(kind, 0, 3)];
}

// What a block keeps: its break and its marks. Moves with the block through edits.
class BlockData : public QTextBlockUserData {
 public:
  int lineBreak = -1;  // -1: a break typed by the user (the editor's default)
  bool breakpoint = false;
  bool bookmark = false;
};

// The cast relies on BlockData being the only user data type this control attaches to its blocks.
// The result is null for a block that has never been given data, and callers check for that.
BlockData* DataOf(const QTextBlock& block) { return static_cast<BlockData*>(block.userData()); }

// Takes the block by value because setUserData is not const; a QTextBlock is a handle, so the copy
// still changes the document. The document owns the new object and deletes it with the block or
// when other data replaces it.
BlockData& EnsureData(QTextBlock block) {
  auto* data = DataOf(block);
  if (!data) {
    data = new BlockData;
    block.setUserData(data);
  }
  return *data;
}

QTextDocument::FindFlags FlagsOf(bool matchCase, bool wholeWord, bool down) {
  QTextDocument::FindFlags flags;
  if (matchCase) flags |= QTextDocument::FindCaseSensitively;
  if (wholeWord) flags |= QTextDocument::FindWholeWords;
  if (!down) flags |= QTextDocument::FindBackward;
  return flags;
}

// Shared by the screen and the printout, so both show the same colours. kPlain yields an empty
// format, which leaves the default text appearance.
QTextCharFormat FormatOf(SyntaxClass kind) {
  QTextCharFormat format;
  switch (kind) {
    case SyntaxClass::kComment:
      format.setForeground(QColor(0x00, 0x80, 0x00));
      format.setFontItalic(true);
      break;
    case SyntaxClass::kKeyword:
      format.setForeground(QColor(0x00, 0x00, 0xFF));
      format.setFontWeight(QFont::Bold);
      break;
    case SyntaxClass::kString: format.setForeground(QColor(0xA3, 0x15, 0x15)); break;
    case SyntaxClass::kIdentifier: format.setForeground(QColor(0x1F, 0x37, 0x7F)); break;
    case SyntaxClass::kNumber: format.setForeground(QColor(0x09, 0x86, 0x58)); break;
    case SyntaxClass::kPunctuation:
      format.setForeground(QColor(0x80, 0x00, 0x80));
      format.setFontWeight(QFont::Bold);
      break;
    case SyntaxClass::kError:
      format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
      format.setUnderlineColor(Qt::red);
      format.setForeground(Qt::red);
      break;
    case SyntaxClass::kPlain: break;
  }
  return format;
}

// Counted from the last edit: each change restarts the single-shot timer, so a burst of typing
// leads to one analysis after a pause of this length.
constexpr int kColouringDelayMs = 150;
constexpr int kMarginWidth = 18;

}  // namespace

// The mark margin left of the text; painting and clicks belong to the editor.
class CEditMargin : public QWidget {
 public:
  explicit CEditMargin(CRtEditCtrl* editor) : QWidget(editor), m_editor(editor) {}
  QSize sizeHint() const override { return {m_editor->MarginWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { m_editor->PaintMargin(event); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) m_editor->MarginClicked(event->position().toPoint().y());
  }

 private:
  CRtEditCtrl* m_editor;
};

// The order matters. The timer must exist before SetText, which stops it and may start a worker.
// Notifications raised from here reach the empty base versions, since overrides in derived classes
// are not active during construction.
CRtEditCtrl::CRtEditCtrl(QWidget* parent) : QPlainTextEdit(parent), m_margin(new CEditMargin(this)) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Reserves the strip at the left of the viewport that resizeEvent fills with the margin widget.
  setViewportMargins(MarginWidth(), 0, 0, 0);
  // The parser's highlight shows while another window has the focus.
  QPalette colours = palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(colours);
  QFont font(QStringLiteral("Liberation Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(10);
  SetEditorFont(font);

  m_colourTimer = new QTimer(this);
  m_colourTimer->setSingleShot(true);
  m_colourTimer->setInterval(kColouringDelayMs);
  connect(m_colourTimer, &QTimer::timeout, this, &CRtEditCtrl::StartColouring);
  connect(document(), &QTextDocument::contentsChange, this, &CRtEditCtrl::OnContentsChange);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CRtEditCtrl::OnCursorPositionChanged);
  connect(this, &QPlainTextEdit::updateRequest, this, &CRtEditCtrl::UpdateMarginArea);
  SetText(QString());
}

// The worker's closure holds this, and destroying a joinable std::thread ends the program, so the
// worker has to finish before the members are destroyed.
CRtEditCtrl::~CRtEditCtrl() { StopColouring(); }

// ---- Text ----

void CRtEditCtrl::SetText(const QString& text) {
  // Keeps OnContentsChange and OnCursorPositionChanged silent until the blocks, their breaks and
  // the baselines below agree with each other.
  ++m_settingText;
  // Split into lines and their breaks; the blocks get the lines joined by '\n'.
  QString joined;
  joined.reserve(text.size());
  std::vector<int> breaks;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar ch = text.at(i);
    if (ch == u'\r') {
      // CR LF has to be tested before a lone CR, or the pair would become two breaks. For
      // "a\r\nb\rc" the breaks are {kCrLf, kCr} and the joined text is "a\nb\nc", which makes
      // three blocks.
      if (i + 1 < size && text.at(i + 1) == u'\n') {
        breaks.push_back(kCrLf);
        ++i;
      } else {
        breaks.push_back(kCr);
      }
      joined.append(u'\n');
    } else if (ch == u'\n') {
      breaks.push_back(kLf);
      joined.append(u'\n');
    } else if (ch == QChar::ParagraphSeparator) {
      breaks.push_back(kParagraph);
      joined.append(u'\n');
    } else {
      joined.append(ch);
    }
  }
  // Breaks typed later take this kind, so a file with LF endings keeps getting LF.
  m_newBreak = breaks.empty() ? kCrLf : breaks.front();
  setPlainText(joined);
  std::size_t index = 0;
  // A text with n breaks has n + 1 blocks; the last block ends without a break and gets no data
  // here.
  for (QTextBlock block = document()->begin(); block.isValid() && index < breaks.size();
       block = block.next(), ++index) {
    EnsureData(block).lineBreak = breaks[index];
  }
  document()->setModified(false);
  // The old marks went with the old blocks. Resetting both baselines keeps the next edit from
  // being compared with the previous text.
  m_lastBreakpoints.clear();
  m_lastBlockCount = document()->blockCount();
  m_marksChanged = false;
  --m_settingText;
  // Called after the counter has dropped, so the caret is reported once for the finished text.
  OnCursorPositionChanged();
  m_colourTimer->stop();
  if (!m_testFileMode) StartColouring();
}

QString CRtEditCtrl::GetText() const {
  QString text;
  // characterCount counts a break as one unit and CR LF needs two, so one extra unit per block is
  // enough room.
  text.reserve(document()->characterCount() + document()->blockCount());
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    text.append(block.text());
    // The last block has no break after it; adding one would make the text grow on each round
    // trip.
    if (!block.next().isValid()) break;
    const BlockData* data = DataOf(block);
    text.append(BreakText(data && data->lineBreak >= 0 ? data->lineBreak : m_newBreak));
  }
  return text;
}

// Works on the editor's thread and hands the worker a copy, because the document must not be read
// from another thread while it can be edited. In "ab\nc" the letter c has offset 3, the same as
// its block's position, whatever break the line really ends with.
std::u16string CRtEditCtrl::Snapshot() const {
  std::u16string text;
  text.reserve(static_cast<size_t>(document()->characterCount()));
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const QString line = block.text();
    text.append(reinterpret_cast<const char16_t*>(line.utf16()), static_cast<size_t>(line.size()));
    if (block.next().isValid()) text.push_back(u'\n');
  }
  return text;
}

// Qt counts a final paragraph separator that is not part of the text, so an empty document has a
// characterCount of 1 and a length of 0.
int CRtEditCtrl::GetTextLength() const { return document()->characterCount() - 1; }

int CRtEditCtrl::GetLineCount() const { return document()->blockCount(); }

int CRtEditCtrl::LineIndex(int line) const {
  const QTextBlock block = document()->findBlockByNumber(line);
  return block.isValid() ? block.position() : -1;
}

int CRtEditCtrl::LineFromChar(int position) const {
  return document()->findBlock(std::clamp(position, 0, GetTextLength())).blockNumber();
}

bool CRtEditCtrl::IsModified() const { return document()->isModified(); }

void CRtEditCtrl::SetModified(bool modified) { document()->setModified(modified); }

bool CRtEditCtrl::CanUndo() const { return document()->isUndoAvailable(); }

void CRtEditCtrl::SetEditorReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  setReadOnly(readOnly);
  // The caret and keyboard selection stay usable.
  if (readOnly) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Drops still arrive, to be refused aloud (dropEvent).
  viewport()->setAcceptDrops(true);
}

// ---- Selection ----

void CRtEditCtrl::SetSel(int start, int end) {
  QTextCursor cursor = textCursor();
  if (start < 0) {
    cursor.clearSelection();
    setTextCursor(cursor);
    return;
  }
  const int length = GetTextLength();
  if (end < 0 || end > length) end = length;
  start = std::min(start, length);
  // The anchor goes to start and the caret to end, so a following search or keyboard extension
  // continues from end.
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

int CRtEditCtrl::GetSelStart() const { return textCursor().selectionStart(); }

int CRtEditCtrl::GetSelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

QString CRtEditCtrl::GetSelText() const { return textCursor().selectedText(); }

void CRtEditCtrl::CollapseSelection(bool toStart) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(toStart ? cursor.selectionStart() : cursor.selectionEnd());
  setTextCursor(cursor);
}

void CRtEditCtrl::FocusEditor() {
  setFocus(Qt::OtherFocusReason);
  ensureCursorVisible();
}

// ---- Search ----

QString CRtEditCtrl::GetSearchText() const {
  QTextCursor cursor = textCursor();
  if (cursor.hasSelection()) {
    const QString selected = cursor.selectedText();
    // selectedText() gives a line break as U+2029, so finding that character means the selection
    // spans lines and the word at the caret is used instead.
    if (!selected.contains(QChar::ParagraphSeparator)) return selected;
  }
  cursor.clearSelection();
  cursor.select(QTextCursor::WordUnderCursor);
  return cursor.selectedText();
}

bool CRtEditCtrl::FindNext(const QString& text, bool matchCase, bool wholeWord, bool down) {
  if (text.isEmpty()) return false;
  const auto flags = FlagsOf(matchCase, wholeWord, down);
  // Searching from the cursor skips the current selection: forward starts at its end, backward at
  // its start. Repeated calls therefore move on from match to match.
  QTextCursor found = document()->find(text, textCursor(), flags);
  if (found.isNull()) {
    // Once round the text from its other end.
    QTextCursor from(document());
    from.movePosition(down ? QTextCursor::Start : QTextCursor::End);
    found = document()->find(text, from, flags);
  }
  // The second search covers the text from its far end, so a sole occurrence that is already
  // selected is found again and counts as success.
  if (found.isNull()) return false;
  setTextCursor(found);
  return true;
}

bool CRtEditCtrl::SelectionMatches(const QString& text, bool matchCase, bool wholeWord) const {
  const QTextCursor selection = textCursor();
  if (text.isEmpty() || !selection.hasSelection()) return false;
  // Searches forward from the selection's start and demands that the first hit has the same
  // bounds. With "foobar" selected and "foo" sought, the hit starts at the same place but ends
  // earlier, so the answer is false.
  const QTextCursor found = document()->find(text, selection.selectionStart(), FlagsOf(matchCase, wholeWord, true));
  return !found.isNull() && found.selectionStart() == selection.selectionStart() &&
         found.selectionEnd() == selection.selectionEnd();
}

void CRtEditCtrl::ReplaceSelection(const QString& text) {
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection() || m_readOnly) return;
  cursor.insertText(text);
  setTextCursor(cursor);
}

// The per-replacement change handling is held back by m_batchEdit, and the edit block groups the
// replacements for undo even though they are made through other cursors.
int CRtEditCtrl::ReplaceAll(const QString& text, const QString& replacement, bool matchCase, bool wholeWord) {
  if (text.isEmpty() || m_readOnly) return 0;
  const auto flags = FlagsOf(matchCase, wholeWord, true);
  int count = 0;
  QTextCursor edit(document());
  ++m_batchEdit;
  edit.beginEditBlock();
  QTextCursor found = document()->find(text, 0, flags);
  while (!found.isNull()) {
    found.insertText(replacement);
    ++count;
    // After insertText the cursor stands behind the replacement, so inserted text is not searched
    // again. Replacing "a" with "aa" therefore ends instead of growing for ever.
    found = document()->find(text, found.position(), flags);
  }
  edit.endEditBlock();
  --m_batchEdit;
  // Makes up for the suppressed signals with one call after the counter is released. The zero
  // arguments make KeepLineDataWithItsText return at once, while breakpoints, the text
  // notification and recolouring are still handled.
  if (count > 0) OnContentsChange(0, 0, 0);
  return count;
}

void CRtEditCtrl::GoToLine(int line) {
  // Clamps in 1-based terms and then converts: in a text of 20 lines, 0 gives block 0 and 500
  // gives block 19.
  const QTextBlock block = document()->findBlockByNumber(std::clamp(line, 1, GetLineCount()) - 1);
  QTextCursor cursor(block);
  setTextCursor(cursor);
  centerCursor();
  FocusEditor();
}

// ---- Marks ----

void CRtEditCtrl::SetTestFileMode(bool testFile) {
  // Set before the branch because StartColouring reads the flag and does nothing in test-file
  // mode.
  m_testFileMode = testFile;
  if (testFile) {
    StopColouring();
    ClearColouring();
  } else {
    StartColouring();
  }
  m_margin->update();
}

std::vector<int> CRtEditCtrl::GetBreakpoints() const {
  std::vector<int> lines;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const BlockData* data = DataOf(block);
    if (data && data->breakpoint) lines.push_back(block.blockNumber());
  }
  return lines;
}

void CRtEditCtrl::AddBreakpoints(const std::vector<int>& lines) {
  for (const int line : lines) {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (line >= 0 && block.isValid()) EnsureData(block).breakpoint = true;
  }
  // Refreshes the baseline so that a later edit does not report these marks as a change.
  m_lastBreakpoints = GetBreakpoints();
  m_margin->update();
}

void CRtEditCtrl::ClearBreakpoints() {
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (BlockData* data = DataOf(block)) data->breakpoint = false;
  }
  m_lastBreakpoints.clear();
  m_margin->update();
}

// Unlike AddBreakpoints this counts as a change: it sets m_marksChanged and notifies. Lines
// outside the text are ignored without a notification.
void CRtEditCtrl::ToggleBreakpoint(int line) {
  const QTextBlock block = document()->findBlockByNumber(line);
  if (line < 0 || !block.isValid()) return;
  BlockData& data = EnsureData(block);
  data.breakpoint = !data.breakpoint;
  m_lastBreakpoints = GetBreakpoints();
  m_marksChanged = true;
  m_margin->update();
  NotifyBreakpointsChanged();
}

void CRtEditCtrl::ToggleBookmark(int line) {
  const QTextBlock block = document()->findBlockByNumber(line);
  if (line < 0 || !block.isValid()) return;
  BlockData& data = EnsureData(block);
  data.bookmark = !data.bookmark;
  m_margin->update();
}

std::vector<int> CRtEditCtrl::GetBookmarks() const {
  std::vector<int> lines;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const BlockData* data = DataOf(block);
    if (data && data->bookmark) lines.push_back(block.blockNumber());
  }
  return lines;
}

bool CRtEditCtrl::GoToBookmark(bool next) {
  const std::vector<int> marks = GetBookmarks();
  if (marks.empty()) return false;
  const int current = textCursor().blockNumber();
  int target = next ? marks.front() : marks.back();
  if (next) {
    const auto after = std::upper_bound(marks.begin(), marks.end(), current);
    if (after != marks.end()) target = *after;
  } else {
    const auto before = std::lower_bound(marks.begin(), marks.end(), current);
    if (before != marks.begin()) target = *(before - 1);
  }
  GoToLine(target + 1);
  return true;
}

// Note [split at a line start]: when a block splits, its user data stays with the first
// part. Text inserted at the very start of a line pushes that line's own text down to the
// end of the insertion, so its marks and its break belong there.
void CRtEditCtrl::KeepLineDataWithItsText(int position, int removed, int added) {
  // Handles pure insertions that added at least one block. The comparison needs the block count
  // from before the edit, so this must run before UpdateMarksAfterEdit refreshes it.
  if (removed != 0 || added <= 0 || document()->blockCount() <= m_lastBlockCount) return;
  const QTextBlock first = document()->findBlock(position);
  if (!first.isValid() || first.position() != position) return;
  // Pressing Enter at position 10, the start of a marked line, gives position 10 and added 1. The
  // block at 10 is then the new empty line and the block at 11 holds the old text, so the data
  // moves to the latter.
  QTextBlock last = document()->findBlock(position + added);
  if (!last.isValid() || last == first) return;
  const BlockData* data = DataOf(first);
  if (!data) return;
  // Copied before the first block is cleared, since clearing deletes the original. The first block
  // is left without data, so its break falls back to m_newBreak.
  auto* moved = new BlockData(*data);
  last.setUserData(moved);  // the block owns it
  QTextBlock(first).setUserData(nullptr);
}

// An unchanged block count ends the work early, which spares a walk over the blocks for ordinary
// typing. Otherwise breakpoints are compared by line number, so inserting a line above a
// breakpoint counts as a change because its number shifts.
void CRtEditCtrl::UpdateMarksAfterEdit() {
  if (document()->blockCount() == m_lastBlockCount) return;
  m_lastBlockCount = document()->blockCount();
  std::vector<int> now = GetBreakpoints();
  if (now == m_lastBreakpoints) return;
  m_lastBreakpoints = std::move(now);
  m_marksChanged = true;
  NotifyBreakpointsChanged();
}

// ---- Margin ----

int CRtEditCtrl::MarginWidth() const { return kMarginWidth; }

void CRtEditCtrl::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  m_margin->setGeometry(QRect(area.left(), area.top(), MarginWidth(), area.height()));
}

// Follows the viewport: a scroll moves the painted margin by the same distance, and other updates
// repaint just the matching strip.
void CRtEditCtrl::UpdateMarginArea(const QRect& rect, int dy) {
  if (dy != 0) m_margin->scroll(0, dy);
  else m_margin->update(0, rect.y(), m_margin->width(), rect.height());
}

void CRtEditCtrl::PaintMargin(QPaintEvent* event) {
  QPainter painter(m_margin);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  painter.setRenderHint(QPainter::Antialiasing);
  QTextBlock block = firstVisibleBlock();
  // contentOffset turns the block's document coordinates into viewport coordinates, which the
  // margin shares vertically. Later blocks are placed by adding up heights.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= event->rect().top()) {
      if (const BlockData* data = DataOf(block)) {
        const int side = std::min(height, MarginWidth()) - 4;
        const QRect mark((MarginWidth() - side) / 2, top + (height - side) / 2, side, side);
        if (data->breakpoint && m_testFileMode) {
          painter.setPen(QColor(0x80, 0x00, 0x00));
          painter.setBrush(QColor(0xC0, 0x10, 0x10));
          painter.drawEllipse(mark);
        }
        if (data->bookmark) {
          painter.setPen(QColor(0x00, 0x30, 0x80));
          // Drawn over the breakpoint, and half transparent when both are shown, so that the disc
          // beneath stays visible.
          painter.setBrush(QColor(0x40, 0x80, 0xE0, data->breakpoint && m_testFileMode ? 0x90 : 0xFF));
          painter.drawRoundedRect(mark.adjusted(1, 2, -1, -2), 2, 2);
        }
      }
    }
    block = block.next();
    top += height;
  }
}

void CRtEditCtrl::MarginClicked(int y) {
  if (!m_testFileMode) return;
  const QTextBlock block = cursorForPosition(QPoint(0, y)).block();
  if (block.isValid()) ToggleBreakpoint(block.blockNumber());
}

void CRtEditCtrl::SetEditorFont(const QFont& font) {
  // Changing the font can raise document change signals; the counter keeps them from being
  // reported as edits.
  ++m_applyingFormats;
  setFont(font);
  document()->setDefaultFont(font);
  setTabStopDistance(QFontMetricsF(font).horizontalAdvance(u' ') * 4);
  --m_applyingFormats;
}

// ---- Events ----

void CRtEditCtrl::dragEnterEvent(QDragEnterEvent* event) {
  // Taken while read-only so that the drop arrives and can be refused aloud.
  if (m_readOnly) {
    event->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragEnterEvent(event);
}

void CRtEditCtrl::dragMoveEvent(QDragMoveEvent* event) {
  if (m_readOnly) {
    event->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragMoveEvent(event);
}

void CRtEditCtrl::dropEvent(QDropEvent* event) {
  if (m_readOnly) {
    event->ignore();
    NotifyEditRefused();
    return;
  }
  QPlainTextEdit::dropEvent(event);
}

void CRtEditCtrl::insertFromMimeData(const QMimeData* source) {
  if (m_readOnly) {
    NotifyEditRefused();
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

void CRtEditCtrl::keyPressEvent(QKeyEvent* event) {
  // Drops modifiers such as the keypad flag, so the exact comparisons below still match.
  const auto modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (event->key() == Qt::Key_S && modifiers == Qt::ControlModifier) {
    NotifySaveRequest();
    return;
  }
  // F2 is consumed with any modifiers, including combinations that have no action here.
  if (event->key() == Qt::Key_F2) {
    if (modifiers == Qt::ControlModifier) ToggleBookmark(textCursor().blockNumber());
    else if (modifiers == Qt::ShiftModifier) GoToBookmark(false);
    else if (modifiers == Qt::NoModifier) GoToBookmark(true);
    return;
  }
  if (m_readOnly) {
    const bool edits = (!event->text().isEmpty() && event->text().at(0).isPrint()) ||
                       event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                       event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Tab || event->matches(QKeySequence::Paste) ||
                       event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) ||
                       event->matches(QKeySequence::Redo);
    // Holding Ctrl exempts a key unless it is paste, cut, undo or redo. Other Ctrl shortcuts thus
    // go on to the base class while read-only, and Ctrl+V is refused and reported.
    if (edits && !(modifiers & Qt::ControlModifier && !event->matches(QKeySequence::Paste) &&
                   !event->matches(QKeySequence::Cut) && !event->matches(QKeySequence::Undo) &&
                   !event->matches(QKeySequence::Redo))) {
      NotifyEditRefused();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CRtEditCtrl::OnContentsChange(int position, int removed, int added) {
  // A non-zero counter means that the control itself is changing the document. The counters are
  // integers rather than flags, so nested sections stay silent until the outermost one ends.
  if (m_settingText || m_applyingFormats || m_batchEdit) return;
  // The block data has to be in its final place before breakpoints are compared, or a mark about
  // to move would be seen on the wrong line.
  KeepLineDataWithItsText(position, removed, added);
  UpdateMarksAfterEdit();
  NotifyTextChanged();
  if (!m_testFileMode) m_colourTimer->start();
}

void CRtEditCtrl::OnCursorPositionChanged() {
  if (m_settingText) return;
  const QTextCursor cursor = textCursor();
  NotifyCaretMoved(cursor.blockNumber() + 1, cursor.positionInBlock() + 1);
}

// ---- Colouring ----

void CRtEditCtrl::StopColouring() {
  // The flag is raised before the join, so the wait lasts only until the analyser notices it or
  // finishes. The join blocks the editor's thread.
  if (m_cancel) m_cancel->store(true);
  if (m_worker.joinable()) m_worker.join();
  m_cancel.reset();
  ++m_revision;  // a result already queued is stale now
}

// Stopping first is required: assigning to a std::thread that is still joinable ends the program.
// The revision is read afterwards, so it belongs to this run alone.
void CRtEditCtrl::StartColouring() {
  StopColouring();
  if (m_testFileMode) return;
  const int revision = m_revision;
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  m_cancel = cancel;
  // The snapshot is taken while the closure is built, still on the editor's thread. The closure
  // shares ownership of the cancel flag, so the flag outlives the reset of m_cancel.
  m_worker = std::thread([this, revision, cancel, text = Snapshot()] {
    SyntaxAnalizer analizer(cancel.get());
    std::vector<SyntaxSpan> spans = analizer.Analyze(text);
    if (cancel->load()) return;
    // Queued to the editor's thread; dropped with the editor if it is gone by then.
    QMetaObject::invokeMethod(
        this, [this, revision, spans = std::move(spans)]() mutable { ApplyColouring(revision, std::move(spans)); },
        Qt::QueuedConnection);
  });
}

void CRtEditCtrl::ClearColouring() {
  ++m_applyingFormats;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (!block.layout()->formats().isEmpty()) block.layout()->clearFormats();
  }
  document()->markContentsDirty(0, document()->characterCount());
  --m_applyingFormats;
  // Without spans GetSyntaxClassAt answers kPlain and PrintDocument prints no colours, matching
  // the cleared screen.
  m_appliedSpans.clear();
}

void CRtEditCtrl::ApplyColouring(int revision, std::vector<SyntaxSpan> spans) {
  // Drops a result that was queued before a later start or stop raised m_revision, or that arrives
  // in test-file mode.
  if (revision != m_revision || m_testFileMode) return;
  // The worker has already queued its result and is about to return, so this join is short.
  if (m_worker.joinable()) m_worker.join();
  ++m_applyingFormats;
  const bool modified = IsModified();
  auto span = spans.begin();
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const int blockStart = block.position();
    const int blockEnd = blockStart + block.length() - 1;  // without the break
    QList<QTextLayout::FormatRange> ranges;
    while (span != spans.end() && span->start + span->length <= blockStart) ++span;
    // A span may cover several blocks, so span itself stays put and is visited again for the next
    // one. With blocks "abcde" at 0 and "fgh" at 6, a span at 3 of length 5 gives range {3, 2} in
    // the first and {0, 2} in the second.
    for (auto it = span; it != spans.end() && it->start < blockEnd; ++it) {
      const int from = std::max(it->start, blockStart);
      const int to = std::min(it->start + it->length, blockEnd);
      if (to > from) ranges.push_back({from - blockStart, to - from, FormatOf(it->kind)});
    }
    block.layout()->setFormats(ranges);
  }
  document()->markContentsDirty(0, document()->characterCount());
  // Colouring is not an edit, so the modified flag is put back as it was before the formats were
  // applied.
  document()->setModified(modified);
  --m_applyingFormats;
  m_appliedSpans = std::move(spans);
  m_appliedRevision = revision;
  viewport()->update();
  emit ColouringApplied(revision);
}

void CRtEditCtrl::PrintDocument(QPrinter* printer) const {
  // The colours live in the layouts, outside the text: a copy carries them as formats.
  std::unique_ptr<QTextDocument> copy(document()->clone());
  QTextCursor cursor(copy.get());
  for (const SyntaxSpan& span : m_appliedSpans) {
    cursor.setPosition(span.start);
    // The clamp keeps the end of a span in front of the document's final separator, the last
    // position a cursor can take.
    cursor.setPosition(std::min(span.start + span.length, copy->characterCount() - 1), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(FormatOf(span.kind));
  }
  copy->print(printer);
}

SyntaxClass CRtEditCtrl::GetSyntaxClassAt(int position) const {
  // Finds the first span that starts after the position, so the one before it is the only
  // candidate; this needs spans sorted by start. With spans at 2 (length 3) and 8 (length 1),
  // position 4 lies in the first, while position 5 is past its end and plain.
  const auto after = std::upper_bound(m_appliedSpans.begin(), m_appliedSpans.end(), position,
                                      [](int at, const SyntaxSpan& span) { return at < span.start; });
  if (after == m_appliedSpans.begin()) return SyntaxClass::kPlain;
  const SyntaxSpan& span = *(after - 1);
  return position < span.start + span.length ? span.kind : SyntaxClass::kPlain;
}

}  // namespace tarvolex::ide
