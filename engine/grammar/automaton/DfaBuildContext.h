// DfaBuildContext: everything one automaton build shares between its states:
// the cancel flag, the status bits, the limits, the state index and list, and
// the lookahead propagation links.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Export.h"
#include "engine/base/SortedArray.h"
#include "engine/grammar/automaton/DfaItem.h"
#include "engine/grammar/automaton/DfaNode.h"
#include "engine/grammar/model/ParsingModel.h"

namespace tarvolex {

class Grammar;
class NamedItem;
class Production;
class Rule;
class TokenDeclarationArray;

// Build status bits.
enum DfaBuildStatus : int {
  DFA_BUILD_FINISHED = 1,
  DFA_BUILD_STOPPED = 2,
  DFA_BUILD_STATE_LIMIT = 4,
  DFA_BUILD_KERNEL_LIMIT = 8,
};

// Note [automaton limits]: the largest number of states and of kernel items in
// one state are values of the build context, at their minimums until set. The
// registry (machine hive, "MDNC" and "MKIC") is read in one place,
// SetDfaNodeLimits: the compiler entry's SetDfaTableLimits calls it with
// write-back (the environment does so once at start-up), the benchmarks
// without. A build itself never reads it, so builds and tests of state
// numbering need no registry, and two builders may run with different limits.
//
// Lower bounds of the two automaton limits and their registry home (machine hive).
inline constexpr int kMinDfaNodeCount = 4096;
inline constexpr int kMinKernelItemsInDfaNode = 512;
inline constexpr char16_t kDfaLimitsKey[] = u"Software\\Brindlecote\\Tarvolex";
inline constexpr char16_t kMaxDfaNodeCountValue[] = u"MDNC";
inline constexpr char16_t kMaxKernelItemsValue[] = u"MKIC";

// One build's shared state. Every builder owns its own, so two builds in one
// process never share a flag, a status or a table. Only the build-allowed flag
// and the status are touched by other threads (to cancel, and to read the
// outcome); both are atomic. Everything else belongs to the build thread.
class TARVOCORE_API DfaBuildContext {
 public:
  using SortedNodeArray = CSortedPtrArray<DfaNode*, DfaNode* const&>;

  DfaBuildContext();
  DfaBuildContext(const DfaBuildContext&) = delete;
  DfaBuildContext& operator=(const DfaBuildContext&) = delete;
  ~DfaBuildContext();

  // Clearing the flag from any thread cancels a running build; the owner sets it
  // before starting a build.
  std::atomic<bool>& BuildModeAllowed() { return m_bBuildModeAllowed; }
  bool IsBuildAllowed() const { return m_bBuildModeAllowed.load(std::memory_order_relaxed); }
  // Sets a status bit (a limit) and stops the build.
  void StopBuild(int statusBit);

  int GetBuildStatus() const { return m_nBuildStatus.load(); }
  // Bit 1 when the build may still go on; otherwise bit 2 unless a limit bit is
  // set. Returns the bits.
  int UpdateBuildStatus();
  // A finished build cancelled afterwards (while its table was filled): the
  // finished bit gives way to the stopped bit, so no caller takes it for good.
  void MarkStoppedAfterBuild();
  // Reads the limits from the registry (minimums enforced, written back on
  // request). Bit 4 for a state limit above its minimum, bit 8 for a raised
  // kernel limit, 1 when both are at their minimum. See Note [automaton limits].
  int SetDfaNodeLimits(bool writeBack);
  // Sets the limits as given, without the registry (tests, and callers that
  // keep their own settings).
  void SetLimits(int maxDfaNodeCount, int maxKernelItemsInDfaNode);
  // Status 0, before a build.
  void ResetBuildStatus() { m_nBuildStatus.store(0); }
  int GetMaxDfaNodeCount() const { return m_nMaxDfaNodeCount; }
  int GetMaxKernelItemsInDfaNode() const { return m_nMaxKernelItemsInDfaNode; }

  PARSING_MODEL& ParsingModel() { return m_eParsingModel; }
  PARSING_MODEL GetParsingModel() const { return m_eParsingModel; }
  void SetBitmapWidth(int width) { m_nBitmapWidth = width; }
  int GetBitmapWidth() const { return m_nBitmapWidth; }

  Grammar* GetGrammar() const { return m_grammar; }
  // The grammar and its token declarations (the lookahead width); prepares the
  // closure's per-production scratch tables.
  void SetGrammar(Grammar* grammar);
  const TokenDeclarationArray* GetTokenDeclarations() const { return m_tokens; }

  SortedNodeArray& SortedStates() { return m_sortedStates; }
  DfaNodeArray& States() { return m_states; }
  const DfaNodeArray& States() const { return m_states; }
  std::vector<PropagatePair>& PropPairTable() { return m_propPairTable; }
  // Empties the pair table.
  void ClearTables();
  // Words for one lookahead set of the build's width out of the build's
  // blocks (Note [borrowed words] in Bitmap.h); null for a width of 0.
  std::uint32_t* NewLookAheadWords();
  // Once the lookaheads are final: the items of every state read their sets
  // from one shared copy of each distinct set, and the blocks are freed.
  void ShareLookAheads();
  // Frees the pair table once the lookaheads are final and the table is
  // filled: nothing reads the links after that.
  void ReleasePropagationLinks() { std::vector<PropagatePair>().swap(m_propPairTable); }

  // Scratch of the closure: an item per production index, reset after each use.
  std::vector<DfaItem*>& ClosureIndex() { return m_closureIndex; }
  std::vector<DfaItem*>& ItemClosureIndex() { return m_itemClosureIndex; }

