/*
 * Holds a zero-terminated UTF-16 text in a malloc buffer whose size in units, terminator included,
 * is m_capacity. Changes to the text measure the new content, resize the buffer where needed and
 * then copy; since a resize may move the buffer, a source text lying inside it is copied aside
 * first. GetBuffer and ReleaseBuffer bracket direct writing by a caller, the second restoring the
 * terminator and giving back unused room. Null texts count as empty.
 */
#include "engine/base/SimpleStr.h"

#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "engine/base/Format.h"

namespace tarvolex {
namespace {

const char16_t kEmpty[] = u"";

const char16_t* OrEmpty(const char16_t* text) { return text != nullptr ? text : kEmpty; }

// Units 9 to 13 are tab, line feed, vertical tab, form feed and carriage return. Other Unicode
// blanks, such as U+00A0, do not count.
bool IsWhiteSpace(char16_t unit) { return unit == u' ' || (unit >= 9 && unit <= 13); }

}  // namespace

SimpleStr::SimpleStr() { AllocStrMem(1); }

SimpleStr::SimpleStr(const char16_t* text) {
  text = OrEmpty(text);
  AllocStrMem(StrLength(text) + 1);
  StrCopy(m_buffer, text);
}

SimpleStr::SimpleStr(char16_t c) {
  // AllocStrMem zeroes the last unit, so the terminator is already in place.
  AllocStrMem(2);
  m_buffer[0] = c;
}

SimpleStr::SimpleStr(const SimpleStr& other) : SimpleStr(static_cast<const char16_t*>(other)) {}

SimpleStr::~SimpleStr() { FreeMem(); }

int SimpleStr::GetLength() const {
  // Bounded by the allocation, so a buffer a writer left unterminated is not overrun.
  if (m_capacity <= 0) return 0;
  int length = 0;
  while (length < m_capacity && m_buffer[length] != 0) ++length;
  // Without a zero in the buffer the last unit is counted as the terminator: a capacity of 4 gives
  // length 3.
  return length < m_capacity ? length : m_capacity - 1;
}

bool SimpleStr::Equals(const SimpleStr& other) const { return Equals(other.m_buffer); }

bool SimpleStr::Equals(const char16_t* text) const {
  const char16_t* mine = OrEmpty(m_buffer);
  text = OrEmpty(text);
  for (int i = 0;; ++i) {
    // Testing for a difference first stops the loop at the shorter text's terminator: "ab" and
    // "abc" part at index 2, 0 against 'c'.
    if (mine[i] != text[i]) return false;
    if (mine[i] == 0) return true;
  }
}

bool SimpleStr::operator<(const SimpleStr& other) const {
  const char16_t* mine = OrEmpty(m_buffer);
  const char16_t* theirs = OrEmpty(other.m_buffer);
  for (int i = 0;; ++i) {
    // The terminator is less than any other unit, so a proper prefix sorts first.
    if (mine[i] != theirs[i]) return mine[i] < theirs[i];
    if (mine[i] == 0) return false;
  }
}

bool SimpleStr::IsInside(const char16_t* text) const {
  if (text == nullptr || m_buffer == nullptr) return false;
  // The library functor orders pointers into different allocations consistently, which the
  // built-in operators do not promise.
  std::less_equal<const char16_t*> lessEqual;
  return lessEqual(m_buffer, text) && !lessEqual(m_buffer + m_capacity, text);
}

void SimpleStr::Append(const char16_t* text) {
  if (text == nullptr || *text == 0) return;
  // Resizing could free the memory text points to. Even without a move, appending the buffer to
  // itself would overwrite the terminator that StrCopy stops at.
  if (IsInside(text)) {
    const SimpleStr copy(text);
    Append(copy.m_buffer);
    return;
  }
  const int length = GetLength();
  const int added = StrLength(text);
  ReAllocStrMem(length + added + 1);
  StrCopy(m_buffer + length, text);
}

void SimpleStr::Append(const SimpleStr& other) { Append(other.m_buffer); }

SimpleStr& SimpleStr::operator+=(const char16_t* text) {
  Append(text);
  return *this;
}

SimpleStr SimpleStr::operator+(const char16_t* text) const {
  SimpleStr result(*this);
  result.Append(text);
  return result;
}

void SimpleStr::Copy(const char16_t* text) {
  text = OrEmpty(text);
  if (text == m_buffer) return;
  if (IsInside(text)) {
    const SimpleStr copy(text);
    Copy(copy.m_buffer);
    return;
  }
  const int length = StrLength(text);
  // A text of equal length is written over the old one, so pointers into the buffer survive such a
  // copy.
  if (length != GetLength()) ReAllocStrMem(length + 1);
  StrCopy(m_buffer, text);
}

SimpleStr& SimpleStr::operator=(const SimpleStr& other) {
  if (this != &other) Copy(other.m_buffer);
  return *this;
}

SimpleStr& SimpleStr::operator=(const char16_t* text) {
  Copy(text);
  return *this;
}

SimpleStr& SimpleStr::operator=(char16_t c) {
  const char16_t text[2] = {c, 0};
  Copy(text);
  return *this;
}

// Only the ASCII letters change, whatever the locale; 'é' stays as it is.
SimpleStr SimpleStr::ToUpper() const {
  SimpleStr result(*this);
  for (char16_t* p = result.m_buffer; *p != 0; ++p) {
    if (*p >= u'a' && *p <= u'z') *p = static_cast<char16_t>(*p - u'a' + u'A');
  }
  return result;
}

SimpleStr SimpleStr::ToLower() const {
  SimpleStr result(*this);
  for (char16_t* p = result.m_buffer; *p != 0; ++p) {
    if (*p >= u'A' && *p <= u'Z') *p = static_cast<char16_t>(*p - u'A' + u'a');
  }
  return result;
}

SimpleStr SimpleStr::Trim() const {
  int first = 0;
  int end = GetLength();
  while (first < end && IsWhiteSpace(m_buffer[first])) ++first;
  while (end > first && IsWhiteSpace(m_buffer[end - 1])) --end;
  // For "  ab " first is 2 and end is 4, so two units are taken. In a text of blanks the two meet
  // and the result is empty.
  return SubString(m_buffer, first, end - first);
}

// Reads leading blanks, one optional sign and digits up to the first other unit: " -12x" gives
// -12, and a text without digits gives 0.
int SimpleStr::ToInt() const {
  const char16_t* p = OrEmpty(m_buffer);
  while (IsWhiteSpace(*p)) ++p;
  const bool negative = *p == u'-';
  if (*p == u'-' || *p == u'+') ++p;
  long long value = 0;
  // The negative limit is 2147483648, one more than INT_MAX, so that INT_MIN can be reached. It is
  // computed in long long, where it fits.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (; *p >= u'0' && *p <= u'9'; ++p) {
    value = value * 10 + (*p - u'0');
    if (value > limit) value = limit;  // saturate; more digits cannot bring it back
  }
  return static_cast<int>(negative ? -value : value);
}

