// The program the process-start tests run.
//   TestChild write <file> <arguments...>  writes each argument followed by a zero byte
//   TestChild descriptors <file>           writes the numbers of its open descriptors
//                                           above 2, one per line
//   TestChild hold <folder>                 runs until a file "release" appears in the folder
//                                           or the folder goes (60 seconds at most)
#include <dirent.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

int Hold(const std::string& folder) {
  const int watch = ::inotify_init1(IN_CLOEXEC);
  if (watch < 0) return 1;
  if (::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF) < 0)
    return 0;  // the folder is gone already
  const std::string release = folder + "/release";
  alignas(inotify_event) char events[4096];
  for (;;) {
    struct stat status {};
    if (::stat(release.c_str(), &status) == 0 || ::stat(folder.c_str(), &status) != 0) return 0;
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, 60000) <= 0) return 1;
    if (::read(watch, events, sizeof events) <= 0) return 1;
  }
}

int ListDescriptors(const char* file) {
  std::string list;  // taken before the output file adds a descriptor of its own
  DIR* folder = ::opendir("/proc/self/fd");
  if (!folder) return 1;
  while (const dirent* entry = ::readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    if (fd > 2 && fd != ::dirfd(folder)) list += std::to_string(fd) + '\n';
  }
  ::closedir(folder);
  std::ofstream(file) << list;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  if (mode == "write") {
    std::ofstream out(argv[2], std::ios::binary);
    for (int i = 3; i < argc; ++i) out.write(argv[i], static_cast<std::streamsize>(std::strlen(argv[i]) + 1));
    return out ? 0 : 1;
  }
  if (mode == "descriptors") return ListDescriptors(argv[2]);
  if (mode == "hold" && argc == 3) return Hold(argv[2]);
  return 2;
}
