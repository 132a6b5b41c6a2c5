// DfaNodeSignature: the identity of an automaton state, its kernel items in order.
#pragma once

#include <vector>

#include "engine/base/Export.h"
#include "engine/grammar/model/ParsingModel.h"

namespace tarvolex {

class DfaItem;
class DfaNode;

// Two states are the same state when their kernels hold equal items position by
// position; the LR(1) model also requires equal lookaheads at every position.
// The kernel order is part of the identity: two kernels with the same items in
// another order are two states (see the note on kernel order in DfaNode.h).
//
// Order: fewer kernel items first; at equal counts the first position whose items
// differ decides by item identity; in the LR(1) model, at equal items the first
// position whose lookaheads differ decides by the Bitmap order.
class TARVOCORE_API DfaNodeSignature {
 public:
  DfaNodeSignature() = default;
  DfaNodeSignature(const DfaNodeSignature&) = delete;
  DfaNodeSignature& operator=(const DfaNodeSignature&) = delete;
  virtual ~DfaNodeSignature();

  virtual bool operator==(const DfaNodeSignature& other) const;
  virtual bool operator<(const DfaNodeSignature& other) const;

  // Takes the first kernelCount items of the state as its kernel.
  void Calculate(DfaNode* state, int kernelCount, PARSING_MODEL model);

  DfaNode* GetNode() const { return m_node; }
  int GetCount() const { return static_cast<int>(m_kernelItems.size()); }
  DfaItem* GetAt(int i) const { return m_kernelItems[static_cast<std::size_t>(i)]; }
  PARSING_MODEL GetParsingModel() const { return m_model; }

 private:
  DfaNode* m_node = nullptr;
  std::vector<DfaItem*> m_kernelItems;
  PARSING_MODEL m_model = LALR1;
};

}  // namespace tarvolex
