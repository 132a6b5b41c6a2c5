// The recent projects list: loading order, limits, saving and the list rules.
#include "ide/project/RecentFileList.h"

#include <gtest/gtest.h>

#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

using platform::HKEY_CURRENT_USER;
using testing::RawKey;

// Init is given the parent key and the list keeps its values in this subkey, so the tests open it
// directly.
constexpr char16_t kListKey[] = u"SOFTWARE\\Brindlecote\\Tarvolex\\Recent File List";

class RecentFileListTest : public testing::RegistryTest {
 protected:
  static RawKey ListKey() { return RawKey(HKEY_CURRENT_USER, kListKey); }
  static void Init(CResentFileList& list) { list.Init(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Brindlecote\\Tarvolex")); }
  // The REG_SZ names of the subkey in the store's order.
  static std::vector<std::u16string> StoredNames() {
    // Only string values are listed here, so the number stored as Max does not show up and has to
    // be queried separately.
    std::vector<std::u16string> names;
    CRegOperations(HKEY_CURRENT_USER, kListKey).GetStringValueNames(names);
    return names;
  }
};

TEST(FileNumberOfValueName, Table) {
  // -1 marks a name that is not an entry. Blanks and letter case are ignored, and "File" needs
  // something after it: "Files" counts as number 0 because no digits follow, and "File2x" as 2.
  const std::pair<const char*, int> cases[] = {
      {"File0", 0}, {"file12", 12}, {" FILE7 ", 7}, {"Files", 0}, {"File", -1},
      {"Fil3", -1}, {"MyFile1", -1}, {"File2x", 2}, {"Max", -1},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(FileNumberOfValueName(QString::fromLatin1(name)), number) << name;
}

TEST_F(RecentFileListTest, ValuesLoadInNumberOrderAndSaveRenumbered) {
  {
    // The numbers are planted out of order, so the result below cannot come from the order in the
    // store.
    RawKey key = ListKey();
    key.PutText(u"File10", u"/p/ten.vproj");
    key.PutText(u"File2", u"/p/two.vproj");
    key.PutText(u"file1", u"/p/one.vproj");
    key.PutText(u"File", u"/p/no-number.vproj");
    key.PutText(u"Other", u"kept");
    key.PutText(u"File3", u"");
  }
  {
    CResentFileList list;
    Init(list);
    // The sort is by number, as text order would put File10 before File2. The value without a
    // number and the empty File3 give no entry.
    EXPECT_EQ(list.GetEntries(), (QStringList{"/p/one.vproj", "/p/two.vproj", "/p/ten.vproj"}));
    EXPECT_EQ(ListKey().QueryValue(u"Max")->dword, 4u);  // missing, so written back
  }
  // The destructor saved: numbered values replaced (the empty File3 is gone),
  // "File", "Other" and "Max" kept.
  EXPECT_EQ(StoredNames(), (std::vector<std::u16string>{u"File", u"Other", u"File0", u"File1", u"File2"}));
  RawKey key = ListKey();
  // Saving numbers the entries from 0 by position, so the path loaded from File10 is now under
  // File2.
  EXPECT_EQ(key.Text(u"File0"), u"/p/one.vproj");
  EXPECT_EQ(key.Text(u"File2"), u"/p/ten.vproj");
  EXPECT_EQ(key.Text(u"Other"), u"kept");
}

TEST_F(RecentFileListTest, MaxIsLimitedAndBoundsTheVisitedValues) {
  // Each pair is the stored Max and the maximum in force: 2 is raised to 4, 40 is lowered to 16,
  // and 9 is taken as it is.
  const std::pair<std::uint32_t, int> limits[] = {{2, 4}, {40, 16}, {9, 9}};
  for (const auto& [stored, expected] : limits) {
    SCOPED_TRACE(stored);
    {
      RawKey key = ListKey();
      // All 20 values are planted again for each limit, which overwrites what the previous list
      // saved, and in falling order so that loading has to sort.
      for (int i = 19; i >= 0; --i)
        key.PutText(QStringLiteral("File%1").arg(i).toStdU16String(),
                    QStringLiteral("/p/%1.vproj").arg(i).toStdU16String());
      // Two early places are used up without an entry.
      key.PutText(u"File1", u"");
      key.PutText(u"File2", u"  /p/0.vproj ");
      key.PutDword(u"Max", stored);
    }
    CResentFileList list;
    Init(list);
    EXPECT_EQ(list.GetMaximum(), expected);
    // With a maximum of 9, File0 to File8 are visited. File1 is empty and File2 repeats File0 once
    // trimmed, so 7 entries remain and the last is /p/8.vproj; File9 does not fill the gap.
    ASSERT_EQ(list.GetCount(), expected - 2);
    EXPECT_EQ(list.GetEntries().first(), QStringLiteral("/p/0.vproj"));
    EXPECT_EQ(list.GetEntries().last(), QStringLiteral("/p/%1.vproj").arg(expected - 1));
    list.Save();
    EXPECT_EQ(ListKey().QueryValue(u"Max")->dword, static_cast<std::uint32_t>(expected));
    // The saved entries end at File(expected - 3), so the next number, planted above, must have
    // been removed.
    EXPECT_FALSE(ListKey().Text(QStringLiteral("File%1").arg(expected - 2).toStdU16String()).has_value());
  }
}

TEST_F(RecentFileListTest, AddAndRemoveKeepOneEntryPerPath) {
  CResentFileList list;
  Init(list);
  EXPECT_EQ(list.GetCount(), 0);
  // Each new path goes to the top, so the list is now c, b, a. A path of blanks adds nothing, and
  // the next two calls give a, c, b and then B, a, c, b.
  for (const char* path : {"/p/a.vproj", "/p/b.vproj", "/p/c.vproj"}) list.Add(QString::fromLatin1(path));
  list.Add(QStringLiteral("   "));
  list.Add(QStringLiteral("  /p/a.vproj\t"));  // blanks around: the same file, moved to the top
  list.Add(QStringLiteral("/p/B.vproj"));      // another letter case: another file
  EXPECT_EQ(list.GetEntries(), (QStringList{"/p/B.vproj", "/p/a.vproj", "/p/c.vproj", "/p/b.vproj"}));

  list.Add(QStringLiteral("/p/d.vproj"));  // beyond the maximum of 4: the oldest goes
  EXPECT_EQ(list.GetEntries(), (QStringList{"/p/d.vproj", "/p/B.vproj", "/p/a.vproj", "/p/c.vproj"}));

  // Removing trims the path like adding does, and a path that is not listed changes nothing.
  list.Remove(QStringLiteral(" /p/a.vproj "));
  list.Remove(QStringLiteral("/p/missing.vproj"));
  EXPECT_EQ(list.GetEntries(), (QStringList{"/p/d.vproj", "/p/B.vproj", "/p/c.vproj"}));

  // CopyTo replaces the target's content, so "stale" must be gone, and it returns the number of
  // entries copied.
  QStringList copy{"stale"};
  EXPECT_EQ(list.GetEntries().CopyTo(copy), 3);
  EXPECT_EQ(copy, list.GetEntries());
}

}  // namespace
}  // namespace tarvolex::ide
