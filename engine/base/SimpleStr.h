// SimpleStr: the engine's own UTF-16 string on a C-heap buffer, which carries the text
// images of parse-table rows and cells and the table dumps.
#pragma once

#include "engine/base/Export.h"

namespace tarvolex {

// The buffer is zero-terminated and owned; the capacity is the number of code units
// allocated, terminator included. The length is never stored: it is the number of code
// units before the first zero, measured anew by every operation.
//
// Capacity rules, which callers that write into the buffer rely on: the constructors,
// Append, SubString, ReleaseBuffer and Copy (when the length changes) leave capacity =
// length + 1, so appending many pieces reallocates each time; long texts are built by
// reserving room with GetBuffer and writing into the buffer directly, then calling
// ReleaseBuffer. Only ReleaseBuffer looks at the capacity.
//
// A null text passed to any operation is taken as the empty text. A text passed to
// Append, Copy or an assignment may lie inside this string's own buffer. A failed
// allocation throws std::bad_alloc.
class TARVOCORE_API SimpleStr {
 public:
  // The empty text, capacity 1.
  SimpleStr();
  SimpleStr(const char16_t* text);
  // The one-character text c (the empty text when c is 0); capacity 2.
  SimpleStr(char16_t c);
  SimpleStr(const SimpleStr& other);
  virtual ~SimpleStr();

  int GetLength() const;
  // Code units allocated, terminator included.
  int GetCapacity() const { return m_capacity; }

  // The buffer itself.
  operator char16_t*() { return m_buffer; }
  operator const char16_t*() const { return m_buffer; }

  // Equal code unit by code unit, terminator included.
  bool operator==(const SimpleStr& other) const { return Equals(other); }
  bool operator==(const char16_t* text) const { return Equals(text); }
  bool operator!=(const SimpleStr& other) const { return !Equals(other); }
  bool operator!=(const char16_t* text) const { return !Equals(text); }
  // Ordinal order: the first differing code unit decides as an unsigned 16-bit number,
  // and a proper prefix is the lesser.
  bool operator<(const SimpleStr& other) const;
  bool operator>(const SimpleStr& other) const { return other < *this; }

  // An empty addition changes nothing; otherwise the buffer becomes exactly old length
  // + added length + 1 code units.
  void Append(const char16_t* text);
  void Append(const SimpleStr& other);
  SimpleStr& operator+=(const char16_t* text);
  SimpleStr operator+(const char16_t* text) const;

  // Replaces the text; the buffer is resized to new length + 1 only when the length
  // changes, otherwise it is reused with its capacity.
  void Copy(const char16_t* text);
  SimpleStr& operator=(const SimpleStr& other);
  SimpleStr& operator=(const char16_t* text);
  SimpleStr& operator=(char16_t c);

  // Only a to z (ToUpper) or A to Z (ToLower) change case; every other unit is kept.
  SimpleStr ToUpper() const;
  SimpleStr ToLower() const;
  // A copy without the white space (blank, tab, line feed, vertical tab, form feed,
  // carriage return) at either end.
  SimpleStr Trim() const;
  // The decimal number at the start: leading white space skipped, an optional sign,
  // then digits up to the first other unit; 0 without digits. Values beyond the int
  // range saturate at INT_MIN or INT_MAX.
  int ToInt() const;

  // Room for n code units. When n is at most length + 1 the buffer is returned as it
  // is; otherwise it is resized to exactly n units (the text kept, unit n - 1 set to 0,
  // capacity n), which also cuts back a buffer an earlier call made larger.
  char16_t* GetBuffer(int n);
  // Shrinks the buffer to length + 1 when it is larger. The last allocated unit is set
  // to 0 first, so a writer that filled the whole buffer cannot leave it unterminated.
  void ReleaseBuffer();

  static int StrLength(const char16_t* text);
  // Index of the first occurrence of part in text; -1 when there is none, 0 for an
  // empty part.
  static int IndexOf(const char16_t* text, const char16_t* part);
  // printf-style formatting as FormatText does it. The result is not limited to a
  // fixed work buffer: a longer text grows the buffer instead of being cut.
  static SimpleStr Format(const char16_t* format, ...);
  // count code units from text[index] (as many as there are); the empty string when
  // index is at or beyond the length. Negative index or count is taken as 0.
  static SimpleStr SubString(const char16_t* text, int index, int count);
  // Splits text at the separator into parts[0 .. count - 1] and returns how many code
  // units were consumed: with fewer separators than count the last piece is the rest of
  // the text and later parts are empty; otherwise the result is the index just after
  // the count-th separator. An empty separator yields empty parts and 0; count <= 0 (or
  // null parts) writes nothing and returns 0.
  static int GetSubstrings(const char16_t* text, const char16_t* separator, int count, SimpleStr* parts);

 protected:
  bool Equals(const SimpleStr& other) const;
  bool Equals(const char16_t* text) const;

  // A new buffer of n code units (at least 1) whose last unit is 0, capacity n. A
  // buffer still held is freed first.
  void AllocStrMem(int n);
  // Resizes the buffer to n code units (at least 1) keeping as much of the text as
  // fits; unit n - 1 becomes 0 and units added after the old end are zeroed.
  void ReAllocStrMem(int n);
  // Copies source with its terminator to destination.
  static void StrCopy(char16_t* destination, const char16_t* source);
  // The string holds no buffer afterwards.
  void FreeMem();

 private:
  // Whether the text lies inside this string's buffer (and would move when it is resized).
  bool IsInside(const char16_t* text) const;

  char16_t* m_buffer = nullptr;
  int m_capacity = 0;
};

}  // namespace tarvolex
