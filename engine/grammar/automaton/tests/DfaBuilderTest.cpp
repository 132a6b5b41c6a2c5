#include "engine/grammar/automaton/DfaBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AutomatonFixtures.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/kernel/DfaTable.h"

namespace tarvolex::automaton_test {
namespace {

std::vector<std::string> KernelImages(const DfaNode& state) {
  std::vector<std::string> images;
  for (int i = 0; i < state.GetKernelItemsCount(); ++i) {
    const DfaItem& item = *state[static_cast<std::size_t>(i)];
    images.push_back(Narrow(item.ItemImage0() + u" @" + item.ItemImage1()));
  }
  return images;
}

using DfaBuilderTest = QueueTest;

TEST_F(DfaBuilderTest, GrammarLanguageGives106LalrStatesAnd128Lr1States) {
  for (auto [model, expected] : {std::pair{LALR1, 106}, std::pair{LR1, 128}}) {
    GrammarBuilder b;
    Grammar& g = BuildGrammarLanguage(b, model);
    ASSERT_EQ(g.GetTokenDeclarations().size(), 27u);
    ASSERT_EQ(g.GetProductions().size(), 74u);
    DfaBuilder builder;
    DfaNode* start = builder.CreateDfaNodes(&g);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(builder.GetBuildStatus(), 1);
    EXPECT_EQ(static_cast<int>(builder.Nodes().size()), expected) << "model " << model;
    for (std::size_t i = 0; i < builder.Nodes().size(); ++i) EXPECT_EQ(builder.Nodes()[i]->GetIndex(), static_cast<int>(i));

    EXPECT_EQ(start, builder.Nodes()[0]);
    EXPECT_EQ(KernelImages(*start), std::vector<std::string>{"_START_RULE_ : @ GrammarFile"});
    EXPECT_EQ(Narrow((*start)[0]->LaImage()), " _EOF_");
  }
}

TEST_F(DfaBuilderTest, LalrMergesOnlyKernelsInTheSameOrder) {
  struct Case {
    PARSING_MODEL model;
    bool reordered;
    int states;
  };
  for (const Case& c : {Case{LALR1, false, 13}, Case{LR1, false, 14}, Case{LALR1, true, 14}, Case{LR1, true, 14}}) {
    GrammarBuilder b;
    Grammar& g = BuildLalrExample(b, c.model, c.reordered);
    DfaBuilder builder;
    ASSERT_NE(builder.CreateDfaNodes(&g), nullptr);
    EXPECT_EQ(static_cast<int>(builder.Nodes().size()), c.states) << "model " << c.model << " reordered " << c.reordered;
  }
}

// Depth first, successors in name order ("S" < "a" < "b" < "c"), a state numbered
// before its successors are explored.
TEST_F(DfaBuilderTest, StatesAreNumberedDepthFirstInLabelNameOrder) {
  GrammarBuilder b;
  Grammar& g = BuildLalrExample(b, LALR1);
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  ASSERT_EQ(builder.Nodes().size(), 13u);
  std::vector<std::string> labels;
  for (DfaNode* state : builder.Nodes()) labels.push_back(Narrow(state->GetTransisionLabel()->Name()));
  EXPECT_EQ(labels, (std::vector<std::string>{"_START_RULE_", "S", "a", "A", "d", "B", "e", "c", "b", "A", "e", "B",
                                              "d"}));
  EXPECT_EQ(KernelImages(*builder.Nodes()[7]), (std::vector<std::string>{"A : c @", "B : c @"}));
  // The state over c after b is the one found after a, with both parents.
  EXPECT_EQ(builder.Nodes()[7]->ParentNodes().size(), 2u);
  EXPECT_EQ(builder.Nodes()[8]->ChildNodes().back(), builder.Nodes()[7]);
  // LALR lookaheads of the merged state: d and e for both items.
  EXPECT_EQ(Narrow((*builder.Nodes()[7])[0]->LaImage()), " d e");
  EXPECT_EQ(Narrow((*builder.Nodes()[7])[1]->LaImage()), " d e");
}

TEST_F(DfaBuilderTest, Lr1KeepsStatesWithOtherLookaheadsApart) {
  GrammarBuilder b;
  Grammar& g = BuildLalrExample(b, LR1);
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  std::vector<std::string> lookaheads;
  for (DfaNode* state : builder.Nodes()) {
    if (KernelImages(*state) == std::vector<std::string>{"A : c @", "B : c @"}) {
      lookaheads.push_back(Narrow((*state)[0]->LaImage() + u" /" + (*state)[1]->LaImage()));
    }
  }
  EXPECT_EQ(lookaheads, (std::vector<std::string>{" d / e", " e / d"}));
}

TEST_F(DfaBuilderTest, StartRuleWithSeveralProductionsGivesOneKernelItemEach) {
  // The start rule gets one production from the model; more of them arise only
  // when the grammar adds them, as a reader of another format might.
  GrammarBuilder b;
  b.Token(u"x").Token(u"y");
  b.Rule(u"S", {u"x"}).Rule(u"T", {u"y"});
  Grammar& g = b.Build(u"S");
  Rule* start = g.GetStartRule();
  auto* second = new Production;
  auto* item = new ProductionItem;
  item->Name() = u"T";
  item->SetBase(g.GetRuleMatrix().GetItem(u"T"));
  second->push_back(item);
  start->GetProductions()->push_back(second);
  g.GetRuleMatrix().CountProductionsAndSetBitmaps(static_cast<int>(g.GetTokenDeclarations().size()));

  DfaBuilder builder;
  DfaNode* state = builder.CreateDfaNodes(&g);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(KernelImages(*state), (std::vector<std::string>{"_START_RULE_ : @ S", "_START_RULE_ : @ T"}));
  EXPECT_EQ(Narrow((*state)[0]->LaImage()), " _EOF_");
  EXPECT_EQ(Narrow((*state)[1]->LaImage()), " _EOF_");
}

TEST_F(DfaBuilderTest, NoGrammarOrNoStartRuleGivesNoStates) {
  DfaBuilder builder;
  EXPECT_EQ(builder.CreateDfaNodes(nullptr), nullptr);
  Grammar empty;
  EXPECT_EQ(builder.CreateDfaNodes(&empty), nullptr);
  EXPECT_TRUE(builder.Nodes().empty());
}

// Two builds on two threads at once: nothing of one build is shared with the other.
TEST_F(DfaBuilderTest, ConcurrentBuildsGiveTheSameAutomata) {
  std::vector<std::size_t> counts(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    threads.emplace_back([&counts, i] {
      GrammarBuilder b;
      Grammar& g = BuildGrammarLanguage(b, i % 2 == 0 ? LALR1 : LR1);
      DfaBuilder builder;
      builder.CreateDfaNodes(&g);
      DfaTable table;
      if (builder.GetBuildStatus() == 1 && builder.InitDfaTable(&table)) counts[i] = static_cast<std::size_t>(table.GetCount());
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counts, (std::vector<std::size_t>{106, 128, 106, 128}));
}

// Two builders in one process keep their own flag, status and states.
TEST_F(DfaBuilderTest, TwoBuildersShareNothing) {
  GrammarBuilder b1;
  Grammar& g1 = BuildLalrExample(b1, LALR1);
  GrammarBuilder b2;
  Grammar& g2 = BuildLalrExample(b2, LR1);
  DfaBuilder first;
  DfaBuilder second;
  second.BuildModeAllowed() = false;
  first.CreateDfaNodes(&g1);
  second.CreateDfaNodes(&g2);
  EXPECT_EQ(first.GetBuildStatus(), 1);
  EXPECT_EQ(second.GetBuildStatus(), 2);
  EXPECT_EQ(first.Nodes().size(), 13u);
  EXPECT_EQ(second.Nodes().size(), 1u);
  EXPECT_TRUE(first.BuildModeAllowed());
}

// S : x x ... x (length items): a chain of length + 2 states, as deep as it is long.
Grammar& BuildLongProduction(GrammarBuilder& b, int length) {
  b.Token(u"x");
  b.Rule(u"S", {u"x"});
  Production& production = *b.grammar().GetRuleMatrix().GetItem(u"S")->GetProductions()->front();
  for (int i = 1; i < length; ++i) {
    auto* item = new ProductionItem;
    item->Name() = u"x";
    production.push_back(item);
  }
  return b.Build(u"S");
}

TEST_F(DfaBuilderTest, CancelledBuildEndsWithStatus2AndTheNextBuildStartsClean) {
  GrammarBuilder b;
  Grammar& g = BuildLalrExample(b, LALR1);
  DfaBuilder builder;
  builder.BuildModeAllowed() = false;
  ASSERT_NE(builder.CreateDfaNodes(&g), nullptr);
  EXPECT_EQ(builder.GetBuildStatus(), 2);
  EXPECT_EQ(builder.Nodes().size(), 1u);

  builder.BuildModeAllowed() = true;
  builder.CreateDfaNodes(&g);
  EXPECT_EQ(builder.GetBuildStatus(), 1);
  EXPECT_EQ(builder.Nodes().size(), 13u);
}

// The flag is cleared by another thread while the build runs (or, should that
// thread be quicker, before it starts): either way the build stops with status
// 2 long before the automaton is complete, and no table comes of it.
TEST_F(DfaBuilderTest, CancellingFromAnotherThreadStopsTheBuild) {
  constexpr int kLength = 200000;
  GrammarBuilder b;
  Grammar& g = BuildLongProduction(b, kLength);
  DfaBuilder builder;
  builder.GetContext().SetLimits(kLength + 10, kMinKernelItemsInDfaNode);
  std::thread build([&] { builder.CreateDfaNodes(&g); });
  builder.BuildModeAllowed() = false;
  build.join();
  EXPECT_EQ(builder.GetBuildStatus(), 2);
  EXPECT_LT(builder.Nodes().size(), static_cast<std::size_t>(kLength + 2));
  DfaTable table;
  EXPECT_TRUE(builder.InitDfaTable(&table));
  EXPECT_EQ(table.GetCount(), 0);
}

// With raised limits the discovery tree can be very deep; the exploration must
// not live on the thread's stack.
TEST_F(DfaBuilderTest, DeepAutomatonBuildsWithoutExhaustingTheStack) {
  constexpr int kLength = 100000;
  GrammarBuilder b;
  Grammar& g = BuildLongProduction(b, kLength);
  DfaBuilder builder;
  builder.GetContext().SetLimits(kLength + 10, kMinKernelItemsInDfaNode);
  builder.CreateDfaNodes(&g);
  EXPECT_EQ(builder.GetBuildStatus(), 1);
  ASSERT_EQ(builder.Nodes().size(), static_cast<std::size_t>(kLength + 2));
  // 0 start, 1 over S, then the x chain in order.
  EXPECT_EQ((*builder.Nodes()[2])[0]->GetDotPos(), 1);
  EXPECT_EQ((*builder.Nodes()[kLength + 1])[0]->GetDotPos(), kLength);
}

// Productions 1 and 65,537 agree in their low 16 bits. Their items must stay
// apart: the state over c reduces T : c y, not S : a y.
TEST_F(DfaBuilderTest, ItemsOfProductionsFarApartStayDistinct) {
  GrammarBuilder b;
  b.Token(u"a").Token(u"c").Token(u"y").Token(u"z");
  b.Rule(u"S", {u"a", u"y"}).Rule(u"S", {u"T"});
  b.Rule(u"T", {u"c", u"y"});
  Grammar& g = b.Build(u"S");
  // An unreachable rule F of 65,534 productions "F : z" between S and T, added
  // after the checks (which would spend their time on the identical images).
  auto* filler = new Rule(u"F");
  for (int i = 3; i <= 65536; ++i) {
    auto* production = new Production;
    auto* item = new ProductionItem;
    item->Name() = u"z";
    item->SetBase(g.GetTokenDeclarations().GetItem(u"z"));
    production->push_back(item);
    filler->GetProductions()->push_back(production);
  }
  g.GetRuleMatrix().insert(g.GetRuleMatrix().begin() + 2, filler);
  g.GetRuleMatrix().CountProductionsAndSetBitmaps(static_cast<int>(g.GetTokenDeclarations().size()));
  ASSERT_EQ(g.GetProductions().size(), 65538u);
  Production* first = g.GetProductions()[1];
  Production* far = g.GetProductions()[65537];
  ASSERT_EQ(DfaItem::CalculateSignature(nullptr, first, 1), DfaItem::CalculateSignature(nullptr, far, 1));

  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  EXPECT_EQ(builder.GetBuildStatus(), 1);
  // start, S, a, a y, T, c, c y
  EXPECT_EQ(builder.Nodes().size(), 7u);
  EXPECT_NE(FindStateWithItem(builder, "T : c @ y"), FindStateWithItem(builder, "S : a @ y"));
  DfaTable table;
  ASSERT_TRUE(builder.InitDfaTable(&table));
  DfaNode* afterCy = FindStateWithItem(builder, "T : c y @");
  ASSERT_NE(afterCy, nullptr);
  const DfaCell* reduce = table.GetRow(afterCy->GetIndex())->GetCellForTokenIndex(g.GetEofTokenIndex());
  ASSERT_NE(reduce, nullptr);
  EXPECT_EQ(reduce->GetProduction(), 65537);
}

}  // namespace
}  // namespace tarvolex::automaton_test
