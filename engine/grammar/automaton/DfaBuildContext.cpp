/*
 * Holds what one automaton build shares: its status and limits, flat tables over the grammar's
 * symbols, a hash index of the states, and the memory of the lookahead sets. SetGrammar has to run
 * first, since the symbol lookups, the nullability answers and the width of the lookahead sets
 * come from its tables. FindSuccessor and FindState look for a state with an equal kernel, and
 * AddState enters a new one. Once the lookaheads are final, ShareLookAheads folds equal sets into
 * one pool that the items' bitmaps borrow, so those words live only until ClearTables.
 */
#include "engine/grammar/automaton/DfaBuildContext.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RegOperations.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/ProductionItem.h"
#include "engine/grammar/model/Rule.h"
#include "engine/grammar/model/TokenDeclaration.h"
#include "platform/RegistryKey.h"

namespace tarvolex {

namespace {

// A DWORD value of the machine hive read without writing anything: the build
// thread reads the limits on every build and must not touch the machine hive.
// A missing value reads as 0.
int ReadLimitWithoutWriting(const platform::RegistryKey& key, std::u16string_view name) {
  if (!key.IsOpen()) return 0;
  std::optional<platform::RegistryValue> value = key.GetValue(name);
  if (!value) return 0;
  std::vector<std::uint8_t> data = value->DataBytes();
  // Data longer than a DWORD counts as missing, which the caller then raises to the minimum.
  if (data.size() > 4) return 0;
  std::uint32_t number = 0;
  // The bytes are joined lowest first, so 10 27 00 00 in hex gives 0x2710, which is 10000. Shorter
  // data leaves the upper bytes 0. A value with its top bit set turns negative in the cast and is
  // raised to the minimum by the caller.
  for (std::size_t i = 0; i < data.size(); ++i) number |= std::uint32_t(data[i]) << (8 * i);
  return static_cast<int>(number);
}

}  // namespace

DfaBuildContext::DfaBuildContext() { m_sortedStates.SetAllowDuplicates(FALSE); }

DfaBuildContext::~DfaBuildContext() = default;

// The reason is stored before the flag falls, so code that sees the flag cleared already finds the
// bit in the status.
void DfaBuildContext::StopBuild(int statusBit) {
  m_nBuildStatus.fetch_or(statusBit);
  m_bBuildModeAllowed.store(false);
}

// Settles the status at the end of a build. A build no longer allowed counts as cancelled only if
// no limit bit is set: after StopBuild(DFA_BUILD_STATE_LIMIT) the stopped bit stays clear.
int DfaBuildContext::UpdateBuildStatus() {
  if (IsBuildAllowed()) {
    m_nBuildStatus.fetch_or(DFA_BUILD_FINISHED);
  } else if ((m_nBuildStatus.load() & (DFA_BUILD_STATE_LIMIT | DFA_BUILD_KERNEL_LIMIT)) == 0) {
    m_nBuildStatus.fetch_or(DFA_BUILD_STOPPED);
  }
  return m_nBuildStatus.load();
}

// Turns a finished status into a stopped one. The finished bit is cleared first, so the change
// never shows both bits together.
void DfaBuildContext::MarkStoppedAfterBuild() {
  // Only the build thread writes the status.
  m_nBuildStatus.fetch_and(~DFA_BUILD_FINISHED);
  m_nBuildStatus.fetch_or(DFA_BUILD_STOPPED);
}

// Both branches end with limits no lower than the minimums; only writeBack stores the raised
// values in the registry. The returned bits do not report a stop: they tell which limits lie above
// their minimum, and DFA_BUILD_FINISHED means that neither does.
int DfaBuildContext::SetDfaNodeLimits(bool writeBack) {
  int maxNodes = 0;
  int maxKernelItems = 0;
  if (writeBack) {
    // CRegOperations writes a missing value back as 0; it is raised below.
    CRegOperations registry(platform::HKEY_LOCAL_MACHINE, kDfaLimitsKey);
    maxNodes = registry.ReadDword(kMaxDfaNodeCountValue, 0);
    maxKernelItems = registry.ReadDword(kMaxKernelItemsValue, 0);
    if (maxNodes < kMinDfaNodeCount) {
      maxNodes = kMinDfaNodeCount;
      registry.WriteDword(kMaxDfaNodeCountValue, maxNodes);
    }
    if (maxKernelItems < kMinKernelItemsInDfaNode) {
      maxKernelItems = kMinKernelItemsInDfaNode;
      registry.WriteDword(kMaxKernelItemsValue, maxKernelItems);
    }
  } else {
    const platform::RegistryKey key = platform::RegistryKey::Open(platform::HKEY_LOCAL_MACHINE, kDfaLimitsKey);
    maxNodes = ReadLimitWithoutWriting(key, kMaxDfaNodeCountValue);
    maxKernelItems = ReadLimitWithoutWriting(key, kMaxKernelItemsValue);
    if (maxNodes < kMinDfaNodeCount) maxNodes = kMinDfaNodeCount;
    if (maxKernelItems < kMinKernelItemsInDfaNode) maxKernelItems = kMinKernelItemsInDfaNode;
  }
  SetLimits(maxNodes, maxKernelItems);

  int result = 0;
  if (maxNodes > kMinDfaNodeCount) result |= DFA_BUILD_STATE_LIMIT;
  if (maxKernelItems > kMinKernelItemsInDfaNode) result |= DFA_BUILD_KERNEL_LIMIT;
  return result != 0 ? result : DFA_BUILD_FINISHED;
}

// Takes the values as given; the minimums are applied in SetDfaNodeLimits, not here.
void DfaBuildContext::SetLimits(int maxDfaNodeCount, int maxKernelItemsInDfaNode) {
  m_nMaxDfaNodeCount = maxDfaNodeCount;
  m_nMaxKernelItemsInDfaNode = maxKernelItemsInDfaNode;
}

// Note [symbol tables]: the construction asks, for every item of every
// state, which symbol follows the dot, whether it is a rule, and whether
// only nullable rules follow it. The grammar answers through virtual casts
// of the linked items; the build asks once per production item here and
// keeps the answers in flat tables indexed by production and position. A
// symbol number stands for exactly one linked object, so grouping items by
// number groups them by symbol as the pointer comparison did. The name order
// of the transitions becomes a rank per symbol, computed with one sort.
void DfaBuildContext::SetGrammar(Grammar* grammar) {
  m_grammar = grammar;
  m_tokens = grammar != nullptr ? &grammar->GetTokenDeclarations() : nullptr;
  // One bit per token declaration; this width fixes the size of the sets that NewLookAheadWords
  // and ShareLookAheads handle.
  m_nBitmapWidth = m_tokens != nullptr ? static_cast<int>(m_tokens->size()) : 0;
  const std::size_t productions = grammar != nullptr ? grammar->GetProductions().size() : 0;
  m_closureIndex.assign(productions, nullptr);
  m_itemClosureIndex.assign(productions, nullptr);
  m_settledWalks.assign(productions, 0);
  m_activeWalks.assign(productions, 0);
  // States indexed for an earlier grammar must not be found again, so the index is emptied along
  // with the symbol tables.
  m_stateIndex.clear();
  m_indexedStates = 0;
  m_lookAheadScratch.clear();

  m_symbols.clear();
  m_symbolRules.clear();
  m_symbolTokens.clear();
  m_nameRanks.clear();
  m_nameRanksExact = true;
  m_productionOffsets.clear();
  m_itemSymbols.clear();
  m_nullableFrom.clear();
  m_tokenCount = 0;
  m_symbolNumbers.clear();
  if (grammar == nullptr) {
    m_symbolScratch.clear();
    return;
  }

  std::unordered_map<const NamedItem*, int>& numbers = m_symbolNumbers;
  numbers.clear();
  // Appends to the parallel arrays m_symbols, m_symbolTokens and m_symbolRules, so that one number
  // indexes all three. A token gets its own index and no rule; anything else gets -1 and its Rule
  // pointer, or null if it is not a rule.
  auto add = [&](NamedItem* symbol) {
    const int number = static_cast<int>(m_symbols.size());
    numbers.emplace(symbol, number);
    m_symbols.push_back(symbol);
    auto* token = dynamic_cast<TokenDeclaration*>(symbol);
    m_symbolTokens.push_back(token != nullptr ? token->GetIndex() : -1);
    m_symbolRules.push_back(token == nullptr ? dynamic_cast<Rule*>(symbol) : nullptr);
    return number;
  };
  // Tokens go first, so a symbol number below m_tokenCount is a token and equals its position in
  // the declaration array.
  for (TokenDeclaration* token : *m_tokens) add(token);
  m_tokenCount = static_cast<int>(m_symbols.size());
  for (Rule* rule : grammar->GetRuleMatrix()) add(rule);

  const ProductionArray& all = grammar->GetProductions();
  m_productionOffsets.assign(all.size(), 0);
  for (std::size_t p = 0; p < all.size(); ++p) {
    const Production& production = *all[p];
    // Each production takes size + 1 entries, the last being the -1 for the dot at the end. After
    // a first production of two items, the next one starts at offset 3.
    m_productionOffsets[p] = m_itemSymbols.size();
    for (const ProductionItem* item : production) {
      NamedItem* base = item->GetBase();
      int number = -1;
      if (base != nullptr) {
        auto found = numbers.find(base);
        // A linked object that is neither a declared token nor a listed rule gets its number when
        // it is first met.
        number = found != numbers.end() ? found->second : add(base);
      }
      m_itemSymbols.push_back(number);
    }
    m_itemSymbols.push_back(-1);
    // m_nullableFrom grows in step with m_itemSymbols, so m_productionOffsets serves both arrays.
    const std::size_t begin = m_nullableFrom.size();
    m_nullableFrom.resize(begin + production.size() + 1);
    m_nullableFrom[begin + production.size()] = 1;
    // Runs backwards because each flag needs the one after it. For two items of which only the
    // second is a nullable rule, the flags become 0, 1, 1. Whether a rule is nullable is read once
    // here, so it must be settled before the grammar is set.
    for (std::size_t i = production.size(); i-- > 0;) {
      const Rule* rule = GetRuleOfSymbol(m_itemSymbols[begin + i]);
      m_nullableFrom[begin + i] = rule != nullptr && rule->IsNullable() && m_nullableFrom[begin + i + 1] != 0;
    }
  }

  // Name order, then the number the automaton's comparison uses (token or
  // rule index; -1 for anything else).
  const std::size_t count = m_symbols.size();
  std::vector<int> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
  auto orderIndex = [&](int symbol) {
    const std::size_t s = static_cast<std::size_t>(symbol);
    if (m_symbolTokens[s] >= 0) return m_symbolTokens[s];
    return m_symbolRules[s] != nullptr ? m_symbolRules[s]->GetIndex() : -1;
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const std::u16string& nameA = m_symbols[static_cast<std::size_t>(a)]->Name();
    const std::u16string& nameB = m_symbols[static_cast<std::size_t>(b)]->Name();
    if (nameA != nameB) return nameA < nameB;
    return orderIndex(a) < orderIndex(b);
  });
  // Inverts the sorted order: with symbol 0 named "b" and symbol 1 named "a", order is 1, 0 and
  // the ranks are 1 for symbol 0 and 0 for symbol 1.
  m_nameRanks.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    m_nameRanks[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    if (i > 0) {
      const std::u16string& previous = m_symbols[static_cast<std::size_t>(order[i - 1])]->Name();
      // Symbols that compare equal stand next to each other after the sort, so checking neighbours
      // finds every tie. A rank cannot express a tie, hence SortByName then falls back to the full
      // comparison.
      const std::u16string& current = m_symbols[static_cast<std::size_t>(order[i])]->Name();
      // Equal in the comparison: the automaton keeps such symbols in the order it meets them.
      if (previous == current && orderIndex(order[i - 1]) == orderIndex(order[i])) m_nameRanksExact = false;
    }
  }
  m_symbolScratch.assign(count, 0);
}

