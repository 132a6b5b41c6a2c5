// Saving generated files: encodings by kind, line ends, atomic replacement.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/base/TextFile.h"
#include "engine/codegen/SourceFileWriter.h"
#include "engine/codegen/testing/GeneratedProject.h"
#include "platform/testing/RepoFile.h"

namespace tarvolex::codegen_test {
namespace {

namespace fs = std::filesystem;

using ::tarvolex::testing::ReadFileBytes;

SourceFile File(SourceFile::TYPE type, const std::u16string& name, const std::u16string& text) {
  SourceFile file;
  file.Type() = type;
  file.SetName(name);
  file.SetText(text);
  return file;
}

// The kind of file selects the encoding. In these rows the C++ sources get UTF-8 with a signature,
// CMakeLists.txt gets no signature, and the C# parser gets UTF-16 little-endian with one. A lone
// \n becomes \r\n, while an existing \r\n is not doubled.
TEST(SourceFileWriterTest, EncodingByKindAndCrLf) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::u16string dir = PathText(folder.path());
  struct Case {
    SourceFile::TYPE type;
    const char16_t* name;
    std::u16string text;
    std::string bytes;
  };
  // Some literals are split after a hex escape because the following "a" would otherwise be read
  // as another hex digit. The UTF-16 row passes its length, since its zero bytes would end the
  // string early: 2 signature bytes plus 3 units of 2 bytes make 8. In the solution row the
  // characters U+00EF, U+00BB and U+00BF come out as single bytes, so the text itself supplies the
  // signature.
  const Case cases[] = {
      {SourceFile::CPP_PARSER_CPP, u"P.cpp", u"// \u00E9\U0001F600\nx;\r\n", "\xEF\xBB\xBF// \xC3\xA9\xF0\x9F\x98\x80\r\nx;\r\n"},
      {SourceFile::CPP_TEST_STDAFX_H, u"StdAfx.h", u"a\n", "\xEF\xBB\xBF" "a\r\n"},
      {SourceFile::CPP_TEST_CMAKELISTS, u"CMakeLists.txt", u"a\n", "a\r\n"},
      {SourceFile::CS_PARSER, u"P.cs", u"a\n", std::string("\xFF\xFE" "a\0\r\0\n\0", 8)},
      {SourceFile::CPP_TEST_SLN, u"Test.sln", u"\u00EF\u00BB\u00BF\nM", "\xEF\xBB\xBF\r\nM"},
  };
  for (const Case& c : cases) {
    std::u16string error;
    ASSERT_TRUE(WriteGeneratedFile(dir, File(c.type, c.name, c.text), error)) << ToUtf8(error);
    EXPECT_TRUE(ReadFileBytes(folder.path() / ToUtf8(c.name)) == c.bytes) << ToUtf8(c.name);
  }
  // Reading a C++ file back finds its signature.
  std::u16string text;
  std::u16string error;
  int codePage = -1;
  bool signature = false;
  // The fallback page is 1252, so the reported 65001 must come from the signature in the file. The
  // text returns with \r\n after the first line too, because writing changed the line end and
  // reading does not change it back.
  ASSERT_TRUE(ReadTextFile(dir + u"/P.cpp", text, error, codePage, 1252, signature, true));
  EXPECT_EQ(codePage, 65001);
  EXPECT_TRUE(signature);
  EXPECT_EQ(text, u"// \u00E9\U0001F600\r\nx;\r\n");
}

// The user's code read back for an update is the code written, whether or not
// an editor kept the signature; bytes that are no UTF-8 are the ANSI page's.
TEST(SourceFileWriterTest, ReadingBackKeepsTheUsersCharacters) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
  };
  // UTF-8 is accepted for the whole file or not at all. In "\xC3\xBC \xC3" the first two bytes
  // form a valid character, but the last byte has no continuation, so all of them are read by the
  // ANSI page, giving three accented letters and a blank. C0 AF would be a two-byte form of "/",
  // which UTF-8 forbids, so it also falls back.
  const Case cases[] = {
      {"UTF-8 with signature", "\xEF\xBB\xBF// Gr\xC3\xBC\xC3\x9F" "e\r\n", u"// Gr\u00FC\u00DFe\r\n"},
      {"UTF-8 without signature", "// Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80\r\n", u"// Gr\u00FC\u00DFe \U0001F600\r\n"},
      {"ANSI", "// Gr\xFC\xDF" "e\r\n", u"// Gr\u00FC\u00DFe\r\n"},
      {"ANSI that starts like UTF-8", "// \xC3\xBC \xC3", u"// \u00C3\u00BC \u00C3"},
      {"overlong form", "// \xC0\xAF", u"// \u00C0\u00AF"},
      {"UTF-16 with signature", std::string("\xFF\xFE/\0\xFC\0", 6), u"/\u00FC"},
      {"ASCII", "x;\n", u"x;\n"},
  };
  for (const Case& c : cases) {
    const fs::path path = folder.path() / "P.cpp";
    // Every row reuses the same path, so the former content is truncated. The temporary stream
    // closes at the end of the statement, which puts the bytes in the file before it is read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    std::u16string text;
    std::u16string error;
    ASSERT_TRUE(ReadGeneratedFile(PathText(path), text, error)) << c.what;
    EXPECT_EQ(ToUtf8(text), ToUtf8(c.text)) << c.what;
  }
  std::u16string text;
  std::u16string error;
  EXPECT_FALSE(ReadGeneratedFile(PathText(folder.path() / "missing.cpp"), text, error));
  EXPECT_FALSE(error.empty());
}

// Each refused text follows a successful save under the same name. The old bytes can survive only
// if the conversion is checked before the target is replaced.
TEST(SourceFileWriterTest, FailedWriteKeepsTheOldFile) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::u16string dir = PathText(folder.path());
  std::u16string error;
  ASSERT_TRUE(WriteGeneratedFile(dir, File(SourceFile::CPP_TEST_VCPROJ, u"Test.vcproj", u"old"), error));
  // A character the ANSI page lacks, and a lone surrogate in UTF-8, cannot be written.
  EXPECT_FALSE(WriteGeneratedFile(dir, File(SourceFile::CPP_TEST_VCPROJ, u"Test.vcproj", u"new \u4E2D"), error));
  EXPECT_FALSE(error.empty());
  // The project file is saved in the ANSI page, so the three letters are the entire content, with
  // no signature ahead of them.
  EXPECT_EQ(ReadFileBytes(folder.path() / "Test.vcproj"), "old");
  ASSERT_TRUE(WriteGeneratedFile(dir, File(SourceFile::CPP_PARSER_H, u"P.h", u"old"), error));
  EXPECT_FALSE(WriteGeneratedFile(dir, File(SourceFile::CPP_PARSER_H, u"P.h", u"x" + std::u16string(1, char16_t(0xD800))),
                                  error));
  EXPECT_EQ(ReadFileBytes(folder.path() / "P.h"), "\xEF\xBB\xBFold");
  // The writer does not create the target folder; a missing one makes the call fail.
  EXPECT_FALSE(WriteGeneratedFile(dir + u"/missing", File(SourceFile::CPP_PARSER_H, u"P.h", u"x"), error));
}

}  // namespace
}  // namespace tarvolex::codegen_test
