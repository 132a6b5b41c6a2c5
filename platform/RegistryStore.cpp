/*
 * Keeps the tree of one hive file in memory and serves reads and changes from it. A read takes the
 * mutex, compares the file's identity with the recorded one, reloads on a difference and copies
 * its answer out. Changes run through Change, which takes the mutex and then the file lock,
 * reloads, applies the mutation and replaces the file. ForFile hands out one shared store per
 * path, so threads of a process meet at the same mutex. Methods ending in Locked expect that mutex
 * to be held.
 */
#include "platform/RegistryStore.h"

#include "platform/File.h"
#include "platform/FileDescriptor.h"
#include "platform/RegistryFormat.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvolex::platform {
namespace {

// A hive larger than this is not a settings file; it is treated as unreadable
// rather than read into memory.
constexpr off_t kMaxHiveFileSize = 64 * 1024 * 1024;
// Limits the search for a free file name in KeepDamagedCopyLocked.
constexpr int kMaxDamagedCopies = 999;

// Gives "." for a bare name and "/" for a name directly below the root. Both are their own
// parents, which ends the recursion in MakeDirectories.
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  struct passwd entry;
  struct passwd* found = nullptr;
  // Holds the strings that entry points to, so pw_dir must be copied into the returned string
  // before this function ends.
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_dir != nullptr)
    return found->pw_dir;
  return {};
}

// mkdir -p; returns 0 or an errno value.
int MakeDirectories(const std::string& directory, mode_t mode) {
  struct stat info;
  if (stat(directory.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
  std::string parent = DirectoryOf(directory);
  if (parent != directory) {
    if (int error = MakeDirectories(parent, mode); error != 0) return error;
  }
  // EEXIST means that someone else made the folder after the stat above.
  if (mkdir(directory.c_str(), mode) == 0 || errno == EEXIST) return 0;
  return errno;
}

// Reads until end of file instead of relying on a size taken beforehand. The limit is tested
// before appending, so a file of exactly kMaxHiveFileSize bytes still passes and a larger one
// gives EFBIG.
int ReadAll(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (count == 0) return 0;
    if (bytes.size() + static_cast<std::size_t>(count) > static_cast<std::size_t>(kMaxHiveFileSize)) return EFBIG;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}


RegistryStatus Missing(const char* what, std::u16string_view name) {
  std::u16string message = DecodeUtf8Lossy(what);
  message += u": ";
  message += name;
  return {ENOENT, std::move(message)};
}

}  // namespace

// Holds the hive's advisory lock until destroyed.
class RegistryStore::LockFile {
 public:
  // Closing this descriptor drops the flock lock; the lock file itself stays on disk.
  FileDescriptor fd;
};

// TARVOLEX_REGISTRY_DIR moves both hives. Otherwise the machine hive has a fixed place, and the
// user hive follows XDG_CONFIG_HOME, then the home folder: with XDG_CONFIG_HOME=/x it is
// /x/tarvolex/user.reg. A relative XDG_CONFIG_HOME is ignored. An empty result means no home
// folder was found; loading and locking turn it into ENOENT.
std::string RegistryStore::HiveFilePath(RegistryHive hive) {
  const bool user = hive == RegistryHive::CurrentUser;
  const char* fileName = user ? "user.reg" : "machine.reg";
  if (const char* moved = std::getenv("TARVOLEX_REGISTRY_DIR"); moved != nullptr && moved[0] != '\0')
    return std::string(moved) + "/" + fileName;
  if (!user) return std::string("/etc/xdg/tarvolex/") + fileName;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
    return std::string(config) + "/tarvolex/" + fileName;
  std::string home = HomeFolder();
  if (home.empty()) return {};
  return home + "/.config/tarvolex/" + fileName;
}

std::shared_ptr<RegistryStore> RegistryStore::ForHive(RegistryHive hive) {
  // A user's settings folder is private to them; the machine folder is read by all.
  return ForFile(HiveFilePath(hive), hive == RegistryHive::CurrentUser ? 0700 : 0755);
}

// Stores are told apart by the path as spelled, so two spellings of one file give two stores. The
// directoryMode of a later caller has no effect while the store lives.
std::shared_ptr<RegistryStore> RegistryStore::ForFile(const std::string& filePath, mode_t directoryMode) {
  static std::mutex storesMutex;
  // Weak pointers, so that the map does not keep a store alive after its last user.
  static std::map<std::string, std::weak_ptr<RegistryStore>> stores;
  std::lock_guard<std::mutex> guard(storesMutex);
  std::weak_ptr<RegistryStore>& slot = stores[filePath];
  std::shared_ptr<RegistryStore> store = slot.lock();
  if (!store) {
    store = std::make_shared<RegistryStore>(filePath, directoryMode);
    // The local pointer keeps this entry from counting as expired in the sweep below.
    slot = store;
  }
  // Forget the entries of stores nobody uses any more.
  std::erase_if(stores, [](const auto& entry) { return entry.second.expired(); });
  return store;
}

// The parameter is already moved from when directory_ is computed, so that reads the member;
// filePath_ must therefore be declared before directory_.
RegistryStore::RegistryStore(std::string filePath, mode_t directoryMode)
    : filePath_(std::move(filePath)), directory_(DirectoryOf(filePath_)), directoryMode_(directoryMode) {}

RegistryStatus RegistryStore::Failure(int code, const std::string& context) const {
  std::string message = filePath_.empty() ? std::string("registry hive: no home folder") : filePath_;
  if (!context.empty()) message += ": " + context;
  message += ": " + SystemErrorText(code);
  return {code, DecodeUtf8Lossy(message)};
}

// A missing file is a valid identity (exists stays false), not an error, so a hive that is not
// there yet can be remembered as such. Only other stat failures set *error and give nullopt.
std::optional<RegistryStore::FileIdentity> RegistryStore::IdentityOf(const std::string& path, int* error) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return FileIdentity{};
    *error = errno;
    return std::nullopt;
  }
  FileIdentity identity;
  identity.exists = true;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  identity.size = info.st_size;
  identity.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  // The change time also shows an edit that put the size and modification time back.
  identity.changedNs = static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec;
  return identity;
}

