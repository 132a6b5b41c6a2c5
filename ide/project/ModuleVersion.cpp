/*
 * Builds the program's version block in memory, looks values up in it and takes version texts
 * apart. Load accepts only names that mean the running program and hands the built-in block to
 * LoadBlock, which sets the language and code page that GetValue later puts into its lookup path.
 * SplitVersion and ParseVersionNumbers are static and use none of this state, so they serve for
 * version texts from elsewhere too.
 */
#include "ide/project/ModuleVersion.h"

#include <QFileInfo>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "ide/project/TarvoVersion.h"

namespace tarvolex::ide {
namespace {

constexpr std::uint16_t kLanguageUsEnglish = 0x0409;
constexpr std::uint16_t kCodePageUnicode = 1200;

VersionBlock MakeProgramBlock() {
  using namespace version;
  VS_FIXEDFILEINFO fixed{};
  fixed.dwSignature = kFixedFileInfoSignature;
  fixed.dwStrucVersion = 0x00010000;
  // Two 16-bit halves share each word: version 2.5 would give 0x00020005.
  fixed.dwFileVersionMS = fixed.dwProductVersionMS = (kMajor << 16) | (kMinor & 0xFFFF);
  fixed.dwFileVersionLS = fixed.dwProductVersionLS = (kBuild << 16) | (kRevision & 0xFFFF);
  fixed.dwFileFlagsMask = 0x3F;
  fixed.dwFileType = 1;  // an application

  VersionBlock block;
  block.fixedInfo = fixed;
  block.translations.push_back({kLanguageUsEnglish, kCodePageUnicode});
  // Four hex digits each, padded with zeros, give "040904b0". GetValue composes its path the same
  // way from the translation pair, so the two formats have to change together.
  const QString table = QStringLiteral("\\StringFileInfo\\%1%2\\")
                            .arg(kLanguageUsEnglish, 4, 16, QLatin1Char('0'))
                            .arg(kCodePageUnicode, 4, 16, QLatin1Char('0'));
  const QString versionText = QString::fromLatin1(kVersionText);
  const std::pair<const char*, QString> values[] = {
      {"CompanyName", QStringLiteral("Brindlecote")},
      {"FileDescription", QStringLiteral("Tarvolex visual parser generator")},
      {"FileVersion", versionText},
      {"InternalName", QStringLiteral("tarvo")},
      {"OriginalFilename", QStringLiteral("tarvo")},
      {"ProductName", QStringLiteral("Tarvolex")},
      {"ProductVersion", versionText},
  };
  for (const auto& [name, value] : values) block.strings.push_back({table + QLatin1String(name), value});
  return block;
}

// The running program's file, resolved through /proc (empty when that fails).
QString ProgramFilePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? QString() : QString::fromStdString(path.string());
}

bool NamesRunningProgram(const QString& moduleFileName) {
  if (moduleFileName.isEmpty()) return true;
  const QString program = ProgramFilePath();
  if (program.isEmpty()) return false;
  // A name with a slash is compared as a resolved path, so a symbolic link to the program matches
  // too; a bare name is compared with the file name alone, whatever folder it was meant in.
  if (moduleFileName.contains(QLatin1Char('/')))
    return QFileInfo(moduleFileName).canonicalFilePath() == QFileInfo(program).canonicalFilePath();
  return moduleFileName == QFileInfo(program).fileName();
}

bool ParseField(const QString& field, std::uint32_t& value) {
  if (field.isEmpty()) return false;
  const QByteArray digits = field.toLatin1();
  // This test keeps out signs and spaces. from_chars then refuses what does not fit: 4294967295
  // passes, 4294967296 does not.
  for (const QChar c : field)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  const char* end = digits.constData() + digits.size();
  const auto [stop, error] = std::from_chars(digits.constData(), end, value);
  return error == std::errc() && stop == end;
}

}  // namespace

std::optional<QString> VersionBlock::QueryString(const QString& path) const {
  for (const auto& [key, value] : strings)
    if (key.compare(path, Qt::CaseInsensitive) == 0) return value;
  return std::nullopt;
}

const VersionBlock& ProgramVersionBlock() {
  // Built at the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const VersionBlock block = MakeProgramBlock();
  return block;
}

CModuleVersion::CModuleVersion() { Load(QString()); }

CModuleVersion::CModuleVersion(const VersionBlock& block) { LoadBlock(block); }

CModuleVersion::~CModuleVersion() = default;

bool CModuleVersion::Load(const QString& moduleFileName) {
  // Cleared before the name is judged, so a refused module leaves no values of an earlier one
  // behind.
  fixedInfo_ = {};
  codePage_ = 1252;
  language_ = 0;
  versionData_.reset();
  if (!NamesRunningProgram(moduleFileName)) return false;
  return LoadBlock(ProgramVersionBlock());
}

bool CModuleVersion::LoadBlock(const VersionBlock& block) {
  fixedInfo_ = {};
  codePage_ = 1252;
  language_ = 0;
  // The block is kept even when it has no fixed information, so GetValue can still search it, then
  // under language 0 and code page 1252, that is "\StringFileInfo\000004e4\".
  versionData_ = block;
  if (!block.fixedInfo) return false;
  fixedInfo_ = *block.fixedInfo;
  if (!block.translations.empty()) {
    language_ = block.translations.front().first;
    codePage_ = block.translations.front().second;
  }
  return fixedInfo_.dwSignature == kFixedFileInfoSignature;
}

QString CModuleVersion::GetValue(const QString& name) const {
  if (!versionData_) return QString();
  const QString path = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                           .arg(language_, 4, 16, QLatin1Char('0'))
                           .arg(codePage_, 4, 16, QLatin1Char('0'))
                           .arg(name);
  return versionData_->QueryString(path).value_or(QString());
}

bool CModuleVersion::GetProductVersionParts(QString& major, QString& minor, QString& build,
                                            QString& revision) const {
  return SplitVersion(GetProductVersion(), major, minor, build, revision);
}

bool CModuleVersion::SplitVersion(const QString& text, QString& major, QString& minor, QString& build,
                                  QString& revision) {
  QString points = text;
  points.replace(QLatin1Char(','), QLatin1Char('.'));
  const QStringList fields = points.split(QLatin1Char('.'));
  QString* outputs[] = {&major, &minor, &build, &revision};
  // Missing fields come out empty, and the outputs are written even when the result is false: "2,
  // 5" gives "2", "5" and two empty texts.
  for (int i = 0; i < 4; ++i) *outputs[i] = i < fields.size() ? fields[i].trimmed() : QString();
  return fields.size() >= 4;
}

bool CModuleVersion::ParseVersionNumbers(const QString& text, int& major, int& minor, int& build,
                                         int& revision) {
  QString fields[4];
  if (!SplitVersion(text, fields[0], fields[1], fields[2], fields[3])) return false;
  // All four are parsed into locals first, so a bad last field cannot leave the outputs half
  // changed; CompareVersions builds on that.
  std::uint32_t numbers[4];
  for (int i = 0; i < 4; ++i)
    if (!ParseField(fields[i], numbers[i])) return false;
  major = static_cast<int>(numbers[0]);
  minor = static_cast<int>(numbers[1]);
  build = static_cast<int>(numbers[2]);
  revision = static_cast<int>(numbers[3]);
  return true;
}

}  // namespace tarvolex::ide