int DfaBuildContext::GetSymbolOfRule(const Rule* rule) const {
  if (rule == nullptr) return -1;
  const int index = rule->GetIndex();
  // The rule's own index is only a quick guess at its symbol number; it counts if the symbol there
  // is this very rule, otherwise the map is asked. A rule unknown to the build gives -1.
  if (index >= 0 && static_cast<std::size_t>(index) < m_symbols.size() &&
      m_symbols[static_cast<std::size_t>(index)] == rule) {
    return index;
  }
  auto found = m_symbolNumbers.find(rule);
  return found != m_symbolNumbers.end() ? found->second : -1;
}

int DfaBuildContext::GetSymbolAt(const Production* production, int position) const {
  const int index = production->GetIndex();
  // The pointer is compared as well as the index, since a production of another grammar can carry
  // the same index.
  if (index >= 0 && static_cast<std::size_t>(index) < m_productionOffsets.size() &&
      m_grammar->GetProductions()[static_cast<std::size_t>(index)] == production) {
    // The end of the production and positions outside it give -1, as an item without a linked
    // object does.
    if (position < 0 || position >= static_cast<int>(production->size())) return -1;
    return m_itemSymbols[m_productionOffsets[static_cast<std::size_t>(index)] + static_cast<std::size_t>(position)];
  }
  assert(false && "a production outside the build's grammar");
  return -1;
}

