// What one registry hive holds in memory: typed values and a tree of keys whose
// names compare case-insensitively.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolex::platform {

// The numbers are the system registry's REG_SZ, REG_BINARY and REG_DWORD, so a
// caller that reports a value's type keeps the familiar codes.
enum class RegistryValueType : std::uint32_t { String = 1, Binary = 3, Dword = 4 };

// One named value. Only the member that matches `type` carries data.
struct RegistryValue {
  std::u16string name;
  RegistryValueType type = RegistryValueType::String;
  std::u16string text;
  std::uint32_t dword = 0;
  std::vector<std::uint8_t> bytes;

  static RegistryValue String(std::u16string name, std::u16string text);
  static RegistryValue Dword(std::u16string name, std::uint32_t value);
  static RegistryValue Binary(std::u16string name, std::vector<std::uint8_t> bytes);

  // The data laid out as the system registry hands it to a reader: text as
  // UTF-16 little-endian with its terminator, a DWORD as 4 little-endian bytes,
  // binary data as it is. Readers that take "at most n bytes of any type" use it.
  std::vector<std::uint8_t> DataBytes() const;

  bool operator==(const RegistryValue& other) const = default;
};

// Names fold ASCII letters only; everything else compares code unit by code unit.
char16_t FoldRegistryChar(char16_t c);
std::u16string FoldRegistryName(std::u16string_view name);
bool RegistryNamesEqual(std::u16string_view a, std::u16string_view b);

// The components of a backslash-separated key path. Empty components (leading,
// trailing or doubled backslashes) are skipped, so "" and "\" name the hive's root.
std::vector<std::u16string> SplitRegistryPath(std::u16string_view path);
std::u16string JoinRegistryPath(const std::vector<std::u16string>& components);

// A key: its values in the order they were first created and its subkeys in
// the order of their folded names. A name keeps the spelling of its first
// creation; later writes under another letter case change only the data.
class RegistryKeyNode {
 public:
  using SubkeyMap = std::map<std::u16string, std::unique_ptr<RegistryKeyNode>>;

  explicit RegistryKeyNode(std::u16string name = {}) : name_(std::move(name)) {}
  RegistryKeyNode(const RegistryKeyNode&) = delete;
  RegistryKeyNode& operator=(const RegistryKeyNode&) = delete;
  RegistryKeyNode(RegistryKeyNode&&) = default;
  RegistryKeyNode& operator=(RegistryKeyNode&&) = default;

  const std::u16string& Name() const { return name_; }
  const std::vector<RegistryValue>& Values() const { return values_; }
  // Keyed by the folded name.
  const SubkeyMap& Subkeys() const { return subkeys_; }

  const RegistryValue* FindValue(std::u16string_view name) const;
  // Returns false when the key already held exactly this data.
  bool SetValue(RegistryValue value);
  // Returns false when there was no such value.
  bool DeleteValue(std::u16string_view name);

  RegistryKeyNode* FindSubkey(std::u16string_view name) const;
  // The existing subkey of that name, or a new one.
  RegistryKeyNode& AddSubkey(std::u16string_view name, bool* created = nullptr);
  // Removes the subkey with everything below it; false when there was none.
  bool DeleteSubkey(std::u16string_view name);

  // The key at a path below this one (the key itself for an empty path).
  RegistryKeyNode* Find(const std::vector<std::u16string>& path);
  // Creates every missing key along the path; `created` tells whether any was.
  RegistryKeyNode& Create(const std::vector<std::u16string>& path, bool* created = nullptr);

 private:
  std::u16string name_;
  std::vector<RegistryValue> values_;
  SubkeyMap subkeys_;
};

}  // namespace tarvolex::platform
