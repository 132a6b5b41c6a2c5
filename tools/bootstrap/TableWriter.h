// The generated source text of a grammar's built-in tables.
#pragma once

#include <string>

#include "tools/bootstrap/BootstrapGrammar.h"
#include "tools/bootstrap/TableCompiler.h"

namespace tarvolex::bootstrap {

// The file builtin/<stem>Tables.inc: the two tables as constant arrays
// kLexerTable and kDfaTable, 16 values a line. The same tables always give the
// same text (no dates, no paths of the machine).
std::string FormatTables(const std::string& folder, const std::string& stem, const CompiledTables& tables);
inline std::string FormatTables(const BootstrapGrammar& grammar, const CompiledTables& tables) {
  return FormatTables(grammar.folder, grammar.stem, tables);
}

}  // namespace tarvolex::bootstrap
