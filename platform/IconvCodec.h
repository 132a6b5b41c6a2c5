// Conversions through glibc iconv, for the pages our own codecs and tables do not cover.
//
// A descriptor is opened per call: iconv descriptors keep shift state and must not be
// shared between threads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"

namespace tarvolex::platform::detail {

// Strict: the first unit iconv cannot convert fails the whole conversion with its offset.
// The bytes are appended; a charset iconv does not know gives kUnsupportedCodePage.
EncodeResult IconvEncode(const char* charset, std::u16string_view text, std::vector<unsigned char>& bytes);

// Appends the decoded text; an invalid byte and a sequence cut off by the end each become
// U+FFFD. False when iconv does not know the charset.
bool IconvDecode(const char* charset, const unsigned char* bytes, std::size_t length, std::u16string& text);

// Decodes every byte on its own into unit[byte]; defined[byte] tells whether iconv gave
// exactly one UTF-16 unit for it. False when iconv does not know the charset.
bool IconvDecodeEachByte(const char* charset, char16_t (&unit)[256], bool (&defined)[256]);

}  // namespace tarvolex::platform::detail
