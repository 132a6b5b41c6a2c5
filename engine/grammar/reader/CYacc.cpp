#include "engine/grammar/reader/CYacc.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/tokens/ExpPreprocess.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/reader/YaccStackData.h"

namespace tarvolex {

namespace {

// Each definition is stored expanded, so a chain of definitions that each use
// the one before twice doubles the text at every step. An expanded expression
// longer than this is refused as invalid instead of exhausting memory.
constexpr size_t kMaxExpandedExpressionLength = 1 << 20;
// The pass that finds no more references counts too, so at most 63 passes can replace something.
constexpr int kMaxExpansionPasses = 64;

// Grammar::RemoveInlineDecorationIfAny strips this same prefix, so the two spellings must stay
// equal.
const char16_t kInlinePrefix[] = u"inline_tok_";

// Where the text of a quoted literal starts: after the leading quotes.
ItemCoord InsideQuotes(const ItemCoord& literal, int leadingQuotes, int bodyLength) {
  // Offset and column move by the same amount because the quotes stand next to each other on one
  // line.
  return ItemCoord(literal.offset + leadingQuotes, literal.line, literal.column + leadingQuotes, bodyLength);
}

int LeadingQuotes(const std::u16string& literal) {
  int count = 0;
  while (count < static_cast<int>(literal.size()) && literal[count] == u'\'') ++count;
  return count;
}

// Production numbers of the grammar language (GrammarLanguage.grm).
enum LanguageProduction : int {
  // The values must agree with the tables loaded in the constructor, since OnReduce selects its
  // action by them. A production without a name here gets an empty result through the default
  // case.
  kPragmaListFirst = 11,
  kPragmaListNext = 12,
  kPragmaStatement = 13,
  kPragmaName = 14,
  kPragmaParamsFirst = 15,
  kPragmaParamsNext = 16,
  kPragmaParamIdentifier = 17,
  kPragmaParamNumber = 18,
  kDefinition = 24,
  kPrecStatement = 30,
  kPrecLeft = 31,
  kPrecRight = 32,
  kPrecNonAssoc = 33,
  kPrecTokenListFirst = 34,
  kPrecTokenListNext = 35,
  kPrecTokenName = 36,
  kPrecTokenAlias = 37,
  kProductionSection = 38,
  kRulesSection = 39,
  kRuleDecl = 44,
  kAlternativesEmpty = 45,
  kAlternativesList = 46,
  kAlternativesEmptyFirst = 47,
  kAlternativesEmptyLast = 48,
  kEmptyAlternative = 49,
  kAlternativeListFirst = 50,
  kAlternativeListNext = 51,
  kItemListFirst = 52,
  kItemListNext = 53,
  kItemIdentifier = 54,
  kItemLiteral = 55,
  kItemError = 56,
  kItemText = 57,
  kPrecModifierNone = 58,
  kPrecModifier = 59,
  kTokenDeclName = 60,
  kTokenDeclAlias = 61,
  kTokenDeclCharSet = 62,
  kTokenDeclAliasCharSet = 63,
  kTokenDeclIgnoreOnly = 64,
  kTokenDeclNameIgnore = 65,
  kTokenDeclAliasIgnore = 66,
  kTokenExpression = 67,
  kTokenName = 68,
  kCharSetName = 69,
  kTokenAlias = 70,
  kDefinitionExpression = 71,
};

// The text of an alias or a definition as the grammar language writes it:
// all leading single quotes removed, then one trailing single quote.
std::u16string UnquoteLiteral(const std::u16string& literal) {
  // Examples: '+' gives +, 'a'' gives a' because a single trailing quote is dropped, and ''' gives
  // an empty text because the leading quotes are consumed first. Backslashes are kept as they are.
  size_t first = 0;
  while (first < literal.size() && literal[first] == u'\'') ++first;
  std::u16string text = literal.substr(first);
  if (!text.empty() && text.back() == u'\'') text.pop_back();
  return text;
}

}  // namespace

CYacc::CYacc() {
  const std::span<const int> lexTable = GetLexTable();
  const std::span<const int> dfaTable = GetDfaTable();
  // The built-in tables are checked by the self-hosting test; a failure here
  // leaves an empty parser, whose Parse returns false.
  (void)InitLexer(lexTable.data(), static_cast<int>(lexTable.size()));
  (void)InitDfaTable(dfaTable.data(), static_cast<int>(dfaTable.size()));
}

CYacc::~CYacc() = default;

void CYacc::SetText(const char16_t* text) { ParserBase::SetText(text); }

bool CYacc::Parse() {
  // Error details of an earlier run are cleared before the early return, so a call without grammar
  // or text does not show old ones.
  m_expectedTokens.clear();
  m_errorPosition = TextPos{-1, 0, 0};
  m_errorKind = 0;
  if (m_grammar == nullptr || GetText() == nullptr) return false;
  return ParserBase::Parse();
}

void CYacc::Reset() {
  ParserBase::Reset();
  m_expectedTokens.clear();
}

// A reduction has no return value for failure, so ReduceTokenDeclaration and the token expression
// case leave a flag that is reported here.
bool CYacc::UserAbort() { return m_declarationFailed; }

void CYacc::OnAcceptToken(int /*token*/, const TextInfo& info) {
  // Length 0 marks a point, not a range. It locates empty alternatives and stands in for items
  // without information of their own.
  m_currentPosition.SetCoord(info.offset, info.line, info.column, 0);
}

bool CYacc::OnErrorStop(const TErrorInfo& error, bool /*recoverable*/) {
  m_errorKind = error.kind;
  m_errorPosition = error.position;
  m_expectedTokens.clear();
  if (error.expectedTokens != nullptr && error.expectedCount > 0)
    m_expectedTokens.assign(error.expectedTokens, error.expectedTokens + error.expectedCount);
  return true;
}

std::u16string CYacc::GetProductionItemText(int item) {
  TextInfo info;
  const char16_t* text = GetText();
  // An absent or empty item yields an empty string, so callers need no check of their own.
  if (text == nullptr || !GetProductionItemInfo(item, info) || info.offset < 0 || info.length <= 0) return {};
  return std::u16string(text + info.offset, static_cast<size_t>(info.length));
}

ItemCoord CYacc::GetProductionItemCoord(int item) {
  TextInfo info;
  if (!GetProductionItemInfo(item, info)) return m_currentPosition;
  return ItemCoord(info.offset, info.line, info.column, info.length);
}

ItemCoord CYacc::GetSpan(int first, int last) {
  ItemCoord start = GetProductionItemCoord(first);
  const ItemCoord end = GetProductionItemCoord(last);
  // From the start of the first item to the end of the last: offsets 10 and 20 with a last length
  // of 5 give 15.
  start.length = end.offset + end.length - start.offset;
  // The end can lie before the start when an item had no information and GetProductionItemCoord
  // fell back to the current position.
  if (start.length < 0) start.length = 0;
  return start;
}

YaccStackData& CYacc::ItemData(int item) {
  // The cast relies on OnReduce, which puts nothing but YaccStackData on the stack.
  auto* data = static_cast<YaccStackData*>(GetProductionItemData(item));
  // Items without data share m_empty, so callers only read the result or take from it and never
  // store into it.
  return data != nullptr ? *data : m_empty;
}

CoordString CYacc::ItemTokenText(int item) {
  return CoordString(GetProductionItemText(item), GetProductionItemCoord(item));
}

StackData* CYacc::OnReduce(int production) {
  // Items are numbered from 0 within the production. The Take calls hand an object over from an
  // item to the new result or to the grammar, so each object has one holder at a time.
  auto result = std::make_unique<YaccStackData>();
  YaccStackData& r = *result;
  switch (production) {
    case kPragmaListFirst:
    case kPragmaListNext:
      if (PragmaDirective* pragma = ItemData(production == kPragmaListFirst ? 0 : 1).TakePragma())
        m_grammar->GetPragmaDirectives().push_back(pragma);
      break;
    case kPragmaStatement: {
      auto* pragma = new PragmaDirective;
      pragma->Name() = ItemData(0).text;
      // The contents are copied into the directive, and the unique_ptr then frees the array that
      // was taken from the stack.
      if (std::unique_ptr<CoordStringArray> parameters{ItemData(2).TakePragmaParams()})
        pragma->Parameters() = *parameters;
      pragma->SetCoord(GetSpan(0, 3));
      r.pragma = pragma;
      break;
    }
    case kPragmaName:
    case kPragmaParamIdentifier:
    case kPragmaParamNumber:
    case kTokenName:
    case kCharSetName:
      r.text = ItemTokenText(0);
      // Keeps just the position part of the text.
      r.coord = r.text;
      break;
    case kPragmaParamsFirst:
      r.pragmaParams = new CoordStringArray;
      r.pragmaParams->Add(ItemData(0).text);
      r.pragmaParams->SetCoord(GetProductionItemCoord(0));
      break;
    case kPragmaParamsNext:
      r.pragmaParams = ItemData(0).TakePragmaParams();
      // The item may carry no list; starting a new one keeps the value that follows.
      if (r.pragmaParams == nullptr) r.pragmaParams = new CoordStringArray;
      r.pragmaParams->Add(ItemData(2).text);
      r.pragmaParams->SetCoord(GetSpan(0, 2));
      break;
    case kDefinition:
      ReduceDefinition(r);
      break;
    case kPrecStatement: {
      TokenRefCollection* tokens = ItemData(1).TakeTokenRefs();
      // The counter goes up once per statement, so tokens of one statement share a level and later
      // statements get higher numbers.
      auto* statement = new PrecDirectiveStatement(tokens, ItemData(0).associativity, m_precedenceCounter++);
      statement->SetCoord(GetSpan(0, 1));
      m_grammar->AddPrecStatement(statement);
      break;
    }
    case kPrecLeft:
      r.associativity = ASSOC_LEFT;
      break;
    case kPrecRight:
      r.associativity = ASSOC_RIGHT;
      break;
    case kPrecNonAssoc:
      r.associativity = ASSOC_NONASSOC;
      break;
    case kPrecTokenListFirst:
      r.tokenRefs = new TokenRefCollection;
      if (NamedItemExt* token = ItemData(0).TakePrecToken()) r.tokenRefs->push_back(token);
      r.tokenRefs->SetCoord(GetProductionItemCoord(0));
      break;
    case kPrecTokenListNext:
      r.tokenRefs = ItemData(0).TakeTokenRefs();
      if (r.tokenRefs == nullptr) r.tokenRefs = new TokenRefCollection;
      if (NamedItemExt* token = ItemData(2).TakePrecToken()) r.tokenRefs->push_back(token);
      r.tokenRefs->SetCoord(GetSpan(0, 2));
      break;
    case kPrecTokenName:
      // Either the name or the alias is filled, never both, which tells how the token was written.
      r.precToken = new NamedItemExt;
      r.precToken->Name() = ItemData(0).text;
      break;
    case kPrecTokenAlias:
      r.precToken = new NamedItemExt;
      r.precToken->Alias() = ItemData(0).text;
      break;
    case kProductionSection:
    case kRulesSection:
      m_startRuleName = GetProductionItemText(1);
      break;
    case kRuleDecl: {
      auto* rule = new Rule;
      rule->Name() = ItemTokenText(0);
      rule->SetProductions(ItemData(2).TakeProductions());
      Rule* kept = rule;
      // A negative result means that the rule was not added. The rule already held under that name
      // is then looked up, which has to come before the delete because the lookup uses the new
      // rule's name. The position recorded is that of the latest declaration.
      if (m_grammar->GetRuleMatrix().Add(rule) < 0) {
        kept = m_grammar->GetRuleMatrix().GetItem(rule->Name());
        delete rule;
      }
      if (kept != nullptr) kept->SetCoord(GetSpan(0, 2));
      break;
    }
    case kAlternativesEmpty:
      r.productions = new ProductionArray;
      if (Production* empty = ItemData(0).TakeProduction()) r.productions->push_back(empty);
      break;
    case kAlternativesList:
      r.productions = ItemData(0).TakeProductions();
      break;
    case kAlternativesEmptyFirst:
      r.productions = ItemData(2).TakeProductions();
      if (r.productions == nullptr) r.productions = new ProductionArray;
      // Inserted at the front, so that the alternatives keep the order in which they were written.
      if (Production* empty = ItemData(0).TakeProduction()) r.productions->insert(r.productions->begin(), empty);
      break;
    case kAlternativesEmptyLast:
      r.productions = ItemData(0).TakeProductions();
      if (r.productions == nullptr) r.productions = new ProductionArray;
      if (Production* empty = ItemData(2).TakeProduction()) r.productions->push_back(empty);
      break;
    case kEmptyAlternative:
      r.production = new Production;
      // An empty alternative has no item to take a position from.
      r.production->SetCoord(m_currentPosition);
      break;
    case kAlternativeListFirst:
      r.productions = new ProductionArray;
      if (Production* first = ItemData(0).TakeProduction()) r.productions->push_back(first);
      r.productions->SetCoord(GetProductionItemCoord(0));
      break;
    case kAlternativeListNext:
      r.productions = ItemData(0).TakeProductions();
      if (r.productions == nullptr) r.productions = new ProductionArray;
      if (Production* next = ItemData(2).TakeProduction()) r.productions->push_back(next);
      r.productions->SetCoord(GetSpan(0, 2));
      break;
    case kItemListFirst:
      r.production = new Production;
      if (ProductionItem* item = ItemData(0).TakeItem()) r.production->push_back(item);
      r.production->SetCoord(GetProductionItemCoord(0));
      break;
    case kItemListNext:
      r.production = ItemData(0).TakeProduction();
      if (r.production == nullptr) r.production = new Production;
      if (ProductionItem* item = ItemData(1).TakeItem()) r.production->push_back(item);
      r.production->SetCoord(GetSpan(0, 1));
      break;
    case kItemIdentifier:
      r.item = new ProductionItem;
      // Item 0 is the precedence modifier, which may be empty, so the name is item 1.
      r.item->Name() = ItemTokenText(1);
      r.item->SetPrec(ItemData(0).prec);
      r.coord = GetSpan(0, 1);
      break;
    case kItemLiteral:
      ReduceInlineLiteral(r);
      break;
    case kItemError:
    case kItemText:
      r.item = new ProductionItem;
      // The name is spelled out here and not copied from the text; the flag set next records that
      // the grammar uses this special token.
      r.item->Name() = CoordString(production == kItemError ? u"%error" : u"%text", GetProductionItemCoord(0));
      (production == kItemError ? m_errorTokenUsed : m_textTokenUsed) = true;
      r.coord = GetProductionItemCoord(0);
      break;
    case kPrecModifierNone:
    case kPrecModifier:
      r.prec = production == kPrecModifier;
      break;
    case kTokenDeclName:
    case kTokenDeclAlias:
    case kTokenDeclCharSet:
    case kTokenDeclAliasCharSet:
    case kTokenDeclNameIgnore:
    case kTokenDeclAliasIgnore:
      ReduceTokenDeclaration(production, r);
      break;
    case kTokenDeclIgnoreOnly:
      ReduceIgnoreDeclaration(r);
      break;
    case kTokenExpression: {
      // Located at its first character, so that positions inside the
      // expression map onto the grammar file.
      const std::u16string literal = GetProductionItemText(0);
      // Exactly one quote is cut from each end, unlike UnquoteLiteral, so quotes at the edges of
      // the expression itself survive. Anything shorter than three characters has no body.
      const std::u16string body = literal.size() < 3 ? std::u16string() : literal.substr(1, literal.size() - 2);
      r.text = CoordString(body, InsideQuotes(GetProductionItemCoord(0), 1, static_cast<int>(body.size())));
      // Expansion happens now, so an expression can use only definitions that were read before it.
      if (!ExpandDefinitions(r.text, r.usesDefinitions)) m_declarationFailed = true;
      break;
    }
    case kTokenAlias:
      // The position covers the literal with its quotes, while the text is without them.
      r.text = CoordString(UnquoteLiteral(GetProductionItemText(0)), GetProductionItemCoord(0));
      r.coord = r.text;
      break;
    case kDefinitionExpression: {
      const std::u16string literal = GetProductionItemText(0);
      const std::u16string body = UnquoteLiteral(literal);
      r.text = CoordString(body, InsideQuotes(GetProductionItemCoord(0), LeadingQuotes(literal),
                                              static_cast<int>(body.size())));
      r.coord = GetProductionItemCoord(0);
      break;
    }
    default:
      break;
  }
  // Ownership passes to the caller together with the raw pointer.
  return result.release();
}

void CYacc::ReduceTokenDeclaration(int production, YaccStackData& result) {
  const bool hasAlias =
      production == kTokenDeclAlias || production == kTokenDeclAliasCharSet || production == kTokenDeclAliasIgnore;
  // The index depends on the optional parts: the name is item 1, an alias is item 3, and a
  // character set is item 4 without an alias or 6 with one. It sets the end of the span recorded
  // for the token.
  int last = 1;  // the last item before ";"
  int charSetItem = -1;
  switch (production) {
    case kTokenDeclAlias: last = 3; break;
    case kTokenDeclCharSet: last = charSetItem = 4; break;
    case kTokenDeclAliasCharSet: last = charSetItem = 6; break;
    case kTokenDeclNameIgnore: last = 3; break;
    case kTokenDeclAliasIgnore: last = 5; break;
    default: break;
  }
  TokenDeclarationArray& tokens = m_grammar->GetTokenDeclarations();
  const CoordString& name = ItemData(1).text;
  // Both duplicate checks run before the token is allocated, so the early returns have nothing to
  // free.
  if (tokens.GetItem(name) != nullptr) {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgNameAlreadyToken, name, name));
    m_declarationFailed = true;
    return;
  }
  // With true as second argument the lookup goes by alias instead of by name.
  if (hasAlias && tokens.GetItem(ItemData(3).text, true) != nullptr) {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgAliasAlreadyToken, ItemData(3).text, ItemData(3).text));
    m_declarationFailed = true;
    return;
  }
  auto* token = new TokenDeclaration;
  token->Expression() = ItemData(0).text;
  token->SetUsesDefinitions(ItemData(0).usesDefinitions);
  token->Name() = name;
  if (hasAlias) token->Alias() = ItemData(3).text;
  if (charSetItem >= 0) token->CharSetName() = ItemData(charSetItem).text;
  token->SetIgnore(production == kTokenDeclNameIgnore || production == kTokenDeclAliasIgnore);
  token->SetCoord(GetSpan(0, last));
  tokens.push_back(token);
  result.coord = *token;
}

