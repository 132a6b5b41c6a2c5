// The parse driver's main loop: callbacks in order, right-hand items, error
// stops, hooks, stack-data ownership, and tables that do not fit the lexer.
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

// In the event strings, T1@1+1 is token 1 announced at offset 1 with length 1, S1 its shift, and
// R1(0+1,1+1,2+1) a reduce by production 1 with the offset and length of its three items. E gives
// the error's offset and, in brackets, the expected tokens.
struct ParseCase {
  const char* name;
  MicroGrammar (*grammar)();
  std::u16string text;
  bool result;
  Events events;
};

TEST(ParserDriver, MicroGrammars) {
  // The order of the events is part of the check. In "1+2" the '+' is announced before R2, because
  // the reduce of the first number needs its lookahead, and it is shifted only afterwards. End of
  // file has length 0 and is accepted without a shift.
  const ParseCase cases[] = {
      {"sum", sum::Grammar, u"1+2", true,
       {"T0@0+1", "S0", "T1@1+1", "R2(0+1)", "S1", "T0@2+1", "S0", "T2@3+0", "R1(0+1,1+1,2+1)", "A0"}},
      {"sum with blanks", sum::Grammar, u" 12 +\n 3 ", true,
       {"T0@1+2", "S0", "T1@4+1", "R2(1+2)", "S1", "T0@7+1", "S0", "T2@9+0", "R1(1+2,4+1,7+1)", "A0"}},
      {"empty production first", empty::Grammar, u"aa", true,
       {"T0@0+1", "R1()", "S0", "T0@1+1", "R2(0+0,0+1)", "S0", "T1@2+0", "R2(0+1,1+1)", "A0"}},
      {"empty text", empty::Grammar, u"", true, {"T1@0+0", "R1()", "A0"}},
      {"reduce chain", chain::Grammar, u"x", true, {"T0@0+1", "S0", "T1@1+0", "R3(0+1)", "R2(0+1)", "R1(0+1)", "A0"}},
      {"missing operand", sum::Grammar, u"1+", false, {"T0@0+1", "S0", "T1@1+1", "R2(0+1)", "S1", "E0@2[0]", "N0"}},
      {"unknown character", sum::Grammar, u"1+2x", false,
       {"T0@0+1", "S0", "T1@1+1", "R2(0+1)", "S1", "T0@2+1", "S0", "E0@3[1,2]", "N0"}},
      {"bad first token", sum::Grammar, u"+1", false, {"E0@0[0]", "N0"}},
  };
  for (const ParseCase& c : cases) {
    Recorder parser;
    LoadGrammar(parser, c.grammar());
    parser.SetText(c.text.c_str());
    EXPECT_EQ(parser.Parse(), c.result) << c.name;
    EXPECT_EQ(parser.events, c.events) << c.name;
    EXPECT_FALSE(parser.itemPastEndReadable) << c.name;
  }
}

TEST(ParserDriver, PositionsAndErrorRecord) {
  Recorder parser;
  LoadGrammar(parser, sum::Grammar());
  const std::u16string text = u"1 +\n\n  2 +";
  parser.SetText(text.c_str());
  EXPECT_FALSE(parser.Parse());
  // The end of the text is not announced as a fifth token: after the second '+' the state allows
  // just a number, so it ends in an error instead.
  ASSERT_EQ(parser.tokens.size(), 4u);
  EXPECT_EQ(parser.tokens[2].offset, 7);
  EXPECT_EQ(parser.tokens[2].line, 3);
  EXPECT_EQ(parser.tokens[2].column, 3);
  EXPECT_EQ(parser.tokens[3].column, 5);
  ASSERT_EQ(parser.errors.size(), 1u);
  const auto& error = parser.errors[0];
  EXPECT_FALSE(error.recoverable);
  EXPECT_EQ(error.info.kind, 0);
  EXPECT_EQ(error.info.position.offset, 10);
  EXPECT_EQ(error.info.position.line, 3);
  EXPECT_EQ(error.info.position.column, 6);
  // An error without recovery covers no text, which the record shows as offset -1 and length 0.
  EXPECT_EQ(error.info.recoveryRange.offset, -1);
  EXPECT_EQ(error.info.recoveryRange.length, 0);
  EXPECT_EQ(error.info.reserved, 0);
  EXPECT_EQ(error.expected, std::vector<int>{sum::kNum});
  // The item an empty production pushes stands at the next token, length 0.
  Recorder empty;
  LoadGrammar(empty, empty::Grammar());
  empty.SetText(u"a");
  EXPECT_TRUE(empty.Parse());
  // The item of the empty production arrives by a reduce and end of file by the accept, so 'a' is
  // the single shift.
  ASSERT_EQ(empty.shifted.size(), 1u);
  EXPECT_EQ(empty.shifted[0].position.offset, 0);
  EXPECT_EQ(empty.shifted[0].length, 1);
}

