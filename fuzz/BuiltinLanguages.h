// The engine's built-in parsers (grammar language, token expressions, macro
// references) with a few texts of each: the parse-table target pairs a table
// with one of their lexers, and the seed writer starts from their tables.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/grammar/reader/CYacc.h"
#include "engine/grammar/tokens/BuiltinTables.h"

namespace tarvolex::fuzz {

struct BuiltinLanguage {
  const char* name;
  std::span<const int> lexer;
  std::span<const int> dfa;
  std::vector<std::u16string> texts;
};

inline const std::vector<BuiltinLanguage>& BuiltinLanguages() {
  static const std::vector<BuiltinLanguage> languages = {
      {"grammar-language",
       CYacc::GetLexTable(),
       CYacc::GetDfaTable(),
       {u"%tokens 'a' A; '[0-9]+' N; %left A; %rules S S : A | S A N ;", u"%tokens %rules ((( :: ; '\xd800"}},
      {"token-expression",
       TokenExpressionTables().lexer,
       TokenExpressionTables().dfa,
       {u"[a-z_][a-z0-9]*", u"\\x41{1,3}(b|c)+", u"[^(ab|c)]?.", u"[[(|{9999999999}"}},
      {"macro-reference",
       MacroReferenceTables().lexer,
       MacroReferenceTables().dfa,
       {u"{digit}+\\{x{1,3}", u"a{b}{", u"}}{{,{"}},
  };
  return languages;
}

}  // namespace tarvolex::fuzz
