/*
 * Identifies a state by its kernel items, compared position by position, with an ordering that
 * follows the same rules as the equality. Both comparisons read the items through the pointers
 * Calculate stored, so under LR1 a later change to an item's lookaheads changes their result.
 */
#include "engine/grammar/automaton/DfaNodeSignature.h"

#include "engine/grammar/automaton/DfaItem.h"
#include "engine/grammar/automaton/DfaNode.h"

namespace tarvolex {

DfaNodeSignature::~DfaNodeSignature() = default;

void DfaNodeSignature::Calculate(DfaNode* state, int kernelCount, PARSING_MODEL model) {
  m_node = state;
  m_model = model;
  // Copies pointers only: the state owns the items and deletes them, so the signature must not be
  // compared after that.
  m_kernelItems.assign(state->begin(), state->begin() + kernelCount);
}

bool DfaNodeSignature::operator==(const DfaNodeSignature& other) const {
  if (m_kernelItems.size() != other.m_kernelItems.size()) return false;
  const bool withLookAheads = m_model == LR1;
  for (std::size_t i = 0; i < m_kernelItems.size(); ++i) {
    const DfaItem& mine = *m_kernelItems[i];
    const DfaItem& theirs = *other.m_kernelItems[i];
    if (!mine.Equals(theirs)) return false;
    if (withLookAheads && mine.GetLookAheads() != theirs.GetLookAheads()) return false;
  }
  return true;
}

bool DfaNodeSignature::operator<(const DfaNodeSignature& other) const {
  // A kernel of 2 items sorts before one of 3 whatever they hold; past this line one index fits
  // both lists.
  if (m_kernelItems.size() != other.m_kernelItems.size()) return m_kernelItems.size() < other.m_kernelItems.size();
  for (std::size_t i = 0; i < m_kernelItems.size(); ++i) {
    const DfaItem& mine = *m_kernelItems[i];
    const DfaItem& theirs = *other.m_kernelItems[i];
    if (!mine.Equals(theirs)) return mine < theirs;
  }
  // Outside LR1, neither state is less when only lookaheads differ, which agrees with operator==.
  if (m_model != LR1) return false;
  for (std::size_t i = 0; i < m_kernelItems.size(); ++i) {
    const Bitmap& mine = m_kernelItems[i]->GetLookAheads();
    const Bitmap& theirs = other.m_kernelItems[i]->GetLookAheads();
    if (mine != theirs) return mine < theirs;
  }
  return false;
}

}  // namespace tarvolex
