#include "engine/grammar/automaton/DfaBuilder.h"

#include <cassert>
#include <memory>

#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/Rule.h"
#include "engine/grammar/model/TokenDeclaration.h"

namespace tarvolex {

DfaBuilder::DfaBuilder() = default;

DfaBuilder::~DfaBuilder() { Clear(); }

void DfaBuilder::Clear() {
  for (DfaNode* state : m_context.States()) delete state;
  m_context.States().clear();
  m_context.SortedStates().RemoveAll();
  m_context.ClearTables();
  m_cellImages.clear();
  m_cellImagesSource = nullptr;
}

DfaNode* DfaBuilder::CreateDfaNodes(Grammar* grammar) {
  Clear();
  m_grammar = grammar;
  m_context.SetGrammar(grammar);
  if (grammar == nullptr) return nullptr;
  m_context.ParsingModel() = grammar->GetParsingModel();

  Rule* startRule = grammar->GetStartRule();
  if (startRule == nullptr) return nullptr;
  const TokenDeclarationArray& tokens = grammar->GetTokenDeclarations();
  int eof = grammar->GetEofTokenIndex();
  if (eof < 0) {
    TokenDeclaration* eofToken = tokens.GetItem(u"_EOF_");
    eof = eofToken != nullptr ? eofToken->GetIndex() : -1;
  }
  assert(eof >= 0 && "a numbered grammar ends with the _EOF_ token");

  auto* start = new DfaNode(startRule, &m_context);
  m_context.ResetBuildStatus();  // the limits are the context's (Note [automaton limits])
  for (Production* production : *startRule->GetProductions()) {
    auto* item = new DfaItem(startRule, production, &tokens);
    if (eof >= 0) item->GetLookAheads().SetBit(eof);
    start->push_back(item);
  }
  start->MarkKernelAndCalculateSignature();
  start->CompleteContext();
  start->SetIndex(0);
  m_context.States().push_back(start);
  m_context.AddState(start);
  CreateChildNodes(start);
  if (m_context.IsBuildAllowed()) DfaNode::PropagateLookAheads(m_context);
  if ((m_context.UpdateBuildStatus() & DFA_BUILD_FINISHED) != 0) m_context.ShareLookAheads();

  DfaNodeArray& states = m_context.States();
  for (std::size_t i = 0; i < states.size(); ++i) {
    states[i]->SetIndex(static_cast<int>(i));
    // The lists grew one state at a time; they are final now.
    states[i]->ChildNodes().shrink_to_fit();
    states[i]->ParentNodes().shrink_to_fit();
  }
  m_context.SortStates();
  return start;
}

DfaNode* DfaBuilder::CreateCandidate(DfaNode& state, NamedItem* symbol, std::vector<DfaItemPairIndexes>& pairs) {
  pairs.clear();
  auto* candidate = new DfaNode(symbol, &m_context);
  for (std::size_t i = 0; i < state.size(); ++i) {
    DfaItem* item = state[i];
    if (item->GetBaseItemAtDot() != symbol) continue;
    auto* moved = new DfaItem(*item);
    moved->IncDotPos();
    pairs.push_back({static_cast<int>(i), static_cast<int>(candidate->size())});
    candidate->push_back(moved);
  }
  return candidate;
}

DfaNode* DfaBuilder::CreateCandidate(DfaNode& state, NamedItem* symbol, const int* items, std::size_t count,
                                     std::vector<DfaItemPairIndexes>& pairs) {
  pairs.clear();
  auto* candidate = new DfaNode(symbol, &m_context);
  candidate->reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    auto* moved = new DfaItem(*state[static_cast<std::size_t>(items[k])]);
    moved->GetLookAheads().UseWords(m_context.NewLookAheadWords());
    moved->IncDotPos();
    pairs.push_back({items[k], static_cast<int>(candidate->size())});
    candidate->push_back(moved);
  }
  return candidate;
}

