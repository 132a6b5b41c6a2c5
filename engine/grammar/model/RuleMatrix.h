// The rules of a grammar in symbol order, with the list of all productions.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Export.h"
#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/Rule.h"

namespace tarvolex {

// Rules in matrix order (position 0 is the added start rule once it exists)
// and every production in index order. Owns neither: the grammar deletes the
// rules, and the rules their productions.
class TARVOCORE_API RuleMatrix : public std::vector<Rule*> {
 public:
  RuleMatrix();
  virtual ~RuleMatrix();
  RuleMatrix(const RuleMatrix&) = delete;
  RuleMatrix& operator=(const RuleMatrix&) = delete;

  // Appends the rule and returns its position; when a rule of that name is
  // already held, that rule takes the new rule's productions and -1 is
  // returned: the caller then deletes the new rule.
  virtual int Add(Rule* rule);
  // Empties both lists without deleting anything.
  virtual void RemoveAll();

  // First rule named exactly name; null when there is none.
  Rule* GetItem(const std::u16string& name) const;

  // All productions in index order (filled by CountProductionsAndSetBitmaps).
  ProductionArray& GetAllProductions() { return m_allProductions; }
  const ProductionArray& GetAllProductions() const { return m_allProductions; }

  // Numbers rule i as firstIndex + i and the productions from 0 in matrix
  // order, rebuilding the list of all productions; returns their count.
  int CountProductionsAndSetBitmaps(int firstIndex);
  // Marks every rule that derives the empty string.
  void CalculateNullableItems();
  // First-item sets and FIRST token sets of every rule, to a fixpoint; queues
  // kMsgUnresolvedRule for every rule that can derive no token string.
  void CalculateFirstSets(int tokenCount);

 private:
  ProductionArray m_allProductions;
};

}  // namespace tarvolex
