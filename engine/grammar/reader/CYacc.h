// CYacc: the grammar-file reader, a parser of the grammar language that fills
// a Grammar with what a grammar file declares.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/CoordString.h"
#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/grammar/reader/YaccStackData.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex {

class Grammar;

// One entry of a language's token-name table: the token's name and the alias
// under which syntax errors show it (empty when it has none).
struct TokenNameEntry {
  const char16_t* name;
  const char16_t* alias;
};

// Runs on the built-in tables of the grammar language. One reader serves one
// parse: construct, SetGrammar, SetText, Parse, read the results. The reduce
// actions are keyed by the production numbers of the grammar language
// (GrammarLanguage.grm).
//
// Reading stops at the first syntax error (its kind, position and expected
// tokens are kept for the caller to report) or after the first refused
// declaration (already reported: the error position then stays at offset -1).
// Objects already appended to the grammar stay there; those still on the
// stack are freed with their stack records.
class TARVOCORE_API CYacc : public ParserBase {
 public:
  CYacc();
  ~CYacc() override;

  // The grammar to fill (not owned); must be set before Parse.
  void SetGrammar(Grammar* grammar) { m_grammar = grammar; }
  Grammar* GetGrammar() const { return m_grammar; }

  void SetText(const char16_t* text) override;
  // Empties the expected tokens, then parses; false without a grammar.
  bool Parse() override;
  void Reset() override;
  // True once a declaration was refused, so the parse stops at the next poll.
  bool UserAbort() override;
  StackData* OnReduce(int production) override;
  void OnAcceptToken(int token, const TextInfo& info) override;
  // Keeps the error's kind, position and expected tokens; always ends reading.
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override;

  std::u16string GetStartRuleName() const { return m_startRuleName; }
  bool ErrorTokenUsed() const { return m_errorTokenUsed; }
  bool TextTokenUsed() const { return m_textTokenUsed; }
  int GetErrorKind() const { return m_errorKind; }
  // Offset -1 when no syntax error was met.
  TextPos GetErrorPosition() const { return m_errorPosition; }
  const std::vector<int>& GetExpectedTokens() const { return m_expectedTokens; }

  // The built-in tables of the grammar language and its token-name table
  // (indexed by token number).
  static std::span<const int> GetLexTable();
  static std::span<const int> GetDfaTable();
  static std::span<const TokenNameEntry> GetTokName();

 private:
  // The text of the i-th right-hand item, cut from the input.
  std::u16string GetProductionItemText(int item);
  // The location of the i-th right-hand item.
  ItemCoord GetProductionItemCoord(int item);
  // From the start of item first to the end of item last.
  ItemCoord GetSpan(int first, int last);
  // The i-th right-hand item's record; never null (an empty record stands in
  // for a missing one, so a malformed table cannot crash a reduce).
  YaccStackData& ItemData(int item);
  CoordString ItemTokenText(int item);

  void ReduceTokenDeclaration(int production, YaccStackData& result);
  void ReduceIgnoreDeclaration(YaccStackData& result);
  void ReduceInlineLiteral(YaccStackData& result);
  void ReduceDefinition(YaccStackData& result);
  // Replaces every reference to a definition in expression by the
  // definition's text (see Note [definition expansion] in CYacc.cpp); false
  // after queuing kMsgInvalidMacroExpression or kMsgUndefinedReference.
  bool ExpandDefinitions(CoordString& expression, bool& usesDefinitions);

  YaccStackData m_empty;  // what ItemData gives for a missing record
  ItemCoord m_currentPosition;
  int m_precedenceCounter = 1;
  Grammar* m_grammar = nullptr;
  std::u16string m_startRuleName;
  bool m_errorTokenUsed = false;
  bool m_textTokenUsed = false;
  bool m_declarationFailed = false;
  TextPos m_errorPosition{-1, 0, 0};
  int m_errorKind = 0;
  std::vector<int> m_expectedTokens;
};

}  // namespace tarvolex
