// The checking pipeline of Grammar: from what the reader declared to a
// resolved, numbered grammar, with every problem reported as a diagnostic.
#include "engine/grammar/model/Grammar.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/NameIndex.h"

namespace tarvolex {

namespace {

using TokenIndex = NameIndex<TokenDeclaration>;
using RuleIndex = NameIndex<Rule>;

// The three functions below are the keys of every index in this file, so building an index and
// adding to it in TokenNames::Add agree on what a token is found by.
const std::u16string& NameOf(const TokenDeclaration& token) { return token.Name().GetText(); }
const std::u16string& AliasOf(const TokenDeclaration& token) { return token.Alias().GetText(); }
const std::u16string& RuleNameOf(const Rule& rule) { return rule.Name().GetText(); }

// The tokens of a list by name and by alias, as TokenDeclarationArray::GetItem finds them.
struct TokenNames {
  explicit TokenNames(const TokenDeclarationArray& tokens) : byName(tokens, NameOf), byAlias(tokens, AliasOf) {}
  // Updates the two indexes only. The caller appends the token to the list itself, as
  // SetTerminalPrecDirectives does.
  void Add(TokenDeclaration* token) {
    byName.Add(token, NameOf(*token));
    byAlias.Add(token, AliasOf(*token));
  }
  // Searches one index with no fallback to the other, so a name never matches an alias of the same
  // text. RemovePrecTokensAndSetPrecLevel relies on this to detect a swapped name and alias.
  TokenDeclaration* Find(const std::u16string& text, bool alias) const {
    return alias ? byAlias.Find(text) : byName.Find(text);
  }
  // By name, else by alias; a reference carries one of the two.
  TokenDeclaration* FindByNameOrAlias(const NamedItemExt& reference) const {
    TokenDeclaration* token = byName.Find(reference.Name().GetText());
    return token != nullptr ? token : byAlias.Find(reference.Alias().GetText());
  }

  TokenIndex byName;
  TokenIndex byAlias;
};

// The text of an item as written: its name, or its alias when it has none.
const CoordString& WrittenText(const ProductionItem& item) {
  return item.Name().GetText().empty() ? item.Alias() : item.Name();
}

// Matches by pointer and leaves the item alive; the caller deletes it.
void RemoveFromList(ProductionItemList& list, const ProductionItem* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void RemoveFromList(ProductionItemList& list, const std::unordered_set<const ProductionItem*>& items) {
  if (items.empty()) return;
  list.erase(std::remove_if(list.begin(), list.end(), [&items](const ProductionItem* item) { return items.count(item) != 0; }),
             list.end());
}

}  // namespace

bool Grammar::Initialize(std::u16string& startRuleName, bool createErrorToken, bool createTextToken) {
  // First stage: what can be checked item by item. Item resolution runs only
  // on a clean first stage, so one mistake does not cascade into many.
  ProcessDefinitions();
  // The results of this stage are kept rather than returned at once, so the later steps still run
  // and queue their own messages.
  const bool pragmasOk = ProcessPragmaDirectives();
  // Merging comes before the two special tokens because their indexes are taken from the list
  // size. With 5 declared and 2 inline tokens, "%error" gets 7 and "%text" 8; after that the list
  // may only grow at its end.
  if (InlineTokensAllowed()) MergeInlineTokenDeclarations();
  if (createErrorToken) CreateErrorToken();
  if (createTextToken) CreateTextToken();
  BuildAllProductionItemsArr();
  const bool aliasesOk = UpdateTerminalIdsFromAliases();
  // Levels must be on the tokens before the next step copies them to productions. That step in
  // turn strips the "%prec" items before identical productions are looked for, so those items take
  // no part in the comparison.
  SetTerminalPrecDirectives();
  const bool precOk = RemovePrecTokensAndSetPrecLevel();
  const bool productionsOk = FilterIdenticalProductions();
  bool itemsOk = false;
  if (pragmasOk && aliasesOk && precOk && productionsOk) {
    itemsOk = CheckForUnresolvedItems();
    // CheckForUnresolvedItems only collects; the messages are queued here, with the alias deciding
    // which of the two kinds applies.
    for (ProductionItem* item : m_unresolvedItems) {
      if (!item->Alias().GetText().empty())
        MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgUnresolvedAlias, item->Alias(), item->Alias()));
      else
        MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgUnresolvedItem, item->Name(), item->Name()));
    }
  }
  if (!itemsOk) return false;

  // Second stage: every finding is reported before the result is given.
  bool result = true;
  // Collected before "_START_RULE_" enters the matrix, so the added rule is never a candidate
  // itself.
  GetUnreferencedRules(startRuleName);
  if (Rule* startRule = m_ruleMatrix.GetItem(startRuleName)) {
    CreateNewStartRule(*startRule);
  } else {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgNoStartRule, startRuleName));
    result = false;
  }
  for (Rule* rule : m_unreferencedRules) {
    if (rule->Name().GetText() == startRuleName) continue;
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgUnreferencedRule, rule->Name(), *rule));
    result = false;
  }
  UpdateTokenCharSets();  // its errors stop the build through the queue
  // Has to follow UpdateTokenCharSets, which marks char-set tokens as referenced; otherwise a
  // token used only as a char set would draw a warning.
  GetUnreferencedTokens();
  for (TokenDeclaration* token : m_unreferencedTokens) {
    const CoordString& text = token->Name().GetText().empty() ? token->Alias() : token->Name();
    MessageQueue::Add(ErrMessage(ErrMessage::kWarning, kMsgUnreferencedToken, text, *token));
  }
  // Both checks run whatever the result so far, so findings of one do not hide those of the other.
  if (!CheckConflictingIds()) result = false;
  if (!CheckForInvalidTokenExpressions()) result = false;
  if (!result) return false;

  // No rule shares a name with a token once CheckConflictingIds has passed, so looking up token
  // names before rule names cannot hide a rule here. PostInitilize needs the links in place.
  SetProductionItemLinks();
  PostInitilize();
  return true;
}

