// Our own UTF-8 and UTF-16 codecs, independent of the C library's locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"

namespace tarvolex::platform {

// Strict: a lone surrogate cannot be written in UTF-8 and fails with its offset. The
// bytes are appended.
EncodeResult EncodeUtf8(std::u16string_view text, std::vector<unsigned char>& bytes);

// Appends the decoded text. Each maximal ill-formed subsequence (bad lead byte, missing
// or wrong continuation, overlong form, encoded surrogate, a sequence cut off by the end)
// becomes one U+FFFD. True when the bytes held no such subsequence.
bool DecodeUtf8(const unsigned char* bytes, std::size_t length, std::u16string& text);

// Appends the units, low byte first or high byte first; units are taken as they are.
void EncodeUtf16(std::u16string_view text, bool bigEndian, std::vector<unsigned char>& bytes);

// Appends length / 2 units; an odd last byte is dropped.
void DecodeUtf16(const unsigned char* bytes, std::size_t length, bool bigEndian, std::u16string& text);

// Conveniences for paths and system messages, which are UTF-8 on this platform.
bool Utf16ToUtf8(std::u16string_view text, std::string& bytes);
std::u16string Utf8ToUtf16(std::string_view bytes);

}  // namespace tarvolex::platform
