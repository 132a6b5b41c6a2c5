// The run-time build of the kernel (namespace tarvort) lexes 8-bit text with
// the same tables as the engine.
#include "runtime/Kernel8.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/kernel/testing/KernelBuilder.h"

namespace tarvort {
namespace {

using namespace kerneltest;

static_assert(std::is_same_v<Lexer::Token::Char, char>);

// Tokens are numbered in the order of the AddToken calls, and the tests use those numbers as
// literals; a token inserted in the middle would shift them.
std::vector<int> KeywordTable(int version) {
  LexerTableBuilder b;
  const int letter = b.AddToken(Range('a', 'z'));                       // 0
  b.AddToken(Loop(Range('a', 'z'), 1, kUnbounded));                     // 1 identifier
  const int keyword = b.AddToken(Str(u"if"));                           // 2
  const int blank = b.AddToken(Char(' '));                              // 3
  // The byte 0xE9 read as a signed char is -23, which is 0xFFE9 in 16 bits.
  b.AddToken(Char(0xFFE9));  // 4 e acute, as the engine writes it for a single-byte page
  b.AddToken(NcStr(u"\u00E9T\u00E9"));                                  // 5
  b.AddToken(EndOfFile());                                              // 6
  b.Ignore(blank).CharSet(keyword, letter).Version(version);
  return b.Build();
}

TEST(Lexer8, LexesCharTextWithTheEngineTables) {
  const std::vector<int> table = KeywordTable(4);
  Lexer lexer;
  ASSERT_EQ(lexer.Init(table.data(), static_cast<int>(table.size())), static_cast<int>(table.size()));
  const char text[] = "iffy if \xE9 \xE9t\xE9";
  lexer.SetText(text);
  // Blank (3) is left out of the row: it is an ignored token, skipped between the others and never
  // expected in the results.
  auto row = MakeRowForTokens({1, 2, 4, 5, 6});
  std::vector<std::vector<int>> found;
  while (lexer.SearchForToken(row.get(), true)) {
    std::vector<int> tokens;
    for (int i = 0; i < lexer.FoundTokenCells().GetCount(); ++i) {
      tokens.push_back(lexer.FoundTokenCells().GetAt(i)->GetToken());
    }
    found.push_back(tokens);
    int start = 0;
    int length = 0;
    lexer.GetTokenInfo(start, length);
    // End of file matches with length 0; accepting it would not move the lexer on, so the loop
    // ends here.
    if (length == 0) {
      break;
    }
    lexer.AcceptToken();
  }
  // "iffy" is an identifier of four characters, longer than the keyword's two. "if" fits both
  // tokens at equal length, and the keyword comes first. The last word matches token 5 with three
  // bytes, against one for token 4.
  EXPECT_EQ(found, (std::vector<std::vector<int>>{{1}, {2, 1}, {4}, {5}, {6}}));

  TextPos position;
  // No line feed lies in the first five characters, so the column goes from 1 to 6.
  lexer.CalculateTextPos(TextPos{0, 1, 1}, 5, position);
  EXPECT_EQ(position.column, 6);
}

// A refused table makes Init return 0, where success returns the table's length, and leaves the
// lexer without tokens.
TEST(Lexer8, RunTimeReadsOnlyVersion4) {
  for (int version : {3, 5}) {
    const std::vector<int> table = KeywordTable(version);
    Lexer lexer;
    EXPECT_EQ(lexer.Init(table.data(), static_cast<int>(table.size())), 0) << version;
    EXPECT_EQ(lexer.GetTokenCount(), 0);
  }
}

TEST(Lexer8, Utf16BuildOfTheRunTime) {
  const std::vector<int> table = KeywordTable(4);
  LexerT<char16_t> lexer;
  ASSERT_GT(lexer.Init(table.data(), static_cast<int>(table.size())), 0);
  // In 16-bit text case folding reaches beyond ASCII: the final capital matches the small letter
  // of token 5.
  lexer.SetText(u"\u00E9t\u00C9");
  auto row = MakeRowForTokens({4, 5});
  ASSERT_TRUE(lexer.SearchForToken(row.get(), false));
  EXPECT_EQ(lexer.FoundTokenCells().GetAt(0)->GetToken(), 5);
}

}  // namespace
}  // namespace tarvort
