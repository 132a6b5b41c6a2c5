// Project files through CProjectInfoHelper. The bytes are a file on disk, read as the
// environment opens a project (a failed read only has to end). A project that reads has
// its roles inside its file list, and the record written again reads back into the same
// record (paths compared as the controller resolves them; the grammar entry carries no
// batch flag), which writes the same file again.
#include <unistd.h>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "ide/project/ProjectInfoHelper.h"
#include "ide/text/PathUtils.h"

using namespace tarvolex;
using namespace tarvolex::ide;

namespace {

// One folder per process, holding the input and the rewritten file; removed at exit.
char g_folder[] = "/tmp/fuzz-project-XXXXXX";

void RemoveFolder() {
  const std::string folder = g_folder;
  for (const char* name : {"/input.vproj", "/written.vproj"}) std::remove((folder + name).c_str());
  ::rmdir(folder.c_str());
}

const QString& Folder() {
  static const QString folder = [] {
    if (!::mkdtemp(g_folder)) std::abort();
    std::atexit(RemoveFolder);
    return QString::fromUtf8(g_folder) + u'/';
  }();
  return folder;
}

bool WriteBytes(const QString& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.toUtf8().constData(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

std::string ReadBytes(const QString& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.toUtf8().constData(), "rb");
  if (!file) return bytes;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

bool InRange(int index, const ProjectInfo& info) {
  return index == -1 || (index >= 0 && index < static_cast<int>(info.files.size()));
}

bool SameRecord(const ProjectInfo& a, const ProjectInfo& b) {
  if (a.name != b.name || a.codePage != b.codePage || a.files.size() != b.files.size() ||
      a.grammarIndex != b.grammarIndex || a.activeTestIndex != b.activeTestIndex)
    return false;
  for (std::size_t i = 0; i < a.files.size(); ++i) {
    const TestFileInfo& x = a.files[i];
    const TestFileInfo& y = b.files[i];
    const bool grammar = static_cast<int>(i) == a.grammarIndex;
    if (MakeAbsolutePath(Folder(), x.path) != MakeAbsolutePath(Folder(), y.path) ||
        !(x.breakpoints == y.breakpoints) || x.codePage != y.codePage || x.window != y.window ||
        (!grammar && x.batch != y.batch))
      return false;
  }
  return a.cppTarget == b.cppTarget && a.csTarget == b.csTarget && a.javaTarget == b.javaTarget &&
         a.vbTarget == b.vbTarget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString input = Folder() + QStringLiteral("input.vproj");
  const QString written = Folder() + QStringLiteral("written.vproj");
  if (!WriteBytes(input, data, size)) return 0;

  CProjectInfoHelper helper;
  ProjectInfo first;
  first.files.resize(3);
  first.grammarIndex = 2;
  if (!helper.ReadProjectFile(input, first)) return 0;
  FUZZ_CHECK(InRange(first.grammarIndex, first) && InRange(first.activeTestIndex, first),
             "the roles of a project read point into its file list");
  FUZZ_CHECK(first.grammarIndex == -1 || first.grammarIndex != first.activeTestIndex,
             "one entry holds one role");

  FUZZ_CHECK(helper.WriteProjectFile(written, first), "a project read is written again");
  ProjectInfo second;
  FUZZ_CHECK(helper.ReadProjectFile(written, second), "a written project reads again");
  FUZZ_CHECK(SameRecord(first, second), "a written project reads back into the same record");
  const std::string bytes = ReadBytes(written);
  FUZZ_CHECK(helper.WriteProjectFile(written, second), "a project read back is written again");
  FUZZ_CHECK(ReadBytes(written) == bytes, "a project read back writes the same file");
  return 0;
}
