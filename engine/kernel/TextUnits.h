// Code units of the lexed text as unsigned values, and the kernel's own case folding.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {

// The unsigned value of one code unit: 8-bit units go through unsigned char so
// that bytes above 127 compare as the table's 128..255.
template <typename CharT>
constexpr unsigned UnitValue(CharT unit) {
  return static_cast<unsigned>(static_cast<std::make_unsigned_t<CharT>>(unit));
}

// Note on bytes in the run-time library: its 8-bit build reads every text
// byte as a signed number (-128..127). The single-character tokens (character,
// pair, range) compare that number with their table values as ints, so the
// bytes 0x80..0xFF match the values -128..-1 and never 128..255. The string
// tokens keep the low 8 bits of each table value and compare bytes, so 233 and
// -23 both stand for the byte 0xE9; their case-insensitive form folds only the
// ASCII letters. The engine writes the bytes 0x80..0xFF of a single-byte code
// page as the units 0xFF80..0xFFFF (sign-extended); the run-time's table reader
// takes those as -128..-1, so every table the engine writes for an 8-bit target
// matches its bytes. The engine build and the 16-bit run-time compare units as
// unsigned values with the kernel's full case folding.
template <typename CharT>
inline constexpr bool kSignedByteUnits = TARVO_KERNEL_RUNTIME != 0 && sizeof(CharT) == 1;

// The value a single-character token compares with a text unit.
template <typename CharT>
constexpr int CharMatchValue(CharT unit) {
  if constexpr (kSignedByteUnits<CharT>) {
    return static_cast<int>(static_cast<signed char>(unit));
  } else {
    return static_cast<int>(UnitValue(unit));
  }
}

// A single-character token's table value as it is kept (see the note on bytes).
template <typename CharT>
constexpr int CharTableValue(int value) {
  if constexpr (kSignedByteUnits<CharT>) {
    return value >= 0xFF80 && value <= 0xFFFF ? value - 0x10000 : value;
  } else {
    return value;
  }
}

// A string token's table value as it is kept (see the note on bytes).
template <typename CharT>
constexpr int StringTableValue(int value) {
  if constexpr (kSignedByteUnits<CharT>) {
    return value & 0xFF;
  } else {
    return value;
  }
}

// Ordinal, locale-independent case folding of one code unit (to lower case).
// Covers ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and the full-width
// Latin letters; other units fold to themselves. Units above 255 never occur in
// 8-bit text, so the same table serves both builds.
TARVO_KERNEL_API unsigned FoldCaseUnit(unsigned unit);

// The case folding of the case-insensitive string token (see the note on bytes).
template <typename CharT>
inline unsigned FoldCaseFor(unsigned unit) {
  if constexpr (kSignedByteUnits<CharT>) {
    return (unit >= 'A' && unit <= 'Z') ? unit + 0x20 : unit;
  } else {
    return FoldCaseUnit(unit);
  }
}

// A set of byte values (0..255).
class ByteSet {
 public:
  void Add(unsigned byte) { bits_[(byte >> 6) & 3] |= std::uint64_t{1} << (byte & 63); }
  void AddAll() {
    for (std::uint64_t& word : bits_) {
      word = ~std::uint64_t{0};
    }
  }
  void Merge(const ByteSet& other) {
    for (int i = 0; i < 4; ++i) {
      bits_[i] |= other.bits_[i];
    }
  }
  void Invert() {
    for (std::uint64_t& word : bits_) {
      word = ~word;
    }
  }
  bool Contains(unsigned byte) const { return ((bits_[(byte >> 6) & 3] >> (byte & 63)) & 1) != 0; }

 private:
  std::uint64_t bits_[4] = {0, 0, 0, 0};
};

}  // namespace TARVO_KERNEL_NS
