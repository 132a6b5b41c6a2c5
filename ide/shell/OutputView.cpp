/*
 * Appends report lines to a read-only text widget by editing its document through cursors, which
 * read-only mode does not block. AppendColouredText builds on AppendLine and then recolours what
 * was added; the context menu leads to ClearText.
 */
#include "ide/shell/OutputView.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QTextCursor>
#include <QVBoxLayout>

#include "ide/shell/CommandIds.h"
#include "ide/shell/ThinFrame.h"

namespace tarvolex::ide {

CProfStudioOutputView::CProfStudioOutputView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OutputView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_textWindow = new QPlainTextEdit(this);
  m_textWindow->setObjectName(QStringLiteral("OutputText"));
  m_textWindow->setReadOnly(true);
  m_textWindow->setUndoRedoEnabled(false);
  m_textWindow->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_textWindow->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  m_textWindow->setFrameShape(QFrame::NoFrame);
  m_textWindow->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_textWindow, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { ShowContextMenu(position); });
  m_frame = new CProfStudioThinFrame(m_textWindow);
  m_frame->setParent(this);
  layout->addWidget(m_frame);
  setFocusProxy(m_textWindow);
}

void CProfStudioOutputView::AppendLine(const QString& text) {
  QTextCursor cursor(m_textWindow->document());
  cursor.movePosition(QTextCursor::End);
  // The pane's own format, so a coloured line before does not run on.
  cursor.setCharFormat(QTextCharFormat());
  cursor.insertText(text);
  cursor.insertText(QStringLiteral("\n"));
  m_textWindow->setTextCursor(cursor);
}

void CProfStudioOutputView::AppendColouredText(const QString& text, COLORREF colour, bool bold) {
  QTextCursor end(m_textWindow->document());
  end.movePosition(QTextCursor::End);
  // The end before the append marks where the new text begins. In a document holding "ab\n" start
  // is 3, and after appending "err" the end is 7, so positions 3 to 7 take the colour.
  const int start = end.position();
  AppendLine(text);
  QTextCursor range(m_textWindow->document());
  range.setPosition(start);
  range.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setForeground(ColorFromColorRef(colour));
  if (bold) format.setFontWeight(QFont::Bold);
  range.mergeCharFormat(format);
  // The range cursor becomes the visible caret, so without this the new line would stay
  // highlighted.
  range.clearSelection();
  m_textWindow->setTextCursor(range);
}

void CProfStudioOutputView::ClearText() { m_textWindow->setPlainText(QString()); }

void CProfStudioOutputView::OnClear() { ClearText(); }

// Focus that lands on the view itself goes on to the text, with its reason kept.
void CProfStudioOutputView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  m_textWindow->setFocus(event->reason());
}

void CProfStudioOutputView::ShowContextMenu(const QPoint& position) {
  // Menu 3025.
  QMenu menu(this);
  QAction* clear = menu.addAction(QStringLiteral("Clear"));
  clear->setData(ID_OUTPUT_CLEAR);
  connect(clear, &QAction::triggered, this, [this] { OnClear(); });
  // Runs until the menu closes, so the local menu outlives the command. A scroll area reports the
  // position relative to its viewport, hence the mapping.
  menu.exec(m_textWindow->viewport()->mapToGlobal(position));
}

}  // namespace tarvolex::ide
