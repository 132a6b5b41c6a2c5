// An open key of the registry store: the handle that settings code holds.
#pragma once

#include "platform/RegistryStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolex::platform {

// A key of one hive, opened for reading or for reading and writing. A default
// constructed key is not open: its reads find nothing and its changes fail.
// The store behind it is thread-safe; one key object is used by one thread at
// a time. A key deleted by someone else reads as empty and refuses changes.
class RegistryKey {
 public:
  RegistryKey() = default;

  // Opens the key for reading and writing, creating it and every missing key
  // above it. Fails (and returns a key that is not open) when the hive cannot
  // be written; `status` receives the reason.
  static RegistryKey Create(RegistryHive hive, std::u16string_view keyPath, RegistryStatus* status = nullptr);
  // Opens an existing key for reading only.
  static RegistryKey Open(RegistryHive hive, std::u16string_view keyPath, RegistryStatus* status = nullptr);

  bool IsOpen() const { return store_ != nullptr; }
  bool IsWritable() const { return writable_; }
  // The path below the hive's root, as the caller spelled it (empty components dropped).
  const std::u16string& Path() const { return path_; }
  void Close();

  std::optional<RegistryValue> GetValue(std::u16string_view name) const;
  // In the order the values were first created.
  std::vector<RegistryValue> Values() const;
  // Sorted by ASCII-folded name.
  std::vector<std::u16string> SubkeyNames() const;

  RegistryStatus SetValue(RegistryValue value);
  RegistryStatus SetString(std::u16string_view name, std::u16string_view text);
  RegistryStatus SetDword(std::u16string_view name, std::uint32_t value);
  RegistryStatus SetBinary(std::u16string_view name, std::vector<std::uint8_t> bytes);
  RegistryStatus DeleteValue(std::u16string_view name);
  // All of them in one change; names the key lacks are passed over.
  RegistryStatus DeleteValues(const std::vector<std::u16string>& names);
  // Deletes a subkey (a relative path) with all its values and subkeys.
  RegistryStatus DeleteSubkey(std::u16string_view subkeyPath);

 private:
  RegistryKey(std::shared_ptr<RegistryStore> store, std::u16string path, bool writable)
      : store_(std::move(store)), path_(std::move(path)), writable_(writable) {}
  RegistryStatus CheckWritable() const;

  std::shared_ptr<RegistryStore> store_;
  std::u16string path_;
  bool writable_ = false;
};

}  // namespace tarvolex::platform