TEST(ParserDriver, TokenAtTheSameOffsetIsAnnouncedOnce) {
  // After the reduce on 'a' the new state finds the longer "ab" at the same
  // offset: it is shifted with its own length but not announced again.
  enum : int { kA, kAb, kX, kEof, kStart, kP };
  LexerTableBuilder lexer;
  lexer.AddToken(Char('a'));
  lexer.AddToken(Str(u"ab"));
  lexer.AddToken(Char('x'));
  lexer.AddToken(EndOfFile());
  // The arguments are the numbers of tokens and rules. Rule ids follow the token ids, so with four
  // tokens kStart is 4 and kP is 5.
  DfaTableBuilder b(4, 2);
  b.Action(0, Shift(kX, 1)).Goto(0, kP, 2);
  // State 1 knows just kA, so at offset 1 the lexer can find no more than "a" with length 1. State
  // 2 knows just kAb, so the token has to be searched again after the reduce; reusing the old one
  // would find no action there.
  b.Action(1, Reduce(kA, 1, 1, kP));
  b.Action(2, Shift(kAb, 3));
  b.Action(3, Accept(kEof, 0, 2, kStart));
  Recorder parser;
  LoadGrammar(parser, MicroGrammar{lexer.Build(), b.Build()});
  parser.SetText(u"xab");
  EXPECT_TRUE(parser.Parse());
  EXPECT_EQ(parser.events, (Events{"T2@0+1", "S2", "T0@1+1", "R1(0+1)", "S1", "T3@3+0", "A0"}));
  ASSERT_EQ(parser.shifted.size(), 2u);
  EXPECT_EQ(parser.shifted[1].length, 2);
}

TEST(ParserDriver, CandidatesWithoutResolutionUseTheFirst) {
  enum : int { kIdent, kIf, kEof, kStart };
  LexerTableBuilder lexer;
  lexer.AddToken(Loop(Range('a', 'z'), 1, kUnbounded));
  lexer.AddToken(Str(u"if"));
  lexer.AddToken(EndOfFile());
  DfaTableBuilder b(3, 1);
  // Both tokens match "if" with length 2 and lead to the same state, so the events differ by the
  // chosen candidate alone. The string token is the first candidate, although its id and its place
  // in the row come after the identifier.
  b.Action(0, Shift(kIdent, 1)).Action(0, Shift(kIf, 1));
  b.Action(1, Accept(kEof, 0, 1, kStart));
  const MicroGrammar grammar{lexer.Build(), b.Build()};
  {
    Recorder parser;
    LoadGrammar(parser, grammar);
    parser.SetText(u"if");
    EXPECT_TRUE(parser.Parse());
    EXPECT_EQ(parser.events, (Events{"C2", "T1@0+2", "S1", "T2@2+0", "A0"}));
  }
  {
    Recorder parser;
    LoadGrammar(parser, grammar);
    parser.SetText(u"if!");
    EXPECT_FALSE(parser.Parse());
    EXPECT_EQ(parser.events, (Events{"C2", "T1@0+2", "S1", "E0@2[2]", "N1"}));
  }
  {
    Recorder parser;
    LoadGrammar(parser, grammar);
    // The conflict hook runs before a candidate is announced, so stopping in it leaves C2 as the
    // whole record.
    parser.abortHook = "conflict";
    parser.SetText(u"if");
    EXPECT_TRUE(parser.Parse());
    EXPECT_EQ(parser.events, Events{"C2"});
  }
}

