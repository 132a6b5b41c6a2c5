// The lexer and parse tables of the engine's built-in parsers, compiled from
// the grammar files in engine/grammar/tokens/ and checked in as generated
// arrays under engine/grammar/tokens/builtin/ (regenerate with the build target
// regenerate-builtin-tables).
#pragma once

#include <span>

namespace tarvolex {

// One built-in parser's stored lexer table and parse table.
struct BuiltinTables {
  std::span<const int> lexer;
  std::span<const int> dfa;
};

// The token-expression language (TokenExpression.grm).
BuiltinTables TokenExpressionTables();
// Macro references in token expressions (MacroReference.grm).
BuiltinTables MacroReferenceTables();

}  // namespace tarvolex