bool DfaBuildContext::IsNullableFrom(const Production* production, int position) const {
  const int index = production->GetIndex();
  if (index >= 0 && static_cast<std::size_t>(index) < m_productionOffsets.size() &&
      m_grammar->GetProductions()[static_cast<std::size_t>(index)] == production) {
    // Nothing follows a dot at the end, so the rest counts as nullable. A negative position is
    // read as the start of the production.
    if (position >= static_cast<int>(production->size())) return true;
    if (position < 0) position = 0;
    return m_nullableFrom[m_productionOffsets[static_cast<std::size_t>(index)] + static_cast<std::size_t>(position)] != 0;
  }
  assert(false && "a production outside the build's grammar");
  return false;
}

void DfaBuildContext::SortByName(std::vector<int>& symbols) const {
  if (m_nameRanksExact) {
    // The ranks are all different here, so an unstable sort still gives one fixed order.
    std::sort(symbols.begin(), symbols.end(), [this](int a, int b) { return GetNameRank(a) < GetNameRank(b); });
    return;
  }
  // By name, code unit by code unit; two distinct symbols of one name (which a
  // checked grammar never has) stay apart, ordered by symbol number, else in
  // the order they were met.
  std::stable_sort(symbols.begin(), symbols.end(), [this](int a, int b) {
    const NamedItem* first = GetSymbol(a);
    const NamedItem* second = GetSymbol(b);
    const std::u16string& nameA = first->Name();
    const std::u16string& nameB = second->Name();
    if (nameA != nameB) return nameA < nameB;
    return DfaNode::GetSymbolIndex(first) < DfaNode::GetSymbolIndex(second);
  });
}

