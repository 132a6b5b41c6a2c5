// Code units of the lexed text as unsigned values, and the kernel's own case folding.
#pragma once

#include <type_traits>

#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {

// The unsigned value of one code unit: 8-bit units go through unsigned char so
// that bytes above 127 compare as the table's 128..255.
template <typename CharT>
constexpr unsigned UnitValue(CharT unit) {
  return static_cast<unsigned>(static_cast<std::make_unsigned_t<CharT>>(unit));
}

// Ordinal, locale-independent case folding of one code unit (to lower case).
// Covers ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and the full-width
// Latin letters; other units fold to themselves. Units above 255 never occur in
// 8-bit text, so the same table serves both builds.
unsigned FoldCaseUnit(unsigned unit);

}  // namespace TARVO_KERNEL_NS
