/*
 * Numbers the rules and productions of a grammar and computes which rules can be empty and which
 * tokens can start them. Both analyses follow GetBase, so the items must be linked first.
 * CalculateNullableItems has to run before CalculateFirstSets, because the first-item sets look
 * past nullable rules and the final check reads the same flags. Each analysis repeats until a full
 * pass changes nothing.
 */
#include "engine/grammar/model/RuleMatrix.h"

#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/TokenDeclaration.h"

namespace tarvolex {

namespace {

bool IsNullableRule(const NamedItem* symbol) {
  auto* rule = dynamic_cast<const Rule*>(symbol);
  return rule != nullptr && rule->IsNullable();
}

bool DerivesEmpty(const Production& production) {
  // A production with no items passes, which is where the nullable search gets its first rules. A
  // token or an unlinked item makes the answer false.
  for (const ProductionItem* item : production) {
    if (!IsNullableRule(item->GetBase())) return false;
  }
  return true;
}

}  // namespace

RuleMatrix::RuleMatrix() = default;
RuleMatrix::~RuleMatrix() = default;

int RuleMatrix::Add(Rule* rule) {
  if (Rule* existing = GetItem(rule->Name())) {
    existing->ConsumeDataFrom(*rule);
    return -1;
  }
  push_back(rule);
  return static_cast<int>(size()) - 1;
}

void RuleMatrix::RemoveAll() {
  clear();
  m_allProductions.clear();
}

Rule* RuleMatrix::GetItem(const std::u16string& name) const {
  if (name.empty()) return nullptr;
  for (Rule* rule : *this) {
    if (static_cast<const std::u16string&>(rule->Name()) == name) return rule;
  }
  return nullptr;
}

int RuleMatrix::CountProductionsAndSetBitmaps(int firstIndex) {
  m_allProductions.clear();
  int productionIndex = 0;
  for (size_t i = 0; i < size(); ++i) {
    Rule* rule = (*this)[i];
    rule->SetIndex(firstIndex + static_cast<int>(i));
    for (Production* production : *rule->GetProductions()) {
      // Numbering runs on across rules: if the first rule has two productions, the second rule's
      // first one gets 2.
      production->SetIndex(productionIndex++);
      m_allProductions.push_back(production);
    }
  }
  return productionIndex;
}

void RuleMatrix::CalculateNullableItems() {
  bool changed = true;
  // Flags only go from false to true here, so the loop ends after at most one pass per rule plus
  // one without a change. Flags set earlier are not cleared.
  while (changed) {
    changed = false;
    for (Rule* rule : *this) {
      if (rule->IsNullable()) continue;
      for (const Production* production : *rule->GetProductions()) {
        if (DerivesEmpty(*production)) {
          rule->SetIsNullable(true);
          changed = true;
          break;
        }
      }
    }
  }
}

void RuleMatrix::CalculateFirstSets(int tokenCount) {
  for (Rule* rule : *this) rule->CalculateFirstItemSet(tokenCount);

  // The sets only grow and have a fixed number of bits, so this ends. For A : B ; B : 'x' ; with A
  // first, pass one gives B its 'x', pass two merges it into A, and pass three finds no change.
  bool changed = true;
  while (changed) {
    changed = false;
    for (Rule* rule : *this) {
      FirstItemSetArray& firstItems = rule->FirstItemSet();
      Bitmap& first = rule->FirstTokenSet();
      for (int i = 0; i < firstItems.GetSize(); ++i) {
        NamedItem* symbol = firstItems[i];
        if (auto* token = dynamic_cast<TokenDeclaration*>(symbol)) {
          int bit = token->GetIndex();
          // An index outside 0 to tokenCount - 1 has no bit in the set and is skipped.
          if (bit >= 0 && bit < tokenCount && first.SetBit(bit)) changed = true;
        } else if (auto* other = dynamic_cast<Rule*>(symbol)) {
          if (other != rule && first.Merge(other->FirstTokenSet())) changed = true;
        }
      }
    }
  }

  // Note [nullable rules and kMsgUnresolvedRule]: a rule that derives only the empty
  // string has an empty FIRST set although its first items are not empty
  // (A : B ; B : ;). It still derives a token string, the empty one, and the
  // automaton handles it, so it is not reported.
  for (Rule* rule : *this) {
    // A : A 'x' ; is reported: its only first item is A itself, so no token ever reaches its set.
    if (rule->FirstTokenSet().IsEmpty() && rule->FirstItemSet().GetSize() > 0 && !rule->IsNullable()) {
      MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgUnresolvedRule,
                                   static_cast<const std::u16string&>(rule->Name()),
                                   static_cast<const ItemCoord&>(*rule)));
    }
  }
}

}  // namespace tarvolex
