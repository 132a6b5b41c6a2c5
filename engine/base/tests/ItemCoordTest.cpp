/*
 * Checks the location record and the index holder. SetCoord without a length sets it to 0, so the
 * 7 from the call before does not survive.
 */
#include "engine/base/ItemCoord.h"

#include <gtest/gtest.h>

namespace tarvolex {
namespace {

TEST(ItemCoord, DefaultMeansNoLocation) {
  ItemCoord c;
  EXPECT_TRUE(c.Equals(ItemCoord(-1, -1, -1, 0)));
  c.SetCoord(5, 2, 3, 7);
  c.SetCoord(4, 1, 1);
  EXPECT_TRUE(c.Equals(ItemCoord(4, 1, 1, 0)));
  EXPECT_FALSE(c.Equals(ItemCoord(4, 1, 1, 1)));
}

TEST(IndexedItem, DefaultIndexIsMinusOne) {
  IndexedItem item;
  EXPECT_EQ(item.GetIndex(), -1);
  item.SetIndex(3);
  IndexedItem copy = item;
  EXPECT_EQ(copy.GetIndex(), 3);
}

}  // namespace
}  // namespace tarvolex
