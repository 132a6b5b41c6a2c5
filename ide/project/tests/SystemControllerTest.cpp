// Settings: first start, reading stored values, saving, fonts and folders.
#include "ide/project/SystemController.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstring>
#include <limits>
#include <fstream>

#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/text/FileUtils.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

using platform::HKEY_CURRENT_USER;
using testing::RawKey;

// Each test works through the registry key that CSystemController loads from and saves to, so
// values can be planted before a load and inspected after a save. Properties() opens the key anew
// on every call, which lets a test look at the store while a settings object is still alive.
class SystemControllerTest : public testing::RegistryTest {
 protected:
  static RawKey Properties() { return RawKey(HKEY_CURRENT_USER, kPropertiesKey); }
  QString Home() const { return QPath("home"); }
};

// Runs the object through two lifetimes. Construction on an empty store writes the defaults at
// once. The fonts are the exception: their values appear only after the inner scope ends and the
// destructor saves. A second object must then read back what the first one saved.
TEST_F(SystemControllerTest, FirstLoadWritesEveryDefaultButTheFonts) {
  const QString expectedRoot = Home() + QStringLiteral("/Documents/Tarvolex/MyProjects");
  {
    CSystemController settings;
    EXPECT_EQ(settings.m_projectsRootFolder, expectedRoot);
    EXPECT_EQ(settings.m_msvsVersion, 1);
    EXPECT_EQ(settings.m_guiType, 3);
    EXPECT_EQ(settings.m_editorFont, MakeLogFont(-16, 400, QStringLiteral("Courier")));
    EXPECT_EQ(settings.m_parserStackFont, MakeLogFont(-11, 400, QStringLiteral("Arial")));

    RawKey key = Properties();
    EXPECT_EQ(key.Text(u"ProjectsRootFolder"), expectedRoot.toStdU16String());
    // The version is an index in memory and a text in the store: 1 is kept as "8.0" and 2 as
    // "9.0", as the second check after the scope shows.
    EXPECT_EQ(key.Text(u"MSVS"), u"8.0");
    const std::pair<const char16_t*, const char16_t*> flags[] = {
        {u"StopOnError", u"TRUE"},          {u"StopOnLookAhead", u"TRUE"},     {u"StopOnShift", u"TRUE"},
        {u"StopOnReduce", u"TRUE"},         {u"StopOnTokenConflict", u"TRUE"}, {u"HideResolvedSrConflicts", u"TRUE"},
        {u"CofirmCPAtFileOpen", u"FALSE"},  {u"GrammarWndAnimation", u"FALSE"}, {u"TestWndAnimation", u"TRUE"},
    };
    for (const auto& [name, text] : flags) EXPECT_EQ(key.Text(name), text) << QString::fromUtf16(name).toStdString();
    EXPECT_EQ(key.QueryValue(u"GuiType")->dword, 3u);
    EXPECT_EQ(key.Text(u"AvailableAppVer"), u"");
    EXPECT_FALSE(key.QueryValue(u"Font").has_value());
    EXPECT_FALSE(key.QueryValue(u"PSTFont").has_value());
    // These changes touch only the members. Nothing calls a save here, so they reach the store
    // when the object is destroyed at the closing brace.
    settings.m_editorFont = MakeLogFont(-20, 700, QStringLiteral("Liberation Mono"));
    settings.m_editorFont.lfItalic = 1;
    settings.m_msvsVersion = 2;
  }
  RawKey key = Properties();
  // ASSERT rather than EXPECT: the next line dereferences the optional, which must not be done
  // when the value is missing.
  ASSERT_TRUE(key.QueryValue(u"Font").has_value());
  // 92 is the size of the whole LOGFONTW: five 4-byte integers, eight single bytes and 32 two-byte
  // characters, 20 + 8 + 64.
  EXPECT_EQ(key.QueryValue(u"Font")->bytes.size(), 92u);
  EXPECT_EQ(key.QueryValue(u"PSTFont")->bytes.size(), 92u);
  EXPECT_EQ(key.Text(u"MSVS"), u"9.0");
  CSystemController again;
  LOGFONTW expected = MakeLogFont(-20, 700, QStringLiteral("Liberation Mono"));
  expected.lfItalic = 1;
  EXPECT_EQ(again.m_editorFont, expected);
  EXPECT_EQ(again.m_parserStackFont, MakeLogFont(-11, 400, QStringLiteral("Arial")));
}

