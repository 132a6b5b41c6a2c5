// CNewProjectDialog ("New project"): asks for the name, root folder, code page and preset
// choice of a new project and computes the project folder and project file path from
// them. It creates nothing on disk; the "new project" command hands its results to
// CProjectController::CreateProject.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvolex {
class CPINFOEXArray;
}

namespace tarvolex::ide {

class IPrompt;

class CNewProjectDialog : public QDialog {
 public:
  enum { IDD = 3000 };
  // Control ids; each control's object name is its number.
  enum {
    IDC_PROJECT_NAME = 4000,
    IDC_ROOT_FOLDER = 4001,
    IDC_PROJECT_FOLDER = 4003,
    IDC_BROWSE_ROOT = 4004,
    IDOK_BUTTON = 4005,
    IDCANCEL_BUTTON = 4006,
    IDC_FIELDS_GROUP = 4007,
    IDC_PRESET = 4043,
    IDC_ENCODING = 4061,
    IDC_NAME_LABEL = 4087,
    IDC_ENCODING_LABEL = 4088,
    IDC_ROOT_LABEL = 4089,
    IDC_PROJECT_FOLDER_LABEL = 4090,
  };
  // The encoding list shows at most this many rows when dropped down.
  static constexpr int kMaxVisibleEncodings = 14;

  // The prompt shows the error boxes and the folder chooser (not owned).
  explicit CNewProjectDialog(IPrompt& prompt, QWidget* parent = nullptr);

  // Stores the values before the dialog is shown; the code page starts as the system ANSI
  // page. The table is the main frame's (not owned) and must outlive the dialog.
  void Init(const QString& rootFolder, const CPINFOEXArray* codePages, const QString& name, const QString& extension,
            bool preset);
  // Empty unless both are non-empty; else the root with one trailing separator and the name.
  static QString MakeProjectFolder(const QString& rootFolder, const QString& name);

  // Fills the controls from the stored values; always true.
  bool OnInitDialog();
  // OnInitDialog, then the modal run; the result of the run.
  int DoModal();
  // OK: checks the fields (the dialog stays open with an error box on a bad one) and
  // closes with the results. Cancel: empties root, name and folder and closes.
  void OnOK();
  void OnCancel();
  // The root chooser (button 4004).
  void OnBrowseRoot();

  QString GetProjectName() const { return m_name; }
  QString GetProjectFolder() const { return m_projectFolder; }
  QString GetProjectFilePath() const { return m_projectFilePath; }
  bool GetPreset() const { return m_preset; }
  int GetCodePage() const { return m_codePage; }
  QString GetRootFolder() const { return m_rootFolder; }

  // The control of the id, or null.
  QWidget* GetDlgItem(int id) const;

  void reject() override { OnCancel(); }

 private:
  void OnFieldsChanged();

  IPrompt& m_prompt;
  QString m_rootFolder;
  QString m_name;
  QString m_projectFolder;
  QString m_extension;
  QString m_projectFilePath;
  bool m_preset = true;
  int m_codePage = 0;
  const CPINFOEXArray* m_codePages = nullptr;

  QLineEdit* m_nameEdit = nullptr;
  QComboBox* m_encodingList = nullptr;
  QLineEdit* m_rootEdit = nullptr;
  QLabel* m_projectFolderText = nullptr;
  QCheckBox* m_presetBox = nullptr;
  QPushButton* m_okButton = nullptr;
};

}  // namespace tarvolex::ide