namespace {

// FNV-1a over 64-bit words, then a final mix so that the low bits spread.
class KernelHasher {
 public:
  explicit KernelHasher(int count) { Mix(static_cast<std::uint64_t>(count)); }
  // Without lookaheads only the production and dot position count, which is how kernels are
  // matched outside the LR(1) model.
  void Item(std::uint64_t identity, const Bitmap* lookAheads) {
    Mix(identity);
    if (lookAheads == nullptr) return;
    const std::uint32_t* words = lookAheads->GetWords();
    for (int w = 0; w < lookAheads->GetWordCount(); ++w) Mix(words[w]);
  }
  // The multiplications in Mix carry bits only upwards, while the index picks its slot from the
  // low bits; the shifts bring the high bits down to them.
  std::uint64_t Value() const {
    std::uint64_t hash = m_hash;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return hash;
  }

 private:
  void Mix(std::uint64_t word) {
    m_hash ^= word;
    m_hash *= 0x100000001b3ull;
  }
  std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

}  // namespace

// The hash depends on the order of the items in the signature. FindSuccessor computes the same
// value without a finished state, so a change here must be made there too.
std::uint64_t DfaBuildContext::KernelHash(const DfaNode& state, PARSING_MODEL model) {
  const DfaNodeSignature& signature = state.GetSignature();
  const int count = signature.GetCount();
  KernelHasher hasher(count);
  for (int i = 0; i < count; ++i) {
    const DfaItem* item = signature.GetAt(i);
    hasher.Item(item->GetIdentity(), model == LR1 ? &item->GetLookAheads() : nullptr);
  }
  return hasher.Value();
}

DfaNode* DfaBuildContext::FindState(const DfaNode& candidate) const {
  if (m_stateIndex.empty()) return nullptr;
  const std::uint64_t hash = KernelHash(candidate, candidate.GetSignature().GetParsingModel());
  // The mask works as a modulo because the table size is a power of two.
  const std::size_t mask = m_stateIndex.size() - 1;
  // Linear probing ends at an empty slot, which is always there because AddState keeps the index
  // at most half full. The stored hash is compared first, so the full state comparison runs only
  // on likely matches.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const StateSlot& entry = m_stateIndex[slot];
    if (entry.state == nullptr) return nullptr;
    if (entry.hash == hash && *entry.state == candidate) return entry.state;
  }
}

