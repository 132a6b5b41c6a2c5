// A rule of the grammar with its productions, nullable flag and FIRST sets.
#pragma once

#include <string>

#include "engine/base/Bitmap.h"
#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/base/NamedItem.h"
#include "engine/base/SortedArray.h"
#include "engine/grammar/model/Production.h"

namespace tarvolex {

// Grammar symbols (rules and token declarations) that can start a rule's
// productions, ordered by name, without duplicates.
using FirstItemSetArray = CSortedPtrArray<NamedItem*, NamedItem*>;

// A rule owns its production array, the productions in it and their items.
// Its index is its symbol number (token count + position in the rule matrix);
// its location is the span of its last declaration.
class TARVOCORE_API Rule : public NamedItem, public IndexedItem, public ItemCoord {
 public:
  Rule();
  explicit Rule(const std::u16string& name);
  ~Rule() override;
  Rule(const Rule&) = delete;
  Rule& operator=(const Rule&) = delete;

  // Never null.
  ProductionArray* GetProductions() const { return m_productions; }
  // Takes ownership of productions (null stands for none); the previous array
  // is deleted with its productions and items unless it is the same array.
  void SetProductions(ProductionArray* productions);
  // Appends the other rule's productions to this rule's; the other rule keeps none.
  void ConsumeDataFrom(Rule& other);

  bool IsNullable() const { return m_nullable; }
  void SetIsNullable(bool nullable) { m_nullable = nullable; }
  bool IsReferenced() const { return m_referenced; }
  void SetIsReferenced(bool referenced) { m_referenced = referenced; }

  FirstItemSetArray& FirstItemSet() { return m_firstItemSet; }
  Bitmap& FirstTokenSet() { return m_firstTokenSet; }
  const Bitmap& FirstTokenSet() const { return m_firstTokenSet; }

  // Collects the symbols that can begin each production, looking past leading
  // nullable rules, and resets the FIRST token set to tokenCount empty bits.
  // Needs the nullable flags of all rules.
  void CalculateFirstItemSet(int tokenCount);

  // Deletes every item of every production, the productions and the array.
  static void DeleteProductions(ProductionArray* productions);

 private:
  ProductionArray* m_productions;
  bool m_nullable = false;
  bool m_referenced = false;
  FirstItemSetArray m_firstItemSet;
  Bitmap m_firstTokenSet;
};

}  // namespace tarvolex
