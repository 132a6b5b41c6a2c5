// Compiles a grammar file of the repository with the engine's own compiler
// into its stored lexer and parse tables (the built-in parsers that come after
// the stage-0 grammars).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/bootstrap/TableCompiler.h"

namespace tarvolex::bootstrap {

// A built-in grammar kept only as a grammar file: <folder>/<stem>.grm, whose
// tables go to <folder>/builtin/<stem>Tables.inc.
struct GrammarFile {
  std::string stem;
  std::string folder;
};

// Every grammar file the tool compiles with the engine, in the order it
// writes them.
std::vector<GrammarFile> AllGrammarFiles();

// Reads the file (UTF-8) under sourceDir and compiles it through CYaccParser,
// then builds the lexer and fills the parse table as a grammar build does.
// False with a reason when the file cannot be read or does not compile
// without any diagnostic. Uses (and empties) the process-wide message queue.
[[nodiscard]] bool CompileGrammarFile(const std::filesystem::path& sourceDir, const GrammarFile& grammar,
                                      CompiledTables& tables, std::string& error);

}  // namespace tarvolex::bootstrap
