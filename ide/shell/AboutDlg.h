// CAboutDlg: the modal box with the program's version and build (command 3552).
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace tarvolex::ide {

class CModuleVersion;
class IUrlOpener;

inline constexpr int ID_APP_ABOUT = 3552;

inline constexpr char kAboutCaption[] = "About Tarvolex";
inline constexpr char kAboutNotice[] = "Copyright \u00a9 2026 Brindlecote. All rights reserved.";

class CAboutDlg : public QDialog {
 public:
  enum { IDD = 3026 };
  // Control ids; each control's object name is its number.
  enum {
    IDC_VERSION_VALUE = 4045,
    IDC_BUILD_VALUE = 4046,
    IDC_WEB_SITE_LINK = 4032,
    IDC_APP_ICON = 4072,
    IDC_VERSION_LABEL = 4068,
    IDC_BUILD_LABEL = 4069,
    IDC_NOTICE = 4070,
    IDC_VERSION_FRAME = 4073,
    IDOK_BUTTON = 1,
  };

  // The version shown is that of the given block; the link opens the web site through
  // the opener (http and https addresses only). The parent is the main window.
  CAboutDlg(const CModuleVersion& version, const QString& webSiteAddress, IUrlOpener& opener,
            QWidget* parent = nullptr);

  // Fills the labels and centres the box on the main window; always true.
  bool OnInitDialog();
  // OnInitDialog, then the modal run; the result of the run.
  int DoModal();

  // The control of the id, or null.
  QWidget* GetDlgItem(int id) const;

 private:
  void OnWebSiteLink();

  const CModuleVersion& version_;
  QString webSiteAddress_;
  IUrlOpener& opener_;
  QLabel* versionValue_ = nullptr;
  QLabel* buildValue_ = nullptr;
  QPushButton* webSiteLink_ = nullptr;
};

// Command 3552: the about box of the running program over the main window.
void OnAppAbout(QWidget* mainWindow, const QString& webSiteAddress, IUrlOpener& opener);

}  // namespace tarvolex::ide
