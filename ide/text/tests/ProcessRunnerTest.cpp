/*
 * Checks how argument text is split into single arguments and how a child program is started,
 * waited for and left running. The process tests start the helper program TARVO_TEST_CHILD, whose
 * first argument chooses what it does, and mostly read back what it wrote into a temporary folder.
 * The fixture makes that folder anew before each test and removes it afterwards. RunProcessAndWait
 * reports a failed start as an errno value, and both a clean end and a timeout as 0.
 */
#include "ide/text/ProcessRunner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

namespace fs = std::filesystem;

TEST(SplitArgumentText, BlanksSeparateAndQuotesGroup) {
  // Backslashes are special only before a quote, where a pair stands for one backslash and an odd
  // one makes the quote literal. Inside quotes a doubled quote stands for one quote. Shell signs
  // such as ";" and "|" are ordinary text.
  const struct {
    const char* text;
    QStringList arguments;
  } cases[] = {
      {"", {}},
      {"  a  b\tc ", {"a", "b", "c"}},
      {"\"a b\" c", {"a b", "c"}},
      {"x\"a b\"y", {"xa by"}},
      {"\"\"", {""}},
      {"\"a \"\"q\"\" b\"", {"a \"q\" b"}},
      {"\\\"a", {"\"a"}},                 // \"  -> literal quote
      {"\\\\\"a b\"", {"\\a b"}},         // \\" -> backslash, quote opens
      {"a\\b \\\\c", {"a\\b", "\\\\c"}},  // backslashes without a quote stay
      {"\"unclosed arg", {"unclosed arg"}},
      {"; $(x) `y` | >z", {";", "$(x)", "`y`", "|", ">z"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitArgumentText(c.text), c.arguments) << c.text;
}

class RunProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvo-process-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so it needs the writable
    // buffer of a string and not a literal.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Native(const char* name) const { return (folder_ / name).string(); }
  std::string Get(const char* name) const {
    std::ifstream in(Native(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
};

TEST_F(RunProcessTest, ArgumentsArriveVerbatimWithoutAShell) {
  const QString arguments = QStringLiteral("write \"%1\" plain \"two words\" ; \"$(x)\" $HOME \"a\\\"b\" '*' >out")
                                .arg(QString::fromStdString(Native("args")));
  ASSERT_EQ(RunProcessAndWait(TARVO_TEST_CHILD, arguments, 60), 0);
  static constexpr char kExpected[] = "plain\0two words\0;\0$(x)\0$HOME\0a\"b\0'*'\0>out";
  // The arguments are separated by zero bytes, so the length must be given: built from the pointer
  // alone, the string would end after "plain". sizeof also counts the literal's own closing zero,
  // which matches the one after the last argument.
  const std::string expected(kExpected, sizeof kExpected);  // the last zero included
  EXPECT_EQ(Get("args"), expected);
  // A shell would have taken ">out" as a redirection and created this file.
  EXPECT_FALSE(fs::exists(folder_ / "out"));
}

TEST_F(RunProcessTest, TheProgramGetsNoDescriptorButTheStandardOnes) {
  // Opened without O_CLOEXEC, so a plain fork and exec would hand this descriptor on to the
  // program.
  const int inheritable = ::open(Native("open").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(inheritable, 0);
  const QString arguments = QStringLiteral("descriptors \"%1\"").arg(QString::fromStdString(Native("list")));
  EXPECT_EQ(RunProcessAndWait(TARVO_TEST_CHILD, arguments, 60), 0);
  ::close(inheritable);
  // Get returns "" for a missing file too, so this check proves that the program really wrote an
  // empty list.
  EXPECT_TRUE(fs::exists(folder_ / "list"));
  EXPECT_EQ(Get("list"), "");
}

TEST_F(RunProcessTest, FailuresToStartGiveTheErrno) {
  // A new file made by ofstream has no execute permission, hence EACCES in the last row and not
  // ENOENT.
  std::ofstream(Native("not-executable")) << "#!/bin/sh\n";
  const struct {
    QString program;
    int error;
  } cases[] = {
      {QString::fromStdString(Native("missing")), ENOENT},
      {"tarvo-no-such-program-on-path", ENOENT},
      {"", ENOENT},
      {QString::fromStdString(Native("not-executable")), EACCES},
  };
  for (const auto& c : cases) EXPECT_EQ(RunProcessAndWait(c.program, "x", 5), c.error) << c.program.toStdString();

  // A program found on PATH, in quotes.
  EXPECT_EQ(RunProcessAndWait("\"true\"", "", 60), 0);
}

TEST_F(RunProcessTest, ReturnsAtTheTimeoutWhileTheProgramRunsOnDetached) {
  // The program cannot end before the file "release" appears (or the folder goes).
  const auto start = std::chrono::steady_clock::now();
  const QString arguments = QStringLiteral("hold \"%1\"").arg(QString::fromStdString(folder_.string()));
  EXPECT_EQ(RunProcessAndWait(TARVO_TEST_CHILD, arguments, 1), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

  // Not our child: nothing of it is left for us to reap, now or when it ends.
  errno = 0;
  // waitpid fails with ECHILD only when the caller has no children at all. With a child still
  // running it would return 0, and with one waiting to be reaped its process id.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  // Lets the held program end, as it waits for this file.
  std::ofstream(Native("release")) << "";
}

}  // namespace
}  // namespace tarvolex::ide
