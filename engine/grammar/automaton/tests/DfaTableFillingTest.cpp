/*
 * Tests how a finished automaton becomes a parse table. A successful case runs one path:
 * GrammarBuilder makes a Grammar, CreateDfaNodes builds the states, InitDfaTable fills a DfaTable,
 * and its rows are read back. Row i belongs to state i, and its cells can be found by token or by
 * position. The other cases cover calls without a table or grammar, which return false, and
 * cancelled builds, which return true but leave zero rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutomatonFixtures.h"
#include "engine/grammar/automaton/DfaBuilder.h"
#include "engine/kernel/DfaTable.h"

namespace tarvolex::automaton_test {
namespace {

std::vector<std::string> RowImages(const DfaTable& table) {
  std::vector<std::string> images;
  for (int i = 0; i < table.GetCount(); ++i) {
    const DfaRow* row = table.GetRow(i);
    // A missing row gets a text of its own instead of being skipped, so position i in the result
    // stays row i.
    images.push_back(row != nullptr ? Narrow(row->GetImage()) : "(null)");
  }
  return images;
}

using DfaTableFillingTest = QueueTest;

// S : x S | y ; tokens x 0, y 1, _EOF_ 2; rules _START_RULE_ 3, S 4.
TEST_F(DfaTableFillingTest, SmallGrammarGivesTheRowsKnownByHand) {
  GrammarBuilder b;
  b.Token(u"x").Token(u"y");
  b.Rule(u"S", {u"x", u"S"}).Rule(u"S", {u"y"});
  Grammar& g = b.Build(u"S");
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  DfaTable table;
  ASSERT_TRUE(builder.InitDfaTable(&table));
  // States are numbered depth first: the state after x is 2 and its successor over S is 3, so the
  // state after y is 4 although state 0 leads to it. The number after Reduce is the length of the
  // right-hand side, not a production index: 2 for S : x S, 1 for S : y.
  EXPECT_EQ(RowImages(table),
            (std::vector<std::string>{
                "Token Ind =   0, Shift to    2,Token Ind =   1, Shift to    4,Token Ind =   4, Shift to    1",
                "ACCEPT",
                "Token Ind =   0, Shift to    2,Token Ind =   1, Shift to    4,Token Ind =   4, Shift to    3",
                "Token Ind =   2, Reduce    2 productions ( rule =   4 )",
                "Token Ind =   2, Reduce    1 productions ( rule =   4 )",
            }));
  for (int i = 0; i < table.GetCount(); ++i) {
    EXPECT_TRUE(table.GetRow(i)->IsCompressed());
    EXPECT_EQ(table.GetRow(i)->GetNodeIndex(), i);
  }
  const DfaCell* accept = table.GetRow(1)->GetCellForTokenIndex(2);
  ASSERT_NE(accept, nullptr);
  EXPECT_EQ(accept->GetKind(), DfaCell::kAccept);
  EXPECT_EQ(accept->GetProduction(), 0);
  EXPECT_EQ(accept->GetRule(), 3);
  EXPECT_EQ(accept->GetRightHandLength(), 1);
  EXPECT_TRUE(MessageQueue::Messages().empty());
}

TEST_F(DfaTableFillingTest, GrammarLanguageTableHasNoConflictsAndAcceptsAfterTheStartRule) {
  for (PARSING_MODEL model : {LALR1, LR1}) {
    // The message queue is shared by both rounds, so it is emptied to let the check below speak
    // for this model alone.
    MessageQueue::Cleanup();
    GrammarBuilder b;
    Grammar& g = BuildGrammarLanguage(b, model);
    DfaBuilder builder;
    DfaNode* start = builder.CreateDfaNodes(&g);
    ASSERT_NE(start, nullptr);
    DfaTable table;
    ASSERT_TRUE(builder.InitDfaTable(&table));
    EXPECT_EQ(table.GetCount(), model == LALR1 ? 106 : 128);
    EXPECT_TRUE(QueuedTypesAndIds().empty());
    EXPECT_FALSE(table.ContainsGlrCells());

    DfaNode* overStartRule = nullptr;
    for (DfaNode* child : start->ChildNodes()) {
      if (child->GetTransisionLabel() == g.GetRuleMatrix().GetItem(u"GrammarFile")) overStartRule = child;
    }
    ASSERT_NE(overStartRule, nullptr);
    const DfaRow* row = table.GetRow(overStartRule->GetIndex());
    ASSERT_NE(row, nullptr);
    const DfaCell* eof = row->GetCellForTokenIndex(26);
    ASSERT_NE(eof, nullptr);
    EXPECT_EQ(eof->GetKind(), DfaCell::kAccept);
    for (int i = 0; i < row->GetActiveTokenSetCount(); ++i) {
      const DfaCell* cell = row->GetTokenCell(i);
      // Completing the start production has to show up as an accept cell, so no cell of this row
      // may reduce by production 0.
      EXPECT_FALSE(cell->GetKind() == DfaCell::kReduce && cell->GetProduction() == 0);
    }
  }
}

TEST_F(DfaTableFillingTest, ErrorAndTextTokenCellsAreRecorded) {
  GrammarBuilder b;
  b.Token(u"x").Token(u"y");
  b.Rule(u"S", {u"x"}).Rule(u"S", {u"%error", u"y"}).Rule(u"S", {u"%text"});
  Grammar& g = b.Build(u"S");
  ASSERT_GE(g.GetErrorTokenIndex(), 0);
  ASSERT_GE(g.GetTextTokenIndex(), 0);
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  DfaTable table;
  ASSERT_TRUE(builder.InitDfaTable(&table));
  const DfaRow* start = table.GetRow(0);
  ASSERT_GE(start->GetErrorTokenCellIndex(), 0);
  ASSERT_GE(start->GetTextTokenCellIndex(), 0);
  // The recorded index is a position among the row's active cells, not a token number, so it goes
  // through GetTokenCell before it is compared with the grammar's token index.
  EXPECT_EQ(start->GetTokenCell(start->GetErrorTokenCellIndex())->GetToken(), g.GetErrorTokenIndex());
  EXPECT_EQ(start->GetTokenCell(start->GetTextTokenCellIndex())->GetToken(), g.GetTextTokenIndex());
  // A row that shifts neither records neither.
  const DfaRow* accept = table.GetRow(1);
  EXPECT_EQ(accept->GetErrorTokenCellIndex(), -1);
  EXPECT_EQ(accept->GetTextTokenCellIndex(), -1);
}

TEST_F(DfaTableFillingTest, NullTableOrNoGrammarFails) {
  DfaBuilder builder;
  EXPECT_FALSE(builder.InitDfaTable(nullptr));
  DfaTable table;
  EXPECT_FALSE(builder.InitDfaTable(&table));
}

// A build that was stopped (here before it began) yields no rows, and the
// status tells why; the builder is cleared.
TEST_F(DfaTableFillingTest, StoppedBuildFillsNothing) {
  GrammarBuilder b;
  Grammar& g = BuildLalrExample(b, LALR1);
  DfaBuilder builder;
  builder.BuildModeAllowed() = false;
  builder.CreateDfaNodes(&g);
  EXPECT_EQ(builder.GetBuildStatus(), 2);
  // Even when the flag is set again before the filling, the partial automaton gives no table.
  builder.BuildModeAllowed() = true;
  DfaTable table;
  // Unlike a missing grammar, a stopped build still counts as a successful call; callers have to
  // look at the row count or the status.
  EXPECT_TRUE(builder.InitDfaTable(&table));
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_TRUE(builder.Nodes().empty());
  EXPECT_EQ(builder.GetBuildStatus(), 2);
}

// Cancelled after the automaton was finished but before (or while) its table
// is filled: no table, and the status no longer reads finished.
TEST_F(DfaTableFillingTest, CancellingBeforeTheFillingLeavesNoTable) {
  GrammarBuilder b;
  Grammar& g = BuildLalrExample(b, LALR1);
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  ASSERT_EQ(builder.GetBuildStatus(), 1);
  builder.BuildModeAllowed() = false;
  DfaTable table;
  // The table is given a size first, so a count of 0 afterwards shows that the cancelled filling
  // emptied it.
  table.Initialize(3);
  EXPECT_TRUE(builder.InitDfaTable(&table));
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(builder.GetBuildStatus(), 2);
  EXPECT_TRUE(builder.Nodes().empty());
}

}  // namespace
}  // namespace tarvolex::automaton_test
