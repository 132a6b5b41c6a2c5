/*
 * Checks items that compare by name, and an extended kind that has an alias as well. The static
 * type decides which comparison runs: through NamedItem references the names alone count, through
 * NamedItemExt name and alias must both match. Either way the texts come from virtual accessors,
 * so a derived class can supply its own.
 */
#include "engine/base/NamedItem.h"

#include <gtest/gtest.h>

namespace tarvolex {
namespace {

NamedItem Named(const char16_t* name) {
  NamedItem item;
  // Name() returns a reference, so this writes into the item. Being plain text, it leaves the
  // location at its default.
  item.Name() = name;
  return item;
}

TEST(NamedItem, NewItemsHaveEmptyEqualNames) {
  NamedItem a;
  NamedItem b;
  EXPECT_TRUE(a.Name().empty());
  EXPECT_TRUE(a.Name().GetCoord().Equals(ItemCoord()));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
}

TEST(NamedItem, NamesCompareExactlyInOrdinalOrder) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool equal;
    bool less;
  };
  // The order goes by code unit, not by language: 'E' (0x45) sorts before 'e' (0x65), U+00E9 sorts
  // after 'z' (0x7A), and a prefix sorts before the longer name.
  const Case cases[] = {
      {u"expr", u"expr", true, false}, {u"Expr", u"expr", false, true}, {u"ex", u"expr", false, true},
      {u"term", u"expr", false, false}, {u"", u"a", false, true},       {u"\u00E9", u"z", false, false},
  };
  for (const Case& c : cases) {
    NamedItem a = Named(c.a);
    NamedItem b = Named(c.b);
    EXPECT_EQ(a == b, c.equal);
    EXPECT_EQ(a != b, !c.equal);
    EXPECT_EQ(a < b, c.less);
  }
}

TEST(NamedItem, LocationsTakeNoPartInComparison) {
  NamedItem a = Named(u"x");
  NamedItem b = Named(u"x");
  a.Name().SetCoord(1, 1, 2, 1);
  EXPECT_TRUE(a == b);
}

TEST(NamedItem, CopiesOwnTheirNames) {
  NamedItem source = Named(u"rule");
  source.Name().SetCoord(4, 2, 1, 4);
  NamedItem copy(source);
  EXPECT_EQ(copy.Name(), u"rule");
  EXPECT_TRUE(copy.Name().GetCoord().Equals(ItemCoord(4, 2, 1, 4)));
  EXPECT_NE(&copy.Name(), &source.Name());
  copy.Name() = u"changed";
  EXPECT_EQ(source.Name(), u"rule");

  NamedItem assigned;
  assigned = source;
  assigned.Name() = u"again";
  EXPECT_EQ(source.Name(), u"rule");
  // Self-assignment must keep the name; releasing the old string before copying would lose it.
  assigned = assigned;
  EXPECT_EQ(assigned.Name(), u"again");
}

TEST(NamedItemExt, AliasCountsOnlyForTheExtendedComparison) {
  NamedItemExt plus;
  NamedItemExt otherPlus;
  plus.Name() = u"plus";
  plus.Alias() = u"+";
  otherPlus.Name() = u"plus";
  otherPlus.Alias() = u"'+'";

  EXPECT_FALSE(plus == otherPlus);
  EXPECT_TRUE(plus != otherPlus);
  // The same two objects are equal when seen through base references, because the aliases + and
  // '+' are then left out.
  NamedItem& plusBase = plus;
  NamedItem& otherBase = otherPlus;
  EXPECT_TRUE(plusBase == otherBase);
  EXPECT_FALSE(plusBase != otherBase);

  otherPlus.Alias() = u"+";
  EXPECT_TRUE(plus == otherPlus);
  otherPlus.Name() = u"Plus";
  EXPECT_FALSE(plus == otherPlus);
}

TEST(NamedItemExt, CopiesOwnNameAndAlias) {
  NamedItemExt source;
  source.Name() = u"n";
  source.Alias() = CoordString(u"a", ItemCoord(3, 1, 4, 1));
  NamedItemExt copy(source);
  EXPECT_EQ(copy.Name(), u"n");
  EXPECT_EQ(copy.Alias(), u"a");
  EXPECT_TRUE(copy.Alias().GetCoord().Equals(ItemCoord(3, 1, 4, 1)));
  copy.Alias() = u"b";
  copy.Name() = u"m";
  EXPECT_EQ(source.Alias(), u"a");
  EXPECT_EQ(source.Name(), u"n");

  NamedItemExt assigned;
  assigned = source;
  EXPECT_TRUE(assigned == source);
  EXPECT_NE(&assigned.Alias(), &source.Alias());
}

// The comparisons take the name and alias through the virtual accessors.
class RenamedItem : public NamedItemExt {
 public:
  // The name stored in the base part stays empty. A comparison that read it directly would see ""
  // instead of "shown" and fail the test below.
  CoordString& Name() override { return m_shownName; }
  CoordString m_shownName{u"shown"};
};

TEST(NamedItemExt, ComparisonsUseTheVirtualAccessors) {
  RenamedItem renamed;
  NamedItemExt plain;
  plain.Name() = u"shown";
  // Both aliases are empty, so the extended comparison on the next line rests on the overridden
  // name too.
  EXPECT_TRUE(static_cast<NamedItem&>(renamed) == static_cast<NamedItem&>(plain));
  EXPECT_TRUE(renamed == plain);
}

}  // namespace
}  // namespace tarvolex
