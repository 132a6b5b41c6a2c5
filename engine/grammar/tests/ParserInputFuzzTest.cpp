// Hostile input text for the grammar compiler and the token-expression
// parser: code units outside ASCII (lone surrogates, control characters,
// non-characters), extreme lengths and deep nesting. Nothing may crash or
// hang; a refused grammar always queues an error, and a refused expression
// either queues one or reports where its syntax broke. The mutation tests of
// GrammarFuzzTest and LexExpParserTest stay within ASCII and short texts;
// these go beyond. Seeds are fixed so a failure replays.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/tokens/LexExpParser.h"
#include "engine/grammar/tokens/LexerExt.h"
#include "engine/grammar/testing/GrammarFileFixture.h"

namespace tarvolex::grammar_file_test {
namespace {

// Units a text editor would let through: controls, DEL, C1 controls, the
// byte-order mark, non-characters, both halves of a surrogate pair alone and
// letters of other scripts.
const char16_t kExoticUnits[] = {0x01,   0x07,   0x08,   0x0B,   0x0C,   0x1B,   0x1F,   0x7F,   0x85,
                                 0xA0,   0xAD,   0xFEFF, 0xFFFE, 0xFFFF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF,
                                 0x2028, 0x2029, 0x00E9, 0x0416, 0x4E2D, 0x05D0, 0x200B, 0x0301};

const char16_t* const kGrammarPieces[] = {
    u"%tokens", u"%rules", u"%production", u"%pragma", u"%definitions", u"%left", u"%prec", u"%error",
    u"%text",   u"%ignore", u";",         u":",       u"|",            u"(",     u")",     u"'",
    u"'a'",     u"A",       u"S",         u"\n",      u"\r",           u"\\",    u"{",     u"}",
    u"[",       u"]",       u"/*",        u"*/",      u"//",           u"\"",    u",",     u"0"};

class Random {
 public:
  explicit Random(unsigned seed) : m_random(seed) {}
  int Below(int bound) { return bound <= 0 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
  char16_t Exotic() { return kExoticUnits[Below(static_cast<int>(std::size(kExoticUnits)))]; }
  // A non-zero unit: mostly printable ASCII, often exotic, sometimes any.
  char16_t Unit() {
    switch (Below(4)) {
      case 0: return Exotic();
      case 1: return static_cast<char16_t>(1 + Below(0xFFFF));
      default: return static_cast<char16_t>(0x20 + Below(0x5F));
    }
  }

 private:
  std::mt19937 m_random;
};

std::u16string Repeat(const std::u16string& piece, int count) {
  std::u16string text;
  text.reserve(piece.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

class ParserInputFuzzTest : public GrammarFileTest {
 protected:
  // Compiles the text; a refusal must come with a queued error, and an
  // accepted grammar must give its tables as the facade would build them.
  void CompileOrExplain(const std::u16string& text, const std::string& where) {
    if (Compile(text)) {
      LexerExt lexer;
      (void)compiler().InitLexer(&lexer);
      DfaTable table;
      (void)compiler().InitDfaTable(&table);
      return;
    }
    bool error = false;
    for (const Diagnostic& message : QueuedMessages()) error = error || message.type == ErrMessage::kError;
    EXPECT_TRUE(error) << where << ": refused without an error";
  }
};

TEST_F(ParserInputFuzzTest, RandomUnitsNeverBreakTheCompiler) {
  Random random(20261231u);
  const std::u16string prefix = u"%tokens\n'a' A;\n'[b-z]+' B;\n%rules S\nS : A | S B ;\n";
  for (int round = 0; round < 300; ++round) {
    std::u16string text = round % 3 == 0 ? u"" : prefix;
    const int pieces = 1 + random.Below(60);
    for (int i = 0; i < pieces; ++i) {
      const size_t at = static_cast<size_t>(random.Below(static_cast<int>(text.size()) + 1));
      if (random.Below(2) == 0) {
        text.insert(at, kGrammarPieces[random.Below(static_cast<int>(std::size(kGrammarPieces)))]);
      } else {
        text.insert(at, 1, random.Unit());
      }
    }
    CompileOrExplain(text, "round " + std::to_string(round));
    if (HasFailure()) return;
  }
}

// The sample grammars with exotic units dropped into them: in quoted
// expressions, names, comments and between declarations.
TEST_F(ParserInputFuzzTest, ExoticUnitsInSampleGrammars) {
  Random random(4242u);
  const std::u16string samples[] = {ReadRepoFile("engine/grammar/tests/grammars/Calculator.grm"),
                                    ReadRepoFile("engine/grammar/tests/grammars/Json.grm")};
  for (int round = 0; round < 120; ++round) {
    std::u16string text = samples[round % 2];
    for (int edits = 1 + random.Below(3); edits > 0; --edits) {
      text.insert(static_cast<size_t>(random.Below(static_cast<int>(text.size()) + 1)), 1, random.Exotic());
    }
    CompileOrExplain(text, "round " + std::to_string(round));
    if (HasFailure()) return;
  }
}

// Extreme shapes: very long names and literals, deep nesting in expressions
// and rules, long rule chains, huge repeat counts, definitions that grow or
// refer to each other, unterminated comments.
TEST_F(ParserInputFuzzTest, ExtremeShapes) {
  const std::u16string longName = Repeat(u"x", 100000);
  std::u16string ruleChain;
  for (int i = 0; i < 1000; ++i) {
    ruleChain += u"R" + FromUtf8(std::to_string(i)) + u" : R" + FromUtf8(std::to_string(i + 1)) + u" | A ;\n";
  }
  std::u16string growingDefinitions = u"%definitions\nd0 '" + Repeat(u"ab", 32) + u"';\n";
  for (int i = 1; i <= 10; ++i) {
    growingDefinitions += u"d" + FromUtf8(std::to_string(i)) + u" '{d" + FromUtf8(std::to_string(i - 1)) +
                          u"}{d" + FromUtf8(std::to_string(i - 1)) + u"}';\n";
  }
  const struct {
    const char* name;
    std::u16string text;
  } cases[] = {
      {"long token name", Wrap(u"'a' " + longName + u";", u"S : " + longName + u";")},
      {"long rule name", Wrap(u"'a' A;", u"S : " + longName + u";\n" + longName + u" : A;")},
      {"long literal", Wrap(u"'" + Repeat(u"q", 5000) + u"' A;", u"S : A;")},
      {"long inline literal", Wrap(u"'a' A;", u"S : A '" + Repeat(u"\xD800", 50000) + u"';")},
      {"5000 open parentheses in an expression", Wrap(u"'" + Repeat(u"(", 5000) + u"a' A;", u"S : A;")},
      {"5000 nested groups in an expression",
       Wrap(u"'" + Repeat(u"(", 5000) + u"a" + Repeat(u")", 5000) + u"' A;", u"S : A;")},
      {"5000 open brackets in an expression", Wrap(u"'" + Repeat(u"[", 5000) + u"' A;", u"S : A;")},
      {"5000 alternatives in an expression", Wrap(u"'" + Repeat(u"a|", 5000) + u"b' A;", u"S : A;")},
      {"5000 open parentheses in a rule", Wrap(u"'a' A;", u"S : " + Repeat(u"(", 5000) + u"A;")},
      {"5000 alternatives in a rule", Wrap(u"'a' A;", u"S : " + Repeat(u"A |", 5000) + u"A;")},
      {"1000 chained rules", Wrap(u"'a' A;", u"S : R0;\n" + ruleChain + u"R1000 : A;")},
      {"huge repeat counts",
       Wrap(u"'a{2147483647}' A; 'b{99999999999}' B; 'c{5,2}' C; 'd{1000000}' D;", u"S : A | B | C | D;")},
      {"hexadecimal escape overflow", Wrap(u"'\\x" + Repeat(u"F", 40) + u"' A;", u"S : A;")},
      {"definitions that double ten times",
       growingDefinitions + u"%tokens\n'" + Repeat(u"{d10}", 5000) + u"' A;\n%rules S\nS : A;\n"},
      {"definitions that refer to each other",
       u"%definitions\na '{b}';\nb '{a}';\nc '{c}';\n%tokens\n'{a}' A;\n%rules S\nS : A;\n"},
      {"unterminated comment", u"%tokens\n'a' A;\n/*" + Repeat(u"*", 100000)},
      {"unterminated literal", u"%tokens\n'" + Repeat(u"\\'", 50000)},
      {"only line ends", Repeat(u"\r\n\r\x2028", 20000)},
      {"only exotic units", Repeat(u"\xFFFF\xD800\x01\xFEFF", 10000)},
  };
  for (const auto& c : cases) {
    CompileOrExplain(c.text, c.name);
  }
}

// Token expressions on their own, with what the existing expression tests
// leave out: units beyond ASCII, long expressions and nesting of every
// bracket kind. A refused expression has no result and either queues an
// error (a semantic problem) or reports a syntax error inside itself.
class ExpressionInputFuzzTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageQueue::Cleanup(); }
  void TearDown() override { MessageQueue::Cleanup(); }

  void ParseOrExplain(const std::u16string& expression, const std::string& where) {
    MessageQueue::Cleanup();
    CTokenArray list;
    {
      CLexExpParser parser;
      parser.SetText(expression.c_str());
      parser.SetExpressionCoord(ItemCoord(100, 5, 10, static_cast<int>(expression.size())));
      parser.SetTokenList(&list);
      if (parser.Parse()) {
        EXPECT_NE(parser.GetResult(), nullptr) << where;
        EXPECT_FALSE(parser.SemanticErrorDetected()) << where;
        // The tree stores as a lexer table would hold it.
        std::vector<int> stored;
        parser.GetResult()->Store(stored);
        EXPECT_FALSE(stored.empty()) << where;
        return;
      }
      EXPECT_EQ(parser.GetResult(), nullptr) << where;
      EXPECT_EQ(list.GetCount(), 0) << where;
      if (parser.SemanticErrorDetected()) {
        EXPECT_FALSE(MessageQueue::NoCriticalErrors()) << where << ": semantic error without a message";
      } else {
        const ItemCoord& at = parser.GetSyntaxErrorCoord();
        EXPECT_GE(at.offset, 100) << where;
        EXPECT_LE(at.offset, 100 + static_cast<int>(expression.size())) << where;
      }
    }
    // A refused or deleted result leaves nothing behind in the caller's list.
    EXPECT_EQ(list.GetCount(), 0) << where;
  }
};

TEST_F(ExpressionInputFuzzTest, RandomUnitsNeverBreakTheParser) {
  Random random(777u);
  const std::u16string syntax = u"[]()^-|{}?+*.\\x,0123456789'";
  for (int round = 0; round < 2000; ++round) {
    std::u16string expression;
    const int length = 1 + random.Below(round % 10 == 0 ? 400 : 24);
    for (int i = 0; i < length; ++i) {
      expression += random.Below(2) == 0 ? syntax[static_cast<size_t>(random.Below(static_cast<int>(syntax.size())))]
                                         : random.Unit();
    }
    ParseOrExplain(expression, "round " + std::to_string(round));
    if (HasFailure()) return;
  }
}

TEST_F(ExpressionInputFuzzTest, ExtremeShapes) {
  const struct {
    const char* name;
    std::u16string expression;
  } cases[] = {
      {"5000 open parentheses", Repeat(u"(", 5000) + u"a"},
      {"5000 close parentheses", u"a" + Repeat(u")", 5000)},
      {"5000 nested groups", Repeat(u"(", 5000) + u"a" + Repeat(u")", 5000)},
      {"5000 nested alternatives", Repeat(u"(a|", 5000) + u"b" + Repeat(u")", 5000)},
      {"5000 open brackets", Repeat(u"[", 5000)},
      {"bracket of 5000 carets", u"[" + Repeat(u"^", 5000) + u"]"},
      {"5000 alternatives", Repeat(u"a|", 5000) + u"b"},
      {"5000 quantifiers", u"a" + Repeat(u"+", 5000)},
      {"5000 counted repeats", u"a" + Repeat(u"{2}", 5000)},
      {"long literal", Repeat(u"ab", 5000)},
      {"long literal of lone surrogates", Repeat(u"\xDFFF\xD800", 5000)},
      {"long character class", u"[" + Repeat(u"a-z\xD800-\xDBFF", 1000) + u"]"},
      {"hexadecimal escape overflow", u"\\x" + Repeat(u"F", 40)},
      {"hexadecimal escape at the top of the range", u"\\xFFFF\\x10000\\xD800"},
      {"repeat count overflow", u"a{99999999999999999999}"},
      {"repeat range overflow", u"a{1,99999999999999999999}"},
      {"largest repeat count", u"a{2147483647}"},
      {"reversed repeat range", u"a{9,1}"},
      {"reversed range of surrogates", u"[\xDFFF-\xD800]"},
      {"escapes of exotic units", u"\\\xD800\\\xFFFF\\\x01"},
  };
  for (const auto& c : cases) {
    ParseOrExplain(c.expression, c.name);
  }
}

}  // namespace
}  // namespace tarvolex::grammar_file_test
