/*
 * Flattens the engine's states and conflict paths into plain Qt values that the diagram builders
 * read. CopyAutomaton and CopyPath do the walking and share the item and symbol helpers, so both
 * kinds of diagram get their texts the same way. Engine pointers are followed only during a call;
 * links between states come out as numbers.
 */
#include "ide/diagram/DiagramInput.h"

#include <unordered_map>

#include "engine/base/NamedItem.h"
#include "engine/grammar/automaton/DfaItem.h"
#include "engine/grammar/automaton/DfaNode.h"
#include "engine/grammar/diagnostics/ConflictInfo.h"

namespace tarvolex::ide {
namespace {

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

std::vector<DiagramItemRow> CopyItems(const std::vector<DfaItem*>& items) {
  std::vector<DiagramItemRow> rows;
  rows.reserve(items.size());
  for (const DfaItem* item : items) {
    // Null items are dropped, so there may be fewer rows than items.
    if (item != nullptr) rows.push_back(CopyItem(*item));
  }
  return rows;
}

}  // namespace

DiagramItemRow CopyItem(const DfaItem& item) {
  return {Text(item.ItemImage0()), Text(item.ItemImage1()), Text(item.LaImage())};
}

std::optional<DiagramSymbol> CopySymbol(const NamedItem* symbol) {
  if (symbol == nullptr) return std::nullopt;
  DiagramSymbol copy;
  copy.name = Text(symbol->Name());
  // A symbol that is not a NamedItemExt keeps an empty alias.
  if (const auto* extended = dynamic_cast<const NamedItemExt*>(symbol)) copy.alias = Text(extended->Alias());
  return copy;
}

DiagramStates CopyAutomaton(const DfaNodeArray& nodes) {
  // Filled completely before the states are copied, since a child may stand later in the array
  // than its parent.
  std::unordered_map<const DfaNode*, int> numbers;
  numbers.reserve(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) numbers.emplace(nodes[i], static_cast<int>(i));

  DiagramStates states;
  states.reserve(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const DfaNode& node = *nodes[i];
    DiagramState& state = states.emplace_back();
    state.number = static_cast<int>(i);
    state.items = CopyItems(node);
    state.label = CopySymbol(node.GetTransisionLabel());
    state.children.reserve(node.ChildNodes().size());
    for (const DfaNode* child : node.ChildNodes()) {
      const auto found = numbers.find(child);
      // CDrawDoc::BuildDfaDiagram rejects a -1 with an exception.
      state.children.push_back(found != numbers.end() ? found->second : -1);
    }
  }
  return states;
}

DiagramPath CopyPath(const TransitionPathArray& path) {
  DiagramPath elements;
  elements.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    const TransitionPath& step = path[i];
    DiagramPathElement& element = elements.emplace_back();
    const DfaNode* state = step.GetState();
    // This is the engine's own index, not an array position. A step without a state still yields
    // an element, so neighbours on the path stay neighbours.
    element.state = state != nullptr ? state->GetIndex() : -1;
    element.label = state != nullptr ? CopySymbol(state->GetTransisionLabel()) : std::nullopt;
    element.items = CopyItems(step.GetItems());
  }
  return elements;
}

}  // namespace tarvolex::ide
