// NamedItem and NamedItemExt: the base of every named grammar object and the label type
// of automaton transitions.
#pragma once

#include "engine/base/CoordString.h"
#include "engine/base/Export.h"

namespace tarvolex {

// An item owns its name, a CoordString created by every constructor and deleted by the
// destructor; copies get names of their own. Equality and order compare the name texts
// exactly and case-sensitively, in ordinal order; locations take no part.
class TARVOCORE_API NamedItem {
 public:
  NamedItem();
  NamedItem(const NamedItem& other);
  virtual ~NamedItem();

  // Copies the other's name text and location into this item's own name.
  virtual NamedItem& operator=(const NamedItem& other);
  virtual CoordString& Name();
  virtual bool operator==(NamedItem& other);
  // The name texts in ordinal order (a proper prefix is the lesser).
  virtual bool operator<(NamedItem& other);
  virtual bool operator!=(NamedItem& other);

  // The name through the virtual Name(), for const access.
  const CoordString& Name() const { return const_cast<NamedItem*>(this)->Name(); }

 protected:
  virtual bool Equals(NamedItem& other);

 private:
  CoordString* m_name;
};

// Adds an alias, owned like the name. Compared as NamedItemExt, name and alias must
// both be equal; compared through the NamedItem operations, names only.
class TARVOCORE_API NamedItemExt : public NamedItem {
 public:
  NamedItemExt();
  NamedItemExt(const NamedItemExt& other);
  ~NamedItemExt() override;

  using NamedItem::operator=;
  using NamedItem::operator==;
  using NamedItem::operator!=;

  // The name as NamedItem::operator= copies it, then the alias text and location.
  virtual NamedItemExt& operator=(const NamedItemExt& other);
  virtual CoordString& Alias();
  virtual bool operator==(NamedItemExt& other);
  virtual bool operator!=(NamedItemExt& other);

  const CoordString& Alias() const { return const_cast<NamedItemExt*>(this)->Alias(); }

 protected:
  using NamedItem::Equals;
  virtual bool Equals(NamedItemExt& other);

 private:
  CoordString* m_alias;
};

}  // namespace tarvolex
