// printf-style formatting of UTF-16 text, independent of the C library's wide-character
// functions and locale, and conversions between UTF-8 and the engine's UTF-16.
//
// Conversions: %s (a zero-terminated const char16_t* text; null gives "(null)"), %c
// (one UTF-16 code unit, passed as int as varargs promote it), %d and %i (int), %u
// (unsigned int), %x and %X (unsigned int in lower- or upper-case hexadecimal) and %%.
// Each may carry a minimum width (decimal digits) and the flags '-' (pad on the right)
// and '0' (pad numbers with zeros after the sign; ignored with '-' and for %s and %c).
// Anything else after a '%' is copied as it stands and takes no argument. The result
// has no length limit.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace tarvolex {

std::u16string FormatText(const char16_t* format, ...);
// The same over an argument list; args is left as va_arg leaves it (use va_copy to
// reuse it). A null format gives the empty text.
std::u16string FormatTextV(const char16_t* format, va_list args);

// UTF-8 to UTF-16; ill-formed bytes become U+FFFD.
std::u16string FromUtf8(std::string_view text);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace tarvolex
