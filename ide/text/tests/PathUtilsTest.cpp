/*
 * Checks the path helpers and the line-break conversion by running tables of literal inputs and
 * expected results through them. A loop feeds each row to the function and streams the input into
 * most failure messages, so a failed row can be told from its neighbours. The tests share no state
 * except the small row type PathCase. One test also chains two helpers, turning a relative path
 * back into the absolute one it came from.
 */
#include "ide/text/PathUtils.h"

#include <gtest/gtest.h>

#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

struct PathCase {
  const char* path;
  const char* expected;
};

TEST(PathUtils, SplittingIntoFolderAndName) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"/a/b/c.txt", "/a/b/", "c.txt"}, {"c.txt", "", "c.txt"}, {"/a/", "/a/", ""}, {"/", "/", ""}, {"", "", ""},
  };
  for (const auto& c : cases) {
    // Both outputs start as "x", so a row that expects "" fails if SplitPath leaves an output
    // untouched.
    QString folder = "x";
    QString name = "x";
    EXPECT_TRUE(SplitPath(c.path, folder, name));
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(GetFolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(GetFileNamePart(c.path), c.name) << c.path;
  }
}

TEST(PathUtils, Extensions) {
  // The dot counts only in the last path part: "/a.b/file" has no extension, while "/p/.hidden"
  // has "hidden" although nothing stands before its dot.
  const PathCase extensions[] = {
      {"x.grm", "grm"}, {"/a.b/file", ""}, {"a.", ""}, {"/p/g.tar.gz", "gz"}, {"noext", ""}, {"/p/.hidden", "hidden"},
  };
  for (const auto& c : extensions) EXPECT_EQ(GetFileExtension(c.path), c.expected) << c.path;

  const PathCase replaced[] = {
      {"/p/g.grm", "/p/g.txt"},
      {"/p/g", "/p/g.txt"},
      {"/a.b/file", "/a.b.txt"},  // a dot in a folder name: cut at the last separator
      {"/p/g.", "/p/g.txt"},
  };
  for (const auto& c : replaced) EXPECT_EQ(ReplaceFileExtension(c.path, "txt"), c.expected) << c.path;
}

TEST(PathUtils, TrailingSeparatorAndFolderChain) {
  // Outer blanks go before the separator is added, so "  /x \t" becomes "/x/". An empty path
  // becomes the root, and a path that already ends in "/" gets no second one.
  const PathCase trailing[] = {{"", "/"}, {"  /x \t", "/x/"}, {"/x/", "/x/"}, {"x", "x/"}};
  for (const auto& c : trailing) EXPECT_EQ(EnsureTrailingBackslash(c.path), c.expected) << c.path;

  const struct {
    const char* path;
    QStringList chain;
  } chains[] = {
      {"/a/b", {"/", "/a/", "/a/b/"}},
      {" /a/b/ ", {"/", "/a/", "/a/b/"}},
      {"a/b", {"a/", "a/b/"}},
      {"", {"/"}},
  };
  for (const auto& c : chains) {
    // The old entry shows that SplitFolderChain replaces the list instead of appending to it.
    QStringList list = {"stale"};
    SplitFolderChain(c.path, list);
    EXPECT_EQ(list, c.chain) << c.path;
  }
}

TEST(PathUtils, MakeAbsolutePath) {
  // The base counts as a folder with or without its final slash. Above an absolute base surplus
  // ".." parts are dropped, but a relative base keeps them: in "rel" with "../../x" the first ".."
  // uses up "rel" and the second stays, giving "../x".
  const struct {
    const char* base;
    const char* path;
    const char* expected;
  } cases[] = {
      {"/p/s", "../q.txt", "/p/q.txt"},
      {"/p/s/", "../../../q.txt", "/q.txt"},  // never above the root
      {"/p", ".g.grm", "/p/.g.grm"},
      {"/p", "./Sub/a.txt", "/p/Sub/a.txt"},
      {"/p", "././a.txt", "/p/a.txt"},
      {"/p", "a/../b/./c.txt", "/p/b/c.txt"},
      {"/p", "g", "/p/g"},  // a one-character name is relative too
      {"/p", "sub/", "/p/sub/"},
      {"/p", " /abs/a.txt ", "/abs/a.txt"},
      {"/p", "", ""},
      {"rel", "../../x", "../x"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeAbsolutePath(c.base, c.path), c.expected) << c.base << " " << c.path;
}

TEST(PathUtils, MakeRelativePath) {
  // The base must match whole folder names, so "/p" is no base of "/pq/a.txt". Where the base does
  // not fit or is empty, the path comes back absolute, without its outer blanks.
  const struct {
    const char* path;
    const char* base;
    const char* expected;
  } cases[] = {
      {"/p/Sub/a.txt", "/p/", "./Sub/a.txt"}, {"/p/Sub/a.txt", " /p// ", "./Sub/a.txt"},
      {"/p/a.txt", "/p", "./a.txt"},                                           // directly in the base folder
      {"/pq/a.txt", "/p", "/pq/a.txt"},       {"/P/a.txt", "/p", "/P/a.txt"},  // case-sensitive
      {"/other/a.txt", "/p", "/other/a.txt"}, {" /p/a.txt ", "", "/p/a.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeRelativePath(c.path, c.base), c.expected) << c.path << " " << c.base;

  // A relative path leads back to the file from the same base.
  for (const char* path : {"/p/Sub/a.txt", "/p/a.txt"})
    EXPECT_EQ(MakeAbsolutePath("/p", MakeRelativePath(path, "/p")), path);
}

TEST(PathUtils, ConvertLfToCrLf) {
  // The field named path holds plain text here. An LF that already follows a CR is left alone, and
  // so is a lone CR.
  const PathCase cases[] = {
      {"\nA\r\nB\n", "\r\nA\r\nB\r\n"}, {"", ""}, {"\r\n\r\n", "\r\n\r\n"}, {"a\n\nb", "a\r\n\r\nb"}, {"\r", "\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertLfToCrLf(c.path), c.expected);
}

}  // namespace
}  // namespace tarvolex::ide
