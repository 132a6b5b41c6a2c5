// What the fuzz targets share: the contract check that stops a campaign, and
// the two ways a target reads its input (as text and as stored int tables).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Stops the campaign when a reader breaks its contract. libFuzzer treats the
// abort as a finding and writes the input as the reproducer.
#define FUZZ_CHECK(condition, what)                                                         \
  do {                                                                                      \
    if (!(condition)) ::tarvolex::fuzz::ContractBroken(__FILE__, __LINE__, #condition, what); \
  } while (false)

namespace tarvolex::fuzz {

[[noreturn]] inline void ContractBroken(const char* file, int line, const char* condition, const char* what) {
  std::fprintf(stderr, "%s:%d: contract broken: %s\n  check: %s\n", file, line, what, condition);
  std::abort();
}

// The input as UTF-8 text. Sequences of one to four bytes decode to their
// code point, and UTF-8 forms of surrogates to the lone surrogate itself, so
// a mutation can reach any UTF-16 unit. A byte that starts no sequence stands
// for U+FFFD; a zero byte ends the text, as the text of an editor would.
inline std::u16string TextOf(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  text.reserve(size);
  std::size_t i = 0;
  while (i < size && data[i] != 0) {
    const unsigned lead = data[i];
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int k = 1; k < length; ++k) {
      if (i + static_cast<std::size_t>(k) >= size || (data[i + k] & 0xC0) != 0x80) {
        length = 0;
        break;
      }
      code = (code << 6) | (data[i + k] & 0x3F);
    }
    if (length == 0 || code > 0x10FFFF || code == 0) {
      text.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(code));
    }
    i += static_cast<std::size_t>(length);
  }
  return text;
}

// The input as a stored table: four bytes per int, least significant first;
// bytes after the last whole int are left out.
inline std::vector<int> IntsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<int> ints(size / 4);
  for (std::size_t i = 0; i < ints.size(); ++i) {
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) value = value << 8 | data[4 * i + static_cast<std::size_t>(k)];
    ints[i] = static_cast<int>(value);
  }
  return ints;
}

// The ints in a heap buffer of exactly their length, so the address
// sanitizer sees any read past the end.
inline std::unique_ptr<int[]> ExactCopy(const std::vector<int>& ints) {
  auto buffer = std::make_unique<int[]>(ints.empty() ? 1 : ints.size());
  for (std::size_t i = 0; i < ints.size(); ++i) buffer[i] = ints[i];
  return buffer;
}

}  // namespace tarvolex::fuzz
