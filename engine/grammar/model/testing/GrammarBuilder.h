// Test-only builder of checked, numbered grammars, for tests that need a
// grammar model without the grammar-file reader.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "engine/grammar/model/Grammar.h"

namespace tarvolex::testing {

// Declare tokens and precedence first, then rules, then Build:
//
//   GrammarBuilder b;
//   b.Token(u"num").Token(u"plus", u"+").Left({u"'+'"});
//   b.Rule(u"E", {u"E", u"'+'", u"E"}).Rule(u"E", {u"num"}).Rule(u"E", {});
//   Grammar& g = b.Build(u"E");
//
// Items are written as in a grammar file: a rule or token name, a quoted
// alias ('+'; an alias no token has declares an inline token, as a literal in
// a production does), "%error", "%text", or "%prec X" / "%prec 'x'".
// Build does what the checks do for a sound grammar (inline tokens merged,
// "%error" and "%text" tokens added when used, precedence applied, the start
// rule added, items linked) and then PostInitilize. Mistakes of the test
// author (an item naming nothing, a missing start rule) throw
// std::invalid_argument; nothing is checked beyond that.
//
// Rule declaration n (counting Rule calls from 1) is located at line n,
// column 1, offset 0, with the name's length, so messages can be matched.
class GrammarBuilder {
 public:
  GrammarBuilder() = default;
  GrammarBuilder(const GrammarBuilder&) = delete;
  GrammarBuilder& operator=(const GrammarBuilder&) = delete;

  Grammar& grammar() { return m_grammar; }

  GrammarBuilder& Token(const std::u16string& name, const std::u16string& alias = {},
                        const std::u16string& expression = {}) {
    auto* token = new TokenDeclaration;
    token->Name() = name;
    token->Alias() = alias;
    token->Expression() = expression.empty() ? (alias.empty() ? name : alias) : expression;
    m_grammar.m_tokenDeclarations.push_back(token);
    return *this;
  }

  // A token skipped between tokens (white space, comments); it has no name.
  GrammarBuilder& Ignore(const std::u16string& expression) {
    auto* token = new TokenDeclaration;
    token->Expression() = expression;
    token->SetIgnore(true);
    m_grammar.m_tokenDeclarations.push_back(token);
    return *this;
  }

  GrammarBuilder& Left(std::initializer_list<std::u16string> tokens) { return Precedence(ASSOC_LEFT, tokens); }
  GrammarBuilder& Right(std::initializer_list<std::u16string> tokens) { return Precedence(ASSOC_RIGHT, tokens); }
  GrammarBuilder& NonAssoc(std::initializer_list<std::u16string> tokens) {
    return Precedence(ASSOC_NONASSOC, tokens);
  }

  // One production of the rule; an empty list gives an empty production.
  GrammarBuilder& Rule(const std::u16string& ruleName, std::initializer_list<std::u16string> items) {
    auto* production = new Production;
    for (const std::u16string& text : items) production->push_back(MakeItem(text));
    auto* rule = new tarvolex::Rule(ruleName);
    ++m_ruleDeclarations;
    rule->GetProductions()->push_back(production);
    const ItemCoord location(0, m_ruleDeclarations, 1, static_cast<int>(ruleName.size()));
    if (m_grammar.m_ruleMatrix.Add(rule) < 0) {
      delete rule;
      rule = m_grammar.m_ruleMatrix.GetItem(ruleName);
    }
    rule->SetCoord(location);
    rule->Name().SetCoord(location);
    return *this;
  }

  Grammar& Build(const std::u16string& startRuleName) {
    if (m_built) throw std::invalid_argument("GrammarBuilder::Build called twice");
    m_built = true;
    if (!m_grammar.m_inlineTokenDeclarations.empty()) m_grammar.SetInlineTokensAllowed(true);
    m_grammar.MergeInlineTokenDeclarations();
    if (m_errorTokenUsed) m_grammar.CreateErrorToken();
    if (m_textTokenUsed) m_grammar.CreateTextToken();
    ApplyPrecedenceStatements();
    ApplyPrecItems();
    tarvolex::Rule* startRule = m_grammar.m_ruleMatrix.GetItem(startRuleName);
    if (startRule == nullptr) throw std::invalid_argument("GrammarBuilder: no start rule");
    m_grammar.CreateNewStartRule(*startRule);
    m_grammar.SetProductionItemLinks();
    for (tarvolex::Rule* rule : m_grammar.m_ruleMatrix) {
      for (Production* production : *rule->GetProductions()) {
        for (ProductionItem* item : *production) {
          if (item->GetBase() == nullptr) throw std::invalid_argument("GrammarBuilder: unresolved item");
        }
      }
    }
    m_grammar.PostInitilize();
    return m_grammar;
  }

