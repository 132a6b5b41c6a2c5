// CSystemController: the environment's settings, loaded from the user's
// "Properties" key when the object is made and saved there when it goes.
#pragma once

#include <QString>

#include "engine/base/BoolType.h"
#include "ide/project/LogFont.h"

namespace tarvolex::ide {

// The key of the settings below HKEY_CURRENT_USER.
inline constexpr char16_t kPropertiesKey[] = u"SOFTWARE\\Brindlecote\\Tarvolex\\Properties";

// Test projects for Visual Studio 2005 (1) or 2008 (2).
enum MsvsVersion { kMsvs2005 = 1, kMsvs2008 = 2 };

// The values themselves, with their defaults; the options dialog edits a copy
// and assigns it back on OK.
struct SystemProperties {
  // Stored trimmed of white space at both ends.
  QString m_projectsRootFolder;
  int m_msvsVersion = kMsvs2005;
  BOOL m_stopOnError = TRUE;
  BOOL m_stopOnLookAhead = TRUE;
  BOOL m_stopOnShift = TRUE;
  BOOL m_stopOnReduce = TRUE;
  BOOL m_stopOnTokenConflict = TRUE;
  BOOL m_hideResolvedSrConflicts = TRUE;
  BOOL m_confirmCodePageAtFileOpen = FALSE;
  BOOL m_grammarWndAnimation = FALSE;
  BOOL m_testWndAnimation = TRUE;
  // The last new version the update check announced.
  QString m_availableAppVer;
  // No behaviour depends on it; kept for the options dialog.
  int m_guiType = 3;
  LOGFONTW m_editorFont;
  LOGFONTW m_parserStackFont;
  // Addresses of the product's pages: the home page and the web site (whose
  // "download/Tarvolex/ver.xml" the update check reads) and the support mail.
  QString m_homePageAddress;
  QString m_webSiteAddress;
  QString m_supportMailAddress;

  bool operator==(const SystemProperties&) const = default;
};

// One instance lives in the main frame; its values reach the registry when it
// is destroyed, so it is not copied (copy its SystemProperties instead).
// Registry trouble is never reported: an unwritable key is read only, a
// missing one gives every default.
class CSystemController : public SystemProperties {
 public:
  CSystemController();
  CSystemController(const CSystemController&) = delete;
  CSystemController& operator=(const CSystemController&) = delete;
  virtual ~CSystemController();

  // Computed on every call and never created. The documents folder plus
  // "Tarvolex/MyProjects"; without one, the program folder plus "MyProjects".
  virtual QString GetDefaultProjectsFolder() const;
  // Linux has no common documents folder: the program folder plus
  // "Samples/Grammars" and "Samples".
  virtual QString GetSampleGrammarsFolder() const;
  virtual QString GetSamplesFolder() const;

  // Reads every value in the order of the members below, writing a missing
  // one (fonts excepted) back with its default. Always true.
  BOOL LoadProperties();
  // Writes every value in the same order. Always true.
  BOOL SaveProperties();

  // "9.0" (exactly) gives 2, every other text 1.
  static int MsvsVersionFromText(const QString& text);
  // 2 gives "9.0", every other number "8.0".
  static QString MsvsVersionText(int version);
};

}  // namespace tarvolex::ide
