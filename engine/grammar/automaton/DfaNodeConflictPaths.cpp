// The conflict paths of DfaNode: how the two items of a conflict are reached,
// walking back over parent states and up the closure's ancestor links until
// the two walks meet. The automaton diagram draws these paths.
#include <algorithm>
#include <climits>
#include <set>
#include <tuple>

#include "engine/grammar/automaton/DfaNode.h"
#include "engine/grammar/automaton/DfaBuildContext.h"
#include "engine/grammar/model/Rule.h"

namespace tarvolex {

namespace {

// Both searches below are depth first over simple paths, which a cyclic
// automaton could make very long; past this many steps a search gives up
// (the conflict is then reported without a complete path) rather than hang.
constexpr long kMaxSearchSteps = 1000000;

bool Contains(const DfaItemArray& items, const DfaItem* item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

bool DfaNode::FindIntersectingChains(DfaItem* a, DfaItem* b, TransitionPathArray& first, TransitionPathArray& second,
                                     std::vector<ProductionItem*>& symbols) {
  first.RemoveAll();
  second.RemoveAll();
  symbols.clear();
  return _FindIntersectingChains(a, b, first, second, symbols);
}

// Written as a loop: each round goes back from one state to the kernel items
// the ancestor chains ended at. A round that would start again from a state and
// pair of items already tried can only repeat itself, so the walk ends there.
bool DfaNode::_FindIntersectingChains(DfaItem* a, DfaItem* b, TransitionPathArray& first,
                                      TransitionPathArray& second, std::vector<ProductionItem*>& symbols) {
  std::set<std::tuple<const DfaNode*, const DfaItem*, const DfaItem*>> tried;
  DfaNode* state = this;
  while (a != nullptr && b != nullptr) {
    if (!tried.insert({state, a, b}).second) return false;
    const int depth = std::min(a->GetDotPos(), b->GetDotPos());
    DfaNodeArray chain;
    if (!state->BuildParentTransitionChain(depth, chain)) return false;
    if (first.empty()) {
      first.Add(state, {a});
      second.Add(state, {b});
      if (ProductionItem* symbol = a->GetItemAtDot()) symbols.push_back(symbol);
    }
    for (DfaNode* step : chain) {
      a = step->FindConnectedItemBack(a);
      b = step->FindConnectedItemBack(b);
      if (a == nullptr || b == nullptr) return false;
      first.Add(step, {a});
      second.Add(step, {b});
      if (ProductionItem* symbol = a->GetItemAtDot()) symbols.push_back(symbol);
    }
    DfaNode* last = chain.empty() ? state : chain.back();
    DfaItemArray& itemsA = first.back().GetItems();
    DfaItemArray& itemsB = second.back().GetItems();
    if (last->FindAncestorIntersection(a, b, itemsA, itemsB)) return true;
    if (itemsA.empty() || itemsB.empty()) return false;
    a = itemsA.back();
    b = itemsB.back();
    state = last;
  }
  return false;
}

bool DfaNode::BuildParentTransitionChain(int depth, DfaNodeArray& chain) const {
  chain.clear();
  if (depth < 1) return true;
  // cursor[k]: the next parent to try of the state at level k (level 0 is this
  // state, level k > 0 is chain[k - 1]).
  std::vector<std::size_t> cursor{0};
  long steps = 0;
  while (!cursor.empty() && ++steps <= kMaxSearchSteps) {
    const DfaNode* node = cursor.size() == 1 ? this : chain[cursor.size() - 2];
    std::size_t& next = cursor.back();
    if (next >= node->m_parentNodes.size()) {
      cursor.pop_back();
      if (!chain.empty()) chain.pop_back();
      continue;
    }
    DfaNode* parent = node->m_parentNodes[next++];
    if (chain.PtrExist(parent)) continue;
    chain.push_back(parent);
    if (static_cast<int>(chain.size()) == depth) return true;
    cursor.push_back(0);
  }
  chain.clear();
  return false;
}

DfaItem* DfaNode::FindConnectedItemBack(const DfaItem* item) const {
  for (DfaItem* candidate : *this) {
    if (candidate->GetConnectedItem() == item) return candidate;
  }
  return nullptr;
}

// The items are grouped by the rule after their dot in one pass (in item
// order, as the ancestor lists need them), so the ancestors of every closure
// item are copied from its rule's group rather than found by a scan.
void DfaNode::UpdateItemAncestors() {
  DfaBuildContext& context = *m_context;
  std::vector<int>& group = context.SymbolScratch();  // rule symbol -> group number + 1
  std::vector<int> ruleOfItem(size(), -1);
  std::vector<int> rules;
  std::vector<int> starts;
  for (std::size_t i = 0; i < size(); ++i) {
    const DfaItem* item = (*this)[i];
    const int symbol = context.GetSymbolAt(item->GetProduction(), item->GetDotPos());
    if (context.GetRuleOfSymbol(symbol) == nullptr) continue;
    ruleOfItem[i] = symbol;
    int& number = group[static_cast<std::size_t>(symbol)];
    if (number == 0) {
      rules.push_back(symbol);
      starts.push_back(0);
      number = static_cast<int>(rules.size());
    }
    ++starts[static_cast<std::size_t>(number - 1)];
  }
  // Counts to starts, then the items of each group in order.
  int position = 0;
  for (int& start : starts) {
    const int count = start;
    start = position;
    position += count;
  }
  starts.push_back(position);
  std::vector<DfaItem*> grouped(static_cast<std::size_t>(position));
  std::vector<int> cursor(starts.begin(), starts.end() - 1);
  for (std::size_t i = 0; i < size(); ++i) {
    if (ruleOfItem[i] < 0) continue;
    const int number = group[static_cast<std::size_t>(ruleOfItem[i])];
    grouped[static_cast<std::size_t>(cursor[static_cast<std::size_t>(number - 1)]++)] = (*this)[i];
  }

  for (DfaItem* item : *this) {
    DfaItemArray& ancestors = item->Ancestors();
    ancestors.clear();
    if (item->IsKernelItem()) continue;
    const int symbol = context.GetSymbolOfRule(item->GetRule());
    const int number = symbol >= 0 ? group[static_cast<std::size_t>(symbol)] : 0;
    if (number == 0) continue;
    const auto begin = static_cast<std::size_t>(starts[static_cast<std::size_t>(number - 1)]);
    const auto end = static_cast<std::size_t>(starts[static_cast<std::size_t>(number)]);
    for (std::size_t k = begin; k < end; ++k) {
      if (grouped[k] != item) ancestors.push_back(grouped[k]);
    }
  }
  for (int symbol : rules) group[static_cast<std::size_t>(symbol)] = 0;
  m_ancestorItemCount = size();
}

bool DfaNode::BuildAncestorChain(DfaItem* item, DfaItemArrArray& chains) const {
  if (item == nullptr) return false;
  auto chain = std::make_unique<DfaItemArray>();
  chain->push_back(item);
  if (item->IsKernelItem()) {
    chains.Add(std::move(chain));
    return true;
  }
  // cursor[k]: the next ancestor to try of (*chain)[k].
  std::vector<std::size_t> cursor{0};
  long steps = 0;
  while (!cursor.empty() && ++steps <= kMaxSearchSteps) {
    DfaItem* node = chain->back();
    std::size_t& next = cursor.back();
    if (next >= node->Ancestors().size()) {
      cursor.pop_back();
      chain->pop_back();
      continue;
    }
    DfaItem* ancestor = node->Ancestors()[next++];
    if (Contains(*chain, ancestor)) continue;
    chain->push_back(ancestor);
    if (ancestor->IsKernelItem()) {
      chains.Add(std::move(chain));
      return true;
    }
    cursor.push_back(0);
  }
  return false;
}

DfaItemArray* DfaNode::FindShortestChain(DfaItemArrArray& chains) {
  DfaItemArray* shortest = nullptr;
  for (std::size_t i = 0; i < chains.size(); ++i) {
    if (shortest == nullptr || chains[i].size() < shortest->size()) shortest = &chains[i];
  }
  return shortest;
}

bool DfaNode::FindAncestorIntersection(DfaItem* a, DfaItem* b, DfaItemArray& outA, DfaItemArray& outB) {
  outA.clear();
  outB.clear();
  // A state's items are final once it is built, so its ancestors are worked
  // out once for all the conflicts reported in it.
  if (m_ancestorItemCount != size()) UpdateItemAncestors();
  DfaItemArrArray chainsA;
  DfaItemArrArray chainsB;
  const bool foundA = BuildAncestorChain(a, chainsA);
  const bool foundB = BuildAncestorChain(b, chainsB);
  DfaItemArray* chainA = foundA ? FindShortestChain(chainsA) : nullptr;
  DfaItemArray* chainB = foundB ? FindShortestChain(chainsB) : nullptr;
  if (chainA == nullptr || chainB == nullptr) {
    if (chainA != nullptr) outA = *chainA;
    if (chainB != nullptr) outB = *chainB;
    return false;
  }
  std::size_t bestA = 0;
  std::size_t bestB = 0;
  std::size_t best = SIZE_MAX;
  for (std::size_t i = 0; i < chainA->size(); ++i) {
    for (std::size_t j = 0; j < chainB->size(); ++j) {
      if ((*chainA)[i] == (*chainB)[j] && i + j < best) {
        best = i + j;
        bestA = i;
        bestB = j;
      }
    }
  }
  if (best == SIZE_MAX) {
    outA = *chainA;
    outB = *chainB;
    return false;
  }
  outA.assign(chainA->begin(), chainA->begin() + static_cast<std::ptrdiff_t>(bestA) + 1);
  outB.assign(chainB->begin(), chainB->begin() + static_cast<std::ptrdiff_t>(bestB) + 1);
  return true;
}

}  // namespace tarvolex
