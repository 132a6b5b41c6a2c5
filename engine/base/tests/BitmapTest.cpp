/*
 * Pins down how Bitmap behaves as a fixed-width bit set over 32-bit words: which calls report a
 * change, how differing widths meet in merges and comparisons, and who owns the words. With builds
 * the inputs and SetBits reads the results back as a list of bit numbers, so most expectations
 * compare plain lists. Where the layout itself matters, the tests look at GetWords directly. The
 * last test covers words that live outside the bitmap, either borrowed for writing or shared for
 * reading.
 */
#include "engine/base/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tarvolex {
namespace {

// The results of SetBit are ignored, so a bit number outside the width would silently be absent
// from the bitmap.
Bitmap With(int width, std::initializer_list<int> bits) {
  Bitmap b(width);
  for (int bit : bits) b.SetBit(bit);
  return b;
}

std::vector<int> SetBits(const Bitmap& b) {
  std::vector<int> bits{-99};  // GetSetBits empties what it is given
  b.GetSetBits(bits);
  return bits;
}

TEST(Bitmap, SetBitReportsWhetherTheBitWasNew) {
  Bitmap b(70);
  // 70 bits need three words, since two hold only 64.
  EXPECT_EQ(b.GetWordCount(), 3);
  EXPECT_TRUE(b.SetBit(0));
  EXPECT_TRUE(b.SetBit(69));
  EXPECT_TRUE(b.SetBit(32));
  EXPECT_FALSE(b.SetBit(32));
  EXPECT_TRUE(b.IsBitSet(69));
  EXPECT_FALSE(b.IsBitSet(68));
  EXPECT_EQ(b.CountSetBits(), 3);
  EXPECT_EQ(SetBits(b), (std::vector<int>{0, 32, 69}));
  // Bit 32 is the lowest bit of word 1, hence the value 1.
  EXPECT_EQ(b.GetWords()[1], 1u);

  // Bits outside the width are refused rather than written past the words.
  EXPECT_FALSE(b.SetBit(70));
  EXPECT_FALSE(b.SetBit(-1));
  EXPECT_FALSE(b.IsBitSet(1000));
  EXPECT_EQ(b.CountSetBits(), 3);

  // Clearing drops the bits but keeps the width.
  b.Clear();
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(b.GetBitCount(), 70);
}

TEST(Bitmap, EmptyWidths) {
  Bitmap none;
  Bitmap zero(0);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(zero.CountSetBits(), 0);
  EXPECT_TRUE(SetBits(none).empty());
  EXPECT_TRUE(none == zero);
  EXPECT_FALSE(none < zero);
  // Merge returns true only when a bit is added, so merging nothing into nothing is false.
  EXPECT_FALSE(zero.Merge(none));
  none.Clear();
  // A negative width acts as width 0. The next two lines check the step at a word boundary: 32
  // bits fill one word, the 33rd opens a second.
  EXPECT_EQ(Bitmap(-5).GetWordCount(), 0);
  EXPECT_EQ(Bitmap(32).GetWordCount(), 1);
  EXPECT_EQ(Bitmap(33).GetWordCount(), 2);
}

TEST(Bitmap, MergeReportsNewBitsOnly) {
  Bitmap target = With(64, {1, 40});
  EXPECT_FALSE(target.Merge(With(64, {40})));
  EXPECT_FALSE(target.Merge(With(64, {})));
  EXPECT_EQ(SetBits(target), (std::vector<int>{1, 40}));
  EXPECT_TRUE(target.Merge(With(64, {1, 2})));
  EXPECT_EQ(SetBits(target), (std::vector<int>{1, 2, 40}));

  // Bit 31 of word 1 is bit 32 + 31 = 63. The second merge of the same words adds nothing and so
  // returns false.
  const std::uint32_t words[2] = {0, 1u << 31};
  EXPECT_TRUE(target.Merge(words, 2));
  EXPECT_TRUE(target.IsBitSet(63));
  EXPECT_FALSE(target.Merge(words, 2));
  EXPECT_FALSE(target.Merge(nullptr, 2));
}

TEST(Bitmap, MergeOfDifferentWidthsStaysInsideBothSets) {
  Bitmap narrow = With(40, {3});
  const Bitmap wide = With(100, {4, 39, 40, 63, 99});
  EXPECT_TRUE(narrow.Merge(wide));
  // Only bits below the narrow width arrive; the rest of its last word stays clear.
  EXPECT_EQ(SetBits(narrow), (std::vector<int>{3, 4, 39}));
  // Bit 39 is bit 7 of word 1. Bits 40 and 63 of the wide set fall in that same word, so copying
  // whole words without masking would show up here.
  EXPECT_EQ(narrow.GetWords()[1], 1u << 7);

  Bitmap wider = With(100, {99});
  EXPECT_TRUE(wider.Merge(With(10, {0})));
  EXPECT_EQ(SetBits(wider), (std::vector<int>{0, 99}));

  // One source word against three target words: only bits 0 to 31 are filled.
  const std::uint32_t oneWord[1] = {~0u};
  Bitmap three(96);
  EXPECT_TRUE(three.Merge(oneWord, 1));
  EXPECT_EQ(three.CountSetBits(), 32);
}

TEST(Bitmap, OrderIsThatOfTheLittleEndianBytes) {
  struct Case {
    std::initializer_list<int> a;
    std::initializer_list<int> b;
    int order;  // -1: a < b, 0: equal, 1: b < a
  };
  const Case cases[] = {
      {{}, {0}, -1},
      {{8}, {0, 1}, -1},         // byte 0 decides first: 0 against 3
      {{7}, {8}, 1},             // byte 0: 0x80 against 0
      {{0, 31}, {31, 0}, 0},     // same bits
      {{31}, {30}, 1},           // byte 3: 0x80 against 0x40
      {{32}, {31}, -1},          // word 0 decides before word 1
      {{33, 40}, {33, 41}, -1},  // byte 5: 1 against 2
  };
  // Each pair is compared in both directions and with all four operators, so an order that
  // contradicts equality fails too.
  for (const Case& c : cases) {
    const Bitmap a = With(64, c.a);
    const Bitmap b = With(64, c.b);
    EXPECT_EQ(a < b, c.order < 0);
    EXPECT_EQ(b < a, c.order > 0);
    EXPECT_EQ(a == b, c.order == 0);
    EXPECT_EQ(a != b, c.order != 0);
  }
}

TEST(Bitmap, ComparisonOfDifferentWidthsReadsMissingWordsAsZero) {
  EXPECT_TRUE(With(32, {5}) == With(96, {5}));
  // Bit 70 lies in word 2, which the 32-bit set lacks; its zero there makes the narrower set the
  // lesser.
  EXPECT_TRUE(With(32, {5}) < With(96, {5, 70}));
  EXPECT_FALSE(With(96, {5, 70}) < With(32, {5}));
  EXPECT_TRUE(Bitmap() < With(96, {95}));
  EXPECT_TRUE(Bitmap() == With(96, {}));
}

TEST(Bitmap, CopiesAreDeep) {
  Bitmap source = With(50, {2, 45});
  Bitmap copy(source);
  copy.SetBit(3);
  EXPECT_FALSE(source.IsBitSet(3));

  Bitmap assigned(10);
  assigned = source;
  EXPECT_EQ(assigned.GetBitCount(), 50);
  EXPECT_EQ(SetBits(assigned), (std::vector<int>{2, 45}));
  // Equal contents at different addresses show that the assignment copied the words, not the
  // pointer.
  EXPECT_NE(assigned.GetWords(), source.GetWords());

  Bitmap& same = assigned;
  assigned = same;  // self-assignment keeps the words (and reads no freed memory)
  EXPECT_EQ(SetBits(assigned), (std::vector<int>{2, 45}));

  assigned = Bitmap();
  EXPECT_EQ(assigned.GetWords(), nullptr);
  EXPECT_EQ(assigned.GetBitCount(), 0);

  Bitmap moved(std::move(source));
  EXPECT_EQ(SetBits(moved), (std::vector<int>{2, 45}));
}

// Borrowed words are written in place; shared words are never written: every
// kind of change gives the changed bitmap words of its own and leaves the
// others that read the words as they were.
TEST(Bitmap, SharedWordsAreCopiedBeforeAnyChange) {
  // The block starts with every bit set, so reading back just 1 and 40 proves that UseWords
  // overwrote the old contents with the bitmap's own bits.
  std::vector<std::uint32_t> block(3, 0xFFFFFFFFu);
  Bitmap borrowed = With(70, {1, 40});
  borrowed.UseWords(block.data());
  EXPECT_EQ(borrowed.GetWords(), block.data());
  EXPECT_EQ(SetBits(borrowed), (std::vector<int>{1, 40}));
  EXPECT_TRUE(borrowed.SetBit(69));
  // Bit 69 is bit 64 + 5, so the write must appear as bit 5 of the third word of the block.
  EXPECT_EQ(block[2], 1u << 5);

  const std::vector<std::uint32_t> shared = {0x2u, 0x100u, 0x0u};  // bits 1 and 40
  using Change = void (*)(Bitmap&);
  // Every entry really alters the bits 1 and 40 that the bitmap starts with; a call that changed
  // nothing would leave the words shared and fail the checks after it.
  const std::vector<std::pair<const char*, Change>> changes = {
      {"SetBit", [](Bitmap& b) { EXPECT_TRUE(b.SetBit(3)); }},
      {"Merge", [](Bitmap& b) { EXPECT_TRUE(b.Merge(With(70, {3}))); }},
      {"Merge words", [](Bitmap& b) { const std::uint32_t w[] = {0x8u}; EXPECT_TRUE(b.Merge(w, 1)); }},
      {"Clear", [](Bitmap& b) { b.Clear(); }},
      {"assign", [](Bitmap& b) { b = With(70, {3}); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Two fresh bitmaps read the same block in each round: a is changed, while b shows whether
    // another reader notices.
    Bitmap a(70);
    Bitmap b(70);
    a.ShareWords(shared.data());
    b.ShareWords(shared.data());
    EXPECT_TRUE(a.HasSharedWords());
    EXPECT_FALSE(a.SetBit(40));  // no change, nothing copied
    EXPECT_FALSE(a.Merge(With(70, {1})));
    EXPECT_EQ(a.GetWords(), shared.data());
    // Copying a sharing bitmap gives the copy words of its own, so it must also keep bits 1 and 40
    // after a changes.
    const Bitmap copy(a);
    EXPECT_NE(copy.GetWords(), shared.data());
    change(a);
    EXPECT_FALSE(a.HasSharedWords());
    EXPECT_NE(a.GetWords(), shared.data());
    EXPECT_EQ(SetBits(b), (std::vector<int>{1, 40}));
    EXPECT_EQ(SetBits(copy), (std::vector<int>{1, 40}));
    EXPECT_EQ(shared, (std::vector<std::uint32_t>{0x2u, 0x100u, 0x0u}));
  }
}

}  // namespace
}  // namespace tarvolex