void CYacc::ReduceIgnoreDeclaration(YaccStackData& result) {
  // This token has neither name nor alias, so there is nothing to check for duplicates.
  auto* token = new TokenDeclaration;
  token->Expression() = ItemData(0).text;
  token->SetUsesDefinitions(ItemData(0).usesDefinitions);
  token->SetIgnore(true);
  token->SetCoord(GetSpan(0, 1));
  m_grammar->GetTokenDeclarations().push_back(token);
  result.coord = *token;
}

void CYacc::ReduceInlineLiteral(YaccStackData& result) {
  const ItemCoord coord = GetProductionItemCoord(1);
  const std::u16string literal = UnquoteLiteral(GetProductionItemText(1));
  const bool prec = ItemData(0).prec;
  // A literal behind a precedence modifier only refers to a token and declares none. Otherwise the
  // first '+' creates inline_tok_+ with the alias +, and a second '+' finds it by that alias and
  // adds nothing.
  if (!prec && m_grammar->GetTokenDeclarations().GetItem(literal, true) == nullptr &&
      m_grammar->GetInlineTokenDeclarations().GetItem(literal, true) == nullptr) {
    auto* token = new TokenDeclaration;
    token->Name() = CoordString(kInlinePrefix + literal, coord);
    token->Alias() = CoordString(literal, coord);
    // The expression is located between the quotes: a literal at offset 40 with length 3 gives
    // offset 41 and length 1.
    ItemCoord inside = coord;
    inside.offset += 1;
    inside.column += 1;
    inside.length = inside.length >= 2 ? inside.length - 2 : 0;
    token->Expression() = CoordString(literal, inside);
    token->SetInline(true);
    token->SetCoord(coord);
    m_grammar->GetInlineTokenDeclarations().push_back(token);
  }
  result.item = new ProductionItem;
  // The item refers to its token by alias; its name is not set here.
  result.item->Alias() = CoordString(literal, coord);
  result.item->SetPrec(prec);
  result.coord = GetSpan(0, 1);
}

