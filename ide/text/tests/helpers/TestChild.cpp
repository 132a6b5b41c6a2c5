// The program the process-start tests run.
//   TestChild write <file> <arguments...>  writes each argument followed by a zero byte
//   TestChild hold <file> <fifo>            writes its process id, then reads the fifo until
//                                           its writers close it
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  std::ofstream out(argv[2], std::ios::binary);
  if (mode == "write") {
    for (int i = 3; i < argc; ++i) out.write(argv[i], static_cast<std::streamsize>(std::strlen(argv[i]) + 1));
    return out ? 0 : 1;
  }
  if (mode == "hold" && argc == 4) {
    out << ::getpid() << std::flush;
    out.close();
    const int fifo = ::open(argv[3], O_RDONLY);
    if (fifo < 0) return 1;
    char byte;
    while (::read(fifo, &byte, 1) > 0) {
    }
    ::close(fifo);
    return 0;
  }
  return 2;
}
