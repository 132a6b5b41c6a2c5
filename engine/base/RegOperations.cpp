/*
 * Works on one registry key whose access is settled in the constructor: writable if it can be
 * created or opened so, else read-only, else none. Reads need an open key and changes a writable
 * one. Each change that reaches the store passes its status through Remember, which keeps the
 * failure text for GetLastErrorText. Deleting a whole key is a separate static path that opens
 * keys of its own.
 */
#include "engine/base/RegOperations.h"

#include <cerrno>
#include <cstdint>
#include <vector>

namespace tarvolex {

CRegOperations::CRegOperations(platform::RegistryHive rootKey, std::u16string_view subKey) {
  platform::RegistryStatus status;
  m_key = platform::RegistryKey::Create(rootKey, subKey, &status);
  if (m_key.IsOpen()) {
    // Set on this path only; a key from the read-only attempt below leaves it false.
    m_bWritable = true;
    return;
  }
  Remember(status);
  // The key may exist in a hive this process cannot write (the machine hive of
  // an ordinary user); its values are still worth reading.
  // When that fails too, the reason for the failed write access stays the one to tell.
  m_key = platform::RegistryKey::Open(rootKey, subKey);
}

CRegOperations::~CRegOperations() {
  m_key.Close();
  m_bWritable = false;
}

// A success does not clear the text, so it may belong to a failure several calls back.
void CRegOperations::Remember(const platform::RegistryStatus& status) {
  if (!status.ok()) m_lastErrorText = status.message;
}

int CRegOperations::ReadDword(std::u16string_view name, int defaultValue) {
  if (!m_key.IsOpen()) return defaultValue;
  std::optional<platform::RegistryValue> value = m_key.GetValue(name);
  if (value) {
    std::vector<std::uint8_t> data = value->DataBytes();
    // The bytes are joined with the lowest first: 10 27 gives 0x2710, or 10000. A value with no
    // data gives 0, not the default.
    if (data.size() <= 4) {
      std::uint32_t number = 0;
      for (std::size_t i = 0; i < data.size(); ++i) number |= std::uint32_t(data[i]) << (8 * i);
      return static_cast<int>(number);
    }
  }
  // The outcome is ignored: with a read-only key nothing is stored, yet the caller still gets the
  // default.
  WriteDword(name, defaultValue);
  return defaultValue;
}

bool CRegOperations::WriteDword(std::u16string_view name, int value) {
  // A refusal for lack of a writable key returns before Remember, so the stored error text does
  // not change.
  if (!m_key.IsOpen() || !m_bWritable) return false;
  platform::RegistryStatus status = m_key.SetDword(name, static_cast<std::uint32_t>(value));
  Remember(status);
  return status.ok();
}

std::optional<std::vector<std::uint8_t>> CRegOperations::ReadBinaryBlock(std::u16string_view name) const {
  std::optional<platform::RegistryValue> value = QueryValue(name);
  // A value of another type counts as missing here, whereas ReadDword accepts any type.
  if (!value || value->type != platform::RegistryValueType::Binary) return std::nullopt;
  return value->bytes;
}

bool CRegOperations::WriteBinaryBlock(std::u16string_view name, const std::vector<std::uint8_t>& bytes) {
  return SetValue(platform::RegistryValue::Binary(std::u16string(name), bytes));
}

CRegOperations::KeyDeletion CRegOperations::DeleteKeyTree(platform::RegistryHive rootKey, std::u16string_view subKey,
                                                          std::u16string* errorText) {
  auto fail = [errorText](const platform::RegistryStatus& status) {
    if (errorText) *errorText = status.message;
    return KeyDeletion::kFailed;
  };
  // A key that cannot be opened for reading is reported as absent. Testing this first also keeps
  // the Create call below from making a parent path for a key that is not there.
  if (!platform::RegistryKey::Open(rootKey, subKey).IsOpen()) return KeyDeletion::kAbsent;
  std::u16string path(subKey);
  while (!path.empty() && path.back() == u'\\') path.pop_back();
  // The key is deleted through its parent, so the path is split at the last backslash: A\B\C gives
  // parent A\B and child C. Trailing backslashes had to go first, or the child name would be
  // empty.
  std::size_t split = path.rfind(u'\\');
  // A path of one component has no parent part to split off and is refused like an empty one.
  if (split == std::u16string::npos) return fail({EINVAL, u"the root of a registry hive cannot be deleted"});
  platform::RegistryStatus status;
  platform::RegistryKey parent = platform::RegistryKey::Create(rootKey, path.substr(0, split), &status);
  if (!parent.IsOpen()) return fail(status);
  status = parent.DeleteSubkey(path.substr(split + 1));
  if (!status.ok()) return fail(status);
  return KeyDeletion::kDeleted;
}

std::u16string CRegOperations::GetLastErrorText() const { return m_lastErrorText; }

std::optional<platform::RegistryValue> CRegOperations::QueryValue(std::u16string_view name) const {
  if (!m_key.IsOpen()) return std::nullopt;
  return m_key.GetValue(name);
}

// Each call fetches the values anew, so after a removal the same index may name another value.
std::optional<platform::RegistryValue> CRegOperations::QueryValueAt(int index) const {
  if (!m_key.IsOpen() || index < 0) return std::nullopt;
  std::vector<platform::RegistryValue> values = m_key.Values();
  if (static_cast<std::size_t>(index) >= values.size()) return std::nullopt;
  return std::move(values[static_cast<std::size_t>(index)]);
}

std::vector<platform::RegistryValue> CRegOperations::QueryValues() const {
  if (!m_key.IsOpen()) return {};
  return m_key.Values();
}

bool CRegOperations::SetValue(const platform::RegistryValue& value) {
  if (!IsWritable()) return false;
  platform::RegistryStatus status = m_key.SetValue(value);
  Remember(status);
  return status.ok();
}

bool CRegOperations::RemoveValues(const std::vector<std::u16string>& names) {
  if (!IsWritable()) return false;
  // One call covers the whole list, so a single status answers for all the names.
  platform::RegistryStatus status = m_key.DeleteValues(names);
  Remember(status);
  return status.ok();
}

bool CRegOperations::RemoveValue(std::u16string_view name) {
  if (!IsWritable()) return false;
  platform::RegistryStatus status = m_key.DeleteValue(name);
  Remember(status);
  return status.ok();
}

}  // namespace tarvolex
