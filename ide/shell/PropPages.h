// The General (resource 3005) and Debug (3006) pages of the options dialog. Each
// keeps its values in members: OnInitDialog puts them into the controls and
// StoreValues reads them back.
#pragma once

#include <QString>
#include <QWidget>

#include "engine/base/BoolType.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tarvolex::ide {

class IPrompt;

class CPropPageGeneral : public QWidget {
 public:
  enum { IDD = 3005 };
  enum {
    IDC_BROWSE = 4032,
    IDC_HIDE_RESOLVED = 4043,
    IDC_ROOT_FOLDER = 4044,
    IDC_CONFIRM_ENCODING = 4060,
    IDC_MSVS_VERSION = 4063,
    IDC_ANIMATE_GRAMMAR = 4064,
    IDC_ANIMATE_TEST = 4065,
    IDC_ROOT_FOLDER_LABEL = 4085,
    IDC_MSVS_VERSION_LABEL = 4086,
  };

  // The browse button asks through the prompt (not owned).
  explicit CPropPageGeneral(IPrompt& prompt, QWidget* parent = nullptr);

  void OnInitDialog();
  // The folder as typed (blanks kept), the switches as ticked, and version 2 for
  // the second entry, 1 for the first or none.
  void StoreValues();
  // Browse: the folder chooser on the folder shown; a confirmed choice replaces it.
  void OnBrowse();

  QWidget* GetDlgItem(int id) const;

  QString m_projectsRootFolder;
  BOOL m_hideResolvedSrConflicts = FALSE;
  BOOL m_confirmCodePageAtFileOpen = FALSE;
  BOOL m_grammarWndAnimation = FALSE;
  BOOL m_testWndAnimation = FALSE;
  int m_msvsVersion = 1;

 private:
  IPrompt& prompt_;
  QLineEdit* folder_;
  QPushButton* browse_;
  QCheckBox* hideResolved_;
  QCheckBox* confirmEncoding_;
  QCheckBox* animateGrammar_;
  QCheckBox* animateTest_;
  QComboBox* version_;
};

class CPropPageDebug : public QWidget {
 public:
  enum { IDD = 3006 };
  enum {
    IDC_STOP_ON_ERROR = 4019,
    IDC_STOP_ON_LOOKAHEAD = 4020,
    IDC_STOP_ON_SHIFT = 4021,
    IDC_STOP_ON_REDUCE = 4022,
    IDC_STOP_ON_CONFLICT = 4043,
    IDC_SINGLE_STEP_GROUP = 4084,
  };

  explicit CPropPageDebug(QWidget* parent = nullptr);

  void OnInitDialog();
  void StoreValues();

  QWidget* GetDlgItem(int id) const;

  BOOL m_stopOnError = FALSE;
  BOOL m_stopOnLookAhead = FALSE;
  BOOL m_stopOnShift = FALSE;
  BOOL m_stopOnReduce = FALSE;
  BOOL m_stopOnTokenConflict = FALSE;

 private:
  QCheckBox* stopOnError_;
  QGroupBox* singleStep_;
  QCheckBox* stopOnLookAhead_;
  QCheckBox* stopOnShift_;
  QCheckBox* stopOnReduce_;
  QCheckBox* stopOnConflict_;
};

}  // namespace tarvolex::ide
