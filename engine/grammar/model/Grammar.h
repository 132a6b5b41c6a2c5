// The grammar model: everything a grammar file declares and what the checks
// derive from it (numbering, nullable rules, FIRST sets, images).
#pragma once

#include <string>
#include <vector>

#include "engine/base/CoordString.h"
#include "engine/base/Export.h"
#include "engine/grammar/model/GrmDefinition.h"
#include "engine/grammar/model/ParsingModel.h"
#include "engine/grammar/model/PragmaDirective.h"
#include "engine/grammar/model/PrecDirectiveStatement.h"
#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/ProductionItem.h"
#include "engine/grammar/model/Rule.h"
#include "engine/grammar/model/RuleMatrix.h"
#include "engine/grammar/model/TokenDeclaration.h"

namespace tarvolex {

namespace testing {
class GrammarBuilder;
}

// Symbol numbering of a numbered grammar (after PostInitilize):
// - tokens 0 .. T-1 by their position in GetTokenDeclarations(): declared
//   tokens in file order, inline tokens in order of first use, "%error" and
//   "%text" when used, "_EOF_" always last;
// - rules T .. by their position in the rule matrix, "_START_RULE_" first;
// - productions from 0 in matrix order, production 0 being the start
//   production "_START_RULE_ : <start rule>".
//
// Ownership: the grammar owns its definitions, pragma directives, token
// declarations (declared, inline and precedence-only), precedence statements
// and rules; the other lists only point into these.
class TARVOCORE_API Grammar {
 public:
  Grammar();
  virtual ~Grammar();
  Grammar(const Grammar&) = delete;
  Grammar& operator=(const Grammar&) = delete;

  // Deletes everything the grammar owns and empties every list and image;
  // the pragma settings stay.
  void Cleanup();
  // dkey off, rtc 0 and disabled, intok off and case-sensitive without a
  // default char-set token, LALR(1), no GLR.
  void SetDefaultPragmaDirectives();

  std::vector<CGrmDefinition*>& GetDefinitions() { return m_definitions; }
  // First definition named exactly name; null when there is none.
  CGrmDefinition* GetDefinition(const std::u16string& name) const;
  std::vector<PragmaDirective*>& GetPragmaDirectives() { return m_pragmaDirectives; }
  TokenDeclarationArray& GetTokenDeclarations() { return m_tokenDeclarations; }
  const TokenDeclarationArray& GetTokenDeclarations() const { return m_tokenDeclarations; }
  TokenDeclarationArray& GetInlineTokenDeclarations() { return m_inlineTokenDeclarations; }
  // Tokens that only a precedence statement names; never numbered.
  TokenDeclarationArray& GetPrecOnlyTokenDeclarations() { return m_precOnlyTokens; }
  // Takes ownership of the statement.
  void AddPrecStatement(PrecDirectiveStatement* statement) { m_precStatements.push_back(statement); }
  std::vector<PrecDirectiveStatement*>& GetPrecStatements() { return m_precStatements; }

  RuleMatrix& GetRuleMatrix() { return m_ruleMatrix; }
  const RuleMatrix& GetRuleMatrix() const { return m_ruleMatrix; }
  // All productions in index order.
  ProductionArray& GetProductions() { return m_ruleMatrix.GetAllProductions(); }
  const ProductionArray& GetProductions() const { return m_ruleMatrix.GetAllProductions(); }
  // The added rule "_START_RULE_"; null before the checks made it.
  Rule* GetStartRule() const { return m_startRule; }

  // "<rule> : <items>" by production index.
  const std::vector<std::u16string>& GetRuleProductionImages() const { return m_productionImages; }
  // "<rule>_<hash>" by production index; unique within the grammar (see Grammar.cpp).
  const std::vector<std::u16string>& GetRuleProductionGuidImages() const { return m_productionGuidImages; }

  int GetErrorTokenIndex() const { return m_errorTokenIndex; }
  int GetTextTokenIndex() const { return m_textTokenIndex; }
  int GetEofTokenIndex() const { return m_eofTokenIndex; }

  int GetResolveTokTokConflicts() const { return m_tokenConflictDepth; }
  void SetResolveTokTokConflicts(int depth) { m_tokenConflictDepth = depth; }
  bool RtcEnabled() const { return m_rtcEnabled; }
  bool AutoDetectKeywordTokens() const { return m_detectKeywordTokens; }
  void SetAutoDetectKeywordTokens(bool detect) { m_detectKeywordTokens = detect; }
  bool InlineTokensAllowed() const { return m_inlineTokensAllowed; }
  void SetInlineTokensAllowed(bool allowed) { m_inlineTokensAllowed = allowed; }
  bool InlineTokensCaseSensitive() const { return m_inlineTokensCaseSensitive; }
  void SetInlineTokensCaseSensitive(bool caseSensitive) { m_inlineTokensCaseSensitive = caseSensitive; }
  const CoordString& GetInlineTokensValidCharSetName() const { return m_inlineTokensCharSetName; }
  void SetInlineTokensValidCharSetName(const CoordString& name) { m_inlineTokensCharSetName = name; }
  PARSING_MODEL GetParsingModel() const { return m_parsingModel; }
  void SetParsingModel(PARSING_MODEL model) { m_parsingModel = model; }
  bool GlrEnabled4RRConflicts() const { return m_glrForReduceReduce; }
  void SetEnableGlr4RRConflicts(bool enable) { m_glrForReduceReduce = enable; }
  bool GlrEnabled4SRConflicts() const { return m_glrForShiftReduce; }
  void SetEnableGlr4SRConflicts(bool enable) { m_glrForShiftReduce = enable; }
  bool UsesTypoErrorCorrection() const { return m_usesTypoErrorCorrection; }

