// Bounded fuzz-style tests: truncated, mutated, random, very deep and very
// long inputs end in a result, never a crash or a hang, and whatever reads
// writes back to the same tree.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/front/xml/XMLIO.h"

namespace tarvolex {
namespace {

// The declaration is 21 characters long and the text ends in a line break after </project>. The
// truncation test derives both cut points from that shape, so an edit that adds a '>' before the
// declaration's end or after the root moves them.
const char16_t kDocument[] =
    u"<?xml version=\"1.0\"?>\r\n"
    u"<!-- a project -->\r\n"
    u"<project name=\"p &amp; q\" version = \"2\">\r\n"
    u"\t<fileinfo path=\"Grammar.grm\" type=\"1\"/>\r\n"
    u"\t<fileinfo path=\"TestFiles\\t1.txt\" type=\"3\"></fileinfo>\r\n"
    u"\t<code lang=\"cpp\"><folder>out &lt;1&gt;</folder><class>Parser</class></code>\r\n"
    u"</project>\r\n";

// What a text reads as, written out; empty when it does not parse.
std::u16string ReadImage(std::u16string text, int& result) {
  XMLIO io;
  result = io.Parse(text);
  // After a failed Parse the root is an unnamed, empty node, so the image is empty and callers
  // need result to tell failure from an empty document.
  return io.GetRoot().GetImage(0);
}

// Whatever parses, written and read again, gives the same tree.
void ExpectStableRoundTrip(const std::u16string& text) {
  int result = 0;
  const std::u16string image = ReadImage(text, result);
  if (result == 0 || image.empty()) return;
  int again = 0;
  // Images are compared, not the source text, because the first read already drops comments, outer
  // blanks and the original layout.
  EXPECT_EQ(ReadImage(image, again), image);
  EXPECT_EQ(again, 1);
}

TEST(XmlMalformedTest, TruncatedDocumentsParseOnlyAsDeclarationOrOnceTheRootIsClosed) {
  const std::u16string full = kDocument;
  const size_t declarationEnd = full.find(u'>') + 1;
  const size_t rootClosed = full.rfind(u'>') + 1;
  for (size_t length = 0; length <= full.size(); ++length) {
    SCOPED_TRACE(length);
    int result = 0;
    (void)ReadImage(full.substr(0, length), result);
    // Lengths 22 and 23 must fail: a declaration followed by only a line break is refused. The
    // last three lengths pass, as only "\r\n" follows the closed root.
    EXPECT_EQ(result, length == 0 || length == declarationEnd || length >= rootClosed ? 1 : 0);
  }
}

TEST(XmlMalformedTest, MutatedDocumentsNeverCrashAndRoundTrip) {
  const std::u16string alphabet = u"<>/=\"'&;#x!-? \t\r\na1\\\xD800\xDC00\x01\xFFFF";
  // The fixed seed repeats the same edits in every run, so the traced iteration number is enough
  // to reproduce a failure.
  std::mt19937 random(15);
  for (int iteration = 0; iteration < 3000; ++iteration) {
    std::u16string text = kDocument;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % text.size();
      // One edit in four draws from 1 to 0xFFFE, so NUL is never inserted; the others draw markup
      // characters, blanks, lone surrogates and control codes.
      const char16_t c = random() % 4 == 0 ? static_cast<char16_t>(1 + random() % 0xFFFE)
                                           : alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0: text[at] = c; break;
        case 1: text.insert(at, 1, c); break;
        default: text.erase(at, 1 + random() % 8); break;
      }
      if (text.empty()) text = u"<";
    }
    SCOPED_TRACE(iteration);
    ExpectStableRoundTrip(text);
  }
}

TEST(XmlMalformedTest, BinaryJunkFails) {
  std::mt19937 random(7);
  for (int iteration = 0; iteration < 200; ++iteration) {
    std::u16string text(4096, u' ');
    for (char16_t& c : text) c = static_cast<char16_t>(1 + random() % 0xFFFF);
    int result = 0;
    (void)ReadImage(text, result);
    EXPECT_EQ(result, 0);
  }
}

// Writing such a tree is covered by XmlModelTest.DeepTreesNeedNoRecursion.
TEST(XmlMalformedTest, HundredThousandLevelsRead) {
  constexpr int kDepth = 100000;
  std::u16string open;
  std::u16string close;
  for (int i = 0; i < kDepth; ++i) {
    open += u"<e>";
    close += u"</e>";
  }
  std::u16string balanced = open + u"leaf" + close;
  XMLIO io;
  ASSERT_EQ(io.Parse(balanced), 1);
  const CXMLNode* node = &io.GetRoot();
  int depth = 1;
  CXMLNode child;
  // Two steps down are enough, since each one copies a subtree of nearly 100000 levels. From the
  // second step on, node points at child itself, which is then replaced by its own first child.
  while (node->children.GetSize() == 1 && depth < 3) {
    child = node->children.GetAt(0);
    node = &child;
    ++depth;
  }
  EXPECT_EQ(depth, 3);

  // Dropping four characters removes one "</e>", leaving 99999 end tags for 100000 start tags.
  std::u16string unbalanced = open + u"leaf" + close.substr(4);
  EXPECT_EQ(io.Parse(unbalanced), 0);
  std::u16string unclosed = open;
  EXPECT_EQ(io.Parse(unclosed), 0);
}

TEST(XmlMalformedTest, FiftyMegabyteAttribute) {
  constexpr size_t kLength = 50u << 20;
  std::u16string text = u"<a b=\"";
  text.append(kLength, u'x');
  text += u"\"/>";
  XMLIO io;
  ASSERT_EQ(io.Parse(text), 1);
  std::u16string value;
  ASSERT_EQ(io.GetRoot().GetAttrValue(u"b", value), 1);
  EXPECT_EQ(value.size(), kLength);

  // The three characters cut off are the closing quote, the slash and '>', so the value runs to
  // the end of the text.
  text.resize(text.size() - 3);  // no closing quote
  EXPECT_EQ(io.Parse(text), 0);
}

}  // namespace
}  // namespace tarvolex
