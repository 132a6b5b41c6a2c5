/*
 * Checks writing and reading of text files in a temporary folder, comparing results with the raw
 * bytes on disk. Put and Get bypass the functions under test, so the bytes written or to be read
 * are known independently. One case covers round trips through code pages; the others fix what the
 * output arguments and the files look like after empty input, unusable paths and failed encoding.
 */
#include "engine/base/TextFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/CodePages.h"
#include "platform/testing/TempFolderTest.h"

namespace tarvolex {
namespace {

class TextFileTest : public testing::TempFolderTest {
 protected:
  // Widens the path byte by byte, which is right only while the folder and the name are ASCII. An
  // empty name gives the folder itself, which the failure cases use as a path that is no file.
  std::u16string Path(const char* name) const {
    const std::string path = (folder_ / name).string();
    return std::u16string(path.begin(), path.end());
  }
  std::string NativePath(const char* name) const { return (folder_ / name).string(); }
  void Put(const char* name, const std::string& content) const {
    std::ofstream(NativePath(name), std::ios::binary) << content;
  }
  std::string Get(const char* name) const {
    std::ifstream in(NativePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(TextFileTest, WrittenTextReadsBackInEveryPageFamily) {
  const struct {
    int codePage;
    bool withSignature;
    int readAs;  // -1: detect
    const char16_t* text;
  } cases[] = {
      {1200, true, -1, u"Gram\u00e4tik \U0001F600"},
      {1201, true, -1, u"line\r\nnext"},
      {65001, true, -1, u"\u00e9\u4e2d"},
      {65000, true, -1, u"A+B \u00fc"},
      {1200, false, -1, u"no mark"},
      {65001, false, 65001, u"\u00e9"},
      {1252, true, 1252, u"caf\u00e9 \u20ac \u0081"},
      {0, true, -1, u"caf\u00e9"},  // no signature, no zero byte: the ANSI fallback
      {932, false, 932, u"\u65e5\u672c"},
  };
  for (const auto& c : cases) {
    std::u16string error;
    unsigned char* written = nullptr;
    int writtenLength = 0;
    ASSERT_TRUE(WriteTextFile(Path("t.txt"), c.text, error, c.codePage, c.withSignature, written, writtenLength))
        << c.codePage;
    ASSERT_NE(written, nullptr);
    const std::string onDisk = Get("t.txt");
    EXPECT_EQ(std::string(written, written + writtenLength), onDisk);
    // The byte buffer is handed over to the caller, who releases it with free and not with delete.
    std::free(written);

    std::u16string text;
    // Passed in and out: -1 asks for detection and comes back as the page found, while a given
    // page stays.
    int codePage = c.readAs;
    bool signatureFound = false;
    unsigned char* raw = nullptr;
    int rawLength = 0;
    ASSERT_TRUE(ReadTextFile(Path("t.txt"), text, error, codePage, 0, signatureFound, true, &raw, &rawLength));
    EXPECT_EQ(text, c.text) << c.codePage;
    EXPECT_EQ(codePage, c.readAs == -1 ? c.codePage : c.readAs);
    // Asking for a signature is not enough, since pages such as 1252 and 0 have none: the case
    // {1252, true} must report false.
    EXPECT_EQ(signatureFound, c.withSignature && c.codePage >= 1200 && c.codePage != 1252);
    EXPECT_EQ(std::string(raw, raw + rawLength), onDisk);
    std::free(raw);
  }
}

TEST_F(TextFileTest, EmptyFileReadsAsEmptyTextAndKeepsTheCodePage) {
  Put("empty", "");
  std::u16string text = u"old", error;
  int codePage = -1;
  bool signatureFound = true;
  // A dummy address that is never dereferenced; finding null afterwards shows that the call
  // cleared it.
  unsigned char* raw = reinterpret_cast<unsigned char*>(1);
  int rawLength = 7;
  ASSERT_TRUE(ReadTextFile(Path("empty"), text, error, codePage, 0, signatureFound, true, &raw, &rawLength));
  EXPECT_EQ(text, u"");
  EXPECT_EQ(codePage, -1);
  EXPECT_TRUE(signatureFound);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(rawLength, 0);
}

TEST_F(TextFileTest, UnreadablePathFailsWithTheSystemsMessage) {
  for (const auto& [path, message] : {std::pair{Path("missing"), std::u16string(u"No such file or directory")},
                                      std::pair{Path(""), std::u16string(u"Is a directory")}}) {
    std::u16string text = u"kept", error;
    int codePage = -1;
    bool signatureFound = false;
    unsigned char* raw = reinterpret_cast<unsigned char*>(1);
    int rawLength = 7;
    EXPECT_FALSE(ReadTextFile(path, text, error, codePage, 0, signatureFound, true, &raw, &rawLength));
    EXPECT_EQ(error, message);
    // The old text and code page survive a failed read, whereas the raw outputs are cleared, so
    // the pointer can be passed to free either way.
    EXPECT_EQ(text, u"kept");
    EXPECT_EQ(codePage, -1);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(rawLength, 0);
  }
}

TEST_F(TextFileTest, FailedEncodingLeavesTheOldFileUntouched) {
  Put("keep.txt", "old content");
  // The offset in the message counts from 0: in the second text n, e, w and the space take 0 to 3,
  // so U+0100 fails at 4.
  const struct {
    int codePage;
    const char16_t* text;
    std::u16string reason;
  } cases[] = {
      {-2, u"new", u"No code page is set for the text."},
      {1252, u"new \u0100", u"The character U+0100 at offset 4 cannot be encoded in code page 1252."},
      {65001, u"\xdc00", u"The character U+DC00 at offset 0 cannot be encoded in code page 65001."},
  };
  for (const auto& c : cases) {
    std::u16string error;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
    int length = 3;
    EXPECT_FALSE(WriteTextFile(Path("keep.txt"), c.text, error, c.codePage, true, bytes, length));
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(Get("keep.txt"), "old content");
    EXPECT_FALSE(WriteTextFileSimple(Path("keep.txt"), c.text, error, c.codePage, false));
    EXPECT_EQ(Get("keep.txt"), "old content");
  }
  // Only keep.txt may be in the folder, so a failed write leaves no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(TextFileTest, WriteSimpleFailsWhenTheFileCannotBeWritten) {
  std::u16string error;
  EXPECT_FALSE(WriteTextFileSimple(Path("missing/t.txt"), u"x", error, 65001, true));
  EXPECT_EQ(error, u"No such file or directory");
  EXPECT_FALSE(WriteTextFileSimple(Path(""), u"x", error, 65001, true));
  EXPECT_EQ(error, u"Is a directory");
  EXPECT_TRUE(WriteTextFileSimple(Path("ok.txt"), u"x", error, 0, true));
  EXPECT_EQ(Get("ok.txt"), "x");  // code page 0 never writes a signature
}

TEST_F(TextFileTest, PathsAreUtf8OnDisk) {
  std::u16string error;
  const std::u16string path = Path("") + u"/caf\u00e9.txt";
  ASSERT_TRUE(WriteTextFileSimple(path, u"x", error, 65001, false));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "caf\xc3\xa9.txt"));
  // A lone high surrogate has no UTF-8 form, so this name cannot become a path.
  EXPECT_FALSE(WriteTextFileSimple(Path("") + u"/\xd800", u"x", error, 65001, false));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tarvolex
