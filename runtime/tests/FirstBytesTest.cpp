// The 8-bit lexer rules tokens out by their first bytes and decides
// single-byte classes without matching; neither may change a match. Each
// token is matched at every offset of one text twice: through a lexer (with
// its first-byte sets) and as a bare token tree (without them).
#include "runtime/Kernel8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/kernel/testing/KernelBuilder.h"

namespace tarvort {
namespace {

using namespace kerneltest;

struct TreeCase {
  const char* name;
  TokenSpec token;
};

std::vector<TreeCase> TreeCases() {
  return {
      {"empty-able prefix, then a text", List({Loop(Char(' '), 0, kUnbounded), Str(u"ab")})},
      {"loop of a choice", Loop(Or({Char('a'), List({Char('\\'), Char('n')})}), 1, kUnbounded)},
      {"exclusion of single bytes", OrExt({Char('"'), Range(0, 0x1F)}, true)},
      {"exclusion of a text", OrExt({Str(u"ab"), Char('x')}, true)},
      {"first-match choice", Loop(OrExt({Str(u"ab"), Range('a', 'z')}, false), 1, kUnbounded)},
      {"word except a keyword", Ext(Loop(Range('a', 'z'), 1, kUnbounded), Str(u"if"))},
      {"case-free text", NcStr(u"If")},
      {"two texts", DoubleStr(u"ab", u"xy")},
      {"empty text", Str(u"")},
      {"empty loop", Loop(Char('a'), 0, 0)},
      {"optional high byte", List({Loop(Range(0xFFC0, 0xFFFF), 0, 1), Char('x')})},
      {"any character", AnyChar()},
      {"string body", List({Char('"'),
                            Loop(Or({OrExt({Char('"'), Char('\\'), Range(0, 0x1F)}, true),
                                     List({Char('\\'), DoubleChar('n', 't')})}),
                                 0, kUnbounded),
                            Char('"')})},
  };
}

TEST(FirstBytes8, FiltersNeverChangeAMatch) {
  const char text[] = "ab  ab\\n\"x\x01if ifx IF xy \xE9x \"a\\tb\" aab";
  const int length = static_cast<int>(std::strlen(text));
  for (const TreeCase& c : TreeCases()) {
    SCOPED_TRACE(c.name);
    LexerTableBuilder builder;
    builder.AddToken(c.token);
    builder.AddToken(EndOfFile());
    const std::vector<int> table = builder.Build();
    Lexer lexer;
    ASSERT_GT(lexer.Init(table.data(), static_cast<int>(table.size())), 0);
    lexer.SetText(text);
    auto bare = MakeToken<char>(c.token);
    ASSERT_TRUE(bare);
    bare->SetText(text, length);
    for (int offset = 0; offset <= length; ++offset) {
      EXPECT_EQ(lexer.GetMatchLength(0, offset), bare->Match(offset)) << "at " << offset;
    }
  }
}

}  // namespace
}  // namespace tarvort
