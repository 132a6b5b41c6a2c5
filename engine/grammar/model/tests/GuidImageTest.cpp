/*
 * Checks the names that a grammar gives its productions: the rule name, an underscore and the low
 * 16 bits of a hash over the items, in hex. The hash multiplies by 131 and adds the next
 * character, and it runs on from one item to the next. Productions that end up with the same name
 * are told apart by a numeric suffix. Index 0 holds the start production, so the productions of
 * the test rules begin at index 1.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/testing/GrammarBuilder.h"

namespace tarvolex {
namespace {

using testing::GrammarBuilder;

std::vector<std::string> GuidImages(Grammar& g) {
  std::vector<std::string> result;
  // Narrows each char16_t to char, which is lossless for the ASCII rule names used here.
  for (const std::u16string& image : g.GetRuleProductionGuidImages()) result.emplace_back(image.begin(), image.end());
  return result;
}

class GuidImageTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageQueue::Cleanup(); }
  void TearDown() override { MessageQueue::Cleanup(); }
};

TEST_F(GuidImageTest, HashIsOrderSensitiveAndCarriedAcrossItems) {
  // ((110 * 131) + 117) * 131 + 109 = 1903146.
  EXPECT_EQ(Production::CalculateHash(u"num", 0), 1903146u);
  EXPECT_EQ(Production::CalculateHash(u"c", Production::CalculateHash(u"ab", 0)), Production::CalculateHash(u"abc", 0));
  EXPECT_NE(Production::CalculateHash(u"ab", 0), Production::CalculateHash(u"ba", 0));
  // Wraps in 32 bits instead of overflowing.
  EXPECT_EQ(Production::CalculateHash(u"a", 0xFFFFFFFFu), 0xFFFFFFFFu * 131u + 97u);

  GrammarBuilder b;
  b.Token(u"x").Token(u"y");
  b.Rule(u"S", {u"x", u"y"}).Rule(u"S", {u"y", u"x"});
  Grammar& g = b.Build(u"S");
  EXPECT_NE(g.GetRuleProductionGuidImages()[1], g.GetRuleProductionGuidImages()[2]);
}

// "ab c" and "a bc" hash alike since items are hashed without a separator.
TEST_F(GuidImageTest, SplitCollisionKeepsFirstAndSuffixesLater) {
  GrammarBuilder b;
  // All three hash as "abc", 1677554 or 0x1998F2, whose low 16 bits give 98F2.
  b.Rule(u"A", {u"'ab'", u"'c'"}).Rule(u"A", {u"'a'", u"'bc'"}).Rule(u"A", {u"'abc'"});
  Grammar& g = b.Build(u"A");
  EXPECT_EQ(GuidImages(g), (std::vector<std::string>{"_START_RULE__41", "A_98F2", "A_98F2_1", "A_98F2_2"}));
}

TEST_F(GuidImageTest, ChanceCollisionOfSixteenBitsIsSuffixed) {
  GrammarBuilder b;
  // The full hashes differ, 219828053 and 221990741, but by 33 * 65536, so the low 16 bits agree.
  b.Token(u"afaa").Token(u"badj");
  b.Rule(u"S", {u"afaa"}).Rule(u"S", {u"badj"});
  Grammar& g = b.Build(u"S");
  EXPECT_EQ(GuidImages(g)[1], "S_4F55");
  EXPECT_EQ(GuidImages(g)[2], "S_4F55_1");
}

// A suffixed name must not take the name another production has by right,
// even when that production comes later.
TEST_F(GuidImageTest, SuffixSkipsNamesOfLaterProductions) {
  GrammarBuilder b;
  b.Rule(u"A", {u"'ab'", u"'c'"}).Rule(u"A", {u"'a'", u"'bc'"}).Rule(u"A", {u"A_98F2"});
  b.Rule(u"A_98F2", {u"'\x01'"});  // hashes to 1: documented image "A_98F2_1"
  Grammar& g = b.Build(u"A");
  const std::vector<std::string> images = GuidImages(g);
  ASSERT_EQ(images.size(), 5u);
  EXPECT_EQ(images[1], "A_98F2");
  EXPECT_EQ(images[2], "A_98F2_2");
  EXPECT_EQ(images[4], "A_98F2_1");
  EXPECT_EQ(std::set<std::string>(images.begin(), images.end()).size(), images.size());
}

// 1,500 four-letter items over ten letters: 35 of them collide in 16 bits.
TEST_F(GuidImageTest, ImagesOfManyProductionsAreDistinctAndStable) {
  auto build = [](GrammarBuilder& b) {
    std::u16string name = u"aaaa";
    for (int i = 0; i < 1500; ++i) {
      b.Rule(u"S", {u"'" + name + u"'"});
      // Counts like an odometer: "aaaj" passes 'j', falls back to 'a' and carries, giving "aaba".
      for (int k = 3; k >= 0 && ++name[k] > u'j'; --k) name[k] = u'a';
    }
    // A pointer, because the deduced return type would drop the reference and copy the grammar.
    return &b.Build(u"S");
  };
  GrammarBuilder first, second;
  const std::vector<std::string> images = GuidImages(*build(first));
  ASSERT_EQ(images.size(), 1501u);
  EXPECT_EQ(std::set<std::string>(images.begin(), images.end()).size(), images.size());
  EXPECT_EQ(GuidImages(*build(second)), images);
  int suffixed = 0;
  // A plain "S_4F55" has its last underscore at index 1, a suffixed "S_4F55_1" further on. The
  // start production has underscores of its own and is skipped.
  for (size_t i = 1; i < images.size(); ++i) suffixed += images[i].rfind('_') > 1 ? 1 : 0;
  EXPECT_EQ(suffixed, 35);
}

}  // namespace
}  // namespace tarvolex
