#include "ide/project/SystemController.h"

#include <QStandardPaths>

#include "engine/base/RegOperations.h"
#include "ide/text/FileUtils.h"
#include "ide/text/PathUtils.h"

namespace tarvolex::ide {
namespace {

// Defaults of the fonts: all fields zero but these.
constexpr int kEditorFontHeight = -16;
constexpr int kParserStackFontHeight = -11;
constexpr int kNormalWeight = 400;

constexpr char kHomePageDefault[] = "https://www.brindlecote.example/tarvolex";
constexpr char kWebSiteDefault[] = "https://www.brindlecote.example";
constexpr char kSupportMailDefault[] = "support@brindlecote.example";

std::u16string Text(const QString& text) { return text.toStdU16String(); }
QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

QString ReadText(CRegOperations& registry, std::u16string_view name, const QString& defaultValue) {
  return Text(registry.ReadString(name, Text(defaultValue)));
}

// The stored font when it exists and fits, else the default; never written back.
LOGFONTW ReadFont(CRegOperations& registry, std::u16string_view name, const LOGFONTW& defaultFont) {
  LOGFONTW font = defaultFont;
  int size = kLogFontSize;
  registry.ReadBinary(name, &font, &size, kLogFontSize);
  TerminateFaceName(font);
  return font;
}

QString ProgramFolder() { return EnsureTrailingBackslash(GetModuleFolder()); }

}  // namespace

CSystemController::CSystemController() { LoadProperties(); }

CSystemController::~CSystemController() { SaveProperties(); }

QString CSystemController::GetDefaultProjectsFolder() const {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.trimmed().isEmpty()) return EnsureTrailingBackslash(documents) + QStringLiteral("Tarvolex/MyProjects");
  return ProgramFolder() + QStringLiteral("MyProjects");
}

QString CSystemController::GetSampleGrammarsFolder() const { return ProgramFolder() + QStringLiteral("Samples/Grammars"); }

QString CSystemController::GetSamplesFolder() const { return ProgramFolder() + QStringLiteral("Samples"); }

BOOL CSystemController::LoadProperties() {
  CRegOperations registry(platform::HKEY_CURRENT_USER, kPropertiesKey);
  m_projectsRootFolder = ReadText(registry, u"ProjectsRootFolder", GetDefaultProjectsFolder()).trimmed();
  m_msvsVersion = MsvsVersionFromText(ReadText(registry, u"MSVS", QStringLiteral("8.0")));
  m_stopOnError = registry.ReadBool(u"StopOnError", TRUE);
  m_stopOnLookAhead = registry.ReadBool(u"StopOnLookAhead", TRUE);
  m_stopOnShift = registry.ReadBool(u"StopOnShift", TRUE);
  m_stopOnReduce = registry.ReadBool(u"StopOnReduce", TRUE);
  m_stopOnTokenConflict = registry.ReadBool(u"StopOnTokenConflict", TRUE);
  m_hideResolvedSrConflicts = registry.ReadBool(u"HideResolvedSrConflicts", TRUE);
  m_confirmCodePageAtFileOpen = registry.ReadBool(u"CofirmCPAtFileOpen", FALSE);
  m_grammarWndAnimation = registry.ReadBool(u"GrammarWndAnimation", FALSE);
  m_testWndAnimation = registry.ReadBool(u"TestWndAnimation", TRUE);
  m_guiType = registry.ReadDword(u"GuiType", 3);
  m_availableAppVer = ReadText(registry, u"AvailableAppVer", QString());
  m_editorFont = ReadFont(registry, u"Font", MakeLogFont(kEditorFontHeight, kNormalWeight, QStringLiteral("Courier")));
  m_parserStackFont =
      ReadFont(registry, u"PSTFont", MakeLogFont(kParserStackFontHeight, kNormalWeight, QStringLiteral("Arial")));
  m_homePageAddress = ReadText(registry, u"HomePage", QString::fromLatin1(kHomePageDefault)).trimmed();
  m_webSiteAddress = ReadText(registry, u"WebSite", QString::fromLatin1(kWebSiteDefault)).trimmed();
  m_supportMailAddress = ReadText(registry, u"SupportMail", QString::fromLatin1(kSupportMailDefault)).trimmed();
  return TRUE;
}

BOOL CSystemController::SaveProperties() {
  CRegOperations registry(platform::HKEY_CURRENT_USER, kPropertiesKey);
  registry.WriteString(u"ProjectsRootFolder", Text(m_projectsRootFolder));
  registry.WriteString(u"MSVS", Text(MsvsVersionText(m_msvsVersion)));
  registry.WriteBool(u"StopOnError", m_stopOnError);
  registry.WriteBool(u"StopOnLookAhead", m_stopOnLookAhead);
  registry.WriteBool(u"StopOnShift", m_stopOnShift);
  registry.WriteBool(u"StopOnReduce", m_stopOnReduce);
  registry.WriteBool(u"StopOnTokenConflict", m_stopOnTokenConflict);
  registry.WriteBool(u"HideResolvedSrConflicts", m_hideResolvedSrConflicts);
  registry.WriteBool(u"CofirmCPAtFileOpen", m_confirmCodePageAtFileOpen);
  registry.WriteBool(u"GrammarWndAnimation", m_grammarWndAnimation);
  registry.WriteBool(u"TestWndAnimation", m_testWndAnimation);
  registry.WriteDword(u"GuiType", m_guiType);
  registry.WriteString(u"AvailableAppVer", Text(m_availableAppVer));
  registry.WriteBinary(u"Font", &m_editorFont, kLogFontSize);
  registry.WriteBinary(u"PSTFont", &m_parserStackFont, kLogFontSize);
  registry.WriteString(u"HomePage", Text(m_homePageAddress));
  registry.WriteString(u"WebSite", Text(m_webSiteAddress));
  registry.WriteString(u"SupportMail", Text(m_supportMailAddress));
  return TRUE;
}

int CSystemController::MsvsVersionFromText(const QString& text) {
  return text == QStringLiteral("9.0") ? kMsvs2008 : kMsvs2005;
}

QString CSystemController::MsvsVersionText(int version) {
  return version == kMsvs2008 ? QStringLiteral("9.0") : QStringLiteral("8.0");
}

}  // namespace tarvolex::ide
