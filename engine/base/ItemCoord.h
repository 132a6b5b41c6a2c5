// Locations in a text: ItemCoord, TextPos, TextInfo, and the numbered base IndexedItem.
//
// Offsets and lengths count code units of the text (UTF-16 in the engine, bytes in
// the run-time library) from 0; lines and columns count from 1. A line ends with
// the newline character (10), and the character after it stands in column 1.
#pragma once

#include "engine/base/Export.h"

namespace tarvolex {

// Position of a token or of a production item in the parsed text.
struct TextPos {
  int offset = 0;
  int line = 0;
  int column = 0;
};

// Position and extent of a token; a fresh one means "nowhere".
struct TextInfo {
  int offset = -1;
  int line = -1;
  int column = -1;
  int length = 0;
};

// Where an item stands in a source text; the default value means no location.
class TARVOCORE_API ItemCoord {
 public:
  ItemCoord() = default;
  ItemCoord(int offset, int line, int column, int length)
      : offset(offset), line(line), column(column), length(length) {}

  void SetCoord(const ItemCoord& other) { *this = other; }
  void SetCoord(int newOffset, int newLine, int newColumn) { SetCoord(newOffset, newLine, newColumn, 0); }
  void SetCoord(int newOffset, int newLine, int newColumn, int newLength) {
    offset = newOffset;
    line = newLine;
    column = newColumn;
    length = newLength;
  }
  // Fills the location from a text position, field by field.
  void SetCoord(const TextInfo& info) { SetCoord(info.offset, info.line, info.column, info.length); }

  bool Equals(const ItemCoord& other) const {
    return offset == other.offset && line == other.line && column == other.column && length == other.length;
  }

  int offset = -1;
  int line = -1;
  int column = -1;
  int length = 0;
};

// An int index taken as a base by numbered classes; -1 when not numbered yet.
class TARVOCORE_API IndexedItem {
 public:
  IndexedItem() = default;
  explicit IndexedItem(int index) : index_(index) {}
  ~IndexedItem() = default;

  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }

 private:
  int index_ = -1;
};

}  // namespace tarvolex