  // The checks that complete a grammar the reader has filled: pragmas applied,
  // inline tokens merged (when allowed), "%error" and "%text" tokens added when
  // used, items resolved, "%prec" items turned into production levels, the start
  // production added, then PostInitilize. Reports every problem it finds through
  // the message queue; false when the grammar cannot be built. Some errors (of
  // the char-set tokens, kMsgUnresolvedRule) leave the result true, so callers also ask
  // MessageQueue::NoCriticalErrors.
  bool Initialize(std::u16string& startRuleName, bool createErrorToken, bool createTextToken);

  // Completes a checked grammar whose items are linked: appends "_EOF_",
  // numbers tokens, rules and productions, computes nullable rules and FIRST
  // sets (queuing kMsgUnresolvedRule), and builds the production images.
  void PostInitilize();

  // One row "{ _T("name"), _T("alias") }" per token in index order, joined by
  // ",\n"; the texts are escaped so each is a valid C++ string literal.
  std::u16string GetFormatedTokenImages4CPP();
  // Replaces rows with one "\"name\", \"alias\"" per token (C# and Java).
  void GetFormatedTokenImages(std::vector<std::u16string>& rows);
  // The same rows as Visual Basic literals (quotes doubled).
  void GetFormatedTokenImages4VB(std::vector<std::u16string>& rows);

  // The text without a leading "inline_tok_" when anything follows it.
  static std::u16string RemoveInlineDecorationIfAny(const std::u16string& text);
  // The body of a string literal that is valid in C++, C# and Java and holds
  // exactly the text: backslash, double quote and control characters escaped.
  static std::u16string InsertBackSlashIfNessesary(const std::u16string& text);
  // The body of a Visual Basic string literal that holds exactly the text:
  // double quotes doubled, line breaks and control characters spliced in
  // with ChrW.
  static std::u16string DoubleSpecCharsIfNessesary(const std::u16string& text);

 private:
  friend class testing::GrammarBuilder;

  // Steps of the checks that complete the model, in the order Initialize runs
  // them; a bool result tells whether the step found the grammar sound.
  bool ProcessDefinitions();
  bool ProcessPragmaDirectives();
  // One directive; false when it was refused (its messages are queued).
  bool ProcessPragmaDirective(PragmaDirective& directive);
  void MergeInlineTokenDeclarations();
  void CreateErrorToken();
  void CreateTextToken();
  void BuildAllProductionItemsArr();
  bool UpdateTerminalIdsFromAliases();
  void SetTerminalPrecDirectives();
  bool RemovePrecTokensAndSetPrecLevel();
  bool FilterIdenticalProductions();
  bool CheckForUnresolvedItems();
  void GetUnreferencedRules(const std::u16string& startRuleName);
  // Inserts "_START_RULE_ : <startRule>" at position 0 of the matrix.
  void CreateNewStartRule(Rule& startRule);
  bool UpdateTokenCharSets();
  void GetUnreferencedTokens();
  bool CheckConflictingIds();
  bool CheckForInvalidTokenExpressions();
  // Links every item to the token of its name, else of its alias, else the rule of its name.
  void SetProductionItemLinks();
  void BuildRuleProductionImages(int productionCount);

  std::vector<CGrmDefinition*> m_definitions;
  std::vector<PragmaDirective*> m_pragmaDirectives;
  TokenDeclarationArray m_tokenDeclarations;
  TokenDeclarationArray m_inlineTokenDeclarations;
  TokenDeclarationArray m_precOnlyTokens;
  std::vector<PrecDirectiveStatement*> m_precStatements;
  RuleMatrix m_ruleMatrix;
  Rule* m_startRule = nullptr;
  ProductionItemList m_allProductionItems;
  ProductionItemList m_unresolvedItems;
  std::vector<Rule*> m_unreferencedRules;
  TokenDeclarationArray m_unreferencedTokens;
  std::vector<std::u16string> m_productionImages;
  std::vector<std::u16string> m_productionGuidImages;
  int m_errorTokenIndex = -1;
  int m_textTokenIndex = -1;
  int m_eofTokenIndex = -1;
  int m_tokenConflictDepth = 0;
  bool m_detectKeywordTokens = false;
  bool m_inlineTokensAllowed = false;
  bool m_inlineTokensCaseSensitive = true;
  CoordString m_inlineTokensCharSetName;
  PARSING_MODEL m_parsingModel = LALR1;
  bool m_glrForReduceReduce = false;
  bool m_glrForShiftReduce = false;
  bool m_rtcEnabled = false;
  bool m_usesTypoErrorCorrection = false;
};

}  // namespace tarvolex
