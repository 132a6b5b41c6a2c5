/*
 * Checks that CGuid makes random version 4 identifiers, turns them into text and back, and orders
 * them so that they can key a map. The tests share no state. The fixed byte pattern in the text
 * test is printed in storage order, so bytes and digits can be compared directly.
 */
#include "platform/CGuid.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tarvolex::platform {
namespace {

TEST(CGuidTest, NewGuidsAreRandomVersion4) {
  std::set<CGuid> seen;
  for (int i = 0; i < 64; ++i) {
    const CGuid guid = CGuid::NewGuid();
    EXPECT_FALSE(guid.IsNull());
    // The high half of byte 6 is the version and the top two bits of byte 8 are binary 10.
    EXPECT_EQ(guid.GetBytes()[6] >> 4, 4);
    EXPECT_EQ(guid.GetBytes()[8] & 0xC0, 0x80);
    const std::u16string text = guid.ToString();
    // The version digit follows a brace, eight digits, a dash, four digits and a dash: index 15.
    EXPECT_EQ(text[15], u'4');
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(CGuidTest, TextFormRoundTrips) {
  const CGuid::Bytes bytes{0x6B, 0x29, 0xFC, 0x40, 0xCA, 0x47, 0x10, 0x67,
                           0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA};
  const CGuid guid(bytes);
  EXPECT_EQ(guid.ToString(), u"{6B29FC40-CA47-1067-B31D-00DD010662DA}");
  EXPECT_EQ(CGuid().ToString(), u"{00000000-0000-0000-0000-000000000000}");

  CGuid read;
  ASSERT_TRUE(CGuid::FromString(u"{6b29fc40-ca47-1067-b31d-00dd010662da}", read));
  EXPECT_EQ(read, guid);
  ASSERT_TRUE(CGuid::FromString(u"6B29FC40-CA47-1067-B31D-00DD010662DA", read));
  EXPECT_EQ(read, guid);

  const char16_t* refused[] = {u"", u"{}", u"{6B29FC40-CA47-1067-B31D-00DD010662D}",
                               u"{6B29FC40-CA47-1067-B31D-00DD010662DA0}", u"{6B29FC40CA47-1067-B31D-00DD010662DA}",
                               u"{6B29FC40-CA47-1067-B31D-00DD010662DG}", u"{6B29FC40-CA47-1067-B31D-00DD010662DA"};
  for (const char16_t* text : refused) {
    // Starts from a known value, so a parser that writes before it rejects the text is caught.
    CGuid untouched(bytes);
    EXPECT_FALSE(CGuid::FromString(text, untouched));
    EXPECT_EQ(untouched, guid);
  }
}

TEST(CGuidTest, CopiesCompareEqualAndOrderKeysMaps) {
  const CGuid a = CGuid::NewGuid();
  CGuid b = a;
  EXPECT_EQ(a, b);
  b = CGuid::NewGuid();
  EXPECT_NE(a, b);
  EXPECT_TRUE((a < b) != (b < a));
  std::map<CGuid, int> files{{a, 1}, {b, 2}, {CGuid(), 0}};
  EXPECT_EQ(files.at(a), 1);
  EXPECT_EQ(files.begin()->first, CGuid());
}

}  // namespace
}  // namespace tarvolex::platform
