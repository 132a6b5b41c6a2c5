// The reader's matcher of comments and processing instructions against the
// token objects compiled from Xml.grm, and documents that once took time
// quadratic in their size (Note [unterminated spans] in XmlSpanToken.h, the
// index of long attribute lists in XmlNode.h).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/front/xml/XMLIO.h"
#include "engine/front/xml/XmlParser.h"
#include "engine/front/xml/XmlSpanToken.h"

namespace tarvolex {
namespace {

TEST(XmlSpanTokenTest, MatchesWhatTheCompiledTokensMatch) {
  const std::vector<std::u16string> texts = {
      u"<!---->", u"<!-->", u"<!--->", u"<!-- a -- b --->", u"<!-- x -> y --> z -->", u"<!--",
      u"<!-- unterminated - -", u"<?\?>", u"<?>", u"<?x?\?>", u"<?x?y?>?>", u"<?", u"<? ?", u"<a><!-- c -->",
      u"x<?pi?><!--c-->",
  };
  Lexer compiled;
  const auto table = CXmlParser::GetLexTable();
  ASSERT_GT(compiled.Init(table.data(), static_cast<int>(table.size())), 0);
  Lexer replaced;
  ASSERT_GT(replaced.Init(table.data(), static_cast<int>(table.size())), 0);
  xml::InstallSpanTokens(replaced);
  for (int token : {0, 2}) {
    Token* original = compiled.GetAnalyser(token)->GetToken();
    Token* span = replaced.GetAnalyser(token)->GetToken();
    ASSERT_NE(original, span);
    std::vector<int> originalInts;
    std::vector<int> spanInts;
    original->Store(originalInts);
    span->Store(spanInts);
    EXPECT_EQ(spanInts, originalInts);
    for (const std::u16string& text : texts) {
      original->SetText(text.c_str(), static_cast<int>(text.size()));
      span->SetText(text.c_str(), static_cast<int>(text.size()));
      for (int offset = 0; offset <= static_cast<int>(text.size()); ++offset) {
        EXPECT_EQ(span->Match(offset), original->Match(offset))
            << "token " << token << " at " << offset << " of text " << std::string(text.begin(), text.end());
      }
    }
  }
}

TEST(XmlSpanTokenTest, ManyUnterminatedPrefixesReadInLinearTime) {
  // Each prefix is read as a start tag, as nothing terminates it.
  std::u16string text = u"<a>";
  for (int i = 0; i < 20000; ++i) text += u"<?b></?b><!--c></!--c>";
  text += u"</a>";
  XMLIO io;
  ASSERT_EQ(io.Parse(text), 1);
  EXPECT_EQ(io.GetRoot().children.GetSize(), 40000);
  EXPECT_EQ(io.GetRoot().children.GetAt(1).GetName(), u"!--c");
}

TEST(XmlSpanTokenTest, ManyAttributesReadInLinearTime) {
  constexpr int kCount = 100000;
  std::u16string text = u"<a";
  for (int i = 0; i < kCount; ++i) {
    std::u16string name;
    for (int n = i; n > 0 || name.empty(); n /= 26) name += static_cast<char16_t>(u'a' + n % 26);
    text += u" " + name + u"=\"v\" " + name + u"=\"duplicate\"";
  }
  text += u"/>";
  XMLIO io;
  ASSERT_EQ(io.Parse(text), 1);
  EXPECT_EQ(io.GetRoot().attributes.GetSize(), kCount);
  std::u16string value;
  ASSERT_EQ(io.GetRoot().GetAttrValue(u"bbb", value), 1);
  EXPECT_EQ(value, u"v");
}

}  // namespace
}  // namespace tarvolex
