/*
 * Copies texts that carry a location, taking the text part first and the location after it. The
 * list does the same with its elements and then its own location, and its copy constructor relies
 * on the assignment.
 */
#include "engine/base/CoordString.h"

namespace tarvolex {

CoordString::~CoordString() = default;

CoordString& CoordString::operator=(const std::u16string& text) {
  std::u16string::operator=(text);
  return *this;
}

CoordString& CoordString::operator=(const CoordString& other) {
  if (this == &other) return *this;
  std::u16string::operator=(other);
  SetCoord(static_cast<const ItemCoord&>(other));
  return *this;
}

CoordStringArray::CoordStringArray(const CoordStringArray& other)
    : CArray<CoordString, const CoordString&>(), ItemCoord() {
  // Inside a constructor the virtual operator= resolves to this class's version.
  operator=(other);
}

CoordStringArray::~CoordStringArray() = default;

CoordStringArray& CoordStringArray::operator=(const CoordStringArray& other) {
  // Emptying first would lose the elements when the array is assigned to itself.
  if (this == &other) return *this;
  RemoveAll();
  for (const CoordString& element : other) Add(element);
  SetCoord(static_cast<const ItemCoord&>(other));
  return *this;
}

}  // namespace tarvolex
