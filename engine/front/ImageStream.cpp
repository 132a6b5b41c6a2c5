/*
 * Turns a stored int array into comma-separated UTF-16 text.
 */
#include "engine/front/ImageStream.h"

#include <string>

namespace tarvolex {

std::u16string ImageStream::GetImage(int perLine) const {
  std::u16string image;
  for (size_t i = 0; i < size(); ++i) {
    if (i > 0) {
      image += u',';
      // With perLine 2, values 5, 6, 7 give "5,6,", a line feed and "7".
      if (perLine > 0 && i % static_cast<size_t>(perLine) == 0) image += u'\n';
    }
    for (char c : std::to_string((*this)[i])) image += static_cast<char16_t>(c);
  }
  return image;
}

}  // namespace tarvolex
