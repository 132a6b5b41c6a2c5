/*
 * Implements a key handle as a shared store plus a path, with no pointer into the tree: an open
 * handle passes its path to the store, which looks the key up anew. Changes go through
 * CheckWritable first, so a closed or read-only handle fails without touching the hive file.
 * Create and Open drop empty path components before they keep the path.
 */
#include "platform/RegistryKey.h"

#include <cerrno>

namespace tarvolex::platform {

RegistryKey RegistryKey::Create(RegistryHive hive, std::u16string_view keyPath, RegistryStatus* status) {
  std::shared_ptr<RegistryStore> store = RegistryStore::ForHive(hive);
  RegistryStatus result = store->CreateKey(keyPath);
  // Taken before the status is moved out to the caller below.
  bool ok = result.ok();
  if (status != nullptr) *status = std::move(result);
  if (!ok) return {};
  return RegistryKey(std::move(store), JoinRegistryPath(SplitRegistryPath(keyPath)), true);
}

RegistryKey RegistryKey::Open(RegistryHive hive, std::u16string_view keyPath, RegistryStatus* status) {
  std::shared_ptr<RegistryStore> store = RegistryStore::ForHive(hive);
  if (!store->KeyExists(keyPath)) {
    if (status != nullptr) {
      *status = {ENOENT, u"registry key not found: "};
      status->message += keyPath;
    }
    return {};
  }
  if (status != nullptr) *status = {};
  return RegistryKey(std::move(store), JoinRegistryPath(SplitRegistryPath(keyPath)), false);
}

// Returns the handle to its default constructed state and gives up its share of the store.
void RegistryKey::Close() {
  store_.reset();
  path_.clear();
  writable_ = false;
}

std::optional<RegistryValue> RegistryKey::GetValue(std::u16string_view name) const {
  if (!IsOpen()) return std::nullopt;
  return store_->GetValue(path_, name);
}

std::vector<RegistryValue> RegistryKey::Values() const {
  if (!IsOpen()) return {};
  // The store gives nullopt for a key that is gone; here that looks the same as a key without
  // values.
  return store_->Values(path_).value_or(std::vector<RegistryValue>());
}

std::vector<std::u16string> RegistryKey::SubkeyNames() const {
  if (!IsOpen()) return {};
  return store_->SubkeyNames(path_).value_or(std::vector<std::u16string>());
}

// Tests for an open handle first, so a closed one reports EBADF rather than EACCES.
RegistryStatus RegistryKey::CheckWritable() const {
  if (!IsOpen()) return {EBADF, u"registry key is not open"};
  if (!writable_) return {EACCES, u"registry key is open for reading only: " + path_};
  return {};
}

RegistryStatus RegistryKey::SetValue(RegistryValue value) {
  if (RegistryStatus status = CheckWritable(); !status) return status;
  return store_->SetValue(path_, std::move(value));
}

RegistryStatus RegistryKey::SetString(std::u16string_view name, std::u16string_view text) {
  return SetValue(RegistryValue::String(std::u16string(name), std::u16string(text)));
}

RegistryStatus RegistryKey::SetDword(std::u16string_view name, std::uint32_t value) {
  return SetValue(RegistryValue::Dword(std::u16string(name), value));
}

RegistryStatus RegistryKey::SetBinary(std::u16string_view name, std::vector<std::uint8_t> bytes) {
  return SetValue(RegistryValue::Binary(std::u16string(name), std::move(bytes)));
}

RegistryStatus RegistryKey::DeleteValue(std::u16string_view name) {
  if (RegistryStatus status = CheckWritable(); !status) return status;
  return store_->DeleteValue(path_, name);
}

RegistryStatus RegistryKey::DeleteValues(const std::vector<std::u16string>& names) {
  if (RegistryStatus status = CheckWritable(); !status) return status;
  return store_->DeleteValues(path_, names);
}

RegistryStatus RegistryKey::DeleteSubkey(std::u16string_view subkeyPath) {
  if (RegistryStatus status = CheckWritable(); !status) return status;
  std::vector<std::u16string> relative = SplitRegistryPath(subkeyPath);
  // An empty relative path must stop here: appended to path_ it would name this key itself, and
  // the deletion would take the key with everything below it.
  if (relative.empty()) return {EINVAL, u"no subkey named"};
  return store_->DeleteKey(path_ + u"\\" + JoinRegistryPath(relative));
}

}  // namespace tarvolex::platform
