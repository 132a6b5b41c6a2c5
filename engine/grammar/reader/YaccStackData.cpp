/*
 * Ends a stack record's life: the record deletes itself on release, and its destructor frees
 * whatever the Take calls have not moved out.
 */
#include "engine/grammar/reader/YaccStackData.h"

#include "engine/grammar/model/Rule.h"

namespace tarvolex {

void YaccStackData::FinalRelease() { delete this; }

YaccStackData::~YaccStackData() {
  delete item;
  if (production != nullptr) {
    for (ProductionItem* owned : *production) delete owned;
    delete production;
  }
  if (productions != nullptr) Rule::DeleteProductions(productions);
  delete tokenRefs;
  delete pragma;
  delete pragmaParams;
  delete precToken;
}

}  // namespace tarvolex
