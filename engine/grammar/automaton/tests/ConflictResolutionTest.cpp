/*
 * Checks which action ends up in a table cell, and which message is queued, when a state can both
 * shift and reduce or can reduce in two ways on one token. The tests make a small grammar, build
 * the automaton and fill a table, then look at the queued messages and at the chains of actions in
 * chosen cells. Conflicts are decided while rows are filled, so InitDfaTable has to run before the
 * messages are read. The queue is shared by the builds of a test, which is why the loops clear it
 * on each pass.
 */
#include "engine/grammar/automaton/ConflictResolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "AutomatonFixtures.h"
#include "engine/grammar/automaton/DfaBuilder.h"
#include "engine/kernel/DfaTable.h"

namespace tarvolex::automaton_test {
namespace {

// The cells of a chain as "S<target>", "R<production>" or "A".
std::vector<std::string> Chain(const DfaCell* cell) {
  // A null cell gives an empty chain. A shift is written as a bare "S" without its target, so the
  // expectations do not depend on state numbers; a reduce carries its production number.
  std::vector<std::string> chain;
  for (; cell != nullptr; cell = cell->GetNextAlternative()) {
    switch (cell->GetKind()) {
      case DfaCell::kShift: chain.push_back("S"); break;
      case DfaCell::kReduce: chain.push_back("R" + std::to_string(cell->GetProduction())); break;
      case DfaCell::kAccept: chain.push_back("A"); break;
      default: chain.push_back("E"); break;
    }
  }
  return chain;
}

// The chain on token in the row of the first state holding the item.
std::vector<std::string> ChainAt(DfaBuilder& builder, const DfaTable& table, const std::string& item, int token) {
  DfaNode* state = FindStateWithItem(builder, item);
  if (state == nullptr) return {"no state"};
  return Chain(table.GetRow(state->GetIndex())->GetCellForTokenIndex(token));
}

using ConflictResolutionTest = QueueTest;

// type is 1 where the grammar leaves the choice open without GLR or forbids it with nonassoc, and
// 0 where associativity decides or GLR keeps both. The chain lists the preferred action first.
struct ShiftReduceCase {
  const char* name;
  int associativity;  // 0 none, else that of '+'
  bool glr;
  bool inlinePlus;
  int type;
  int id;
  std::vector<std::string> chain;  // on '+' in the state of "e : e + e ."
};

void PrintTo(const ShiftReduceCase& c, std::ostream* os) { *os << c.name; }

class ShiftReduceTest : public QueueTest, public ::testing::WithParamInterface<ShiftReduceCase> {};

// e : e '+' e | x, with '+' declared (index 1) or written inline (index 1 too:
// inline tokens follow the declared ones). Production 1 is e : e + e.
TEST_P(ShiftReduceTest, DecidesAndReports) {
  const ShiftReduceCase& c = GetParam();
  GrammarBuilder b;
  b.Token(u"x");
  if (!c.inlinePlus) b.Token(u"plus", u"+");
  if (c.associativity == 1) b.Left({u"'+'"});
  if (c.associativity == 2) b.Right({u"'+'"});
  if (c.associativity == 3) b.NonAssoc({u"'+'"});
  b.Rule(u"e", {u"e", u"'+'", u"e"}).Rule(u"e", {u"x"});
  b.grammar().SetEnableGlr4SRConflicts(c.glr);
  Grammar& g = b.Build(u"e");
  ASSERT_EQ(g.GetTokenDeclarations()[1]->IsInline(), c.inlinePlus);
  // The coordinates are set after Build and before the table is filled, where the messages are
  // made. Different lines, 7 for the token and 9 for the production, let the two be told apart
  // below.
  g.GetTokenDeclarations()[1]->SetCoord(40, 7, 3, 1);
  g.GetProductions()[1]->SetCoord(80, 9, 5, 7);

  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  DfaTable table;
  ASSERT_TRUE(builder.InitDfaTable(&table));
  EXPECT_EQ(QueuedTypesAndIds(), (std::vector<std::pair<int, int>>{{c.type, c.id}}));
  EXPECT_EQ(ChainAt(builder, table, "e : e + e @", 1), c.chain);
  EXPECT_EQ(table.ContainsGlrCells(), c.chain.size() > 1);

  auto messages = MessageQueue::Messages();
  ASSERT_EQ(messages.size(), 1u);
  const ErrMessage& message = messages[0];
  const bool withTokenCoord = !c.inlinePlus || c.id == kMsgShiftReduceNonassoc;
  EXPECT_EQ(message.GetCoord0().line, withTokenCoord ? 7 : -1);
  EXPECT_EQ(message.GetCoord1().line, 9);
  // A declared token is named by its name, an inline one by its alias.
  const std::string tokenName = c.inlinePlus ? "+" : "plus";
  const std::string text = Narrow(message.GetText());
  EXPECT_NE(text.find("\"" + tokenName + "\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"e : e + e\""), std::string::npos) << text;

  const ConflictInfo* info = message.GetConflictInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetType(), ConflictInfo::kShiftReduce);
  EXPECT_EQ(info->GetToken(), g.GetTokenDeclarations()[1]);
  EXPECT_EQ(Narrow(info->GetText()), "Shift-Reduce conflict on the token \"" + tokenName + "\"");
  ASSERT_FALSE(info->GetFirstPaths().empty());
  ASSERT_FALSE(info->GetSecondPaths().empty());
  // The first paths lead to the completed item that wants to reduce, the second to the item that
  // wants to shift. ItemImage0 is the part before the dot, so the shift side reads "e : e".
  EXPECT_EQ(info->GetFirstPaths()[0].GetState(), FindStateWithItem(builder, "e : e + e @"));
  EXPECT_EQ(Narrow(info->GetFirstPaths()[0].GetItems().front()->ItemImage0()), "e : e + e");
  EXPECT_EQ(Narrow(info->GetSecondPaths()[0].GetItems().front()->ItemImage0()), "e : e");
}

// With GLR on, both actions stay and associativity only sets their order: Left gives R1 before S,
// Right gives S before R1. Without GLR the loser is dropped, and nonassoc keeps the shift but
// reports type 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftReduceTest,
    ::testing::Values(ShiftReduceCase{"NoPrecedence", 0, false, false, 1, kMsgShiftReduceNoPrec, {"S"}},
                      ShiftReduceCase{"NoPrecedenceInline", 0, false, true, 1, kMsgShiftReduceNoPrecInline, {"S"}},
                      ShiftReduceCase{"NoPrecedenceGlr", 0, true, false, 0, kMsgShiftReduceGlr, {"S", "R1"}},
                      ShiftReduceCase{"NoPrecedenceGlrInline", 0, true, true, 0, kMsgShiftReduceGlrInline, {"S", "R1"}},
                      ShiftReduceCase{"Left", 1, false, false, 0, kMsgResolvedReduceSamePrec, {"R1"}},
                      ShiftReduceCase{"LeftInline", 1, false, true, 0, kMsgResolvedReduceSamePrecInline, {"R1"}},
                      ShiftReduceCase{"LeftGlr", 1, true, false, 0, kMsgResolvedReduceSamePrec, {"R1", "S"}},
                      ShiftReduceCase{"Right", 2, false, false, 0, kMsgResolvedShiftRightAssoc, {"S"}},
                      ShiftReduceCase{"RightInline", 2, false, true, 0, kMsgResolvedShiftRightAssocInline, {"S"}},
                      ShiftReduceCase{"RightGlr", 2, true, false, 0, kMsgResolvedShiftRightAssoc, {"S", "R1"}},
                      ShiftReduceCase{"NonAssoc", 3, false, false, 1, kMsgShiftReduceNonassoc, {"S"}},
                      ShiftReduceCase{"NonAssocInline", 3, false, true, 1, kMsgShiftReduceNonassoc, {"S"}}),
    [](const ::testing::TestParamInfo<ShiftReduceCase>& info) { return std::string(info.param.name); });

