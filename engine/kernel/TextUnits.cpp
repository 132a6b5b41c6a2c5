#include "engine/kernel/TextUnits.h"

namespace TARVO_KERNEL_NS {

unsigned FoldCaseUnit(unsigned unit) {
  if (unit < 0x80) {
    return (unit >= 'A' && unit <= 'Z') ? unit + 0x20 : unit;
  }
  if (unit < 0x100) {
    // Latin-1 capitals, except the multiplication sign.
    return (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7) ? unit + 0x20 : unit;
  }
  if (unit < 0x180) {
    // Latin Extended-A pairs capital/small; the block shifts its parity at
    // U+0139..U+0148 and U+0179..U+017E, and U+0130, U+0131, U+0138, U+0149,
    // U+017F have no simple partner.
    if (unit == 0x130 || unit == 0x131 || unit == 0x138 || unit == 0x149 || unit == 0x17F) {
      return unit;
    }
    if (unit == 0x178) {
      return 0xFF;
    }
    const bool oddCapitals = (unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E);
    const bool isOdd = (unit & 1u) != 0;
    return oddCapitals == isOdd ? unit + 1 : unit;
  }
  if (unit >= 0x391 && unit <= 0x3AB && unit != 0x3A2) {
    return unit + 0x20;  // Greek capitals
  }
  if (unit >= 0x410 && unit <= 0x42F) {
    return unit + 0x20;  // Cyrillic capitals
  }
  if (unit >= 0x400 && unit <= 0x40F) {
    return unit + 0x50;  // Cyrillic capitals with marks
  }
  if (unit >= 0xFF21 && unit <= 0xFF3A) {
    return unit + 0x20;  // full-width Latin capitals
  }
  return unit;
}

}  // namespace TARVO_KERNEL_NS
