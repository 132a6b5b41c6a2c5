/*
 * Checks the file-backed registry at three levels: the text format, the store that reads and
 * writes a hive file, and the key handles built on the store. Tests usually change the hive
 * through a RegistryKey or the process's shared store, then read it through a second store on the
 * same file, so that only what reached the disk counts. The fixture points the registry folder at
 * a new directory for each test. Further tests cover hives that cannot be written, damaged files,
 * concurrent writers and the choice of the hive's path.
 */
#include "platform/RegistryFormat.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryStore.h"
#include "platform/testing/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarvolex::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kProperties = u"Software\\Brindlecote\\Tarvolex\\Properties";

// Copies the stream buffer in binary mode, so line ends and zero bytes come through unchanged. A
// missing file gives an empty string.
std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets its own hive folder through TARVOLEX_REGISTRY_DIR.
class RegistryTest : public testing::TempFolderTest {
 protected:
  // Must name the same file that the process's store uses for HKEY_CURRENT_USER, or the second
  // view would look at another hive.
  fs::path UserFile() const { return folder_ / "user.reg"; }
  // A second view of the user hive that shares nothing with the process's
  // store, as another process would see it.
  std::unique_ptr<RegistryStore> OtherProcessView() const {
    return std::make_unique<RegistryStore>(UserFile().string(), 0700);
  }
};

// Runs from 255 down to 0, so each byte value occurs once.
std::vector<std::uint8_t> AllByteValues() {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
  return bytes;
}

TEST_F(RegistryTest, EveryValueTypeRoundTripsThroughTheFile) {
  // The name is made of the characters that the file format itself uses: quotes, brackets, an
  // equals sign and blanks. It has no backslash, since that separates the keys of a path.
  const std::u16string awkwardKey = u"Sub \"key\" ] [x] = \u00e9\U0001F600";
  // Each entry is a case where escaping could lose data: an embedded zero, line breaks, unpaired
  // surrogates, text that already looks like an escape, padding blanks, and the value with an
  // empty name. The order matters too, since the comparison below is between whole vectors.
  const std::vector<RegistryValue> values = {
      RegistryValue::String(u"empty", u""),
      RegistryValue::String(u"quotes and backslashes", u"\"C:\\Program Files\\\" \\\\ \\\""),
      RegistryValue::String(u"line breaks", u"one\ntwo\r\nthree\tfour\n"),
      RegistryValue::String(u"controls", std::u16string(u"a\x01" u"b\x1f" u"c\x7f" u"d") + u'\0' + u"e"),
      RegistryValue::String(u"non-ASCII", u"Gr\u00fc\u00dfe \u20ac \u4e2d\u6587 \U0001F600"),
      RegistryValue::String(u"lone surrogates", std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}),
      RegistryValue::String(u"blanks", u"  padded  "),
      RegistryValue::String(u"escape-like", u"\\u0041 \\n ;comment [\"x\"]=sz:"),
      RegistryValue::String(u"long", std::u16string(5000, u'x')),
      RegistryValue::String(u"", u"default value"),
      RegistryValue::String(u"name \"with\" \\ and \n", u"v"),
      RegistryValue::Dword(u"zero", 0),
      RegistryValue::Dword(u"all bits", 0xFFFFFFFFu),
      RegistryValue::Dword(u"MDNC", 4096),
      RegistryValue::Binary(u"no bytes", {}),
      RegistryValue::Binary(u"every byte", AllByteValues()),
  };
  {
    RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, std::u16string(kProperties) + u"\\" + awkwardKey);
    ASSERT_TRUE(key.IsWritable());
    for (const RegistryValue& value : values) ASSERT_TRUE(key.SetValue(value).ok()) << key.Path().size();
    // A key without values leaves only its own header in the file, and must not be dropped for
    // being empty.
    ASSERT_TRUE(RegistryKey::Create(HKEY_CURRENT_USER, u"Empty\\Leaf").IsOpen());
  }
  std::unique_ptr<RegistryStore> reader = OtherProcessView();
  std::optional<std::vector<RegistryValue>> stored = reader->Values(std::u16string(kProperties) + u"\\" + awkwardKey);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(*stored, values);
  EXPECT_TRUE(reader->KeyExists(u"Empty\\Leaf"));
  // The writer must not produce a line that the reader would skip.
  EXPECT_TRUE(ParseRegistryText(ReadFileBytes(UserFile())).skippedLines.empty());
}

