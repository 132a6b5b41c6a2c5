/*
 * Weighs two competing actions for one token and returns a Result code that tells the row what to
 * do with the new reduce cell; the row itself is not changed here. Both resolvers reach the
 * grammar through the state's build context, compare precedence levels where 0 means none, and map
 * the winner to a Result according to the grammar's GLR switch. The conflict record is built from
 * the state's items and moved into the queued message, which goes out even when the record is
 * null. Two reductions with different nonzero levels are settled without a message.
 */
#include "engine/grammar/automaton/ConflictResolution.h"

#include <cassert>
#include <string>
#include <utility>

#include "engine/grammar/automaton/DfaBuildContext.h"
#include "engine/grammar/automaton/DfaItem.h"
#include "engine/grammar/automaton/DfaNode.h"
#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/kernel/DfaCell.h"

namespace tarvolex {

namespace {

// The state must hang on a context whose grammar is set; only the assert checks this chain.
Grammar& GrammarOf(const DfaNode* state) {
  assert(state != nullptr && state->GetContext() != nullptr && state->GetContext()->GetGrammar() != nullptr &&
         "conflicts are decided within a build");
  return *state->GetContext()->GetGrammar();
}

// Null when the cell's token number lies outside the declaration array; the record builders turn
// that into a null record.
TokenDeclaration* TokenOf(Grammar& grammar, const DfaCell* cell) {
  const TokenDeclarationArray& tokens = grammar.GetTokenDeclarations();
  const int token = cell->GetToken();
  return token >= 0 && token < static_cast<int>(tokens.size()) ? tokens[static_cast<std::size_t>(token)] : nullptr;
}

// "<rule> : <items>", as the grammar's production images give it.
std::u16string ProductionImage(Grammar& grammar, Production* production, Rule* rule) {
  const std::vector<std::u16string>& images = grammar.GetRuleProductionImages();
  // A production without a stored image gets a text put together from the rule's name and its own
  // image.
  const int index = production->GetIndex();
  if (index >= 0 && index < static_cast<int>(images.size())) return images[static_cast<std::size_t>(index)];
  return static_cast<const std::u16string&>(rule->Name()) + u" : " + production->GetImage();
}

// Linear search over the productions of the rules, needed only for a reduce cell that remembers no
// source item; null when no production has the index.
Rule* RuleOfProduction(Grammar& grammar, int productionIndex) {
  for (Rule* rule : grammar.GetRuleMatrix()) {
    for (Production* production : *rule->GetProductions()) {
      if (production->GetIndex() == productionIndex) return rule;
    }
  }
  return nullptr;
}

}  // namespace

int ConflictResolution::ResolveShiftReduce(DfaItem* reduceItem, DfaCell* shiftCell, DfaNode* state) {
  Grammar& grammar = GrammarOf(state);
  TokenDeclaration* token = TokenOf(grammar, shiftCell);
  assert(token != nullptr && "shift cell without a token");
  Production* production = reduceItem->GetProduction();
  const int tokenLevel = token->PrecLevel();
  const int productionLevel = production->GetPrecLevel();
  const bool glr = grammar.GlrEnabled4SRConflicts();
  const bool isInline = token->IsInline();

  std::unique_ptr<ConflictInfo> info = BuildShiftReduceInfo(reduceItem, shiftCell, state);

  ErrMessage::Type type = ErrMessage::kInformation;
  ErrMessage::MsgId id = 0;
  bool shiftWins = true;
  bool withTokenCoord = !isInline;
  // A level of 0 on either side leaves precedence undecided, so the shift stands. This is a
  // warning, but mere information with GLR, where the reduce is kept as well.
  if (tokenLevel == 0 || productionLevel == 0) {
    type = glr ? ErrMessage::kInformation : ErrMessage::kWarning;
    id = glr ? (isInline ? kMsgShiftReduceGlrInline : kMsgShiftReduceGlr)
             : (isInline ? kMsgShiftReduceNoPrecInline : kMsgShiftReduceNoPrec);
  } else if (productionLevel < tokenLevel) {
    id = isInline ? kMsgResolvedShiftInline : kMsgResolvedShift;
  } else if (productionLevel > tokenLevel) {
    // Production level 3 against token level 2 ends here: the reduce wins, giving
    // kReplaceByReduce, or kReduceFirst with GLR.
    id = isInline ? kMsgResolvedReduceInline : kMsgResolvedReduce;
    shiftWins = false;
  } else if (token->Associativity() == ASSOC_RIGHT) {
    // Equal levels are decided by associativity; a right-associative token keeps the shift, so
    // that the operator groups to the right.
    id = isInline ? kMsgResolvedShiftRightAssocInline : kMsgResolvedShiftRightAssoc;
  } else if (token->Associativity() == ASSOC_NONASSOC) {
    // The shift is kept with a warning. This message has one form for named and inline tokens, so
    // the token's location is passed for both.
    type = ErrMessage::kWarning;
    id = kMsgShiftReduceNonassoc;
    withTokenCoord = true;
  } else {
    // Any associativity other than right and nonassociative lands here, and the reduce wins.
    id = isInline ? kMsgResolvedReduceSamePrecInline : kMsgResolvedReduceSamePrec;
    shiftWins = false;
  }

  const std::u16string tokenName = isInline ? token->Alias() : token->Name();
  const std::u16string image = ProductionImage(grammar, production, reduceItem->GetRule());
  const ItemCoord& productionCoord = *production;
  if (withTokenCoord) {
    const ItemCoord& tokenCoord = *token;
    MessageQueue::Add(ErrMessage(type, id, tokenName, tokenCoord, image, productionCoord, std::move(info)));
  } else {
    MessageQueue::Add(ErrMessage(type, id, tokenName, image, productionCoord, std::move(info)));
  }

  // With GLR the result only sets the order of the chain: a winning shift stays in front and the
  // reduce goes to the end.
  if (glr) return shiftWins ? kAppendReduce : kReduceFirst;
  return shiftWins ? kKeepExisting : kReplaceByReduce;
}

int ConflictResolution::ResolveReduceReduce(DfaItem* newItem, DfaCell* reduceCell, DfaNode* state) {
  Grammar& grammar = GrammarOf(state);
  Production* newProduction = newItem->GetProduction();
  const int newIndex = newProduction->GetIndex();
  const int oldIndex = reduceCell->GetProduction();
  const ProductionArray& productions = grammar.GetProductions();
  assert(oldIndex >= 0 && oldIndex < static_cast<int>(productions.size()) && "reduce cell of an unknown production");
  Production* oldProduction = productions[static_cast<std::size_t>(oldIndex)];
  const int newLevel = newProduction->GetPrecLevel();
  const int oldLevel = oldProduction->GetPrecLevel();
  const bool glr = grammar.GlrEnabled4RRConflicts();

  // Only two different nonzero levels decide by themselves. Levels 0 and 5 fall through to
  // production order, and so do 4 and 4.
  if (newLevel != 0 && oldLevel != 0 && newLevel != oldLevel) {
    if (glr) return newLevel > oldLevel ? kReduceFirst : kAppendReduce;
    return newLevel > oldLevel ? kReplaceByReduce : kKeepExisting;
  }

  const ErrMessage::Type type = glr ? ErrMessage::kInformation : ErrMessage::kWarning;
  const ErrMessage::MsgId id =
      glr ? kMsgReduceReduceGlr
          : (newLevel != 0 && newLevel == oldLevel ? kMsgReduceReduceSamePrec : kMsgReduceReduceNoPrec);
  // The source item gives the old rule directly and the search serves cells without one. If
  // neither finds a rule, the cell's own production image is used for the message.
  Rule* oldRule = reduceCell->GetSourceItem() != nullptr ? reduceCell->GetSourceItem()->GetRule()
                                                         : RuleOfProduction(grammar, oldIndex);
  const std::u16string newImage = ProductionImage(grammar, newProduction, newItem->GetRule());
  const std::u16string oldImage = oldRule != nullptr ? ProductionImage(grammar, oldProduction, oldRule)
                                                     : reduceCell->GetProductionImage();
  // The smaller production index wins. New index 3 against old index 5 gives kReplaceByReduce, or
  // kReduceFirst with GLR, and the message names production 3 first whichever side is new. Equal
  // indices keep the existing cell.
  const bool newIsFirst = newIndex < oldIndex;
  const ItemCoord& newCoord = *newProduction;
  const ItemCoord& oldCoord = *oldProduction;
  std::unique_ptr<ConflictInfo> info = BuildReduceReduceInfo(newItem, reduceCell, state);
  MessageQueue::Add(ErrMessage(type, id, newIsFirst ? newImage : oldImage, newIsFirst ? newCoord : oldCoord,
                               newIsFirst ? oldImage : newImage, newIsFirst ? oldCoord : newCoord, std::move(info)));

  if (glr) return newIsFirst ? kReduceFirst : kAppendReduce;
  return newIsFirst ? kReplaceByReduce : kKeepExisting;
}

std::unique_ptr<ConflictInfo> ConflictResolution::BuildShiftReduceInfo(DfaItem* reduceItem, DfaCell* shiftCell,
                                                                       DfaNode* state) {
  Grammar& grammar = GrammarOf(state);
  TokenDeclaration* token = TokenOf(grammar, shiftCell);
  if (token == nullptr) return nullptr;
  DfaItemArray shiftItems;
  if (!state->FindShiftItemsForLAToken(token, shiftItems)) return nullptr;
  auto info = std::make_unique<ConflictInfo>(ConflictInfo::kShiftReduce, token, token->Name());
  // Only the first shift item found is traced; it stands for any others that shift the same token.
  state->FindIntersectingChains(reduceItem, shiftItems.front(), info->GetFirstPaths(), info->GetSecondPaths(),
                                info->GetPathSymbols());
  return info;
}

std::unique_ptr<ConflictInfo> ConflictResolution::BuildReduceReduceInfo(DfaItem* newItem, DfaCell* reduceCell,
                                                                        DfaNode* state) {
  Grammar& grammar = GrammarOf(state);
  DfaItem* earlierItem = reduceCell->GetSourceItem();
  TokenDeclaration* token = TokenOf(grammar, reduceCell);
  // The paths need both items and the token, so if one is missing the conflict is reported without
  // them.
  if (earlierItem == nullptr || token == nullptr) return nullptr;
  auto info = std::make_unique<ConflictInfo>(ConflictInfo::kReduceReduce, token, token->Name());
  state->FindIntersectingChains(newItem, earlierItem, info->GetFirstPaths(), info->GetSecondPaths(),
                                info->GetPathSymbols());
  return info;
}

}  // namespace tarvolex