void RegistryStore::RefreshLocked() {
  // Without a recorded identity there is nothing to compare, so the hive is loaded again on each
  // access.
  if (identity_) {
    int error = 0;
    std::optional<FileIdentity> now = IdentityOf(filePath_, &error);
    if (now && *now == *identity_) return;
  }
  LoadLocked();
}

void RegistryStore::LoadLocked() {
  // Everything is cleared first, so that an early return leaves an empty tree and no recorded
  // identity.
  root_ = RegistryKeyNode();
  identity_.reset();
  damagedText_.clear();
  readError_ = 0;
  if (filePath_.empty()) {
    readError_ = ENOENT;
    return;
  }
  FileDescriptor fd(open(filePath_.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) {
      // No file is an empty hive without an error; reads need no reload until a file appears.
      identity_ = FileIdentity{};
    } else {
      readError_ = errno;
    }
    return;
  }
  std::string text;
  if (int error = ReadAll(fd.get(), text); error != 0) {
    // With identity_ left empty the next access tries again. Until then reads find nothing, and
    // Change refuses to write.
    readError_ = error;
    return;
  }
  // The identity is taken after reading: a file replaced meanwhile is read again next time.
  int error = 0;
  std::optional<FileIdentity> identity = IdentityOf(filePath_, &error);
  RegistryParseResult parsed = ParseRegistryText(text);
  root_ = std::move(parsed.root);
  // Skipped lines are not in the tree, so the next write would lose them; the raw text is kept for
  // KeepDamagedCopyLocked.
  if (!parsed.skippedLines.empty()) damagedText_ = std::move(text);
  identity_ = identity;
}

