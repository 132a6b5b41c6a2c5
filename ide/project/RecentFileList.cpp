#include "ide/project/RecentFileList.h"

#include <algorithm>
#include <vector>

#include "engine/base/RegOperations.h"
#include "ide/project/NumberText.h"

namespace tarvolex::ide {
namespace {

QString ValueName(int index) { return QStringLiteral("File%1").arg(index); }

}  // namespace

int CStringArrayExt::FindNoCase(const QString& text) const {
  const QString wanted = text.trimmed();
  for (qsizetype i = 0; i < size(); ++i)
    if (at(i).trimmed() == wanted) return static_cast<int>(i);
  return -1;
}

int CStringArrayExt::CopyTo(QStringList& other) const {
  other = *this;
  return static_cast<int>(other.size());
}

int FileNumberOfValueName(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.size() < 5 || trimmed.left(4).compare(QStringLiteral("File"), Qt::CaseInsensitive) != 0) return -1;
  return LeadingInteger(trimmed.mid(4));
}

CResentFileList::~CResentFileList() {
  if (m_initialised) Save();
}

std::u16string CResentFileList::SubkeyPath() const {
  std::u16string path = m_registryPath.toStdU16String();
  if (!path.empty() && path.back() != u'\\') path += u'\\';
  return path + kSubkey;
}

void CResentFileList::Init(platform::RegistryHive rootKey, const QString& registryPath) {
  m_rootKey = rootKey;
  m_registryPath = registryPath;
  m_maximum = kMinimum;
  m_initialised = true;
  Load();
}

void CResentFileList::Load() {
  m_entries.clear();
  CRegOperations registry(m_rootKey, SubkeyPath());
  std::vector<std::u16string> names;
  if (!registry.GetStringValueNames(names)) return;

  // Duplicates stay (two names may carry one number); an equal number goes in before.
  CSortedArray<FileRecord> records;
  for (const std::u16string& name : names) {
    FileRecord record;
    record.name = QString::fromStdU16String(name);
    record.path = QString::fromStdU16String(registry.ReadString(name, u""));
    record.number = FileNumberOfValueName(record.name);
    if (record.number >= 0) records.Add(record, TRUE);
  }

  m_maximum = std::clamp(registry.ReadDword(u"Max", kMinimum), kMinimum, kMaximum);
  // Empty and repeated paths use up a place, so the list may hold fewer
  // entries than the maximum.
  for (int i = 0; i < records.GetSize() && i < m_maximum; ++i) {
    const QString path = records.GetAt(i).path;
    if (!path.trimmed().isEmpty() && m_entries.FindNoCase(path) < 0) m_entries.append(path);
  }
}

void CResentFileList::Save() {
  CRegOperations registry(m_rootKey, SubkeyPath());
  // The names are collected first (deleting while enumerating would skip values), then
  // deleted in one change: one by one, a damaged list of thousands of values would
  // rewrite the store thousands of times at exit.
  std::vector<std::u16string> names;
  registry.GetStringValueNames(names);
  std::vector<std::u16string> numbered;
  for (const std::u16string& name : names)
    if (FileNumberOfValueName(QString::fromStdU16String(name)) >= 0) numbered.push_back(name);
  if (!numbered.empty()) registry.DeleteValues(numbered);
  for (qsizetype i = 0; i < m_entries.size(); ++i)
    registry.WriteString(ValueName(static_cast<int>(i)).toStdU16String(), m_entries.at(i).toStdU16String());
  registry.WriteDword(u"Max", m_maximum);
}

void CResentFileList::Add(const QString& path) {
  const QString trimmed = path.trimmed();
  if (trimmed.isEmpty()) return;
  const int found = m_entries.FindNoCase(trimmed);
  if (found >= 0) m_entries.removeAt(found);
  m_entries.prepend(trimmed);
  while (m_entries.size() > m_maximum) m_entries.removeLast();
}

void CResentFileList::Remove(const QString& path) {
  const QString trimmed = path.trimmed();
  if (trimmed.isEmpty()) return;
  const int found = m_entries.FindNoCase(trimmed);
  if (found >= 0) m_entries.removeAt(found);
}

}  // namespace tarvolex::ide