bool Grammar::ProcessDefinitions() {
  // Definitions are expanded while the file is read (a definition may only use
  // the ones before it), so nothing is left to do here.
  return true;
}

// Builds a flat list of borrowed pointers in matrix order. Code that deletes an item must also
// take it out of this list, as the "%prec" and duplicate steps do, or the list would keep a
// dangling pointer.
void Grammar::BuildAllProductionItemsArr() {
  m_allProductionItems.clear();
  for (Rule* rule : m_ruleMatrix) {
    for (Production* production : *rule->GetProductions()) {
      m_allProductionItems.insert(m_allProductionItems.end(), production->begin(), production->end());
    }
  }
}

// Changes nothing in the model: it checks that each alias used in a production belongs to a token
// in the main list. When inline tokens are not allowed they were never merged into that list, so
// their use is reported here.
bool Grammar::UpdateTerminalIdsFromAliases() {
  bool ok = true;
  const TokenIndex byAlias(m_tokenDeclarations, AliasOf);
  for (ProductionItem* item : m_allProductionItems) {
    // A "%prec" item may refer to a precedence-only token, which is not in this index;
    // RemovePrecTokensAndSetPrecLevel checks those items.
    if (item->IsPrecSet() || item->Alias().GetText().empty()) continue;
    if (byAlias.Find(item->Alias()) != nullptr) continue;
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgIllegalInlineToken, item->Alias(), item->Alias()));
    ok = false;
  }
  return ok;
}

// Note [precedence-only tokens]: a precedence statement may name a token that
// no declaration has, only to give "%prec" a level to refer to. Such a token
// is made once: a later statement naming it again finds it and overrides its
// level, as a later statement does for a declared token.
void Grammar::SetTerminalPrecDirectives() {
  const TokenNames declared(m_tokenDeclarations);
  TokenNames precOnly(m_precOnlyTokens);
  for (PrecDirectiveStatement* statement : m_precStatements) {
    for (NamedItemExt* reference : *statement->GetTokens()) {
      TokenDeclaration* token = declared.FindByNameOrAlias(*reference);
      if (token == nullptr) token = precOnly.FindByNameOrAlias(*reference);
      if (token == nullptr) {
        token = new TokenDeclaration;
        token->Name() = reference->Name();
        token->Alias() = reference->Alias();
        m_precOnlyTokens.push_back(token);
        // Without this the index would miss the new token, and a later statement naming it would
        // create a second one.
        precOnly.Add(token);
      }
      token->SetAssociativity(statement->GetAssociativity());
      token->SetPrecLevel(statement->GetLevel());
    }
  }
}