// Fixes how forgiving each kind of text is. Flags and folders are trimmed and flags ignore case,
// so " true " reads as 1, yet "1" is not a true text. The version must match exactly: "9.0 " with
// its trailing blank falls back to the default 1.
TEST_F(SystemControllerTest, StoredTextsReadAsTheSettingsTheyMean) {
  struct Case {
    const char16_t* name;
    const char16_t* stored;
    // A callable instead of a member pointer, because the members differ in type; each one is
    // turned into text so that one table can hold them all.
    std::function<QString(const CSystemController&)> member;
    QString expected;
  };
  const auto version = [](const CSystemController& s) { return QString::number(s.m_msvsVersion); };
  const auto stopOnError = [](const CSystemController& s) { return QString::number(s.m_stopOnError); };
  const auto root = [](const CSystemController& s) { return s.m_projectsRootFolder; };
  const Case cases[] = {
      {u"MSVS", u"9.0", version, "2"},
      {u"MSVS", u"9.0 ", version, "1"},
      {u"MSVS", u"9.00", version, "1"},
      {u"StopOnError", u" true ", stopOnError, "1"},
      {u"StopOnError", u"1", stopOnError, "0"},
      {u"ProjectsRootFolder", u"  /work/my projects \t", root, "/work/my projects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.name).toStdString() + "=" + QString::fromUtf16(c.stored).toStdString());
    // Written anew for every case, since the object of the case before has saved its own values to
    // the same key on destruction.
    Properties().PutText(c.name, c.stored);
    {
      CSystemController settings;
      EXPECT_EQ(c.member(settings), c.expected);
      // A text that reads as false is left as it was until the next save.
      EXPECT_EQ(Properties().Text(c.name), std::u16string(c.stored));
    }
  }
}

// A font value is accepted by its size and then repaired. The 92-byte one has all 32 face name
// characters filled and no terminator, so 31 of them survive; its height of -12 is kept. The value
// with one byte too many gives the default font instead.
TEST_F(SystemControllerTest, AFontValueFromOutsideIsCheckedBeforeUse) {
  LOGFONTW unterminated = MakeLogFont(-12, 400, QString());
  std::fill(std::begin(unterminated.lfFaceName), std::end(unterminated.lfFaceName), u'M');
  std::vector<std::uint8_t> bytes(sizeof(LOGFONTW));
  std::memcpy(bytes.data(), &unterminated, sizeof(LOGFONTW));
  Properties().PutBinary(u"Font", bytes);
  bytes.push_back(0);
  Properties().PutBinary(u"PSTFont", bytes);  // 93 bytes: does not fit, so missing

  CSystemController settings;
  EXPECT_EQ(settings.m_editorFont.lfHeight, -12);
  EXPECT_EQ(QString::fromUtf16(settings.m_editorFont.lfFaceName), QString(31, u'M'));
  EXPECT_EQ(settings.m_parserStackFont, MakeLogFont(-11, 400, QStringLiteral("Arial")));
}

// With a directory in place of the lock file the store can still be read but not changed. Neither
// the defaults at construction nor the changed version at destruction may arrive.
TEST_F(SystemControllerTest, AReadOnlyStoreIsReadAndNeverWritten) {
  Properties().PutText(u"MSVS", u"9.0");
  // The version has to be stored before this point, while writing still works. The file goes first
  // because a directory cannot be created under a name that a file holds.
  std::filesystem::remove(folder_ / "user.reg.lock");
  std::filesystem::create_directory(folder_ / "user.reg.lock");
  {
    CSystemController settings;
    EXPECT_EQ(settings.m_msvsVersion, 2);
    settings.m_msvsVersion = 1;
  }
  RawKey key = Properties();
  EXPECT_EQ(key.Text(u"MSVS"), u"9.0");
  EXPECT_FALSE(key.QueryValue(u"StopOnError").has_value());
}

TEST_F(SystemControllerTest, FoldersAreComputedAndNeverCreated) {
  // The documents folder comes from the user's folder list when there is one.
  std::ofstream(Path("config/user-dirs.dirs")) << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
  // The stream above is a temporary, so the folder list is flushed and closed by the end of that
  // statement, before the settings can read it.
  CSystemController settings;
  EXPECT_EQ(settings.GetDefaultProjectsFolder(), Home() + QStringLiteral("/Papers/Tarvolex/MyProjects"));
  EXPECT_FALSE(QDir(Home() + QStringLiteral("/Papers")).exists());

  const QString program = GetModuleFolder();
  // The module folder ends with its separator, which is why the names are appended without one.
  EXPECT_EQ(settings.GetSampleGrammarsFolder(), program + QStringLiteral("Samples/Grammars"));
  EXPECT_EQ(settings.GetSamplesFolder(), program + QStringLiteral("Samples"));
}

TEST(LogFontConversion, AFontSurvivesTheWayThroughQFont) {
  LOGFONTW font = MakeLogFont(-15, 700, QStringLiteral("Liberation Mono"));
  font.lfItalic = 1;
  font.lfUnderline = 1;
  font.lfPitchAndFamily = 1;
  const QFont qt = FontFromLogFont(font);
  EXPECT_EQ(qt.family(), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(qt.pixelSize(), 15);
  EXPECT_TRUE(qt.bold());
  EXPECT_TRUE(qt.italic());
  EXPECT_EQ(LogFontFromFont(qt), font);

  QFont points(QStringLiteral("Arial"));
  points.setPointSize(12);
  // A point is 1/72 inch, so at 96 pixels per inch 12 points are 12 * 96 / 72 = 16 pixels. The
  // minus sign marks a character height, as in the round trip above.
  EXPECT_EQ(LogFontFromFont(points).lfHeight, -16);
}

// A damaged "Font" value may hold any height: the most negative one has no absolute
// value in an int, a huge one would ask for glyphs the size of a wall.
TEST(LogFontConversion, AnyStoredHeightGivesAUsableSize) {
  // The sign of the height does not matter for the size, and zero leaves the pixel size unset,
  // which QFont reports as -1. Heights beyond the limit are cut to kLargestFontPixels.
  const struct {
    std::int32_t height;
    int pixels;  // -1: no size set
  } cases[] = {
      {-16, 16}, {16, 16}, {0, -1}, {std::numeric_limits<std::int32_t>::min(), kLargestFontPixels},
      {std::numeric_limits<std::int32_t>::max(), kLargestFontPixels}, {-1000000, kLargestFontPixels},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontFromLogFont(MakeLogFont(c.height, 400, QStringLiteral("Arial"))).pixelSize(), c.pixels) << c.height;
  }
}

}  // namespace
}  // namespace tarvolex::ide
