// A macro of the grammar's definition section.
#pragma once

#include "engine/base/CoordString.h"
#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/base/NamedItem.h"

namespace tarvolex {

// Name, location of the statement, and the expression with every reference
// to an earlier definition already expanded.
class TARVOCORE_API CGrmDefinition : public NamedItem, public ItemCoord {
 public:
  CGrmDefinition();
  ~CGrmDefinition() override;

  CoordString& Expression() { return m_expression; }
  const CoordString& Expression() const { return m_expression; }

 private:
  CoordString m_expression;
};

}  // namespace tarvolex
