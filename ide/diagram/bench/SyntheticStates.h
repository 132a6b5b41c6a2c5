// Diagram input of a made-up automaton, sized at will, for the diagram benchmarks.
#pragma once

#include <QString>

#include "ide/diagram/DiagramInput.h"

namespace tarvolex::ide::bench {

// States with three items each, two successors and a self loop on every tenth.
inline DiagramStates SyntheticStates(int count) {
  DiagramStates states(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto& state = states[static_cast<size_t>(i)];
    state.number = i;
    for (int k = 0; k < 3; ++k) {
      state.items.push_back({QStringLiteral("Rule%1 : Symbol%2").arg(i).arg(k), QStringLiteral(" Next Other"),
                             QStringLiteral(" ';' ','")});
    }
    state.children = {(i + 1) % count, (i * 7 + 3) % count};
    if (i % 10 == 0) state.children.push_back(i);
    state.label = DiagramSymbol{QStringLiteral("Symbol%1").arg(i % 50), QString()};
  }
  return states;
}

}  // namespace tarvolex::ide::bench
