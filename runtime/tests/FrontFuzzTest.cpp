// Mutated lexer and parse tables through the run-time's front class: the
// 8-bit readers (with the first-byte analysis that follows every accepted
// lexer table) refuse or accept them without reading outside the array, and
// every parse over 8-bit text ends. Seeds are fixed so a failure replays.
#include "runtime/ParserBaseA.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/kernel/testing/MicroGrammars.h"
#include "engine/kernel/testing/TableFuzzing.h"

namespace tarvort {
namespace {

using namespace kerneltest;

// Stops the driver once it has done far more than the short texts need
// (trial parses over mutated GLR tables may backtrack exponentially).
class BoundedFront : public ::ParserBase {
 public:
  int steps = 0;

 protected:
  bool UserAbort() override { return ++steps > 100000; }
  StackData* OnReduce(int /*production*/) override {
    ++steps;
    return nullptr;
  }
  bool OnErrorStop(const TErrorInfo& error, bool /*recoverable*/) override {
    for (int i = 0; i < error.expectedCount; ++i) {
      steps += error.expectedTokens[i] < 0 ? 1 : 0;
    }
    return false;
  }
};

const char* const kTexts[] = {"", "1+2 + 34\n+5", "aaaa", "do ;", "a x y", "a x z", "\xE9\x80\xFF+?;(", "x"};

TEST(FrontFuzz, MutatedTablesAreReadOrRefusedAndParsesEnd) {
  const MicroGrammar grammars[] = {sum::Grammar(),           empty::Grammar(), chain::Grammar(),
                                   candidates::Grammar(2),   glr::Grammar(),   text::Grammar(),
                                   recovery::Grammar()};
  TableMutator mutator(31122026u);
  int accepted = 0;
  int refused = 0;
  for (const MicroGrammar& grammar : grammars) {
    for (int round = 0; round < 600; ++round) {
      const bool mutateLexer = round % 2 == 0;
      const std::vector<int> lexer = mutateLexer ? mutator.Mutate(grammar.lexer) : grammar.lexer;
      const std::vector<int> dfa = mutateLexer ? grammar.dfa : mutator.Mutate(grammar.dfa);
      const auto lexerBuffer = ExactCopy(lexer);
      const auto dfaBuffer = ExactCopy(dfa);
      BoundedFront parser;
      const bool read = parser.InitLexer(lexerBuffer.get(), static_cast<int>(lexer.size())) &&
                        parser.InitDfaTable(dfaBuffer.get(), static_cast<int>(dfa.size()));
      (read ? accepted : refused)++;
      for (const char* text : kTexts) {
        parser.steps = 0;
        parser.SetText(text);
        const bool parsed = parser.Parse();
        ASSERT_TRUE(read || !parsed) << "round " << round;
        ASSERT_LE(parser.steps, 100000 + 64) << "round " << round;
      }
    }
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace tarvort
