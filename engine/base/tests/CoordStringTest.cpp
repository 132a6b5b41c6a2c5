/*
 * Checks text that carries a source location, and an array of such texts that has a location of
 * its own. What an assignment changes depends on its right side: plain text replaces the text and
 * keeps the location, while another located string replaces both.
 */
#include "engine/base/CoordString.h"

#include <gtest/gtest.h>

namespace tarvolex {
namespace {

TEST(CoordString, PlainTextAssignmentKeepsTheLocation) {
  CoordString empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_TRUE(empty.GetCoord().Equals(ItemCoord()));

  CoordString s(u"name", ItemCoord(10, 2, 3, 4));
  s = std::u16string(u"other");
  EXPECT_EQ(s, u"other");
  EXPECT_TRUE(s.GetCoord().Equals(ItemCoord(10, 2, 3, 4)));
  s = u"third";
  EXPECT_EQ(s.GetText(), u"third");
  EXPECT_TRUE(s.GetCoord().Equals(ItemCoord(10, 2, 3, 4)));
  EXPECT_EQ(s.length(), 5u);  // the text's length, not the location's
  // The location has a member named length too, so it is reached by naming its class. It keeps the
  // 4 from the constructor while the text has 5 units.
  EXPECT_EQ(s.ItemCoord::length, 4);
}

TEST(CoordString, CoordStringAssignmentTakesTextAndLocation) {
  CoordString source(u"src", ItemCoord(1, 1, 2, 3));
  CoordString target(u"dst", ItemCoord(7, 7, 7, 7));
  target = source;
  EXPECT_EQ(target, u"src");
  EXPECT_TRUE(target.GetCoord().Equals(ItemCoord(1, 1, 2, 3)));

  CoordString copy(source);
  EXPECT_EQ(copy, u"src");
  EXPECT_TRUE(copy.GetCoord().Equals(source.GetCoord()));
}

TEST(CoordStringArray, AssignmentCopiesElementsAndLocation) {
  CoordStringArray source;
  source.Add(CoordString(u"a", ItemCoord(0, 1, 1, 1)));
  source.Add(CoordString(u"b", ItemCoord(2, 1, 3, 1)));
  source.SetCoord(0, 1, 1, 3);

  CoordStringArray target;
  // This element must be gone after the assignment, which replaces the contents and doesn't append
  // to them.
  target.Add(CoordString(u"stale"));
  target = source;
  ASSERT_EQ(target.GetSize(), 2);
  EXPECT_EQ(target[0], u"a");
  EXPECT_TRUE(target[1].GetCoord().Equals(ItemCoord(2, 1, 3, 1)));
  // The cast picks the location of the array itself, which is separate from those of its elements.
  EXPECT_TRUE(static_cast<const ItemCoord&>(target).Equals(ItemCoord(0, 1, 1, 3)));

  // The copy is independent of the source.
  target[0] = u"changed";
  EXPECT_EQ(source[0], u"a");

  CoordStringArray copy(source);
  EXPECT_EQ(copy.GetSize(), 2);
  EXPECT_TRUE(static_cast<const ItemCoord&>(copy).Equals(ItemCoord(0, 1, 1, 3)));

  CoordStringArray& same = target;
  target = same;  // assigning an array to itself keeps its elements
  EXPECT_EQ(target.GetSize(), 2);
}

}  // namespace
}  // namespace tarvolex
