/*
 * Keeps the set in one word array whose ownership m_storage tracks: the bitmap's own, borrowed and
 * written in place, or shared and read-only. The pointer and m_storage must change together,
 * because FreeWords goes by the state to decide whether to free. SetBit and Merge turn shared
 * words into own ones through OwnWords before their first write, and Clear swaps in a fresh array.
 * Writes keep the bits above the width at zero, which lets counting, listing and comparing work on
 * whole words without a mask.
 */
#include "engine/base/Bitmap.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace tarvolex {
namespace {

// Rounds up without adding 31 first, which could overflow for a width near INT_MAX: 64 bits take 2
// words, 65 take 3.
int WordCountFor(int bitCount) { return bitCount / 32 + (bitCount % 32 != 0 ? 1 : 0); }

// The words start at zero, as an empty set needs. Null is returned only for a count of 0, so it
// means "no words" and not a failed allocation, which throws.
std::uint32_t* AllocateWords(int wordCount) {
  if (wordCount <= 0) return nullptr;
  auto* words = static_cast<std::uint32_t*>(std::calloc(static_cast<std::size_t>(wordCount), sizeof(std::uint32_t)));
  if (words == nullptr) throw std::bad_alloc();
  return words;
}

}  // namespace

// Members are initialised in the order the class declares them, so the word count can use the
// clamped width and the allocation can use the word count. Reordering the declarations would break
// this.
Bitmap::Bitmap(int bitCount)
    : m_bitCount(std::max(bitCount, 0)), m_wordCount(WordCountFor(m_bitCount)), m_words(AllocateWords(m_wordCount)) {}

// m_storage is not copied but keeps its default, own words, to match the array allocated here,
// whatever kind of words the other bitmap has.
Bitmap::Bitmap(const Bitmap& other)
    : m_bitCount(other.m_bitCount), m_wordCount(other.m_wordCount), m_words(AllocateWords(other.m_wordCount)) {
  if (m_words != nullptr && other.m_words != nullptr) {
    std::memcpy(m_words, other.m_words, static_cast<std::size_t>(m_wordCount) * sizeof(std::uint32_t));
  }
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : m_bitCount(std::exchange(other.m_bitCount, 0)),
      m_wordCount(other.m_wordCount),
      m_storage(other.m_storage),
      m_words(std::exchange(other.m_words, nullptr)) {
  // std::exchange needs a reference, which cannot bind to a bit-field, so these two are reset by
  // hand. The source is left as a bitmap of width 0.
  other.m_wordCount = 0;
  other.m_storage = kOwnWords;
}

Bitmap::~Bitmap() { FreeWords(); }

// Leaves the bit and word counts as they are, so a caller that goes on using the bitmap must
// install a matching array straight away.
void Bitmap::FreeWords() {
  if (m_storage == kOwnWords) std::free(m_words);
  m_words = nullptr;
  m_storage = kOwnWords;
}

void Bitmap::OwnWords() {
  if (m_storage != kSharedWords) return;
  // Allocating before any member changes means that a throw leaves the bitmap still reading the
  // shared words. Those are not freed here, since they belong to someone else.
  std::uint32_t* own = AllocateWords(m_wordCount);
  if (own != nullptr) std::memcpy(own, m_words, static_cast<std::size_t>(m_wordCount) * sizeof(std::uint32_t));
  m_words = own;
  m_storage = kOwnWords;
}

void Bitmap::UseWords(std::uint32_t* words) {
  if (words == nullptr || m_wordCount == 0) return;
  // The bits must be copied before FreeWords, which may release the array they are in.
  if (m_words != nullptr) std::memcpy(words, m_words, static_cast<std::size_t>(m_wordCount) * sizeof(std::uint32_t));
  FreeWords();
  m_words = words;
  m_storage = kBorrowedWords;
}

void Bitmap::ShareWords(const std::uint32_t* words) {
  if (words == nullptr || m_wordCount == 0) return;
  // The old bits are dropped without a comparison, so the set silently changes if words holds
  // other bits. It must not be the array this bitmap owns, which is freed here.
  FreeWords();
  // Never written through: every change copies them first (OwnWords).
  m_words = const_cast<std::uint32_t*>(words);
  m_storage = kSharedWords;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  // Freeing first and then copying from the freed words would read released memory.
  if (this == &other) return *this;
  // The copy is made before this bitmap is touched, so a failed allocation leaves it unchanged.
  Bitmap copy(other);
  return *this = std::move(copy);
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this == &other) return *this;
  FreeWords();
  m_bitCount = std::exchange(other.m_bitCount, 0);
  m_wordCount = other.m_wordCount;
  m_storage = other.m_storage;
  m_words = std::exchange(other.m_words, nullptr);
  other.m_wordCount = 0;
  other.m_storage = kOwnWords;
  return *this;
}

