// The constant data of the grammar language: its built-in tables (generated
// from GrammarLanguage.grm) and its token-name table.
#include "engine/grammar/reader/CYacc.h"

namespace tarvolex {

namespace {

namespace grammar_language {
#include "engine/grammar/reader/builtin/GrammarLanguageTables.inc"
}  // namespace grammar_language

// By token number. The ignore tokens have no name; a keyword or punctuation
// token shows as its text, the quoted forms under their names.
constexpr TokenNameEntry kTokenNames[] = {
    {u"", u""},
    {u"", u""},
    {u"", u""},
    {u"SqString", u"SqString"},
    {u"SqStringA", u"SqStringA"},
    {u"SColon", u";"},
    {u"Comma", u","},
    {u"Ignore", u"%ignore"},
    {u"Error", u"%error"},
    {u"Assign", u":"},
    {u"Vert", u"|"},
    {u"OParen", u"("},
    {u"CParen", u")"},
    {u"Text", u"%text"},
    {u"PragmaKeyword", u"%pragma"},
    {u"DefinitionKeyword", u"%definitions"},
    {u"TokensHeader", u"%tokens"},
    {u"CharSetKeyWord", u""},
    {u"LeftPrec", u"%left"},
    {u"RightPrec", u"%right"},
    {u"NonAssocPrec", u"%nonassoc"},
    {u"Prec", u"%prec"},
    {u"ProductionHeader", u"%production"},
    {u"RulesHeader", u"%rules"},
    {u"Identifier", u""},
    {u"Number", u""},
    {u"_EOF_", u"_EOF_"},
};

}  // namespace

std::span<const int> CYacc::GetLexTable() { return grammar_language::kLexerTable; }

std::span<const int> CYacc::GetDfaTable() { return grammar_language::kDfaTable; }

std::span<const TokenNameEntry> CYacc::GetTokName() { return kTokenNames; }

}  // namespace tarvolex