bool Grammar::RemovePrecTokensAndSetPrecLevel() {
  bool ok = true;
  std::unordered_set<const ProductionItem*> removed;
  const TokenNames declared(m_tokenDeclarations);
  const TokenNames precOnly(m_precOnlyTokens);
  for (Rule* rule : m_ruleMatrix) {
    for (Production* production : *rule->GetProductions()) {
      bool levelSeen = false;
      // Runs from the last item to the first, so erasing at i does not shift items still to be
      // visited, and an empty production ends the loop at once. The rightmost "%prec" sets the
      // level and those before it are only removed: "a %prec X b %prec Y" becomes "a b" with the
      // level of Y.
      for (size_t i = production->size(); i-- > 0;) {
        ProductionItem* item = (*production)[i];
        if (!item->IsPrecSet()) continue;
        if (!levelSeen) {
          levelSeen = true;
          const bool byName = !item->Name().GetText().empty();
          const CoordString& text = WrittenText(*item);
          TokenDeclaration* token = precOnly.Find(text, !byName);
          if (token == nullptr) token = declared.Find(text, !byName);
          if (token == nullptr) {
            // Repeats the search with the flag flipped: a hit means the text exists, but as an
            // alias where a name was written or the reverse, which gets its own message.
            const bool interchanged = precOnly.Find(text, byName) != nullptr || declared.Find(text, byName) != nullptr;
            MessageQueue::Add(
                ErrMessage(ErrMessage::kError, interchanged ? kMsgPrecInterchanged : kMsgPrecUndefined, text, text));
            ok = false;
          } else if (token->PrecLevel() < 1) {
            MessageQueue::Add(ErrMessage(ErrMessage::kWarning, kMsgPrecWithoutLevel, text, text));
          } else {
            production->SetPrecLevel(token->PrecLevel());
          }
        }
        // The item goes even when its token was not found, so later steps see only items that
        // stand for symbols.
        production->erase(production->begin() + static_cast<std::ptrdiff_t>(i));
        removed.insert(item);
      }
    }
  }
  // One pass over the list of all items for all removed items, then they go.
  RemoveFromList(m_allProductionItems, removed);
  for (const ProductionItem* item : removed) delete item;
  return ok;
}

// The first of several equal productions stays, and each one removed queues its own error: three
// equal productions give two messages.
bool Grammar::FilterIdenticalProductions() {
  bool ok = true;
  for (Rule* rule : m_ruleMatrix) {
    ProductionArray& productions = *rule->GetProductions();
    for (size_t j = 0; j < productions.size(); ++j) {
      // Goes from the last production down to j + 1, so an erase at k moves only productions
      // already compared with j. With 4 productions and j = 0, k takes 3, 2, 1.
      for (size_t k = productions.size(); k-- > j + 1;) {
        if (!productions[j]->EqualsByIdentifiers(*productions[k])) continue;
        Production* duplicate = productions[k];
        productions.erase(productions.begin() + static_cast<std::ptrdiff_t>(k));
        for (ProductionItem* item : *duplicate) {
          RemoveFromList(m_allProductionItems, item);
          delete item;
        }
        delete duplicate;
        MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgIdenticalProductions, rule->Name(), *rule));
        ok = false;
      }
    }
  }
  return ok;
}

