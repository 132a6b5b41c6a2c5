#include "engine/grammar/automaton/DfaItem.h"

#include <gtest/gtest.h>

#include <string>

#include "AutomatonFixtures.h"

namespace tarvolex::automaton_test {
namespace {

// E : E '+' T | T ; T : num T2 ; T2 : | '!' ;  tokens num 0, plus 1, '!' 2 (inline), _EOF_ 3.
class DfaItemTest : public QueueTest {
 protected:
  void SetUp() override {
    QueueTest::SetUp();
    b.Token(u"num").Token(u"plus", u"+");
    b.Rule(u"E", {u"E", u"'+'", u"T"}).Rule(u"E", {u"T"});
    b.Rule(u"T", {u"num", u"T2"}).Rule(u"T2", {}).Rule(u"T2", {u"'!'"});
    g = &b.Build(u"E");
  }
  Production* P(int index) { return g->GetProductions()[static_cast<std::size_t>(index)]; }
  Rule* R(const char16_t* name) { return g->GetRuleMatrix().GetItem(name); }
  DfaItem Item(const char16_t* rule, int production, int dot) {
    DfaItem item(R(rule), P(production), &g->GetTokenDeclarations());
    item.SetDotPos(dot);
    return item;
  }

  GrammarBuilder b;
  Grammar* g = nullptr;
};

TEST_F(DfaItemTest, ImagesShowTheDotAndTheLookaheads) {
  DfaItem item = Item(u"E", 1, 1);
  item.GetLookAheads().SetBit(1);
  item.GetLookAheads().SetBit(0);
  item.GetLookAheads().SetBit(3);
  EXPECT_EQ(Narrow(item.ItemImage0()), "E : E");
  EXPECT_EQ(Narrow(item.ItemImage1()), " + T");
  // A token with an empty alias shows its name.
  EXPECT_EQ(Narrow(item.LaImage()), " num + _EOF_");
  EXPECT_EQ(Narrow(item.ItemImage()), "E : E @  + T\t\t\t\t\t\t   ,  num + _EOF_");
  DfaItem empty = Item(u"T2", 4, 0);
  EXPECT_EQ(Narrow(empty.ItemImage()), "T2 : @ \t\t\t\t\t\t   , ");
}

TEST_F(DfaItemTest, IdentityIsProductionAndDotNeverLookaheads) {
  DfaItem a = Item(u"E", 1, 1);
  DfaItem same = Item(u"E", 1, 1);
  same.GetLookAheads().SetBit(2);
  EXPECT_TRUE(a == same);
  EXPECT_TRUE(a.Equals(R(u"E"), P(1), 1));
  EXPECT_FALSE(a.Equals(R(u"E"), P(1), 2));
  EXPECT_TRUE(a != Item(u"E", 1, 2));
  // Dot first, then production: E : E + . T (dot 2) sorts after T : num . T2 (dot 1).
  EXPECT_TRUE(Item(u"T", 3, 1) < Item(u"E", 1, 2));
  EXPECT_TRUE(Item(u"E", 1, 1) < Item(u"T", 3, 1));
  EXPECT_EQ(a.GetSignature(), (1u << 16) | 1u);
}

TEST_F(DfaItemTest, CopyKeepsLookaheadsAndDropsFlagsAndConnection) {
  DfaItem a = Item(u"E", 1, 1);
  a.GetLookAheads().SetBit(3);
  a.SetKernelItem(true);
  a.SetPropagateLookAheads(true);
  a.SetConnectedItem(&a);
  DfaItem copy(a);
  EXPECT_TRUE(copy == a);
  EXPECT_TRUE(copy.GetLookAheads() == a.GetLookAheads());
  EXPECT_FALSE(copy.IsKernelItem());
  EXPECT_FALSE(copy.PropagateLookAheads());
  EXPECT_EQ(copy.GetConnectedItem(), nullptr);
}

TEST_F(DfaItemTest, DotMovesToTheEndAndNoFurther) {
  DfaItem item = Item(u"E", 1, 0);
  EXPECT_EQ(item.GetBaseItemAtDot(), R(u"E"));
  EXPECT_EQ(item.GetBaseItemAfterItemAtDot(), g->GetTokenDeclarations()[1]);
  for (int i = 0; i < 5; ++i) item.IncDotPos();
  EXPECT_EQ(item.GetDotPos(), 3);
  EXPECT_FALSE(item.CanIncDotPos());
  EXPECT_EQ(item.GetItemAtDot(), nullptr);
  EXPECT_EQ(item.GetBaseItemAtDot(), nullptr);
}

TEST_F(DfaItemTest, LookaheadsPropagateOnlyPastNullableRules) {
  struct Case {
    const char16_t* rule;
    int production, dot;
    bool propagates;
  };
  // T : num . T2 (T2 last: nothing after it), T : . num T2 (T2 after num is nullable),
  // E : . E + T (a token follows), E : E + T . (the dot cannot move).
  for (const Case& c : {Case{u"T", 3, 1, true}, Case{u"T", 3, 0, true}, Case{u"E", 1, 0, false},
                        Case{u"E", 1, 3, false}}) {
    EXPECT_EQ(Item(c.rule, c.production, c.dot).CanPropagateLookAheads(), c.propagates)
        << Narrow(Item(c.rule, c.production, c.dot).ItemImage());
  }
}

}  // namespace
}  // namespace tarvolex::automaton_test
