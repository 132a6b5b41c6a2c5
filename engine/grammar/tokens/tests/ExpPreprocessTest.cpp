/*
 * Runs the reference finder over expression texts and compares what it collects with hand-counted
 * positions. A fixed table covers accepted and refused texts, a second test reuses one object for
 * two texts, and a seeded random run checks only general rules. In each test SetText comes before
 * Parse, and the references are read after it.
 */
#include "engine/grammar/tokens/ExpPreprocess.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvolex {
namespace {

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Offsets count from 0 and columns from 1; the length takes in both braces and the blanks inside
// them. In a{ name }b{other_1} the first reference starts at offset 1, column 2, and is 8 long.
struct Reference {
  std::string name;
  int offset;
  int column;
  int length;
};

struct PreprocessCase {
  const char16_t* expression;
  bool parses;
  std::vector<Reference> references;
};

TEST(ExpPreprocessTest, FindsTheReferencesAndLeavesCountsAndEscapes) {
  // Two backslashes form a pair of their own, so in \\{x} the brace at offset 2 still opens a
  // reference, while a single backslash before a brace makes it plain text.
  const PreprocessCase cases[] = {
      {u"{digit}", true, {{"digit", 0, 1, 7}}},
      {u"a{ name }b{other_1}", true, {{"name", 1, 2, 8}, {"other_1", 10, 11, 9}}},
      {u"a{2,5}", true, {}},
      {u"a{ 2 ,\t5 }{x}", true, {{"x", 10, 11, 3}}},
      {u"\\{x\\}", true, {}},
      {u"\\\\{x}", true, {{"x", 2, 3, 3}}},
      {u"[^\\{\\}]|\\\\.", true, {}},
      {u"", true, {}},
      {u"{", false, {}},
      {u"a}", false, {}},
      {u"{x", false, {}},
      {u"{2}", false, {}},
      {u"{1x}", false, {}},
      {u"{x y}", false, {}},
  };
  for (const PreprocessCase& c : cases) {
    SCOPED_TRACE(Narrow(c.expression));
    ExpPreprocess preprocess;
    preprocess.SetText(c.expression);
    EXPECT_EQ(preprocess.Parse(), c.parses);
    const CoordStringArray& found = preprocess.GetReferences();
    // Refused texts expect an empty list as well, so this check holds for both outcomes.
    ASSERT_EQ(found.GetSize(), static_cast<int>(c.references.size()));
    for (int i = 0; i < found.GetSize(); ++i) {
      EXPECT_EQ(Narrow(found[i]), c.references[static_cast<size_t>(i)].name);
      EXPECT_EQ(found[i].offset, c.references[static_cast<size_t>(i)].offset);
      EXPECT_EQ(found[i].line, 1);
      EXPECT_EQ(found[i].column, c.references[static_cast<size_t>(i)].column);
      // The qualified name selects the coordinate's length, which differs from the name's: 8
      // against 4 for { name }.
      EXPECT_EQ(found[i].ItemCoord::length, c.references[static_cast<size_t>(i)].length);
    }
  }
}

TEST(ExpPreprocessTest, ParseStartsAFreshList) {
  ExpPreprocess preprocess;
  preprocess.SetText(u"{a}{b}");
  ASSERT_TRUE(preprocess.Parse());
  preprocess.SetText(u"x\n{c}");
  ASSERT_TRUE(preprocess.Parse());
  ASSERT_EQ(preprocess.GetReferences().GetSize(), 1);
  EXPECT_EQ(Narrow(preprocess.GetReferences()[0]), "c");
  EXPECT_EQ(preprocess.GetReferences()[0].line, 2);
  EXPECT_EQ(preprocess.GetReferences()[0].column, 1);
}

// Random texts over the characters that matter: a parse or a refusal, and
// every reference found lies inside the text between its braces.
TEST(ExpPreprocessTest, RandomTextsNeverBreakThePreprocessor) {
  const std::u16string alphabet = u"{}\\, \t\na_Z09x";
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(77u);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    for (size_t length = 1 + random() % 16; length > 0; --length) text += alphabet[random() % alphabet.size()];
    SCOPED_TRACE(Narrow(text));
    ExpPreprocess preprocess;
    preprocess.SetText(text.c_str());
    const bool parsed = preprocess.Parse();
    const CoordStringArray& found = preprocess.GetReferences();
    if (!parsed) {
      EXPECT_EQ(found.GetSize(), 0);
    }
    for (int i = 0; i < found.GetSize(); ++i) {
      const int offset = found[i].offset;
      const int length = found[i].ItemCoord::length;
      ASSERT_GE(offset, 0);
      ASSERT_LE(offset + length, static_cast<int>(text.size()));
      EXPECT_EQ(text[static_cast<size_t>(offset)], u'{');
      EXPECT_EQ(text[static_cast<size_t>(offset + length - 1)], u'}');
    }
  }
}

}  // namespace
}  // namespace tarvolex
