/*
 * Checks how lists of code page records are filled and searched, along with two queries about a
 * single page. The system list is the base: the list of pages that can hold a given text is
 * expected to follow its order and to equal it in size when the text is empty. Each fill replaces
 * what the list held before.
 */
#include "engine/base/CPINFOEXArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvolex {
namespace {

bool Contains(const CPINFOEXArray& list, int codePage) { return list.FindCodePage(codePage) != nullptr; }

TEST(CPINFOEXArray, SystemListStartsWithTheUtf16EntryAndHoldsOnlySingleBytePagesBesidesUnicode) {
  CPINFOEXArray list;
  ASSERT_TRUE(CPINFOEXArray::FillSystemCodePages(list, true, true));
  ASSERT_GT(list.size(), 4u);
  EXPECT_EQ(list[0].codePage, 1200);
  EXPECT_EQ(list[0].codePageName, u"1200  (UNICODE UCS-2 LE)");
  EXPECT_EQ(list[0].maxCharSize, 0);
  EXPECT_FALSE(Contains(list, 1201));
  EXPECT_TRUE(Contains(list, 65000));
  EXPECT_TRUE(Contains(list, 65001));
  EXPECT_TRUE(Contains(list, 1252));
  // Index 0 is skipped because the record for 1200 has a maxCharSize of 0, and 65000 and 65001 are
  // exempt below. What remains must have a maximum of one byte.
  for (std::size_t i = 1; i < list.size(); ++i) {
    const int page = list[i].codePage;
    if (page != 65000 && page != 65001) {
      EXPECT_EQ(list[i].maxCharSize, 1) << page;
    }
  }

  // Without the additions only the single-byte pages are left; a refill replaces the list.
  ASSERT_TRUE(CPINFOEXArray::FillSystemCodePages(list, false, false));
  EXPECT_FALSE(Contains(list, 1200));
  EXPECT_FALSE(Contains(list, 65001));
  EXPECT_FALSE(Contains(list, 932));
  for (const auto& record : list) EXPECT_EQ(record.maxCharSize, 1) << record.codePage;
}

TEST(CPINFOEXArray, EncodableListKeepsThePagesThatHoldTheText) {
  CPINFOEXArray all;
  // The list with both additions is the yardstick: an empty text rules out no page, so its list
  // must come to the same size.
  CPINFOEXArray::FillSystemCodePages(all, true, true);

  CPINFOEXArray list;
  ASSERT_TRUE(CPINFOEXArray::FillEncodableCodePages(u"", 0, list));
  EXPECT_EQ(list.size(), all.size());

  // U+4E2D is in no single-byte page, so just the three Unicode entries are left, still in list
  // order.
  ASSERT_TRUE(CPINFOEXArray::FillEncodableCodePages(u"\u4e2d", 1, list));
  std::vector<int> pages;
  for (const auto& record : list) pages.push_back(record.codePage);
  EXPECT_EQ(pages, (std::vector<int>{1200, 65000, 65001}));

  // A Cyrillic letter keeps the Cyrillic pages and drops Latin I, in the system's order.
  ASSERT_TRUE(CPINFOEXArray::FillEncodableCodePages(u"\u0436", 1, list));
  EXPECT_TRUE(Contains(list, 1251));
  EXPECT_TRUE(Contains(list, 866));
  EXPECT_FALSE(Contains(list, 1252));
  EXPECT_EQ(list[0].codePage, 1200);
}

TEST(CPINFOEXArray, FindCodePageGivesTheFirstRecordOfTheNumber) {
  CPINFOEXArray list(3);
  list[0].codePage = 1252;
  list[1].codePage = 866;
  list[1].codePageName = u"first";
  list[2].codePage = 866;
  ASSERT_NE(list.FindCodePage(866), nullptr);
  // Records 1 and 2 share the number 866; the name tells which of them was returned.
  EXPECT_EQ(list.FindCodePage(866)->codePageName, u"first");
  EXPECT_EQ(list.FindCodePage(1251), nullptr);
}

TEST(CodePageQueries, IsSingleByteCodePage) {
  // Page 0 counts as single-byte, while the negative numbers and the unknown 12345 simply answer
  // false.
  const struct {
    int codePage;
    bool expected;
  } cases[] = {{1252, true},  {866, true}, {0, true},   {932, false},  {65001, false},
               {1200, false}, {-1, false}, {-2, false}, {12345, false}};
  for (const auto& c : cases) EXPECT_EQ(IsSingleByteCodePage(c.codePage), c.expected) << c.codePage;
}

TEST(CodePageQueries, CanEncodeTextIsStrict) {
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(CanEncodeText(u"\u00e9", 1, 1252, &bytes));
  EXPECT_EQ(bytes, (std::vector<unsigned char>{0xE9}));

  const struct {
    const char16_t* text;
    int length;
    int codePage;
    bool expected;
  } cases[] = {
      {u"abc", 3, 1252, true},      {u"\u0100", 1, 1252, false},  // no best-fit "A"
      {u"a\u4e2d", 2, 1251, false}, {u"a\u4e2d", 1, 1251, true},  // only the first length units count
      {u"\u65e5", 1, 932, true},    {u"", 0, 1252, false},       {nullptr, 3, 1252, false}, {u"abc", 3, 65000, false},
      {u"abc", 3, 65001, false},    {u"abc", 3, 1200, false},    {u"abc", 3, -2, false},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> out = {0x55};
    EXPECT_EQ(CanEncodeText(c.text, c.length, c.codePage, &out), c.expected) << c.codePage;
    if (!c.expected) {
      EXPECT_EQ(out, (std::vector<unsigned char>{0x55})) << c.codePage;
    }
  }
}

}  // namespace
}  // namespace tarvolex
