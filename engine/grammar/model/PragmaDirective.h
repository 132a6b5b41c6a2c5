// One statement of the grammar's pragma section.
#pragma once

#include "engine/base/CoordString.h"
#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/base/NamedItem.h"

namespace tarvolex {

// The pragma's name with its location, the location of the whole statement,
// and its values, each with its location, in a list that knows its own span.
class TARVOCORE_API PragmaDirective : public NamedItem, public ItemCoord {
 public:
  PragmaDirective();
  ~PragmaDirective() override;

  CoordStringArray& Parameters() { return m_parameters; }
  const CoordStringArray& Parameters() const { return m_parameters; }

 private:
  CoordStringArray m_parameters;
};

}  // namespace tarvolex
