#include "platform/File.h"

#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

namespace tarvolex::platform {
namespace {

// strerror_r comes in a GNU form (returns the text) and a POSIX form (fills the buffer).
[[maybe_unused]] const char* ErrorTextOf(int result, const char* buffer) {
  return result == 0 ? buffer : "Unknown error";
}
[[maybe_unused]] const char* ErrorTextOf(const char* result, const char*) { return result; }

bool Fail(std::string& errorText, int errorNumber) {
  errorText = SystemErrorText(errorNumber);
  return false;
}


std::string TemporarySuffix() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t value = generator();
  std::string suffix;
  for (int i = 0; i < 12; ++i, value >>= 4) suffix.push_back(kDigits[value & 0xF]);
  return suffix;
}

}  // namespace

std::string SystemErrorText(int errorNumber) {
  char buffer[kMaxErrorTextLength + 1] = {};
  std::string text = ErrorTextOf(strerror_r(errorNumber, buffer, sizeof buffer), buffer);
  if (text.size() > kMaxErrorTextLength) {
    std::size_t cut = kMaxErrorTextLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return text;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& errorText,
                   std::size_t maxSize) {
  // Opened without blocking so that a pipe without a writer reads as empty instead of
  // hanging; blocking reads are restored right after.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) return Fail(errorText, errno);
  struct stat status;
  if (::fstat(file.get(), &status) != 0) return Fail(errorText, errno);
  if (S_ISDIR(status.st_mode)) return Fail(errorText, EISDIR);
  // A device is no file to read whole: /dev/zero never ends, and a terminal would wait.
  if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) return Fail(errorText, EINVAL);
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > maxSize) return Fail(errorText, EFBIG);

  std::vector<unsigned char> content;
  // One byte beyond the reported size, so the end of file is seen without regrowing.
  content.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) {
      if (used > maxSize) return Fail(errorText, EFBIG);
      content.resize(std::min(maxSize + 1, used * 2 + 4096));
    }
    const ssize_t got = ::read(file.get(), content.data() + used, content.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) break;  // a pipe without data
      return Fail(errorText, errno);
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > maxSize) return Fail(errorText, EFBIG);
  content.resize(used);
  bytes = std::move(content);
  return true;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string& errorText,
                         int* errorNumberOut) {
  auto fail = [&](int number) {
    if (errorNumberOut != nullptr) *errorNumberOut = number;
    return Fail(errorText, number);
  };
  std::string target = path;
  struct stat status;
  if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  bool exists = false;
  mode_t mode = 0;
  if (::stat(target.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return fail(EISDIR);
    // The rename would put a plain file in place of a pipe or a device node (/dev/null).
    if (!S_ISREG(status.st_mode)) return fail(EINVAL);
    if (::access(target.c_str(), W_OK) != 0) return fail(errno);
    exists = true;
    mode = status.st_mode & 07777;
  }

  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder + "/." + name + ".tmp" + TemporarySuffix();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail(errno);
  }
  if (fd < 0) return fail(EEXIST);

  FileDescriptor file(fd);
  int errorNumber = WriteAll(fd, data, size);
  bool written = errorNumber == 0;
  if (written && exists && ::fchmod(fd, mode) != 0) written = (errorNumber = errno, false);
  if (written && ::fsync(fd) != 0) written = (errorNumber = errno, false);
  if (file.Close() != 0 && written) written = (errorNumber = errno, false);
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) written = (errorNumber = errno, false);
  if (!written) {
    ::unlink(temporary.c_str());
    return fail(errorNumber);
  }
  // Makes the rename itself durable; a folder that cannot be opened only loses that.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

}  // namespace tarvolex::platform
