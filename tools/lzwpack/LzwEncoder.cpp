#include "tools/lzwpack/LzwEncoder.h"

#include <cstdint>
#include <map>
#include <utility>

namespace tarvolex::lzwpack {

namespace {

class BitWriter {
 public:
  explicit BitWriter(std::vector<unsigned char>& bytes) : m_bytes(bytes) {}
  void Write(unsigned code, int width) {
    for (int i = 0; i < width; ++i) {
      if (m_bit % 8 == 0) m_bytes.push_back(0);
      if ((code >> i) & 1u) m_bytes.back() |= static_cast<unsigned char>(1u << (m_bit % 8));
      ++m_bit;
    }
  }

 private:
  std::vector<unsigned char>& m_bytes;
  std::uint64_t m_bit = 0;
};

}  // namespace

// Mirrors the decoder: the entry "string + next byte" made when a code is
// written is the one the decoder adds after reading the next code, and the
// decoder empties a full dictionary just before adding, so the encoder
// empties it at the same point. The first entry after emptying extends a
// string of the old dictionary; unless that string is a single byte it has
// no code now, so the entry takes its number but can never be matched.
std::vector<unsigned char> LzwEncode(const std::string& bytes, int width) {
  std::vector<unsigned char> out;
  const std::uint32_t length = static_cast<std::uint32_t>(bytes.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(length >> (8 * i)));
  out.push_back(static_cast<unsigned char>(width));
  if (bytes.empty()) return out;

  const std::size_t capacity = (std::size_t{1} << width) - 256;
  std::map<std::pair<unsigned, unsigned char>, unsigned> dictionary;
  std::size_t entries = 0;
  BitWriter writer(out);
  unsigned current = static_cast<unsigned char>(bytes[0]);
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    const unsigned char next = static_cast<unsigned char>(bytes[i]);
    const auto found = dictionary.find({current, next});
    if (found != dictionary.end()) {
      current = found->second;
      continue;
    }
    writer.Write(current, width);
    bool reachable = true;
    if (entries == capacity) {
      dictionary.clear();
      entries = 0;
      reachable = current < 256;
    }
    const unsigned code = static_cast<unsigned>(256 + entries++);
    if (reachable) dictionary.emplace(std::make_pair(current, next), code);
    current = next;
  }
  writer.Write(current, width);
  return out;
}

}  // namespace tarvolex::lzwpack