  // Symbol tables of the grammar, made by SetGrammar so that the inner loops
  // of the construction neither cast nor compare names (see Note [symbol
  // tables] in DfaBuildContext.cpp). Symbols are numbered as in the grammar:
  // tokens 0 .. N-1, rules from N on; any other kind of linked item gets a
  // number after the rules.
  int GetSymbolCount() const { return static_cast<int>(m_symbols.size()); }
  int GetTokenCount() const { return m_tokenCount; }
  NamedItem* GetSymbol(int symbol) const { return m_symbols[static_cast<std::size_t>(symbol)]; }
  // The rule of a rule symbol; null for any other symbol.
  Rule* GetRuleOfSymbol(int symbol) const {
    return symbol >= 0 ? m_symbolRules[static_cast<std::size_t>(symbol)] : nullptr;
  }
  // The symbol number of a rule; -1 for a rule outside the grammar.
  int GetSymbolOfRule(const Rule* rule) const;
  // The token index of a token symbol; -1 for any other symbol.
  int GetTokenOfSymbol(int symbol) const {
    return symbol >= 0 ? m_symbolTokens[static_cast<std::size_t>(symbol)] : -1;
  }
  // The symbol of the production's item at position; -1 at the end or for an
  // item that is not linked.
  int GetSymbolAt(const Production* production, int position) const;
  // Every item from position to the end is a nullable rule (true at the end).
  bool IsNullableFrom(const Production* production, int position) const;
  // Order of symbols by name, code unit by code unit, then by symbol number.
  int GetNameRank(int symbol) const { return m_nameRanks[static_cast<std::size_t>(symbol)]; }
  // False when two symbols share a name and the rank cannot stand for the
  // name order of the automaton (never for a checked grammar).
  bool NameRanksAreExact() const { return m_nameRanksExact; }
  // Sorts symbols into the name order of the transitions.
  void SortByName(std::vector<int>& symbols) const;
  // Scratch of one state's transitions: a counter per symbol, zero between uses.
  std::vector<int>& SymbolScratch() { return m_symbolScratch; }
  // Scratch of the closure walk: per production index, whether a walk of its
  // item has finished (see Note [settled re-entries] in DfaNode.cpp).
  std::vector<std::uint8_t>& SettledWalks() { return m_settledWalks; }
  std::vector<int>& ActiveWalks() { return m_activeWalks; }
  // Scratch lookahead sets of the closure walk, one per depth, reused.
  std::vector<Bitmap>& LookAheadScratch() { return m_lookAheadScratch; }

  // The state index: finds the state whose kernel equals the candidate's
  // (items in order and, in the LR(1) model, their lookaheads) by a hash of
  // the kernel; null when there is none.
  DfaNode* FindState(const DfaNode& candidate) const;
  // The state that the given items of state (indexes, in order) reach once
  // their dots move, found without making the candidate; null when new.
  DfaNode* FindSuccessor(const DfaNode& state, const int* items, std::size_t count) const;
  void AddState(DfaNode* state);
  // Fills the sorted state array from the state list in one sort.
  void SortStates();

 private:
  std::atomic<bool> m_bBuildModeAllowed{true};
  std::atomic<int> m_nBuildStatus{0};
  PARSING_MODEL m_eParsingModel = LALR1;
  int m_nBitmapWidth = 0;
  int m_nMaxDfaNodeCount = kMinDfaNodeCount;
  int m_nMaxKernelItemsInDfaNode = kMinKernelItemsInDfaNode;
  Grammar* m_grammar = nullptr;
  const TokenDeclarationArray* m_tokens = nullptr;
  SortedNodeArray m_sortedStates;
  DfaNodeArray m_states;
  std::vector<PropagatePair> m_propPairTable;
  // The blocks the items' lookahead words come from while the automaton is
  // built, and the distinct final sets they share afterwards.
  std::vector<std::unique_ptr<std::uint32_t[]>> m_wordBlocks;
  std::size_t m_wordBlockUsed = 0;
  std::vector<std::uint32_t> m_sharedLookAheads;
  std::vector<DfaItem*> m_closureIndex;
  std::vector<DfaItem*> m_itemClosureIndex;

  static std::uint64_t KernelHash(const DfaNode& state, PARSING_MODEL model);
  void GrowStateIndex();

  int m_tokenCount = 0;
  std::vector<NamedItem*> m_symbols;
  std::vector<Rule*> m_symbolRules;
  std::vector<int> m_symbolTokens;  // the token index of a token symbol, else -1
  std::unordered_map<const NamedItem*, int> m_symbolNumbers;
  std::vector<int> m_nameRanks;
  bool m_nameRanksExact = true;
  // Per production index: where its items start in the two flat tables below,
  // each holding size + 1 entries per production (the last one for the end).
  std::vector<std::size_t> m_productionOffsets;
  std::vector<int> m_itemSymbols;
  std::vector<std::uint8_t> m_nullableFrom;
  std::vector<int> m_symbolScratch;
  std::vector<Bitmap> m_lookAheadScratch;
  std::vector<std::uint8_t> m_settledWalks;
  std::vector<int> m_activeWalks;
  // Open addressing over kernel hashes; an empty slot has a null state.
  struct StateSlot {
    std::uint64_t hash = 0;
    DfaNode* state = nullptr;
  };
  std::vector<StateSlot> m_stateIndex;
  std::size_t m_indexedStates = 0;
};

}  // namespace tarvolex
