/*
 * Builds the modeless find and replace dialog and reports what the user does to an
 * IFindReplaceTarget. Each button goes through Notify, which stores the current options plus one
 * action bit in m_flags and then calls the target, which reads the request back from the dialog.
 * Every way of closing ends in Terminate, which sends the final notification once and schedules
 * deletion. Create must run before the dialog is used, as it sets the target, the mode and the
 * starting texts.
 */
#include "ide/text/FindReplaceDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvolex::ide {

CExFindReplaceDialog::CExFindReplaceDialog(QWidget* parent) : QDialog(parent) {
  setModal(false);
  m_find = new QLineEdit(this);
  m_replace = new QLineEdit(this);
  m_replaceLabel = new QLabel(tr("Re&place with:"), this);
  m_replaceLabel->setBuddy(m_replace);
  auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
  findLabel->setBuddy(m_find);
  m_wholeWord = new QCheckBox(tr("Match &whole word only"), this);
  m_matchCase = new QCheckBox(tr("Match &case"), this);
  auto* direction = new QGroupBox(tr("Direction"), this);
  // Both radio buttons share the group box as parent, which makes them exclusive; SetOptions
  // relies on this when it checks just one of them.
  m_up = new QRadioButton(tr("&Up"), direction);
  m_down = new QRadioButton(tr("&Down"), direction);
  auto* directionLayout = new QHBoxLayout(direction);
  directionLayout->addWidget(m_up);
  directionLayout->addWidget(m_down);
  m_findNext = new QPushButton(tr("&Find Next"), this);
  m_findNext->setDefault(true);
  m_replaceButton = new QPushButton(tr("&Replace"), this);
  m_replaceAll = new QPushButton(tr("Replace &All"), this);
  m_cancel = new QPushButton(tr("Cancel"), this);

  auto* fields = new QGridLayout;
  fields->addWidget(findLabel, 0, 0);
  fields->addWidget(m_find, 0, 1);
  fields->addWidget(m_replaceLabel, 1, 0);
  fields->addWidget(m_replace, 1, 1);
  auto* options = new QHBoxLayout;
  auto* checks = new QVBoxLayout;
  checks->addWidget(m_wholeWord);
  checks->addWidget(m_matchCase);
  options->addLayout(checks);
  options->addWidget(direction);
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addLayout(options);
  left->addStretch();
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_findNext);
  buttons->addWidget(m_replaceButton);
  buttons->addWidget(m_replaceAll);
  buttons->addWidget(m_cancel);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);

  connect(m_findNext, &QPushButton::clicked, this, &CExFindReplaceDialog::PressFindNext);
  connect(m_replaceButton, &QPushButton::clicked, this, &CExFindReplaceDialog::PressReplace);
  connect(m_replaceAll, &QPushButton::clicked, this, &CExFindReplaceDialog::PressReplaceAll);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_find, &QLineEdit::textChanged, this, &CExFindReplaceDialog::UpdateButtons);
}

bool CExFindReplaceDialog::Create(bool findOnly, const QString& findWhat, const QString& replaceWith,
                                  unsigned flags, IFindReplaceTarget* target) {
  m_findOnly = findOnly;
  m_target = target;
  setWindowTitle(findOnly ? tr("Find") : tr("Replace"));
  m_replace->setVisible(!findOnly);
  m_replaceLabel->setVisible(!findOnly);
  m_replaceButton->setVisible(!findOnly);
  m_replaceAll->setVisible(!findOnly);
  m_find->setText(findWhat);
  m_replace->setText(replaceWith);
  SetOptions(flags);
  // Read back from the controls, so only option bits remain: flags of 0x9 are stored as 0x1, and
  // no action appears set before the first button press.
  m_flags = Options();
  // Called directly because setText sends no textChanged when the text stays the same, as with an
  // empty search text in a new dialog.
  UpdateButtons();
  show();
  m_find->selectAll();
  m_find->setFocus();
  return true;
}

QString CExFindReplaceDialog::GetFindString() const { return m_find->text(); }

QString CExFindReplaceDialog::GetReplaceString() const { return m_replace->text(); }

void CExFindReplaceDialog::SetFindString(const QString& text) { m_find->setText(text); }

void CExFindReplaceDialog::SetReplaceString(const QString& text) { m_replace->setText(text); }

// Without FR_DOWN the direction becomes Up. For example, 0x5 checks Down and match case and clears
// whole word.
void CExFindReplaceDialog::SetOptions(unsigned options) {
  m_wholeWord->setChecked(options & FR_WHOLEWORD);
  m_matchCase->setChecked(options & FR_MATCHCASE);
  (options & FR_DOWN ? m_down : m_up)->setChecked(true);
}

unsigned CExFindReplaceDialog::Options() const {
  unsigned options = 0;
  if (m_down->isChecked()) options |= FR_DOWN;
  if (m_wholeWord->isChecked()) options |= FR_WHOLEWORD;
  if (m_matchCase->isChecked()) options |= FR_MATCHCASE;
  return options;
}

void CExFindReplaceDialog::UpdateButtons() {
  const bool any = !m_find->text().isEmpty();
  m_findNext->setEnabled(any);
  m_replaceButton->setEnabled(any);
  m_replaceAll->setEnabled(any);
}

void CExFindReplaceDialog::Notify(unsigned action) {
  if (m_terminated) return;
  // Set before the call because the target reads the action through the getters. Find Next with
  // Down and match case gives 0x1 | 0x4 | 0x8 = 0xD.
  m_flags = Options() | action;
  if (m_target) m_target->OnFindReplaceMessage(*this);
}

void CExFindReplaceDialog::Terminate() {
  if (m_terminated) return;
  // Must come before m_terminated is set, since Notify sends nothing after that.
  Notify(FR_DIALOGTERM);
  m_terminated = true;
  // Deletion waits for the event loop, because done or closeEvent is still running on this object.
  deleteLater();
}

void CExFindReplaceDialog::done(int result) {
  QDialog::done(result);
  Terminate();
}

void CExFindReplaceDialog::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  // QDialog::closeEvent may already have ended the dialog through reject and done; the check in
  // Terminate then makes this call do nothing.
  if (event->isAccepted()) Terminate();
}

}  // namespace tarvolex::ide
