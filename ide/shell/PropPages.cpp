/*
 * Builds the General and Debug option pages and moves their values between public members and Qt
 * controls. The owner fills a page's members, calls OnInitDialog to load the controls, and later
 * calls StoreValues to read them back; until then the user's edits live in the controls alone.
 * Calling OnInitDialog again therefore discards edits not yet stored. The browse button follows
 * the same rule, since OnBrowse changes only the folder field.
 */
#include "ide/shell/PropPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/shell/DialogItems.h"
#include "ide/text/FileDialogs.h"
#include "ide/text/Prompt.h"

namespace tarvolex::ide {
namespace {

QCheckBox* NumberedCheck(const char* text, int id, QWidget* parent) {
  auto* check = new QCheckBox(QString::fromLatin1(text), parent);
  Numbered(check, id);
  return check;
}

// Loading ticks a box for a nonzero value, while storing yields exactly TRUE or FALSE, so a member
// that held 5 comes back as TRUE.
BOOL Ticked(const QCheckBox* check) { return check->isChecked() ? TRUE : FALSE; }

}  // namespace

// ---- CPropPageGeneral ----

CPropPageGeneral::CPropPageGeneral(IPrompt& prompt, QWidget* parent)
    : QWidget(parent),
      prompt_(prompt),
      folder_(new QLineEdit(this)),
      browse_(new QPushButton(QStringLiteral("..."), this)),
      hideResolved_(NumberedCheck(" Hide resolved S-R conflicts", IDC_HIDE_RESOLVED, this)),
      confirmEncoding_(NumberedCheck(" Confirm encoding at File Open", IDC_CONFIRM_ENCODING, this)),
      animateGrammar_(NumberedCheck(" Animate grammar window", IDC_ANIMATE_GRAMMAR, this)),
      animateTest_(NumberedCheck(" Animate test window", IDC_ANIMATE_TEST, this)),
      version_(new QComboBox(this)) {
  Numbered(folder_, IDC_ROOT_FOLDER);
  Numbered(browse_, IDC_BROWSE);
  Numbered(version_, IDC_MSVS_VERSION);
  version_->addItem(QStringLiteral("MSVS 2005"), 1);
  version_->addItem(QStringLiteral("MSVS 2008"), 2);
  // Measured after both entries are in, so the minimum width fits the longer name.
  version_->setMinimumWidth(version_->sizeHint().width());
  // Qt makes push buttons in a dialog auto-default; without this, Enter in the folder field could
  // open the folder chooser.
  browse_->setAutoDefault(false);
  browse_->setFixedWidth(browse_->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
  auto* folderLabel = new QLabel(QStringLiteral("Default projects root folder"), this);
  Numbered(folderLabel, IDC_ROOT_FOLDER_LABEL);
  auto* versionLabel = new QLabel(QStringLiteral("Target development environment"), this);
  Numbered(versionLabel, IDC_MSVS_VERSION_LABEL);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(folderLabel, 0, 0, 1, 2);
  layout->addWidget(folder_, 1, 0);
  layout->addWidget(browse_, 1, 1);
  // Rows 2 and 7 hold no widget and act as 8-pixel gaps; row 10 takes the spare height, which
  // keeps the controls at the top.
  layout->setRowMinimumHeight(2, 8);
  layout->addWidget(hideResolved_, 3, 0, 1, 2);
  layout->addWidget(confirmEncoding_, 4, 0, 1, 2);
  layout->addWidget(animateGrammar_, 5, 0, 1, 2);
  layout->addWidget(animateTest_, 6, 0, 1, 2);
  layout->setRowMinimumHeight(7, 8);
  layout->addWidget(versionLabel, 8, 0, 1, 2);
  layout->addWidget(version_, 9, 0, Qt::AlignLeft);
  layout->setRowStretch(10, 1);
  connect(browse_, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

// Looks a control up by object name, the id in decimal ("4044" for the folder field). The result
// is null when no child bears that name.
QWidget* CPropPageGeneral::GetDlgItem(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CPropPageGeneral::OnInitDialog() {
  folder_->setText(m_projectsRootFolder);
  hideResolved_->setChecked(m_hideResolvedSrConflicts);
  confirmEncoding_->setChecked(m_confirmCodePageAtFileOpen);
  animateGrammar_->setChecked(m_grammarWndAnimation);
  animateTest_->setChecked(m_testWndAnimation);
  version_->setCurrentIndex(m_msvsVersion == 2 ? 1 : 0);
}

void CPropPageGeneral::StoreValues() {
  m_projectsRootFolder = folder_->text();
  m_hideResolvedSrConflicts = Ticked(hideResolved_);
  m_confirmCodePageAtFileOpen = Ticked(confirmEncoding_);
  m_grammarWndAnimation = Ticked(animateGrammar_);
  m_testWndAnimation = Ticked(animateTest_);
  // Index 1 gives 2; index 0, or -1 for no selection, gives 1. This and the matching test in
  // OnInitDialog depend on the order in which the constructor adds the entries, so reordering them
  // would swap the stored versions.
  m_msvsVersion = version_->currentIndex() == 1 ? 2 : 1;
}

// The chooser works on a local copy, so anything but IDOK leaves the field untouched.
// m_projectsRootFolder follows only at the next StoreValues.
void CPropPageGeneral::OnBrowse() {
  QString folder = folder_->text();
  if (BrowseForFolderDialog(prompt_, folder) == IDOK) folder_->setText(folder);
}

// ---- CPropPageDebug ----

CPropPageDebug::CPropPageDebug(QWidget* parent)
    : QWidget(parent),
      stopOnError_(NumberedCheck("Stop on Error", IDC_STOP_ON_ERROR, this)),
      singleStep_(new QGroupBox(QStringLiteral(" Single step mode "), this)),
      stopOnLookAhead_(NumberedCheck("Stop on Lookahead", IDC_STOP_ON_LOOKAHEAD, singleStep_)),
      stopOnShift_(NumberedCheck("Stop on Shift", IDC_STOP_ON_SHIFT, singleStep_)),
      stopOnReduce_(NumberedCheck("Stop on Reduce", IDC_STOP_ON_REDUCE, singleStep_)),
      stopOnConflict_(NumberedCheck("Stop on conflicting tokens", IDC_STOP_ON_CONFLICT, this)) {
  // Members are initialised in the order the class declares them, so singleStep_ must stay
  // declared ahead of the three boxes that take it as their parent.
  Numbered(singleStep_, IDC_SINGLE_STEP_GROUP);
  auto* group = new QVBoxLayout(singleStep_);
  group->addWidget(stopOnLookAhead_);
  group->addWidget(stopOnShift_);
  group->addWidget(stopOnReduce_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stopOnError_);
  layout->addSpacing(6);
  layout->addWidget(singleStep_);
  layout->addSpacing(6);
  layout->addWidget(stopOnConflict_);
  layout->addStretch(1);
}

// The search is recursive and so reaches the boxes inside the group. Id 4043 exists on both pages
// for different boxes, which is why a lookup has to start from the right page.
QWidget* CPropPageDebug::GetDlgItem(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CPropPageDebug::OnInitDialog() {
  stopOnError_->setChecked(m_stopOnError);
  stopOnLookAhead_->setChecked(m_stopOnLookAhead);
  stopOnShift_->setChecked(m_stopOnShift);
  stopOnReduce_->setChecked(m_stopOnReduce);
  stopOnConflict_->setChecked(m_stopOnTokenConflict);
}

void CPropPageDebug::StoreValues() {
  m_stopOnError = Ticked(stopOnError_);
  m_stopOnLookAhead = Ticked(stopOnLookAhead_);
  m_stopOnShift = Ticked(stopOnShift_);
  m_stopOnReduce = Ticked(stopOnReduce_);
  m_stopOnTokenConflict = Ticked(stopOnConflict_);
}

}  // namespace tarvolex::ide
