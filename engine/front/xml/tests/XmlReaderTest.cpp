// The XML reader on texts: what each subset document reads as, entity
// decoding, and the texts it refuses.
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/front/xml/XMLIO.h"

namespace tarvolex {
namespace {

// A tree as one line: name[attr=value,...]{value} or name[...](children).
std::string Describe(const CXMLNode& node) {
  std::string text = ToUtf8(node.name);
  if (node.attributes.GetSize() > 0) {
    text += "[";
    for (int i = 0; i < node.attributes.GetSize(); ++i) {
      const CAttribute attribute = node.attributes.GetAt(i);
      if (i > 0) text += ",";
      text += ToUtf8(attribute.GetName()) + "=" + ToUtf8(attribute.GetValue());
    }
    text += "]";
  }
  // Value and children are written independently, so a node that wrongly held both would show both
  // and fail the comparison.
  if (!node.value.empty()) text += "{" + ToUtf8(node.value) + "}";
  if (node.children.GetSize() > 0) {
    text += "(";
    for (int i = 0; i < node.children.GetSize(); ++i) {
      if (i > 0) text += " ";
      // The recursion goes as deep as the tree, so this suits only the small trees of these tests.
      text += Describe(node.children.GetAt(i));
    }
    text += ")";
  }
  return text;
}

// One accepted text with its expected tree. For example, <a b="1"><c>x</c></a> is described as
// a[b=1](c{x}), and a document without a root element as the empty string.
struct ReadCase {
  const char* name;
  const char* text;  // UTF-8
  const char* tree;  // Describe of the root
};

class XmlReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(XmlReadTest, ReadsAs) {
  std::u16string text = FromUtf8(GetParam().text);
  XMLIO document;
  ASSERT_EQ(document.Parse(text), 1);
  EXPECT_EQ(Describe(document.GetRoot()), GetParam().tree);
}

// Trimming removes only literal blanks at the ends: a value written as "&#32;x&#9;" keeps its
// blank and tab. Entities that are unknown, malformed or outside Unicode stay as typed, so
// &#1234567890; comes back unchanged. The case name becomes part of the test name, so it must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Documents, XmlReadTest,
    ::testing::Values(
        ReadCase{"EmptyText", "", ""},
        ReadCase{"DeclarationAndCommentsOnly", "<?xml version=\"1.0\"?><!-- nothing -->", ""},
        ReadCase{"EndTagNameNotCompared", "<a>x</b>", "a{x}"},
        ReadCase{"BlanksInsideTags", "< a  b = \"1\" ></ a >", "a[b=1]"},
        ReadCase{"FirstOfDuplicateAttributesKept", "<a b = \"1\" b = \"2\"/>", "a[b=1]"},
        ReadCase{"AttributeValueTrimmed", "<a b=\"  x  \" c=\"   \"/>", "a[b=x,c=]"},
        ReadCase{"ValueTrimmed", "<a>  hello world  </a>", "a{hello world}"},
        ReadCase{"CommentInsideNameDropped", "<na<!-- x -->me/>", "name"},
        ReadCase{"CommentInsideValueDropped", "<a>one<!-- x --> two</a>", "a{one two}"},
        ReadCase{"ValueTakesEqualsSlashesAndQuotes", "<a>x=\"/y\"</a>", "a{x=\"/y\"}"},
        ReadCase{"BackslashQuoteStaysInAttribute", "<a b=\"x\\\"y\"/>", "a[b=x\\\"y]"},
        ReadCase{"NestedWithSpacing",
                 "<?xml version=\"1.0\"?>\r\n<project name=\"p\">\r\n\t<path>x</path>\r\n\t<e/>\r\n\t"
                 "<f k=\"v\"><g>1</g></f>\r\n</project>\r\n",
                 "project[name=p](path{x} e f[k=v](g{1}))"},
        ReadCase{"PredefinedEntities", "<a b=\"&quot;&amp;&apos;\">&lt;x&gt; &amp; &quot;q&quot; &apos;</a>",
                 "a[b=\"&']{<x> & \"q\" '}"},
        ReadCase{"CharacterReferences", "<a>&#65;&#x42;&#X43;&#x1F600;&#x416;</a>", "a{ABC\xF0\x9F\x98\x80\xD0\x96}"},
        ReadCase{"ReferencedBlanksAtTheEndsKept", "<a b=\"&#32;x&#9;\">&#x20; y &#10;</a>", "a[b= x\t]{  y \n}"},
        ReadCase{"TextWithoutEntitiesLiteral", "<a>AT&T &unknown; &#xZZ; &#; &#1234567890; &amp</a>",
                 "a{AT&T &unknown; &#xZZ; &#; &#1234567890; &amp}"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// One text that must be refused; there is no expected tree because a failed read leaves an empty
// root.
struct RefusedCase {
  const char* name;
  const char* text;
};

class XmlRefuseTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(XmlRefuseTest, DoesNotParse) {
  std::u16string text = FromUtf8(GetParam().text);
  XMLIO document;
  // The root gets a name first, so the last check proves that a failed Parse clears what the
  // document held before.
  document.GetRoot().SetName(u"old");
  EXPECT_EQ(document.Parse(text), 0);
  EXPECT_EQ(Describe(document.GetRoot()), "");
}

// Several cases sit right beside an accepted one. A line break after the declaration is fine when
// an element follows, but not at the end of the text. Blanks around text are trimmed, yet an
// element holding nothing but blanks is refused. A '>' in a value has to be written as &gt;, and
// an attribute without its closing quote takes the "/>" into its value.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlRefuseTest,
    ::testing::Values(RefusedCase{"TextAndChildrenMixed", "<a> text <b/></a>"},
                      RefusedCase{"BlanksOnlyBetweenTags", "<a> </a>"},
                      RefusedCase{"LineBreakAfterDeclarationOnly", "<?xml version=\"1.0\"?>\r\n"},
                      RefusedCase{"TwoRoots", "<a/><b/>"},
                      RefusedCase{"UnclosedElement", "<a><b></b>"},
                      RefusedCase{"GreaterThanInValue", "<a>x>y</a>"},
                      RefusedCase{"UnquotedAttribute", "<a b=1/>"},
                      RefusedCase{"UnterminatedAttribute", "<a b=\"1/>"},
                      RefusedCase{"UnterminatedComment", "<a><!-- x </a>"},
                      RefusedCase{"TextOutsideRoot", "x<a/>"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvolex
