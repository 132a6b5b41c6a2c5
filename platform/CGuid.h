// CGuid: a 16-byte globally unique identifier of a file or an object, with the
// registry's text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// The engine library hands GUIDs to its callers, so the class leaves it.
#define TARVO_PLATFORM_API __attribute__((visibility("default")))

namespace tarvolex::platform {

// The bytes are kept in the order of the text form. A default GUID is all
// zeros (the null GUID); NewGuid gives a random version-4 value.
class TARVO_PLATFORM_API CGuid {
 public:
  using Bytes = std::array<std::uint8_t, 16>;

  CGuid() = default;
  explicit CGuid(const Bytes& bytes) : m_bytes(bytes) {}

  // A new random GUID (version 4, RFC 4122 variant) from the system's random
  // source. Should the source fail, the null GUID comes back.
  static CGuid NewGuid();
  // Reads the text form (braces optional, hexadecimal digits of either case);
  // false, with the result untouched, for anything else.
  static bool FromString(std::u16string_view text, CGuid& result);

  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
  std::u16string ToString() const;
  bool IsNull() const { return m_bytes == Bytes{}; }
  const Bytes& GetBytes() const { return m_bytes; }

  // Byte order, so GUIDs can key ordered maps.
  friend bool operator==(const CGuid&, const CGuid&) = default;
  friend std::strong_ordering operator<=>(const CGuid&, const CGuid&) = default;

 private:
  Bytes m_bytes{};
};

}  // namespace tarvolex::platform

namespace tarvolex {
using platform::CGuid;
}
