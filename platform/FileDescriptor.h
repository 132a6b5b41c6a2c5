// An owned POSIX file descriptor and a write loop over short writes, shared by the
// platform's file and registry code.
#pragma once

#include <cerrno>
#include <cstddef>

#include <unistd.h>

namespace tarvolex::platform {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }

  int get() const { return fd_; }
  void reset(int fd) {
    Close();
    fd_ = fd;
  }
  // Closes now and reports the result, since a delayed write error may surface here.
  int Close() {
    const int result = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Writes all size bytes, retrying short and interrupted writes; 0 or the errno value.
inline int WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace tarvolex::platform
