// CEditEx: the parser-class field of the code-generation dialogs, a line edit that holds
// an identifier only: a letter first, then letters, digits and '_' (ASCII, as the
// generated languages take class names).
#pragma once

#include <QLineEdit>

namespace tarvolex::ide {

class CEditEx : public QLineEdit {
  Q_OBJECT

 public:
  explicit CEditEx(QWidget* parent = nullptr);

  // The text with, one at a time, a leading non-letter or else the first character outside
  // [A-Za-z0-9_] deleted, until none is left: what the field keeps of a pasted or set text.
  static QString CleanIdentifier(const QString& text);
  // Whether a typed character reaches the field: letters, digits, '_' and control characters.
  static bool IsAcceptedCharacter(QChar c);

 signals:
  // The field's text changed and is clean; the dialog listens to this, not to textChanged,
  // which also reports the intermediate texts of a cleaning.
  void IdentifierChanged(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnChange();

  bool m_cleaning = false;
};

}  // namespace tarvolex::ide
