/*
 * Wraps POSIX file calls for the environment, taking QString paths, passing them on as UTF-8 and
 * turning errno values into false results or message texts. Copying is the longest path:
 * CopyFileTo checks both ends, CopyContent fills a temporary file beside the target, and PlaceCopy
 * moves it into place as the last step. The program-folder functions read /proc/self, with the
 * running program's file as the fallback when the command line gives no usable folder.
 */
#include "ide/text/FileUtils.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/TextFile.h"
#include "ide/text/PathUtils.h"

namespace tarvolex::ide {
namespace {

QByteArray NativePath(const QString& path) { return path.toUtf8(); }

void SetError(QString* errorText, int errorNumber) {
  if (errorText) *errorText = detail::SystemErrorText(errorNumber);
}

// Owns one file descriptor and closes it on every return path. It cannot be copied, since two
// owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int get() const { return fd_; }
  // The result is handed back because close can report a write error that came late. Setting fd_
  // to -1 makes a second call, such as the destructor's, do nothing and return 0.
  int Close() {
    const int result = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// 0 or the errno value of the first failing read or write.
int CopyContent(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    const char* data = buffer.data();
    std::size_t left = static_cast<std::size_t>(got);
    while (left > 0) {
      const ssize_t put = ::write(to, data, left);
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // A write may take only part of the data: of 65536 bytes read, a write of 40000 leaves 25536
      // for the next round.
      data += put;
      left -= static_cast<std::size_t>(put);
    }
  }
}

// Moves the finished copy to the target; without overwrite an existing target is kept.
int PlaceCopy(const QByteArray& temporary, const QByteArray& target, bool overwrite) {
  if (overwrite) return ::rename(temporary.constData(), target.constData()) == 0 ? 0 : errno;
  // The system checks for an existing target and renames in one step, so a target that appeared
  // after CopyFileTo's own check is still kept and gives EEXIST.
  if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace rename: a hard link fails on an existing target.
  if (::link(temporary.constData(), target.constData()) != 0) return errno;
  ::unlink(temporary.constData());
  return 0;
}

// Arguments in this file are separated by zero bytes, so the text before the first one is the
// program name. An unreadable file gives an empty string.
std::string ReadCommandLineProgram() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return content.substr(0, content.find('\0'));
}

}  // namespace

namespace detail {

bool IsDirectoryAfterStatError(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV: return false;
    default: return true;
  }
}

QString SystemErrorText(int errorNumber) {
  return QString::fromLocal8Bit(std::strerror(errorNumber)).left(kMaxSystemErrorTextLength);
}

}  // namespace detail

bool IsDirectory(const QString& path) {
  struct stat status {};
  if (::stat(NativePath(path).constData(), &status) == 0) return S_ISDIR(status.st_mode);
  return detail::IsDirectoryAfterStatError(errno);
}

bool FileExists(const QString& path) {
  QString name = path;
  while (name.startsWith(u'"')) name.remove(0, 1);
  while (name.endsWith(u'"')) name.chop(1);
  if (name.isEmpty()) return false;
  struct stat status {};
  // lstat looks at the link itself, which is why a dangling link counts as existing; stat would
  // follow it and fail.
  return ::lstat(NativePath(name).constData(), &status) == 0;
}

