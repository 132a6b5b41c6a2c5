// The document model's trimming, duplicate and copy rules, and the writer's
// image of a tree.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/front/xml/XMLIO.h"
#include "engine/front/xml/XmlNode.h"

namespace tarvolex {
namespace {

TEST(XmlModelTest, ConstructorsKeepTextSettersTrimIt) {
  CAttribute attribute(u" n ", u" v ");
  EXPECT_EQ(attribute.GetName(), u" n ");
  EXPECT_EQ(attribute.GetValue(), u" v ");
  attribute.SetName(u"\t n \r\n");
  attribute.SetValue(u"  v w  ");
  EXPECT_EQ(attribute.GetName(), u"n");
  EXPECT_EQ(attribute.GetValue(), u"v w");
  EXPECT_EQ(attribute.GetImage(), u"n=\"v w\"");
  EXPECT_FALSE(CAttribute().IsValid());

  CXMLNode node(u" a ");
  EXPECT_EQ(node.GetName(), u" a ");
  node.SetName(u" a ");
  node.SetValue(u"\t x y \n");
  EXPECT_EQ(node.GetName(), u"a");
  EXPECT_EQ(node.GetValue(), u"x y");
  EXPECT_TRUE(node.IsValid());
}

TEST(XmlModelTest, AttributeNamesAreUniqueByTrimmedExactName) {
  CXMLNode node(u"a");
  EXPECT_EQ(node.AddAttr(u"k", u"first"), 1);
  EXPECT_EQ(node.AddAttr(u"k", u"second"), 0);
  EXPECT_EQ(node.AddAttr(u"K", u"other case"), 1);
  // The constructor keeps the blank in "k ", so it is Add that trims the new name before it looks
  // for a duplicate; -1 means nothing was added.
  EXPECT_EQ(node.attributes.Add(CAttribute(u"k ", u"spaced")), -1);
  EXPECT_EQ(node.attributes.GetSize(), 2);

  std::u16string value = u"untouched";
  EXPECT_EQ(node.GetAttrValue(u" k ", value), 1);
  EXPECT_EQ(value, u"first");
  value = u"untouched";
  EXPECT_EQ(node.GetAttrValue(u"missing", value), 0);
  // A name of blanks trims to nothing and finds no attribute. A failed lookup leaves the caller's
  // value as it was, which the next check relies on.
  EXPECT_EQ(node.GetAttrValue(u"  ", value), 0);
  EXPECT_EQ(value, u"untouched");
  EXPECT_EQ(node.attributes.GetImage(), u"k=\"first\" K=\"other case\"");

  // Assignment adds entry by entry, so it also drops duplicates.
  CAttributeArray withDuplicates;
  withDuplicates = node.attributes;
  EXPECT_EQ(withDuplicates.GetSize(), 2);
  // Self-assignment must not empty the list before its entries have been read.
  withDuplicates = withDuplicates;
  EXPECT_EQ(withDuplicates.GetSize(), 2);
}

// Long lists find names through an index; the rules must not change with it.
TEST(XmlModelTest, ShortAndLongAttributeListsFollowTheSameRules) {
  for (int size : {3, 40}) {
    SCOPED_TRACE(size);
    CAttributeArray list;
    for (int i = 0; i < size; ++i) {
      // For 40 entries the last letter runs from 'A' to 'h', through the punctuation between the
      // cases. All names stay distinct and free of blanks, so every first Add must succeed.
      const std::u16string name = u"n" + std::u16string(1, static_cast<char16_t>(u'A' + i));
      ASSERT_EQ(list.Add(CAttribute(name, u"first")), i);
      // The name differs from the stored one only by a leading blank, which the duplicate check
      // trims away.
      EXPECT_EQ(list.Add(CAttribute(u" " + name, u"second")), -1);
    }
    // Stored as given, so a trimmed name never finds it; no name finds "".
    EXPECT_EQ(list.Add(CAttribute(u" spaced ", u"v")), size);
    EXPECT_EQ(list.Add(CAttribute(u"", u"e")), size + 1);
    // Empty names do not count as duplicates of each other, so the second one gets an index of its
    // own.
    EXPECT_EQ(list.Add(CAttribute(u"", u"e")), size + 2);
    CAttribute found;
    EXPECT_EQ(list.GetAttr(u"spaced", found), 0);
    EXPECT_EQ(list.GetAttr(u"", found), 0);
    // The stored " spaced " is compared with its blanks, so the plain name is new to the list and
    // is appended.
    EXPECT_EQ(list.Add(CAttribute(u"spaced", u"w")), size + 3);
    ASSERT_EQ(list.GetAttr(u" nB", found), 1);
    EXPECT_EQ(found.GetValue(), u"first");
    list.RemoveAll();
    EXPECT_EQ(list.GetAttr(u"nB", found), 0);
    // The name must be free again after RemoveAll. A name index that kept its old entries would
    // make this Add return -1 instead of 0.
    EXPECT_EQ(list.Add(CAttribute(u"nB", u"again")), 0);
  }
}

TEST(XmlModelTest, GetAtOutsideTheListThrows) {
  CXMLNode node(u"a");
  node.AddAttr(u"k", u"v");
  node.children.Add(CXMLNode(u"c"));
  EXPECT_EQ(node.attributes.GetAt(0).GetName(), u"k");
  EXPECT_EQ(node.children.GetAt(0).GetName(), u"c");
  // With one entry in each list, -1 and 1 are the nearest indexes on either side of the valid
  // range.
  for (int index : {-1, 1}) {
    EXPECT_THROW(node.attributes.GetAt(index), std::invalid_argument);
    EXPECT_THROW(node.children.GetAt(index), std::invalid_argument);
  }
}

TEST(XmlModelTest, NodesByNameMatchExactly) {
  CXmlNodeArray list;
  CXMLNode first(u"item");
  first.SetValue(u"1");
  CXMLNode second(u"item");
  second.SetValue(u"2");
  list.Add(first);
  list.Add(second);
  list.Add(CXMLNode(u" spaced "));
  CXMLNode found(u"untouched");
  // Two nodes share this name; the one added first is returned.
  EXPECT_EQ(list.GetNodeByName(u"item", found), 1);
  EXPECT_EQ(found.GetValue(), u"1");
  // Unlike the attribute lookup, this one trims neither side and matches case, so only the exact "
  // spaced " finds the third node.
  EXPECT_EQ(list.GetNodeByName(u"spaced", found), 0);
  EXPECT_EQ(list.GetNodeByName(u"Item", found), 0);
  EXPECT_EQ(found.GetValue(), u"1");
  EXPECT_EQ(list.GetNodeByName(u" spaced ", found), 1);
}

TEST(XmlModelTest, CopiesAreDeepAndAssignmentFromOwnSubtreeIsSafe) {
  CXMLNode root(u"root");
  CXMLNode child(u"child");
  child.children.Add(CXMLNode(u"grandchild"));
  root.children.Add(child);

  CXMLNode copy = root;
  // Emptying the copy's list would also empty root's if the two shared their children.
  copy.children = CXmlNodeArray();
  EXPECT_EQ(root.children.GetSize(), 1);

  CXMLNode other(u"other");
  other = root;
  // Renaming the source after the assignment shows that other holds its own name.
  root.SetName(u"changed");
  EXPECT_EQ(other.GetName(), u"root");
  ASSERT_EQ(other.children.GetSize(), 1);
  EXPECT_EQ(other.children.GetAt(0).children.GetAt(0).GetName(), u"grandchild");

  // The source of both assignments lies inside the target.
  CXMLNode& own = other;
  own = own;
  EXPECT_EQ(own.children.GetSize(), 1);
  CXmlNodeArray& list = other.children;
  list = list;
  EXPECT_EQ(list.GetSize(), 1);
  CXMLNode subtree = other.children.GetAt(0);
  // The subtree was copied out first, so the whole old tree can be released while its former child
  // takes the root's place.
  other = subtree;
  EXPECT_EQ(other.GetName(), u"child");
  EXPECT_EQ(other.children.GetAt(0).GetName(), u"grandchild");
}

TEST(XmlWriterTest, WritesOneLinePerElementIndentedByTabs) {
  CXMLNode project(u"project");
  project.AddAttr(u"name", u"a");
  CXMLNode path(u"path");
  path.SetValue(u"x");
  project.children.Add(path);
  CXMLNode files(u"files");
  files.children.Add(CXMLNode(u"file"));
  project.children.Add(files);
  project.children.Add(CXMLNode(u""));  // nothing written for it
  EXPECT_EQ(project.GetImage(0),
            u"<project name=\"a\">\r\n"
            u"\t<path>x</path>\r\n"
            u"\t<files>\r\n"
            u"\t\t<file></file>\r\n"
            u"\t</files>\r\n"
            u"</project>\r\n");
  // The argument is the indentation depth of the outermost element, here two tabs.
  EXPECT_EQ(path.GetImage(2), u"\t\t<path>x</path>\r\n");
}

TEST(XmlWriterTest, ValueWinsOverChildrenAndEmptyNameWritesNothing) {
  CXMLNode both(u"a");
  both.SetValue(u"v");
  both.children.Add(CXMLNode(u"lost"));
  // An element is written with either text or children, since the reader refuses a mix of both;
  // with a value set, the child is left out.
  EXPECT_EQ(both.GetImage(0), u"<a>v</a>\r\n");

  CXMLNode unnamed;
  unnamed.SetValue(u"v");
  unnamed.AddAttr(u"k", u"v");
  unnamed.children.Add(CXMLNode(u"c"));
  EXPECT_EQ(unnamed.GetImage(0), u"");
}

TEST(XmlWriterTest, EscapesWhatTheReaderWouldReadDifferently) {
  CXMLNode node(u"a");
  // The field is set directly because SetValue would trim the blank and the tab at the ends, which
  // are part of what is tested.
  node.value = u" <x> & \"y\"\x01\xD800\t";
  node.AddAttr(u"path", u"C:\\a&b\\");
  node.AddAttr(u"q", u"\"quoted\" ");
  // Only blanks at the ends become references, as the reader would trim them. Likewise only the
  // last backslash is escaped: directly before the closing quote it would make the reader take
  // that quote into the value.
  EXPECT_EQ(node.GetImage(0),
            u"<a path=\"C:\\a&amp;b&#x5C;\" q=\"&quot;quoted&quot;&#x20;\">"
            u"&#x20;&lt;x&gt; &amp; &quot;y&quot;&#x1;&#xD800;&#x9;</a>\r\n");
}

TEST(XmlWriterTest, SetsOffNamesThatWouldReadAsSomethingElse) {
  const struct {
    const char16_t* name;
    const char16_t* image;
  } cases[] = {
      {u"a/", u"< a/ ></ a/ >\r\n"},
      {u"!--x", u"< !--x ></ !--x >\r\n"},
      {u"?pi", u"< ?pi ></ ?pi >\r\n"},
      {u"a/b", u"<a/b></a/b>\r\n"},
  };
  // Without the blank, "a/" would read as the empty element a, and the next two names could open a
  // comment or a processing instruction. A slash inside a name, as in a/b, needs no blank.
  for (const auto& c : cases) {
    EXPECT_EQ(CXMLNode(c.name).GetImage(0), c.image);
    std::u16string text = c.image;
    XMLIO io;
    ASSERT_EQ(io.Parse(text), 1);
    EXPECT_EQ(io.GetRoot().GetName(), c.name);
  }
}

// Copying, writing and freeing a tree deeper than any call stack holds
// (see Note [deep trees] in XmlNode.h).
TEST(XmlModelTest, DeepTreesNeedNoRecursion) {
  constexpr int kDepth = 100000;
  CXMLNode root(u"e");
  root.SetValue(u"leaf");
  for (int i = 1; i < kDepth; ++i) {
    CXMLNode parent(u"e");
    // The tree grows from the leaf outwards and is handed to each new parent. Copying it at every
    // step would take about five billion node copies for 100000 levels.
    parent.children.AddMoved(std::move(root));
    root = std::move(parent);
  }
  const CXMLNode copy = root;
  const std::u16string image = copy.GetImage(0);
  // Past depth 64 the lines are indented no further.
  const std::u16string deepLine = std::u16string(64, u'\t') + u"<e>leaf</e>\r\n";
  EXPECT_NE(image.find(deepLine + std::u16string(64, u'\t') + u"</e>\r\n"), std::u16string::npos);
  // These 13 characters are the last two lines: seven for the indented end tag and six for the
  // root's, each counting its line break.
  EXPECT_EQ(image.substr(image.size() - 13), u"\t</e>\r\n</e>\r\n");
  // A level has two lines of at most 64 tabs, a tag and a line break, about 70 characters each.
  // Indenting without a limit would need some ten billion tabs in all.
  EXPECT_LT(image.size(), static_cast<size_t>(kDepth) * 2 * 72);
}

}  // namespace
}  // namespace tarvolex
