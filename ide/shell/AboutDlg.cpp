/*
 * Builds the about box in code and runs it modally over the main window. The constructor creates
 * the controls and their layout but leaves the version, build and link texts empty; these are
 * filled just before the run, when the box is also sized and centred. A click on the link goes to
 * the opener the caller supplied, after a check of the address. The dialog keeps references to the
 * version block and the opener, so both must outlive it.
 */
#include "ide/shell/AboutDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ide/project/ModuleVersion.h"
#include "ide/shell/DialogItems.h"
#include "ide/shell/Resources.h"
#include "ide/shell/UrlOpener.h"

namespace tarvolex::ide {
namespace {

// Selectable by mouse, so that a user can copy the version or build number out of the box.
QLabel* ValueLabel(int id) {
  QLabel* label = Numbered(new QLabel, id);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

CAboutDlg::CAboutDlg(const CModuleVersion& version, const QString& webSiteAddress, IUrlOpener& opener,
                     QWidget* parent)
    : QDialog(parent), version_(version), webSiteAddress_(webSiteAddress), opener_(opener) {
  setWindowTitle(QString::fromLatin1(kAboutCaption));

  auto* icon = Numbered(new QToolButton, IDC_APP_ICON);
  icon->setIcon(LoadIconResource(IDR_MAINFRAME));
  icon->setIconSize(QSize(64, 64));
  icon->setAutoRaise(true);
  icon->setFocusPolicy(Qt::NoFocus);

  auto* frame = Numbered(new QGroupBox, IDC_VERSION_FRAME);
  auto* grid = new QGridLayout(frame);
  versionValue_ = ValueLabel(IDC_VERSION_VALUE);
  buildValue_ = ValueLabel(IDC_BUILD_VALUE);
  grid->addWidget(Numbered(new QLabel(QStringLiteral("Version:")), IDC_VERSION_LABEL), 0, 0);
  grid->addWidget(versionValue_, 0, 1);
  grid->addWidget(Numbered(new QLabel(QStringLiteral("Build:")), IDC_BUILD_LABEL), 1, 0);
  grid->addWidget(buildValue_, 1, 1);
  grid->setColumnStretch(1, 1);

  webSiteLink_ = Numbered(new QPushButton, IDC_WEB_SITE_LINK);
  webSiteLink_->setFlat(true);
  webSiteLink_->setCursor(Qt::PointingHandCursor);
  // Push buttons in a dialog are auto-default, and one with the focus would take the Enter key.
  // With this off, Enter stays with OK.
  webSiteLink_->setAutoDefault(false);
  webSiteLink_->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); text-decoration: underline;"
                                             " border: none; padding: 2px; }"));
  connect(webSiteLink_, &QPushButton::clicked, this, &CAboutDlg::OnWebSiteLink);

  auto* notice = Numbered(new QLabel(QString::fromUtf8(kAboutNotice)), IDC_NOTICE);
  notice->setAlignment(Qt::AlignCenter);

  auto* ok = Numbered(new QPushButton(QStringLiteral("OK")), IDOK_BUTTON);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(frame, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(webSiteLink_, 0, Qt::AlignHCenter);
  layout->addWidget(notice);
  layout->addLayout(buttons);
  // 218 x 105 dialog units at the usual font.
  setMinimumSize(327, 171);
}

// The order matters: the texts come first because the size is computed from them, and the size
// comes before the centring, which needs it. Without a parent the box is sized but not placed.
bool CAboutDlg::OnInitDialog() {
  QString major, minor, build, revision;
  version_.GetProductVersionParts(major, minor, build, revision);
  versionValue_->setText(major + QLatin1Char('.') + minor);
  buildValue_->setText(build);
  webSiteLink_->setText(webSiteAddress_);
  webSiteLink_->setToolTip(webSiteAddress_);
  ensurePolished();
  layout()->activate();
  adjustSize();
  if (QWidget* owner = parentWidget()) {
    // The client rectangle is centred, so the frame around it is too.
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(owner->window()->frameGeometry().center());
    setGeometry(placed);
  }
  return true;
}

int CAboutDlg::DoModal() {
  OnInitDialog();
  return exec();
}

// Works because each control's object name is its id written in decimal, for example "4045" for
// the version value.
QWidget* CAboutDlg::GetDlgItem(int id) const { return findChild<QWidget*>(QString::number(id)); }

// An address that IsWebAddress refuses makes the click do nothing.
void CAboutDlg::OnWebSiteLink() {
  if (IsWebAddress(webSiteAddress_)) opener_.OpenUrl(webSiteAddress_);
}

void OnAppAbout(QWidget* mainWindow, const QString& webSiteAddress, IUrlOpener& opener) {
  // Declared before the dialog, which only refers to it; locals are destroyed in reverse order, so
  // the version outlives the box.
  const CModuleVersion version;
  CAboutDlg dialog(version, webSiteAddress, opener, mainWindow);
  dialog.DoModal();
}

}  // namespace tarvolex::ide
