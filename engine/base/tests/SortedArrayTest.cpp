/*
 * Exercises the sorted array templates and CArray: where Find and Add place an element, which adds
 * are refused, how runs of equals are measured and how whole arrays compare. Value cases build an
 * array, often through Of, run an operation and compare the contents copied out. Later cases
 * change the order by overriding IsLess and store pointers that are compared by the objects behind
 * them.
 */
#include "engine/base/SortedArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/base/NamedItem.h"

namespace tarvolex {
namespace {

using IntArray = CSortedArray<int, int>;

// Appends with sorting off, so elements stand exactly as listed. A case that calls Find must list
// them in ascending order; the QuickSort case uses the same helper to get an unsorted array.
IntArray Of(std::initializer_list<int> values) {
  IntArray array;
  for (int v : values) array.Add(v, FALSE);
  return array;
}

std::vector<int> Values(const IntArray& array) { return std::vector<int>(array.begin(), array.end()); }

TEST(CSortedArray, FindBisects) {
  IntArray empty;
  // Starts as TRUE so that the check below shows Find writing the flag even for an empty array.
  BOOL found = TRUE;
  EXPECT_EQ(empty.Find(5, found), 0);
  EXPECT_FALSE(found);

  const IntArray array = Of({10, 20, 30});
  struct Case {
    int element;
    int index;
    BOOL found;
  };
  // For a missing element the index is its insertion point: 25 belongs between 20 and 30, hence 2,
  // and 35 goes past the end, hence 3.
  const Case cases[] = {{25, 2, FALSE}, {20, 1, TRUE}, {5, 0, FALSE}, {35, 3, FALSE}, {10, 0, TRUE}, {30, 2, TRUE}};
  for (const Case& c : cases) {
    EXPECT_EQ(array.Find(c.element, found), c.index) << c.element;
    EXPECT_EQ(found, c.found) << c.element;
  }

  // With duplicates the bisection meets whichever equal element it reaches first.
  const IntArray runs = Of({1, 2, 2, 2, 2, 3, 4});
  // The middle of seven elements is index 3, which already holds a 2, so neither the first equal
  // index, 1, nor the last, 4, comes back.
  EXPECT_EQ(runs.Find(2, found), 3);
  EXPECT_TRUE(found);
}

TEST(CSortedArray, AddKeepsOrderAndRefusesDuplicatesWhenAsked) {
  IntArray array;
  for (int v : {30, 10, 20, 10}) array.Add(v, TRUE);
  EXPECT_EQ(Values(array), (std::vector<int>{10, 10, 20, 30}));

  IntArray unique;
  unique.SetAllowDuplicates(FALSE);
  EXPECT_EQ(unique.Add(20, TRUE), 0);
  EXPECT_EQ(unique.Add(10, TRUE), 0);
  EXPECT_EQ(unique.Add(30, TRUE), 2);
  EXPECT_EQ(unique.Add(20, TRUE), -1);
  EXPECT_EQ(unique.GetSize(), 3);
  EXPECT_EQ(Values(unique), (std::vector<int>{10, 20, 30}));
  // Unsorted adds append whatever they are.
  EXPECT_EQ(unique.Add(20, FALSE), 3);
  EXPECT_EQ(Values(unique), (std::vector<int>{10, 20, 30, 20}));
}

// Elements that sort by key alone, so the place an equal one goes is visible.
struct Keyed {
  int key;
  int tag;
  bool operator<(const Keyed& other) const { return key < other.key; }
  bool operator==(const Keyed& other) const { return key == other.key; }
};

TEST(CSortedArray, AnEqualElementGoesBeforeTheOneTheBisectionMet) {
  CSortedArray<Keyed, const Keyed&> array;
  array.Add({1, 0}, TRUE);
  array.Add({2, 1}, TRUE);
  array.Add({3, 2}, TRUE);
  // The 2 met at index 1 moves up to index 2 and the new element takes its place, which the tags 9
  // and 1 make visible.
  EXPECT_EQ(array.Add({2, 9}, TRUE), 1);
  EXPECT_EQ(array[1].tag, 9);
  EXPECT_EQ(array[2].tag, 1);
  // From index 2 the walk steps back to 1, whose key is also 2, and stops before index 0 with key
  // 1.
  EXPECT_EQ(array.EqualRangeStart({2, 0}, 2), 1);
  EXPECT_EQ(array.EqualRangeEnd({2, 0}, 1), 2);
}

TEST(CSortedArray, EqualRangesAndRemoveDuplicates) {
  IntArray array = Of({1, 1, 2, 2, 2, 3});
  EXPECT_EQ(array.EqualRangeEnd(2, 2), 4);
  EXPECT_EQ(array.EqualRangeStart(2, 4), 2);
  EXPECT_EQ(array.EqualRangeEnd(3, 5), 5);
  EXPECT_EQ(array.EqualRangeStart(1, 0), 0);
  // The element at the index itself is not compared.
  EXPECT_EQ(array.EqualRangeEnd(9, 0), 0);

  array.RemoveDuplicates();
  EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3}));

  IntArray switched = Of({4, 4, 5, 6, 6, 6});
  // Turning duplicates off also drops those already stored, with no call to RemoveDuplicates.
  switched.SetAllowDuplicates(FALSE);
  EXPECT_FALSE(switched.GetAllowDuplicates());
  EXPECT_EQ(Values(switched), (std::vector<int>{4, 5, 6}));
}

