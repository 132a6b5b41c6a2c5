// The grammar language built in code, as the grammar-file reader would read
// engine/grammar/reader/GrammarLanguage.grm: the stage-0 model from which the reader's
// own tables are first compiled (the reader cannot read its own grammar
// before those tables exist).
#pragma once

#include "engine/grammar/model/testing/GrammarBuilder.h"

namespace tarvolex::testing {

// Declarations in the order of the file, so the token numbers agree with it.
struct GrammarLanguageToken {
  // A regular expression in the engine's token expression syntax, so characters with a meaning
  // there, such as the bar or a parenthesis, are escaped.
  const char16_t* expression;
  const char16_t* name;  // null for the ignore tokens
  // Null when the token has no alias; AddGrammarLanguageTokens then passes an empty text.
  const char16_t* alias;
};

// The position in this array is the token number: three ignore tokens take 0 to 2, so SqString is
// 3 and Number is 25, as in the reader's token-name table. A quoted text without raw tabs or line
// breaks fits both SqString and SqStringA, but only SqStringA also takes those characters. Neither
// matches an empty pair of quotes. The line comment's pattern includes its line feed, so a comment
// that ends with the text does not match.
inline constexpr GrammarLanguageToken kGrammarLanguageTokens[] = {
    {uR"x([ \t\r\n\f\b]+)x", nullptr, nullptr},
    {uR"x(/\*([^\*]|\*+[^\*/])*\*+/)x", nullptr, nullptr},
    {uR"x(//[^\n]*\n)x", nullptr, nullptr},
    {uR"x(\'(\\.|[^\'\t\r\n\f\b])+\')x", u"SqString", u"SqString"},
    {uR"x(\'(\\.|[^\'])+\')x", u"SqStringA", u"SqStringA"},
    {u";", u"SColon", u";"},
    {uR"x(\,)x", u"Comma", u","},
    {u"%ignore", u"Ignore", u"%ignore"},
    {u"%error", u"Error", u"%error"},
    {u":", u"Assign", u":"},
    {uR"x(\|)x", u"Vert", u"|"},
    {uR"x(\()x", u"OParen", u"("},
    {uR"x(\))x", u"CParen", u")"},
    {u"%text", u"Text", u"%text"},
    {u"%pragma", u"PragmaKeyword", u"%pragma"},
    {u"%definitions|%macro", u"DefinitionKeyword", u"%definitions"},
    {u"%tokens", u"TokensHeader", u"%tokens"},
    {u"%chars", u"CharSetKeyWord", nullptr},
    {u"%left", u"LeftPrec", u"%left"},
    {u"%right", u"RightPrec", u"%right"},
    {u"%nonassoc", u"NonAssocPrec", u"%nonassoc"},
    {u"%prec", u"Prec", u"%prec"},
    {u"%production", u"ProductionHeader", u"%production"},
    {u"%rules", u"RulesHeader", u"%rules"},
    {u"[a-zA-Z_][a-zA-Z_0-9]*", u"Identifier", nullptr},
    {u"[0-9]+", u"Number", nullptr},
};

inline constexpr char16_t kGrammarLanguageStartRule[] = u"GrammarFile";
// The 73 alternatives declared below plus the start production. Each alternative added or removed
// there changes this count by one, and shifts the numbers of those after it.
inline constexpr int kGrammarLanguageProductions = 74;  // the start production included
inline constexpr int kGrammarLanguageStates = 106;

// Declares the rules of the grammar language in the order that numbers their
// productions 1 to 73.
inline void AddGrammarLanguageRules(GrammarBuilder& b) {
  b.Rule(u"GrammarFile", {u"HeaderOpt", u"TokensSection", u"RulesSection"});
  b.Rule(u"HeaderOpt", {}).Rule(u"HeaderOpt", {u"Header"});
  // Each of the two sections may appear once, in either order. The case with neither belongs to
  // HeaderOpt, so Header itself is never empty and a missing header has one derivation only.
  b.Rule(u"Header", {u"PragmaSection"})
      .Rule(u"Header", {u"PragmaSection", u"DefinitionSection"})
      .Rule(u"Header", {u"DefinitionSection"})
      .Rule(u"Header", {u"DefinitionSection", u"PragmaSection"});
  b.Rule(u"PragmaSection", {u"PragmaKeyword", u"PragmaListOpt"});
  b.Rule(u"PragmaListOpt", {}).Rule(u"PragmaListOpt", {u"PragmaList"});
  // The list stands first in its own rule, so a finished statement is folded into it before the
  // next one is parsed, and the stack does not grow with the length of the list. The other lists
  // here have the same shape.
  b.Rule(u"PragmaList", {u"PragmaStatement"}).Rule(u"PragmaList", {u"PragmaList", u"PragmaStatement"});
  b.Rule(u"PragmaStatement", {u"PragmaName", u"OParen", u"PragmaParams", u"CParen", u"SColon"});
  b.Rule(u"PragmaName", {u"Identifier"});
  b.Rule(u"PragmaParams", {u"PragmaParam"}).Rule(u"PragmaParams", {u"PragmaParams", u"Comma", u"PragmaParam"});
  b.Rule(u"PragmaParam", {u"Identifier"}).Rule(u"PragmaParam", {u"Number"});
  b.Rule(u"DefinitionSection", {u"DefinitionKeyword", u"DefinitionListOpt"});
  b.Rule(u"DefinitionListOpt", {}).Rule(u"DefinitionListOpt", {u"DefinitionList"});
  b.Rule(u"DefinitionList", {u"Definition"}).Rule(u"DefinitionList", {u"DefinitionList", u"Definition"});
  b.Rule(u"Definition", {u"Identifier", u"DefinitionExpression", u"SColon"});
  b.Rule(u"TokensSection", {u"TokensHeader", u"TokenSectionItems"});
  b.Rule(u"TokenSectionItems", {u"TokenSectionItem"})
      .Rule(u"TokenSectionItems", {u"TokenSectionItems", u"TokenSectionItem"});
  b.Rule(u"TokenSectionItem", {u"TokenDecl"}).Rule(u"TokenSectionItem", {u"PrecStatement"});
  b.Rule(u"PrecStatement", {u"PrecKind", u"PrecTokenList", u"SColon"});
  b.Rule(u"PrecKind", {u"LeftPrec"}).Rule(u"PrecKind", {u"RightPrec"}).Rule(u"PrecKind", {u"NonAssocPrec"});
  b.Rule(u"PrecTokenList", {u"PrecToken"}).Rule(u"PrecTokenList", {u"PrecTokenList", u"CommaOpt", u"PrecToken"});
  b.Rule(u"PrecToken", {u"TokenName"}).Rule(u"PrecToken", {u"TokenAlias"});
  b.Rule(u"RulesSection", {u"ProductionHeader", u"Identifier", u"RuleListOpt"})
      .Rule(u"RulesSection", {u"RulesHeader", u"Identifier", u"RuleListOpt"});
  b.Rule(u"RuleListOpt", {}).Rule(u"RuleListOpt", {u"RuleList"});
  b.Rule(u"RuleList", {u"RuleDecl"}).Rule(u"RuleList", {u"RuleList", u"RuleDecl"});
  b.Rule(u"RuleDecl", {u"Identifier", u"Assign", u"Alternatives", u"SColon"});
  // An empty alternative may stand alone, first or last, but not in the middle and not at both
  // ends. Thus "| a" and "a |" read, while "a || b" and "| a |" are syntax errors.
  b.Rule(u"Alternatives", {u"EmptyAlternative"})
      .Rule(u"Alternatives", {u"AlternativeList"})
      .Rule(u"Alternatives", {u"EmptyAlternative", u"Vert", u"AlternativeList"})
      .Rule(u"Alternatives", {u"AlternativeList", u"Vert", u"EmptyAlternative"});
  b.Rule(u"EmptyAlternative", {});
  b.Rule(u"AlternativeList", {u"ItemList"}).Rule(u"AlternativeList", {u"AlternativeList", u"Vert", u"ItemList"});
  b.Rule(u"ItemList", {u"Item"}).Rule(u"ItemList", {u"ItemList", u"Item"});
  // The modifier is part of the item it precedes, a name or a quoted literal. The error and text
  // items cannot carry it.
  b.Rule(u"Item", {u"PrecModifierOpt", u"Identifier"})
      .Rule(u"Item", {u"PrecModifierOpt", u"SqString"})
      .Rule(u"Item", {u"Error"})
      .Rule(u"Item", {u"Text"});
  b.Rule(u"PrecModifierOpt", {}).Rule(u"PrecModifierOpt", {u"Prec"});
  // The parts after the name keep a fixed order: alias, then either a character set or the ignore
  // mark, never both. Only the ignore form may leave out the name, and it then has no alias
  // either.
  b.Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"CommaOpt", u"TokenAlias", u"SColon"})
      .Rule(u"TokenDecl",
            {u"TokenExpression", u"TokenName", u"CommaOpt", u"CharSetKeyWord", u"CharSetName", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"CommaOpt", u"TokenAlias", u"CommaOpt",
                           u"CharSetKeyWord", u"CharSetName", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"Ignore", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"CommaOpt", u"Ignore", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"CommaOpt", u"TokenAlias", u"CommaOpt", u"Ignore",
                           u"SColon"});
  // These one-token rules give each use of an identifier or quoted text its own production number,
  // so a reduce can tell a token's name from a character set's name.
  b.Rule(u"TokenExpression", {u"SqStringA"});
  b.Rule(u"TokenName", {u"Identifier"});
  b.Rule(u"CharSetName", {u"Identifier"});
  b.Rule(u"TokenAlias", {u"SqString"});
  b.Rule(u"DefinitionExpression", {u"SqStringA"});
  b.Rule(u"CommaOpt", {}).Rule(u"CommaOpt", {u"Comma"});
}

// Declares the tokens of the grammar language in the order of the file.
inline void AddGrammarLanguageTokens(GrammarBuilder& b) {
  for (const GrammarLanguageToken& token : kGrammarLanguageTokens) {
    if (token.name == nullptr)
      b.Ignore(token.expression);
    else
      b.Token(token.name, token.alias != nullptr ? token.alias : u"", token.expression);
  }
}

// The tokens and rules of the grammar language, built.
inline Grammar& BuildGrammarLanguageModel(GrammarBuilder& b) {
  AddGrammarLanguageTokens(b);
  AddGrammarLanguageRules(b);
  return b.Build(kGrammarLanguageStartRule);
}

}  // namespace tarvolex::testing
