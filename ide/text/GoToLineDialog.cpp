/*
 * Builds a small dialog with one entry for a line number and keeps the result in m_line. SetLine
 * fills both the member and the entry, while accept copies the entry back only when it parses as
 * an integer, so Cancel leaves the earlier value.
 */
#include "ide/text/GoToLineDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvolex::ide {

CGoToLineDialog::CGoToLineDialog(int lineCount, QWidget* parent) : QDialog(parent), m_lineCount(lineCount) {
  setWindowTitle(QStringLiteral("Go to line"));
  setObjectName(QStringLiteral("3020"));
  m_label = new QLabel(LabelText(lineCount), this);
  m_label->setObjectName(QString::number(kLabelId));
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QString::number(kEditId));
  m_label->setBuddy(m_edit);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &CGoToLineDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CGoToLineDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_label);
  layout->addWidget(m_edit);
  layout->addWidget(buttons);
  // Has to follow the creation of m_edit, which SetLine writes to.
  SetLine(1);
}

QString CGoToLineDialog::LabelText(int lineCount) { return QStringLiteral("Line number ( 1 - %1 ):").arg(lineCount); }

void CGoToLineDialog::SetLine(int line) {
  m_line = line;
  m_edit->setText(QString::number(line));
}

void CGoToLineDialog::accept() {
  bool ok = false;
  // " 42 " gives 42, while an empty entry, "12a" or a number too large for int clears ok. "-5" is
  // an integer and passes.
  const int line = m_edit->text().trimmed().toInt(&ok);
  if (!ok) {
    QMessageBox::warning(this, windowTitle(), QStringLiteral("Please enter an integer."));
    m_edit->selectAll();
    m_edit->setFocus();
    return;
  }
  m_line = line;
  QDialog::accept();
}

void CGoToLineDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // With the whole entry selected, typing replaces the number already there.
  m_edit->selectAll();
  m_edit->setFocus();
}

}  // namespace tarvolex::ide
