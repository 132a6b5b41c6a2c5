// CRegOperations: one open key of the registry store with typed reads that
// answer a missing value with the caller's default and write that default back.
#pragma once

#include "engine/base/BoolType.h"
#include "engine/base/Export.h"
#include "platform/RegistryKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolex {

// One class for the engine and the environment. The engine defines and uses
// the DWORD part (its automaton limits live in the machine hive) and the raw
// value calls below; the environment, which reaches the store only through
// this library, defines the string, boolean, binary and enumeration
// operations on top of those raw calls (ide/project/RegOperations.cpp).
// The key is owned and closed by the destructor. When it can be created or
// opened with write access the object is writable; otherwise it is opened for
// reading; when even that fails the object holds no key, every read returns
// its default and every write does nothing.
class TARVOCORE_API CRegOperations {
 public:
  CRegOperations(platform::RegistryHive rootKey, std::u16string_view subKey);
  CRegOperations(const CRegOperations&) = delete;
  CRegOperations& operator=(const CRegOperations&) = delete;
  virtual ~CRegOperations();

  // Reads the first 4 bytes of the value whatever its type (shorter data is
  // zero-extended). A missing value or one longer than 4 bytes yields the
  // default, which is then written in its place.
  int ReadDword(std::u16string_view name, int defaultValue);
  // Writes a DWORD value; false when there is no writable key or the write failed.
  bool WriteDword(std::u16string_view name, int value);

  // Reads a REG_SZ; a missing value, or one whose data (UTF-16 with its
  // terminator) exceeds 2,048 bytes, yields the default, which is written back.
  // A text longer than 1,023 characters is written as its first 1,023.
  std::u16string ReadString(std::u16string_view name, std::u16string_view defaultValue);
  bool WriteString(std::u16string_view name, std::u16string_view text);
  // "TRUE" (trimmed, any letter case) is true, every other text false; a
  // missing value, or data above 1,024 bytes, yields the default, written back.
  BOOL ReadBool(std::u16string_view name, BOOL defaultValue);
  bool WriteBool(std::u16string_view name, BOOL value);
  // Copies the value's data into buffer when it fits the room *size gives;
  // *size then receives its length. A missing value, or one longer than the
  // room, leaves the buffer as it is and sets *size to defaultSize. Nothing is
  // written back.
  void ReadBinary(std::u16string_view name, void* buffer, int* size, int defaultSize);
  // At most 1,024 bytes; false for a longer block (nothing written).
  bool WriteBinary(std::u16string_view name, const void* bytes, int length);
  BOOL DeleteValue(std::u16string_view name);
  // Deletes the named values in one change when writable (names the key lacks are
  // passed over); true when that change succeeded.
  BOOL DeleteValues(const std::vector<std::u16string>& names);
  // The value at the index (in creation order): its name, its data as text
  // and its type. False past the last value and when the name or the data
  // needs more than 512 characters.
  BOOL EnumValue(int index, std::u16string& name, std::u16string& data, platform::RegistryValueType& type);
  // Empties the list, then appends the name of every REG_SZ value; true when
  // at least one was found. Values with long data are listed too.
  BOOL GetStringValueNames(std::vector<std::u16string>& names);

  // A binary value of any length, for blocks the environment keeps whole (the saved
  // bar layout); nothing when it is missing or not binary. Nothing is written back.
  std::optional<std::vector<std::uint8_t>> ReadBinaryBlock(std::u16string_view name) const;
  bool WriteBinaryBlock(std::u16string_view name, const std::vector<std::uint8_t>& bytes);

  // Deletes the key below the hive with all its values and subkeys.
  enum class KeyDeletion { kDeleted, kAbsent, kFailed };
  static KeyDeletion DeleteKeyTree(platform::RegistryHive rootKey, std::u16string_view subKey,
                                   std::u16string* errorText = nullptr);

  // Why the last operation of this object that failed did so; empty when none failed.
  std::u16string GetLastErrorText() const;

 protected:
  // The raw calls under the typed operations. They do nothing (reads find
  // nothing, changes return false) without a key; changes also need a writable
  // key. A failed change is remembered for GetLastErrorText.
  std::optional<platform::RegistryValue> QueryValue(std::u16string_view name) const;
  std::optional<platform::RegistryValue> QueryValueAt(int index) const;
  // Every value of the key in its order, taken at once; empty without a key.
  std::vector<platform::RegistryValue> QueryValues() const;
  bool SetValue(const platform::RegistryValue& value);
  bool RemoveValue(std::u16string_view name);
  bool RemoveValues(const std::vector<std::u16string>& names);
  bool IsWritable() const { return m_bWritable && m_key.IsOpen(); }

 private:
  void Remember(const platform::RegistryStatus& status);

  bool m_bWritable = false;
  platform::RegistryKey m_key;
  std::u16string m_lastErrorText;
};

}  // namespace tarvolex
