// The registry key store: the two hives, each kept in one text file, shared by
// every thread of the process and by every process of the user.
//
// Note [Hive files and locking]: the user hive is
// $XDG_CONFIG_HOME/tarvolex/user.reg (~/.config when the variable is unset or
// not absolute), the machine hive /etc/xdg/tarvolex/machine.reg; a non-empty
// TARVOLEX_REGISTRY_DIR puts both, as user.reg and machine.reg, into that
// folder. The path is taken from the environment whenever a hive's store is
// asked for, so a test that changes the variable gets a fresh hive.
// Every change takes an exclusive flock on "<hive file>.lock", reads the file
// again under that lock, applies the change and writes the whole hive to a
// temporary file in the same folder, which is synced and renamed over the hive.
// Readers need no lock: the rename makes each version appear whole. A reader
// reloads the file when its identity (inode, size, times) changed.
// A hive is writable when its folder can be created and written and the lock
// file opened for writing; otherwise reads work and every change fails.
// Note [Damaged hive files]: lines the reader cannot understand are skipped
// and the rest is used (see Note [Hive file format]). The first change written
// over such a file first keeps a byte-for-byte copy of it as
// "<hive file>.corrupt-N" (the lowest free N from 1), so the skipped lines are
// never lost; when no copy can be made, the change fails and the file stays.
// A hive file that exists but cannot be read is never overwritten.
#pragma once

#include "platform/RegistryTree.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tarvolex::platform {

enum class RegistryHive { CurrentUser, LocalMachine };

// The system's names for the two roots.
inline constexpr RegistryHive HKEY_CURRENT_USER = RegistryHive::CurrentUser;
inline constexpr RegistryHive HKEY_LOCAL_MACHINE = RegistryHive::LocalMachine;

// Outcome of a change: code 0 on success, otherwise an errno value (ENOENT for
// a missing key or value, EACCES for a read-only key or hive, EINVAL for a bad
// request) and a message for the user.
struct [[nodiscard]] RegistryStatus {
  int code = 0;
  std::u16string message;

  bool ok() const { return code == 0; }
  explicit operator bool() const { return ok(); }
};

// One hive file. All operations are thread-safe; key paths are backslash
// separated and relative to the hive's root, names compare case-insensitively.
class RegistryStore {
 public:
  // Where the hive's file lies now (empty when no home folder can be found).
  static std::string HiveFilePath(RegistryHive hive);
  // The process's store of the hive's current file.
  static std::shared_ptr<RegistryStore> ForHive(RegistryHive hive);
  // The process's store of a file: one per path, so the process's threads
  // share one lock. `directoryMode` applies to folders the store creates.
  static std::shared_ptr<RegistryStore> ForFile(const std::string& filePath, mode_t directoryMode = 0755);

  // Prefer ForFile, which shares one store among all users of the file.
  RegistryStore(std::string filePath, mode_t directoryMode);
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  const std::string& FilePath() const { return filePath_; }

  // Creates the hive's folder when missing and tells whether changes can be written.
  RegistryStatus CheckWritable();

  bool KeyExists(std::u16string_view keyPath);
  std::optional<RegistryValue> GetValue(std::u16string_view keyPath, std::u16string_view name);
  // In the order the values were first created; nullopt when the key is missing.
  std::optional<std::vector<RegistryValue>> Values(std::u16string_view keyPath);
  // Sorted by ASCII-folded name; nullopt when the key is missing.
  std::optional<std::vector<std::u16string>> SubkeyNames(std::u16string_view keyPath);

  // Creates the key and every missing key above it; an existing key is left as it is.
  RegistryStatus CreateKey(std::u16string_view keyPath);
  // Fails with ENOENT when the key does not exist. A value of an existing name
  // keeps that name's spelling and its place, and takes the new type and data.
  RegistryStatus SetValue(std::u16string_view keyPath, RegistryValue value);
  RegistryStatus DeleteValue(std::u16string_view keyPath, std::u16string_view name);
  // Deletes the named values in one change (one write of the file); names the key
  // lacks are passed over. Fails with ENOENT only when the key does not exist.
  RegistryStatus DeleteValues(std::u16string_view keyPath, const std::vector<std::u16string>& names);
  // Deletes the key with all its values and subkeys; the root cannot be deleted.
  RegistryStatus DeleteKey(std::u16string_view keyPath);

 private:
  struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
  };
  class LockFile;
  template <class Mutation>
  RegistryStatus Change(Mutation mutation);

  void RefreshLocked();
  void LoadLocked();
  RegistryStatus OpenLockLocked(LockFile& lock);
  RegistryStatus KeepDamagedCopyLocked();
  RegistryStatus WriteLocked(const std::string& text);
  RegistryStatus Failure(int code, const std::string& context) const;
  static std::optional<FileIdentity> IdentityOf(const std::string& path, int* error);

  std::mutex mutex_;
  const std::string filePath_;
  const std::string directory_;
  const mode_t directoryMode_;
  RegistryKeyNode root_;
  // Empty until the file was read successfully, and after a failed write.
  std::optional<FileIdentity> identity_;
  int readError_ = 0;
  // The file as read, kept while it had skipped lines.
  std::string damagedText_;
};

}  // namespace tarvolex::platform
