// The code-generation request: files, their kinds and the target's settings.
#include <gtest/gtest.h>

#include "engine/codegen/SourceCodeInfo.h"

namespace tarvolex {
namespace {

// The table is keyed by the raw numbers 0 to 31, so the numbering of SourceFile::TYPE is pinned
// too: if two kinds with different rows swap values, the test fails. Extension and source flag are
// independent facts. Kind 16 has no default extension yet counts as source code, while 6 has
// ".vcproj" and does not.
TEST(SourceFileTest, ExtensionAndSourceCodeByKind) {
  struct Case {
    int type;
    const char16_t* extension;
    bool sourceCode;
  };
  const Case cases[] = {
      {0, u"", false},       {1, u".h", true},      {2, u".cpp", true},    {3, u".h", true},
      {4, u".cpp", true},    {5, u".h", true},      {6, u".vcproj", false}, {7, u".sln", false},
      {8, u".rc", false},    {9, u".h", true},      {10, u".cpp", true},   {11, u".h", true},
      {12, u".cpp", true},   {13, u".h", true},     {14, u".cs", true},    {15, u".cs", true},
      {16, u"", true},       {17, u"", false},      {18, u"", false},      {19, u"", true},
      {20, u".vb", true},    {21, u".vb", true},    {22, u"", true},       {23, u"", false},
      {24, u"", false},      {25, u"", true},       {26, u".java", false}, {27, u".java", false},
      {28, u"", false},      {29, u"", false},      {30, u"", false},      {31, u"", false},
  };
  for (const Case& c : cases) {
    const auto type = static_cast<SourceFile::TYPE>(c.type);
    // The loop does not stop at a mismatch, so the kind's number is streamed to tell which row
    // failed.
    EXPECT_EQ(SourceFile::GetDefaultFileExtensionForType(type), c.extension) << c.type;
    EXPECT_EQ(SourceFile::IsSourceCodeFile(type), c.sourceCode) << c.type;
  }
}

TEST(SourceFileTest, DefaultsCopyAndEquality) {
  SourceFile file;
  // The conversion of -2 to unsigned wraps, giving 4294967294 where unsigned has 32 bits. The
  // expected value needs the same cast to match.
  EXPECT_EQ(file.CodePage11(), static_cast<unsigned>(-2));
  EXPECT_EQ(file.Type(), 0);
  EXPECT_EQ(file.Cathegory(), 0);
  // Blanks, tabs and line ends are trimmed from both ends, so the stored name can be joined to a
  // folder path directly.
  file.SetName(u" \tParser.h \n");
  EXPECT_EQ(file.GetName(), u"Parser.h");

  file.SetText(u"text");
  file.Type() = SourceFile::CPP_PARSER_H;
  file.Exist() = 1;
  file.CodePage11() = 65001;
  SourceFile target;
  target.CodePage11() = 1200;
  target = file;
  EXPECT_EQ(target.CodePage11(), 1200u);  // the code page stays the target's
  EXPECT_EQ(target, file);                // and takes no part in equality

  target.ReadyToWrite() = 1;
  EXPECT_NE(target, file);
  // Assigning again brings ReadyToWrite back to the value in file, which leaves the text as the
  // one difference for the next check. That check also shows that text is compared with regard to
  // letter case.
  target = file;
  target.SetText(u"Text");
  EXPECT_NE(target, file);
}

// Builds an info whose files all have the same kind and differ by name alone. Equality tests can
// then vary the order or number of files, and the lookup by kind has several candidates to choose
// from.
CSourceCodeInfo InfoWithFiles(std::initializer_list<const char16_t*> names) {
  CSourceCodeInfo info;
  info.SetClassName(u"  Parser ");
  for (const char16_t* name : names) {
    SourceFile* file = info.AddNewSourceFile();
    file->SetName(name);
    file->Type() = SourceFile::CPP_PARSER_CPP;
  }
  return info;
}

TEST(SourceCodeInfoTest, DefaultsAndTrimmedNames) {
  CSourceCodeInfo info;
  EXPECT_EQ(info.GetTargetParserEncoding(), static_cast<unsigned>(-2));
  EXPECT_EQ(info.GetTestFileEncoding4TestProj(), static_cast<unsigned>(-2));
  EXPECT_EQ(info.GetTestProjTarget(), 0);
  info.SetClassName(u"  Parser ");
  info.SetCodeFolder(u" /src ");
  info.SetTestProjFolder(u"\t/test\n");
  EXPECT_EQ(info.GetClassNameW(), u"Parser");
  EXPECT_EQ(info.GetCodeFolder(), u"/src");
  EXPECT_EQ(info.GetTestProjFolder(), u"/test");
}

// Both infos start with the same class name and files, then b gets two flags, an encoding and a
// test path that a lacks. They still compare equal, so a caller cannot use this operator to notice
// a change in those settings. Files are compared position by position: the same two names in
// reverse order count as different.
TEST(SourceCodeInfoTest, EqualityIgnoresFlagsButNotFileOrder) {
  CSourceCodeInfo a = InfoWithFiles({u"a.cpp", u"b.cpp"});
  CSourceCodeInfo b = InfoWithFiles({u"a.cpp", u"b.cpp"});
  b.GenerateParserSource() = 1;
  b.GenerateTestProj() = 1;
  b.SetTargetParserEncoding(1200);
  b.SetTestFilePath4TestProj(u"/x");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, InfoWithFiles({u"b.cpp", u"a.cpp"}));
  EXPECT_NE(a, InfoWithFiles({u"a.cpp"}));
}

TEST(SourceCodeInfoTest, LastFileOfAKindAndDeepCopy) {
  CSourceCodeInfo info = InfoWithFiles({u"first.cpp", u"second.cpp"});
  ASSERT_NE(info.GetSourceFile(SourceFile::CPP_PARSER_CPP), nullptr);
  // Both files have this kind, and the one added last is returned. A kind that no file has gives
  // null, so callers must check before using the pointer.
  EXPECT_EQ(info.GetSourceFile(SourceFile::CPP_PARSER_CPP)->GetName(), u"second.cpp");
  EXPECT_EQ(info.GetSourceFile(SourceFile::CPP_PARSER_H), nullptr);

  info.GenerateTestProj() = 1;
  // A plain integer selects a file by position, while a SourceFile::TYPE value selects it by kind.
  // Index 0 is therefore "first.cpp" here.
  info.GetSourceFile(0)->CodePage11() = 65001;
  CSourceCodeInfo copy(info);
  EXPECT_EQ(copy, info);
  // Equality ignores this flag, so the comparison above would not notice if the copy lost it. The
  // code page below is checked separately for the same reason; copying an info carries it over,
  // unlike assigning one SourceFile to another.
  EXPECT_EQ(copy.GenerateTestProj(), 1);
  // The copy holds SourceFile objects of its own. Shared pointers would let the SetText below
  // change both infos, and they would still compare equal.
  EXPECT_NE(copy.GetSourceFile(0), info.GetSourceFile(0));
  EXPECT_EQ(copy.GetSourceFile(0)->CodePage11(), 65001u);
  copy.GetSourceFile(0)->SetText(u"changed");
  EXPECT_NE(copy, info);

  // Assigning NIL clears an info already in use: its files, its class name and also the flag that
  // equality leaves out.
  copy = CSourceCodeInfo::NIL;
  EXPECT_EQ(copy.GetSourceFileCount(), 0);
  EXPECT_EQ(copy.GetClassNameW(), u"");
  EXPECT_EQ(copy.GenerateTestProj(), 0);
}

}  // namespace
}  // namespace tarvolex
