/*
 * Keeps the name, and in the extended item the alias, in heap strings that stay with their item
 * for its whole life: assignment writes into them and never exchanges pointers. Comparisons fetch
 * the strings through the virtual accessors, so an override of Name() or Alias() takes part in
 * them.
 */
#include "engine/base/NamedItem.h"

namespace tarvolex {

NamedItem::NamedItem() : m_name(new CoordString) {}

// The delegated constructor must run first, because the assignment writes through m_name.
NamedItem::NamedItem(const NamedItem& other) : NamedItem() { NamedItem::operator=(other); }

NamedItem::~NamedItem() { delete m_name; }

NamedItem& NamedItem::operator=(const NamedItem& other) {
  *m_name = *other.m_name;
  return *this;
}

CoordString& NamedItem::Name() { return *m_name; }

// Both operators go through the virtual Equals, so overriding that one method keeps them
// consistent.
bool NamedItem::operator==(NamedItem& other) { return Equals(other); }

bool NamedItem::operator!=(NamedItem& other) { return !Equals(other); }

bool NamedItem::operator<(NamedItem& other) {
  // std::u16string compares char16_t as unsigned 16-bit values: ordinal order.
  return static_cast<const std::u16string&>(Name()) < static_cast<const std::u16string&>(other.Name());
}

bool NamedItem::Equals(NamedItem& other) {
  return static_cast<const std::u16string&>(Name()) == static_cast<const std::u16string&>(other.Name());
}

NamedItemExt::NamedItemExt() : NamedItem(), m_alias(new CoordString) {}

NamedItemExt::NamedItemExt(const NamedItemExt& other) : NamedItemExt() { NamedItemExt::operator=(other); }

NamedItemExt::~NamedItemExt() { delete m_alias; }

NamedItemExt& NamedItemExt::operator=(const NamedItemExt& other) {
  NamedItem::operator=(other);
  *m_alias = *other.m_alias;
  return *this;
}

CoordString& NamedItemExt::Alias() { return *m_alias; }

bool NamedItemExt::operator==(NamedItemExt& other) { return Equals(other); }

bool NamedItemExt::operator!=(NamedItemExt& other) { return !Equals(other); }

// This overloads Equals for another parameter type and does not override the inherited one, which
// is why calls through NamedItem still compare names only.
bool NamedItemExt::Equals(NamedItemExt& other) {
  return NamedItem::Equals(other) &&
         static_cast<const std::u16string&>(Alias()) == static_cast<const std::u16string&>(other.Alias());
}

}  // namespace tarvolex