TEST(CSortedArray, ArrayOrder) {
  struct Case {
    IntArray a;
    IntArray b;
    bool less;
    bool equal;
  };
  // Size decides first, so {5} is less than {1, 2} although 5 is greater than 1; elements decide
  // between arrays of equal size.
  const Case cases[] = {
      {Of({5}), Of({1, 2}), true, false},   {Of({1, 2}), Of({1, 3}), true, false},
      {Of({1, 3}), Of({1, 2}), false, false}, {Of({1, 2}), Of({1, 2}), false, true},
      {Of({}), Of({}), false, true},          {Of({1, 2}), Of({5}), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a < c.b, c.less);
    EXPECT_EQ(c.a == c.b, c.equal);
  }
}

TEST(CSortedArray, QuickSortSortsAnyRange) {
  // The fixed seed makes a failure repeatable. Values lie in 0 to 9, so sizes 16 and 101 are bound
  // to contain duplicates.
  std::mt19937 random(7);
  for (int size : {1, 2, 3, 5, 16, 101}) {
    for (int round = 0; round < 20; ++round) {
      IntArray array;
      for (int i = 0; i < size; ++i) array.Add(static_cast<int>(random() % 10), FALSE);
      std::vector<int> expected = Values(array);
      std::sort(expected.begin(), expected.end());
      array.QuickSort(array.GetData(), 0, array.GetSize() - 1);
      ASSERT_EQ(Values(array), expected) << size;
    }
  }
  IntArray part = Of({9, 8, 7, 6, 5});
  // Both bounds are inclusive: indexes 1 to 3 are sorted, and the 9 and the 5 outside keep their
  // places.
  part.QuickSort(part.GetData(), 1, 3);
  EXPECT_EQ(Values(part), (std::vector<int>{9, 6, 7, 8, 5}));
}

// A derived order reaches the recursion through the virtual table.
class DescendingArray : public CSortedArray<int, int> {
 public:
  BOOL IsLess(const int* a, const int* b) const override { return *a > *b; }
};

TEST(CSortedArray, OverridesDecideOrderEverywhere) {
  DescendingArray array;
  for (int v : {2, 9, 4, 7}) array.Add(v, TRUE);
  EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{9, 7, 4, 2}));
  // Appended unsorted, the array reads 9, 7, 4, 2, 1, 5, 3, which leaves QuickSort something to
  // reorder.
  for (int v : {1, 5, 3}) array.Add(v, FALSE);
  array.QuickSort(array.GetData(), 0, array.GetSize() - 1);
  EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{9, 7, 5, 4, 3, 2, 1}));
}

TEST(CSortedPtrArray, ComparesThePointedToObjectsAndOwnsNone) {
  NamedItem b;
  NamedItem a;
  NamedItem alsoA;
  a.Name() = u"a";
  b.Name() = u"b";
  alsoA.Name() = u"a";

  CSortedPtrArray<NamedItem*, NamedItem*> labels;
  labels.SetAllowDuplicates(FALSE);
  EXPECT_EQ(labels.Add(&b, TRUE), 0);
  EXPECT_EQ(labels.Add(&a, TRUE), 0);
  EXPECT_EQ(labels.Add(&alsoA, TRUE), -1);  // equal by name, although another object
  ASSERT_EQ(labels.GetSize(), 2);
  EXPECT_EQ(labels[0], &a);
  EXPECT_EQ(labels.GetAt(1), &b);

  BOOL found = FALSE;
  EXPECT_EQ(labels.Find(&alsoA, found), 0);
  EXPECT_TRUE(found);

  CSortedPtrArray<NamedItem*, NamedItem*> same;
  same.Add(&alsoA, TRUE);
  same.Add(&b, TRUE);
  // Equal although index 0 holds &a in one array and &alsoA in the other: names count, not
  // addresses.
  EXPECT_TRUE(labels == same);

  // Names differing in case are different labels; capitals sort first.
  NamedItem capital;
  capital.Name() = u"B";
  EXPECT_EQ(labels.Add(&capital, TRUE), 0);
  EXPECT_EQ(labels.GetSize(), 3);
  labels.RemoveAll();  // the items themselves stay alive and untouched
  EXPECT_EQ(b.Name(), u"b");

  // A null element sorts first and equals only another null.
  CSortedPtrArray<NamedItem*, NamedItem*> withNull;
  withNull.SetAllowDuplicates(FALSE);
  withNull.Add(&a, TRUE);
  EXPECT_EQ(withNull.Add(nullptr, TRUE), 0);
  EXPECT_EQ(withNull.Add(nullptr, TRUE), -1);
}

TEST(CArray, IndexOperations) {
  CArray<int> array;
  array.SetAtGrow(3, 7);
  EXPECT_EQ(array.GetSize(), 4);
  EXPECT_EQ(array[0], 0);
  array.InsertAt(1, 5, 2);
  EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{0, 5, 5, 0, 0, 7}));
  array.RemoveAt(1, 2);
  EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{0, 0, 0, 7}));
  array.SetAt(0, 1);
  EXPECT_EQ(array.GetData()[0], 1);
  // Leaves {1, 0}. The first copy below makes that {1, 1}, and the second inserts another 1 in
  // front.
  array.SetSize(2);
  EXPECT_EQ(array.GetCount(), 2);
  array.SetAtGrow(1, array[0]);  // an element of its own
  array.InsertAt(0, array[1]);
  EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{1, 1, 1}));
  array.RemoveAll();
  EXPECT_TRUE(array.IsEmpty());
}

}  // namespace
}  // namespace tarvolex
