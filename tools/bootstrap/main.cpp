// tarvo-bootstrap: compiles the engine's first built-in grammars from their
// definitions in code and writes their tables as generated sources.
//
//   tarvo-bootstrap --source-dir DIR [--check] [STEM...]
//
// Writes DIR/<folder>/builtin/<stem>Tables.inc for every grammar (or the ones
// named; the folder is the grammar's stage folder), leaving a
// file that is already up to date untouched. With --check nothing is written:
// the exit status is 1 when a file differs from what the grammar gives.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bootstrap/BootstrapGrammar.h"
#include "tools/bootstrap/TableCompiler.h"
#include "tools/bootstrap/TableWriter.h"

namespace {

using namespace tarvolex::bootstrap;

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Through a temporary file and a rename, so that a failed write leaves the old file.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) return false;
  }
  std::error_code failure;
  std::filesystem::rename(temporary, path, failure);
  return !failure;
}

int Usage() {
  std::fprintf(stderr, "usage: tarvo-bootstrap --source-dir DIR [--check] [STEM...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path sourceDir;
  bool check = false;
  std::vector<std::string> stems;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--source-dir" && i + 1 < argc) {
      sourceDir = argv[++i];
    } else if (argument == "--check") {
      check = true;
    } else if (!argument.empty() && argument[0] != '-') {
      stems.push_back(argument);
    } else {
      return Usage();
    }
  }
  if (sourceDir.empty()) return Usage();

  int status = 0;
  size_t matched = 0;
  for (const BootstrapGrammar& grammar : AllBootstrapGrammars()) {
    if (!stems.empty() && std::find(stems.begin(), stems.end(), grammar.stem) == stems.end()) continue;
    ++matched;
    CompiledTables tables;
    std::string error;
    if (!CompileBootstrapGrammar(grammar, tables, error)) {
      std::fprintf(stderr, "%s: %s\n", grammar.stem.c_str(), error.c_str());
      status = 1;
      continue;
    }
    const std::string text = FormatTables(grammar, tables);
    const std::filesystem::path path = sourceDir / grammar.folder / "builtin" / (grammar.stem + "Tables.inc");
    std::string existing;
    const bool same = ReadFile(path, existing) && existing == text;
    if (check) {
      if (!same) {
        std::fprintf(stderr, "%s is out of date; run the build target regenerate-builtin-tables\n",
                     path.string().c_str());
        status = 1;
      }
    } else if (!same) {
      if (!WriteFile(path, text)) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        status = 1;
        continue;
      }
      std::printf("wrote %s (%d states)\n", path.string().c_str(), tables.stateCount);
    }
  }
  if (!stems.empty() && matched != stems.size()) {
    std::fprintf(stderr, "unknown grammar name\n");
    return 2;
  }
  return status;
}
