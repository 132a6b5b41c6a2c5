/*
 * Keeps the main window's bar layout and theme id in one registry key of the current user. Every
 * operation computes the same key path and opens the key for itself, so no state is held between
 * calls. The layout counts as present only when both of its parts are there, while the theme is
 * read and written on its own.
 */
#include "ide/shell/BarLayout.h"

#include <cstdint>
#include <vector>

#include "engine/base/RegOperations.h"

namespace tarvolex::ide {
namespace {

QString Sanitised(QString part) {
  for (QChar& c : part)
    if (c == u'\r' || c == u'\t' || c == u'\n' || c == u'?' || c == u'*') c = u'_';
  return part;
}

QByteArray ToByteArray(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::vector<std::uint8_t> ToBytes(const QByteArray& bytes) {
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

QString BarLayoutKeyPath(const QString& registryKey, const QString& profile) {
  // For the key "A" and the profile "B" this gives Software\A\B\ProfUIS\Profiles\B\ControlBar. The
  // multi-argument arg() fills all places in one pass, so a name that contains "%1" is not
  // expanded again.
  return QStringLiteral("Software\\%1\\%2\\%3\\%4\\%5\\%6")
      .arg(Sanitised(registryKey), Sanitised(profile), QStringLiteral("ProfUIS"), QStringLiteral("Profiles"),
           Sanitised(profile), QStringLiteral("ControlBar"));
}

std::optional<BarLayout> LoadBarLayout() {
  const std::u16string path = BarLayoutKeyPath().toStdU16String();
  CRegOperations key(platform::HKEY_CURRENT_USER, path);
  std::optional<std::vector<std::uint8_t>> state = key.ReadBinaryBlock(u"State");
  std::optional<std::vector<std::uint8_t>> placement = key.ReadBinaryBlock(u"Placement");
  if (!state || !placement || state->empty() || placement->empty()) return std::nullopt;
  return BarLayout{ToByteArray(*state), ToByteArray(*placement)};
}

bool SaveBarLayout(const BarLayout& layout) {
  CRegOperations key(platform::HKEY_CURRENT_USER, BarLayoutKeyPath().toStdU16String());
  // Both results are taken before they are combined, so the second write is tried even when the
  // first one failed.
  const bool state = key.WriteBinaryBlock(u"State", ToBytes(layout.state));
  const bool placement = key.WriteBinaryBlock(u"Placement", ToBytes(layout.placement));
  return state && placement;
}

int LoadTheme(int defaultTheme) {
  CRegOperations key(platform::HKEY_CURRENT_USER, BarLayoutKeyPath().toStdU16String());
  return key.ReadDword(u"Theme", defaultTheme);
}

bool SaveTheme(int theme) {
  CRegOperations key(platform::HKEY_CURRENT_USER, BarLayoutKeyPath().toStdU16String());
  return key.WriteDword(u"Theme", theme);
}

// The theme lives in the same key, so it goes too, and LoadTheme then returns its default. An
// absent key is reported apart from a failure, and errorText is written only on failure.
BarLayoutDeletion DeleteBarLayout(QString* errorText) {
  std::u16string error;
  switch (CRegOperations::DeleteKeyTree(platform::HKEY_CURRENT_USER, BarLayoutKeyPath().toStdU16String(), &error)) {
    case CRegOperations::KeyDeletion::kDeleted: return BarLayoutDeletion::kDeleted;
    case CRegOperations::KeyDeletion::kAbsent: return BarLayoutDeletion::kAbsent;
    case CRegOperations::KeyDeletion::kFailed: break;
  }
  if (errorText) *errorText = QString::fromStdU16String(error);
  return BarLayoutDeletion::kFailed;
}

}  // namespace tarvolex::ide
