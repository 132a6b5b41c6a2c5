/*
 * Converts character data between its plain form and its form in a document. AppendEscaped makes
 * one pass and writes numeric references through AppendReference; DecodeEntities jumps from one &
 * to the next and lets ReadReference decide whether a reference begins there. Both directions
 * depend on the same IsTrimmedSpace: the writer turns exactly the white space into references that
 * Trim would remove, so a caller must trim before it decodes.
 */
#include "engine/front/xml/XmlText.h"

namespace tarvolex::xml {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendReference(std::u16string& out, unsigned value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  // Eight hexadecimal digits hold any 32-bit value. They are produced lowest first and written out
  // backwards: 0x1F is stored as F, 1 and becomes &#x1F;.
  char16_t digits[8];
  int count = 0;
  // The body runs at least once, so zero gives &#x0; and not a reference without digits.
  do {
    digits[count++] = kDigits[value % 16];
    value /= 16;
  } while (value != 0);
  out += u"&#x";
  while (count > 0) out += digits[--count];
  out += u';';
}

// The character a reference or entity at text[start] (an '&') stands for, and
// the length it takes; false when none begins there.
bool ReadReference(const std::u16string& text, size_t start, char32_t& character, size_t& length) {
  // The names include the semicolon, so &amp without one is not taken as an entity.
  static const struct {
    const char16_t* name;
    char16_t character;
  } kEntities[] = {{u"amp;", u'&'}, {u"lt;", u'<'}, {u"gt;", u'>'}, {u"quot;", u'"'}, {u"apos;", u'\''}};
  const size_t rest = text.size() - start - 1;
  for (const auto& entity : kEntities) {
    const size_t nameLength = std::char_traits<char16_t>::length(entity.name);
    if (rest >= nameLength && text.compare(start + 1, nameLength, entity.name) == 0) {
      character = entity.character;
      length = nameLength + 1;
      return true;
    }
  }
  size_t p = start + 1;
  if (p >= text.size() || text[p] != u'#') return false;
  ++p;
  const bool hexadecimal = p < text.size() && (text[p] == u'x' || text[p] == u'X');
  if (hexadecimal) ++p;
  const size_t digitsStart = p;
  char32_t value = 0;
  // At most eight digits are read, so value cannot overflow 32 bits. A ninth digit then stands
  // where the semicolon is required and the reference is refused.
  for (; p < text.size() && p - digitsStart < 8; ++p) {
    const char16_t c = text[p];
    int digit = -1;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (hexadecimal && c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (hexadecimal && c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    if (digit < 0) break;
    value = value * (hexadecimal ? 16 : 10) + static_cast<char32_t>(digit);
  }
  // Surrogate values pass on purpose of the round trip: AppendEscaped writes a lone surrogate as a
  // reference such as &#xD800;.
  if (p == digitsStart || p >= text.size() || text[p] != u';' || value > 0x10FFFF) return false;
  character = value;
  length = p + 1 - start;
  return true;
}

}  // namespace

std::u16string Trim(const std::u16string& text) {
  size_t first = 0;
  size_t end = text.size();
  while (first < end && IsTrimmedSpace(text[first])) ++first;
  while (end > first && IsTrimmedSpace(text[end - 1])) --end;
  return text.substr(first, end - first);
}

void AppendEscaped(std::u16string& out, const std::u16string& text, bool attribute) {
  const size_t size = text.size();
  size_t leading = 0;
  while (leading < size && IsTrimmedSpace(text[leading])) ++leading;
  // Stops at leading, so in a text of white space alone every character counts as leading and is
  // written as a reference.
  size_t trailing = size;
  while (trailing > leading && IsTrimmedSpace(text[trailing - 1])) --trailing;
  for (size_t i = 0; i < size; ++i) {
    const char16_t c = text[i];
    if (i < leading || i >= trailing) {
      AppendReference(out, c);
      continue;
    }
    switch (c) {
      case u'&':
        out += u"&amp;";
        continue;
      case u'<':
        out += u"&lt;";
        continue;
      case u'>':
        out += u"&gt;";
        continue;
      case u'"':
        out += u"&quot;";
        continue;
      case u'\\':
        if (attribute && i + 1 == size) {
          AppendReference(out, c);
          continue;
        }
        break;
      default:
        break;
    }
    if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') {
      AppendReference(out, c);
    } else if (IsHighSurrogate(c) && i + 1 < size && IsLowSurrogate(text[i + 1])) {
      out += c;
      // Advances past the low half, which would otherwise be treated as a lone surrogate in the
      // next round.
      out += text[++i];
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendReference(out, c);
    } else {
      out += c;
    }
  }
}

std::u16string DecodeEntities(const std::u16string& text) {
  size_t next = text.find(u'&');
  if (next == std::u16string::npos) return text;
  std::u16string out;
  out.reserve(text.size());
  // Input before copied is already in out; text between copied and next is still pending.
  size_t copied = 0;
  while (next != std::u16string::npos) {
    char32_t character = 0;
    size_t length = 0;
    if (ReadReference(text, next, character, length)) {
      out.append(text, copied, next - copied);
      if (character > 0xFFFF) {
        // For U+1F600 the remainder is 0xF600, whose upper bits 0x3D give 0xD83D and whose lower
        // ten bits 0x200 give 0xDE00.
        character -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (character >> 10));
        out += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
      } else {
        out += static_cast<char16_t>(character);
      }
      // The search resumes behind the reference and never looks at decoded output, so &amp;lt;
      // becomes &lt; and not <.
      copied = next + length;
      next = text.find(u'&', copied);
    } else {
      // This & begins no reference; it stays in the pending text and is copied with it later.
      next = text.find(u'&', next + 1);
    }
  }
  out.append(text, copied, std::u16string::npos);
  return out;
}

}  // namespace tarvolex::xml
