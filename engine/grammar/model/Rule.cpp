/*
 * Manages the ownership chain from a rule through its production array down to the items, and
 * gathers the symbols that can start the rule. Replacing or destroying the array goes through
 * DeleteProductions, while ConsumeDataFrom only moves pointers.
 */
#include "engine/grammar/model/Rule.h"

namespace tarvolex {

Rule::Rule() : m_productions(new ProductionArray) { m_firstItemSet.SetAllowDuplicates(FALSE); }

Rule::Rule(const std::u16string& name) : Rule() { Name() = name; }

Rule::~Rule() { DeleteProductions(m_productions); }

void Rule::DeleteProductions(ProductionArray* productions) {
  if (productions == nullptr) return;
  for (Production* production : *productions) {
    for (ProductionItem* item : *production) delete item;
    delete production;
  }
  delete productions;
}

void Rule::SetProductions(ProductionArray* productions) {
  if (productions == m_productions) return;
  DeleteProductions(m_productions);
  m_productions = productions != nullptr ? productions : new ProductionArray;
}

void Rule::ConsumeDataFrom(Rule& other) {
  // Without this check the rule would append its own list to itself and then clear it, losing the
  // productions undeleted.
  if (&other == this) return;
  m_productions->insert(m_productions->end(), other.m_productions->begin(), other.m_productions->end());
  other.m_productions->clear();
}

void Rule::CalculateFirstItemSet(int tokenCount) {
  m_firstItemSet.RemoveAll();
  for (Production* production : *m_productions) {
    for (ProductionItem* item : *production) {
      NamedItem* base = item->GetBase();
      if (base == nullptr) break;
      m_firstItemSet.Add(base, TRUE);
      auto* rule = dynamic_cast<Rule*>(base);
      // For X : N 'a' ; with N nullable, both N and 'a' are collected; otherwise the walk stops
      // after N.
      if (rule == nullptr || !rule->IsNullable()) break;
    }
  }
  m_firstTokenSet = Bitmap(tokenCount);
}

}  // namespace tarvolex
