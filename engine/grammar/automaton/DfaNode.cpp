#include "engine/grammar/automaton/DfaNode.h"

#include <algorithm>
#include <cassert>

#include "engine/grammar/automaton/DfaBuildContext.h"
#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/ProductionItem.h"
#include "engine/grammar/model/Rule.h"
#include "engine/grammar/model/TokenDeclaration.h"

namespace tarvolex {

bool DfaNodeArray::PtrExist(const DfaNode* node) const { return std::find(begin(), end(), node) != end(); }

DfaNode::DfaNode(NamedItem* label, DfaBuildContext* context)
    : m_context(context), m_label(label), m_tokenTransitions(context != nullptr ? context->GetBitmapWidth() : 0) {
  assert(context != nullptr && "a state belongs to a build");
}

DfaNode::~DfaNode() {
  for (DfaItem* item : *this) delete item;
}

bool DfaNode::operator==(const DfaNode& other) const { return m_signature == other.m_signature; }

bool DfaNode::operator<(const DfaNode& other) const { return m_signature < other.m_signature; }

int DfaNode::GetSymbolIndex(const NamedItem* symbol) {
  if (auto* token = dynamic_cast<const TokenDeclaration*>(symbol)) return token->GetIndex();
  if (auto* rule = dynamic_cast<const Rule*>(symbol)) return rule->GetIndex();
  return -1;
}

void DfaNode::MarkKernelAndCalculateSignature() {
  for (DfaItem* item : *this) item->SetKernelItem(true);
  m_kernelItemCount = static_cast<int>(size());
  m_signature.Calculate(this, m_kernelItemCount, m_context->GetParsingModel());
}

void DfaNode::CalculateLookaheadsForItemAtDot(DfaItem& item, Bitmap& out) const {
  out.Clear();
  Production& production = *item.GetProduction();
  for (std::size_t i = static_cast<std::size_t>(item.GetDotPos()) + 1; i < production.size(); ++i) {
    NamedItem* symbol = production[i]->GetBase();
    if (auto* rule = dynamic_cast<Rule*>(symbol)) {
      out.Merge(rule->FirstTokenSet());
      if (!rule->IsNullable()) return;
    } else {
      if (auto* token = dynamic_cast<TokenDeclaration*>(symbol)) out.SetBit(token->GetIndex());
      return;
    }
  }
  out.Merge(item.GetLookAheads());
}

DfaItem* DfaNode::Find(Production* production, DfaItemArray& list) {
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i]->GetProduction() == production) return list[i];
  }
  return nullptr;
}

// The closure of one item is a depth-first walk: every production of the rule
// after the dot gets an item (a new one is walked at once; a known one again
// when its lookaheads or its propagate flag grew). The walk keeps its frames
// on the heap so a deep chain of rules cannot exhaust the thread's stack; the
// order in which items are appended is that of the recursive walk, which the
// kernel order of the successor states (and so the state identity) depends on.
void DfaNode::CompleteItemContextAndMarkPropagateItems(DfaItem* item, DfaItemArray& list) {
  struct Frame {
    Rule* rule;
    Bitmap lookAheads;
    bool propagate;
    std::size_t nextProduction;
  };
  DfaBuildContext& context = *m_context;
  std::vector<DfaItem*>& index = context.ItemClosureIndex();
  for (DfaItem* listed : list) index[static_cast<std::size_t>(listed->GetProduction()->GetIndex())] = listed;

  std::vector<Frame> frames;
  auto enter = [&](DfaItem* entered) {
    auto* rule = dynamic_cast<Rule*>(entered->GetBaseItemAtDot());
    if (rule == nullptr) return;
    Frame frame{rule, Bitmap(context.GetBitmapWidth()),
                entered->PropagateLookAheads() && entered->CanPropagateLookAheads(), 0};
    CalculateLookaheadsForItemAtDot(*entered, frame.lookAheads);
    frames.push_back(std::move(frame));
  };

  if (context.IsBuildAllowed()) enter(item);
  while (!frames.empty() && context.IsBuildAllowed()) {
    Frame& frame = frames.back();
    ProductionArray& productions = *frame.rule->GetProductions();
    if (frame.nextProduction >= productions.size()) {
      frames.pop_back();
      continue;
    }
    Production* production = productions[frame.nextProduction++];
    DfaItem*& known = index[static_cast<std::size_t>(production->GetIndex())];
    if (known != nullptr) {
      const bool flagBefore = known->GetPropagateFlag();
      known->SetPropagateLookAheads(flagBefore || frame.propagate);
      const bool grew = known->GetLookAheads().Merge(frame.lookAheads);
      if (grew || known->GetPropagateFlag() != flagBefore) enter(known);  // may move frame
    } else {
      auto* created = new DfaItem(frame.rule, production, context.GetTokenDeclarations());
      created->GetLookAheads() = frame.lookAheads;
      created->SetPropagateLookAheads(frame.propagate);
      list.push_back(created);
      known = created;
      enter(created);  // may move frame
    }
  }

  for (DfaItem* listed : list) index[static_cast<std::size_t>(listed->GetProduction()->GetIndex())] = nullptr;
}

