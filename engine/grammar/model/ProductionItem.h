// One symbol on the right-hand side of a production.
#pragma once

#include <string>

#include "engine/base/Export.h"
#include "engine/base/NamedItem.h"

namespace tarvolex {

// An item names a rule or a token by its name, or a token by its alias (the
// name then stays empty). The base is the rule or token declaration the item
// stands for once the grammar's items are linked; it is not owned.
class TARVOCORE_API ProductionItem : public NamedItemExt {
 public:
  ProductionItem();
  // Copies name, alias and the "%prec" flag; the copy is not linked.
  ProductionItem(const ProductionItem& other);
  ~ProductionItem() override;

  using NamedItemExt::operator=;
  // Copies name, alias and the "%prec" flag; the link stays as it was.
  virtual ProductionItem& operator=(const ProductionItem& other);

  // A Rule or a TokenDeclaration; null until linked.
  NamedItem* GetBase() const { return m_base; }
  void SetBase(NamedItem* base) { m_base = base; }

  bool IsPrecSet() const { return m_prec; }
  void SetPrec(bool prec) { m_prec = prec; }

  // The name, or the alias when the name is empty.
  std::u16string GetImage();

 private:
  NamedItem* m_base = nullptr;
  bool m_prec = false;
};

}  // namespace tarvolex
