// The template store's LZW decoder. The input's first byte chooses the use
// of the rest:
// - even: the rest is a container; it either decodes to exactly the length
//   its header states or is refused with no bytes, and never is read past
//   its end (the buffer is exactly the rest's size);
// - odd: the rest is a text, packed by the template packer's encoder with
//   the code width the first byte names; it decodes back exactly.
#include <memory>
#include <string>
#include <vector>

#include "engine/codegen/LzwDecoder.h"
#include "fuzz/FuzzSupport.h"
#include "tools/lzwpack/LzwEncoder.h"

using namespace tarvolex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t mode = data[0];
  ++data;
  --size;
  std::string out = "not empty";
  if ((mode & 1) == 0) {
    auto exact = std::make_unique<unsigned char[]>(size ? size : 1);
    for (std::size_t i = 0; i < size; ++i) exact[i] = data[i];
    if (LzwDecode(size ? exact.get() : nullptr, size, out)) {
      FUZZ_CHECK(size >= static_cast<std::size_t>(kLzwHeaderSize), "a decoded container has a header");
      const std::size_t stated = static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8 |
                                 static_cast<std::size_t>(data[2]) << 16 | static_cast<std::size_t>(data[3]) << 24;
      FUZZ_CHECK(out.size() == stated, "a container decodes to exactly its stated length");
    } else {
      FUZZ_CHECK(out.empty(), "a refused container gives no bytes");
    }
    return 0;
  }
  const int width = kLzwMinCodeWidth + (mode >> 1) % (kLzwMaxCodeWidth - kLzwMinCodeWidth + 1);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<unsigned char> packed = lzwpack::LzwEncode(text, width);
  FUZZ_CHECK(LzwDecode(packed.data(), packed.size(), out), "a packed text decodes");
  FUZZ_CHECK(out == text, "a packed text decodes back exactly");
  return 0;
}
