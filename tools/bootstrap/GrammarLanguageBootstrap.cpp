// The grammar language in the bootstrap. Its tokens are made by the engine's
// expression reader from the expressions of engine/grammar/reader/GrammarLanguage.grm, so
// the token-expression tables must be in place first (the tool writes the
// grammars in order; after a first run over placeholder tables, rebuild and
// run it again).
#include <cstdio>
#include <cstdlib>

#include "engine/grammar/tokens/LexExpParser.h"
#include "engine/grammar/reader/testing/GrammarLanguageModel.h"
#include "tools/bootstrap/BootstrapGrammar.h"

namespace tarvolex::bootstrap {

namespace {

// What lexer construction makes of the expression. An expression that does
// not read means the expression tables are placeholders or stale: the tool
// cannot go on.
Token* ReadExpression(const char16_t* expression) {
  CLexExpParser parser;
  parser.SetText(expression);
  if (!parser.Parse()) {
    std::fprintf(stderr, "GrammarLanguage: a token expression does not read; regenerate the "
                         "token-expression tables, rebuild, and run the bootstrap again\n");
    std::exit(1);
  }
  return parser.DetachResult();
}

}  // namespace

BootstrapGrammar GrammarLanguageGrammar() {
  BootstrapGrammar g;
  g.stem = "GrammarLanguage";
  g.folder = "engine/grammar/reader";
  g.startRule = testing::kGrammarLanguageStartRule;
  g.productionCount = testing::kGrammarLanguageProductions;
  g.stateCount = testing::kGrammarLanguageStates;
  for (const testing::GrammarLanguageToken& token : testing::kGrammarLanguageTokens) {
    const char16_t* expression = token.expression;
    g.tokens.push_back(BootstrapToken{token.name != nullptr ? token.name : u"", expression, token.name == nullptr,
                                      [expression] { return ReadExpression(expression); }});
  }
  g.rules = testing::AddGrammarLanguageRules;
  return g;
}

}  // namespace tarvolex::bootstrap