bool IsSameFileOnDisk(const QString& first, const QString& second) {
  struct stat one {};
  struct stat other {};
  if (first.isEmpty() || second.isEmpty()) return false;
  if (::stat(NativePath(first).constData(), &one) != 0 || ::stat(NativePath(second).constData(), &other) != 0)
    return false;
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool CreateDirectoryTree(const QString& path) {
  QStringList levels;
  SplitFolderChain(path, levels);
  for (const QString& level : levels) {
    if (IsDirectory(level)) continue;
    // Another process may create the level between the check and mkdir, so EEXIST is accepted when
    // a folder is there now. errno is tested first because IsDirectory may change it.
    if (::mkdir(NativePath(level).constData(), 0777) != 0 && !(errno == EEXIST && IsDirectory(level))) return false;
  }
  return true;
}

bool CopyFileTo(const QString& source, const QString& target, bool overwrite, QString* errorText) {
  const QByteArray from = NativePath(source);
  const QByteArray to = NativePath(target);
  Descriptor input(::open(from.constData(), O_RDONLY | O_CLOEXEC));
  struct stat sourceStatus {};
  // When open fails, fstat is not called, so errno still holds the reason from open.
  if (input.get() < 0 || ::fstat(input.get(), &sourceStatus) != 0) {
    SetError(errorText, errno);
    return false;
  }
  if (!S_ISREG(sourceStatus.st_mode)) {
    SetError(errorText, S_ISDIR(sourceStatus.st_mode) ? EISDIR : EINVAL);
    return false;
  }
  struct stat targetStatus {};
  if (::stat(to.constData(), &targetStatus) == 0) {
    if (!overwrite) {
      SetError(errorText, EEXIST);
      return false;
    }
    // Compared by device and inode, so a link or another spelling of the source is caught as well.
    if (targetStatus.st_dev == sourceStatus.st_dev && targetStatus.st_ino == sourceStatus.st_ino) {
      SetError(errorText, EINVAL);
      return false;
    }
  }
  // The temporary file sits in the target's folder because rename cannot cross file systems.
  // mkostemp replaces the six X characters in place, so this array then holds the real name.
  QByteArray temporary = to + ".tarvo-XXXXXX";
  Descriptor output(::mkostemp(temporary.data(), O_CLOEXEC));
  if (output.get() < 0) {
    SetError(errorText, errno);
    return false;
  }
  int error = CopyContent(input.get(), output.get());
  // mkostemp creates the file for its owner alone, so the source's permissions are set explicitly.
  // The mask 07777 drops the file type bits: 0100644 becomes 0644.
  if (!error && ::fchmod(output.get(), sourceStatus.st_mode & 07777) != 0) error = errno;
  // Closed before the file is put in place, so that a late write error stops the copy while the
  // old target is still there. An earlier error is kept in preference to this one.
  if (output.Close() != 0 && !error) error = errno;
  if (!error) error = PlaceCopy(temporary, to, overwrite);
  if (error) {
    ::unlink(temporary.constData());
    SetError(errorText, error);
    return false;
  }
  return true;
}

bool TryCreateFile(const QString& path, QString& errorText) {
  Descriptor file(::open(NativePath(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.get() < 0 || file.Close() != 0) {
    errorText = detail::SystemErrorText(errno);
    return false;
  }
  return true;
}

bool ReadTextFileAnsi(const QString& path, QString& text, QString& errorText) {
  std::u16string content;
  std::u16string error;
  int codePage = -1;
  bool signatureFound = false;
  if (!ReadTextFile(path.toStdU16String(), content, error, codePage, 0, signatureFound, true)) {
    errorText = QString::fromStdU16String(error);
    return false;
  }
  text = QString::fromStdU16String(content);
  return true;
}

QString GetModuleFolder() {
  std::vector<char> buffer(512);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return QString();
    // readlink cuts a long path without an error and adds no zero byte. A length equal to the
    // buffer size may therefore be a cut path: 512 of 512 leads to another try with 1024.
    if (static_cast<std::size_t>(length) < buffer.size())
      return GetFolderPart(QString::fromUtf8(buffer.data(), static_cast<qsizetype>(length)));
    buffer.resize(buffer.size() * 2);
  }
}

QString GetProgramFolderFromCommandLine() {
  const QString program = QString::fromUtf8(ReadCommandLineProgram());
  if (program.isEmpty()) return QString();
  if (!program.contains(kPathSeparator)) return GetModuleFolder();
  QString folder = GetFolderPart(program).trimmed();
  // A name such as "bin/tool" is relative, so its folder is joined to the current folder as it is
  // at the time of this call.
  if (!folder.startsWith(kPathSeparator)) {
    std::vector<char> current(4096);
    while (!::getcwd(current.data(), current.size())) {
      if (errno != ERANGE) return GetModuleFolder();
      current.resize(current.size() * 2);
    }
    folder = MakeAbsolutePath(QString::fromUtf8(current.data()), folder);
  }
  return EnsureTrailingBackslash(folder);
}

QString GetTimeStamp() { return GetTimeStamp(QDateTime::currentDateTime()); }

QString GetTimeStamp(const QDateTime& localTime) {
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
  if (!localTime.isValid()) return QString();
  const QDate date = localTime.date();
  const QTime time = localTime.time();
  // Pads to two digits, so 9 becomes "09"; the year is written without padding.
  const auto two = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
  return two(time.hour()) + u':' + two(time.minute()) + u':' + two(time.second()) + QStringLiteral(",  ") +
         two(date.day()) + u' ' + QString::fromLatin1(kMonths[date.month() - 1]) + u' ' + QString::number(date.year());
}

}  // namespace tarvolex::ide