// e : e '+' e | e '*' e | x with '+' below '*': the production's level against
// the token's decides both ways (kMsgResolvedShift, kMsgResolvedReduce).
TEST_F(ConflictResolutionTest, PrecedenceLevelsDecideBothWays) {
  for (bool glr : {false, true}) {
    MessageQueue::Cleanup();
    GrammarBuilder b;
    b.Token(u"x").Token(u"plus", u"+").Token(u"times", u"*");
    b.Left({u"'+'"}).Left({u"'*'"});
    b.Rule(u"e", {u"e", u"'+'", u"e"}).Rule(u"e", {u"e", u"'*'", u"e"}).Rule(u"e", {u"x"});
    b.grammar().SetEnableGlr4SRConflicts(glr);
    Grammar& g = b.Build(u"e");
    DfaBuilder builder;
    builder.CreateDfaNodes(&g);
    DfaTable table;
    ASSERT_TRUE(builder.InitDfaTable(&table));
    std::vector<std::pair<int, int>> ids = QueuedTypesAndIds();
    // Two completed items meet two operators, which makes four messages. Sorting frees the check
    // from the order in which states and tokens are visited; the expected pairs must therefore
    // stand in ascending id order.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::pair<int, int>>{{0, kMsgResolvedShift},
                                                     {0, kMsgResolvedReduce},
                                                     {0, kMsgResolvedReduceSamePrec},
                                                     {0, kMsgResolvedReduceSamePrec}}));
    // In "e : e + e ." a '*' shifts (27) and a '+' reduces (31); in "e : e * e ." both reduce.
    EXPECT_EQ(ChainAt(builder, table, "e : e + e @", 2), glr ? (std::vector<std::string>{"S", "R1"}) : (std::vector<std::string>{"S"}));
    EXPECT_EQ(ChainAt(builder, table, "e : e + e @", 1), glr ? (std::vector<std::string>{"R1", "S"}) : (std::vector<std::string>{"R1"}));
    EXPECT_EQ(ChainAt(builder, table, "e : e * e @", 1), glr ? (std::vector<std::string>{"R2", "S"}) : (std::vector<std::string>{"R2"}));
  }
}

