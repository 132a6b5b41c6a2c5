/*
 * Builds the project form, fills it from values stored beforehand and turns the user's answers
 * into a folder, a file path and a code page. Init comes first, then DoModal fills the controls
 * and runs the dialog. While it is open, a change to the name or root recomputes the folder label,
 * and OnOK reads the folder from that label. OnOK checks the fields before it stores the results;
 * Cancel, Escape and closing the window empty root, name and folder.
 */
#include "ide/shell/NewProjectDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/base/CPINFOEXArray.h"
#include "ide/text/FileDialogs.h"
#include "ide/text/FileUtils.h"
#include "ide/text/PathUtils.h"
#include "ide/text/Prompt.h"

namespace tarvolex::ide {

namespace {

constexpr char kErrorCaption[] = "Error";
constexpr char kNoNameText[] = "Please specify project name";
constexpr char kNoRootText[] = "Please specify root folder";
constexpr char kProjectExistsText[] = "Project with specifyed name allready exists.";

// The number as object name is the key GetDlgItem searches by, so a control created without it
// can't be found by id.
template <typename Widget>
Widget* Named(Widget* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

}  // namespace

CNewProjectDialog::CNewProjectDialog(IPrompt& prompt, QWidget* parent) : QDialog(parent), m_prompt(prompt) {
  setWindowTitle(QStringLiteral("New project"));
  setObjectName(QString::number(IDD));
  setSizeGripEnabled(true);  // resizable, the fields follow the width

  auto* group = Named(new QGroupBox(this), IDC_FIELDS_GROUP);
  auto* grid = new QGridLayout(group);
  m_nameEdit = Named(new QLineEdit(group), IDC_PROJECT_NAME);
  m_encodingList = Named(new QComboBox(group), IDC_ENCODING);
  m_encodingList->setMaxVisibleItems(kMaxVisibleEncodings);
  m_rootEdit = Named(new QLineEdit(group), IDC_ROOT_FOLDER);
  auto* browse = Named(new QPushButton(QStringLiteral("..."), group), IDC_BROWSE_ROOT);
  // Buttons in a dialog are auto-default unless told otherwise. Turned off here and for Cancel, so
  // Enter keeps pressing OK.
  browse->setAutoDefault(false);
  browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
  m_projectFolderText = Named(new QLabel(group), IDC_PROJECT_FOLDER);
  m_projectFolderText->setFrameShape(QFrame::StyledPanel);
  m_projectFolderText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_projectFolderText->setMinimumWidth(320);
  m_presetBox =
      Named(new QCheckBox(QStringLiteral(" Preset with default grammar sample and test file"), group), IDC_PRESET);

  grid->addWidget(Named(new QLabel(QStringLiteral("Name"), group), IDC_NAME_LABEL), 0, 0);
  grid->addWidget(m_nameEdit, 0, 1, 1, 2);
  grid->addWidget(Named(new QLabel(QStringLiteral("Encoding"), group), IDC_ENCODING_LABEL), 1, 0);
  grid->addWidget(m_encodingList, 1, 1, 1, 2);
  grid->addWidget(Named(new QLabel(QStringLiteral("Root folder"), group), IDC_ROOT_LABEL), 2, 0);
  grid->addWidget(m_rootEdit, 2, 1);
  grid->addWidget(browse, 2, 2);
  grid->addWidget(Named(new QLabel(QStringLiteral("Project folder"), group), IDC_PROJECT_FOLDER_LABEL), 3, 0);
  grid->addWidget(m_projectFolderText, 3, 1, 1, 2);
  grid->addWidget(m_presetBox, 4, 1, 1, 2);
  grid->setColumnStretch(1, 1);

  m_okButton = Named(new QPushButton(QStringLiteral("OK"), this), IDOK_BUTTON);
  auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), IDCANCEL_BUTTON);
  cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_okButton);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);

  connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { OnFieldsChanged(); });
  connect(m_rootEdit, &QLineEdit::textChanged, this, [this] { OnFieldsChanged(); });
  connect(browse, &QPushButton::clicked, this, [this] { OnBrowseRoot(); });
  connect(m_okButton, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CNewProjectDialog::Init(const QString& rootFolder, const CPINFOEXArray* codePages, const QString& name,
                             const QString& extension, bool preset) {
  m_rootFolder = rootFolder;
  m_codePages = codePages;
  m_name = name;
  m_extension = extension;
  m_preset = preset;
  m_projectFolder = MakeProjectFolder(rootFolder, name);
  // Every Init resets the page to the system's, so a page chosen in an earlier run is not kept.
  m_codePage = GetACP();
}

QString CNewProjectDialog::MakeProjectFolder(const QString& rootFolder, const QString& name) {
  if (rootFolder.isEmpty() || name.isEmpty()) return QString();
  return EnsureTrailingBackslash(rootFolder) + name;
}

bool CNewProjectDialog::OnInitDialog() {
  m_okButton->setDefault(true);
  m_nameEdit->setText(m_name);
  m_rootEdit->setText(m_rootFolder);
  // Comes after both edits, because a changed edit text fires OnFieldsChanged, which rewrites this
  // label.
  m_projectFolderText->setText(m_projectFolder);
  m_presetBox->setChecked(m_preset);
  m_encodingList->clear();
  int selection = -1;
  int utf16 = -1;
  if (m_codePages) {
    for (const platform::CodePageInfo& entry : *m_codePages) {
      const int index = m_encodingList->count();
      m_encodingList->addItem(QString::fromStdU16String(entry.codePageName));
      if (selection < 0 && entry.codePage == m_codePage) selection = index;
      if (utf16 < 0 && entry.codePage == 1200) utf16 = index;
    }
  }
  // Falls back to the 1200 row, then to the first row. With rows 1252 and 1200 and a wanted page
  // of 1251, selection is -1 and utf16 is 1, so row 1 is chosen. An empty list keeps -1, which
  // means no current row.
  if (selection < 0) selection = utf16;
  if (selection < 0 && m_encodingList->count() > 0) selection = 0;
  m_encodingList->setCurrentIndex(selection);
  return true;
}

int CNewProjectDialog::DoModal() {
  OnInitDialog();
  return exec();
}

void CNewProjectDialog::OnFieldsChanged() {
  m_projectFolderText->setText(MakeProjectFolder(m_rootEdit->text().trimmed(), m_nameEdit->text().trimmed()));
}

void CNewProjectDialog::OnBrowseRoot() {
  // The chooser works on a copy, so a dismissed chooser leaves the stored root as it was.
  QString folder = m_rootFolder;
  if (BrowseForFolderDialog(m_prompt, folder) != IDOK) return;
  m_rootFolder = folder;
  m_rootEdit->setText(folder);  // the folder text follows through the change signal
}

void CNewProjectDialog::OnOK() {
  const QString name = m_nameEdit->text().trimmed();
  const QString root = m_rootEdit->text().trimmed();
  if (name.isEmpty()) {
    m_prompt.MessageBox(QString::fromLatin1(kNoNameText), QString::fromLatin1(kErrorCaption), MB_OK | MB_ICONERROR);
    m_nameEdit->setFocus();
    return;
  }
  if (root.isEmpty()) {
    m_prompt.MessageBox(QString::fromLatin1(kNoRootText), QString::fromLatin1(kErrorCaption), MB_OK | MB_ICONERROR);
    m_rootEdit->setFocus();
    return;
  }
  const QString folder = m_projectFolderText->text();
  // The extension is stored without its dot. Root C:\Work, name Calc and extension abc give the
  // folder C:\Work\Calc and the file C:\Work\Calc\Calc.abc.
  const QString filePath = EnsureTrailingBackslash(folder) + name + u'.' + m_extension;
  // Only an existing project file blocks the name; a folder that exists without one is accepted.
  if (IsDirectory(folder) && FileExists(filePath)) {
    m_prompt.MessageBox(QString::fromLatin1(kProjectExistsText), QString::fromLatin1(kErrorCaption),
                        MB_OK | MB_ICONERROR);
    return;
  }
  m_name = name;
  m_rootFolder = root;
  m_projectFolder = folder;
  m_projectFilePath = filePath;
  m_preset = m_presetBox->isChecked();
  // Rows were added in table order, so the row number is the table index. No current row (-1)
  // becomes 0, and the size check then keeps the stored code page if the table is empty.
  const int index = std::max(m_encodingList->currentIndex(), 0);
  if (m_codePages && index < static_cast<int>(m_codePages->size())) m_codePage = (*m_codePages)[index].codePage;
  done(QDialog::Accepted);
}

// Reached through reject() too, so it must end with done(): calling reject() here would come
// straight back. A caller that reads the name or folder afterwards gets empty strings.
void CNewProjectDialog::OnCancel() {
  m_rootFolder.clear();
  m_name.clear();
  m_projectFolder.clear();
  done(QDialog::Rejected);
}

QWidget* CNewProjectDialog::GetDlgItem(int id) const { return findChild<QWidget*>(QString::number(id)); }

}  // namespace tarvolex::ide