// Looks up the state reached by moving the dot of the given items one place, before that state is
// built. The items must be listed in the order the successor's signature would hold them, because
// both the hash and the comparison go position by position.
DfaNode* DfaBuildContext::FindSuccessor(const DfaNode& state, const int* items, std::size_t count) const {
  if (m_stateIndex.empty()) return nullptr;
  const bool withLookAheads = m_eParsingModel == LR1;
  KernelHasher hasher(static_cast<int>(count));
  for (std::size_t k = 0; k < count; ++k) {
    const DfaItem* item = state[static_cast<std::size_t>(items[k])];
    // Moving the dot changes the identity but not the lookaheads, so the item's present set can be
    // hashed for its successor.
    hasher.Item(DfaItem::CalculateIdentity(item->GetProduction(), item->GetDotPos() + 1),
                withLookAheads ? &item->GetLookAheads() : nullptr);
  }
  const std::uint64_t hash = hasher.Value();
  const std::size_t mask = m_stateIndex.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const StateSlot& entry = m_stateIndex[slot];
    if (entry.state == nullptr) return nullptr;
    if (entry.hash != hash) continue;
    // The kernel equality of DfaNodeSignature, against the items as they would move.
    const DfaNodeSignature& signature = entry.state->GetSignature();
    if (static_cast<std::size_t>(signature.GetCount()) != count) continue;
    bool equal = true;
    for (std::size_t k = 0; k < count && equal; ++k) {
      const DfaItem* item = state[static_cast<std::size_t>(items[k])];
      const DfaItem* kernel = signature.GetAt(static_cast<int>(k));
      equal = kernel->GetIdentity() == DfaItem::CalculateIdentity(item->GetProduction(), item->GetDotPos() + 1) &&
              (!withLookAheads || kernel->GetLookAheads() == item->GetLookAheads());
    }
    if (equal) return entry.state;
  }
}

void DfaBuildContext::AddState(DfaNode* state) {
  // With 1024 slots the 513th state triggers the growth, as 513 * 2 is more than 1024; an empty
  // index grows on the first state.
  if ((m_indexedStates + 1) * 2 > m_stateIndex.size()) GrowStateIndex();
  // The hash is kept as it is now. In the LR(1) model a later change of the kernel's lookaheads
  // would leave the state under a hash that no longer matches. No check for an equal state is made
  // here; that is up to a lookup beforehand.
  const std::uint64_t hash = KernelHash(*state, state->GetSignature().GetParsingModel());
  const std::size_t mask = m_stateIndex.size() - 1;
  std::size_t slot = hash & mask;
  while (m_stateIndex[slot].state != nullptr) slot = (slot + 1) & mask;
  m_stateIndex[slot] = {hash, state};
  ++m_indexedStates;
}

void DfaBuildContext::GrowStateIndex() {
  std::vector<StateSlot> old;
  old.swap(m_stateIndex);
  // Starting at 1024 and doubling keeps the size a power of two, which the masks rely on.
  m_stateIndex.assign(std::max<std::size_t>(1024, old.size() * 2), StateSlot{});
  const std::size_t mask = m_stateIndex.size() - 1;
  for (const StateSlot& entry : old) {
    if (entry.state == nullptr) continue;
    // The stored hash is reused, so growing does not read the states again.
    std::size_t slot = entry.hash & mask;
    while (m_stateIndex[slot].state != nullptr) slot = (slot + 1) & mask;
    m_stateIndex[slot] = entry;
  }
}

void DfaBuildContext::SortStates() {
  // Sorts a copy, so m_states keeps its own order. The sort is stable, and states that compare
  // equal stay in the order of m_states.
  std::vector<DfaNode*> sorted(m_states.begin(), m_states.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const DfaNode* a, const DfaNode* b) { return *a < *b; });
  m_sortedStates.RemoveAll();
  for (DfaNode* state : sorted) m_sortedStates.Add(state, FALSE);
}

// Frees the words that lookahead bitmaps may still borrow, from the blocks as well as the shared
// pool, so such bitmaps must not be read afterwards.
void DfaBuildContext::ClearTables() {
  m_stateIndex.clear();
  m_indexedStates = 0;
  m_propPairTable.clear();
  m_propPairTable.shrink_to_fit();
  m_wordBlocks.clear();
  m_wordBlockUsed = 0;
  // Swapping with an empty vector gives the memory back, which clear alone would not do.
  std::vector<std::uint32_t>().swap(m_sharedLookAheads);
}

