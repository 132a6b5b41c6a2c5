/*
 * Tests the file helpers against real files, and also the program folder and the time stamp. Tests
 * on FileUtilsTest get a fresh temporary folder each, which TearDown removes with its content. Put
 * and Get write and read through the standard library, so the helpers are compared with something
 * independent of them.
 */
#include "ide/text/FileUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ide/text/PathUtils.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and the string
    // holds the real name only after the call.
    std::string pattern = (fs::temp_directory_path() / "tarvo-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  QString Path(const char* name) const { return QString::fromStdString((folder_ / name).string()); }
  std::string Native(const char* name) const { return (folder_ / name).string(); }
  void Put(const char* name, const std::string& content) const {
    // The temporary stream is closed at the end of the statement, so the content is on file when
    // Put returns. Binary mode keeps the bytes as given.
    std::ofstream(Native(name), std::ios::binary) << content;
  }
  std::string Get(const char* name) const {
    std::ifstream in(Native(name), std::ios::binary);
    // A file that cannot be opened also reads as an empty string, so Get does not tell a missing
    // file from an empty one.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  fs::path folder_;
};

TEST(IsDirectoryErrors, OnlyMissingPathsAreNoFolder) {
  const struct {
    // The errno of a failed stat. Four values mean that no such folder is there; others, such as
    // EACCES, leave that open and are answered with true.
    int error;
    bool folder;
  } cases[] = {{ENOENT, false}, {ENOTDIR, false}, {ENXIO, false},       {ENODEV, false},
               {EACCES, true},  {ELOOP, true},    {ENAMETOOLONG, true}, {EIO, true}};
  for (const auto& c : cases) EXPECT_EQ(detail::IsDirectoryAfterStatError(c.error), c.folder) << c.error;
}

TEST_F(FileUtilsTest, IsDirectoryAndFileExists) {
  Put("file.txt", "x");
  fs::create_directory(folder_ / "sub");
  // The link's target does not exist. FileExists still answers true for it below, because the
  // entry itself counts.
  fs::create_symlink(folder_ / "missing", folder_ / "dangling");

  EXPECT_TRUE(IsDirectory(Path("sub")));
  EXPECT_TRUE(IsDirectory(Path("sub/")));
  EXPECT_FALSE(IsDirectory(Path("file.txt")));
  EXPECT_FALSE(IsDirectory(Path("missing")));
  EXPECT_FALSE(IsDirectory(Path("file.txt/below")));  // ENOTDIR

  EXPECT_TRUE(FileExists(Path("file.txt")));
  // Quotes are stripped from both ends, however many there are: here one in front and two behind.
  EXPECT_TRUE(FileExists('"' + Path("file.txt") + "\"\""));
  EXPECT_TRUE(FileExists(Path("sub")));
  EXPECT_TRUE(FileExists(Path("dangling")));
  EXPECT_FALSE(FileExists(Path("missing")));
  EXPECT_FALSE(FileExists(Path("*.txt")));  // no wildcards
  // Nothing is left once the quotes are gone, and an empty path does not exist.
  EXPECT_FALSE(FileExists("\"\""));
}

TEST_F(FileUtilsTest, CreateDirectoryTreeMakesEveryMissingLevel) {
  EXPECT_TRUE(CreateDirectoryTree(Path("a/b/c")));
  EXPECT_TRUE(fs::is_directory(folder_ / "a/b/c"));
  EXPECT_TRUE(CreateDirectoryTree(Path("a/b/c/")));  // all there already

  // A regular file in the middle of the path makes the creation fail and must survive as it was.
  Put("plain", "x");
  EXPECT_FALSE(CreateDirectoryTree(Path("plain/d")));
  EXPECT_TRUE(fs::is_regular_file(folder_ / "plain"));
}

TEST_F(FileUtilsTest, CopyFileToReplacesOnlyWhenAsked) {
  Put("source", "new content");
  ::chmod(Native("source").c_str(), 0640);
  Put("target", "old");

  QString error;
  // Without leave to replace, an existing target is an error with a text, and its content stays.
  EXPECT_FALSE(CopyFileTo(Path("source"), Path("target"), false, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(Get("target"), "old");

  EXPECT_TRUE(CopyFileTo(Path("source"), Path("target"), true));
  EXPECT_EQ(Get("target"), "new content");
  EXPECT_TRUE(CopyFileTo(Path("source"), Path("fresh"), false));
  EXPECT_EQ(Get("fresh"), "new content");
  // The copy takes over the source's mode 0640: read and write for the owner, read for the group.
  EXPECT_EQ(fs::status(folder_ / "fresh").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // Copying a file onto itself must not truncate it.
  EXPECT_FALSE(CopyFileTo(Path("source"), Path("source"), true));
  EXPECT_EQ(Get("source"), "new content");

  EXPECT_FALSE(CopyFileTo(Path("missing"), Path("other"), true, &error));
  EXPECT_EQ(error, detail::SystemErrorText(ENOENT));
  EXPECT_FALSE(CopyFileTo(Path("source"), Path("no/such/folder/x"), true));
  // Just source, target and fresh; the failed copies added no entry.
  EXPECT_EQ(EntryCount(), 3u);  // no copy left behind half-done
}

TEST_F(FileUtilsTest, TryCreateFile) {
  Put("existing", "content");
  QString error;
  EXPECT_TRUE(TryCreateFile(Path("new"), error));
  EXPECT_TRUE(fs::exists(folder_ / "new"));
  // An existing file counts as success too, but it is emptied in the process.
  EXPECT_TRUE(TryCreateFile(Path("existing"), error));
  EXPECT_EQ(Get("existing"), "");

  EXPECT_FALSE(TryCreateFile(Path("no/such/file"), error));
  EXPECT_EQ(error, detail::SystemErrorText(ENOENT));
}

TEST_F(FileUtilsTest, ReadTextFileAnsiDetectsOrFallsBack) {
  Put("empty", "");
  // The first three bytes are the UTF-8 mark, which must not show up in the text.
  Put("utf8", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9");
  // No mark, and a lone 0xE9 at the end is not valid UTF-8, so the single-byte fallback reads it
  // as é.
  Put("ansi", "caf\xE9");
  // The length is given because the literal holds zero bytes: two bytes of little-endian mark,
  // then two for each letter, 6 in all.
  Put("utf16", std::string("\xFF\xFEh\0i\0", 6));
  const struct {
    const char* name;
    QString text;
  } cases[] = {{"empty", ""},
               {"utf8", QString::fromUtf16(u"\u00e9t\u00e9")},
               {"ansi", QString::fromUtf16(u"caf\u00e9")},
               {"utf16", "hi"}};
  for (const auto& c : cases) {
    QString text = "stale";
    QString error;
    EXPECT_TRUE(ReadTextFileAnsi(Path(c.name), text, error)) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
  QString text;
  QString error;
  EXPECT_FALSE(ReadTextFileAnsi(Path("missing"), text, error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(ProgramFolder, BothFormsNameTheFolderOfThisProgram) {
  const QString module = GetModuleFolder();
  ASSERT_TRUE(module.startsWith('/'));
  ASSERT_TRUE(module.endsWith('/'));
  std::error_code failure;
  // On Linux this link names the running binary. Folder plus file name must give exactly that path
  // again.
  const fs::path self = fs::read_symlink("/proc/self/exe", failure);
  ASSERT_FALSE(failure);
  EXPECT_EQ(module + GetFileNamePart(QString::fromStdString(self.string())), QString::fromStdString(self.string()));

  const QString fromCommandLine = GetProgramFolderFromCommandLine();
  ASSERT_TRUE(fromCommandLine.endsWith('/'));
  // Compared as folders on disk and not as text, since the command line may spell the same folder
  // differently.
  EXPECT_TRUE(fs::equivalent(fromCommandLine.toStdString(), module.toStdString()));
}

TEST(TimeStamp, FormatsInEnglishWithTwoBlanksAfterTheComma) {
  EXPECT_EQ(GetTimeStamp(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3))), "09:05:03,  07 March 2024");
  EXPECT_EQ(GetTimeStamp(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))), "23:59:59,  31 December 1999");
  // An invalid time gives an empty string and no made-up date.
  EXPECT_EQ(GetTimeStamp(QDateTime()), "");
  // The form without an argument takes the current time, so only its shape can be checked.
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d,  \\d\\d [A-Z][a-z]+ \\d{4}$").match(GetTimeStamp()).hasMatch())
      << GetTimeStamp().toStdString();
}

}  // namespace
}  // namespace tarvolex::ide
