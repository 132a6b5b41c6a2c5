/*
 * Checks how token names and aliases are written as string literals into generated C++, C#, Java
 * and Visual Basic code. Two small decoders read the escaped text back by the rules of the target
 * languages, so a result must be both a valid literal and equal to the original text. Fixed cases
 * pin the exact spelling, and random texts cover combinations. The last tests build a small
 * grammar and compare the complete rows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/testing/GrammarBuilder.h"

namespace tarvolex {
namespace {

using testing::GrammarBuilder;

// Control characters and line separators: several of them end the line inside a literal in at
// least one of the target languages.
bool MustNotStandRaw(char16_t c) { return c < 0x20 || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029; }
// Visual Basic accepts the curly double quotes as string delimiters too, so they need doubling
// like the straight one.
bool IsVbQuote(char16_t c) { return c == u'"' || c == 0x201C || c == 0x201D; }

// Reads the body of a C++, C# or Java string literal (between the quotes)
// with the escapes all three share; nothing when the body is not valid there.
std::optional<std::u16string> DecodeCLiteralBody(const std::u16string& body) {
  std::u16string text;
  for (size_t i = 0; i < body.size(); ++i) {
    char16_t c = body[i];
    if (c == u'"' || MustNotStandRaw(c)) return std::nullopt;
    if (c != u'\\') {
      text += c;
      continue;
    }
    if (++i == body.size()) return std::nullopt;
    switch (body[i]) {
      case u'\\': text += u'\\'; break;
      case u'"': text += u'"'; break;
      case u'n': text += u'\n'; break;
      case u'r': text += u'\r'; break;
      case u't': text += u'\t'; break;
      case u'b': text += u'\b'; break;
      case u'f': text += u'\f'; break;
      case u'u': {
        // At this point i is on the 'u', so the last digit is at i + 4 and must still lie inside
        // the body.
        if (i + 4 >= body.size()) return std::nullopt;
        const std::u16string hex = body.substr(i + 1, 4);
        // Lower-case hex digits are refused, which holds the encoder to one spelling.
        if (hex.size() != 4 || hex.find_first_not_of(u"0123456789ABCDEF") != std::u16string::npos) return std::nullopt;
        const char16_t value = static_cast<char16_t>(std::stoi(std::string(hex.begin(), hex.end()), nullptr, 16));
        // Java reads \u before the literal: the character must be allowed raw there.
        if (value == u'\n' || value == u'\r' || value == u'"' || value == u'\\') return std::nullopt;
        text += value;
        // Stops on the last digit; the loop's own increment moves past it.
        i += 4;
        break;
      }
      default: return std::nullopt;
    }
  }
  return text;
}

// Reads a Visual Basic expression of literals and ChrW calls joined by " & "
// (the body of a row's literal with its quotes around it).
std::optional<std::u16string> DecodeVbExpression(const std::u16string& expression) {
  std::u16string text;
  size_t i = 0;
  const size_t n = expression.size();
  while (true) {
    if (i < n && IsVbQuote(expression[i])) {
      ++i;
      while (true) {
        if (i == n) return std::nullopt;
        char16_t c = expression[i];
        if (MustNotStandRaw(c)) return std::nullopt;
        if (IsVbQuote(c)) {
          // A doubled quote stands for one character only when both are the same kind; otherwise
          // the first one closes the literal.
          if (i + 1 < n && expression[i + 1] == c) {
            text += c;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text += c;
        ++i;
      }
    } else if (expression.compare(i, 5, u"ChrW(") == 0) {
      size_t close = expression.find(u')', i);
      if (close == std::u16string::npos) return std::nullopt;
      // Skips the five characters of "ChrW(" and reads a decimal code.
      text += static_cast<char16_t>(std::stoi(std::string(expression.begin() + i + 5, expression.begin() + close)));
      i = close + 1;
    } else {
      return std::nullopt;
    }
    // The end is accepted only after an operand, so an expression that ends in " & " is refused.
    if (i == n) return text;
    if (expression.compare(i, 3, u" & ") != 0) return std::nullopt;
    i += 3;
  }
}

struct EscapeCase {
  std::u16string text;
  std::u16string cFamily;
  std::u16string visualBasic;
};

TEST(TokenImageEscapingTest, EveryTextBecomesAValidLiteralOfItself) {
  // The Visual Basic column is the text between the outer quotes, so a control character closes
  // the literal, joins a ChrW call and opens the literal again: a, newline, b becomes a" &
  // ChrW(10) & "b.
  const std::vector<EscapeCase> cases = {
      {u"abc", u"abc", u"abc"},
      {u"", u"", u""},
      {u"\"", u"\\\"", u"\"\""},
      {u"\\\"", u"\\\\\\\"", u"\\\"\""},  // an alias written '\"'
      {u"a\\", u"a\\\\", u"a\\"},         // backslash at the end
      {u"'", u"'", u"'"},
      {u"a\nb", u"a\\nb", u"a\" & ChrW(10) & \"b"},
      {u"\r\n", u"\\r\\n", u"\" & ChrW(13) & ChrW(10) & \""},
      {u"\t", u"\\t", u"\" & ChrW(9) & \""},
      {u"\x01z", u"\\u0001z", u"\" & ChrW(1) & \"z"},
      {std::u16string(1, u'\0'), u"\\u0000", u"\" & ChrW(0) & \""},
      {u"\u2028", u"\\u2028", u"\" & ChrW(8232) & \""},
      {u"\u201Cq\u201D", u"\u201Cq\u201D", u"\u201C\u201Cq\u201D\u201D"},
      {u"\u00E9\u4E2D", u"\u00E9\u4E2D", u"\u00E9\u4E2D"},
      {u"\\u0041", u"\\\\u0041", u"\\u0041"},  // no Java unicode escape by accident
  };
  for (const EscapeCase& row : cases) {
    const std::u16string c = Grammar::InsertBackSlashIfNessesary(row.text);
    const std::u16string vb = Grammar::DoubleSpecCharsIfNessesary(row.text);
    EXPECT_EQ(c, row.cFamily) << std::string(row.cFamily.begin(), row.cFamily.end());
    EXPECT_EQ(vb, row.visualBasic);
    EXPECT_EQ(DecodeCLiteralBody(c), row.text);
    EXPECT_EQ(DecodeVbExpression(u"\"" + vb + u"\""), row.text);
  }
}

TEST(TokenImageEscapingTest, RandomTextsRoundTrip) {
  // With a fixed seed and plain modulo instead of a library distribution, the same texts come up
  // in every run.
  std::mt19937 random(12345);
  const std::u16string alphabet = u"ab\"\\'\n\r\t\x01\x7F\u0085\u2028\u201C\u201D%{}";
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    // Lengths run from 0 to 7, so the empty text is covered as well.
    const int length = static_cast<int>(random() % 8);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    EXPECT_EQ(DecodeCLiteralBody(Grammar::InsertBackSlashIfNessesary(text)), text);
    EXPECT_EQ(DecodeVbExpression(u"\"" + Grammar::DoubleSpecCharsIfNessesary(text) + u"\""), text);
  }
}

TEST(TokenImageEscapingTest, InlineDecorationIsRemovedOnlyWithSomethingBehindIt) {
  EXPECT_EQ(Grammar::RemoveInlineDecorationIfAny(u"inline_tok_+"), u"+");
  // Stripping the bare prefix would leave an empty name.
  EXPECT_EQ(Grammar::RemoveInlineDecorationIfAny(u"inline_tok_"), u"inline_tok_");
  EXPECT_EQ(Grammar::RemoveInlineDecorationIfAny(u"plus"), u"plus");
  EXPECT_EQ(Grammar::RemoveInlineDecorationIfAny(u"xinline_tok_a"), u"xinline_tok_a");
}

class TokenImageRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageQueue::Cleanup();
    b.Token(u"quote", u"\"").Token(u"id");
    // The quote literal matches the alias of the declared token and adds no token; '+' matches
    // none and becomes an inline token behind the declared ones.
    b.Rule(u"S", {u"id", u"'\"'", u"'+'"});
    b.Build(u"S");
  }
  void TearDown() override { MessageQueue::Cleanup(); }
  GrammarBuilder b;
};

TEST_F(TokenImageRowsTest, CppImageHasOneRowPerTokenInIndexOrder) {
  EXPECT_EQ(b.grammar().GetFormatedTokenImages4CPP(),
            u"{ _T(\"quote\"), _T(\"\\\"\") },\n"
            u"{ _T(\"id\"), _T(\"\") },\n"
            u"{ _T(\"+\"), _T(\"+\") },\n"
            u"{ _T(\"_EOF_\"), _T(\"_EOF_\") }");
}

TEST_F(TokenImageRowsTest, CSharpJavaAndVisualBasicRows) {
  // The old entry must be gone afterwards: the call replaces the contents of the vector instead of
  // appending. The second call below relies on the same.
  std::vector<std::u16string> rows{u"stale"};
  b.grammar().GetFormatedTokenImages(rows);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"\"quote\", \"\\\"\"", u"\"id\", \"\"", u"\"+\", \"+\"",
                                               u"\"_EOF_\", \"_EOF_\""}));
  b.grammar().GetFormatedTokenImages4VB(rows);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"\"quote\", \"\"\"\"", u"\"id\", \"\"", u"\"+\", \"+\"",
                                               u"\"_EOF_\", \"_EOF_\""}));
}

}  // namespace
}  // namespace tarvolex
