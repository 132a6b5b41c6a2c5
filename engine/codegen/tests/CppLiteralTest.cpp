// Texts written into generated C++: literals, comment lines and header names.
#include <gtest/gtest.h>

#include "engine/codegen/cpp/CppLiteral.h"

namespace tarvolex::cpp {
namespace {

TEST(CppLiteralTest, StringContent) {
  struct Case {
    std::u16string text;
    std::u16string literal;
  };
  const Case cases[] = {
      {u"/home/u/test.txt", u"/home/u/test.txt"},
      {u"a\"b\\c", u"a\\\"b\\\\c"},
      {u"l1\nl2\r\t", u"l1\\nl2\\r\\t"},
      {std::u16string(u"x\x01y\x7Fz"), u"x\\001y\\177z"},
      {u"what?" u"?!", u"what?\\?!"},
      {u"\u00E9\u4E2D\U0001F600", u"\u00E9\u4E2D\U0001F600"},  // UTF-8 source holds them as they are
      {std::u16string(1, char16_t(0xD800)) + u"1", u"\\355\\240\\2001"},  // lone high surrogate
      {u"a" + std::u16string(1, char16_t(0xDFFF)), u"a\\355\\277\\277"},   // lone low surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(CppStringContent(c.text), c.literal);
}

TEST(CppLiteralTest, CommentText) {
  struct Case {
    std::u16string text;
    std::u16string comment;
  };
  const Case cases[] = {
      {u"Expr : Expr + Expr", u"Expr : Expr + Expr"},
      {u"S : a\nb", u"S : a\\nb"},
      {u"S : \\", u"S : \\ ."},
      {u"S : \\  ", u"S : \\ ."},
      {u"S : x\r", u"S : x\\r"},
      {u"S : " + std::u16string(1, char16_t(0xDC00)), u"S : \uFFFD"},
      {u"S : \U0001F600", u"S : \U0001F600"},
      // The trigraph of a backslash (written "?\?/" here) ends no comment line.
      {u"S : ?\?/", u"S : ?\?/ ."},
      {u"S : ?\?/ ", u"S : ?\?/ ."},
      {u"S : ?\?/x ?\?=", u"S : ?\?/x ?\?="},
  };
  for (const Case& c : cases) EXPECT_EQ(CppCommentText(c.text), c.comment);
}

TEST(CppLiteralTest, TokenRowsAndHeaderNames) {
  const std::u16string rows = u"{ _T(\"a\"), _T(\"" + std::u16string(1, char16_t(0xD83D)) + u"\") }";
  EXPECT_EQ(EscapeTokenRowLiterals(rows), u"{ _T(\"a\"), _T(\"\\355\\240\\275\") }");
  EXPECT_EQ(EscapeTokenRowLiterals(u"{ _T(\"\U0001F600\") }"), u"{ _T(\"\U0001F600\") }");
  // No trigraph forms in a literal: the one of a backslash would escape the
  // closing quote.
  EXPECT_EQ(EscapeTokenRowLiterals(u"{ _T(\"?\?/\"), _T(\"?\?\?=\") }"),
            u"{ _T(\"?\\?/\"), _T(\"?\\?\\?=\") }");

  EXPECT_TRUE(IsValidHeaderName(u"/opt/tarvo lex/Include/"));
  EXPECT_FALSE(IsValidHeaderName(u"/opt/a\"b/"));
  EXPECT_FALSE(IsValidHeaderName(u"/opt/a\nb/"));
  EXPECT_FALSE(IsValidHeaderName(u"/opt/" + std::u16string(1, char16_t(0xD800))));
}

}  // namespace
}  // namespace tarvolex::cpp