namespace {

// Words per block of lookahead words.
constexpr std::size_t kLookAheadBlockWords = std::size_t{1} << 16;

// Rounds up to whole words: 64 tokens need 2 words, 70 need 3.
int LookAheadWordCount(int width) { return width / 32 + (width % 32 != 0 ? 1 : 0); }

}  // namespace

// Hands out words for one lookahead set, uninitialised, so the taker has to fill them before
// reading. Null when the grammar has no tokens.
std::uint32_t* DfaBuildContext::NewLookAheadWords() {
  const auto count = static_cast<std::size_t>(LookAheadWordCount(m_nBitmapWidth));
  if (count == 0) return nullptr;
  // A set has to lie within one block, so the unused tail of a full block is left behind. With 100
  // tokens a set takes 4 words and a block holds 16384 sets; a set larger than the usual block
  // gets a block of its own size. Earlier blocks do not move, so words already handed out stay
  // valid.
  if (m_wordBlocks.empty() || m_wordBlockUsed + count > std::max(kLookAheadBlockWords, count)) {
    m_wordBlocks.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(std::max(kLookAheadBlockWords, count)));
    m_wordBlockUsed = 0;
  }
  std::uint32_t* words = m_wordBlocks.back().get() + m_wordBlockUsed;
  m_wordBlockUsed += count;
  return words;
}

// Most lookahead sets of an automaton repeat: the closure items of one rule
// in a state, and the states of one kernel in the LALR(1) model, carry the
// same set. Once the sets are final, each distinct one is kept once; an item
// whose set changes afterwards gets words of its own again (Note [borrowed
// words] in Bitmap.h).
void DfaBuildContext::ShareLookAheads() {
  const int count = LookAheadWordCount(m_nBitmapWidth);
  if (count > 0) {
    std::vector<std::uint32_t> pool;
    std::vector<std::size_t> offsets;
    const auto size = static_cast<std::size_t>(count);
    auto hash = [&pool, size](std::size_t offset) {
      std::uint64_t h = 0xcbf29ce484222325ull;
      for (std::size_t w = 0; w < size; ++w) h = (h ^ pool[offset + w]) * 0x100000001b3ull;
      return static_cast<std::size_t>(h ^ (h >> 29));
    };
    auto equal = [&pool, size](std::size_t a, std::size_t b) {
      return std::equal(pool.begin() + static_cast<std::ptrdiff_t>(a), pool.begin() + static_cast<std::ptrdiff_t>(a + size),
                        pool.begin() + static_cast<std::ptrdiff_t>(b));
    };
    {
      // The set holds offsets into pool, not pointers, so it survives the reallocations of pool.
      // Its hash and equality read pool, and the enclosing scope ends it before pool is moved
      // away.
      std::unordered_set<std::size_t, decltype(hash), decltype(equal)> distinct(1024, hash, equal);
      for (DfaNode* state : m_states) {
        for (DfaItem* item : *state) {
          const Bitmap& lookAheads = item->GetLookAheads();
          if (lookAheads.GetWordCount() != count || lookAheads.GetWords() == nullptr) continue;
          const std::size_t offset = pool.size();
          // The candidate is appended first so that it can be hashed in place, and cut off again
          // if an equal set exists. For two-word sets A, B, A the third lands at offset 4, matches
          // offset 0 and is removed, leaving offsets 0, 2, 0 and a pool of 4 words.
          pool.insert(pool.end(), lookAheads.GetWords(), lookAheads.GetWords() + size);
          const auto [found, added] = distinct.insert(offset);
          if (!added) pool.resize(offset);
          offsets.push_back(*found);
        }
      }
    }
    pool.shrink_to_fit();
    // The pool has its final size and place before any bitmap points into it; resizing
    // m_sharedLookAheads later would leave those pointers dangling.
    m_sharedLookAheads = std::move(pool);
    std::size_t next = 0;
    for (DfaNode* state : m_states) {
      for (DfaItem* item : *state) {
        Bitmap& lookAheads = item->GetLookAheads();
        // Must skip exactly the items the first pass skipped, in the same order of states and
        // items, or next would pair an item with another item's offset.
        if (lookAheads.GetWordCount() != count || lookAheads.GetWords() == nullptr) continue;
        lookAheads.ShareWords(m_sharedLookAheads.data() + offsets[next++]);
      }
    }
  }
  // The blocks may go only now, since the first pass copies sets whose words can still lie in
  // them.
  m_wordBlocks.clear();
  m_wordBlocks.shrink_to_fit();
  m_wordBlockUsed = 0;
}

}  // namespace tarvolex
