// CGoToLineDialog: asks for a line number ("Go to line"). The entry must be an integer;
// it is not checked against the range the label shows.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tarvolex::ide {

class CGoToLineDialog : public QDialog {
  Q_OBJECT

 public:
  // Control ids, kept as the widgets' object names.
  static constexpr int kLabelId = 4034;
  static constexpr int kEditId = 4033;

  CGoToLineDialog(int lineCount, QWidget* parent = nullptr);

  // "Line number ( 1 - %i ):" with the line count.
  static QString LabelText(int lineCount);

  int GetLine() const { return m_line; }
  void SetLine(int line);
  QLabel* Label() const { return m_label; }
  QLineEdit* Edit() const { return m_edit; }

  // Reads the entry back as an integer; other input keeps the dialog open.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int m_line = 1;
  int m_lineCount = 0;
  QLabel* m_label = nullptr;
  QLineEdit* m_edit = nullptr;
};

}  // namespace tarvolex::ide
