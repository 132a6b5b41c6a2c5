// Trial parsing: candidate tokens with and without token-conflict resolution,
// GLR alternatives, %text tokens, error recovery, longest-path replay, user
// abort, and the split-point pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Kernel16.h"
#include "engine/kernel/testing/KernelBuilder.h"
#include "engine/kernel/testing/MicroGrammars.h"
#include "engine/kernel/testing/RecordingParser.h"

namespace tarvolex {
namespace {

using namespace kerneltest;
using Recorder = RecordingParser<ParserBase>;

struct TrialCase {
  const char* name;
  MicroGrammar grammar;
  std::u16string text;
  bool result;
  Events events;
};

void RunCases(const std::vector<TrialCase>& cases) {
  for (const TrialCase& c : cases) {
    DataLedger ledger;
    {
      Recorder parser(&ledger);
      LoadGrammar(parser, c.grammar);
      parser.SetText(c.text.c_str());
      EXPECT_EQ(parser.Parse(), c.result) << c.name;
      EXPECT_EQ(parser.events, c.events) << c.name;
      EXPECT_EQ(parser.GetSplitPoints().GetDepth(), 0) << c.name;
      EXPECT_FALSE(parser.GetLexer()->TokenCacheEnabled()) << c.name;
    }
    EXPECT_TRUE(ledger.EachReleasedOnce()) << c.name;
  }
}

TEST(ParserTrial, CandidateTokens) {
  RunCases({
      // Without resolution only the first candidate (the keyword) is tried.
      {"first candidate only", candidates::Grammar(0), u"do x", false, {"C2", "T1@0+2", "S1", "E0@3[2]", "N1"}},
      {"first candidate fits", candidates::Grammar(0), u"do;", true,
       {"C2", "T1@0+2", "S1", "T2@2+1", "S2", "T3@3+0", "R1(0+2,2+1)", "A0"}},
      // With resolution the second candidate's path is found, and the
      // subclass sees only its tokens.
      {"second candidate", candidates::Grammar(4), u"do x", true,
       {"C2", "T0@0+2", "S0", "T0@3+1", "S0", "T3@4+0", "R2(0+2,3+1)", "A0"}},
      {"resolution keeps the first when it fits", candidates::Grammar(4), u"do;", true,
       {"C2", "T1@0+2", "S1", "T2@2+1", "S2", "T3@3+0", "R1(0+2,2+1)", "A0"}},
      // Every path fails: the longest one is replayed and the error is met
      // where it ended.
      {"longest path", candidates::Grammar(4), u"do x y", false,
       {"C2", "T0@0+2", "S0", "T0@3+1", "S0", "E0@5[3]", "N1"}},
  });
}

TEST(ParserTrial, GlrAlternatives) {
  RunCases({
      {"first alternative", glr::Grammar(), u"axy", true,
       {"T0@0+1", "S0", "T1@1+1", "S1", "T2@2+1", "S2", "T4@3+0", "R1(0+1,1+1,2+1)", "A0"}},
      {"only the second alternative gets through", glr::Grammar(), u"axz", true,
       {"T0@0+1", "S0", "T1@1+1", "R3(0+1)", "S1", "T3@2+1", "S3", "T4@3+0", "R2(0+1,1+1,2+1)", "A0"}},
      // The second alternative's path is the longer one, so its error is reported.
      {"no alternative gets through", glr::Grammar(), u"axx", false,
       {"T0@0+1", "S0", "T1@1+1", "R3(0+1)", "S1", "E0@2[3]", "N0"}},
  });
}

TEST(ParserTrial, TextToken) {
  RunCases({
      {"up to the keyword", text::Grammar(), u"abc end", true,
       {"T2@0+4", "S2", "T0@4+3", "S0", "T1@7+0", "R1(0+4,4+3)", "A0"}},
      // The shortest text fails at the second "end", so the text grows.
      {"grows when the shortest fails", text::Grammar(), u"a end end", true,
       {"T2@0+6", "S2", "T0@6+3", "S0", "T1@9+0", "R1(0+6,6+3)", "A0"}},
      {"cannot be completed", text::Grammar(), u"abc", false, {"E2@0[]", "N0"}},
      {"nothing to cover", text::Grammar(), u"", false, {"E2@0[]", "N0"}},
  });
}

TEST(ParserTrial, ErrorRecoveryInAList) {
  RunCases({
      {"no error", recovery::Grammar(), u"1;2;", true,
       {"T0@0+1", "S0", "T1@1+1", "S1", "T0@2+1", "R3(0+1,1+1)", "R2(0+2)", "S0", "T1@3+1", "S1", "T2@4+0",
        "R3(2+1,3+1)", "R1(0+2,2+2)", "A0"}},
      // One recoverable error at the bad token with the expected tokens of
      // its state, then the parse goes on.
      {"bad item", recovery::Grammar(), u"1; x; 2;", true,
       {"T0@0+1", "S0", "T1@1+1", "S1", "E0@3[0,2] rec", "T3@3+1", "R3(0+1,1+1)", "R2(0+2)", "S3", "T1@4+1",
        "S1", "T0@6+1", "R4(3+1,4+1)", "R1(0+2,3+2)", "S0", "T1@7+1", "S1", "T2@8+0", "R3(6+1,7+1)",
        "R1(0+5,6+2)", "A0"}},
      // Without a ';' after it the error token cannot be completed: the
      // longest path is replayed and the error stays unrecoverable.
      {"bad item at the end", recovery::Grammar(), u"1; x", false,
       {"T0@0+1", "S0", "T1@1+1", "S1", "E0@3[0,2]"}},
  });
  // The record of the recoverable error.
  Recorder parser;
  LoadGrammar(parser, recovery::Grammar());
  parser.SetText(u"1;\n x; 2;");
  EXPECT_TRUE(parser.Parse());
  ASSERT_EQ(parser.errors.size(), 1u);
  const auto& error = parser.errors[0];
  EXPECT_TRUE(error.recoverable);
  EXPECT_EQ(error.info.kind, 0);
  EXPECT_EQ(error.info.position.offset, 4);
  EXPECT_EQ(error.info.position.line, 2);
  EXPECT_EQ(error.info.position.column, 2);
  EXPECT_EQ(error.info.recoveryRange.offset, 4);
  EXPECT_EQ(error.info.recoveryRange.length, 1);
  EXPECT_EQ(error.info.recoveryRange.line, 2);
  EXPECT_EQ(error.expected, (std::vector<int>{recovery::kNum, recovery::kEof}));

  // Stopping at the recoverable error ends the parse with true.
  Recorder stopping;
  LoadGrammar(stopping, recovery::Grammar());
  stopping.stopOnRecoverable = true;
  stopping.SetText(u"1; x; 2;");
  EXPECT_TRUE(stopping.Parse());
  EXPECT_EQ(stopping.events.back(), "E0@3[0,2] rec");
}

TEST(ParserTrial, UserAbortDuringATrialIsNoSyntaxError) {
  struct Case {
    const char* name;
    MicroGrammar grammar;
    std::u16string text;
    int poll;
  };
  const Case cases[] = {
      {"at a reduce", candidates::Grammar(4), u"do x", 1},
      {"while backtracking", glr::Grammar(), u"axz", 1},
      {"while a text grows", text::Grammar(), u"a end end", 1},
      {"in the error search", recovery::Grammar(), u"1; x; 2;", 3},
  };
  for (const Case& c : cases) {
    DataLedger ledger;
    {
      Recorder parser(&ledger);
      LoadGrammar(parser, c.grammar);
      parser.userAbortAtPoll = c.poll;
      parser.SetText(c.text.c_str());
      EXPECT_FALSE(parser.Parse()) << c.name;
      EXPECT_TRUE(parser.errors.empty()) << c.name;
      EXPECT_EQ(parser.userAbortPolls, c.poll) << c.name;
      EXPECT_TRUE(parser.sawTokenCacheOn) << c.name;
      EXPECT_FALSE(parser.GetLexer()->TokenCacheEnabled()) << c.name;
      EXPECT_EQ(parser.GetTrialPath().GetCount(), 0) << c.name;
    }
    EXPECT_TRUE(ledger.EachReleasedOnce()) << c.name;
  }
}

// E : E E | 'a', with the shift-reduce conflict kept as a GLR chain: a text
// that fails at its end makes the search try every one of its exponentially
// many parse trees. Tokens: 0 a, 1 end of file. Rules: 2 start, 3 E.
// Productions: 0 start : E, 1 E : E E, 2 E : 'a'.
MicroGrammar Ambiguous() {
  LexerTableBuilder lexer;
  lexer.AddToken(Char('a'));
  lexer.AddToken(EndOfFile());
  DfaTableBuilder b(2, 2);
  b.Action(0, Shift(0, 1)).Goto(0, 3, 2);
  b.Action(1, Reduce(0, 2, 1, 3)).Action(1, Reduce(1, 2, 1, 3));
  b.Action(2, Shift(0, 1)).Action(2, Accept(1, 0, 1, 2)).Goto(2, 3, 3);
  b.Action(3, Shift(0, 1)).Action(3, Reduce(0, 1, 2, 3)).Action(3, Reduce(1, 1, 2, 3)).Goto(3, 3, 3);
  return {lexer.Build(), b.Build()};
}

TEST(ParserTrial, ExponentialSearchStaysAbortable) {
  Recorder parser;
  LoadGrammar(parser, Ambiguous());
  const std::u16string text = std::u16string(40, u'a') + u"!";
  parser.userAbortAtPoll = 20000;
  parser.SetText(text.c_str());
  EXPECT_FALSE(parser.Parse());
  EXPECT_TRUE(parser.errors.empty());
  EXPECT_EQ(parser.userAbortPolls, 20000);

  // A short text of the same kind is searched through and fails at its end.
  Recorder small;
  LoadGrammar(small, Ambiguous());
  small.SetText(u"aaaa!");
  EXPECT_FALSE(small.Parse());
  ASSERT_EQ(small.errors.size(), 1u);
  EXPECT_EQ(small.errors[0].info.position.offset, 4);
  small.SetText(u"aaaa");
  EXPECT_TRUE(small.Parse());
}

TEST(SplitPointStack, PoolsEntries) {
  CSplitPointStack stack;
  EXPECT_EQ(stack.Top(), nullptr);
  CSplitPoint* first = stack.AddNewTop();
  CSplitPoint* second = stack.AddNewTop();
  second->options = kTrTextToken;
  second->candidateIndex = 3;
  second->stack.Push(StackItem());
  EXPECT_EQ(stack.GetDepth(), 2);
  stack.Pop();
  EXPECT_EQ(stack.Top(), first);
  // The popped entry is reused, fresh.
  CSplitPoint* again = stack.AddNewTop();
  EXPECT_EQ(again, second);
  EXPECT_EQ(again->options, 0);
  EXPECT_EQ(again->candidateIndex, -1);
  EXPECT_TRUE(again->stack.IsEmpty());
  EXPECT_EQ(again->previous, first);
  EXPECT_EQ(stack.GetPoolSize(), 2);
  stack.Pop();
  stack.Pop();
  stack.Pop();  // popping an empty stack does nothing
  EXPECT_EQ(stack.AddNewTop(), first);
  EXPECT_EQ(stack.GetPoolSize(), 2);
  stack.Clear();
  EXPECT_EQ(stack.Top(), nullptr);
  EXPECT_EQ(stack.GetPoolSize(), 0);
}

}  // namespace
}  // namespace tarvolex
