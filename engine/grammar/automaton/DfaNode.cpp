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
  const DfaBuildContext& context = *m_context;
  const Production* production = item.GetProduction();
  const int size = static_cast<int>(production->size());
  for (int i = item.GetDotPos() + 1; i < size; ++i) {
    const int symbol = context.GetSymbolAt(production, i);
    if (Rule* rule = context.GetRuleOfSymbol(symbol)) {
      out.Merge(rule->FirstTokenSet());
      if (!rule->IsNullable()) return;
    } else {
      const int token = context.GetTokenOfSymbol(symbol);
      if (token >= 0) out.SetBit(token);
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
// Note [settled re-entries]: a known item whose lookaheads grew is walked
// again, so that what follows it sees the growth. When nothing after the
// symbol at its dot is nullable, the lookaheads its walk passes on are FIRST
// of that suffix alone, the same set every time; once a walk of the item has
// finished with the same propagate flag, every production of the rule holds
// an item with those lookaheads and that flag (they only grow), so walking
// it again would change nothing and create nothing. Such a walk is skipped.
// A walk still in progress is not finished: walking again from inside it
// creates its remaining items now, so the new walk runs, but it starts where
// the walk in progress has got to (what that one has passed holds its
// lookaheads already), and when it ends the walk in progress has nothing
// left to do.
void DfaNode::CompleteItemContextAndMarkPropagateItems(DfaItem* item, DfaItemArray& list) {
  struct Frame {
    Rule* rule;
    bool propagate;
    bool settles;  // the walk's lookaheads do not depend on the item's own
    DfaItem* walked;
    std::size_t owner;  // production index of the walked item
    std::size_t nextProduction;
    int resumes;  // 1 + the position of the walk in progress this one takes over, or 0
  };
  DfaBuildContext& context = *m_context;
  std::vector<DfaItem*>& index = context.ItemClosureIndex();
  std::vector<std::uint8_t>& settled = context.SettledWalks();  // 0, or 1 + the flag of a finished walk
  std::vector<int>& active = context.ActiveWalks();  // 0, or 1 + the frame position of a walk in progress
  for (DfaItem* listed : list) index[static_cast<std::size_t>(listed->GetProduction()->GetIndex())] = listed;

  // The lookaheads of frame i live in scratch[i], so the walk allocates no sets.
  std::vector<Bitmap>& scratch = context.LookAheadScratch();
  std::vector<Frame> frames;
  std::vector<std::size_t> touched;
  auto enter = [&](DfaItem* entered) {
    const Production* production = entered->GetProduction();
    const int dot = entered->GetDotPos();
    Rule* rule = context.GetRuleOfSymbol(context.GetSymbolAt(production, dot));
    if (rule == nullptr) return;
    // The rule's presence means the dot can move.
    const bool nullableRest = context.IsNullableFrom(production, dot + 1);
    const bool propagate = entered->PropagateLookAheads() && nullableRest;
    const auto owner = static_cast<std::size_t>(production->GetIndex());
    // Marks belong to the items of list; the walked item may be a kernel item
    // of the same production.
    const bool listed = index[owner] == entered;
    if (listed && !nullableRest && settled[owner] != 0 && settled[owner] - 1 >= (propagate ? 1 : 0)) return;
    if (scratch.size() <= frames.size()) scratch.emplace_back(context.GetBitmapWidth());
    CalculateLookaheadsForItemAtDot(*entered, scratch[frames.size()]);
    const bool settles = listed && !nullableRest;
    std::size_t start = 0;
    int resumes = 0;
    if (settles && active[owner] != 0) {
      resumes = active[owner];
      start = frames[static_cast<std::size_t>(resumes - 1)].nextProduction;
    }
    if (settles) active[owner] = static_cast<int>(frames.size()) + 1;
    frames.push_back({rule, propagate, settles, entered, owner, start, resumes});
  };

  if (context.IsBuildAllowed()) enter(item);
  while (!frames.empty() && context.IsBuildAllowed()) {
    Frame& frame = frames.back();
    const Bitmap& lookAheads = scratch[frames.size() - 1];
    ProductionArray& productions = *frame.rule->GetProductions();
    if (frame.nextProduction >= productions.size()) {
      if (frame.settles) {
        std::uint8_t& mark = settled[frame.owner];
        if (mark == 0) touched.push_back(frame.owner);
        mark = std::max<std::uint8_t>(mark, frame.propagate ? 2 : 1);
        active[frame.owner] = frame.resumes;
        if (frame.resumes != 0) frames[static_cast<std::size_t>(frame.resumes - 1)].nextProduction = productions.size();
      }
      frames.pop_back();
      continue;
    }
    Production* production = productions[frame.nextProduction++];
    DfaItem*& known = index[static_cast<std::size_t>(production->GetIndex())];
    if (known != nullptr) {
      const bool flagBefore = known->GetPropagateFlag();
      known->SetPropagateLookAheads(flagBefore || frame.propagate);
      const bool grew = known->GetLookAheads().Merge(lookAheads);
      if (grew || known->GetPropagateFlag() != flagBefore) enter(known);  // may move frame
    } else {
      auto* created = new DfaItem(frame.rule, production, context.GetTokenDeclarations());
      created->GetLookAheads().UseWords(context.NewLookAheadWords());
      created->GetLookAheads().Merge(lookAheads);
      created->SetPropagateLookAheads(frame.propagate);
      list.push_back(created);
      known = created;
      enter(created);  // may move frame
    }
  }

  for (std::size_t owner : touched) settled[owner] = 0;
  // A cancelled walk leaves frames behind: their marks go with them.
  for (const Frame& frame : frames) {
    if (frame.settles) active[frame.owner] = 0;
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
  reserve(size() + closure.size());
  insert(end(), closure.begin(), closure.end());
}

void DfaNode::GetOutgoingTransitions(std::vector<NamedItem*>& symbols) const {
  std::vector<int> numbers;
  GetOutgoingSymbols(numbers);
  symbols.clear();
  for (int number : numbers) symbols.push_back(m_context->GetSymbol(number));
}

void DfaNode::GetOutgoingSymbols(std::vector<int>& symbols) const {
  symbols.clear();
  const DfaBuildContext& context = *m_context;
  std::vector<int>& seen = const_cast<DfaBuildContext&>(context).SymbolScratch();
  for (const DfaItem* item : *this) {
    const int symbol = context.GetSymbolAt(item->GetProduction(), item->GetDotPos());
    if (symbol >= 0 && seen[static_cast<std::size_t>(symbol)]++ == 0) symbols.push_back(symbol);
  }
  for (int symbol : symbols) seen[static_cast<std::size_t>(symbol)] = 0;
  context.SortByName(symbols);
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

void DfaNode::UpdateTokenTransitionsIfNessesary(int symbol) {
  const int token = m_context->GetTokenOfSymbol(symbol);
  if (token >= 0) m_tokenTransitions.SetBit(token);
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
