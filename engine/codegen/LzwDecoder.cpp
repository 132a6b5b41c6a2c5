#include "engine/codegen/LzwDecoder.h"

#include <cstdint>
#include <vector>

namespace tarvolex {

namespace {

struct Entry {
  std::size_t offset;  // into the output
  std::size_t length;
};

// Reads code `index` (after the header) when all its bits lie inside the data.
bool ReadCode(const unsigned char* data, std::size_t size, int width, std::size_t index, unsigned& code) {
  const std::uint64_t bit = 8 * kLzwHeaderSize + static_cast<std::uint64_t>(index) * width;
  if (bit + width > static_cast<std::uint64_t>(size) * 8) return false;
  const std::size_t byte = static_cast<std::size_t>(bit / 8);
  std::uint32_t word = 0;
  // The little-endian word at the code's first byte, without reading past the data.
  for (std::size_t i = 0; i < 4 && byte + i < size; ++i) word |= static_cast<std::uint32_t>(data[byte + i]) << (8 * i);
  code = (word >> (bit % 8)) & ((1u << width) - 1);
  return true;
}

}  // namespace

bool LzwDecode(const unsigned char* data, std::size_t size, std::string& out) {
  out.clear();
  if (data == nullptr || size < static_cast<std::size_t>(kLzwHeaderSize)) return false;
  const std::uint32_t length = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                               static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
  const int width = data[4];
  if (width < kLzwMinCodeWidth || width > kLzwMaxCodeWidth) return false;
  if (length == 0) return true;
  if (size <= static_cast<std::size_t>(kLzwHeaderSize)) return false;

  const std::size_t capacity = (std::size_t{1} << width) - 256;
  std::vector<Entry> dictionary;
  dictionary.reserve(capacity);
  // The first code is a literal: its low byte stands at offset 5.
  out.push_back(static_cast<char>(data[kLzwHeaderSize]));
  Entry previous{0, 1};
  for (std::size_t index = 1; out.size() < length; ++index) {
    unsigned code = 0;
    if (!ReadCode(data, size, width, index, code)) {
      out.clear();
      return false;
    }
    if (dictionary.size() == capacity) dictionary.clear();
    const std::size_t start = out.size();
    if (code < 256) {
      out.push_back(static_cast<char>(code));
    } else if (code - 256 < dictionary.size()) {
      const Entry entry = dictionary[code - 256];
      for (std::size_t i = 0; i < entry.length; ++i) out.push_back(out[entry.offset + i]);
    } else if (code - 256 == dictionary.size()) {
      // The entry this very code adds: the previous string and its own first byte.
      for (std::size_t i = 0; i < previous.length; ++i) out.push_back(out[previous.offset + i]);
      out.push_back(out[previous.offset]);
    } else {
      out.clear();
      return false;
    }
    // The previous string is followed in the output by the current one, so
    // "previous + first byte of current" is one more byte from the same offset.
    dictionary.push_back({previous.offset, previous.length + 1});
    previous = {start, out.size() - start};
  }
  out.resize(length);
  return true;
}

}  // namespace tarvolex
