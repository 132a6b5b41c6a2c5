/*
 * Copies production items and gives their image; copying carries the names and the "%prec" flag
 * but leaves out m_base.
 */
#include "engine/grammar/model/ProductionItem.h"

namespace tarvolex {

ProductionItem::ProductionItem() = default;

// m_base keeps its null initializer, so the copy needs its own SetBase before its base is used.
ProductionItem::ProductionItem(const ProductionItem& other) : NamedItemExt(other), m_prec(other.m_prec) {}

ProductionItem::~ProductionItem() = default;

ProductionItem& ProductionItem::operator=(const ProductionItem& other) {
  if (this != &other) {
    NamedItemExt::operator=(other);
    m_prec = other.m_prec;
  }
  return *this;
}

std::u16string ProductionItem::GetImage() {
  const std::u16string& name = Name();
  if (!name.empty()) return name;
  return Alias();
}

}  // namespace tarvolex
