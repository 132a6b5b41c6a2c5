/*
 * Expands a format in one pass from left to right: ordinary units are copied, and each conversion
 * is parsed into flags and a width before its argument is fetched and appended to a single output
 * string. Texts and single units go straight to the padding helper, while numbers first become
 * digits and have their sign placed. The UTF-8 functions leave the coding to the platform codec,
 * the outgoing one after replacing lone surrogates.
 */
#include "engine/base/Format.h"

#include "platform/UnicodeCodec.h"

namespace tarvolex {
namespace {

// A width beyond any text the engine formats; larger widths are cut to it rather than
// letting a stray digit string ask for gigabytes.
constexpr int kMaxWidth = 1 << 20;

struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  int width = 0;
};

// The width is a minimum, so a longer text is appended uncut. Width 5 with "ab" gives pad 3.
void AppendPadded(std::u16string& out, std::u16string_view text, const Conversion& conversion) {
  const int pad = conversion.width - static_cast<int>(text.size());
  if (pad <= 0) {
    out.append(text);
  } else if (conversion.leftAlign) {
    out.append(text);
    out.append(static_cast<std::size_t>(pad), u' ');
  } else {
    out.append(static_cast<std::size_t>(pad), u' ');
    out.append(text);
  }
}

// Digits of value in the base (10 or 16), most significant first.
std::u16string Digits(unsigned value, unsigned base, bool upper) {
  const char16_t* digits = upper ? u"0123456789ABCDEF" : u"0123456789abcdef";
  // An unsigned int of 32 bits needs at most ten decimal digits, so the buffer has room to spare.
  char16_t buffer[32];
  int n = 0;
  // The test comes last so that 0 still yields one digit.
  do {
    buffer[n++] = digits[value % base];
    value /= base;
  } while (value != 0);
  std::u16string result;
  while (n > 0) result.push_back(buffer[--n]);
  return result;
}

void AppendNumber(std::u16string& out, bool negative, std::u16string digits, const Conversion& conversion) {
  // Zeros go between the sign and the digits: %05d with -42 gives zeros = 5 - 1 - 2 = 2 and the
  // text "-0042".
  if (conversion.zeroPad && !conversion.leftAlign) {
    const int signWidth = negative ? 1 : 0;
    const int zeros = conversion.width - signWidth - static_cast<int>(digits.size());
    if (negative) out.push_back(u'-');
    if (zeros > 0) out.append(static_cast<std::size_t>(zeros), u'0');
    out.append(digits);
    return;
  }
  if (negative) digits.insert(digits.begin(), u'-');
  AppendPadded(out, digits, conversion);
}

}  // namespace

std::u16string FormatText(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string result = FormatTextV(format, args);
  va_end(args);
  return result;
}

std::u16string FormatTextV(const char16_t* format, va_list args) {
  std::u16string out;
  if (format == nullptr) return out;
  va_list ap;
  // Arguments are taken from a copy, so the caller's list is not advanced.
  va_copy(ap, args);
  const char16_t* p = format;
  while (*p != 0) {
    if (*p != u'%') {
      out.push_back(*p++);
      continue;
    }
    // Kept so that an unknown conversion can be copied from its '%' on.
    const char16_t* start = p++;
    Conversion conversion;
    for (;; ++p) {
      if (*p == u'-') {
        conversion.leftAlign = true;
      } else if (*p == u'0') {
        conversion.zeroPad = true;
      } else {
        break;
      }
    }
    while (*p >= u'0' && *p <= u'9') {
      conversion.width = conversion.width * 10 + (*p - u'0');
      // Cutting after each digit also keeps the next multiplication by 10 within int, however long
      // the digit string is.
      if (conversion.width > kMaxWidth) conversion.width = kMaxWidth;
      ++p;
    }
    switch (*p) {
      case u'%':
        out.push_back(u'%');
        break;
      case u's': {
        const char16_t* text = va_arg(ap, const char16_t*);
        AppendPadded(out, text != nullptr ? std::u16string_view(text) : std::u16string_view(u"(null)"), conversion);
        break;
      }
      case u'c': {
        const char16_t unit = static_cast<char16_t>(va_arg(ap, int));
        AppendPadded(out, std::u16string_view(&unit, 1), conversion);
        break;
      }
      case u'd':
      case u'i': {
        const int value = va_arg(ap, int);
        // Negating as unsigned avoids signed overflow for INT_MIN, whose magnitude 2147483648 does
        // not fit an int.
        const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        AppendNumber(out, value < 0, Digits(magnitude, 10, false), conversion);
        break;
      }
      case u'u':
        AppendNumber(out, false, Digits(va_arg(ap, unsigned), 10, false), conversion);
        break;
      case u'x':
      case u'X':
        AppendNumber(out, false, Digits(va_arg(ap, unsigned), 16, *p == u'X'), conversion);
        break;
      default:
        // Not a conversion of ours (or the format ended): keep the text as written.
        out.append(start, p);
        // This continues the outer loop without stepping over *p, so that unit is handled as
        // ordinary text, or ends the loop when it is the terminator. For "%5q", "%5" is copied
        // here and 'q' on the next round.
        continue;
    }
    ++p;
  }
  va_end(ap);
  return out;
}

std::u16string FromUtf8(std::string_view text) { return platform::Utf8ToUtf16(text); }

std::string ToUtf8(std::u16string_view text) {
  std::u16string sound;
  sound.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // Both halves of a valid pair are copied together, and ++i skips the second half so that it is
    // not taken for a lone surrogate.
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      sound.push_back(unit);
      sound.push_back(text[++i]);
    } else {
      sound.push_back(high || low ? u'\uFFFD' : unit);
    }
  }
  std::string bytes;
  platform::Utf16ToUtf8(sound, bytes);
  return bytes;
}

}  // namespace tarvolex