TEST(ParserDriver, HooksEndTheParseWithTrue) {
  struct Case {
    const char* hook;
    int at;
    Events events;
  };
  // The number says at which call of the hook the parse stops. For "shift" and 2 the first number
  // and the '+' are shifted, and the second number is not even announced.
  const Case cases[] = {
      {"token", 1, {"T0@0+1"}},
      {"token", 2, {"T0@0+1", "S0", "T1@1+1"}},
      {"shift", 2, {"T0@0+1", "S0", "T1@1+1", "R2(0+1)", "S1"}},
      {"reduce", 1, {"T0@0+1", "S0", "T1@1+1", "R2(0+1)"}},
  };
  for (const Case& c : cases) {
    // The ledger is declared outside the inner block so that it outlives the parser and can count
    // what the parser's destructor releases.
    DataLedger ledger;
    {
      Recorder parser(&ledger);
      LoadGrammar(parser, sum::Grammar());
      parser.abortHook = c.hook;
      parser.abortAt = c.at;
      parser.SetText(u"1+2");
      // A true result does not mean that the text was accepted: a hook that ends the parse gives
      // true as well.
      EXPECT_TRUE(parser.Parse()) << c.hook;
      EXPECT_EQ(parser.events, c.events) << c.hook;
    }
    // Data left on the stack by the hook go with the parser.
    EXPECT_TRUE(ledger.EachReleasedOnce()) << c.hook;
  }
}

TEST(ParserDriver, UserAbortIsSeenAfterTheNextReduce) {
  DataLedger ledger;
  Recorder parser(&ledger);
  LoadGrammar(parser, sum::Grammar());
  parser.userAbortAfterReduces = 1;
  parser.SetText(u"1+2");
  // Unlike a stop by a hook, a user abort gives false, and it leaves no error event.
  EXPECT_FALSE(parser.Parse());
  EXPECT_EQ(parser.events, (Events{"T0@0+1", "S0", "T1@1+1", "R2(0+1)"}));
  // The shift before the reduce did not poll, so an abort takes effect at the next reduce, not at
  // the next token.
  EXPECT_EQ(parser.userAbortPolls, 1);
  // The value that reduce returned was never pushed, so it is released.
  EXPECT_EQ(ledger.created, 1);
  EXPECT_TRUE(ledger.EachReleasedOnce());
}

TEST(ParserDriver, StackDataIsReleasedExactlyOnce) {
  struct Case {
    const char* name;
    std::u16string text;
    const char* hook;
    int created;
  };
  // Each reduce creates one data object. "1+2+3" reduces three times, "1+2+x" twice before the 'x'
  // stops it, and the hook ends the third case at its first reduce.
  const Case cases[] = {
      {"accept", u"1+2+3", "", 3},
      {"syntax error", u"1+2+x", "", 2},
      {"hook, then a second parse", u"1+2+3", "reduce", 1},
  };
  for (const Case& c : cases) {
    DataLedger ledger;
    Recorder parser(&ledger);
    LoadGrammar(parser, sum::Grammar());
    parser.abortHook = c.hook;
    parser.SetText(c.text.c_str());
    (void)parser.Parse();
    EXPECT_EQ(ledger.created, c.created) << c.name;
    // After a hook the data stay on the stack when Parse returns, so that case can be checked only
    // after the next parse has cleared them.
    if (std::string(c.hook).empty()) {
      EXPECT_TRUE(ledger.EachReleasedOnce()) << c.name;
    }
    parser.abortHook.clear();
    parser.SetText(u"4");
    EXPECT_TRUE(parser.Parse()) << c.name;
    EXPECT_TRUE(ledger.EachReleasedOnce()) << c.name;
  }
  // The reduce by E : E '+' num reads the data of E, none of the tokens.
  DataLedger ledger;
  Recorder parser(&ledger);
  LoadGrammar(parser, sum::Grammar());
  parser.SetText(u"1+2+3");
  EXPECT_TRUE(parser.Parse());
  // Each inner list is one reduce, and -1 marks an item without data. The first reduce creates
  // object 0, the second reads it as its left operand and creates 1, and the third reads 1.
  EXPECT_EQ(parser.itemData, (std::vector<std::vector<int>>{{-1}, {0, -1, -1}, {1, -1, -1}}));
}

