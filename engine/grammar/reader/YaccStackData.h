// YaccStackData: what the grammar-file reader attaches to each reduced rule
// on the parse stack.
#pragma once

#include "engine/base/CoordString.h"
#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/base/NamedItem.h"
#include "engine/grammar/model/PragmaDirective.h"
#include "engine/grammar/model/PrecDirectiveStatement.h"
#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/ProductionItem.h"
#include "engine/kernel/StackItem.h"

namespace tarvolex {

// One slot for each kind of object that travels up the stack. A reduce that
// consumes an object takes it out of its slot (TakeX leaves the slot null),
// so an object is owned by exactly one record or by the grammar; whatever a
// record still holds when the driver releases it (a parse that stopped
// half-way) is deleted with it.
class TARVOCORE_API YaccStackData : public StackData {
 public:
  YaccStackData() = default;
  YaccStackData(const YaccStackData&) = delete;
  YaccStackData& operator=(const YaccStackData&) = delete;

  void FinalRelease() override;
  virtual ~YaccStackData();

  ProductionItem* TakeItem() { return Take(item); }
  Production* TakeProduction() { return Take(production); }
  ProductionArray* TakeProductions() { return Take(productions); }
  TokenRefCollection* TakeTokenRefs() { return Take(tokenRefs); }
  PragmaDirective* TakePragma() { return Take(pragma); }
  CoordStringArray* TakePragmaParams() { return Take(pragmaParams); }
  NamedItemExt* TakePrecToken() { return Take(precToken); }

  ItemCoord coord;
  CoordString text;
  ProductionItem* item = nullptr;
  Production* production = nullptr;  // with its items
  ProductionArray* productions = nullptr;  // with their productions and items
  TokenRefCollection* tokenRefs = nullptr;
  PragmaDirective* pragma = nullptr;
  CoordStringArray* pragmaParams = nullptr;
  NamedItemExt* precToken = nullptr;
  int associativity = 0;  // 1 left, 2 right, 3 non-associative
  bool prec = false;      // the "%prec" modifier was written
  bool usesDefinitions = false;

 private:
  template <typename T>
  static T* Take(T*& slot) {
    T* taken = slot;
    slot = nullptr;
    return taken;
  }
};

}  // namespace tarvolex
