// DfaBuilder: builds the LR(1) or LALR(1) automaton of a compiled grammar and
// fills the parse table from it.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Export.h"
#include "engine/grammar/automaton/DfaBuildContext.h"
#include "engine/grammar/automaton/DfaNode.h"
#include "engine/kernel/DfaCell.h"
#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {
class DfaRow;
class DfaTable;
}  // namespace TARVO_KERNEL_NS

namespace tarvolex {

class Grammar;

// The builder owns every state of the last build (states own their items) and
// the build's shared state (DfaBuildContext); nothing is static, so several
// builders may build at once.
//
// States are numbered in depth-first discovery order: a new state is numbered
// and appended to the state list before its successors are explored, and the
// successors of a state are explored in the name order of their labels. The
// exploration keeps its work stack on the heap, so raised limits cannot exhaust
// the build thread's stack.
//
// A build stops early when another thread clears BuildModeAllowed (status bit 2)
// or a limit is hit (bit 4 states, bit 8 kernel items); the states built so far
// remain until Clear, but no parse table is filled from them.
class TARVOCORE_API DfaBuilder {
 public:
  DfaBuilder();
  DfaBuilder(const DfaBuilder&) = delete;
  DfaBuilder& operator=(const DfaBuilder&) = delete;
  ~DfaBuilder();

  // Builds the automaton of a checked, numbered grammar (the grammar must stay
  // alive while the states are used). Returns the start state, or null when the
  // grammar has no start rule. The build-allowed flag is left as the caller set it.
  DfaNode* CreateDfaNodes(Grammar* grammar);
  // Deletes every state and empties the state index, the state list and the
  // propagation links. The build status stays.
  void Clear();

  // Fills table with one compressed row per state. False when table is null or
  // no grammar has been compiled. A stopped build (cancelled, or a limit hit,
  // before or during the filling) leaves the table empty, clears the builder and
  // is told by the build status, never by a partial table.
  bool InitDfaTable(DfaTable* table);
  // Shifts and gotos first, then reduces and the accept cell with conflicts
  // decided by ConflictResolution, then the error-token and %text-token markers.
  // The row must be uncompressed, with a cell for every symbol.
  void FillRow(DfaNode* state, DfaRow* row);

  // Reads the limits from the registry writing raised minimums back, for this
  // builder's later builds (Note [automaton limits]); 1 when both are at their
  // minimum, else bit 4 and/or 8 for a raised limit.
  int SetDfaTableLimits() { return m_context.SetDfaNodeLimits(true); }
  int GetBuildStatus() const { return m_context.GetBuildStatus(); }
  std::atomic<bool>& BuildModeAllowed() { return m_context.BuildModeAllowed(); }

  // The states in number order.
  DfaNodeArray& Nodes() { return m_context.States(); }
  const DfaNodeArray& Nodes() const { return m_context.States(); }
  Grammar* GetGrammar() const { return m_grammar; }
  DfaBuildContext& GetContext() { return m_context; }

 private:
  // Explores the states reachable from start depth first (see the class comment).
  void CreateChildNodes(DfaNode* start);
  // The candidate successor of state over symbol, with the pairs of item indexes.
  DfaNode* CreateCandidate(DfaNode& state, NamedItem* symbol, std::vector<DfaItemPairIndexes>& pairs);
  // The same from the indexes of the state's items with that symbol after the dot, in item order.
  DfaNode* CreateCandidate(DfaNode& state, NamedItem* symbol, const int* items, std::size_t count,
                           std::vector<DfaItemPairIndexes>& pairs);
  // True when the last build ran to its end and was neither cancelled nor limited.
  bool BuildSucceeded() const;

  Grammar* m_grammar = nullptr;
  DfaBuildContext m_context;
  // The production images that the reduce cells share, by production index.
  std::vector<SharedText> m_cellImages;
  const std::vector<std::u16string>* m_cellImagesSource = nullptr;
};

}  // namespace tarvolex
