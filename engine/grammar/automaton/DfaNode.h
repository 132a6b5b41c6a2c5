// DfaNode: one state of the LR automaton, its closure, transitions and the
// lookahead propagation links of the LALR(1) model.
#pragma once

#include <vector>

#include "engine/base/Bitmap.h"
#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/grammar/diagnostics/ConflictInfo.h"
#include "engine/grammar/automaton/DfaItem.h"
#include "engine/grammar/automaton/DfaNodeSignature.h"

namespace tarvolex {

class DfaBuildContext;
class DfaNode;
class NamedItem;
class TokenDeclaration;

// States in some order (the state list, child and parent lists); owns nothing.
class TARVOCORE_API DfaNodeArray : public std::vector<DfaNode*> {
 public:
  bool PtrExist(const DfaNode* node) const;
};

// A state: its items (kernel items first, then the closure), which it owns; the
// symbol on its incoming transitions; its successor and predecessor states.
//
// Note on kernel order: the kernel is the list of items the transition carried
// over, in the order of the parent's items, and the state's identity compares it
// position by position. Two kernels holding the same items in another order are
// therefore two states in the LALR(1) model too; this is the intended model, not
// a fault, and the numbering of all tables depends on it.
//
// Lookaheads are final only after DfaNode::PropagateLookAheads has run.
class TARVOCORE_API DfaNode : public DfaItemArray, public IndexedItem {
 public:
  // A state entered over label (the start rule for the start state), built
  // within the given build.
  DfaNode(NamedItem* label, DfaBuildContext* context);
  DfaNode(const DfaNode&) = delete;
  DfaNode& operator=(const DfaNode&) = delete;
  // Deletes the state's items.
  virtual ~DfaNode();

  virtual bool operator==(const DfaNode& other) const;
  virtual bool operator<(const DfaNode& other) const;

  DfaNodeArray& ChildNodes() { return m_childNodes; }
  const DfaNodeArray& ChildNodes() const { return m_childNodes; }
  DfaNodeArray& ParentNodes() { return m_parentNodes; }
  const DfaNodeArray& ParentNodes() const { return m_parentNodes; }
  // Bit set for every token on which the state shifts.
  Bitmap& TokenTransitions() { return m_tokenTransitions; }
  const Bitmap& TokenTransitions() const { return m_tokenTransitions; }
  NamedItem* GetTransisionLabel() const { return m_label; }
  int GetKernelItemsCount() const { return m_kernelItemCount; }
  const DfaNodeSignature& GetSignature() const { return m_signature; }
  DfaBuildContext* GetContext() const { return m_context; }

  // Marks every current item as kernel and takes them as the state's identity.
  void MarkKernelAndCalculateSignature();
  // Appends the closure of the kernel items and records their propagation links.
  // Stops (keeping the items built so far) when the build is cancelled.
  void CompleteContext();
  // Closure of one item into list, with lookaheads and propagate flags.
  void CompleteItemContextAndMarkPropagateItems(DfaItem* item, DfaItemArray& list);
  // The tokens that can follow the symbol after the item's dot: FIRST of what
  // follows it, plus the item's own lookaheads when all of that is nullable.
  void CalculateLookaheadsForItemAtDot(DfaItem& item, Bitmap& out) const;
  // The last item of list with that production, searching from the end; null if none.
  static DfaItem* Find(Production* production, DfaItemArray& list);
  // The symbols after the dots of all items, without duplicates, in name order
  // (ordinal, case-sensitive).
  void GetOutgoingTransitions(std::vector<NamedItem*>& symbols) const;
  // The same as symbol numbers of the build (DfaBuildContext).
  void GetOutgoingSymbols(std::vector<int>& symbols) const;
  // Items whose symbol after the dot is symbol; true if any.
  bool GetDfaItemsForTransition(NamedItem* symbol, DfaItemArray& items) const;
  // Items that can move their dot over token; true if any.
  bool FindShiftItemsForLAToken(TokenDeclaration* token, DfaItemArray& items) const;
  // Sets the token's bit in the token transitions when symbol is a token.
  void UpdateTokenTransitionsIfNessesary(NamedItem* symbol);
  void UpdateTokenTransitionsIfNessesary(int symbol);
  // ORs the lookaheads of an equal state's kernel into this state's kernel.
  void ConsumeSpontaniousLookAheads(DfaNode& newState);
  // Connects this state's items to the child's items they became.
  void SetItemConnections(DfaNode& child, const std::vector<DfaItemPairIndexes>& pairs);
  // Runs the propagation links of the whole build until nothing grows (or the
  // build is cancelled).
  static void PropagateLookAheads(DfaBuildContext& context);
  void TraceNode() const {}
  // The symbol number of a token declaration or rule; -1 for anything else.
  static int GetSymbolIndex(const NamedItem* symbol);

  // Conflict paths: the chains of states and items through which the two items
  // of a conflict in this state arise (first for a, second for b) and the
  // symbols at the dot along a's chain. True when the chains meet.
  bool FindIntersectingChains(DfaItem* a, DfaItem* b, TransitionPathArray& first, TransitionPathArray& second,
                              std::vector<ProductionItem*>& symbols);
  bool _FindIntersectingChains(DfaItem* a, DfaItem* b, TransitionPathArray& first, TransitionPathArray& second,
                               std::vector<ProductionItem*>& symbols);
  // A chain of exactly depth predecessors (chain[0] a parent of this state), no
  // state twice; the first found depth first in parent order. Depth < 1 gives
  // an empty chain. False when there is none.
  bool BuildParentTransitionChain(int depth, DfaNodeArray& chain) const;
  // The item of this state whose connected item is item; null if none.
  DfaItem* FindConnectedItemBack(const DfaItem* item) const;
  // The ancestor chains of a and b in this state, cut at their first common item
  // (true), or whole when they share none (false).
  bool FindAncestorIntersection(DfaItem* a, DfaItem* b, DfaItemArray& outA, DfaItemArray& outB);
  // Every closure item's ancestors: the other items whose symbol after the dot is its rule.
  void UpdateItemAncestors();
  // Adds the first chain from item through its ancestors to a kernel item (no
  // item twice); false when there is none.
  bool BuildAncestorChain(DfaItem* item, DfaItemArrArray& chains) const;
  // The shortest of the chains (the first of equal length); null when there are none.
  static DfaItemArray* FindShortestChain(DfaItemArrArray& chains);

 private:
  DfaBuildContext* m_context;
  int m_kernelItemCount = 0;
  NamedItem* m_label;
  DfaNodeArray m_childNodes;
  DfaNodeArray m_parentNodes;
  DfaNodeSignature m_signature;
  Bitmap m_tokenTransitions;
  // The item count when the ancestors were last worked out (SIZE_MAX: never).
  std::size_t m_ancestorItemCount = static_cast<std::size_t>(-1);
};

}  // namespace tarvolex
