#include "ide/text/ProcessRunner.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace tarvolex::ide {
namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

class Pipe {
 public:
  Pipe() { ok_ = ::pipe2(fds_, O_CLOEXEC) == 0; }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  bool ok() const { return ok_; }
  int read() const { return fds_[0]; }
  int write() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fds_[2] = {-1, -1};
  bool ok_ = false;
};

// Reads exactly size bytes unless the other end closes first; the count read.
std::size_t ReadFully(int fd, void* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, static_cast<char*>(data) + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// Async-signal-safe write of a small record, for use between fork and exec.
void WriteRecord(int fd, const void* data, std::size_t size) {
  while (::write(fd, data, size) < 0 && errno == EINTR) {
  }
}

bool IsExecutableFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The file to execute, or the errno value for a program that cannot be found.
int ResolveProgram(const std::string& program, std::string& path) {
  if (program.empty()) return ENOENT;
  if (program.find('/') != std::string::npos) {
    path = program;
    return 0;
  }
  const char* variable = std::getenv("PATH");
  const std::string folders = variable && *variable ? variable : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = folders.find(':', start);
    std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (folder.empty()) folder.assign(1, '.');  // an empty entry is the current folder
    std::string candidate = std::move(folder);
    candidate.append(1, '/').append(program);
    if (IsExecutableFile(candidate)) {
      path = candidate;
      return 0;
    }
    if (end == std::string::npos) return ENOENT;
    start = end + 1;
  }
}

// What the intermediate process reports: the program's process id, or why fork failed.
struct StartReport {
  pid_t pid = -1;
  int error = 0;
};

// Note "Detached start": the program is started by a short-lived intermediate process and
// so becomes a child of the system's reaper, never a zombie of ours. The intermediate
// stays until this process holds a pidfd of the program (the program's id cannot be
// reused while the intermediate has not reaped it), then exits; the wait is a poll on
// that pidfd (a kernel without pidfds gives no wait). Between fork and exec only
// async-signal-safe calls are made: everything the children need is prepared before the
// first fork.
int StartDetached(const std::string& path, const std::vector<std::string>& arguments, int timeoutMilliseconds) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const long openMax = ::sysconf(_SC_OPEN_MAX);
  const int descriptorLimit = openMax > 0 && openMax < 65536 ? static_cast<int>(openMax) : 65536;

  Pipe report;     // intermediate -> parent: StartReport
  Pipe execution;  // program -> parent: errno of a failed exec; closed by a good exec
  Pipe release;    // parent -> intermediate: closed when the intermediate may exit
  if (!report.ok() || !execution.ok() || !release.ok()) return errno;

  const pid_t intermediate = ::fork();
  if (intermediate < 0) return errno;
  if (intermediate == 0) {
    ::close(release.write());
    const pid_t program = ::fork();
    if (program == 0) {
      // No descriptor but the standard three passes to the program.
      if (::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) != 0)
        for (int fd = 3; fd < descriptorLimit; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      struct sigaction standard {};
      standard.sa_handler = SIG_DFL;
      ::sigaction(SIGPIPE, &standard, nullptr);
      ::execve(path.c_str(), argv.data(), environ);
      const int error = errno;
      WriteRecord(execution.write(), &error, sizeof error);
      ::_exit(127);
    }
    const StartReport started{program, program < 0 ? errno : 0};
    ::close(execution.write());
    WriteRecord(report.write(), &started, sizeof started);
    char byte;
    while (::read(release.read(), &byte, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
  }

  report.CloseWrite();
  execution.CloseWrite();
  release.CloseRead();
  StartReport started;
  int error = 0;
  if (ReadFully(report.read(), &started, sizeof started) != sizeof started)
    error = ECHILD;
  else if (started.pid < 0)
    error = started.error;
  else if (ReadFully(execution.read(), &error, sizeof error) != sizeof error)
    error = 0;  // the exec closed the pipe: the program runs
  int pidfd = -1;
  if (!error) pidfd = static_cast<int>(::syscall(SYS_pidfd_open, started.pid, 0));
  release.CloseWrite();
  while (::waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (error || pidfd < 0) return error;

  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd ended{pidfd, POLLIN, 0};
    const int ready = ::poll(&ended, 1, static_cast<int>(std::max<long long>(left, 0)));
    if (ready >= 0 || errno != EINTR) break;
  }
  ::close(pidfd);
  return 0;
}

}  // namespace

QStringList SplitArgumentText(const QString& text) {
  QStringList arguments;
  qsizetype i = 0;
  const qsizetype size = text.size();
  for (;;) {
    while (i < size && IsBlank(text[i])) ++i;
    if (i >= size) break;
    QString argument;
    bool quoted = false;
    while (i < size && (quoted || !IsBlank(text[i]))) {
      if (text[i] == u'\\') {
        qsizetype backslashes = 0;
        while (i < size && text[i] == u'\\') {
          ++backslashes;
          ++i;
        }
        if (i < size && text[i] == u'"') {
          argument += QString(backslashes / 2, u'\\');
          if (backslashes % 2) {
            argument += u'"';
            ++i;
          }
        } else {
          argument += QString(backslashes, u'\\');
        }
        continue;
      }
      if (text[i] == u'"') {
        if (quoted && i + 1 < size && text[i + 1] == u'"') {
          argument += u'"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
        continue;
      }
      argument += text[i++];
    }
    arguments.append(argument);
  }
  return arguments;
}

int RunProcessAndWait(const QString& program, const QString& arguments, int timeoutSeconds) {
  QString name = program.trimmed();
  if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
  std::string path;
  if (const int error = ResolveProgram(name.toStdString(), path)) return error;
  std::vector<std::string> argv{name.toStdString()};
  for (const QString& argument : SplitArgumentText(arguments)) argv.push_back(argument.toStdString());
  const int seconds = timeoutSeconds < 0 ? 0 : std::min(timeoutSeconds, 0x7FFFFFFF / 1000);
  return StartDetached(path, argv, seconds * 1000);
}

}  // namespace tarvolex::ide
