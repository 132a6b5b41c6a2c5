// The grammars the stage-0 bootstrap compiles: each one's tokens (with the
// token objects made directly, since the expression reader itself runs on
// the tables produced here) and its rules, as the grammar file writes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/grammar/model/testing/GrammarBuilder.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex::bootstrap {

// One token declaration, in the grammar file's order.
struct BootstrapToken {
  std::u16string name;        // empty for an ignore token
  std::u16string expression;  // as written in the grammar file
  bool ignore = false;
  // The token tree the expression reader builds from the expression.
  std::function<Token*()> make;
};

// A grammar of the bootstrap. To add one: define its tokens and rules like
// the others in BootstrapGrammars.cpp and list it in AllBootstrapGrammars;
// the tool then writes <folder>/builtin/<stem>Tables.inc.
struct BootstrapGrammar {
  std::string stem;          // "TokenExpression": <folder>/<stem>.grm, <folder>/builtin/<stem>Tables.inc
  std::string folder;        // the grammar's stage folder, relative to the source root
  std::u16string startRule;
  std::vector<BootstrapToken> tokens;
  // Declares the rules in the grammar file's order (production numbers follow it).
  std::function<void(testing::GrammarBuilder&)> rules;
  int productionCount = 0;   // start production included
  int stateCount = 0;        // the LALR(1) automaton's
  bool keywordTokens = false;
};

BootstrapGrammar TokenExpressionGrammar();
BootstrapGrammar MacroReferenceGrammar();
BootstrapGrammar GrammarLanguageGrammar();
// Every grammar of the bootstrap, in the order the tool writes them.
std::vector<BootstrapGrammar> AllBootstrapGrammars();

}  // namespace tarvolex::bootstrap
