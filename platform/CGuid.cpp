/*
 * Makes 16-byte identifiers from kernel randomness and converts them to and from text. ToString
 * and FromString both walk the bytes in storage order and ask DashBefore where dashes go, so text
 * written by one reads back through the other.
 */
#include "platform/CGuid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>

namespace tarvolex::platform {

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
// Where the text form puts a dash: before these byte indexes.
constexpr bool DashBefore(std::size_t byte) { return byte == 4 || byte == 6 || byte == 8 || byte == 10; }

// The -1 for a non-digit lies outside 0 to 15, so callers need only test the sign.
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Fills the buffer from the kernel's random source; loops over short reads
// and interrupted calls.
bool FillRandom(std::uint8_t* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = getrandom(buffer + done, size - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

CGuid CGuid::NewGuid() {
  Bytes bytes{};
  if (!FillRandom(bytes.data(), bytes.size())) return CGuid();
  // Keeps the low four random bits: 0xAB becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // Keeps six random bits: 0xFF becomes 0xBF.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return CGuid(bytes);
}

std::u16string CGuid::ToString() const {
  std::u16string text = u"{";
  for (std::size_t i = 0; i < m_bytes.size(); ++i) {
    if (DashBefore(i)) text += u'-';
    text += kHexDigits[m_bytes[i] >> 4];
    text += kHexDigits[m_bytes[i] & 0x0F];
  }
  text += u'}';
  return text;
}

bool CGuid::FromString(std::u16string_view text, CGuid& result) {
  // Braces come off only as a pair; a lone one stays and fails below as a bad digit or as leftover
  // text.
  if (text.size() >= 2 && text.front() == u'{' && text.back() == u'}') text = text.substr(1, text.size() - 2);
  Bytes bytes{};
  std::size_t position = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (DashBefore(i)) {
      if (position >= text.size() || text[position] != u'-') return false;
      ++position;
    }
    if (position + 2 > text.size()) return false;
    const int high = HexValue(text[position]);
    const int low = HexValue(text[position + 1]);
    if (high < 0 || low < 0) return false;
    // For example, "3F" gives 3 * 16 + 15 = 63.
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    position += 2;
  }
  // Exactly 32 digits and 4 dashes must be consumed, 36 units.
  if (position != text.size()) return false;
  result = CGuid(bytes);
  return true;
}

}  // namespace tarvolex::platform
