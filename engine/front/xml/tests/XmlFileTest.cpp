// XML files: the bytes the writer saves, the encodings the reader accepts,
// round trips of trees with every kind of awkward text, and failed saves.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/front/xml/XMLIO.h"

namespace tarvolex {
namespace {

// Gives each test a new temporary folder and removes it with its contents afterwards, so the tests
// share no files and may reuse names.
class XmlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-xml-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so the string must be writable and
    // holds the real folder name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::u16string Path(const char* name) const { return FromUtf8((folder_ / name).string()); }
  // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the end of
  // the statement, so the file is complete when Put returns.
  void Put(const char* name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string Get(const char* name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder_;
};

// A project-like tree whose texts need escaping, lie outside the ANSI code
// page, or carry white space at their ends.
CXMLNode AwkwardTree() {
  CXMLNode project(u"project");
  project.AddAttr(u"name", u"R&D <\"alpha\"> 'β'");
  // Ends in a backslash, the case that the attribute escaping treats separately.
  project.AddAttr(u"folder", u"C:\\Проекты\\文法\\");
  CXMLNode path(u"path");
  // The &c; and &amp; here are literal text and must come back undecoded; the blanks and the tab
  // at the ends must survive trimming.
  path.value = u"  ../a<b>&c;&amp; \"x\"\t";
  project.children.Add(path);
  CXMLNode code(u"code");
  code.AddAttr(u"target", u"\xD83D\xDE00 emoji");
  CXMLNode text(u"text");
  // A control character and a lone surrogate, which can reach a UTF-8 file only as numeric
  // references.
  text.value = u"line 1\r\nline 2\x01\xDC00";
  code.children.Add(text);
  code.children.Add(CXMLNode(u"empty"));
  project.children.Add(code);
  return project;
}

TEST_F(XmlFileTest, SavesUtf8WithDeclarationCrLfAndTabs) {
  CXMLNode project(u"project");
  project.AddAttr(u"name", u"Проект");
  CXMLNode path(u"path");
  path.SetValue(u"x");
  project.children.Add(path);
  XMLIO io;
  ASSERT_EQ(io.SaveFile(Path("p.vproj"), project), 1);
  // Compares raw bytes, which pins the declaration, the CR LF line ends, one tab per level and the
  // UTF-8 form of the attribute value.
  EXPECT_EQ(Get("p.vproj"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<project name=\"\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82\">\r\n"
            "\t<path>x</path>\r\n"
            "</project>\r\n");
}

TEST_F(XmlFileTest, AwkwardTextsRoundTrip) {
  const CXMLNode original = AwkwardTree();
  XMLIO writer;
  CXMLNode toSave = original;
  ASSERT_EQ(writer.SaveFile(Path("a.xml"), toSave), 1);

  XMLIO reader;
  CXMLNode read;
  ASSERT_EQ(reader.ParseFile(Path("a.xml"), read), 1);
  // Equal images could still hide an error common to both, so the values are also compared one by
  // one with literals below.
  EXPECT_EQ(read.GetImage(0), original.GetImage(0));
  std::u16string value;
  ASSERT_EQ(read.GetAttrValue(u"name", value), 1);
  EXPECT_EQ(value, u"R&D <\"alpha\"> 'β'");
  ASSERT_EQ(read.GetAttrValue(u"folder", value), 1);
  EXPECT_EQ(value, u"C:\\Проекты\\文法\\");
  EXPECT_EQ(read.children.GetAt(0).value, u"  ../a<b>&c;&amp; \"x\"\t");
  const CXMLNode code = read.children.GetAt(1);
  ASSERT_EQ(code.GetAttrValue(u"target", value), 1);
  EXPECT_EQ(value, u"\xD83D\xDE00 emoji");
  EXPECT_EQ(code.children.GetAt(0).value, u"line 1\r\nline 2\x01\xDC00");
  EXPECT_EQ(code.children.GetAt(1).GetName(), u"empty");
  // The reader must still hold the whole tree itself after giving the caller's element its
  // content.
  EXPECT_EQ(reader.GetRoot().GetImage(0), original.GetImage(0));
}

TEST_F(XmlFileTest, ReadsEveryEncodingItMayMeet) {
  // The UTF-16 entries pass their length, 18 and 16 bytes, because a plain literal would end at
  // its first zero byte. In the ansi entry 0xE9 followed by a blank is not valid UTF-8, so the
  // bytes have to be read through the code page, where 0x80 is the euro sign.
  const struct {
    const char* name;
    std::string bytes;
    std::u16string value;
  } cases[] = {
      {"utf8", "<a>\xD0\x96\xE6\x96\x87</a>", u"Ж文"},
      {"utf8-signature", "\xEF\xBB\xBF<a>\xD0\x96</a>", u"Ж"},
      {"ansi", "<a>Caf\xE9 \x80</a>", u"Café €"},
      {"utf16-signature", std::string("\xFF\xFE<\0a\0>\0\x16\x04<\0/\0a\0>\0", 18), u"Ж"},
      {"utf16-unmarked", std::string("<\0a\0>\0x\0<\0/\0a\0>\0", 16), u"x"},
  };
  for (const auto& c : cases) {
    // Names the failing encoding in the test output.
    SCOPED_TRACE(c.name);
    Put(c.name, c.bytes);
    XMLIO io;
    CXMLNode root;
    ASSERT_EQ(io.ParseFile(Path(c.name), root), 1);
    EXPECT_EQ(root.GetName(), u"a");
    EXPECT_EQ(root.GetValue(), c.value);
  }
}

TEST_F(XmlFileTest, FailedReadOrParseLeavesTheCallersElement) {
  // The element b is never closed, so this is a syntax error and not a read error like the missing
  // file.
  Put("bad.xml", "<a><b></a>");
  XMLIO io;
  CXMLNode root(u"kept");
  EXPECT_EQ(io.ParseFile(Path("missing.xml"), root), 0);
  EXPECT_EQ(io.ParseFile(Path("bad.xml"), root), 0);
  EXPECT_EQ(root.GetName(), u"kept");
  EXPECT_EQ(io.GetRoot().GetName(), u"");

  // An empty file counts as a success, unlike the two cases above: the caller's element is
  // replaced by one without a name.
  Put("empty.xml", "");
  EXPECT_EQ(io.ParseFile(Path("empty.xml"), root), 1);
  EXPECT_EQ(root.GetName(), u"");
}

// An element without a name must be saved as something that reads back as an empty document; the
// name "kept" shows that the read really replaced the caller's element.
TEST_F(XmlFileTest, AnEmptyElementSavedReadsBackEmpty) {
  XMLIO io;
  CXMLNode empty;
  ASSERT_EQ(io.SaveFile(Path("empty.xml"), empty), 1);
  CXMLNode root(u"kept");
  EXPECT_EQ(io.ParseFile(Path("empty.xml"), root), 1);
  EXPECT_EQ(root.GetName(), u"");
}

TEST_F(XmlFileTest, FailedSaveLeavesTheOldFileWhole) {
  const std::string old = "<?xml version=\"1.0\"?>\r\n<old></old>\r\n";
  Put("p.vproj", old);
  XMLIO io;
  // A name is written as it is, and a lone surrogate has no UTF-8 form.
  CXMLNode unwritable(u"bad\xD800");
  unwritable.SetValue(u"new content");
  EXPECT_EQ(io.SaveFile(Path("p.vproj"), unwritable), 0);
  // The old bytes must be intact although the save had been given new content.
  EXPECT_EQ(Get("p.vproj"), old);

  // A folder in the target's place must make the save fail and must not be replaced.
  std::filesystem::create_directory(folder_ / "folder");
  CXMLNode fine(u"fine");
  EXPECT_EQ(io.SaveFile(Path("folder"), fine), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "folder"));
  // The parent folder does not exist. The count of 2 below stands for p.vproj and folder; a
  // temporary file left by one of the failed saves would raise it.
  EXPECT_EQ(io.SaveFile(Path("missing/p.vproj"), fine), 0);
  // Nothing but the old file and the folder is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
}

}  // namespace
}  // namespace tarvolex