TEST_F(RegistryTest, NamesCompareIgnoringCaseAndKeepTheirFirstSpelling) {
  RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, kProperties);
  ASSERT_TRUE(key.SetDword(u"FindDlg", 1).ok());
  // Finds the value written before and replaces its data, but not the spelling of its name. One
  // value is left, "FindDlg" with 7.
  ASSERT_TRUE(key.SetDword(u"FINDDLG", 7).ok());
  ASSERT_TRUE(RegistryKey::Create(HKEY_CURRENT_USER, u"SOFTWARE\\brindlecote\\TARVOLEX\\Recent File List").IsOpen());

  // Leading and trailing backslashes do not count as empty key names. Open gives a handle for
  // reading only, while Create gives one that can write.
  RegistryKey again = RegistryKey::Open(HKEY_CURRENT_USER, u"\\software\\BRINDLECOTE\\tarvolex\\PROPERTIES\\");
  ASSERT_TRUE(again.IsOpen());
  EXPECT_FALSE(again.IsWritable());
  std::vector<RegistryValue> values = again.Values();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, u"FindDlg");
  EXPECT_EQ(again.GetValue(u"finddlg")->dword, 7u);
  // The second path was spelled differently but led into the same tree, so there are two subkeys
  // under one parent and no second "SOFTWARE" branch.
  EXPECT_EQ(RegistryStore::ForHive(HKEY_CURRENT_USER)->SubkeyNames(u"software\\brindlecote\\tarvolex"),
            (std::vector<std::u16string>{u"Properties", u"Recent File List"}));
  // Only ASCII letters fold.
  ASSERT_TRUE(key.SetString(u"\u00c4", u"upper").ok());
  EXPECT_FALSE(key.GetValue(u"\u00e4").has_value());
}

TEST_F(RegistryTest, DeletingAKeyRemovesItsWholeTree) {
  for (const char16_t* path : {u"Prof\\Profiles\\Bar\\A", u"Prof\\Profiles\\Bar\\B\\C", u"Prof\\Profiles\\Other"}) {
    RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, path);
    ASSERT_TRUE(key.SetString(u"v", path).ok());
  }
  RegistryKey profiles = RegistryKey::Create(HKEY_CURRENT_USER, u"Prof\\Profiles");
  ASSERT_TRUE(profiles.SetDword(u"kept", 1).ok());
  // The store takes the path from the hive's root, again ignoring case; a handle's DeleteSubkey
  // starts at its own key.
  EXPECT_TRUE(RegistryStore::ForHive(HKEY_CURRENT_USER)->DeleteKey(u"PROF\\profiles\\bar").ok());

  std::unique_ptr<RegistryStore> reader = OtherProcessView();
  EXPECT_FALSE(reader->KeyExists(u"Prof\\Profiles\\Bar"));
  EXPECT_FALSE(reader->KeyExists(u"Prof\\Profiles\\Bar\\B\\C"));
  EXPECT_EQ(reader->SubkeyNames(u"Prof\\Profiles"), (std::vector<std::u16string>{u"Other"}));
  EXPECT_EQ(reader->GetValue(u"Prof\\Profiles", u"kept")->dword, 1u);

  EXPECT_EQ(profiles.DeleteSubkey(u"Bar").code, ENOENT);
  // A lone backslash is the root itself, which cannot be deleted.
  EXPECT_EQ(RegistryStore::ForHive(HKEY_CURRENT_USER)->DeleteKey(u"\\").code, EINVAL);
  // A key handle whose key was deleted by someone else refuses changes.
  RegistryKey other = RegistryKey::Create(HKEY_CURRENT_USER, u"Prof\\Profiles\\Other");
  ASSERT_TRUE(profiles.DeleteSubkey(u"other").ok());
  // The handle stays open but does not bring the deleted key back: a write fails with ENOENT and a
  // read gives no values.
  EXPECT_EQ(other.SetDword(u"x", 1).code, ENOENT);
  EXPECT_TRUE(other.Values().empty());
}