void Bitmap::Clear() {
  // Shared words are replaced by a zeroed array, which saves copying bits that would be wiped at
  // once.
  if (m_storage == kSharedWords) {
    FreeWords();
    m_words = AllocateWords(m_wordCount);
    return;
  }
  if (m_words != nullptr) std::memset(m_words, 0, static_cast<std::size_t>(m_wordCount) * sizeof(std::uint32_t));
}

bool Bitmap::SetBit(const int& bit) {
  if (bit < 0 || bit >= m_bitCount) return false;
  // Bit 37, for example, is in word 1 under the mask 1 << 5.
  std::uint32_t& word = m_words[bit / 32];
  const std::uint32_t mask = std::uint32_t{1} << (bit % 32);
  if ((word & mask) != 0) return false;
  // Reached only for a bit that is really new, so setting a bit again never costs a copy. After
  // OwnWords the reference word still points into the shared array, hence the fresh index into
  // m_words.
  if (m_storage == kSharedWords) {
    OwnWords();
    m_words[bit / 32] |= mask;
    return true;
  }
  word |= mask;
  return true;
}

bool Bitmap::IsBitSet(const int& bit) const {
  if (bit < 0 || bit >= m_bitCount) return false;
  return (m_words[bit / 32] & (std::uint32_t{1} << (bit % 32))) != 0;
}

int Bitmap::CountSetBits() const {
  int count = 0;
  for (int w = 0; w < m_wordCount; ++w) count += std::popcount(m_words[w]);
  return count;
}

// A width of 40 uses 8 bits of its last word and gives 0xFF. A multiple of 32 fills the word and
// needs its own case, since (1 << 0) - 1 would mask every bit away.
std::uint32_t Bitmap::LastWordMask() const {
  const int used = m_bitCount % 32;
  return used == 0 ? ~std::uint32_t{0} : (std::uint32_t{1} << used) - 1;
}

bool Bitmap::Merge(const std::uint32_t* otherWords, int otherWordCount) {
  if (otherWords == nullptr) return false;
  // Widths may differ: merge the smaller word count only, masked to this bitmap's width.
  const int count = std::min(static_cast<int>(m_wordCount), otherWordCount);
  bool changed = false;
  for (int w = 0; w < count; ++w) {
    std::uint32_t s = otherWords[w];
    if (w == m_wordCount - 1) s &= LastWordMask();
    // Writing only when a bit is missing keeps shared words shared when the union adds nothing.
    if (s != 0 && (m_words[w] & s) != s) {
      if (m_storage == kSharedWords) OwnWords();
      m_words[w] |= s;
      changed = true;
    }
  }
  return changed;
}

void Bitmap::GetSetBits(std::vector<int>& out) const {
  out.clear();
  for (int w = 0; w < m_wordCount; ++w) {
    std::uint32_t word = m_words[w];
    while (word != 0) {
      out.push_back(w * 32 + std::countr_zero(word));
      // Clears the lowest set bit, so the loop runs once per set bit: 0xA0 in word 1 yields 37,
      // then 39.
      word &= word - 1;
    }
  }
}

// This is not numeric order: 0x0100 against 0x0001 first differs in byte 0, where 0 is below 1, so
// the numerically larger word sorts first. Bitmaps of different widths are equal when they have
// the same bits set.
int Bitmap::Compare(const Bitmap& other) const {
  // Widths may differ: words only the wider bitmap holds are compared against zero words.
  const int count = std::max(static_cast<int>(m_wordCount), static_cast<int>(other.m_wordCount));
  for (int w = 0; w < count; ++w) {
    const std::uint32_t mine = w < m_wordCount ? m_words[w] : 0;
    const std::uint32_t theirs = w < other.m_wordCount ? other.m_words[w] : 0;
    if (mine == theirs) continue;
    // The lowest differing byte is the first one in little-endian memory order.
    const int shift = std::countr_zero(mine ^ theirs) / 8 * 8;
    const int a = static_cast<int>((mine >> shift) & 0xFF);
    const int b = static_cast<int>((theirs >> shift) & 0xFF);
    return a - b;
  }
  return 0;
}

}  // namespace tarvolex
