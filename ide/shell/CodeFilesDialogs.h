// The options dialogs of the code-generation commands: CCppFilesDialog ("CPP files") for
// C++ and CNetFilesDialog for C# (".NET  C#"), VB.NET (".NET  VB") and Java ("JAVA"). Each
// edits a copy of a target record (class name, code folder, test-project folder, the two
// "generate" choices); after OK the filled record is read back with GetCodeInfo. Control
// ids are the dialogs' resource numbers; each control's object name is its number.
#pragma once

#include <QDialog>
#include <QString>

#include "engine/codegen/SourceCodeInfo.h"
#include "ide/text/Prompt.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvolex::ide {

class CEditEx;

// What the two dialogs share; the C++ form has two file labels and a test-project folder
// of its own, the .NET and Java form one file label and the code folder as test folder.
class CSourceFilesDialog : public QDialog {
 public:
  // Target languages of the .NET and Java dialog (0 stands for C++).
  enum Kind { kCpp = 0, kCs = 1, kVb = 2, kJava = 3 };
  enum {
    IDC_PARSER_SOURCE_GROUP = 4074,
    IDC_CLASS_LABEL = 4075,
    IDC_CLASS_NAME = 4035,
    IDC_FILES_LABEL = 4076,
    IDC_FILE_LABEL = 4082,
    IDC_FILE_NAME_1 = 4041,
    IDC_FILE_NAME_2 = 4042,
    IDC_CODE_FOLDER_LABEL = 4077,
    IDC_CODE_FOLDER = 4038,
    IDC_CODE_FOLDER_BROWSE = 4032,
    IDC_TEST_PROJECT_GROUP = 4078,
    IDC_TEST_FOLDER_LABEL = 4079,
    IDC_TEST_FOLDER = 4040,
    IDC_TEST_FOLDER_BROWSE = 4033,
    IDC_GENERATE_PARSER_SOURCE = 4043,
    IDC_GENERATE_TEST_PROJECT = 4039,
    IDOK_BUTTON = 1,
    IDCANCEL_BUTTON = 2,
  };

  // Fills the controls from the record; always true.
  bool OnInitDialog();
  // OnInitDialog, then the modal run; QDialog::Accepted after a successful OK.
  int DoModal();
  // OK: checks the entries and fills the record; the dialog stays open on an error.
  void OnOK();

  // The record as OK filled it.
  const CSourceCodeInfo& GetCodeInfo() const { return m_info; }
  // The control of the id, or null.
  QWidget* GetDlgItem(int id) const;
  Kind GetKind() const { return m_kind; }

 protected:
  // The prompt answers the boxes and the folder chooser (not owned).
  CSourceFilesDialog(bool cppForm, IPrompt& prompt, QWidget* parent);
  void Store(const CSourceCodeInfo& record, const QString& className, const QString& codeFolder,
             const QString& testFolder, Kind kind);

 private:
  void OnClassNameChanged(const QString& text);
  void OnCodeFolderChanged(const QString& text);
  void OnGenerateParserSource();
  void OnGenerateTestProject();
  void BrowseInto(QLineEdit* field);
  void UpdateOkButton();
  // The file type of the kind's parser file(s): 1 and 2 for C++, else 14, 20 or 26.
  SourceFile::TYPE FirstFileType() const;

  const bool m_cppForm;
  IPrompt& m_prompt;
  Kind m_kind = kCpp;
  CSourceCodeInfo m_info;
  QString m_openedCodeFolder;
  bool m_generateTestProj = false;
  bool m_generateParserSource = true;

  CEditEx* m_className = nullptr;
  QLabel* m_fileName1 = nullptr;
  QLabel* m_fileName2 = nullptr;  // C++ only
  QLineEdit* m_codeFolder = nullptr;
  QPushButton* m_codeFolderBrowse = nullptr;
  QLineEdit* m_testFolder = nullptr;
  QPushButton* m_testFolderBrowse = nullptr;  // C++ only
  QCheckBox* m_generateParserSourceBox = nullptr;
  QCheckBox* m_generateTestProjBox = nullptr;
  QPushButton* m_ok = nullptr;
};

class CCppFilesDialog : public CSourceFilesDialog {
 public:
  enum { IDD = 3022 };
  explicit CCppFilesDialog(IPrompt& prompt, QWidget* parent = nullptr);
  // A copy of the record; an empty class name, code folder or test folder in it takes the
  // default given.
  void SetCodeInfo(const CSourceCodeInfo& record, const QString& className, const QString& codeFolder,
                   const QString& testFolder) {
    Store(record, className, codeFolder, testFolder, kCpp);
  }
};

class CNetFilesDialog : public CSourceFilesDialog {
 public:
  enum { IDD = 3027 };
  explicit CNetFilesDialog(IPrompt& prompt, QWidget* parent = nullptr);
  // As CCppFilesDialog::SetCodeInfo, for the kind (kCs, kVb or kJava).
  void SetCodeInfo(const CSourceCodeInfo& record, const QString& className, const QString& codeFolder,
                   const QString& testFolder, Kind kind) {
    Store(record, className, codeFolder, testFolder, kind);
  }
};

}  // namespace tarvolex::ide
