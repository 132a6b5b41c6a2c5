// Placeholder replacement and the path helpers of the generator framework.
#include <gtest/gtest.h>

#include "engine/codegen/SourceCodeGenerator.h"

namespace tarvolex {
namespace {

using Generator = CSourceCodeGenerator;

TEST(PlaceholderTest, SplitOnInsertionPoint) {
  struct Case {
    const char16_t* text;
    const char16_t* point;
    bool found;
    const char16_t* before;
    const char16_t* after;
    const char16_t* prefix;
  };
  // The split is at the first match, with case respected. The prefix is the run of blanks and tabs
  // directly before the point, and it also stays in the text before: "a\n\t \tPOINT" gives "\t
  // \t", stopped by the line break, while "x\tyPOINT" gives none because 'y' touches the point. An
  // empty point is never found.
  const Case cases[] = {
      {u"POINT", u"POINT", true, u"", u"", u""},
      {u"PO", u"POINT", false, u"", u"", u""},  // shorter than the point: not the point
      {u"", u"POINT", false, u"", u"", u""},
      {u"x POINT", u"", false, u"", u"", u""},
      {u"no point here", u"POINT", false, u"", u"", u""},
      {u"a\n\t \tPOINT;\nPOINT", u"POINT", true, u"a\n\t \t", u";\nPOINT", u"\t \t"},
      {u"x\tyPOINT", u"POINT", true, u"x\ty", u"", u""},
      {u"point POINT", u"POINT", true, u"point ", u"", u" "},
  };
  for (const Case& c : cases) {
    // Without a match all three must come back empty, so none may keep this text.
    std::u16string before = u"stale", after = u"stale", prefix = u"stale";
    EXPECT_EQ(Generator::SplitOnInsertionPoint(c.text, c.point, before, after, prefix), c.found);
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(prefix, c.prefix);
  }
}

TEST(PlaceholderTest, ReplaceKeepsTheIndentationAndInsertsValuesOnce) {
  struct Case {
    const char16_t* source;
    const char16_t* value;
    const char16_t* first;  // ReplaceInsertionPoint
    const char16_t* all;    // ReplaceAllInsertionPoints
  };
  // The blanks before the placeholder are repeated after each line break of the value: "  P" with
  // "1\n2" becomes "  1\n  2". A placeholder inside an inserted value stays as it is, so "<P>"
  // does not expand again.
  const Case cases[] = {
      {u"{\n\t\tP\n}", u"a;\nb;\nc;", u"{\n\t\ta;\n\t\tb;\n\t\tc;\n}", u"{\n\t\ta;\n\t\tb;\n\t\tc;\n}"},
      {u"P P", u"<P>", u"<P> P", u"<P> <P>"},
      {u"PP", u"P", u"PP", u"PP"},
      {u"x", u"v", u"x", u"x"},
      {u"  P\nP", u"1\n2", u"  1\n  2\nP", u"  1\n  2\n1\n2"},
      {u"P", u"", u"", u""},
  };
  for (const Case& c : cases) {
    std::u16string result;
    Generator::ReplaceInsertionPoint(c.source, u"P", c.value, result);
    EXPECT_EQ(result, c.first);
    // Replacing all returns true even for the row "x", which has no placeholder. Replacing one
    // returns false there, so its result is checked apart, below.
    EXPECT_TRUE(Generator::ReplaceAllInsertionPoints(c.source, u"P", c.value, result));
    EXPECT_EQ(result, c.all);
  }
  std::u16string result = u"stale";
  EXPECT_FALSE(Generator::ReplaceInsertionPoint(u"abc", u"P", u"v", result));
  EXPECT_EQ(result, u"abc");
}

TEST(PlaceholderTest, FillTemplateReplacesInOnePass) {
  // Values are not searched again, and the longer of two placeholders
  // starting at one place wins, wherever it stands in the list.
  const std::u16string text = Generator::FillTemplate(
      u"#include \"INSTALLATION_INCLUDE_FOLDERx.h\" INCLUDE_FOLDER CLASS_NAME\n\tBODY;",
      {{u"INCLUDE_FOLDER", u"/inc/"},
       {u"INSTALLATION_INCLUDE_FOLDER", u"/opt/Include/"},
       {u"CLASS_NAME", u"INCLUDE_FOLDER"},
       {u"BODY", u"a\nb"}});
  // A placeholder needs no word boundary: the "x.h" directly after the folder name is kept. The
  // tab before BODY is repeated for its second line.
  EXPECT_EQ(text, u"#include \"/opt/Include/x.h\" /inc/ INCLUDE_FOLDER\n\ta\n\tb;");
}

TEST(PlaceholderTest, PathHelpers) {
  struct Case {
    const char16_t* folder;
    const char16_t* withSeparator;
  };
  // Outer blanks go and one '/' is added where missing. An empty folder stays empty and does not
  // turn into the root "/".
  const Case cases[] = {
      {u"/opt/x ", u"/opt/x/"}, {u" /opt/x/", u"/opt/x/"}, {u"", u""}, {u"rel", u"rel/"},
  };
  for (const Case& c : cases) EXPECT_EQ(Generator::AppendBackSlachIfNessesary(c.folder), c.withSeparator);
  EXPECT_EQ(Generator::BuildPath(u"/opt/x", u"Include"), u"/opt/x/Include");
  EXPECT_EQ(Generator::DoubleBackSlashes(u"C:\\x\\y"), u"C:\\\\x\\\\y");
  EXPECT_EQ(Generator::TrimClassName(u" Parser "), u" Parser ");
}

}  // namespace
}  // namespace tarvolex
