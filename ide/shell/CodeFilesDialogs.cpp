/*
 * Builds and runs the options form that collects a parser class name, folders and two generate
 * choices into a source-code record, in one layout for C++ and another for C#, VB.NET and Java.
 * Store must come first, as it copies the record and fills its gaps; DoModal then loads the
 * controls from that copy and starts the modal loop. While the form is open the controls hold the
 * current entries, and change signals keep the file-name labels, the enabled states and the OK
 * button in step. OnOK rebuilds the record from the controls and closes the dialog only when its
 * checks pass.
 */
#include "ide/shell/CodeFilesDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/shell/DialogItems.h"
#include "ide/shell/EditEx.h"
#include "ide/text/FileDialogs.h"
#include "ide/text/PathUtils.h"

namespace tarvolex::ide {

namespace {

// A read-only file name, framed as a field.
QLabel* FileNameLabel(int id) {
  QLabel* label = Numbered(new QLabel, id);
  label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  label->setMinimumWidth(110);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QPushButton* BrowseButton(int id) {
  QPushButton* button = Numbered(new QPushButton(QStringLiteral("...")), id);
  // With autoDefault off, a focused browse button does not take over from OK as the button that
  // Enter presses.
  button->setAutoDefault(false);
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
  return button;
}

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// The default case serves kCpp, which is also m_kind's value before Store, so the constructor can
// already set a title.
QString Caption(CSourceFilesDialog::Kind kind) {
  switch (kind) {
    case CSourceFilesDialog::kCs: return QStringLiteral(".NET  C#");
    case CSourceFilesDialog::kVb: return QStringLiteral(".NET  VB");
    case CSourceFilesDialog::kJava: return QStringLiteral("JAVA");
    default: return QStringLiteral("CPP files");
  }
}

}  // namespace

// m_fileName2 and m_testFolderBrowse are created only for the C++ form and stay null otherwise, so
// their users test the pointer first. The signals are connected last, when the widgets their slots
// touch exist.
CSourceFilesDialog::CSourceFilesDialog(bool cppForm, IPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_cppForm(cppForm), m_prompt(prompt) {
  setWindowTitle(Caption(m_kind));
  setSizeGripEnabled(true);

  auto* source = Numbered(new QGroupBox(QStringLiteral(" Parser source ")), IDC_PARSER_SOURCE_GROUP);
  auto* sourceGrid = new QGridLayout(source);
  m_generateParserSourceBox =
      Numbered(new QCheckBox(QStringLiteral(" Generate parser source code")), IDC_GENERATE_PARSER_SOURCE);
  m_className = Numbered(new CEditEx, IDC_CLASS_NAME);
  m_fileName1 = FileNameLabel(IDC_FILE_NAME_1);
  m_codeFolder = Numbered(new QLineEdit, IDC_CODE_FOLDER);
  m_codeFolder->setMinimumWidth(260);
  m_codeFolderBrowse = BrowseButton(IDC_CODE_FOLDER_BROWSE);
  sourceGrid->addWidget(m_generateParserSourceBox, 0, 0, 1, 4);
  sourceGrid->addWidget(Numbered(new QLabel(QStringLiteral("Parser class")), IDC_CLASS_LABEL), 1, 0);
  sourceGrid->addWidget(m_className, 1, 1, 1, 2);
  auto* files = new QHBoxLayout;
  files->addWidget(m_fileName1, 1);
  if (m_cppForm) {
    m_fileName2 = FileNameLabel(IDC_FILE_NAME_2);
    files->addWidget(m_fileName2, 1);
    sourceGrid->addWidget(Numbered(new QLabel(QStringLiteral("Files")), IDC_FILES_LABEL), 2, 0);
  } else {
    sourceGrid->addWidget(Numbered(new QLabel(QStringLiteral("File")), IDC_FILE_LABEL), 2, 0);
  }
  sourceGrid->addLayout(files, 2, 1, 1, 2);
  sourceGrid->addWidget(Numbered(new QLabel(QStringLiteral("Folder")), IDC_CODE_FOLDER_LABEL), 3, 0);
  sourceGrid->addWidget(m_codeFolder, 3, 1, 1, 2);
  sourceGrid->addWidget(m_codeFolderBrowse, 3, 3);
  sourceGrid->setColumnStretch(1, 1);

  auto* test = Numbered(new QGroupBox(QStringLiteral(" Test project ")), IDC_TEST_PROJECT_GROUP);
  auto* testGrid = new QGridLayout(test);
  m_generateTestProjBox = Numbered(new QCheckBox(QStringLiteral(" Generate test project")), IDC_GENERATE_TEST_PROJECT);
  m_testFolder = Numbered(new QLineEdit, IDC_TEST_FOLDER);
  testGrid->addWidget(m_generateTestProjBox, 0, 0, 1, 3);
  testGrid->addWidget(Numbered(new QLabel(QStringLiteral("Folder")), IDC_TEST_FOLDER_LABEL), 1, 0);
  testGrid->addWidget(m_testFolder, 1, 1);
  if (m_cppForm) {
    m_testFolderBrowse = BrowseButton(IDC_TEST_FOLDER_BROWSE);
    testGrid->addWidget(m_testFolderBrowse, 1, 2);
  } else {
    // The test project lies in the code folder: the field only shows it.
    m_testFolder->setEnabled(false);
    // Stands in for the missing browse button so that the folder fields of both groups end at the
    // same column. The button's fixed width makes width() usable before any layout has run.
    testGrid->addItem(new QSpacerItem(m_codeFolderBrowse->width(), 0), 1, 2);
  }
  testGrid->setColumnStretch(1, 1);
  // Both groups' fields start at one line.
  const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("Parser class")) + 8;
  sourceGrid->setColumnMinimumWidth(0, labelWidth);
  testGrid->setColumnMinimumWidth(0, labelWidth);

  m_ok = Numbered(new QPushButton(QStringLiteral("OK")), IDOK_BUTTON);
  m_ok->setDefault(true);
  auto* cancel = Numbered(new QPushButton(QStringLiteral("Cancel")), IDCANCEL_BUTTON);
  cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(test);
  layout->addStretch(1);
  layout->addLayout(buttons);

  connect(m_className, &CEditEx::IdentifierChanged, this, &CSourceFilesDialog::OnClassNameChanged);
  connect(m_codeFolder, &QLineEdit::textChanged, this, &CSourceFilesDialog::OnCodeFolderChanged);
  connect(m_generateParserSourceBox, &QCheckBox::toggled, this, &CSourceFilesDialog::OnGenerateParserSource);
  connect(m_generateTestProjBox, &QCheckBox::toggled, this, &CSourceFilesDialog::OnGenerateTestProject);
  connect(m_codeFolderBrowse, &QPushButton::clicked, this, [this] { BrowseInto(m_codeFolder); });
  if (m_testFolderBrowse)
    connect(m_testFolderBrowse, &QPushButton::clicked, this, [this] { BrowseInto(m_testFolder); });
  // OK goes to OnOK rather than straight to accept, so a failed check can keep the dialog open.
  connect(m_ok, &QPushButton::clicked, this, &CSourceFilesDialog::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CCppFilesDialog::CCppFilesDialog(IPrompt& prompt, QWidget* parent) : CSourceFilesDialog(true, prompt, parent) {}

CNetFilesDialog::CNetFilesDialog(IPrompt& prompt, QWidget* parent) : CSourceFilesDialog(false, prompt, parent) {}

void CSourceFilesDialog::Store(const CSourceCodeInfo& record, const QString& className, const QString& codeFolder,
                               const QString& testFolder, Kind kind) {
  // The C++ form ignores the kind passed in; FirstFileType and Caption depend on this value.
  m_kind = m_cppForm ? kCpp : kind;
  setWindowTitle(Caption(m_kind));
  m_info = record;
  // Each default fills only an empty entry: a record with a class name but no code folder keeps
  // its name and takes the folder given.
  if (m_info.GetClassNameW().empty()) m_info.SetClassName(className.toStdU16String());
  if (m_info.GetCodeFolder().empty()) m_info.SetCodeFolder(codeFolder.toStdU16String());
  if (m_info.GetTestProjFolder().empty()) m_info.SetTestProjFolder(testFolder.toStdU16String());
  // Later edits of the folder field do not change this copy, from which OnGenerateTestProject
  // builds its proposal.
  m_openedCodeFolder = Text(m_info.GetCodeFolder());
}

bool CSourceFilesDialog::OnInitDialog() {
  m_codeFolder->setText(Text(m_info.GetCodeFolder()));
  m_className->setText(Text(m_info.GetClassNameW()));
  // The .NET form's test folder follows the code folder from here on.
  if (m_cppForm) m_testFolder->setText(Text(m_info.GetTestProjFolder()));
  // Called directly so that the file labels are filled whether or not setText made the field
  // signal a change.
  OnClassNameChanged(m_className->text());
  m_generateTestProj = false;
  m_generateParserSource = true;
  m_generateTestProjBox->setChecked(false);
  m_generateParserSourceBox->setChecked(true);
  // QCheckBox emits toggled only on a real change. On the first opening the test box is already
  // unchecked, so without these direct calls the C++ form's test folder would stay enabled.
  OnGenerateParserSource();
  OnGenerateTestProject();
  m_className->setFocus();
  adjustSize();
  return true;
}

int CSourceFilesDialog::DoModal() {
  OnInitDialog();
  return exec();
}

// Works because object names are the decimal ids: 4035 finds the class-name field, also when it is
// nested in a group box.
QWidget* CSourceFilesDialog::GetDlgItem(int id) const { return findChild<QWidget*>(QString::number(id)); }

SourceFile::TYPE CSourceFilesDialog::FirstFileType() const {
  switch (m_kind) {
    case kCs: return SourceFile::CS_PARSER;
    case kVb: return SourceFile::VB_PARSER;
    case kJava: return SourceFile::JAVA_PARSER;
    default: return SourceFile::CPP_PARSER_H;
  }
}

// The label texts are more than display: OnOK stores them as the names of the source files. A
// blank class name empties the labels, so no bare extension is shown.
void CSourceFilesDialog::OnClassNameChanged(const QString& text) {
  const QString name = text.trimmed();
  const auto fileName = [&](SourceFile::TYPE type) {
    return name.isEmpty() ? QString() : name + Text(SourceFile::GetDefaultFileExtensionForType(type));
  };
  m_fileName1->setText(fileName(FirstFileType()));
  if (m_fileName2) m_fileName2->setText(fileName(SourceFile::CPP_PARSER_CPP));
}

void CSourceFilesDialog::OnCodeFolderChanged(const QString& text) {
  if (!m_cppForm) m_testFolder->setText(text);
}

// Disabling a field keeps its text, and OnOK still reads the class name and the code folder from
// disabled fields.
void CSourceFilesDialog::OnGenerateParserSource() {
  m_generateParserSource = m_generateParserSourceBox->isChecked();
  m_className->setEnabled(m_generateParserSource);
  m_codeFolder->setEnabled(m_generateParserSource);
  m_codeFolderBrowse->setEnabled(m_generateParserSource);
  UpdateOkButton();
}

void CSourceFilesDialog::OnGenerateTestProject() {
  // The earlier state tells a switch from off to on from a repeated call, so a folder is proposed
  // only at the moment the box is ticked.
  const bool wasOn = m_generateTestProj;
  m_generateTestProj = m_generateTestProjBox->isChecked();
  if (m_cppForm) m_testFolder->setEnabled(m_generateTestProj);
  if (m_testFolderBrowse) m_testFolderBrowse->setEnabled(m_generateTestProj);
  if (m_generateTestProj && !wasOn && m_testFolder->text().trimmed().isEmpty() &&
      !m_codeFolder->text().trimmed().isEmpty()) {
    // An entry already in the test field is never replaced here. In the C++ form an opened code
    // folder of "C:\Gen\" gives "C:\Gen\Test".
    m_testFolder->setText(m_cppForm ? EnsureTrailingBackslash(m_openedCodeFolder) + QStringLiteral("Test")
                                    : m_openedCodeFolder);
  }
  UpdateOkButton();
}

void CSourceFilesDialog::UpdateOkButton() { m_ok->setEnabled(m_generateParserSource || m_generateTestProj); }

// The field changes only when the chooser returns IDOK. Going through setText emits textChanged,
// so a folder chosen for the code also reaches the test field of the .NET form.
void CSourceFilesDialog::BrowseInto(QLineEdit* field) {
  QString folder = field->text();
  if (BrowseForFolderDialog(m_prompt, folder) == IDOK) field->setText(folder);
}

void CSourceFilesDialog::OnOK() {
  // From here the controls are the source: the record is rebuilt from them, and a refused OK
  // leaves them as typed for another try. Callers should therefore read the record only after the
  // dialog was accepted.
  m_info.Clear();
  const QString className = m_className->text().trimmed();
  if (className.isEmpty()) {
    m_prompt.MessageBox(QStringLiteral("Missing parser class name. Please correct the problem."),
                        QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    m_className->setFocus();
    return;
  }
  // UpdateOkButton already disables OK in this state, but OnOK is public and can be called without
  // the button.
  if (!m_generateParserSource && !m_generateTestProj) {
    m_prompt.MessageBox(QStringLiteral("Please select one of check boxes to generate code or press Cancel."),
                        QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    return;
  }
  m_info.SetClassName(className.toStdU16String());
  // Takes the name from the label, so the stored name is the one the user saw.
  const auto addFile = [this](SourceFile::TYPE type, const QLabel* label) {
    SourceFile* file = m_info.AddNewSourceFile();
    file->Type() = type;
    file->Cathegory() = SourceFile::REQUIRED_SOURCE;
    file->SetName(label->text().toStdU16String());
  };
  addFile(FirstFileType(), m_fileName1);
  // C++ yields two entries, the header first and then the .cpp file; the other kinds yield one.
  // They are added even when only the test project is to be generated.
  if (m_fileName2) addFile(SourceFile::CPP_PARSER_CPP, m_fileName2);
  m_info.SetCodeFolder(m_codeFolder->text().toStdU16String());
  m_info.GenerateTestProj() = m_generateTestProj ? 1 : 0;
  m_info.GenerateParserSource() = m_generateParserSource ? 1 : 0;
  m_info.SetTestProjFolder(m_testFolder->text().toStdU16String());
  accept();
}

}  // namespace tarvolex::ide