struct ReduceReduceCase {
  const char* name;
  const char16_t* precA;  // "%prec" token of A : x, or null
  const char16_t* precB;
  bool glr;
  int type;  // -1: no message
  int id;
  std::vector<std::string> chain;  // on _EOF_ after x; A : x is production 3, B : x production 4
};

void PrintTo(const ReduceReduceCase& c, std::ostream* os) { *os << c.name; }

class ReduceReduceTest : public QueueTest, public ::testing::WithParamInterface<ReduceReduceCase> {};

TEST_P(ReduceReduceTest, DecidesAndReports) {
  const ReduceReduceCase& c = GetParam();
  GrammarBuilder b;
  b.Token(u"x").Token(u"low").Token(u"high");
  // Later declarations bind tighter, so high outranks low.
  b.Left({u"low"}).Left({u"high"});
  b.Rule(u"S", {u"A"}).Rule(u"S", {u"B"});
  if (c.precA != nullptr) {
    b.Rule(u"A", {u"x", std::u16string(u"%prec ") + c.precA});
  } else {
    b.Rule(u"A", {u"x"});
  }
  if (c.precB != nullptr) {
    b.Rule(u"B", {u"x", std::u16string(u"%prec ") + c.precB});
  } else {
    b.Rule(u"B", {u"x"});
  }
  b.grammar().SetEnableGlr4RRConflicts(c.glr);
  Grammar& g = b.Build(u"S");
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  DfaTable table;
  ASSERT_TRUE(builder.InitDfaTable(&table));
  const int eof = g.GetEofTokenIndex();
  EXPECT_EQ(ChainAt(builder, table, "A : x @", eof), c.chain);
  // When the two levels differ, precedence settles the conflict silently, with GLR on as well; the
  // chain has been checked by then.
  if (c.type < 0) {
    EXPECT_TRUE(QueuedTypesAndIds().empty());
    return;
  }
  EXPECT_EQ(QueuedTypesAndIds(), (std::vector<std::pair<int, int>>{{c.type, c.id}}));
  auto messages = MessageQueue::Messages();
  const std::string text = Narrow(messages[0].GetText());
  // The production defined first is named first.
  EXPECT_LT(text.find("\"A : x\""), text.find("\"B : x\"")) << text;
  const ConflictInfo* info = messages[0].GetConflictInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetType(), ConflictInfo::kReduceReduce);
  EXPECT_EQ(Narrow(info->GetText()), "Reduce-Reduce conflict on the token \"_EOF_\"");
  ASSERT_FALSE(info->GetFirstPaths().empty());
  // The first paths belong to the item being entered, B : x, and the second to the one whose
  // reduce is already in the cell, A : x. That is the reverse of the order in the message text.
  EXPECT_EQ(Narrow(info->GetFirstPaths()[0].GetItems().front()->ItemImage0()), "B : x");
  EXPECT_EQ(Narrow(info->GetSecondPaths()[0].GetItems().front()->ItemImage0()), "A : x");
}

