// Compiles one bootstrap grammar into its stored lexer and parse tables.
#pragma once

#include <string>
#include <vector>

#include "tools/bootstrap/BootstrapGrammar.h"

namespace tarvolex::bootstrap {

struct CompiledTables {
  std::vector<int> lexer;
  std::vector<int> dfa;
  int tokenCount = 0;
  int productionCount = 0;
  int stateCount = 0;
};

// Builds the grammar model, the LALR(1) automaton, the parse table and the
// lexer of the grammar's own token objects, and stores both tables. False
// with a reason when the grammar does not compile cleanly: any diagnostic
// (a conflict included), or a production or state count other than the one
// the grammar expects. Uses (and empties) the process-wide message queue.
[[nodiscard]] bool CompileBootstrapGrammar(const BootstrapGrammar& grammar, CompiledTables& tables,
                                           std::string& error);

}  // namespace tarvolex::bootstrap
