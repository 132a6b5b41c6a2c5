// The environment's part of CRegOperations: strings, booleans, binary blocks
// and the enumeration of values, over the raw value calls of the engine's part.
#include "engine/base/RegOperations.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tarvolex {
namespace {

using platform::RegistryValue;
using platform::RegistryValueType;

// Read buffers and limits of the typed operations, in bytes unless named otherwise.
constexpr std::size_t kStringReadBytes = 2048;
constexpr std::size_t kMaxStringChars = 1023;
constexpr std::size_t kBoolReadBytes = 1024;
constexpr std::size_t kMaxBinaryBytes = 1024;
constexpr std::size_t kEnumRoomChars = 512;

// How many bytes the value's data takes as the system registry hands it to a
// reader: text as UTF-16 with its terminator, a DWORD as 4 bytes.
std::size_t DataSize(const RegistryValue& value) {
  switch (value.type) {
    case RegistryValueType::String:
      return (value.text.size() + 1) * sizeof(char16_t);
    case RegistryValueType::Dword:
      return 4;
    case RegistryValueType::Binary:
      return value.bytes.size();
  }
  return 0;
}

// The data read into a character buffer: a text as it is; a DWORD or a binary
// block as its little-endian UTF-16 units up to the first zero unit.
std::u16string DataAsText(const RegistryValue& value) {
  if (value.type == RegistryValueType::String) return value.text;
  std::vector<std::uint8_t> bytes;
  if (value.type == RegistryValueType::Dword) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value.dword >> (8 * i)));
  } else {
    bytes = value.bytes;
  }
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringAsciiCase(std::u16string_view text, std::u16string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != upper[i]) return false;
  }
  return true;
}

}  // namespace

std::u16string CRegOperations::ReadString(std::u16string_view name, std::u16string_view defaultValue) {
  if (!m_key.IsOpen()) return std::u16string(defaultValue);
  std::optional<RegistryValue> value = QueryValue(name);
  if (value && DataSize(*value) <= kStringReadBytes) return DataAsText(*value);
  WriteString(name, defaultValue);
  return std::u16string(defaultValue);
}

bool CRegOperations::WriteString(std::u16string_view name, std::u16string_view text) {
  std::u16string stored(text.substr(0, kMaxStringChars));
  return SetValue(RegistryValue{std::u16string(name), RegistryValueType::String, std::move(stored), 0, {}});
}

BOOL CRegOperations::ReadBool(std::u16string_view name, BOOL defaultValue) {
  if (!m_key.IsOpen()) return defaultValue;
  std::optional<RegistryValue> value = QueryValue(name);
  if (value && DataSize(*value) <= kBoolReadBytes)
    return EqualsIgnoringAsciiCase(Trimmed(DataAsText(*value)), u"TRUE") ? TRUE : FALSE;
  WriteBool(name, defaultValue);
  return defaultValue;
}

bool CRegOperations::WriteBool(std::u16string_view name, BOOL value) {
  return WriteString(name, value ? u"TRUE" : u"FALSE");
}

void CRegOperations::ReadBinary(std::u16string_view name, void* buffer, int* size, int defaultSize) {
  if (!m_key.IsOpen() || size == nullptr) return;
  std::optional<RegistryValue> value = QueryValue(name);
  const std::size_t room = *size > 0 ? static_cast<std::size_t>(*size) : 0;
  // Note [binary reads]: the data fills a caller's structure (a font record)
  // from a file the user may edit, so a value that does not fit is missing
  // rather than a partial or overlong copy.
  if (!value || buffer == nullptr || DataSize(*value) > room) {
    *size = defaultSize;
    return;
  }
  std::vector<std::uint8_t> data;
  switch (value->type) {
    case RegistryValueType::Binary:
      data = value->bytes;
      break;
    case RegistryValueType::Dword:
      for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(value->dword >> (8 * i)));
      break;
    case RegistryValueType::String:
      for (char16_t unit : value->text) {
        data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        data.push_back(static_cast<std::uint8_t>(unit >> 8));
      }
      data.push_back(0);
      data.push_back(0);
      break;
  }
  if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
  *size = static_cast<int>(data.size());
}

bool CRegOperations::WriteBinary(std::u16string_view name, const void* bytes, int length) {
  if (length < 0 || static_cast<std::size_t>(length) > kMaxBinaryBytes || (bytes == nullptr && length > 0)) return false;
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  std::vector<std::uint8_t> data(first, first + length);
  return SetValue(RegistryValue{std::u16string(name), RegistryValueType::Binary, {}, 0, std::move(data)});
}

BOOL CRegOperations::DeleteValue(std::u16string_view name) { return RemoveValue(name) ? TRUE : FALSE; }

BOOL CRegOperations::DeleteValues(const std::vector<std::u16string>& names) {
  return RemoveValues(names) ? TRUE : FALSE;
}

BOOL CRegOperations::EnumValue(int index, std::u16string& name, std::u16string& data,
                               platform::RegistryValueType& type) {
  std::optional<RegistryValue> value = QueryValueAt(index);
  if (!value) return FALSE;
  std::u16string text = DataAsText(*value);
  // The room includes the terminator, as the system's buffers do.
  if (value->name.size() >= kEnumRoomChars || DataSize(*value) > kEnumRoomChars * sizeof(char16_t)) return FALSE;
  name = value->name;
  data = std::move(text);
  type = value->type;
  return TRUE;
}

BOOL CRegOperations::GetStringValueNames(std::vector<std::u16string>& names) {
  names.clear();
  // Note [long values]: the walk asks for names and types only, so a value
  // whose data would not fit EnumValue's room (a long path) neither ends the
  // walk nor hides the values after it.
  // The values are taken once: asking for them by index copies them all at every step,
  // which a key with many values (a damaged recent list) would not survive.
  for (const RegistryValue& value : QueryValues())
    if (value.type == RegistryValueType::String) names.push_back(value.name);
  return names.empty() ? FALSE : TRUE;
}

}  // namespace tarvolex
