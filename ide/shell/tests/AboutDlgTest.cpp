// The about box: the version and build it shows, its link and its placement.
#include "ide/shell/AboutDlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

#include <vector>

#include "ide/project/ModuleVersion.h"
#include "ide/shell/UrlOpener.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

// Stands in for the desktop: both methods append to one list and report success, so a test sees
// whatever was opened, and in which order.
class RecordingOpener : public IUrlOpener {
 public:
  bool OpenUrl(const QString& address) override {
    opened.push_back(address);
    return true;
  }
  bool OpenLocalPath(const QString& path) override {
    opened.push_back(path);
    return true;
  }
  std::vector<QString> opened;
};

// A null version leaves the string table empty, which stands for a module without a ProductVersion
// string.
VersionBlock BlockWithProductVersion(const char* version) {
  VersionBlock block;
  block.fixedInfo = VS_FIXEDFILEINFO{};
  block.fixedInfo->dwSignature = kFixedFileInfoSignature;
  // The pair has to match the key used below: 0x0409 gives 0409 and decimal 1200 is 0x04b0,
  // together 040904b0.
  block.translations = {{0x0409, 1200}};
  if (version != nullptr)
    block.strings = {{QStringLiteral("\\StringFileInfo\\040904b0\\ProductVersion"), QString::fromLatin1(version)}};
  return block;
}

// QAbstractButton covers both the push buttons and the tool button. A missing control, or one of
// another kind, records a failure and yields an empty text; ADD_FAILURE is used because ASSERT
// macros cannot return from a function with a result.
QString Text(const CAboutDlg& dialog, int id) {
  QWidget* control = dialog.GetDlgItem(id);
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  ADD_FAILURE() << "no control " << id;
  return QString();
}

// The first two parts form the version and the third the build; the fourth is not shown. Commas
// and dots separate alike, so 2,5,17,3 reads 2.5 and 17. Without a version string only the dot
// between the two empty parts remains, and 4.1 leaves the build empty.
TEST(AboutDlgTest, ShowsVersionAndBuildOfTheProductVersion) {
  const struct {
    const char* productVersion;
    const char* version;
    const char* build;
  } cases[] = {
      {"2.5.17.3", "2.5", "17"},
      {"2,5,17,3", "2.5", "17"},
      {nullptr, ".", ""},
      {"4.1", "4.1", ""},
  };
  RecordingOpener opener;
  for (const auto& c : cases) {
    const CModuleVersion version(BlockWithProductVersion(c.productVersion));
    CAboutDlg dialog(version, QStringLiteral("https://www.brindlecote.example"), opener);
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(Text(dialog, CAboutDlg::IDC_VERSION_VALUE), QString::fromLatin1(c.version));
    EXPECT_EQ(Text(dialog, CAboutDlg::IDC_BUILD_VALUE), QString::fromLatin1(c.build));
  }
}

TEST(AboutDlgTest, LayoutLinkAndRendering) {
  // The main window gets a fixed geometry and is shown before the dialog, so that the centring
  // check below has a real frame to compare with.
  QMainWindow main;
  main.setGeometry(200, 150, 900, 700);
  main.show();
  RecordingOpener opener;
  const CModuleVersion version(BlockWithProductVersion("2.5.17.3"));
  CAboutDlg dialog(version, QStringLiteral("https://www.brindlecote.example"), opener, &main);
  dialog.OnInitDialog();
  dialog.show();

  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Tarvolex"));
  EXPECT_EQ(Text(dialog, CAboutDlg::IDC_VERSION_LABEL), QStringLiteral("Version:"));
  EXPECT_EQ(Text(dialog, CAboutDlg::IDC_BUILD_LABEL), QStringLiteral("Build:"));
  EXPECT_TRUE(qobject_cast<QLabel*>(dialog.GetDlgItem(CAboutDlg::IDC_VERSION_VALUE))->alignment() & Qt::AlignRight);
  EXPECT_TRUE(qobject_cast<QLabel*>(dialog.GetDlgItem(CAboutDlg::IDC_BUILD_VALUE))->alignment() & Qt::AlignRight);
  EXPECT_FALSE(Text(dialog, CAboutDlg::IDC_NOTICE).isEmpty());
  EXPECT_FALSE(qobject_cast<QToolButton*>(dialog.GetDlgItem(CAboutDlg::IDC_APP_ICON))->icon().isNull());
  auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(CAboutDlg::IDOK_BUTTON));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isDefault());
  // The Manhattan length adds the horizontal and vertical offsets, so the two centres may differ
  // by two pixels in total, which leaves room for rounding.
  EXPECT_LE((dialog.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2)
      << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " " << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height() << " in " << main.frameGeometry().x() << "," << main.frameGeometry().y() << " " << main.frameGeometry().width() << "x" << main.frameGeometry().height();

  auto* link = qobject_cast<QPushButton*>(dialog.GetDlgItem(CAboutDlg::IDC_WEB_SITE_LINK));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->text(), QStringLiteral("https://www.brindlecote.example"));
  link->click();
  // Comparing the whole list also proves that one click opens the address once.
  EXPECT_EQ(opener.opened, std::vector<QString>{QStringLiteral("https://www.brindlecote.example")});

  dialog.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("about.png")));
  // Comes last because accepting the dialog closes it, and the picture above needs it visible.
  ok->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The recording opener accepts everything, so an empty list shows that the dialog itself refuses
// these addresses. It is stricter than IsOpenableAddress, which would let the mailto address
// through.
TEST(AboutDlgTest, LinkOpensOnlyWebAddresses) {
  RecordingOpener opener;
  const CModuleVersion version(BlockWithProductVersion("1.0.0.0"));
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "mailto:someone@example.org", ""}) {
    CAboutDlg dialog(version, QString::fromLatin1(address), opener);
    dialog.OnInitDialog();
    qobject_cast<QPushButton*>(dialog.GetDlgItem(CAboutDlg::IDC_WEB_SITE_LINK))->click();
  }
  EXPECT_TRUE(opener.opened.empty());
}

// The upper-case row relies on QUrl normalising the scheme. The row starting with www has no
// scheme, and the bare mailto has no recipient, so both are refused.
TEST(UrlOpenerTest, OpenableAddresses) {
  const struct {
    const char* address;
    bool web;
    bool openable;
  } cases[] = {
      {"https://www.brindlecote.example", true, true},
      {"http://127.0.0.1:8080/help", true, true},
      {"HTTPS://Example.org", true, true},
      {"mailto:support@brindlecote.example", false, true},
      {"mailto:", false, false},
      {"ftp://example.org", false, false},
      {"file:///etc/passwd", false, false},
      {"www.example.org", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWebAddress(QString::fromLatin1(c.address)), c.web) << c.address;
    EXPECT_EQ(IsOpenableAddress(QString::fromLatin1(c.address)), c.openable) << c.address;
  }
  // This is the real opener, so it is given only input it must refuse; an accepted one would start
  // a program on the machine running the tests.
  DesktopUrlOpener desktop;
  EXPECT_FALSE(desktop.OpenUrl(QStringLiteral("file:///etc/passwd")));
  // Local paths go out only as file URLs of something that is there.
  EXPECT_FALSE(desktop.OpenLocalPath(QStringLiteral("Help/help.pdf")));
  // The leading slash passes the first check, so this path is refused because nothing exists
  // there.
  EXPECT_FALSE(desktop.OpenLocalPath(QStringLiteral("/nonexistent/Tarvolex/help.chm")));
}

}  // namespace
}  // namespace tarvolex::ide