TEST(ParserDriver, NothingRunsWithoutRowsOrTokens) {
  Recorder noTable;
  const std::vector<int> lexer = sum::Lexer().Build();
  ASSERT_TRUE(noTable.InitLexer(lexer.data(), static_cast<int>(lexer.size())));
  noTable.SetText(u"1");
  EXPECT_FALSE(noTable.Parse());

  Recorder noTokens;
  const std::vector<int> table = sum::Table().Build();
  ASSERT_TRUE(noTokens.InitDfaTable(table.data(), static_cast<int>(table.size())));
  noTokens.SetText(u"1");
  EXPECT_FALSE(noTokens.Parse());

  Recorder newer;
  std::vector<int> version5 = table;
  // The first int is the version. Changing it alone shows that the table is refused for its
  // version and not for its contents.
  version5[0] = 5;
  ASSERT_TRUE(newer.InitLexer(lexer.data(), static_cast<int>(lexer.size())));
  EXPECT_FALSE(newer.InitDfaTable(version5.data(), static_cast<int>(version5.size())));
  newer.SetText(u"1");
  EXPECT_FALSE(newer.Parse());

  for (Recorder* parser : {&noTable, &noTokens, &newer}) {
    EXPECT_TRUE(parser->events.empty());
    // Without polls or events, Parse must have returned before its first step.
    EXPECT_EQ(parser->userAbortPolls, 0);
  }
}

// Parses "1" with the sum lexer and a table made by the caller.
Events ParseOneWith(DfaTable& table, bool& result) {
  Recorder parser;
  const std::vector<int> lexer = sum::Lexer().Build();
  EXPECT_TRUE(parser.InitLexer(lexer.data(), static_cast<int>(lexer.size())));
  // The table stays with the caller, and one test passes a local variable, so the parser must not
  // delete it.
  parser.SetDfaTable(&table);
  parser.SetText(u"1");
  result = parser.Parse();
  return parser.events;
}

TEST(ParserDriver, TablesThatDoNotFitTheLexerStopWithAnError) {
  bool result = true;
  {
    // Valid table, but the goto of E is missing from row 0.
    DfaTableBuilder noGoto(4, 2);
    // Reducing in state 2 uncovers state 0, which has no goto for E. The expected events contain
    // no R2, so the goto has to be looked up before the reduce callback runs.
    noGoto.Action(0, Shift(sum::kNum, 2));
    noGoto.Action(1, Accept(sum::kEof, 0, 1, sum::kStart));
    noGoto.Action(2, Reduce(sum::kEof, 2, 1, sum::kE));
    auto table = noGoto.MakeTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(ParseOneWith(*table, result), (Events{"T0@0+1", "S0", "T2@1+0", "E0@1[2]"}));
    EXPECT_FALSE(result);
  }
  {
    // Tokens 6 and 7 are beyond the lexer's four: never candidates, never expected.
    DfaTableBuilder wide(8, 2);
    wide.Action(0, Shift(7, 1)).Action(0, Shift(sum::kNum, 1)).Action(0, Shift(6, 1));
    // The start rule is 8 here because the builder was told of eight tokens, even though the lexer
    // has four.
    wide.Action(1, Accept(sum::kEof, 0, 1, 8));
    auto table = wide.MakeTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(ParseOneWith(*table, result), (Events{"T0@0+1", "S0", "T2@1+0", "A0"}));
    EXPECT_TRUE(result);
    DfaTableBuilder onlyUnknown(8, 2);
    // The single token of this row is unknown to the lexer, so the list of expected tokens comes
    // out empty.
    onlyUnknown.Action(0, Shift(7, 0));
    table = onlyUnknown.MakeTable();
    EXPECT_EQ(ParseOneWith(*table, result), (Events{"E0@0[]", "N0"}));
  }
  {
    // Tables built in memory are not validated: a shift beyond the rows, a
    // reduce deeper than the stack, an error cell used as an action.
    struct Case {
      const char* name;
      DfaCell* cell;
      Events events;
    };
    auto* errorCell = new DfaCell();
    errorCell->SetToken(sum::kNum);
    const Case cases[] = {
        {"shift beyond the rows", new DfaCell(sum::kNum, 7), {"T0@0+1", "E0@0[0]"}},
        {"reduce deeper than the stack", new DfaCell(sum::kNum, sum::kE, 2, 3, u""), {"T0@0+1", "E0@0[0]"}},
        {"error cell", errorCell, {"T0@0+1", "E0@0[0]"}},
    };
    for (const Case& c : cases) {
      DfaTable table;
      // With a single row, state 7 does not exist, and nothing has been shifted when the reduce
      // asks for its items. The driver has to check both before it uses the cell.
      table.Initialize(1);
      table[0] = new DfaRow(1, 0);
      table[0]->SetAt(0, c.cell, true);
      EXPECT_EQ(ParseOneWith(table, result), c.events) << c.name;
      EXPECT_FALSE(result) << c.name;
    }
  }
}

