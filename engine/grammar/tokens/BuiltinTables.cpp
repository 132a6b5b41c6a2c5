#include "engine/grammar/tokens/BuiltinTables.h"

namespace tarvolex {

namespace {

// Each generated file defines kLexerTable and kDfaTable; a namespace apiece
// keeps them apart.
namespace token_expression {
#include "engine/grammar/tokens/builtin/TokenExpressionTables.inc"
}  // namespace token_expression

namespace macro_reference {
#include "engine/grammar/tokens/builtin/MacroReferenceTables.inc"
}  // namespace macro_reference

}  // namespace

BuiltinTables TokenExpressionTables() { return {token_expression::kLexerTable, token_expression::kDfaTable}; }

BuiltinTables MacroReferenceTables() { return {macro_reference::kLexerTable, macro_reference::kDfaTable}; }

}  // namespace tarvolex
