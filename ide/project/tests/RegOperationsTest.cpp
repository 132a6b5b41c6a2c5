// The environment's typed reads and writes of CRegOperations.
#include "engine/base/RegOperations.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "ide/project/tests/RegistryTestSupport.h"

namespace tarvolex::ide {
namespace {

using platform::HKEY_CURRENT_USER;
using platform::RegistryValueType;
using testing::RawKey;

constexpr std::u16string_view kKey = u"Software\\Brindlecote\\Tarvolex\\Test";

class RegOperationsTest : public testing::RegistryTest {};

TEST_F(RegOperationsTest, TextReadsAnswerMissingOrOversizedValuesWithTheWrittenBackDefault) {
  struct Case {
    const char* what;
    // An empty optional means the value is absent before the read, and in storedAfter that it is
    // absent afterwards.
    std::optional<std::u16string> stored;
    std::function<std::u16string(CRegOperations&)> read;
    std::u16string expected;
    std::optional<std::u16string> storedAfter;
  };
  const auto readString = [](CRegOperations& reg) { return reg.ReadString(u"v", u"dflt"); };
  // The default is fixed here and a reader for it is returned. Turning the result into "yes" or
  // "no" lets text and bool reads share one expected column.
  const auto readBool = [](bool defaultValue) {
    return [defaultValue](CRegOperations& reg) -> std::u16string {
      return reg.ReadBool(u"v", defaultValue ? TRUE : FALSE) ? u"yes" : u"no";
    };
  };
  // This is the longest text a read accepts, and also the length to which WriteString cuts in the
  // next test.
  const std::u16string longest(1023, u'x');
  // Missing and oversized values are answered with the default, which is then stored. A bool text
  // that fits but is not "true" reads as false and stays as it is, even when the default is true.
  // In the last row, 604 characters take 1,208 bytes, which is above the limit of 1,024.
  const Case cases[] = {
      {"missing string", std::nullopt, readString, u"dflt", u"dflt"},
      {"stored string", u" kept ", readString, u" kept ", u" kept "},
      {"1,023 characters fit", longest, readString, longest, longest},
      {"1,024 characters do not", longest + u"x", readString, u"dflt", u"dflt"},
      {"missing bool", std::nullopt, readBool(true), u"yes", u"TRUE"},
      {"blanks around true", u" true ", readBool(false), u"yes", u" true "},
      {"mixed case", u"True", readBool(false), u"yes", u"True"},
      {"1 is false, not rewritten", u"1", readBool(true), u"no", u"1"},
      {"any other text is false", u"TRUE!", readBool(true), u"no", u"TRUE!"},
      {"bool text above 1,024 bytes", std::u16string(600, u' ') + u"TRUE", readBool(false), u"no", u"FALSE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawKey raw(HKEY_CURRENT_USER, kKey);
    // The value left by the previous row has to go, or the rows for a missing value would find it.
    raw.RemoveValue(u"v");
    if (c.stored) raw.PutText(u"v", *c.stored);
    CRegOperations reg(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(c.read(reg), c.expected);
    // The store is looked at only after the read, since it is the read that may write the default
    // back.
    EXPECT_EQ(raw.Text(u"v"), c.storedAfter);
  }
}

TEST_F(RegOperationsTest, WritesKeepToTheirLimits) {
  CRegOperations reg(HKEY_CURRENT_USER, kKey);
  // Text that is too long is cut without a failure: 1,500 characters are accepted and 1,023 are
  // stored. Stored whole, it would be answered with the default by ReadString.
  ASSERT_TRUE(reg.WriteString(u"long", std::u16string(1500, u'a')));
  EXPECT_EQ(RawKey(HKEY_CURRENT_USER, kKey).Text(u"long"), std::u16string(1023, u'a'));
  EXPECT_EQ(reg.ReadString(u"long", u""), std::u16string(1023, u'a'));

  ASSERT_TRUE(reg.WriteBool(u"flag", FALSE));
  EXPECT_EQ(RawKey(HKEY_CURRENT_USER, kKey).Text(u"flag"), u"FALSE");

  // Binary data is not cut like text: 1,024 bytes are stored, while 1,025 are refused and leave no
  // value behind.
  const std::vector<std::uint8_t> block(1025, 7);
  EXPECT_TRUE(reg.WriteBinary(u"block", block.data(), 1024));
  EXPECT_FALSE(reg.WriteBinary(u"too big", block.data(), 1025));
  EXPECT_EQ(RawKey(HKEY_CURRENT_USER, kKey).QueryValue(u"block")->bytes.size(), 1024u);
  EXPECT_FALSE(RawKey(HKEY_CURRENT_USER, kKey).QueryValue(u"too big").has_value());
}

TEST_F(RegOperationsTest, BinaryReadsFillOnlyWhatFitsAndNeverWriteBack) {
  RawKey raw(HKEY_CURRENT_USER, kKey);
  raw.PutBinary(u"three", {1, 2, 3});
  raw.PutBinary(u"five", {1, 2, 3, 4, 5});
  CRegOperations reg(HKEY_CURRENT_USER, kKey);

  // The nines show which bytes a read touched: after three bytes are read, the fourth is still 9.
  std::array<std::uint8_t, 4> buffer{9, 9, 9, 9};
  int size = 4;
  reg.ReadBinary(u"three", buffer.data(), &size, 4);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{1, 2, 3, 9}));

  buffer = {9, 9, 9, 9};
  // The call overwrites size with the length it reports, so it is set again before each read.
  size = 4;
  reg.ReadBinary(u"five", buffer.data(), &size, 4);  // longer than the room: as if missing
  EXPECT_EQ(size, 4);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{9, 9, 9, 9}));

