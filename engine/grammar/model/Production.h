// Productions (right-hand sides of a rule) and the arrays that list them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/grammar/model/ProductionItem.h"

namespace tarvolex {

// A list of items that owns nothing (the grammar's list of all items, the
// unresolved items).
using ProductionItemList = std::vector<ProductionItem*>;

// One production: its items in order, its global index (-1 until numbered),
// location and precedence level (0 = none).
//
// The items belong to the rule that holds the production: the rule's
// destructor deletes them, the production never does, so a production may be
// moved between rules or used as a plain list. Copying would share the items
// and is therefore not offered.
class TARVOCORE_API Production : public ProductionItemList, public IndexedItem, public ItemCoord {
 public:
  Production();
  virtual ~Production();
  Production(const Production&) = delete;
  Production& operator=(const Production&) = delete;

  // Same item objects, item by item (through Equals).
  virtual bool operator==(const Production& other) const;
  // Same number of items with equal names and aliases, item by item.
  virtual bool EqualsByIdentifiers(const Production& other) const;
  // Fewer items first; at equal counts the first differing base decides by address.
  virtual bool operator<(const Production& other) const;

  // The level set by "%prec", else the level of the rightmost token item
  // (remembered once found); 0 when there is none.
  int GetPrecLevel();
  void SetPrecLevel(int level) { m_precLevel = level; }

  // Item images joined by single blanks, outer white space trimmed.
  std::u16string GetImage() const;
  // Low 16 bits of the hash over the item images, upper-case hexadecimal.
  std::u16string GetGuidImage() const;

  // value = value * 131 + c for every code unit c, in unsigned 32-bit arithmetic.
  static uint32_t CalculateHash(const std::u16string& text, uint32_t value);
  // "%text" followed by anything reads as "%text" in images.
  static std::u16string NormalizeItemImage(const std::u16string& image);

 protected:
  virtual bool Equals(const Production& other) const;

 private:
  int m_precLevel = 0;
};

// Productions of one rule (or of the whole grammar) with a location; owns nothing.
class TARVOCORE_API ProductionArray : public std::vector<Production*>, public ItemCoord {
 public:
  ProductionArray();
  virtual ~ProductionArray();
  ProductionArray(const ProductionArray&) = delete;
  ProductionArray& operator=(const ProductionArray&) = delete;
};

}  // namespace tarvolex
