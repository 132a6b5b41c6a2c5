// The run-time build runs the same trial parses over 8-bit text.
#include "runtime/Kernel8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/testing/MicroGrammars.h"
#include "engine/kernel/testing/RecordingParser.h"

namespace tarvort {
namespace {

using namespace kerneltest;

// Each case loads its own grammar into a fresh parser and compares the whole event list, so a
// reordered, missing or extra event fails even when the parse result is right.
TEST(ParserTrial8, SameSearchAsTheEngine) {
  struct Case {
    const char* name;
    MicroGrammar grammar;
    const char* text;
    bool result;
    Events events;
  };
  // The numbers in an event are offset+length. In "do x" the tokens lie at 0+2 and 3+1, the last
  // token is empty at 4+0, and R2(0+2,3+1) lists the places of the two items it reduces.
  const Case cases[] = {
      {"second candidate", candidates::Grammar(4), "do x", true,
       {"C2", "T0@0+2", "S0", "T0@3+1", "S0", "T3@4+0", "R2(0+2,3+1)", "A0"}},
      {"second GLR alternative", glr::Grammar(), "axz", true,
       {"T0@0+1", "S0", "T1@1+1", "R3(0+1)", "S1", "T3@2+1", "S3", "T4@3+0", "R2(0+1,1+1,2+1)", "A0"}},
      {"text token", text::Grammar(), "a end end", true,
       {"T2@0+6", "S2", "T0@6+3", "S0", "T1@9+0", "R1(0+6,6+3)", "A0"}},
      {"error recovery", recovery::Grammar(), "x; 1;", true,
       {"E0@0[0] rec", "T3@0+1", "S3", "T1@1+1", "S1", "T0@3+1", "R4(0+1,1+1)", "R2(0+2)", "S0", "T1@4+1", "S1",
        "T2@5+0", "R3(3+1,4+1)", "R1(0+2,3+2)", "A0"}},
  };
  for (const Case& c : cases) {
    DataLedger ledger;
    {
      // The parser lives in an inner block so that it is destroyed before the ledger is checked;
      // data it still held after the parse is then counted too.
      RecordingParser<ParserBase> parser(&ledger);
      ASSERT_NO_FATAL_FAILURE(LoadGrammar(parser, c.grammar));
      parser.SetText(c.text);
      EXPECT_EQ(parser.Parse(), c.result) << c.name;
      EXPECT_EQ(parser.events, c.events) << c.name;
    }
    EXPECT_TRUE(ledger.EachReleasedOnce()) << c.name;
  }
}

// A text nested far deeper than any grammar file: the stack grows, the
// search for an error deep inside keeps its choices small, and every item's
// data is released once.
TEST(ParserTrial8, DeepNesting) {
  constexpr int kDepth = 50'000;
  struct Case {
    const char* name;
    char inner;
    bool recovers;
  };
  const Case cases[] = {{"well formed", 'x', false}, {"an error inside", 'y', true}};
  for (const Case& c : cases) {
    // 100,001 characters, with the inner one at offset 50,000, which is where the error for 'y'
    // must be reported.
    const std::string text = std::string(kDepth, '(') + c.inner + std::string(kDepth, ')');
    DataLedger ledger;
    {
      RecordingParser<ParserBase> parser(&ledger);
      ASSERT_NO_FATAL_FAILURE(LoadGrammar(parser, nest::Grammar()));
      parser.SetText(text.c_str());
      EXPECT_TRUE(parser.Parse()) << c.name;
      // Both cases expect 50,001 reduces, so recovery may neither lose nor add one.
      EXPECT_EQ(parser.reduces, kDepth + 1) << c.name;
      // This check must stop the test on failure, because errors[0] is read next.
      ASSERT_EQ(parser.errors.size(), c.recovers ? 1u : 0u) << c.name;
      if (c.recovers) {
        EXPECT_TRUE(parser.errors[0].recoverable);
        EXPECT_EQ(parser.errors[0].info.position.offset, kDepth);
        EXPECT_EQ(parser.errors[0].info.recoveryRange.length, 1);
      }
      ASSERT_FALSE(parser.events.empty());
      EXPECT_EQ(parser.events.back(), "A0") << c.name;
    }
    EXPECT_TRUE(ledger.EachReleasedOnce()) << c.name;
  }
}

}  // namespace
}  // namespace tarvort