void DfaNode::CompleteContext() {
  DfaBuildContext& context = *m_context;
  std::vector<DfaItem*>& closureIndex = context.ClosureIndex();
  std::vector<PropagatePair>& pairs = context.PropPairTable();
  DfaItemArray closure;
  DfaItemArray itemClosure;

  for (int k = 0; k < m_kernelItemCount && context.IsBuildAllowed(); ++k) {
    DfaItem* kernelItem = (*this)[static_cast<std::size_t>(k)];
    if (!kernelItem->CanIncDotPos()) continue;
    itemClosure.clear();
    CompleteItemContextAndMarkPropagateItems(kernelItem, itemClosure);
    pairs.push_back({kernelItem, kernelItem});
    for (DfaItem* derived : itemClosure) {
      DfaItem*& known = closureIndex[static_cast<std::size_t>(derived->GetProduction()->GetIndex())];
      if (known != nullptr) {
        known->GetLookAheads().Merge(derived->GetLookAheads());
        if (derived->GetPropagateFlag()) pairs.push_back({kernelItem, known});
        delete derived;
      } else {
        if (derived->GetPropagateFlag()) pairs.push_back({kernelItem, derived});
        closure.push_back(derived);
        known = derived;
      }
    }
  }

  for (DfaItem* item : closure) closureIndex[static_cast<std::size_t>(item->GetProduction()->GetIndex())] = nullptr;
  insert(end(), closure.begin(), closure.end());
}

void DfaNode::GetOutgoingTransitions(std::vector<NamedItem*>& symbols) const {
  symbols.clear();
  for (const DfaItem* item : *this) {
    NamedItem* symbol = item->GetBaseItemAtDot();
    if (symbol != nullptr && std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) {
      symbols.push_back(symbol);
    }
  }
  // By name, code unit by code unit; two distinct symbols of one name (which a
  // checked grammar never has) stay apart, ordered by symbol number.
  std::stable_sort(symbols.begin(), symbols.end(), [](const NamedItem* a, const NamedItem* b) {
    const std::u16string& nameA = a->Name();
    const std::u16string& nameB = b->Name();
    if (nameA != nameB) return nameA < nameB;
    return GetSymbolIndex(a) < GetSymbolIndex(b);
  });
}

bool DfaNode::GetDfaItemsForTransition(NamedItem* symbol, DfaItemArray& items) const {
  items.clear();
  for (DfaItem* item : *this) {
    if (item->GetBaseItemAtDot() == symbol) items.push_back(item);
  }
  return !items.empty();
}

bool DfaNode::FindShiftItemsForLAToken(TokenDeclaration* token, DfaItemArray& items) const {
  return GetDfaItemsForTransition(token, items);
}

void DfaNode::UpdateTokenTransitionsIfNessesary(NamedItem* symbol) {
  if (auto* token = dynamic_cast<TokenDeclaration*>(symbol)) m_tokenTransitions.SetBit(token->GetIndex());
}

void DfaNode::ConsumeSpontaniousLookAheads(DfaNode& newState) {
  const int count = std::min(m_kernelItemCount, newState.m_kernelItemCount);
  for (int i = 0; i < count; ++i) {
    (*this)[static_cast<std::size_t>(i)]->GetLookAheads().Merge(newState[static_cast<std::size_t>(i)]->GetLookAheads());
  }
}

void DfaNode::SetItemConnections(DfaNode& child, const std::vector<DfaItemPairIndexes>& pairs) {
  for (const DfaItemPairIndexes& pair : pairs) {
    (*this)[static_cast<std::size_t>(pair.parentIndex)]->SetConnectedItem(child[static_cast<std::size_t>(pair.childIndex)]);
  }
}

void DfaNode::PropagateLookAheads(DfaBuildContext& context) {
  std::vector<PropagatePair>& pairs = context.PropPairTable();
  bool changed = true;
  while (changed && context.IsBuildAllowed()) {
    changed = false;
    for (const PropagatePair& pair : pairs) {
      const Bitmap& source = pair.source->GetLookAheads();
      if (pair.source != pair.target && pair.target->GetLookAheads().Merge(source)) changed = true;
      if (DfaItem* connected = pair.target->GetConnectedItem()) {
        if (connected->GetLookAheads().Merge(source)) changed = true;
      }
    }
  }
}

}  // namespace tarvolex
