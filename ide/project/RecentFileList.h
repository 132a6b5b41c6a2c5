// CResentFileList: the recent projects, most recent first, kept in the
// "Recent File List" subkey as File0, File1, ... with the limit "Max".
#pragma once

#include <QString>
#include <QStringList>

#include "engine/base/SortedArray.h"
#include "platform/RegistryStore.h"

namespace tarvolex::ide {

// A string list that finds entries by their trimmed text. Paths compare as
// this system's file systems do, so letter case counts: "/p/A.vproj" and
// "/p/a.vproj" are two projects.
class CStringArrayExt : public QStringList {
 public:
  using QStringList::QStringList;

  // The first entry equal to the text once both are trimmed; -1 for none.
  int FindNoCase(const QString& text) const;
  // Empties the other list, appends every entry; returns the count.
  int CopyTo(QStringList& other) const;
};

// One registry value met while loading, ordered by the number in its name.
struct FileRecord {
  QString name;
  QString path;
  int number = -1;

  bool operator<(const FileRecord& other) const { return number < other.number; }
  bool operator==(const FileRecord& other) const { return number == other.number; }
};

// The file number of a value name: trimmed, at least 5 characters, "File" in
// any letter case, then the decimal value of the rest (its leading integer,
// 0 without digits); -1 for every other name.
int FileNumberOfValueName(const QString& name);

class CResentFileList {
 public:
  // The subkey below the registry path that holds the list.
  static constexpr char16_t kSubkey[] = u"Recent File List";
  static constexpr int kMinimum = 4;
  static constexpr int kMaximum = 16;

  CResentFileList() = default;
  CResentFileList(const CResentFileList&) = delete;
  CResentFileList& operator=(const CResentFileList&) = delete;
  // Saves the list when it was initialised.
  virtual ~CResentFileList();

  // Remembers where the list lives, sets the maximum to 4 and loads it.
  void Init(platform::RegistryHive rootKey, const QString& registryPath);
  void Load();
  // Replaces the numbered values by the entries and writes "Max"; other
  // values of the subkey stay.
  void Save();
  // Trimmed; an empty path does nothing. An entry equal to it moves to the top
  // holding the new text; the list is then cut to the maximum.
  void Add(const QString& path);
  // Trimmed; removes the entry equal to it, if any.
  void Remove(const QString& path);

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  const CStringArrayExt& GetEntries() const { return m_entries; }
  int GetMaximum() const { return m_maximum; }

 private:
  std::u16string SubkeyPath() const;

  platform::RegistryHive m_rootKey = platform::HKEY_CURRENT_USER;
  QString m_registryPath;
  int m_maximum = kMinimum;
  CStringArrayExt m_entries;
  bool m_initialised = false;
};

}  // namespace tarvolex::ide
