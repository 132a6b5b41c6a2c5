// The automaton as the diagrams draw it: texts and numbers copied out of the
// engine's states, items and conflict paths, so an open diagram keeps no
// pointer into an automaton that a rebuild or a closed project deletes.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace tarvolex {
class DfaItem;
class DfaNodeArray;
class NamedItem;
class TransitionPathArray;
}  // namespace tarvolex

namespace tarvolex::ide {

// A grammar symbol on a transition: its name and alias.
struct DiagramSymbol {
  QString name;
  QString alias;
};

// One LR item's three texts: before the dot, from the dot, lookaheads.
struct DiagramItemRow {
  QString image0;
  QString image1;
  QString lookaheads;
};

// One state of the automaton.
struct DiagramState {
  int number = -1;
  std::vector<DiagramItemRow> items;
  // Numbers of the successor states in transition order; -1 for a successor
  // that is not in the copied automaton.
  std::vector<int> children;
  // The symbol on the transitions into the state; none when the state has no label.
  std::optional<DiagramSymbol> label;
};

// One element of a conflict path: a state and the items on the path, in the
// engine's order (the box shows them reversed).
struct DiagramPathElement {
  int state = -1;
  std::vector<DiagramItemRow> items;
  std::optional<DiagramSymbol> label;
};

using DiagramStates = std::vector<DiagramState>;
using DiagramPath = std::vector<DiagramPathElement>;

DiagramItemRow CopyItem(const DfaItem& item);
std::optional<DiagramSymbol> CopySymbol(const NamedItem* symbol);
// Every state in array order; a state's number is its position in the array.
DiagramStates CopyAutomaton(const DfaNodeArray& nodes);
DiagramPath CopyPath(const TransitionPathArray& path);

}  // namespace tarvolex::ide