void CYacc::ReduceDefinition(YaccStackData& result) {
  const CoordString name = ItemTokenText(0);
  if (m_grammar->GetDefinition(name) != nullptr) {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgDefinitionExists, name, name));
    // The first definition stays in force. Unlike a duplicate token, this leaves
    // m_declarationFailed alone, so the message is the sole trace.
    return;
  }
  // Works on a copy, because ExpandDefinitions rewrites its argument.
  CoordString expression = ItemData(1).text;
  bool usesDefinitions = false;
  // The definition is stored only after its text was expanded, so one that refers to itself is
  // reported as undefined and no cycle can arise.
  if (!ExpandDefinitions(expression, usesDefinitions)) return;
  auto* definition = new CGrmDefinition;
  definition->Name() = name;
  definition->Expression() = expression;
  definition->SetCoord(GetSpan(0, 1));
  m_grammar->GetDefinitions().push_back(definition);
  result.coord = *definition;
}

// Note [definition expansion]: the references of a pass are looked up from
// the last to the first (the first undefined one from the end is reported),
// then the new text is built in one sweep from the first to the last, so that
// many references cost one copy each and the length is checked as the text
// grows (replacing in place let one pass build gigabytes before the check);
// a pass that replaced anything is followed by another over the new text.
// Stored definitions are already expanded, so a second pass normally finds
// nothing; the passes still end after kMaxExpansionPasses or when the text
// grows too long, whatever the definitions hold.
bool CYacc::ExpandDefinitions(CoordString& expression, bool& usesDefinitions) {
  // Kept apart because messages and the final result need the original place after the text has
  // changed.
  const ItemCoord location = expression;
  std::u16string text = expression;
  usesDefinitions = false;
  for (int pass = 0;; ++pass) {
    if (pass == kMaxExpansionPasses) {
      MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgInvalidMacroExpression, location));
      return false;
    }
    ExpPreprocess preprocess;
    preprocess.SetText(text.c_str());
    if (!preprocess.Parse()) {
      MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgInvalidMacroExpression, location));
      return false;
    }
    const CoordStringArray& references = preprocess.GetReferences();
    // The normal way out: no reference is left in the text.
    if (references.GetSize() == 0) break;
    // One slot per reference, filled from the back and used from the front in the sweep below.
    std::vector<const CGrmDefinition*> definitions(static_cast<size_t>(references.GetSize()), nullptr);
    for (int i = references.GetSize() - 1; i >= 0; --i) {
      const CoordString& reference = references[i];
      const CGrmDefinition* definition = m_grammar->GetDefinition(reference);
      definitions[static_cast<size_t>(i)] = definition;
      if (definition == nullptr) {
        // Positions inside the expression, mapped onto the grammar file.
        ItemCoord where(location.offset + reference.offset, location.line + reference.line - 1,
                        reference.line == 1 ? location.column + reference.column - 1 : reference.column,
                        reference.ItemCoord::length);
        if (usesDefinitions) where = location;  // the text was rewritten: no precise position
        MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgUndefinedReference, reference, where));
        return false;
      }
    }
    std::u16string expanded;
    size_t copied = 0;
    for (int i = 0; i < references.GetSize(); ++i) {
      const CoordString& reference = references[i];
      const size_t offset = static_cast<size_t>(reference.offset);
      // A reference that overlaps the previous one or lies outside the text ends the sweep; the
      // rest of the text is then copied unchanged.
      if (reference.offset < 0 || reference.ItemCoord::length < 0 || offset < copied || offset > text.size()) break;
      expanded.append(text, copied, offset - copied);
      expanded += definitions[static_cast<size_t>(i)]->Expression();
      // A reference at offset 3 with length 4 copies characters 0 to 2, adds the definition and
      // continues at 7. The limit to the text size matters because append throws when its start
      // lies beyond the end.
      copied = std::min(text.size(), offset + static_cast<size_t>(reference.ItemCoord::length));
      if (expanded.size() > kMaxExpandedExpressionLength) {
        MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgInvalidMacroExpression, location));
        return false;
      }
    }
    expanded.append(text, copied, std::u16string::npos);
    // Replaced only now, since the offsets of the references belong to the old text.
    text = std::move(expanded);
    usesDefinitions = true;
    // Checked again because the tail was appended after the last check in the loop.
    if (text.size() > kMaxExpandedExpressionLength) {
      MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgInvalidMacroExpression, location));
      return false;
    }
  }
  // The caller's expression changes only on success. It keeps its original position, whose length
  // is that of the text before expansion.
  expression = CoordString(text, location);
  return true;
}

}  // namespace tarvolex