// The depth-first exploration runs as the plain recursion would, with its
// frames on the heap: a frame is a state, its outgoing symbols and the next one
// to take. A new state is numbered and appended before its frame is pushed, and
// its frame is finished before the next symbol of its parent is taken, which
// gives exactly the numbering of the recursion.
//
// Each frame groups the state's items by the symbol after the dot once (the
// item indexes of symbol k are items[starts[k] .. starts[k + 1])), in item
// order, so a candidate is made from its own items without scanning the state
// again; the candidate is looked up by the hash of its kernel.
void DfaBuilder::CreateChildNodes(DfaNode* start) {
  struct Frame {
    DfaNode* state;
    std::vector<int> symbols;
    std::vector<int> starts;
    std::vector<int> items;
    std::size_t next = 0;
  };
  std::vector<Frame> frames;
  DfaNodeArray& states = m_context.States();
  std::vector<int>& scratch = m_context.SymbolScratch();
  std::vector<int> symbolOfItem;

  auto enter = [&](DfaNode* state) {
    if (!m_context.IsBuildAllowed()) return;
    if (static_cast<int>(states.size()) > m_context.GetMaxDfaNodeCount()) {
      m_context.StopBuild(DFA_BUILD_STATE_LIMIT);
      return;
    }
    Frame frame;
    frame.state = state;
    // One pass over the items: each item's symbol, and how many items each symbol has.
    symbolOfItem.resize(state->size());
    for (std::size_t i = 0; i < state->size(); ++i) {
      const DfaItem* item = (*state)[i];
      const int symbol = m_context.GetSymbolAt(item->GetProduction(), item->GetDotPos());
      symbolOfItem[i] = symbol;
      if (symbol >= 0 && scratch[static_cast<std::size_t>(symbol)]++ == 0) frame.symbols.push_back(symbol);
    }
    m_context.SortByName(frame.symbols);
    // Counting sort of the item indexes by symbol; the scratch becomes each
    // symbol's write position, and is zero again at the end.
    frame.starts.resize(frame.symbols.size() + 1);
    int position = 0;
    for (std::size_t k = 0; k < frame.symbols.size(); ++k) {
      int& slot = scratch[static_cast<std::size_t>(frame.symbols[k])];
      frame.starts[k] = position;
      position += slot;
      slot = frame.starts[k];
    }
    frame.starts[frame.symbols.size()] = position;
    frame.items.resize(static_cast<std::size_t>(position));
    for (std::size_t i = 0; i < symbolOfItem.size(); ++i) {
      if (symbolOfItem[i] >= 0) frame.items[static_cast<std::size_t>(scratch[static_cast<std::size_t>(symbolOfItem[i])]++)] = static_cast<int>(i);
    }
    for (int symbol : frame.symbols) scratch[static_cast<std::size_t>(symbol)] = 0;
    frames.push_back(std::move(frame));
  };

  std::vector<DfaItemPairIndexes> pairs;
  enter(start);
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (!m_context.IsBuildAllowed() || frame.next >= frame.symbols.size()) {
      frames.pop_back();
      continue;
    }
    DfaNode* state = frame.state;
    const std::size_t k = frame.next++;
    const int symbol = frame.symbols[k];
    state->UpdateTokenTransitionsIfNessesary(symbol);

    const auto first = static_cast<std::size_t>(frame.starts[k]);
    const auto count = static_cast<std::size_t>(frame.starts[k + 1]) - first;
    const int* items = frame.items.data() + first;
    if (static_cast<int>(count) > m_context.GetMaxKernelItemsInDfaNode()) {
      m_context.StopBuild(DFA_BUILD_KERNEL_LIMIT);
    }

    // A known successor takes the items' lookaheads and connections as the
    // candidate would have given them (ConsumeSpontaniousLookAheads,
    // SetItemConnections), without the candidate being made.
    if (DfaNode* existing = m_context.FindSuccessor(*state, items, count)) {
      state->ChildNodes().push_back(existing);
      existing->ParentNodes().push_back(state);
      if (existing == state) {
        // A loop back to the state itself: its items are read as they were
        // before the merge, as the candidate's copies would have held them.
        std::vector<Bitmap> before;
        before.reserve(count);
        for (std::size_t i = 0; i < count; ++i) before.push_back((*state)[static_cast<std::size_t>(items[i])]->GetLookAheads());
        for (std::size_t i = 0; i < count; ++i) (*existing)[i]->GetLookAheads().Merge(before[i]);
      } else {
        for (std::size_t i = 0; i < count; ++i) {
          (*existing)[i]->GetLookAheads().Merge((*state)[static_cast<std::size_t>(items[i])]->GetLookAheads());
        }
      }
      for (std::size_t i = 0; i < count; ++i) (*state)[static_cast<std::size_t>(items[i])]->SetConnectedItem((*existing)[i]);
      continue;
    }

    DfaNode* candidate = CreateCandidate(*state, m_context.GetSymbol(symbol), items, count, pairs);
    candidate->MarkKernelAndCalculateSignature();

    state->SetItemConnections(*candidate, pairs);
    candidate->CompleteContext();
    state->ChildNodes().push_back(candidate);
    candidate->ParentNodes().push_back(state);
    m_context.AddState(candidate);
    candidate->SetIndex(static_cast<int>(states.size()));
    states.push_back(candidate);
    enter(candidate);  // invalidates frame
  }
}

bool DfaBuilder::BuildSucceeded() const {
  const int status = m_context.GetBuildStatus();
  return (status & DFA_BUILD_FINISHED) != 0 &&
         (status & (DFA_BUILD_STOPPED | DFA_BUILD_STATE_LIMIT | DFA_BUILD_KERNEL_LIMIT)) == 0;
}

}  // namespace tarvolex
