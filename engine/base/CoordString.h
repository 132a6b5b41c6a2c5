// CoordString, a text with the location it was read from, and CoordStringArray, a list
// of them with the location of the whole list.
#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"

namespace tarvolex {

// Read as a text it is its std::u16string part, as a location its ItemCoord part.
// Assigning a plain text replaces the text and keeps the location; assigning another
// CoordString takes both.
//
// Both bases have a member named "length": length() is the text's (brought in below);
// the location's extent is reached as ItemCoord::length.
class TARVOCORE_API CoordString : public std::u16string, public ItemCoord {
 public:
  using std::u16string::length;

  CoordString() = default;
  CoordString(const std::u16string& text) : std::u16string(text) {}
  // A null text is taken as the empty text.
  CoordString(const char16_t* text) : std::u16string(text != nullptr ? text : u"") {}
  CoordString(const std::u16string& text, const ItemCoord& coord) : std::u16string(text), ItemCoord(coord) {}
  CoordString(const CoordString& other) = default;
  virtual ~CoordString();

  // Replaces the text; the location stays as it is.
  virtual CoordString& operator=(const std::u16string& text);
  // Takes text and location.
  virtual CoordString& operator=(const CoordString& other);
  // Replaces the text (null as the empty text); the location stays.
  CoordString& operator=(const char16_t* text) { return operator=(std::u16string(text != nullptr ? text : u"")); }

  const std::u16string& GetText() const { return *this; }
  const ItemCoord& GetCoord() const { return *this; }
};

// The elements are owned by value; the array's own location is that of the whole list
// (a pragma's parameter list, for instance).
class TARVOCORE_API CoordStringArray : public CArray<CoordString, const CoordString&>, public ItemCoord {
 public:
  CoordStringArray() = default;
  CoordStringArray(const CoordStringArray& other);
  ~CoordStringArray() override;

  // Replaces the elements by copies of the other's, in order, then takes its location.
  virtual CoordStringArray& operator=(const CoordStringArray& other);
};

}  // namespace tarvolex