TEST_F(RegistryTest, ValuesKeepCreationOrderAndSubkeysAreSorted) {
  RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, u"Software\\Brindlecote\\Tarvolex\\Recent File List");
  for (const char16_t* name : {u"File2", u"Max", u"file10", u"File1"}) ASSERT_TRUE(key.SetString(name, u"p").ok());
  ASSERT_TRUE(key.SetDword(u"max", 16).ok());        // rewriting keeps the place
  ASSERT_TRUE(key.DeleteValue(u"FILE2").ok());       // re-creating goes to the end
  ASSERT_TRUE(key.SetString(u"File2", u"q").ok());
  EXPECT_EQ(key.DeleteValue(u"missing").code, ENOENT);
  for (const char16_t* name : {u"gamma", u"Beta", u"alpha", u"_z"})
    ASSERT_TRUE(RegistryKey::Create(HKEY_CURRENT_USER, std::u16string(u"Order\\") + name).IsOpen());

  std::unique_ptr<RegistryStore> reader = OtherProcessView();
  std::vector<RegistryValue> values = reader->Values(key.Path()).value();
  std::vector<std::u16string> names;
  for (const RegistryValue& value : values) names.push_back(value.name);
  // Traced from File2, Max, file10, File1: rewriting "max" leaves it in place, deleting File2
  // takes the first entry away, and creating it again puts it last.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Max", u"file10", u"File1", u"File2"}));
  EXPECT_EQ(reader->GetValue(key.Path(), u"MAX")->type, RegistryValueType::Dword);
  // The underscore is 0x5F, after "A" (0x41) but before "a" (0x61). Coming first, it shows that
  // names are compared in lower case, which also puts "Beta" between "alpha" and "gamma".
  EXPECT_EQ(reader->SubkeyNames(u"Order"), (std::vector<std::u16string>{u"_z", u"alpha", u"Beta", u"gamma"}));
}

// A damaged list of thousands of values is cleared in one write of the file, not one
// write per value.
TEST_F(RegistryTest, ManyValuesAreDeletedInOneChange) {
  RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, u"Software\\Brindlecote\\Tarvolex\\Recent File List");
  for (const char16_t* name : {u"File0", u"Max", u"File1", u"File2"}) ASSERT_TRUE(key.SetString(name, u"p").ok());
  // A name that is not there is passed over, unlike in DeleteValue, which answers ENOENT. Only a
  // missing key makes the whole call fail, as the last check shows.
  ASSERT_TRUE(key.DeleteValues({u"file0", u"missing", u"FILE2", u"File1"}).ok());
  std::unique_ptr<RegistryStore> reader = OtherProcessView();
  std::vector<RegistryValue> values = reader->Values(key.Path()).value();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, u"Max");
  EXPECT_EQ(reader->DeleteValues(u"No\\Such\\Key", {u"Max"}).code, ENOENT);
}

TEST_F(RegistryTest, AFolderThatCannotBeCreatedGivesAnEmptyReadOnlyHive) {
  WriteFileBytes(folder_ / "plain-file", "x");
  // The parent of the new folder is a plain file, so creating it fails with ENOTDIR even for the
  // superuser.
  UseRegistryDir(folder_ / "plain-file" / "hives");
  RegistryStatus status;
  EXPECT_FALSE(RegistryKey::Create(HKEY_CURRENT_USER, kProperties, &status).IsOpen());
  EXPECT_EQ(status.code, ENOTDIR);
  EXPECT_FALSE(status.message.empty());
  EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, kProperties).IsOpen());
  // The store object exists even without a usable folder, so callers get a failed status or an
  // empty result and need no null check here.
  std::shared_ptr<RegistryStore> store = RegistryStore::ForHive(HKEY_CURRENT_USER);
  EXPECT_FALSE(store->CheckWritable().ok());
  EXPECT_FALSE(store->GetValue(kProperties, u"x").has_value());
  EXPECT_FALSE(store->SetValue(u"", RegistryValue::Dword(u"x", 1)).ok());
}

