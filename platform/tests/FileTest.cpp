/*
 * Checks reading a file whole and replacing it atomically, against the real file system in the
 * fixture's temporary folder. A failure gives false and the system's message, and leaves the old
 * content alone. Counting the folder's entries after a save shows whether a temporary file stayed
 * behind.
 */
#include "platform/File.h"
#include "platform/testing/TempFolderTest.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarvolex::platform {
namespace {

class FileTest : public tarvolex::testing::TempFolderTest {
 protected:
  // Counts direct entries only; a default-made iterator marks the end.
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
  }
};

TEST_F(FileTest, ReadsWholeFilesOfAnySize) {
  std::string big(3 * 1024 * 1024 + 17, 'x');
  // Every 4093rd byte holds the low byte of its own offset, so a lost or swapped block would show.
  // The extra 17 bytes keep the size from being a multiple of a usual buffer size.
  for (std::size_t i = 0; i < big.size(); i += 4093) big[i] = static_cast<char>(i);
  for (const std::string& content : {std::string(), std::string("a\0b", 3), big}) {
    Put(Path("f"), content);
    std::vector<unsigned char> bytes{9};
    std::string error;
    ASSERT_TRUE(ReadWholeFile(Path("f"), bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
  }
}

TEST_F(FileTest, ReadFailuresGiveTheSystemMessage) {
  std::vector<unsigned char> bytes{1, 2};
  std::string error;
  EXPECT_FALSE(ReadWholeFile(Path("missing"), bytes, error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(ReadWholeFile(folder_.string(), bytes, error));
  EXPECT_EQ(error, "Is a directory");
  Put(Path("f"), "12345");
  // The last argument is the largest size accepted: five bytes exceed four.
  EXPECT_FALSE(ReadWholeFile(Path("f"), bytes, error, 4));
  EXPECT_EQ(error, "File too large");
  // None of the three failures touched the two bytes put in at the start.
  EXPECT_EQ(bytes.size(), 2u);
}

TEST_F(FileTest, SavesAtomicallyAndKeepsPermissions) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("f"), "new", 3, error)) << error;
  EXPECT_EQ(Get(Path("f")), "new");
  ::chmod(Path("f").c_str(), 0640);
  // Replacing the file gives it a new inode, so the mode 0640 must be carried over on purpose.
  ASSERT_TRUE(WriteFileAtomically(Path("f"), "", 0, error)) << error;
  EXPECT_EQ(Get(Path("f")), "");
  struct stat status;
  ASSERT_EQ(::stat(Path("f").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(EntriesInFolder(), 1u);  // no temporary file left behind
}

TEST_F(FileTest, SaveThroughALinkReplacesItsTarget) {
  Put(Path("target"), "old");
  std::filesystem::create_symlink(Path("target"), Path("link"));
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("link"), "new", 3, error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link")));
  EXPECT_EQ(Get(Path("target")), "new");
}

TEST_F(FileTest, FailedSaveKeepsTheOldContent) {
  Put(Path("f"), "old");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(Path("missing/f"), "x", 1, error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(WriteFileAtomically(folder_.string(), "x", 1, error));
  EXPECT_EQ(error, "Is a directory");

  // A write that fails half-way: the file-size limit stops it after a few bytes.
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process. When it is ignored,
  // the write fails with an error that the code under test can report.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, because an ordinary process could not raise the hard limit
  // again.
  small.rlim_cur = 2;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit is restored, so that test output written to a
  // file is not cut off as well.
  const bool written = WriteFileAtomically(Path("f"), "much longer content", 19, error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, "File too large");
  EXPECT_EQ(Get(Path("f")), "old");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

// A path from a project or the recent list may name a device or a pipe: reading one
// whole never ends (/dev/zero), and a save would rename a plain file over the node.
TEST_F(FileTest, DevicesAndPipesAreNeitherReadWholeNorReplaced) {
  std::vector<unsigned char> bytes{1};
  std::string error;
  EXPECT_FALSE(ReadWholeFile("/dev/null", bytes, error));
  EXPECT_EQ(error, "Invalid argument");
  EXPECT_FALSE(ReadWholeFile("/dev/zero", bytes, error, 1 << 20));
  EXPECT_EQ(error, "Invalid argument");
  EXPECT_EQ(bytes.size(), 1u);

  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  // A blocking open would wait here for a writer and hang the test.
  EXPECT_TRUE(ReadWholeFile(Path("pipe"), bytes, error)) << error;  // no writer: empty
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(WriteFileAtomically(Path("pipe"), "x", 1, error));
  EXPECT_EQ(error, "Invalid argument");
  EXPECT_TRUE(std::filesystem::is_fifo(Path("pipe")));
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST(SystemErrorText, IsTheSystemsMessage) {
  EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
  // A number without a known message must still give a text within the limit.
  EXPECT_LE(SystemErrorText(123456).size(), kMaxErrorTextLength);
}

}  // namespace
}  // namespace tarvolex::platform
