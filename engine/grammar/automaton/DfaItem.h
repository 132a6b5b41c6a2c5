// LR items of the automaton (DfaItem) and the small lists and pairs built from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Bitmap.h"
#include "engine/base/Export.h"

namespace tarvolex {

class DfaItem;
class NamedItem;
class Production;
class ProductionItem;
class Rule;
class TokenDeclarationArray;

// Items of one state, or any other list of items; owns nothing.
using DfaItemArray = std::vector<DfaItem*>;

// A list of item lists that owns the lists (not the items in them).
class TARVOCORE_API DfaItemArrArray {
 public:
  DfaItemArrArray() = default;
  DfaItemArrArray(const DfaItemArrArray&) = delete;
  DfaItemArrArray& operator=(const DfaItemArrArray&) = delete;
  ~DfaItemArrArray() = default;

  // Takes the list over; returns it.
  DfaItemArray* Add(std::unique_ptr<DfaItemArray> list);
  void RemoveAll() { m_lists.clear(); }
  std::size_t size() const { return m_lists.size(); }
  bool empty() const { return m_lists.empty(); }
  DfaItemArray& operator[](std::size_t index) { return *m_lists[index]; }
  const DfaItemArray& operator[](std::size_t index) const { return *m_lists[index]; }

 private:
  std::vector<std::unique_ptr<DfaItemArray>> m_lists;
};

// A lookahead propagation link: the lookaheads of source flow into target (and
// into the item that target becomes in the successor state).
struct PropagatePair {
  DfaItem* source = nullptr;
  DfaItem* target = nullptr;
};

// An item of a parent state and the item it became in a child state, by index.
struct DfaItemPairIndexes {
  int parentIndex = -1;
  int childIndex = -1;
};

// One LR item: a production of a rule, the dot position in it and the lookahead
// tokens. It is owned by the state that lists it.
//
// Identity: two items are equal when production and dot are equal; lookaheads
// never take part. The 32-bit item signature keeps only the low 16 bits of
// the production index, which would merge items of different productions in
// grammars of more than 65,536 productions; equality and order therefore use
// the full identity (dot, then production index), whose order agrees with the
// signature's wherever the signature is exact.
class TARVOCORE_API DfaItem {
 public:
  // Dot 0, empty lookaheads as wide as tokens, no flags, no connected item. The
  // token declarations give the lookahead width and the lookahead image.
  DfaItem(Rule* rule, Production* production, const TokenDeclarationArray* tokens);
  // Rule, production, dot and lookaheads; connected item, ancestors and both flags cleared.
  DfaItem(const DfaItem& other);
  DfaItem& operator=(const DfaItem&) = delete;
  virtual ~DfaItem();

  virtual bool operator==(const DfaItem& other) const;
  virtual bool operator!=(const DfaItem& other) const;
  // Identity order: dot position first, then production index.
  virtual bool operator<(const DfaItem& other) const;
  virtual bool Equals(Rule* rule, Production* production, int dot) const;
  virtual bool Equals(const DfaItem& other) const;

  Rule* GetRule() const { return m_rule; }
  Production* GetProduction() const { return m_production; }
  int GetDotPos() const { return m_dotPos; }
  void SetDotPos(int dot);
  // Moves the dot one further; does nothing once it is at the end.
  void IncDotPos();
  bool CanIncDotPos() const;
  // The production item after the dot; null at the end.
  ProductionItem* GetItemAtDot() const;
  // The grammar symbol (token declaration or rule) after the dot; null at the end.
  NamedItem* GetBaseItemAtDot() const;
  // The symbol one further than the one after the dot; null when there is none.
  NamedItem* GetBaseItemAfterItemAtDot() const;

  Bitmap& GetLookAheads() { return m_lookAheads; }
  const Bitmap& GetLookAheads() const { return m_lookAheads; }
  const TokenDeclarationArray* GetTokenDeclarations() const { return m_tokens; }

  bool IsKernelItem() const { return m_kernel; }
  void SetKernelItem(bool kernel) { m_kernel = kernel; }
  // The item carries the lookaheads of its state's kernel item: set by the
  // closure, or a kernel item itself.
  bool PropagateLookAheads() const { return m_propagate || m_kernel; }
  bool GetPropagateFlag() const { return m_propagate; }
  void SetPropagateLookAheads(bool propagate) { m_propagate = propagate; }
  // The dot can move and nothing but nullable rules follows the symbol after it,
  // so the item's own lookaheads reach the items of that symbol's productions.
  bool CanPropagateLookAheads() const;

  DfaItem* GetConnectedItem() const { return m_connectedItem; }
  void SetConnectedItem(DfaItem* item) { m_connectedItem = item; }
  // Made on first use: only the states of a conflict report ever fill them.
  DfaItemArray& Ancestors();

  // The 32-bit item signature of the interface: (production index AND 0xFFFF) OR (dot << 16);
  // kept for its readers, never used to compare items.
  uint32_t GetSignature() const;
  static uint32_t CalculateSignature(Rule* rule, Production* production, int dot);
  // The full identity that equality and order use (see the class comment).
  uint64_t GetIdentity() const { return CalculateIdentity(m_production, m_dotPos); }
  static uint64_t CalculateIdentity(Production* production, int dot);

  // "<rule> :" and the images of the production items before the dot.
  std::u16string ItemImage0() const;
  // The images of the production items from the dot to the end, each after a blank.
  std::u16string ItemImage1() const;
  // ItemImage0 " @ " ItemImage1, a column gap, then ", " and the lookaheads.
  std::u16string ItemImage() const;
  // Each lookahead token in index order after a blank: its alias, else its name.
  std::u16string LaImage() const;

 private:
  // A large automaton holds hundreds of thousands of items: the identity is
  // worked out from production and dot when asked for, and the ancestor list
  // exists only once something asks for it.
  Rule* m_rule;
  Production* m_production;
  Bitmap m_lookAheads;
  const TokenDeclarationArray* m_tokens;
  DfaItem* m_connectedItem = nullptr;
  std::unique_ptr<DfaItemArray> m_ancestors;
  int m_dotPos = 0;
  bool m_propagate = false;
  bool m_kernel = false;
};

}  // namespace tarvolex