// A hive with data that this process cannot change: reads work, changes fail
// and the file stays as it was.
void ExpectReadOnlyHive(const fs::path& file) {
  std::string before = ReadFileBytes(file);
  RegistryStatus status;
  // Create asks for a writable handle, so it fails although the key exists. Open below still
  // succeeds on the same key.
  EXPECT_FALSE(RegistryKey::Create(HKEY_CURRENT_USER, kProperties, &status).IsOpen());
  EXPECT_NE(status.code, 0);
  RegistryKey key = RegistryKey::Open(HKEY_CURRENT_USER, kProperties);
  ASSERT_TRUE(key.IsOpen());
  EXPECT_FALSE(key.IsWritable());
  EXPECT_EQ(key.GetValue(u"GuiType")->dword, 3u);
  // Refused because the handle was opened for reading. The store calls that follow have no handle
  // in between and so test the hive itself.
  EXPECT_EQ(key.SetDword(u"GuiType", 4).code, EACCES);
  std::shared_ptr<RegistryStore> store = RegistryStore::ForHive(HKEY_CURRENT_USER);
  EXPECT_FALSE(store->SetValue(kProperties, RegistryValue::Dword(u"GuiType", 4)).ok());
  EXPECT_FALSE(store->DeleteKey(kProperties).ok());
  EXPECT_EQ(store->GetValue(kProperties, u"GuiType")->dword, 3u);
  EXPECT_EQ(ReadFileBytes(file), before);
}

TEST_F(RegistryTest, AHiveWhoseLockCannotBeTakenIsReadOnly) {
  // The value has to be written while the hive can still be changed, because the helper reads it
  // back.
  ASSERT_TRUE(RegistryKey::Create(HKEY_CURRENT_USER, kProperties).SetDword(u"GuiType", 3).ok());
  fs::remove(folder_ / "user.reg.lock");
  fs::create_directory(folder_ / "user.reg.lock");  // no process can open this for writing
  ExpectReadOnlyHive(UserFile());
}

TEST_F(RegistryTest, AHiveInAFolderWithoutWritePermissionIsReadOnly) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ASSERT_TRUE(RegistryKey::Create(HKEY_CURRENT_USER, kProperties).SetDword(u"GuiType", 3).ok());
  // Read and execute still allow listing the folder and opening its files, but no file can be
  // created or renamed in it.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  ExpectReadOnlyHive(UserFile());
}

TEST_F(RegistryTest, AHiveFileThatCannotBeReadIsNeverReplaced) {
  // An unreadable hive must not be taken for an empty one, or the next write would replace data
  // that was never loaded.
  fs::create_directory(UserFile());  // exists, but reading it fails
  EXPECT_FALSE(RegistryKey::Create(HKEY_CURRENT_USER, kProperties).IsOpen());
  EXPECT_FALSE(RegistryStore::ForHive(HKEY_CURRENT_USER)->CreateKey(u"X").ok());
  EXPECT_TRUE(fs::is_directory(UserFile()));
}

