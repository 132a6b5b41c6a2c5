// CArray: the engine's indexable array template with the access interface that the
// sorted arrays and the list types build on (size, element access, insertion and
// removal by index, growth on demand).
#pragma once

#include <cassert>
#include <utility>
#include <vector>

namespace tarvolex {

// TYPE is the element type and ARG_TYPE the type elements are passed in (TYPE or a
// reference to it). Elements are held by value; an array of pointers owns nothing they
// point to. Indexes outside the array are programming errors (asserted); the removal
// and insertion operations clamp them so a release build stays within the storage.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  using value_type = TYPE;
  using iterator = typename std::vector<TYPE>::iterator;
  using const_iterator = typename std::vector<TYPE>::const_iterator;

  CArray() = default;
  CArray(const CArray&) = default;
  CArray(CArray&&) noexcept = default;
  CArray& operator=(const CArray&) = default;
  CArray& operator=(CArray&&) noexcept = default;
  virtual ~CArray() = default;

  int GetSize() const { return static_cast<int>(m_elements.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_elements.empty(); }

  // Grows with default-constructed elements or cuts the array to newSize elements.
  // The growth step is accepted for the callers that set it; the storage grows
  // geometrically whatever it is.
  void SetSize(int newSize, int growBy = -1) {
    (void)growBy;
    m_elements.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0);
  }

  TYPE& operator[](int index) { return ElementAt(index); }
  const TYPE& operator[](int index) const { return GetAt(index); }
  TYPE& ElementAt(int index) {
    assert(index >= 0 && index < GetSize() && "array index out of range");
    return m_elements[static_cast<std::size_t>(index)];
  }
  const TYPE& GetAt(int index) const {
    assert(index >= 0 && index < GetSize() && "array index out of range");
    return m_elements[static_cast<std::size_t>(index)];
  }
  TYPE& GetAt(int index) { return ElementAt(index); }
  void SetAt(int index, ARG_TYPE element) { ElementAt(index) = element; }

  TYPE* GetData() { return m_elements.data(); }
  const TYPE* GetData() const { return m_elements.data(); }

  // Stores the element at index, first growing the array to index + 1 elements when
  // it is shorter. The element may be one of this array's own.
  void SetAtGrow(int index, ARG_TYPE element) {
    assert(index >= 0 && "array index out of range");
    if (index < 0) return;
    if (index >= GetSize()) {
      TYPE copy = element;  // growing may move the element passed in
      m_elements.resize(static_cast<std::size_t>(index) + 1);
      m_elements[static_cast<std::size_t>(index)] = std::move(copy);
    } else {
      m_elements[static_cast<std::size_t>(index)] = element;
    }
  }

  // Appends the element; returns its index.
  int Add(ARG_TYPE element) {
    m_elements.push_back(element);
    return GetSize() - 1;
  }

  // Inserts count copies of the element before index; an index at or beyond the end
  // first grows the array to index elements, as SetAtGrow would.
  void InsertAt(int index, ARG_TYPE element, int count = 1) {
    assert(index >= 0 && count >= 0 && "bad insertion");
    if (index < 0 || count <= 0) return;
    TYPE copy = element;  // the element may be one of ours
    if (index > GetSize()) m_elements.resize(static_cast<std::size_t>(index));
    m_elements.insert(m_elements.begin() + index, static_cast<std::size_t>(count), copy);
  }

  // Removes count elements from index on (as many as there are).
  void RemoveAt(int index, int count = 1) {
    assert(index >= 0 && count >= 0 && index + count <= GetSize() && "removal outside the array");
    if (index < 0 || count <= 0 || index >= GetSize()) return;
    const int last = count > GetSize() - index ? GetSize() : index + count;
    m_elements.erase(m_elements.begin() + index, m_elements.begin() + last);
  }

  void RemoveAll() { m_elements.clear(); }

  iterator begin() { return m_elements.begin(); }
  iterator end() { return m_elements.end(); }
  const_iterator begin() const { return m_elements.begin(); }
  const_iterator end() const { return m_elements.end(); }

 protected:
  std::vector<TYPE> m_elements;
};

}  // namespace tarvolex
