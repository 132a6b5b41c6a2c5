// The version block and the split, parse and comparison of version texts.
#include "ide/project/ModuleVersion.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "ide/project/InternetUpdateManager.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

// A default-constructed object already holds the running program's own block, with no call to
// Load().
TEST(ModuleVersionTest, ProgramBlockCarriesTheBuildVersion) {
  const CModuleVersion version;
  const VS_FIXEDFILEINFO& fixed = version.GetFixedInfo();
  EXPECT_EQ(fixed.dwSignature, kFixedFileInfoSignature);
  EXPECT_EQ(version.GetLanguage(), 0x0409);
  EXPECT_EQ(version.GetCodePage(), 1200);
  EXPECT_EQ(version.GetValue(QStringLiteral("ProductName")), QStringLiteral("Tarvolex"));

  int major = -1, minor = -1, build = -1, revision = -1;
  ASSERT_TRUE(CModuleVersion::ParseVersionNumbers(version.GetProductVersion(), major, minor, build, revision))
      << version.GetProductVersion().toStdString();
  EXPECT_EQ(fixed.dwProductVersionMS, static_cast<unsigned>(major << 16 | minor));
  EXPECT_EQ(fixed.dwProductVersionLS, static_cast<unsigned>(build << 16 | revision));
  EXPECT_EQ(version.GetValue(QStringLiteral("FileVersion")), version.GetProductVersion());
  EXPECT_EQ(version.GetValue(QStringLiteral("NoSuchValue")), QString());
}

// Both the full path and the bare file name are accepted as the running program. A failed Load()
// also drops what was loaded before: the signature becomes 0, the code page falls back to 1252 and
// the texts are empty.
TEST(ModuleVersionTest, LoadKnowsOnlyTheRunningProgram) {
  CModuleVersion version;
  const QString program = QCoreApplication::applicationFilePath();
  EXPECT_TRUE(version.Load(program));
  EXPECT_TRUE(version.Load(QFileInfo(program).fileName()));

  EXPECT_FALSE(version.Load(QStringLiteral("/usr/lib/libother.so")));
  EXPECT_EQ(version.GetFixedInfo().dwSignature, 0u);
  EXPECT_EQ(version.GetCodePage(), 1252);
  EXPECT_EQ(version.GetProductVersion(), QString());
}

TEST(ModuleVersionTest, BlockWithoutTranslationReadsCodePage1252) {
  VersionBlock block;
  block.fixedInfo = VS_FIXEDFILEINFO{};
  block.fixedInfo->dwSignature = kFixedFileInfoSignature;
  // The key joins language and code page in hexadecimal. Without a translation these are 0 and
  // 1252 (0x04e4), hence 000004e4; the second entry, for 0x0409 and 1200 (0x04b0), must not be
  // picked.
  block.strings = {{QStringLiteral("\\StringFileInfo\\000004e4\\ProductVersion"), QStringLiteral("3.1.4.1")},
                   {QStringLiteral("\\StringFileInfo\\040904b0\\ProductVersion"), QStringLiteral("9.9.9.9")}};
  const CModuleVersion version(block);
  EXPECT_EQ(version.GetLanguage(), 0);
  EXPECT_EQ(version.GetCodePage(), 1252);
  EXPECT_EQ(version.GetProductVersion(), QStringLiteral("3.1.4.1"));

}

// The fields are checked on failure too: "1.2.3" does not split, yet its first three fields are
// filled and the fourth is empty. A fifth part is dropped without failing.
struct SplitCase {
  const char* text;
  bool splits;
  const char* fields[4];
};

TEST(ModuleVersionTest, SplitVersion) {
  const SplitCase cases[] = {
      {"1.2.3.4", true, {"1", "2", "3", "4"}},
      {"1,2,3,4", true, {"1", "2", "3", "4"}},
      {" 7 . 8 ,9 .\t10 ", true, {"7", "8", "9", "10"}},
      {"1.2.3.4.5", true, {"1", "2", "3", "4"}},
      {"1.2.3", false, {"1", "2", "3", ""}},
      {"", false, {"", "", "", ""}},
  };
  for (const SplitCase& c : cases) {
    QString fields[4];
    EXPECT_EQ(CModuleVersion::SplitVersion(QString::fromLatin1(c.text), fields[0], fields[1], fields[2], fields[3]),
              c.splits)
        << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fields[i], QString::fromLatin1(c.fields[i])) << c.text << " field " << i;
  }
}

// The numbers are unsigned because a field may go up to 4294967295, which the int outputs hold
// only as a bit pattern.
struct ParseCase {
  const char* text;
  bool parses;
  unsigned numbers[4];
};

TEST(ModuleVersionTest, ParseVersionNumbers) {
  const ParseCase cases[] = {
      {"1.2.3.4", true, {1, 2, 3, 4}},
      {"1,2,3,4", true, {1, 2, 3, 4}},
      {" 7 .0.0.0", true, {7, 0, 0, 0}},
      {"4294967295.0.0.0", true, {4294967295u, 0, 0, 0}},
      {"4294967296.0.0.0", false, {}},
      {"99999999999999999999.0.0.0", false, {}},
      {"1.2.3", false, {}},
      {"1..3.4", false, {}},
      {"1.2.x.4", false, {}},
      {"+1.2.3.4", false, {}},
      {"-1.2.3.4", false, {}},
      {"1.2.3.4a", false, {}},
  };
  for (const ParseCase& c : cases) {
    // -7 marks an output that was not written. A failed parse must leave all four alone, even for
    // "1.2.x.4", where the first two fields are good.
    int numbers[4] = {-7, -7, -7, -7};
    EXPECT_EQ(CModuleVersion::ParseVersionNumbers(QString::fromLatin1(c.text), numbers[0], numbers[1], numbers[2],
                                                  numbers[3]),
              c.parses)
        << c.text;
    for (int i = 0; i < 4; ++i) {
      const unsigned expected = c.parses ? c.numbers[i] : static_cast<unsigned>(-7);
      // Compared as unsigned, since 4294967295 comes back as -1 in an int.
      EXPECT_EQ(static_cast<unsigned>(numbers[i]), expected) << c.text << " field " << i;
    }
  }
}

TEST(ModuleVersionTest, CompareVersions) {
  const struct {
    const char* offered;
    const char* own;
    int expected;
  } cases[] = {
      {"1.2.10.0", "1.2.3.4", 1},  // numbers, not texts
      {"1.2.3.4", "1.2.3.4", 0},
      {"1,2,3,4", "1.2.3.4", 0},
      {"1.2.3.3", "1.2.3.4", -1},
      {"2.0.0.0", "1.99.99.99", 1},
      {"4294967295.0.0.0", "2147483648.0.0.0", 1},  // unsigned
      {"4294967296.0.0.0", "0.0.0.0", 0},           // does not parse: 0.0.0.0
      {"", "1.2.3.4", -1},
      {"1.2.3.4", "1.2.3", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CInternetUpdateManager::CompareVersions(QString::fromLatin1(c.offered), QString::fromLatin1(c.own)),
              c.expected)
        << c.offered << " vs " << c.own;
}

}  // namespace
}  // namespace tarvolex::ide
