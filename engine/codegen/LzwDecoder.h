// The decoder of the template container: LZW codes of a fixed width behind a
// five-byte header (decoded length, code width).
//
// Layout: bytes 0-3 the decoded length n (little-endian), byte 4 the code
// width W, then codes of W bits packed least significant bit first, code k
// starting at bit 40 + k * W. The first code is a literal. Dictionary
// entries are the previous string plus the first byte of the current one;
// the dictionary is emptied before a code when it holds 2^W - 256 entries.
#pragma once

#include <cstddef>
#include <string>

namespace tarvolex {

inline constexpr int kLzwHeaderSize = 5;
inline constexpr int kLzwMinCodeWidth = 9;
inline constexpr int kLzwMaxCodeWidth = 16;

// Decodes the container into out (bytes). False, with out empty, when the
// header is short, the width is outside kLzwMinCodeWidth..kLzwMaxCodeWidth,
// the codes end before n bytes are produced (whatever n says, nothing past
// size is read), or a code lies beyond the dictionary.
[[nodiscard]] bool LzwDecode(const unsigned char* data, std::size_t size, std::string& out);

}  // namespace tarvolex
