// CProfStudioOutputView: the content of the "Output" panel, a read-only text window to
// which the environment appends report lines, with a context menu holding "Clear".
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "ide/shell/ColorStatic.h"

namespace tarvolex::ide {

class CProfStudioThinFrame;

class CProfStudioOutputView : public QWidget {
 public:
  explicit CProfStudioOutputView(QWidget* parent = nullptr);

  // The text and a line feed at the end, whatever the caret or selection was; not
  // undoable; the caret ends after the line feed.
  void AppendLine(const QString& text);
  // AppendLine, the new text and its line feed in the colour (bold when asked); earlier
  // text keeps its format.
  void AppendColouredText(const QString& text, COLORREF colour, bool bold);
  void ClearText();
  // Command 3544 "Clear".
  void OnClear();

  QPlainTextEdit* GetTextWindow() const { return m_textWindow; }
  QString GetText() const { return m_textWindow->toPlainText(); }

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void ShowContextMenu(const QPoint& position);

  QPlainTextEdit* m_textWindow;
  CProfStudioThinFrame* m_frame;
};

}  // namespace tarvolex::ide
