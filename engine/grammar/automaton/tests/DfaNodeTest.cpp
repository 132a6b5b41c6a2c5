#include "engine/grammar/automaton/DfaNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutomatonFixtures.h"
#include "engine/grammar/automaton/DfaBuilder.h"

namespace tarvolex::automaton_test {
namespace {

std::vector<std::string> ItemsWithLookaheads(const DfaNode& state) {
  std::vector<std::string> items;
  for (const DfaItem* item : state) {
    items.push_back(Narrow(item->ItemImage0() + u" @" + item->ItemImage1() + u" ," + item->LaImage()) +
                    (item->GetPropagateFlag() ? " (p)" : ""));
  }
  return items;
}

using DfaNodeTest = QueueTest;

// S : A B ; A : a A | ; B : b ;  tokens a 0, b 1, _EOF_ 2.
TEST_F(DfaNodeTest, ClosureComputesLookaheadsPropagateFlagsAndPairs) {
  GrammarBuilder b;
  b.Token(u"a").Token(u"b");
  b.Rule(u"S", {u"A", u"B"}).Rule(u"A", {u"a", u"A"}).Rule(u"A", {}).Rule(u"B", {u"b"});
  Grammar& g = b.Build(u"S");
  DfaBuilder builder;
  DfaNode* start = builder.CreateDfaNodes(&g);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(ItemsWithLookaheads(*start), (std::vector<std::string>{"_START_RULE_ : @ S , _EOF_",
                                                                    "S : @ A B , _EOF_ (p)", "A : @ a A , b",
                                                                    "A : @ , b"}));
  EXPECT_EQ(start->GetKernelItemsCount(), 1);
  EXPECT_TRUE(start->TokenTransitions().IsBitSet(0));
  EXPECT_FALSE(start->TokenTransitions().IsBitSet(1));

  // Pairs of the start state: the kernel item to itself and to S : . A B.
  std::vector<PropagatePair>& pairs = builder.GetContext().PropPairTable();
  std::vector<std::string> fromStart;
  for (const PropagatePair& pair : pairs) {
    if (pair.source == (*start)[0]) fromStart.push_back(Narrow(pair.target->ItemImage0() + u" @" + pair.target->ItemImage1()));
  }
  EXPECT_EQ(fromStart, (std::vector<std::string>{"_START_RULE_ : @ S", "S : @ A B"}));
  // A kernel item whose dot is at the end adds no closure and no pair.
  DfaNode* accept = FindStateWithItem(builder, "_START_RULE_ : S @");
  ASSERT_NE(accept, nullptr);
  EXPECT_EQ(accept->size(), 1u);
  for (const PropagatePair& pair : pairs) EXPECT_NE(pair.source, (*accept)[0]);
}

// S : a E x | b E y ; E : c F ; F : d ;  In LALR(1) the states after c merge and
// their lookaheads reach the closure item F : . d and the states after it
// through the propagation links; LR(1) keeps them apart.
TEST_F(DfaNodeTest, MergedLookaheadsReachClosureItemsAndSuccessors) {
  for (PARSING_MODEL model : {LALR1, LR1}) {
    GrammarBuilder b;
    b.Token(u"a").Token(u"b").Token(u"c").Token(u"d").Token(u"x").Token(u"y");
    b.Rule(u"S", {u"a", u"E", u"x"}).Rule(u"S", {u"b", u"E", u"y"}).Rule(u"E", {u"c", u"F"}).Rule(u"F", {u"d"});
    b.grammar().SetParsingModel(model);
    Grammar& g = b.Build(u"S");
    DfaBuilder builder;
    builder.CreateDfaNodes(&g);
    std::vector<std::string> images;
    for (DfaNode* state : builder.Nodes()) {
      for (const std::string& image : ItemsWithLookaheads(*state)) {
        if (image.rfind("F :", 0) == 0 || image.rfind("E : c", 0) == 0) images.push_back(image);
      }
    }
    if (model == LALR1) {
      EXPECT_EQ(images, (std::vector<std::string>{"E : c @ F , x y", "F : @ d , x y (p)", "E : c F @ , x y",
                                                  "F : d @ , x y"}));
    } else {
      EXPECT_EQ(images, (std::vector<std::string>{"E : c @ F , x", "F : @ d , x (p)", "E : c F @ , x", "F : d @ , x",
                                                  "E : c @ F , y", "F : @ d , y (p)", "E : c F @ , y",
                                                  "F : d @ , y"}));
    }
  }
}

TEST_F(DfaNodeTest, CancelledClosureKeepsOnlyTheItemsBuiltSoFar) {
  GrammarBuilder b;
  Grammar& g = BuildLalrExample(b, LALR1);
  DfaBuildContext context;
  context.SetGrammar(&g);
  DfaNode state(g.GetStartRule(), &context);
  state.push_back(new DfaItem(g.GetStartRule(), g.GetProductions()[0], &g.GetTokenDeclarations()));
  state.MarkKernelAndCalculateSignature();
  context.BuildModeAllowed() = false;
  state.CompleteContext();
  EXPECT_EQ(state.size(), 1u);
  EXPECT_TRUE(context.PropPairTable().empty());
  EXPECT_EQ(context.UpdateBuildStatus(), 2);
}

TEST_F(DfaNodeTest, OutgoingTransitionsAreInNameOrderWithoutDuplicates) {
  GrammarBuilder b;
  b.Token(u"b").Token(u"B").Token(u"ab");
  b.Rule(u"S", {u"b"}).Rule(u"S", {u"B", u"b"}).Rule(u"S", {u"ab"}).Rule(u"S", {u"a"}).Rule(u"S", {u"b", u"S"});
  b.Rule(u"a", {u"b"});
  Grammar& g = b.Build(u"S");
  DfaBuilder builder;
  DfaNode* start = builder.CreateDfaNodes(&g);
  std::vector<NamedItem*> symbols;
  start->GetOutgoingTransitions(symbols);
  std::vector<std::string> names;
  for (NamedItem* symbol : symbols) names.push_back(Narrow(symbol->Name()));
  EXPECT_EQ(names, (std::vector<std::string>{"B", "S", "a", "ab", "b"}));
}

// Each step of a path as "<state>: <item> | <item> ...".
std::vector<std::string> PathImages(const TransitionPathArray& paths) {
  std::vector<std::string> images;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::string image = std::to_string(paths[i].GetState()->GetIndex()) + ":";
    const char* separator = " ";
    for (const DfaItem* item : paths[i].GetItems()) {
      image += separator + Narrow(item->ItemImage0() + u" @" + item->ItemImage1());
      separator = " | ";
    }
    images.push_back(image);
  }
  return images;
}

std::vector<std::string> SymbolImages(const std::vector<ProductionItem*>& symbols) {
  std::vector<std::string> images;
  for (ProductionItem* symbol : symbols) images.push_back(Narrow(symbol->GetImage()));
  return images;
}

// e : e '+' e | x: the conflict in state 3 (e : e + e . against e : e . + e)
// goes back over '+' to state 2, where the shift item's ancestor is the
// reducing item's predecessor.
TEST_F(DfaNodeTest, ShiftReduceConflictPathsMeetInTheParentState) {
  GrammarBuilder b;
  b.Token(u"x").Token(u"plus", u"+");
  b.Rule(u"e", {u"e", u"'+'", u"e"}).Rule(u"e", {u"x"});
  Grammar& g = b.Build(u"e");
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  ASSERT_EQ(builder.Nodes().size(), 5u);
  DfaNode* state = builder.Nodes()[3];
  ASSERT_EQ(Narrow((*state)[0]->ItemImage0()), "e : e + e");
  TransitionPathArray first;
  TransitionPathArray second;
  std::vector<ProductionItem*> symbols;
  EXPECT_TRUE(state->FindIntersectingChains((*state)[0], (*state)[1], first, second, symbols));
  EXPECT_EQ(PathImages(first), (std::vector<std::string>{"3: e : e + e @", "2: e : e + @ e"}));
  EXPECT_EQ(PathImages(second), (std::vector<std::string>{"3: e : e @ + e", "2: e : @ e + e | e : e + @ e"}));
  EXPECT_EQ(SymbolImages(symbols), std::vector<std::string>{"e"});
}

// The LALR example's reduce-reduce conflict in the merged state 7: the two
// items' ancestor chains in state 2 end at different kernel items, so the walk
// goes on from those to the start state, where both come from the start item.
TEST_F(DfaNodeTest, ReduceReduceConflictPathsGoBackToTheStartItem) {
  GrammarBuilder b;
  Grammar& g = BuildLalrExample(b, LALR1);
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  DfaNode* state = builder.Nodes()[7];
  ASSERT_EQ(Narrow((*state)[1]->ItemImage0()), "B : c");
  TransitionPathArray first;
  TransitionPathArray second;
  std::vector<ProductionItem*> symbols;
  EXPECT_TRUE(state->FindIntersectingChains((*state)[1], (*state)[0], first, second, symbols));
  EXPECT_EQ(PathImages(first), (std::vector<std::string>{"7: B : c @", "2: B : @ c | S : a @ B e",
                                                         "0: S : @ a B e | _START_RULE_ : @ S"}));
  EXPECT_EQ(PathImages(second), (std::vector<std::string>{"7: A : c @", "2: A : @ c | S : a @ A d",
                                                          "0: S : @ a A d | _START_RULE_ : @ S"}));
  EXPECT_EQ(SymbolImages(symbols), (std::vector<std::string>{"c", "a"}));
  // The outputs are emptied first.
  EXPECT_TRUE(state->FindIntersectingChains((*state)[1], (*state)[0], first, second, symbols));
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(symbols.size(), 2u);
}

TEST_F(DfaNodeTest, AncestorChainsAndParentChains) {
  GrammarBuilder b;
  Grammar& g = BuildLalrExample(b, LALR1);
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  DfaNode* merged = builder.Nodes()[7];
  DfaNodeArray chain;
  EXPECT_TRUE(merged->BuildParentTransitionChain(2, chain));
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0], builder.Nodes()[2]);
  EXPECT_EQ(chain[1], builder.Nodes()[0]);
  EXPECT_TRUE(merged->BuildParentTransitionChain(0, chain));
  EXPECT_TRUE(chain.empty());
  // The start state has no parents.
  EXPECT_FALSE(builder.Nodes()[0]->BuildParentTransitionChain(1, chain));

  DfaNode* afterA = builder.Nodes()[2];
  afterA->UpdateItemAncestors();
  DfaItemArrArray chains;
  ASSERT_TRUE(afterA->BuildAncestorChain((*afterA)[3], chains));  // B : . c
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0].size(), 2u);
  EXPECT_EQ(chains[0][1], (*afterA)[1]);  // S : a . B e
  EXPECT_EQ(DfaNode::FindShortestChain(chains), &chains[0]);
  EXPECT_TRUE((*afterA)[0]->Ancestors().empty());  // kernel items have none
}

}  // namespace
}  // namespace tarvolex::automaton_test