TEST(ParserDriver, CyclicTableStops) {
  // E : (empty) reduced in a state whose goto leads back to itself.
  DfaTableBuilder b(4, 2);
  // Each reduce pushes an item, returns to state 0 and consumes no text, so without a limit in the
  // driver the loop would not end.
  b.Action(0, Reduce(sum::kNum, 1, 0, sum::kE)).Goto(0, sum::kE, 0);
  auto table = b.MakeTable();
  bool result = true;
  const Events events = ParseOneWith(*table, result);
  EXPECT_FALSE(result);
  // Just the last event is compared, which leaves open how many reduces run before the driver
  // gives up.
  EXPECT_EQ(events.back(), "E0@0[0]");
}

TEST(PStack, ResetAndDestructionReleaseEveryItemsData) {
  for (int items : {3, 40}) {  // below and above the growth step
    DataLedger ledger;
    {
      PStack stack;
      for (int i = 0; i < items; ++i) {
        StackItem item;
        // The old value of the counter becomes the object's id, and the increment records that it
        // exists.
        item.data = new TrackedData(&ledger, ledger.created++);
        stack.Push(item);
      }
      stack.ClearTop(2);
      EXPECT_EQ(ledger.Released(), 2);
      stack.Reset();
      // The two objects released by ClearTop must not be released again by Reset: with 3 items the
      // count goes from 2 to 3, not to 5.
      EXPECT_EQ(ledger.Released(), items);
      // With 40 items the stack had grown, and Reset brings it back to one step.
      EXPECT_EQ(stack.GetCapacity(), PStack::kGrowthStep);
      StackItem last;
      last.data = new TrackedData(&ledger, ledger.created++);
      stack.Push(last);
    }
    EXPECT_TRUE(ledger.EachReleasedOnce()) << items;
  }
}

TEST(PStack, CopiesShareDataUntilCleared) {
  DataLedger ledger;
  PStack stack;
  StackItem item;
  item.data = new TrackedData(&ledger, ledger.created++);
  stack.Push(item);
  {
    PStack copy;
    // The copy takes over the data pointers, not the objects, so for a while two stacks refer to
    // one object.
    copy.CopyFrom(stack);
    EXPECT_EQ(copy.Top().data, item.data);
    // This makes the copy forget its pointers without releasing them. Left out, the copy would
    // release an object that the first stack still owns.
    copy.ClearItemData();
    // Popping five from a stack of one item has to end at empty.
    copy.Pop(5);
    EXPECT_TRUE(copy.IsEmpty());
  }
  EXPECT_EQ(ledger.Released(), 0);
  stack.Reset();
  EXPECT_TRUE(ledger.EachReleasedOnce());
}

}  // namespace
}  // namespace tarvolex