// Only opens the lock file; the lock itself is taken in Change. That lets CheckWritable try these
// steps without waiting for another process.
RegistryStatus RegistryStore::OpenLockLocked(LockFile& lock) {
  if (filePath_.empty()) return Failure(ENOENT, {});
  if (int error = MakeDirectories(directory_, directoryMode_); error != 0) return Failure(error, "cannot create folder");
  if (access(directory_.c_str(), W_OK) != 0) return Failure(errno, "folder not writable");
  // A separate file, because the hive is replaced by a rename: a lock on the hive would stay with
  // the old file.
  std::string lockPath = filePath_ + ".lock";
  lock.fd.reset(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (lock.fd.get() < 0) return Failure(errno, "cannot open lock file");
  return {};
}

// A successful check leaves traces: the missing folders and the lock file are created.
RegistryStatus RegistryStore::CheckWritable() {
  std::lock_guard<std::mutex> guard(mutex_);
  LockFile lock;
  return OpenLockLocked(lock);
}

RegistryStatus RegistryStore::KeepDamagedCopyLocked() {
  for (int number = 1; number <= kMaxDamagedCopies; ++number) {
    std::string copyPath = filePath_ + ".corrupt-" + std::to_string(number);
    // O_EXCL tests for the name and claims it in one step, so an earlier copy cannot be
    // overwritten.
    FileDescriptor fd(open(copyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;
      return Failure(errno, "cannot keep a copy of the damaged hive");
    }
    int error = WriteAll(fd.get(), damagedText_.data(), damagedText_.size());
    if (error == 0 && fsync(fd.get()) != 0) error = errno;
    if (fd.Close() != 0 && error == 0) error = errno;
    if (error != 0) {
      // A partial copy is removed, so it neither uses up a number nor passes for a full one.
      unlink(copyPath.c_str());
      return Failure(error, "cannot keep a copy of the damaged hive");
    }
    return {};
  }
  // Ends the change before the damaged hive is overwritten without a copy.
  return Failure(EEXIST, "too many copies of damaged hives");
}

RegistryStatus RegistryStore::WriteLocked(const std::string& text) {
  std::string errorText;
  int error = 0;
  if (!WriteFileAtomically(filePath_, text.data(), text.size(), errorText, &error)) return Failure(error, "cannot write");
  return {};
}

// The mutation gets the tree and a flag that it sets when it altered something. It must leave the
// tree untouched when it fails or leaves the flag false: Change then returns at once, and the tree
// goes on counting as the file's content.
template <class Mutation>
RegistryStatus RegistryStore::Change(Mutation mutation) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Declared after the guard and so destroyed before it: the file lock goes first, then the mutex.
  LockFile lock;
  if (RegistryStatus status = OpenLockLocked(lock); !status) return status;
  while (flock(lock.fd.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return Failure(errno, "cannot lock");
  }
  // Another process may have written since this one last looked.
  LoadLocked();
  // Going on with the empty tree of a failed load would replace the whole hive with just this
  // change.
  if (readError_ != 0) return Failure(readError_, "cannot read");
  bool changed = false;
  if (RegistryStatus status = mutation(root_, changed); !status || !changed) return status;
  if (!damagedText_.empty()) {
    if (RegistryStatus status = KeepDamagedCopyLocked(); !status) {
      identity_.reset();  // the tree in memory holds the unwritten change
      return status;
    }
  }
  RegistryStatus status = WriteLocked(FormatRegistryText(root_));
  // Cleared even after a failed write, since the reload that follows fills it again if the file is
  // still damaged.
  damagedText_.clear();
  int error = 0;
  // After a success the new identity spares a reload of our own write. After a failure nullopt
  // forces one, which throws away the unwritten change.
  identity_ = status ? IdentityOf(filePath_, &error) : std::nullopt;
  return status;
}

bool RegistryStore::KeyExists(std::u16string_view keyPath) {
  std::lock_guard<std::mutex> guard(mutex_);
  RefreshLocked();
  return root_.Find(SplitRegistryPath(keyPath)) != nullptr;
}

std::optional<RegistryValue> RegistryStore::GetValue(std::u16string_view keyPath, std::u16string_view name) {
  std::lock_guard<std::mutex> guard(mutex_);
  RefreshLocked();
  const RegistryKeyNode* key = root_.Find(SplitRegistryPath(keyPath));
  const RegistryValue* value = key != nullptr ? key->FindValue(name) : nullptr;
  if (value == nullptr) return std::nullopt;
  // A copy, because the pointer into the tree holds only while the mutex is held.
  return *value;
}

// Gives nullopt for a missing key and an empty list for a key without values.
std::optional<std::vector<RegistryValue>> RegistryStore::Values(std::u16string_view keyPath) {
  std::lock_guard<std::mutex> guard(mutex_);
  RefreshLocked();
  const RegistryKeyNode* key = root_.Find(SplitRegistryPath(keyPath));
  if (key == nullptr) return std::nullopt;
  return key->Values();
}

std::optional<std::vector<std::u16string>> RegistryStore::SubkeyNames(std::u16string_view keyPath) {
  std::lock_guard<std::mutex> guard(mutex_);
  RefreshLocked();
  const RegistryKeyNode* key = root_.Find(SplitRegistryPath(keyPath));
  if (key == nullptr) return std::nullopt;
  std::vector<std::u16string> names;
  for (const auto& [folded, subkey] : key->Subkeys()) names.push_back(subkey->Name());
  return names;
}

RegistryStatus RegistryStore::CreateKey(std::u16string_view keyPath) {
  std::vector<std::u16string> path = SplitRegistryPath(keyPath);
  return Change([&](RegistryKeyNode& root, bool& changed) {
    root.Create(path, &changed);
    return RegistryStatus{};
  });
}

// Does not create the key, so writing through an old handle cannot bring back a key deleted
// elsewhere.
RegistryStatus RegistryStore::SetValue(std::u16string_view keyPath, RegistryValue value) {
  std::vector<std::u16string> path = SplitRegistryPath(keyPath);
  return Change([&](RegistryKeyNode& root, bool& changed) {
    RegistryKeyNode* key = root.Find(path);
    if (key == nullptr) return Missing("registry key not found", keyPath);
    changed = key->SetValue(std::move(value));
    return RegistryStatus{};
  });
}

RegistryStatus RegistryStore::DeleteValue(std::u16string_view keyPath, std::u16string_view name) {
  std::vector<std::u16string> path = SplitRegistryPath(keyPath);
  return Change([&](RegistryKeyNode& root, bool& changed) {
    RegistryKeyNode* key = root.Find(path);
    if (key == nullptr) return Missing("registry key not found", keyPath);
    changed = key->DeleteValue(name);
    // A missing value is an error here, while DeleteValues passes over it.
    return changed ? RegistryStatus{} : Missing("registry value not found", name);
  });
}

RegistryStatus RegistryStore::DeleteValues(std::u16string_view keyPath, const std::vector<std::u16string>& names) {
  std::vector<std::u16string> path = SplitRegistryPath(keyPath);
  return Change([&](RegistryKeyNode& root, bool& changed) {
    RegistryKeyNode* key = root.Find(path);
    if (key == nullptr) return Missing("registry key not found", keyPath);
    // The deletion stands left of the ||; the other way round, the first success would skip the
    // remaining names.
    for (const std::u16string& name : names) changed = key->DeleteValue(name) || changed;
    return RegistryStatus{};
  });
}

RegistryStatus RegistryStore::DeleteKey(std::u16string_view keyPath) {
  std::vector<std::u16string> path = SplitRegistryPath(keyPath);
  if (path.empty()) return {EINVAL, u"the root of a registry hive cannot be deleted"};
  // Splits off the last component: for A\B\C the parent path is A\B and the leaf is C. A missing
  // parent and a missing leaf give the same error.
  std::u16string leaf = path.back();
  path.pop_back();
  return Change([&](RegistryKeyNode& root, bool& changed) {
    RegistryKeyNode* parent = root.Find(path);
    changed = parent != nullptr && parent->DeleteSubkey(leaf);
    return changed ? RegistryStatus{} : Missing("registry key not found", keyPath);
  });
}

}  // namespace tarvolex::platform
