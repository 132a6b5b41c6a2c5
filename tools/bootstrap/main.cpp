// tarvo-bootstrap: compiles the engine's built-in grammars and writes their
// tables as generated sources. The first grammars (the grammar language and
// the token-expression languages) come from their definitions in code, since
// the engine reads grammar files with them; every later built-in grammar is
// compiled from its grammar file by the engine itself.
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
#include "tools/bootstrap/GrammarFileCompiler.h"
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

// Writes (or with check compares) one grammar's generated file; false on a
// difference or a failed write.
bool Emit(const std::filesystem::path& sourceDir, const std::string& folder, const std::string& stem,
          const CompiledTables& tables, bool check) {
  const std::string text = FormatTables(folder, stem, tables);
  const std::filesystem::path path = sourceDir / folder / "builtin" / (stem + "Tables.inc");
  std::string existing;
  const bool same = ReadFile(path, existing) && existing == text;
  if (check) {
    if (!same) {
      std::fprintf(stderr, "%s is out of date; run the build target regenerate-builtin-tables\n",
                   path.string().c_str());
      return false;
    }
  } else if (!same) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!WriteFile(path, text)) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return false;
    }
    std::printf("wrote %s (%d states)\n", path.string().c_str(), tables.stateCount);
  }
  return true;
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
  const auto wanted = [&stems](const std::string& stem) {
    return stems.empty() || std::find(stems.begin(), stems.end(), stem) != stems.end();
  };
  for (const BootstrapGrammar& grammar : AllBootstrapGrammars()) {
    if (!wanted(grammar.stem)) continue;
    ++matched;
    CompiledTables tables;
    std::string error;
    if (!CompileBootstrapGrammar(grammar, tables, error)) {
      std::fprintf(stderr, "%s: %s\n", grammar.stem.c_str(), error.c_str());
      status = 1;
      continue;
    }
    if (!Emit(sourceDir, grammar.folder, grammar.stem, tables, check)) status = 1;
  }
  for (const GrammarFile& grammar : AllGrammarFiles()) {
    if (!wanted(grammar.stem)) continue;
    ++matched;
    CompiledTables tables;
    std::string error;
    if (!CompileGrammarFile(sourceDir, grammar, tables, error)) {
      std::fprintf(stderr, "%s: %s\n", grammar.stem.c_str(), error.c_str());
      status = 1;
      continue;
    }
    if (!Emit(sourceDir, grammar.folder, grammar.stem, tables, check)) status = 1;
  }
  if (!stems.empty() && matched != stems.size()) {
    std::fprintf(stderr, "unknown grammar name\n");
    return 2;
  }
  return status;
}