char16_t* SimpleStr::GetBuffer(int n) {
  // n includes the terminator. Comparing it with the present text means a resize here never cuts
  // that text.
  if (n > GetLength() + 1) ReAllocStrMem(n);
  return m_buffer;
}

void SimpleStr::ReleaseBuffer() {
  if (m_buffer == nullptr) return;
  // A writer may have filled the buffer to the end, so the last unit is given up for the
  // terminator before the length is taken.
  m_buffer[m_capacity - 1] = 0;
  const int length = GetLength();
  // Shrinking may move the buffer, so the pointer from GetBuffer must not be used after this.
  if (length + 1 < m_capacity) ReAllocStrMem(length + 1);
}

int SimpleStr::StrLength(const char16_t* text) {
  if (text == nullptr) return 0;
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

int SimpleStr::IndexOf(const char16_t* text, const char16_t* part) {
  text = OrEmpty(text);
  part = OrEmpty(part);
  const int partLength = StrLength(part);
  const int textLength = StrLength(text);
  // An empty part matches at 0, even in an empty text.
  for (int i = 0; i + partLength <= textLength; ++i) {
    if (std::memcmp(text + i, part, static_cast<std::size_t>(partLength) * sizeof(char16_t)) == 0) return i;
  }
  return -1;
}

SimpleStr SimpleStr::Format(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  const std::u16string text = FormatTextV(format, args);
  va_end(args);
  // A %c of 0 ends the text there, as it would end it in a fixed work buffer.
  return SimpleStr(text.c_str());
}

SimpleStr SimpleStr::SubString(const char16_t* text, int index, int count) {
  SimpleStr result;
  text = OrEmpty(text);
  // A negative index is raised to 0 without shortening count: -2 and 3 on "abcdef" give "abc".
  if (index < 0) index = 0;
  if (count < 0) count = 0;
  const int length = StrLength(text);
  if (index < length) {
    // Comparing with the remaining length avoids the sum index + count, which could overflow for a
    // huge count.
    if (count > length - index) count = length - index;
    result.ReAllocStrMem(count + 1);
    std::memcpy(result.m_buffer, text + index, static_cast<std::size_t>(count) * sizeof(char16_t));
    result.m_buffer[count] = 0;
  }
  return result;
}

int SimpleStr::GetSubstrings(const char16_t* text, const char16_t* separator, int count, SimpleStr* parts) {
  if (count <= 0 || parts == nullptr) return 0;
  text = OrEmpty(text);
  // Writing a part may move the text when it lies in one of the parts' own buffers.
  for (int k = 0; k < count; ++k) {
    if (parts[k].IsInside(text)) {
      const std::u16string copy(text);
      // This recurses only once, since the copy lies outside the parts' buffers.
      return GetSubstrings(copy.c_str(), separator, count, parts);
    }
  }
  separator = OrEmpty(separator);
  const int textLength = StrLength(text);
  const int separatorLength = StrLength(separator);
  const char16_t* p = text;
  // With "a,b,c", "," and count 2 the parts are "a" and "b" and the result is 4, the offset of the
  // unread "c". With count 4 they are "a", "b", "c" and an empty text, and the result is 5, the
  // whole length.
  for (int i = 0; i < count; ++i) {
    const int found = IndexOf(p, separator);
    if (found >= 0) {
      parts[i] = SubString(p, 0, found);
      p += found + separatorLength;
    } else {
      parts[i] = p;
      p = text + textLength;
      for (int rest = i + 1; rest < count; ++rest) parts[rest] = kEmpty;
      break;
    }
  }
  return static_cast<int>(p - text);
}

void SimpleStr::AllocStrMem(int n) {
  // Drops the old text and resets the members, so if malloc fails the object holds no dangling
  // pointer.
  FreeMem();
  if (n < 1) n = 1;
  m_buffer = static_cast<char16_t*>(std::malloc(static_cast<std::size_t>(n) * sizeof(char16_t)));
  if (m_buffer == nullptr) throw std::bad_alloc();
  m_buffer[0] = 0;  // the units before the last are undefined; a defined first one keeps the text empty
  m_buffer[n - 1] = 0;
  m_capacity = n;
}

void SimpleStr::ReAllocStrMem(int n) {
  if (m_buffer == nullptr) {
    AllocStrMem(n);
    return;
  }
  if (n < 1) n = 1;
  auto* buffer = static_cast<char16_t*>(std::realloc(m_buffer, static_cast<std::size_t>(n) * sizeof(char16_t)));
  // m_buffer is replaced only after this test, so a failed resize leaves the old text intact.
  if (buffer == nullptr) throw std::bad_alloc();
  if (n > m_capacity) {
    // New units are zeroed so that text written into them through GetBuffer is followed by a
    // terminator.
    std::memset(buffer + m_capacity, 0, static_cast<std::size_t>(n - m_capacity) * sizeof(char16_t));
  }
  m_buffer = buffer;
  // When shrinking, this zero cuts the text: "abcdef" resized to 4 becomes "abc".
  m_buffer[n - 1] = 0;
  m_capacity = n;
}

// Copies the terminator too and checks no bounds: the destination must have room for
// StrLength(source) + 1 units.
void SimpleStr::StrCopy(char16_t* destination, const char16_t* source) {
  source = OrEmpty(source);
  do {
    *destination++ = *source;
  } while (*source++ != 0);
}

void SimpleStr::FreeMem() {
  std::free(m_buffer);
  // Clearing the members makes a repeated call harmless, as free ignores null.
  m_buffer = nullptr;
  m_capacity = 0;
}

}  // namespace tarvolex
