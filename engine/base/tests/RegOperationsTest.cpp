/*
 * Checks the reading and writing of integer settings under one registry key, kept in hive files in
 * a folder of the test's own. A read that finds no usable value returns the caller's default and
 * tries to store it, so reading can change the store, and later reads get the stored value
 * whatever default they pass. The tests inspect the stored state through RegistryStore, apart from
 * the object under test.
 */
#include "engine/base/RegOperations.h"

#include "platform/RegistryStore.h"
#include "platform/testing/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tarvolex {
namespace {

namespace fs = std::filesystem;
using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using platform::RegistryStore;
using platform::RegistryValue;
using platform::RegistryValueType;

constexpr std::u16string_view kTarvolexKey = u"Software\\Brindlecote\\Tarvolex";

// Each test gets its own hive folder through TARVOLEX_REGISTRY_DIR.
class RegOperationsTest : public testing::TempFolderTest {
 protected:
  // What another process would find in the machine hive.
  static std::optional<RegistryValue> StoredMachineValue(std::u16string_view name) {
    // Opens the hive file by its path instead of asking ForHive for a store, so the answer comes
    // from what has reached the file.
    return RegistryStore(RegistryStore::HiveFilePath(HKEY_LOCAL_MACHINE), 0755).GetValue(kTarvolexKey, name);
  }
};

TEST_F(RegOperationsTest, AMissingValueIsAnsweredWithTheDefaultAndWrittenBack) {
  {
    // The inner scope ends reg before the stored value is looked up.
    CRegOperations reg(HKEY_LOCAL_MACHINE, kTarvolexKey);
    EXPECT_EQ(reg.ReadDword(u"MDNC", 4096), 4096);
    EXPECT_TRUE(reg.GetLastErrorText().empty());
  }
  std::optional<RegistryValue> stored = StoredMachineValue(u"mdnc");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->type, RegistryValueType::Dword);
  EXPECT_EQ(stored->dword, 4096u);

  // Once stored, the value wins over any later default.
  CRegOperations again(HKEY_LOCAL_MACHINE, kTarvolexKey);
  EXPECT_EQ(again.ReadDword(u"MDNC", 512), 4096);
}

TEST_F(RegOperationsTest, WrittenValuesReadBackAcrossObjects) {
  {
    CRegOperations reg(HKEY_LOCAL_MACHINE, kTarvolexKey);
    EXPECT_TRUE(reg.WriteDword(u"MDNC", 5000));
    EXPECT_TRUE(reg.WriteDword(u"mkic", -1));
  }
  // The key path and the value names differ in case from those used for writing, yet they reach
  // the same values. The stored name keeps its first spelling, mkic. -1 is stored as 0xFFFFFFFF
  // and reads back as -1.
  CRegOperations reg(HKEY_LOCAL_MACHINE, u"SOFTWARE\\brindlecote\\tarvolex");
  EXPECT_EQ(reg.ReadDword(u"mdnc", 0), 5000);
  EXPECT_EQ(reg.ReadDword(u"MKIC", 0), -1);
  EXPECT_EQ(StoredMachineValue(u"MKIC")->dword, 0xFFFFFFFFu);
  EXPECT_EQ(StoredMachineValue(u"MKIC")->name, u"mkic");
}

TEST_F(RegOperationsTest, ReadsTakeAtMostFourBytesOfAnyType) {
  struct Case {
    const char* what;
    RegistryValue stored;
    int expected;
    bool replacedByDefault;
  };
  // Bytes are taken lowest first and absent ones count as zero, so {0x34, 0x12} reads as 0x1234.
  // Strings count as UTF-16 with their terminator: "7" takes four bytes, 37 00 00 00, and reads as
  // 0x37, while "4096" takes ten, which is too many, so the default 77 is returned and stored over
  // it.
  const Case cases[] = {
      {"DWORD", RegistryValue::Dword(u"v", 100), 100, false},
      {"two binary bytes", RegistryValue::Binary(u"v", {0x34, 0x12}), 0x1234, false},
      {"four binary bytes", RegistryValue::Binary(u"v", {1, 0, 0, 0x80}), static_cast<int>(0x80000001u), false},
      {"empty string (its terminator only)", RegistryValue::String(u"v", u""), 0, false},
      {"one-character string", RegistryValue::String(u"v", u"7"), 0x37, false},
      {"longer string", RegistryValue::String(u"v", u"4096"), 77, true},
      {"five binary bytes", RegistryValue::Binary(u"v", {1, 2, 3, 4, 5}), 77, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<RegistryStore> store = RegistryStore::ForHive(HKEY_CURRENT_USER);
    ASSERT_TRUE(store->CreateKey(kTarvolexKey).ok());
    // The cases share the name v, so this write also replaces what the case before left behind.
    ASSERT_TRUE(store->SetValue(kTarvolexKey, c.stored).ok());
    CRegOperations reg(HKEY_CURRENT_USER, kTarvolexKey);
    EXPECT_EQ(reg.ReadDword(u"v", 77), c.expected);
    RegistryValue now = *store->GetValue(kTarvolexKey, u"v");
    if (c.replacedByDefault) {
      EXPECT_EQ(now, RegistryValue::Dword(u"v", 77));
    } else {
      EXPECT_EQ(now, c.stored);
    }
  }
}

TEST_F(RegOperationsTest, AReadOnlyHiveIsReadButNeverWritten) {
  // The value has to be stored first, while the lock can still be taken.
  ASSERT_TRUE(CRegOperations(HKEY_LOCAL_MACHINE, kTarvolexKey).WriteDword(u"MDNC", 5000));
  fs::remove(folder_ / "machine.reg.lock");
  fs::create_directory(folder_ / "machine.reg.lock");  // no process can take the lock any more

  CRegOperations reg(HKEY_LOCAL_MACHINE, kTarvolexKey);
  EXPECT_FALSE(reg.GetLastErrorText().empty());
  EXPECT_EQ(reg.ReadDword(u"MDNC", 4096), 5000);
  // The default is returned even though it can't be written back; the last check of this test
  // confirms that nothing was stored.
  EXPECT_EQ(reg.ReadDword(u"MKIC", 512), 512);
  EXPECT_FALSE(reg.WriteDword(u"MDNC", 1));
  EXPECT_EQ(StoredMachineValue(u"MDNC")->dword, 5000u);
  EXPECT_FALSE(StoredMachineValue(u"MKIC").has_value());
}

TEST_F(RegOperationsTest, WithoutAnyKeyReadsGiveTheirDefaults) {
  std::ofstream(folder_ / "file") << "x";
  // The folder's path leads through a regular file, so it can't be created, which is where the
  // "Not a directory" text comes from. The variable is set before reg opens its key.
  setenv("TARVOLEX_REGISTRY_DIR", (folder_ / "file" / "below").c_str(), 1);
  CRegOperations reg(HKEY_LOCAL_MACHINE, kTarvolexKey);
  EXPECT_EQ(reg.ReadDword(u"MDNC", 4096), 4096);
  EXPECT_FALSE(reg.WriteDword(u"MDNC", 5000));
  // The refused 5000 must not be remembered either: the second read still gives the default.
  EXPECT_EQ(reg.ReadDword(u"MDNC", 4096), 4096);
  EXPECT_NE(reg.GetLastErrorText().find(u"Not a directory"), std::u16string::npos);
}

}  // namespace
}  // namespace tarvolex
