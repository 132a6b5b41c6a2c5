// Lexer::CalculateTextPos forwards and backwards, and CalculateTextInfo.
#include <gtest/gtest.h>

#include "engine/kernel/Kernel16.h"

namespace tarvolex {
namespace {

TEST(TextPos, ForwardsFromTheStart) {
  Lexer lexer;
  const std::u16string text = u"ab\ncd\n\nx";
  lexer.SetText(text.c_str());
  struct Case {
    int offset, line, column;
  };
  const Case cases[] = {{0, 1, 1}, {2, 1, 3}, {3, 2, 1}, {5, 2, 3}, {6, 3, 1}, {7, 4, 1}, {8, 4, 2}};
  for (const Case& c : cases) {
    TextPos position;
    lexer.CalculateTextPos(TextPos{0, 1, 1}, c.offset, position);
    EXPECT_EQ(position.offset, c.offset);
    EXPECT_EQ(position.line, c.line) << c.offset;
    EXPECT_EQ(position.column, c.column) << c.offset;
  }
}

TEST(TextPos, BackwardsAgreesWithForwards) {
  Lexer lexer;
  const std::u16string text = u"first\n\nthird line\nx\n";
  lexer.SetText(text.c_str());
  const int length = static_cast<int>(text.size());
  // All 21 x 21 pairs of known and wanted offset are tried, so the walk goes backwards, forwards
  // and nowhere, over the empty line and onto offset 20 after the final newline.
  for (int known = 0; known <= length; ++known) {
    TextPos knownPos;
    lexer.CalculateTextPos(TextPos{0, 1, 1}, known, knownPos);
    for (int offset = 0; offset <= length; ++offset) {
      TextPos expected;
      TextPos actual;
      lexer.CalculateTextPos(TextPos{0, 1, 1}, offset, expected);
      lexer.CalculateTextPos(knownPos, offset, actual);
      EXPECT_EQ(actual.line, expected.line) << known << " -> " << offset;
      EXPECT_EQ(actual.column, expected.column) << known << " -> " << offset;
    }
  }
}

TEST(TextPos, KnownPositionBeyondTheTextIsNotRead) {
  Lexer lexer;
  lexer.SetText(u"a\nb");
  TextPos position;
  // The text has three units, so a backward walk from 50 must not look at units 3 to 49.
  lexer.CalculateTextPos(TextPos{50, 2, 49}, 1, position);
  EXPECT_EQ(position.line, 1);
  EXPECT_EQ(position.column, 2);
  // Past the end, columns go on counting on the last line: it starts at offset 2, so offset 5
  // gives 5 - 2 + 1 = 4.
  lexer.CalculateTextPos(TextPos{0, 1, 1}, 5, position);
  EXPECT_EQ(position.line, 2);
  EXPECT_EQ(position.column, 4);
}

TEST(TextPos, TextInfoOfAToken) {
  Lexer lexer;
  lexer.SetText(u"x\n  yy");
  const TextInfo info = lexer.CalculateTextInfo(TextPos{0, 1, 1}, 4, 2);
  EXPECT_EQ(info.offset, 4);
  EXPECT_EQ(info.line, 2);
  EXPECT_EQ(info.column, 3);
  EXPECT_EQ(info.length, 2);
}

}  // namespace
}  // namespace tarvolex
