// Bitmap: a fixed-width bit set in 32-bit words with a union that reports whether any
// bit was newly set; it holds lookahead, token-transition and FIRST sets.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Export.h"

namespace tarvolex {

// Bit i is the bit of value 1 << (i % 32) in word i / 32. Bits at or above the bit
// count stay 0. The words live on the C heap and are owned; a default bitmap has none.
// Copies are deep.
//
// Bitmaps that are combined or compared normally have one width. Where they differ the
// operations stay inside both word arrays: see the notes at Merge and at the comparisons.
class TARVOCORE_API Bitmap {
 public:
  Bitmap() = default;
  // A negative width is taken as 0.
  explicit Bitmap(int bitCount);
  Bitmap(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  ~Bitmap();

  // Frees this bitmap's words and takes the other's width and a copy of its words.
  Bitmap& operator=(const Bitmap& other);
  Bitmap& operator=(Bitmap&& other) noexcept;

  void Clear();

  // True when the bit was clear before. A bit outside 0 .. bit count - 1 is ignored
  // (false): nothing is written outside the set.
  bool SetBit(const int& bit);
  // False for a bit outside 0 .. bit count - 1.
  bool IsBitSet(const int& bit) const;

  int CountSetBits() const;
  bool IsEmpty() const { return CountSetBits() == 0; }

  // Union with the other set; true exactly when some bit was newly set. Sets
  // of one width (the normal case) take an inline word loop that writes only
  // the words that change.
  bool Merge(const Bitmap& other) {
    // Bits above the width are always clear, so equal widths need no mask.
    if (other.m_bitCount != m_bitCount) {
      return Merge(other.m_words, other.m_wordCount);
    }
    bool changed = false;
    for (int w = 0; w < m_wordCount; ++w) {
      const std::uint32_t merged = m_words[w] | other.m_words[w];
      if (merged != m_words[w]) {
        if (m_storage == kSharedWords) OwnWords();
        m_words[w] = merged;
        changed = true;
      }
    }
    return changed;
  }
  // The same with a word array taken directly; wordCount is how many words it holds.
  bool Merge(const std::uint32_t* otherWords, int otherWordCount);

  // Empties out, then appends the index of every set bit in ascending order.
  void GetSetBits(std::vector<int>& out) const;

  // The order of a byte-wise comparison of the words as little-endian bytes: byte k
  // holds bits 8k to 8k + 7, and the first differing byte decides as an unsigned value.
  bool operator<(const Bitmap& other) const { return Compare(other) < 0; }
  bool operator==(const Bitmap& other) const { return Compare(other) == 0; }
  bool operator!=(const Bitmap& other) const { return Compare(other) != 0; }

  int GetBitCount() const { return m_bitCount; }
  int GetWordCount() const { return m_wordCount; }
  const std::uint32_t* GetWords() const { return m_words; }

  // Note [borrowed words]: a bitmap may keep its bits in words that someone
  // else owns and keeps alive for the bitmap's whole life (a large automaton
  // holds hundreds of thousands of lookahead sets: the builder gives them
  // words out of big blocks, and once the sets are final, one shared copy of
  // each distinct set). The bitmap never frees such words. Words of its own
  // only it reads and writes in place; shared words other bitmaps read too,
  // so the first change copies them into words of its own. A copy of any
  // bitmap has words of its own.
  //
  // Copies the bits into words (as many as the bitmap holds), which it then
  // uses as its own.
  void UseWords(std::uint32_t* words);
  // Reads its bits from words (as many as the bitmap holds) that other
  // bitmaps read too; they must hold the bitmap's bits.
  void ShareWords(const std::uint32_t* words);
  bool HasSharedWords() const { return m_storage == kSharedWords; }

 private:
  enum : unsigned { kOwnWords = 0, kBorrowedWords = 1, kSharedWords = 2 };
  // Shared words become words of its own before a change.
  void OwnWords();
  void FreeWords();
  // Negative, 0 or positive as this bitmap is less than, equal to or greater than other.
  int Compare(const Bitmap& other) const;
  // The bits of the last word that lie below the bit count.
  std::uint32_t LastWordMask() const;

  int m_bitCount = 0;
  int m_wordCount : 30 = 0;
  unsigned m_storage : 2 = kOwnWords;
  std::uint32_t* m_words = nullptr;
};

}  // namespace tarvolex
