// Parse-table filling of DfaBuilder: one row per state.
#include <cassert>

#include "engine/grammar/automaton/ConflictResolution.h"
#include "engine/grammar/automaton/DfaBuilder.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/Rule.h"
#include "engine/grammar/model/TokenDeclaration.h"
#include "engine/kernel/DfaCell.h"
#include "engine/kernel/DfaRow.h"
#include "engine/kernel/DfaTable.h"

namespace tarvolex {

namespace {

// All reduce cells of a production share its image (see DfaBuilder::CellImage).
DfaCell* NewReduceCell(const SharedText& image, DfaItem* item, int token, bool accept) {
  Production* production = item->GetProduction();
  auto* cell = new DfaCell(token, item->GetRule()->GetIndex(), production->GetIndex(),
                           static_cast<int>(production->size()), std::u16string(), accept);
  cell->SetSharedProductionImage(image);
  cell->SetSourceItem(item);
  return cell;
}

// With deleteOld true the row disposes of the cell it held; a caller that has linked the old cell
// behind the new one must pass false, or the chain would point at a freed cell.
void Place(DfaRow& row, int index, DfaCell* cell, bool deleteOld) {
  cell->SetCellIndex(index);
  row.SetAt(index, cell, deleteOld);
}

void AppendAlternative(DfaCell* chain, DfaCell* alternative) {
  DfaCell* last = chain;
  while (last->GetNextAlternative() != nullptr) last = last->GetNextAlternative();
  last->SetNextAlternative(alternative);
}

}  // namespace

// False means there was nothing to work from: no table or no grammar. A build that stopped, or is
// stopped while rows are being filled, returns true with an empty table, so callers must look at
// the row count or the build status to tell it from a finished one.
bool DfaBuilder::InitDfaTable(DfaTable* table) {
  if (table == nullptr) return false;
  // Cleared before the grammar check, so a failed call does not leave the rows of an earlier
  // grammar behind.
  table->Clear();
  if (m_grammar == nullptr) return false;
  // Rows of a stopped build would hold an incomplete automaton (and lookaheads
  // never propagated): such a build gives no table at all.
  if (!BuildSucceeded()) {
    Clear();
    return true;
  }
  if (!m_context.IsBuildAllowed()) {
    m_context.MarkStoppedAfterBuild();
    Clear();
    return true;
  }
  m_context.ReleasePropagationLinks();
  DfaNodeArray& states = m_context.States();
  m_cellImages.clear();  // made afresh from this grammar's images by FillRow
  // A null source makes the first FillRow copy the images again; comparing address and size alone
  // would miss a changed list at the same address with the same count.
  m_cellImagesSource = nullptr;
  if (!states.empty()) {
    const int tokenCount = static_cast<int>(m_grammar->GetTokenDeclarations().size());
    const int ruleCount = static_cast<int>(m_grammar->GetRuleMatrix().size());
    table->Initialize(static_cast<int>(states.size()));
    // The flag is read again before every state, so a stop takes effect between two rows; the
    // partly filled table is then cleared below.
    for (std::size_t i = 0; i < states.size() && m_context.IsBuildAllowed(); ++i) {
      // Cells are made only where the row sets them (and by Compress for the gotos it keeps).
      auto* row = new DfaRow(tokenCount, ruleCount, false);
      row->SetNodeIndex(static_cast<int>(i));
      FillRow(states[i], row);
      row->Compress();
      row->PackCells();
      table->GetAt(static_cast<int>(i)) = row;
    }
  }
  table->SetResolveTokTokConflicts(m_grammar->GetResolveTokTokConflicts());
  if (!m_context.IsBuildAllowed()) {
    table->Clear();
    m_context.MarkStoppedAfterBuild();
    Clear();
    return true;
  }
  table->UpdateGlrCellsFlag();
  return true;
}

// Transitions go in first and reduces second: conflict resolution works on the cell already in
// place, so a shift entered later would overwrite a reduce without any decision or message.
void DfaBuilder::FillRow(DfaNode* state, DfaRow* row) {
  assert(state != nullptr && row != nullptr && m_grammar != nullptr && "FillRow needs a state, a row and a grammar");
  if (state == nullptr || row == nullptr || m_grammar == nullptr) return;
  Grammar& grammar = *m_grammar;

  for (DfaNode* child : state->ChildNodes()) {
    const int symbol = DfaNode::GetSymbolIndex(child->GetTransisionLabel());
    if (symbol < 0 || symbol >= row->GetCount()) continue;
    Place(*row, symbol, new DfaCell(symbol, child->GetIndex()), true);
  }

  const int eof = grammar.GetEofTokenIndex();
  Rule* startRule = grammar.GetStartRule();
  const std::vector<std::u16string>& images = grammar.GetRuleProductionImages();
  if (m_cellImagesSource != &images || m_cellImages.size() != images.size()) {
    m_cellImagesSource = &images;
    m_cellImages.assign(images.size(), SharedText());
    for (std::size_t i = 0; i < images.size(); ++i) {
      m_cellImages[i] = SharedText(images[i]);
    }
  }
  // The production's shared image; none for a production outside the list.
  auto imageOf = [&](const DfaItem* item) -> const SharedText& {
    // The lambda returns a reference, so the empty image must outlive the call; a local one would
    // dangle.
    static const SharedText kNone;
    const int index = item->GetProduction()->GetIndex();
    return index >= 0 && index < static_cast<int>(m_cellImages.size()) ? m_cellImages[static_cast<std::size_t>(index)]
                                                                        : kNone;
  };
  std::vector<int> lookAheads;
  bool madeChain = false;
  for (DfaItem* item : *state) {
    if (item->CanIncDotPos()) continue;
    // A finished start item accepts on the end token without asking for lookaheads or conflict
    // resolution, and replaces whatever is in that cell.
    if (item->GetRule() == startRule) {
      if (eof >= 0) Place(*row, eof, NewReduceCell(imageOf(item), item, eof, true), true);
      continue;
    }
    item->GetLookAheads().GetSetBits(lookAheads);
    for (int token : lookAheads) {
      DfaCell* existing = row->GetAt(token);
      if (token < 0 || token >= row->GetCount()) continue;
      int result = ConflictResolution::kReplaceByReduce;
      if (existing == nullptr) {
        // An empty position of a row made without cells: a new reduce.
      } else if (existing->GetKind() == DfaCell::kShift) {
        result = ConflictResolution::ResolveShiftReduce(item, existing, state);
      } else if (existing->GetKind() == DfaCell::kReduce || existing->GetKind() == DfaCell::kAccept) {
        result = ConflictResolution::ResolveReduceReduce(item, existing, state);
      }
      switch (result) {
        case ConflictResolution::kReplaceByReduce:
          Place(*row, token, NewReduceCell(imageOf(item), item, token, false), true);
          break;
        case ConflictResolution::kAppendReduce: {
          DfaCell* reduce = NewReduceCell(imageOf(item), item, token, false);
          reduce->SetCellIndex(token);
          AppendAlternative(existing, reduce);
          madeChain = true;
          break;
        }
        case ConflictResolution::kReduceFirst: {
          DfaCell* reduce = NewReduceCell(imageOf(item), item, token, false);
          // The old head moves behind the new reduce, so the row must not delete it. For a
          // left-associative '+' with GLR on, the shift already in the cell ends up second: R1,
          // then S.
          reduce->SetNextAlternative(existing);
          Place(*row, token, reduce, false);
          madeChain = true;
          break;
        }
        // Any other result leaves the cell as it is and creates no reduce, as when right
        // associativity chooses the shift and GLR is off.
        default:
          break;
      }
    }
  }

  const int errorToken = grammar.GetErrorTokenIndex();
  if (errorToken >= 0) {
    DfaCell* cell = row->GetAt(errorToken);
    // The index is recorded only when the state can act on the token; a missing cell and an error
    // cell both count as no action.
    if (cell != nullptr && cell->GetKind() != DfaCell::kError) row->SetErrorTokenCellIndex(errorToken);
  }
  const int textToken = grammar.GetTextTokenIndex();
  if (textToken >= 0) {
    DfaCell* cell = row->GetAt(textToken);
    if (cell != nullptr && cell->GetKind() != DfaCell::kError) row->SetTextTokenCellIndex(textToken);
  }
  if (madeChain) row->UpdateGlrCellsFlag();
}

}  // namespace tarvolex