// Besides collecting unresolved items, this sets the referenced flags that GetUnreferencedRules
// and GetUnreferencedTokens read, so it must run before both.
bool Grammar::CheckForUnresolvedItems() {
  m_unresolvedItems.clear();
  const RuleIndex rules(m_ruleMatrix, RuleNameOf);
  const TokenNames tokens(m_tokenDeclarations);
  for (Rule* rule : m_ruleMatrix) {
    for (Production* production : *rule->GetProductions()) {
      for (ProductionItem* item : *production) {
        if (Rule* target = rules.Find(item->Name())) {
          // A rule that refers to itself does not count as used: with "A : A x" and no other
          // mention of A, A stays unreferenced. Two rules that refer to each other do mark one
          // another.
          if (target != rule) target->SetIsReferenced(true);
          continue;
        }
        const bool byName = !item->Name().GetText().empty();
        TokenDeclaration* token = tokens.Find(WrittenText(*item), !byName);
        if (token != nullptr)
          token->SetIsReferenced(true);
        else
          m_unresolvedItems.push_back(item);
      }
    }
  }
  return m_unresolvedItems.empty();
}

void Grammar::GetUnreferencedRules(const std::u16string& startRuleName) {
  m_unreferencedRules.clear();
  for (Rule* rule : m_ruleMatrix) {
    // The start rule is exempt because no other rule needs to mention it.
    if (!rule->IsReferenced() && rule->Name().GetText() != startRuleName) m_unreferencedRules.push_back(rule);
  }
}

bool Grammar::UpdateTokenCharSets() {
  m_usesTypoErrorCorrection = false;
  bool ok = true;
  TokenDeclaration* defaultCharSet = nullptr;
  const TokenIndex byName(m_tokenDeclarations, NameOf);
  if (!m_inlineTokensCharSetName.GetText().empty()) {
    defaultCharSet = byName.Find(m_inlineTokensCharSetName);
    // Reported once here; the inline tokens then simply get no char set, instead of one message
    // each.
    if (defaultCharSet == nullptr) {
      MessageQueue::Add(
          ErrMessage(ErrMessage::kError, kMsgUndefinedDefaultCharSet, m_inlineTokensCharSetName,
                     m_inlineTokensCharSetName));
      ok = false;
    }
  }
  for (TokenDeclaration* token : m_tokenDeclarations) {
    TokenDeclaration* charSet = nullptr;
    // Inline tokens take the default char set only; their own CharSetName is not consulted.
    if (token->IsInline()) {
      charSet = defaultCharSet;
    } else if (!token->CharSetName().GetText().empty()) {
      charSet = byName.Find(token->CharSetName());
      if (charSet == nullptr) {
        MessageQueue::Add(
            ErrMessage(ErrMessage::kError, kMsgUndefinedCharSet, token->CharSetName(), token->CharSetName()));
        ok = false;
      }
    }
    if (charSet == nullptr) continue;
    token->SetCharSetToken(charSet);
    charSet->SetIsReferenced(true);
    // Set as soon as one token has a resolved char set, and reset at the top so that a repeated
    // call starts afresh.
    m_usesTypoErrorCorrection = true;
  }
  return ok;
}

void Grammar::GetUnreferencedTokens() {
  m_unreferencedTokens.clear();
  for (TokenDeclaration* token : m_tokenDeclarations) {
    // Ignored tokens are left out, so they draw no warning when no production uses them.
    if (!token->IsReferenced() && !token->IsIgnore()) m_unreferencedTokens.push_back(token);
  }
}

// Compares rule names with token names, not with aliases. The added "_START_RULE_" is already in
// the matrix when a start rule was found, so a token of that name is reported too.
bool Grammar::CheckConflictingIds() {
  bool ok = true;
  const TokenIndex byName(m_tokenDeclarations, NameOf);
  for (Rule* rule : m_ruleMatrix) {
    if (byName.Find(rule->Name()) == nullptr) continue;
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgRuleIsToken, rule->Name(), *rule));
    ok = false;
  }
  return ok;
}

bool Grammar::CheckForInvalidTokenExpressions() {
  bool ok = true;
  for (TokenDeclaration* token : m_tokenDeclarations) {
    // These three kinds are exempt whatever their expression holds. Precedence-only tokens are not
    // checked either, since they live in a separate list.
    if (dynamic_cast<EofToken*>(token) || dynamic_cast<ErrorToken*>(token) || dynamic_cast<TextToken*>(token)) continue;
    if (!token->Expression().GetText().empty()) continue;
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgInvalidExpression, token->Name(), *token));
    ok = false;
  }
  return ok;
}

}  // namespace tarvolex
