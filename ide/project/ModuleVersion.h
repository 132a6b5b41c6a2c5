// CModuleVersion: the version block of a module (the fixed file information and the
// string table with "ProductVersion"), and the split of a version text into its four
// numbers. The running program carries its block built in from the project version.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tarvolex::ide {

// The fixed part of a version block (52 bytes), field by field.
struct VS_FIXEDFILEINFO {
  std::uint32_t dwSignature;
  std::uint32_t dwStrucVersion;
  std::uint32_t dwFileVersionMS;
  std::uint32_t dwFileVersionLS;
  std::uint32_t dwProductVersionMS;
  std::uint32_t dwProductVersionLS;
  std::uint32_t dwFileFlagsMask;
  std::uint32_t dwFileFlags;
  std::uint32_t dwFileOS;
  std::uint32_t dwFileType;
  std::uint32_t dwFileSubtype;
  std::uint32_t dwFileDateMS;
  std::uint32_t dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

// A module's whole version block, as its sub-blocks are queried: "\" (the fixed
// information), "\VarFileInfo\Translation" (language and code-page pairs) and string
// values under paths such as "\StringFileInfo\040904b0\ProductVersion".
struct VersionBlock {
  std::optional<VS_FIXEDFILEINFO> fixedInfo;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> translations;
  std::vector<std::pair<QString, QString>> strings;  // path, value

  // The value stored under the path (compared case-insensitively), or none.
  std::optional<QString> QueryString(const QString& path) const;
};

// The block built into this program: its numbers and "FileVersion"/"ProductVersion"
// come from the project version, the rest names the product.
const VersionBlock& ProgramVersionBlock();

class CModuleVersion {
 public:
  // Reads the running program's block (Load of the program's own file).
  CModuleVersion();
  // Takes a block as a module would carry it (another module, or a test's block).
  explicit CModuleVersion(const VersionBlock& block);
  virtual ~CModuleVersion();

  // Zeroes the fixed information, sets code page 1252, then reads the block of the
  // named module: an empty name or the path or file name of the running program give
  // the program's block; any other module carries none here and gives false. True when
  // the fixed information has the signature 0xFEEF04BD.
  bool Load(const QString& moduleFileName);

  // The value of "\StringFileInfo\<language><code page>\<name>" (four hex digits each),
  // or empty without a block or such a value.
  QString GetValue(const QString& name) const;
  QString GetProductVersion() const { return GetValue(QStringLiteral("ProductVersion")); }
  // SplitVersion of the product version.
  bool GetProductVersionParts(QString& major, QString& minor, QString& build, QString& revision) const;

  // ',' counts as '.'; the fields between the points, trimmed, go to the four outputs
  // in order. True only when there are four fields or more (later ones are ignored).
  static bool SplitVersion(const QString& text, QString& major, QString& minor, QString& build,
                           QString& revision);
  // SplitVersion, then each field must be a run of decimal digits that fits 32 bits
  // (kept as int: compare the numbers as unsigned). False leaves the outputs unchanged.
  static bool ParseVersionNumbers(const QString& text, int& major, int& minor, int& build, int& revision);

  const VS_FIXEDFILEINFO& GetFixedInfo() const { return fixedInfo_; }
  std::uint16_t GetLanguage() const { return language_; }
  std::uint16_t GetCodePage() const { return codePage_; }

 private:
  bool LoadBlock(const VersionBlock& block);

  VS_FIXEDFILEINFO fixedInfo_{};
  std::optional<VersionBlock> versionData_;
  std::uint16_t language_ = 0;
  std::uint16_t codePage_ = 1252;
};

}  // namespace tarvolex::ide