// A level on one side alone counts as no precedence, and equal levels decide nothing either:
// without GLR both keep the earlier production, R3. With differing levels the higher one wins, and
// under GLR it goes first while the other follows, as in R4, R3 for GlrLaterIsHigher.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReduceReduceTest,
    ::testing::Values(ReduceReduceCase{"NoPrecedence", nullptr, nullptr, false, 1, kMsgReduceReduceNoPrec, {"R3"}},
                      ReduceReduceCase{"OneLevelMissing", u"high", nullptr, false, 1, kMsgReduceReduceNoPrec, {"R3"}},
                      ReduceReduceCase{"EqualLevels", u"low", u"low", false, 1, kMsgReduceReduceSamePrec, {"R3"}},
                      ReduceReduceCase{"LaterIsHigher", u"low", u"high", false, -1, 0, {"R4"}},
                      ReduceReduceCase{"EarlierIsHigher", u"high", u"low", false, -1, 0, {"R3"}},
                      ReduceReduceCase{"Glr", nullptr, nullptr, true, 0, kMsgReduceReduceGlr, {"R3", "R4"}},
                      ReduceReduceCase{"GlrLaterIsHigher", u"low", u"high", true, -1, 0, {"R4", "R3"}},
                      ReduceReduceCase{"GlrEarlierIsHigher", u"high", u"low", true, -1, 0, {"R3", "R4"}}),
    [](const ::testing::TestParamInfo<ReduceReduceCase>& info) { return std::string(info.param.name); });

// The LALR(1) example: merging the two "c" states gives A and B both d and e.
TEST_F(ConflictResolutionTest, LalrMergeGivesReduceReduceConflictLr1DoesNot) {
  // In the merged state both completed items carry d and e, so each of the two tokens raises one
  // conflict. LR(1) keeps the states apart, with d for A after a and e for A after b, and nothing
  // collides.
  for (PARSING_MODEL model : {LALR1, LR1}) {
    MessageQueue::Cleanup();
    GrammarBuilder b;
    Grammar& g = BuildLalrExample(b, model);
    DfaBuilder builder;
    builder.CreateDfaNodes(&g);
    DfaTable table;
    ASSERT_TRUE(builder.InitDfaTable(&table));
    if (model == LALR1) {
      EXPECT_EQ(QueuedTypesAndIds(),
                (std::vector<std::pair<int, int>>{{1, kMsgReduceReduceNoPrec}, {1, kMsgReduceReduceNoPrec}}));
    } else {
      EXPECT_TRUE(QueuedTypesAndIds().empty());
    }
  }
  MessageQueue::Cleanup();
  GrammarBuilder reordered;
  Grammar& g = BuildLalrExample(reordered, LALR1, true);
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  DfaTable table;
  ASSERT_TRUE(builder.InitDfaTable(&table));
  // In this order the state after b lists B : c before A : c. Its kernel after c differs from the
  // one after a in order, so LALR(1) does not merge them: 14 states instead of 13, and no
  // conflict.
  EXPECT_EQ(table.GetCount(), 14);
  EXPECT_TRUE(QueuedTypesAndIds().empty());
}

}  // namespace
}  // namespace tarvolex::automaton_test