TEST_F(RegistryTest, DamagedLinesAreSkippedAndKeptInACopyBeforeTheNextWrite) {
  // Each bad entry stands beside good ones, to show that damage stays local. A broken key header
  // also costs the values after it, since they would otherwise land in the key before. The key is
  // opened a second time in another case, and its values join the first.
  const std::string damaged =
      "\xEF\xBB\xBF; hand edited\r\n"
      "\"orphan\"=dword:1\n"                                // before any key
      "[\"Software\\\\Brindlecote\\\\Tarvolex\\\\Properties\"]\r\n"
      "\"GuiType\"=dword:00000003\r\n"
      "\"GuiType\"=dword:00000009\n"                        // second value of one name
      "\"bad escape\"=sz:\"a\\qb\"\n"
      "\"unterminated\"=sz:\"abc\n"
      "\"bad utf8\"=sz:\"\xC3\x28\"\n"
      "\"overlong\"=sz:\"\xC0\xAF\"\n"
      "\"too wide\"=dword:123456789\n"
      "\"odd hex\"=hex:01,2\n"
      "\"unknown type\"=qword:1\n"
      "garbage \x01\x02\xFF line\n"
      "\"Font\"=hex:01,02 , ff\n"
      "[\"Broken]\n"
      "\"lost with its key\"=dword:1\n"
      "[\"Software\\\\Brindlecote\\\\Tarvolex\\\\Properties\"] trailing\n"
      "[\"Software\\\\BRINDLECOTE\\\\tarvolex\\\\Properties\"]\n"
      "\"MSVS\"=sz:\"8.0\"\n"
      "\"last line\"=sz:\"no newline\"";
  WriteFileBytes(UserFile(), damaged);

  RegistryParseResult parsed = ParseRegistryText(damaged);
  // Entries are numbered from one. The byte order mark with its comment is accepted, and the last
  // value counts although no line break ends it.
  EXPECT_EQ(parsed.skippedLines, (std::vector<std::size_t>{2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17}));

  RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, kProperties);  // exists: nothing written yet
  ASSERT_TRUE(key.IsWritable());
  EXPECT_FALSE(fs::exists(UserFile().string() + ".corrupt-1"));
  // The first of two values with one name wins: 3, not 9.
  EXPECT_EQ(key.GetValue(u"GuiType")->dword, 3u);
  // Blanks around the commas and lower-case digits are accepted in hex data.
  EXPECT_EQ(key.GetValue(u"Font")->bytes, (std::vector<std::uint8_t>{1, 2, 0xFF}));
  EXPECT_EQ(key.GetValue(u"MSVS")->text, u"8.0");
  EXPECT_EQ(key.GetValue(u"last line")->text, u"no newline");

  ASSERT_TRUE(key.SetDword(u"FindDlg", 1).ok());
  // The copy is byte for byte the file as it was, including what the parser could not use.
  EXPECT_EQ(ReadFileBytes(UserFile().string() + ".corrupt-1"), damaged);
  std::string rewritten = ReadFileBytes(UserFile());
  EXPECT_TRUE(ParseRegistryText(rewritten).skippedLines.empty());
  // Left over are GuiType, Font, MSVS and "last line", and FindDlg is new.
  EXPECT_EQ(OtherProcessView()->Values(kProperties)->size(), 5u);

  ASSERT_TRUE(key.SetDword(u"FindDlg", 2).ok());  // the file is clean now: no second copy
  EXPECT_FALSE(fs::exists(UserFile().string() + ".corrupt-2"));

  WriteFileBytes(UserFile(), damaged);  // damaged again: the first copy is not overwritten
  // The handle was opened before the file was changed from outside. The store must read the file
  // again before it writes, or the new damage would be overwritten without a copy.
  ASSERT_TRUE(key.SetDword(u"FindDlg", 3).ok());
  EXPECT_EQ(ReadFileBytes(UserFile().string() + ".corrupt-2"), damaged);
}

TEST(RegistryFormat, ArbitraryBytesNeverBreakTheReader) {
  // The fixed seed makes the 2000 rounds the same on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  // Pure noise would hardly ever form a key or a value. Three of four characters on average
  // therefore come from the format's own signs and words and from pieces of UTF-8, the rest from
  // any byte.
  std::string alphabet = "[]\"\\=:;,\n\r\t szdwordhex0123456789abcdefu\x01\xC3\xA9\xED\xA0\x80\xF0\x9F\x98\x80";
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 200, ' ');
    for (char& c : text)
      c = (random() % 4 == 0) ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    RegistryParseResult parsed = ParseRegistryText(text);
    // Whatever was understood is written so that it reads back whole.
    std::string again = FormatRegistryText(parsed.root);
    RegistryParseResult reparsed = ParseRegistryText(again);
    // Skipped input must leave no trace: the formatted text has to parse without loss, and
    // formatting it again must give the same text.
    EXPECT_TRUE(reparsed.skippedLines.empty()) << again;
    EXPECT_EQ(FormatRegistryText(reparsed.root), again);
  }
}

