// CSortedArray and CSortedPtrArray: arrays kept in ascending order of a virtual
// less-than, looked up by bisection, optionally refusing duplicates.
//
// The order holds as long as elements go in through Add with keepSorted TRUE; Add with
// keepSorted FALSE appends and leaves ordering to the caller. Equal elements (neither
// less than the other) may sit side by side while duplicates are allowed, which is the
// state after construction. The pointer form compares the objects pointed to and owns
// none of them.
#pragma once

#include <utility>

#include "engine/base/Array.h"
#include "engine/base/BoolType.h"

namespace tarvolex {

template <class TYPE, class ARG_TYPE = const TYPE&>
class CSortedArray : public CArray<TYPE, ARG_TYPE> {
  using Base = CArray<TYPE, ARG_TYPE>;

 public:
  CSortedArray() = default;
  ~CSortedArray() override = default;

  // Without keepSorted, or into an empty array, the element is appended. Otherwise it
  // is inserted where Find places it (before the equal element the bisection met),
  // unless it equals a held element while duplicates are off: then -1 and no change.
  virtual int Add(ARG_TYPE element, BOOL keepSorted) {
    if (Base::IsEmpty() || !keepSorted) {
      const int index = Base::GetSize();
      Base::SetAtGrow(index, element);
      return index;
    }
    BOOL found = FALSE;
    const int index = Find(element, found);
    if (found && !m_allowDuplicates) return -1;
    Base::InsertAt(index, element);
    return index;
  }

  // Same size and pairwise IsEqual; two empty arrays are equal.
  virtual bool operator==(const CSortedArray& other) const {
    if (Base::GetSize() != other.GetSize()) return false;
    for (int i = 0; i < Base::GetSize(); ++i) {
      if (!IsEqual(&Base::GetAt(i), &other.GetAt(i))) return false;
    }
    return true;
  }

  // The shorter array is the lesser; at equal sizes the first unequal pair decides.
  virtual bool operator<(const CSortedArray& other) const {
    if (Base::GetSize() != other.GetSize()) return Base::GetSize() < other.GetSize();
    for (int i = 0; i < Base::GetSize(); ++i) {
      if (!IsEqual(&Base::GetAt(i), &other.GetAt(i))) return IsLess(&Base::GetAt(i), &other.GetAt(i));
    }
    return false;
  }

  // Bisection with IsLess only. found tells whether an element neither less nor greater
  // is held; the index is then that element's (with duplicates, whichever the bisection
  // met first), otherwise the index at which the element would keep the order.
  virtual int Find(ARG_TYPE element, BOOL& found) const {
    found = FALSE;
    int lo = 0;
    int hi = Base::GetSize() - 1;
    if (hi < 0) return 0;
    const TYPE* data = Base::GetData();
    int result = 0;
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      if (IsLess(&element, &data[mid])) {
        result = mid;
        hi = mid - 1;
      } else if (!IsLess(&data[mid], &element)) {
        found = TRUE;
        return mid;
      } else {
        result = mid + 1;
        lo = mid + 1;
      }
    }
    return result;
  }

  virtual BOOL IsLess(const TYPE* a, const TYPE* b) const { return *a < *b; }
  virtual BOOL IsEqual(const TYPE* a, const TYPE* b) const { return *a == *b; }

  // Sorts data[lo .. hi] in place by IsLess (Hoare partition around the middle
  // element). Recursion goes through the virtual table so overrides are used.
  virtual void QuickSort(TYPE* data, int lo, int hi) {
    if (data == nullptr || lo >= hi) return;
    const TYPE pivot = data[lo + (hi - lo) / 2];
    int i = lo;
    int j = hi;
    do {
      if (IsLess(&data[i], &pivot)) {
        while (i < hi) {
          ++i;
          if (!IsLess(&data[i], &pivot)) break;
        }
      }
      if (IsLess(&pivot, &data[j])) {
        while (j > lo) {
          --j;
          if (!IsLess(&pivot, &data[j])) break;
        }
      }
      if (i > j) break;
      using std::swap;
      swap(data[i], data[j]);
      ++i;
      --j;
    } while (i <= j);
    if (lo < j) QuickSort(data, lo, j);
    if (i < hi) QuickSort(data, i, hi);
  }

  // The last index of the run of elements equal to the element that index starts;
  // the element at index itself is not compared.
  virtual int EqualRangeEnd(ARG_TYPE element, int index) const {
    int j = index;
    while (j + 1 < Base::GetSize() && IsEqual(&Base::GetAt(j + 1), &element)) ++j;
    return j;
  }

  // The first index of that run, found backwards from index.
  virtual int EqualRangeStart(ARG_TYPE element, int index) const {
    int j = index;
    while (j - 1 >= 0 && j - 1 < Base::GetSize() && IsEqual(&Base::GetAt(j - 1), &element)) --j;
    return j;
  }

  // Keeps the first element of every run of equal neighbours.
  virtual void RemoveDuplicates() {
    for (int i = 0; i < Base::GetSize(); ++i) {
      const int j = EqualRangeEnd(Base::GetAt(i), i);
      if (j > i) Base::RemoveAt(i + 1, j - i);
    }
  }

  // Switching duplicates off removes those already held; switching them back on is
  // accepted but never needed by the engine.
  void SetAllowDuplicates(BOOL allow) {
    if (!allow && m_allowDuplicates) {
      m_allowDuplicates = FALSE;
      RemoveDuplicates();
    } else if (allow) {
      m_allowDuplicates = TRUE;
    }
  }
  BOOL GetAllowDuplicates() const { return m_allowDuplicates; }

 protected:
  BOOL m_allowDuplicates = TRUE;
};

// For pointer element types: order and equality are those of the objects pointed to
// (their operator< and operator==, virtual where the objects' are). A null element
// sorts before every object and equals only another null.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CSortedPtrArray : public CSortedArray<TYPE, ARG_TYPE> {
 public:
  CSortedPtrArray() = default;
  ~CSortedPtrArray() override = default;

  BOOL IsLess(const TYPE* a, const TYPE* b) const override {
    if (*a == nullptr || *b == nullptr) return *a == nullptr && *b != nullptr;
    return **a < **b;
  }
  BOOL IsEqual(const TYPE* a, const TYPE* b) const override {
    if (*a == nullptr || *b == nullptr) return *a == *b;
    return **a == **b;
  }
};

}  // namespace tarvolex
