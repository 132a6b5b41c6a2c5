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
  m_context.SortedStates().Add(start, TRUE);
  CreateChildNodes(start);
  if (m_context.IsBuildAllowed()) DfaNode::PropagateLookAheads(m_context);
  m_context.UpdateBuildStatus();

  DfaNodeArray& states = m_context.States();
  for (std::size_t i = 0; i < states.size(); ++i) states[i]->SetIndex(static_cast<int>(i));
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

// The depth-first exploration runs as the plain recursion would, with its
// frames on the heap: a frame is a state, its outgoing symbols and the next one
// to take. A new state is numbered and appended before its frame is pushed, and
// its frame is finished before the next symbol of its parent is taken, which
// gives exactly the numbering of the recursion.
void DfaBuilder::CreateChildNodes(DfaNode* start) {
  struct Frame {
    DfaNode* state;
    std::vector<NamedItem*> symbols;
    std::size_t next = 0;
  };
  std::vector<Frame> frames;
  DfaNodeArray& states = m_context.States();
  DfaBuildContext::SortedNodeArray& sorted = m_context.SortedStates();

  auto enter = [&](DfaNode* state) {
    if (!m_context.IsBuildAllowed()) return;
    if (static_cast<int>(states.size()) > m_context.GetMaxDfaNodeCount()) {
      m_context.StopBuild(DFA_BUILD_STATE_LIMIT);
      return;
    }
    Frame frame;
    frame.state = state;
    state->GetOutgoingTransitions(frame.symbols);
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
    NamedItem* symbol = frame.symbols[frame.next++];
    state->UpdateTokenTransitionsIfNessesary(symbol);

    DfaNode* candidate = CreateCandidate(*state, symbol, pairs);
    candidate->MarkKernelAndCalculateSignature();
    if (candidate->GetKernelItemsCount() > m_context.GetMaxKernelItemsInDfaNode()) {
      m_context.StopBuild(DFA_BUILD_KERNEL_LIMIT);
    }

    BOOL found = FALSE;
    const int position = sorted.Find(candidate, found);
    if (found) {
      DfaNode* existing = sorted[position];
      state->ChildNodes().push_back(existing);
      existing->ParentNodes().push_back(state);
      existing->ConsumeSpontaniousLookAheads(*candidate);
      state->SetItemConnections(*existing, pairs);
      delete candidate;
      continue;
    }

    state->SetItemConnections(*candidate, pairs);
    candidate->CompleteContext();
    state->ChildNodes().push_back(candidate);
    candidate->ParentNodes().push_back(state);
    sorted.InsertAt(position, candidate);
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
