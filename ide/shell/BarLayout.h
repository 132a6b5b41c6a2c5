// The saved bar layout: the main window's dock and toolbar state and its placement, kept
// as two binary values of the profile's "ControlBar" key in the user hive.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tarvolex::ide {

// The registry root the environment's profile lives under, and the profile's name.
inline constexpr char kRegistryKeyName[] = "Brindlecote";
inline constexpr char kProfileName[] = "Tarvolex";

// "Software\<key>\<profile>\ProfUIS\Profiles\<profile>\ControlBar", every carriage
// return, tab, line feed, '?' and '*' replaced by '_'.
QString BarLayoutKeyPath(const QString& registryKey = kRegistryKeyName, const QString& profile = kProfileName);

struct BarLayout {
  QByteArray state;      // QMainWindow::saveState
  QByteArray placement;  // QWidget::saveGeometry
};

// Nothing when either value is missing or empty.
std::optional<BarLayout> LoadBarLayout();
bool SaveBarLayout(const BarLayout& layout);

// The theme's command id, kept as the DWORD "Theme" beside the layout; the default when
// none is kept.
int LoadTheme(int defaultTheme);
bool SaveTheme(int theme);

enum class BarLayoutDeletion { kDeleted, kAbsent, kFailed };
// Removes the key with everything below it; the reason of a failure in errorText.
BarLayoutDeletion DeleteBarLayout(QString* errorText = nullptr);

}  // namespace tarvolex::ide
