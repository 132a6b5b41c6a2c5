// The run-time build's parse driver (namespace tarvort) runs the same tables
// over 8-bit text.
#include "runtime/Kernel8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/testing/MicroGrammars.h"
#include "engine/kernel/testing/RecordingParser.h"

namespace tarvort {
namespace {

using namespace kerneltest;

TEST(Parser8, ParsesCharText) {
  const MicroGrammar grammar = sum::Grammar();
  DataLedger ledger;
  {
    // The inner scope destroys the parser before the ledger is checked, so data it still held must
    // have been released too.
    RecordingParser<ParserBase> parser(&ledger);
    ASSERT_NO_FATAL_FAILURE(LoadGrammar(parser, grammar));
    parser.SetText("1 +\n23");
    EXPECT_TRUE(parser.Parse());
    // "T0@4+2" is token 0 at offset 4 with length 2, the "23" after the line feed. The end token
    // sits at offset 6 with length 0, and the last reduce covers all three items.
    EXPECT_EQ(parser.events,
              (Events{"T0@0+1", "S0", "T1@2+1", "R2(0+1)", "S1", "T0@4+2", "S0", "T2@6+0", "R1(0+1,2+1,4+2)", "A0"}));
    EXPECT_EQ(parser.tokens[2].line, 2);
    parser.SetText("1+");
    EXPECT_FALSE(parser.Parse());
    ASSERT_EQ(parser.errors.size(), 1u);
    EXPECT_EQ(parser.errors[0].expected, std::vector<int>{sum::kNum});
  }
  EXPECT_TRUE(ledger.EachReleasedOnce());
}

}  // namespace
}  // namespace tarvort