TEST_F(RegistryTest, ConcurrentWritersLoseNoChange) {
  // The key is there before the threads start, so they compete only over its values.
  ASSERT_TRUE(RegistryKey::Create(HKEY_CURRENT_USER, kProperties).IsOpen());
  constexpr int kWriters = 4;
  constexpr int kValuesEach = 50;
  std::vector<std::thread> writers;
  std::atomic<int> failures = 0;
  for (int writer = 0; writer < kWriters; ++writer) {
    // The writer's number is copied because the loop changes it. The other locals are captured by
    // reference and outlive the threads, which are joined below.
    writers.emplace_back([&, writer] {
      // Half share the process's store, half act as separate processes.
      std::unique_ptr<RegistryStore> own = writer % 2 ? OtherProcessView() : nullptr;
      std::shared_ptr<RegistryStore> shared = RegistryStore::ForHive(HKEY_CURRENT_USER);
      RegistryStore& store = own ? *own : *shared;
      for (int i = 0; i < kValuesEach; ++i) {
        std::u16string name = u"w" + std::u16string(1, char16_t(u'0' + writer)) + u"-";
        // Two letters number the values so that names differ even when case is ignored: 27 gives
        // "B" and "b", so writer 0 stores "w0-Bb".
        name += char16_t(u'A' + i / 26);
        name += char16_t(u'a' + i % 26);
        if (!store.SetValue(kProperties, RegistryValue::Dword(name, static_cast<std::uint32_t>(i))).ok()) ++failures;
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failures, 0);
  // 4 writers with 50 names each must leave 200 values. A writer that saved from an old reading of
  // the file would wipe out values of the others.
  EXPECT_EQ(OtherProcessView()->Values(kProperties)->size(), std::size_t(kWriters * kValuesEach));
}

TEST(RegistryHivePath, FollowsTheEnvironment) {
  // A null pointer means that the variable is unset, an empty string that it is set to nothing.
  // The two are separate cases.
  struct Case {
    const char* registryDir;
    const char* configHome;
    const char* home;
    RegistryHive hive;
    const char* expected;
  };
  // TARVOLEX_REGISTRY_DIR wins over the others for both hives. An empty one counts as unset, and a
  // relative XDG_CONFIG_HOME is passed over in favour of .config under HOME. The machine hive does
  // not follow the user's variables.
  const Case cases[] = {
      {"/tmp/hives", "/cfg", "/home/u", HKEY_CURRENT_USER, "/tmp/hives/user.reg"},
      {"/tmp/hives", "/cfg", "/home/u", HKEY_LOCAL_MACHINE, "/tmp/hives/machine.reg"},
      {nullptr, "/cfg", "/home/u", HKEY_CURRENT_USER, "/cfg/tarvolex/user.reg"},
      {"", "relative", "/home/u", HKEY_CURRENT_USER, "/home/u/.config/tarvolex/user.reg"},
      {nullptr, nullptr, "/home/u", HKEY_CURRENT_USER, "/home/u/.config/tarvolex/user.reg"},
      {nullptr, "/cfg", "/home/u", HKEY_LOCAL_MACHINE, "/etc/xdg/tarvolex/machine.reg"},
  };
  const char* names[] = {"TARVOLEX_REGISTRY_DIR", "XDG_CONFIG_HOME", "HOME"};
  // Kept as strings, because the pointer from getenv may no longer be valid once setenv has run.
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i)
    if (const char* value = std::getenv(names[i])) saved[i] = value;
  for (const Case& c : cases) {
    const char* values[] = {c.registryDir, c.configHome, c.home};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    // EXPECT lets the loop go on after a mismatch, so the variables are put back below in that
    // case too.
    EXPECT_EQ(RegistryStore::HiveFilePath(c.hive), c.expected);
  }
  for (int i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

TEST(RegistryValue, DataBytesUseTheSystemLayout) {
  // Text is stored as little-endian UTF-16 with a closing zero unit, so two letters take six
  // bytes.
  EXPECT_EQ(RegistryValue::String(u"s", u"ab").DataBytes(), (std::vector<std::uint8_t>{'a', 0, 'b', 0, 0, 0}));
  // The low byte comes first: 0x01020304 gives 4, 3, 2, 1.
  EXPECT_EQ(RegistryValue::Dword(u"d", 0x01020304).DataBytes(), (std::vector<std::uint8_t>{4, 3, 2, 1}));
  EXPECT_EQ(RegistryValue::Binary(u"b", {9, 8}).DataBytes(), (std::vector<std::uint8_t>{9, 8}));
}

}  // namespace
}  // namespace tarvolex::platform