 private:
  static bool IsQuoted(const std::u16string& text) {
    return text.size() >= 3 && text.front() == u'\'' && text.back() == u'\'';
  }
  static std::u16string Unquoted(const std::u16string& text) { return text.substr(1, text.size() - 2); }

  ProductionItem* MakeItem(std::u16string text) {
    auto* item = new ProductionItem;
    static const std::u16string kPrec = u"%prec ";
    if (text.compare(0, kPrec.size(), kPrec) == 0) {
      item->SetPrec(true);
      text = text.substr(kPrec.size());
    }
    if (IsQuoted(text)) {
      const std::u16string alias = Unquoted(text);
      item->Alias() = alias;
      if (!item->IsPrecSet() && m_grammar.m_tokenDeclarations.GetItem(alias, true) == nullptr &&
          m_grammar.m_inlineTokenDeclarations.GetItem(alias, true) == nullptr) {
        auto* token = new TokenDeclaration;
        token->Name() = u"inline_tok_" + alias;
        token->Alias() = alias;
        token->Expression() = alias;
        token->SetInline(true);
        m_grammar.m_inlineTokenDeclarations.push_back(token);
      }
    } else {
      item->Name() = text;
      if (text == u"%error") m_errorTokenUsed = true;
      if (text == u"%text") m_textTokenUsed = true;
    }
    return item;
  }

  GrammarBuilder& Precedence(int associativity, std::initializer_list<std::u16string> tokens) {
    auto* references = new TokenRefCollection;
    for (const std::u16string& text : tokens) {
      auto* reference = new NamedItemExt;
      if (IsQuoted(text))
        reference->Alias() = Unquoted(text);
      else
        reference->Name() = text;
      references->push_back(reference);
    }
    m_grammar.AddPrecStatement(new PrecDirectiveStatement(references, associativity, ++m_precLevel));
    return *this;
  }

  TokenDeclaration* FindToken(NamedItemExt& reference, TokenDeclarationArray& tokens) {
    TokenDeclaration* token = tokens.GetItem(reference.Name());
    return token != nullptr ? token : tokens.GetItem(reference.Alias(), true);
  }

  void ApplyPrecedenceStatements() {
    for (PrecDirectiveStatement* statement : m_grammar.m_precStatements) {
      for (NamedItemExt* reference : *statement->GetTokens()) {
        TokenDeclaration* token = FindToken(*reference, m_grammar.m_tokenDeclarations);
        if (token == nullptr) token = FindToken(*reference, m_grammar.m_precOnlyTokens);
        if (token == nullptr) {
          token = new TokenDeclaration;
          token->Name() = static_cast<const std::u16string&>(reference->Name());
          token->Alias() = static_cast<const std::u16string&>(reference->Alias());
          m_grammar.m_precOnlyTokens.push_back(token);
        }
        token->SetAssociativity(statement->GetAssociativity());
        token->SetPrecLevel(statement->GetLevel());
      }
    }
  }

  // A "%prec" item leaves its production and sets the production's level.
  void ApplyPrecItems() {
    for (tarvolex::Rule* rule : m_grammar.m_ruleMatrix) {
      for (Production* production : *rule->GetProductions()) {
        bool levelSet = false;
        for (size_t i = production->size(); i-- > 0;) {
          ProductionItem* item = (*production)[i];
          if (!item->IsPrecSet()) continue;
          if (!levelSet) {
            TokenDeclaration* token = FindToken(*item, m_grammar.m_precOnlyTokens);
            if (token == nullptr) token = FindToken(*item, m_grammar.m_tokenDeclarations);
            if (token == nullptr) throw std::invalid_argument("GrammarBuilder: %prec names no token");
            if (token->PrecLevel() > 0) production->SetPrecLevel(token->PrecLevel());
            levelSet = true;
          }
          production->erase(production->begin() + static_cast<std::ptrdiff_t>(i));
          delete item;
        }
      }
    }
  }

  Grammar m_grammar;
  int m_ruleDeclarations = 0;
  int m_precLevel = 0;
  bool m_errorTokenUsed = false;
  bool m_textTokenUsed = false;
  bool m_built = false;
};

}  // namespace tarvolex::testing