  size = 4;
  reg.ReadBinary(u"missing", buffer.data(), &size, 2);
  // For a missing value, the last argument becomes the reported size and the buffer stays
  // untouched, so the caller must not take 2 here as a count of bytes read.
  EXPECT_EQ(size, 2);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{9, 9, 9, 9}));
  EXPECT_FALSE(raw.QueryValue(u"missing").has_value());
}

TEST_F(RegOperationsTest, EnumerationListsStringNamesPastValuesTooLongForItsRoom) {
  {
    // EnumValue goes by position, and the indexes below rely on this order: first is 0, number 1,
    // long 2, bytes 3 and last 4.
    RawKey raw(HKEY_CURRENT_USER, kKey);
    raw.PutText(u"first", u"a");
    raw.PutDword(u"number", 5);
    raw.PutText(u"long", std::u16string(600, u'p'));
    raw.PutBinary(u"bytes", {0x41, 0, 0x42, 0});
    raw.PutText(u"last", u"z");
  }
  CRegOperations reg(HKEY_CURRENT_USER, kKey);
  std::vector<std::u16string> names;
  EXPECT_TRUE(reg.GetStringValueNames(names));
  // Listing names does not need the data, so "long" is included although EnumValue cannot return
  // it, and the values after it are still reached.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"first", u"long", u"last"}));

  std::u16string name, data;
  RegistryValueType type{};
  ASSERT_TRUE(reg.EnumValue(1, name, data, type));
  EXPECT_EQ(name, u"number");
  EXPECT_EQ(type, RegistryValueType::Dword);
  EXPECT_FALSE(reg.EnumValue(2, name, data, type));  // 600 characters need more room than 512
  // A FALSE from EnumValue does not mean the end of the values: index 2 failed, yet index 3 works.
  ASSERT_TRUE(reg.EnumValue(3, name, data, type));
  // Binary data comes back as UTF-16 with the low byte first: 41 00 42 00 is "AB".
  EXPECT_EQ(data, u"AB");
  EXPECT_FALSE(reg.EnumValue(5, name, data, type));

  EXPECT_TRUE(reg.DeleteValue(u"first"));
  EXPECT_FALSE(reg.DeleteValue(u"first"));
  CRegOperations empty(HKEY_CURRENT_USER, u"Software\\Empty");
  // The key has no values, so the answer is FALSE, and the names from the earlier call are cleared
  // and not left in the list.
  EXPECT_FALSE(empty.GetStringValueNames(names));
  EXPECT_TRUE(names.empty());
}

TEST_F(RegOperationsTest, AReadOnlyHiveIsReadButNeverWritten) {
  RawKey(HKEY_CURRENT_USER, kKey).PutText(u"kept", u"old");
  // The write above may have left a lock file, and a directory cannot be created under a name that
  // a file holds. The value has to be planted before this, because no write works afterwards.
  std::filesystem::remove(folder_ / "user.reg.lock");
  std::filesystem::create_directory(folder_ / "user.reg.lock");  // nobody can take the lock now

  CRegOperations reg(HKEY_CURRENT_USER, kKey);
  EXPECT_EQ(reg.ReadString(u"kept", u"x"), u"old");
  // The default is still returned when it cannot be written back, so reading needs no write
  // access. Writing and deleting report FALSE.
  EXPECT_EQ(reg.ReadString(u"missing", u"x"), u"x");
  EXPECT_TRUE(reg.ReadBool(u"flag", TRUE));
  EXPECT_FALSE(reg.WriteString(u"kept", u"new"));
  EXPECT_FALSE(reg.DeleteValue(u"kept"));
  RawKey raw(HKEY_CURRENT_USER, kKey);
  EXPECT_EQ(raw.Text(u"kept"), u"old");
  EXPECT_FALSE(raw.QueryValue(u"missing").has_value());
  EXPECT_FALSE(raw.QueryValue(u"flag").has_value());
}

}  // namespace
}  // namespace tarvolex::ide
