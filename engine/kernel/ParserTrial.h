// The trial parse of ParserBaseT: split points and the depth-first search.
//
// Where one action is not enough (several candidate tokens with token-conflict
// resolution on, GLR alternatives, a state that can shift the %text token or,
// while recovering, the error token) the driver opens a split point and parses
// ahead on a copy of its stack, trying the options depth first and going back
// to the innermost open split point when a path fails. The path that gets
// through is recorded cell by cell in the trial path, which the main loop then
// replays with all the subclass's operations. Options are tried in a fixed,
// observable order: the candidates in the lexer's order, each with its GLR
// alternatives, then %text tokens from the shortest, then error tokens from
// the shortest.
//
// Note on shared stack bottoms: a search opens a split point at almost every
// step in a grammar with %text or error tokens, and a deeply nested text
// keeps thousands of them open at once. A full copy of the trial stack in
// each would make the search quadratic in time and memory. Between two
// split points a stack changes only at its top, so a point keeps only the
// items above the lowest count the stack reached since the point below was
// opened (at least its top item); the items under that are the point
// below's. Going back to a point, the trial stack keeps the items under the
// lowest count it reached since the point was opened and takes the rest
// from the chain of points.
//
// Note on repeated scans: a variable token that the following state cannot
// take again ends where that state first finds a token, looked for one
// character after another. In a deep nesting every level's error token
// scans the same stretch of text (to the end, when nothing fits), which
// made one search quadratic in the text's length. A search does not change
// the text or the lexer's rules, so where a scan from a given offset ends
// for a given row is the same every time; the search remembers it and goes
// straight there.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/kernel/ParserBase.h"

namespace TARVO_KERNEL_NS {

template <typename CharT>
void ParserBaseT<CharT>::RestoreSplitPointLexerState(const CSplitPoint* point) {
  lexer_->SetStartOffset(point->position);
  lexer_->SetTokenInfo(point->tokenStart, point->tokenLength);
  lexer_->ClearFoundTokenCells();
}

template <typename CharT>
bool ParserBaseT<CharT>::RunBackgroundParsing(PStack* stack, DfaRow* row) {
  trialAborted_ = false;
  DfaCellSet savedCells;
  savedCells.Copy(lexer_->FoundTokenCells());
  const bool savedGlr = lexer_->FoundGlrCells();
  int savedStart = 0;
  int savedLength = 0;
  lexer_->GetTokenInfo(savedStart, savedLength);
  const int savedOffset = lexer_->GetStartOffset();

  // The trial must never release the real parse's data.
  PStack trial;
  trial.CopyFrom(*stack);
  trial.ClearItemData();

  splitPoints_.Clear();
  scanEnds_.clear();
  CSplitPoint* point = splitPoints_.AddNewTop();
  SetSplitPointCommonPart(&trial, point);
  GenerateValidCellSequenceSplitPoint(point);
  GenerateVariableTokenSplitPoint(kTrTextToken, point);
  if (errorTokenSearch_) {
    GenerateVariableTokenSplitPoint(kTrErrorToken, point);
  }
  bool result = false;
  if (point->options != 0) {
    lexer_->EnableTokenCache(true);
    result = ParseInBackground(savedOffset, row);
    lexer_->EnableTokenCache(false);
  } else {
    splitPoints_.Pop();
  }
  scanEnds_.clear();
  lexer_->SetStartOffset(savedOffset);
  lexer_->SetTokenInfo(savedStart, savedLength);
  lexer_->RestoreFoundTokenCells(savedCells, savedGlr);
  return result;
}

template <typename CharT>
void ParserBaseT<CharT>::SetSplitPointCommonPart(PStack* stack, CSplitPoint* point) {
  SetSplitPointCommonPart(stack, point, 0);
}

template <typename CharT>
void ParserBaseT<CharT>::SetSplitPointCommonPart(const PStack* stack, CSplitPoint* point, int base) {
  if (base == 0) {
    point->stack.CopyFrom(*stack);
    point->stack.ClearItemData();
  } else {
    // Keeps the storage of a pooled entry.
    point->stack.ClearItemData();
    point->stack.Pop(point->stack.GetCount());
    for (int i = base; i < stack->GetCount(); ++i) {
      point->stack.Push(stack->GetAt(i));
    }
    point->stack.ClearItemData();
  }
  point->stackBase = base;
  lexer_->GetTokenInfo(point->tokenStart, point->tokenLength);
  point->position = lexer_->GetStartOffset();
  point->candidates.Copy(lexer_->FoundTokenCells());
  point->recordCount = trialPath_->GetCount();
}

template <typename CharT>
int ParserBaseT<CharT>::GenerateValidCellSequenceSplitPoint(CSplitPoint* point) {
  if (point->candidates.GetCount() == 0) {
    return 0;
  }
  point->options |= kTrCandidateCells;
  point->candidateIndex = -1;
  return 1;
}

template <typename CharT>
int ParserBaseT<CharT>::GetVariableTokenIndex(TRType kind, const DfaRow* row) const {
  if (!row) {
    return -1;
  }
  switch (kind) {
    case kTrTextToken:
      return row->GetTextTokenCellIndex();
    case kTrErrorToken:
      return row->GetErrorTokenCellIndex();
    default:
      return -1;
  }
}

template <typename CharT>
int ParserBaseT<CharT>::GenerateVariableTokenSplitPoint(TRType kind, CSplitPoint* point) {
  return GenerateVariableTokenSplitPoint(kind, point, &point->stack);
}

template <typename CharT>
int ParserBaseT<CharT>::GenerateVariableTokenSplitPoint(TRType kind, CSplitPoint* point, const PStack* stack) {
  if (point->stack.IsEmpty()) {
    return 0;
  }
  DfaRow* row = point->stack.Top().row;
  const int index = GetVariableTokenIndex(kind, row);
  if (index < 0 || lexer_->GetStartOffset() >= lexer_->GetTextLength()) {
    return 0;
  }
  DfaRow* next = GetNextShiftingRow(stack, row->GetTokenCell(index));
  if (!next) {
    return 0;
  }
  point->NextRow(kind) = next;
  point->Extension(kind) = 0;
  point->Continues(kind) = GetVariableTokenIndex(kind, next) >= 0;
  point->options |= kind;
  return 1;
}

template <typename CharT>
DfaRow* ParserBaseT<CharT>::GetNextShiftingRow(const PStack* stack, DfaCell* cell) {
  if (!cell || !stack) {
    return nullptr;
  }
  // The walk only reads rows: the stack's items up to depth, then the goto
  // rows it pushed, instead of a copy of a stack that may be deep.
  int depth = stack->GetCount();
  std::vector<DfaRow*> pushed;
  auto rowAt = [&](int i) { return i < depth ? stack->GetAt(i).row : pushed[static_cast<size_t>(i - depth)]; };
  const int limit = ReduceRunLimit(stack);
  for (int reduces = 0; cell && cell->GetKind() == DfaCell::kReduce; ++reduces) {
    const int count = depth + static_cast<int>(pushed.size());
    const int length = cell->GetRightHandLength();
    if (reduces >= limit || length < 0 || length >= count) {
      return nullptr;
    }
    const DfaRow* below = rowAt(count - length - 1);
    const DfaCell* gotoCell = below ? below->GetRuleCell(cell->GetRule()) : nullptr;
    DfaRow* gotoRow = gotoCell && gotoCell->GetKind() == DfaCell::kShift ? table_->GetRow(gotoCell->GetTarget()) : nullptr;
    if (!gotoRow) {
      return nullptr;
    }
    const int kept = count - length;
    if (kept < depth) {
      depth = kept;
      pushed.clear();
    } else {
      pushed.resize(static_cast<size_t>(kept - depth));
    }
    pushed.push_back(gotoRow);
    cell = gotoRow->GetCellForTokenIndex(cell->GetToken());
  }
  if (!cell || cell->GetKind() != DfaCell::kShift) {
    return nullptr;
  }
  return table_->GetRow(cell->GetTarget());
}

template <typename CharT>
DfaCell* ParserBaseT<CharT>::AdvancePositionInSplitPoint(CSplitPoint* point) {
  if (!point) {
    return nullptr;
  }
  DfaCell* cell = AdvancePositionInValidCellSequenceSplitPoint(kTrCandidateCells, point);
  if (!cell && !trialAborted_) {
    cell = AdvancePositionInVariableTokenSplitPoint(kTrTextToken, point);
  }
  if (!cell && !trialAborted_) {
    cell = AdvancePositionInVariableTokenSplitPoint(kTrErrorToken, point);
  }
  return cell;
}

template <typename CharT>
DfaCell* ParserBaseT<CharT>::AdvancePositionInValidCellSequenceSplitPoint(TRType kind, CSplitPoint* point) {
  if (!(point->options & kind) || (point->currentOption != 0 && point->currentOption != kind)) {
    return nullptr;
  }
  point->currentOption = kind;
  // Every candidate is tried with all its GLR alternatives before the next.
  if (point->currentCell && point->currentCell->GetNextAlternative()) {
    point->currentCell = point->currentCell->GetNextAlternative();
    RestoreSplitPointLexerState(point);
    return point->currentCell;
  }
  ++point->candidateIndex;
  // Without token-conflict resolution only the first candidate is tried.
  if (point->candidateIndex >= point->candidates.GetCount() ||
      (point->candidateIndex > 0 && resolveTokTokConflicts_ == 0)) {
    point->options &= ~kind;
    point->currentOption = 0;
    return nullptr;
  }
  point->currentCell = point->candidates.GetAt(point->candidateIndex);
  RestoreSplitPointLexerState(point);
  return point->currentCell;
}

template <typename CharT>
DfaCell* ParserBaseT<CharT>::AdvancePositionInVariableTokenSplitPoint(TRType kind, CSplitPoint* point) {
  if (!(point->options & kind) || (point->currentOption != 0 && point->currentOption != kind)) {
    return nullptr;
  }
  const int textLength = lexer_->GetTextLength();
  int& extension = point->Extension(kind);
  if (point->position + extension >= textLength) {
    // The token already reaches the end of the text: this kind is done, and
    // the kinds after it get their turn.
    point->options &= ~kind;
    point->currentOption = 0;
    return nullptr;
  }
  point->currentOption = kind;
  DfaRow* row = point->stack.IsEmpty() ? nullptr : point->stack.Top().row;
  DfaCell* tokenCell = row ? row->GetTokenCell(GetVariableTokenIndex(kind, row)) : nullptr;
  DfaRow* next = point->NextRow(kind);
  const bool skip = kind == kTrTextToken;

  // The token covers the text up to the next token that the following state
  // accepts; each advance looks one character further.
  int start = point->position + extension + 1;
  std::unordered_map<int, int>* scanEnds = point->Continues(kind) ? nullptr : &scanEnds_[{next, kind}];
  std::vector<int> tried;
  for (;;) {
    if (scanEnds) {
      const auto known = scanEnds->find(start);
      if (known != scanEnds->end()) {
        for (int offset : tried) {
          (*scanEnds)[offset] = known->second;
        }
        if (known->second < 0) {
          point->options &= ~kind;
          point->currentOption = 0;
          return nullptr;
        }
        // Found there before: the search sets the lexer's token again.
        lexer_->SetStartOffset(known->second);
        lexer_->SearchForToken(next, skip);
        break;
      }
      tried.push_back(start);
    }
    lexer_->SetStartOffset(start);
    if (lexer_->SearchForToken(next, skip) || point->Continues(kind)) {
      if (scanEnds) {
        for (int offset : tried) {
          (*scanEnds)[offset] = start;
        }
      }
      break;
    }
    if (UserAbort()) {
      trialAborted_ = true;
      return nullptr;
    }
    start = lexer_->GetStartOffset() + 1;
    if (start > textLength) {
      if (scanEnds) {
        for (int offset : tried) {
          (*scanEnds)[offset] = -1;
        }
      }
      point->options &= ~kind;
      point->currentOption = 0;
      return nullptr;
    }
  }
  const int newExtension = lexer_->GetStartOffset() - point->position;
  RestoreSplitPointLexerState(point);
  lexer_->SetTokenInfo(point->tokenStart, newExtension);
  extension = newExtension;
  point->currentCell = tokenCell;
  if (!tokenCell) {
    point->options &= ~kind;
    point->currentOption = 0;
  }
  return tokenCell;
}

template <typename CharT>
CSplitPoint* ParserBaseT<CharT>::CalculateNextSearchOption() {
  while (CSplitPoint* top = splitPoints_.Top()) {
    if (AdvancePositionInSplitPoint(top)) {
      return top;
    }
    if (trialAborted_) {
      return nullptr;
    }
    splitPoints_.Pop();
  }
  return nullptr;
}

template <typename CharT>
int ParserBaseT<CharT>::SearchOptionsExist() const {
  const CSplitPoint* top = splitPoints_.Top();
  return top && top->options != 0 ? 1 : 0;
}

// The trial stack, the error a recorded error token reports, the part of the
// trial path already copied to the longest path, and the step budgets
// (reduces since the last shift, the stack at that shift, shifts that
// consumed no text) as they stood at each split point opened by the search,
// innermost last. A backtrack resumes the point's budgets instead of starting
// afresh, which would let a cyclic table go one budget deeper with every
// backtrack.
template <typename CharT>
struct ParserBaseT<CharT>::TrialSearch {
  struct Budget {
    const CSplitPoint* point;
    int reduceRun;
    int reduceRunLimit;
    int reduceRunBase;
    int idleShifts;
  };

  void KeepBudget(const CSplitPoint* point) {
    budgets.push_back(Budget{point, reduceRun, reduceRunLimit, reduceRunBase, idleShifts});
  }

  bool ok = true;
  PStack trial;
  int pendingErrorOffset = -1;
  DfaRow* pendingErrorRow = nullptr;
  bool afterReduce = false;
  bool backtrack = false;
  TextInfo stepToken;
  int synced = 0;
  int shifts = 0;
  int idleShifts = 0;
  int reduceRun = 0;
  int reduceRunLimit = 0;
  int reduceRunBase = 0;
  std::vector<Budget> budgets;
  DfaCell* cell = nullptr;
  // The lowest trial-stack count since the top split point was opened or
  // resumed (the note on shared stack bottoms); 0 before the first.
  int lowWater = 0;
};

template <typename CharT>
bool ParserBaseT<CharT>::ParseInBackground(int errorOffset, DfaRow* errorRow) {
  TrialSearch search;
  search.pendingErrorOffset = errorOffset;
  search.pendingErrorRow = errorRow;
  longestPath_->Clear();
  search.backtrack = splitPoints_.Top() != nullptr;
  if (!search.backtrack) {
    search.ok = false;
  }

  while (search.ok) {
    TrialStep step;
    if (search.backtrack) {
      step = BacktrackTrial(search);
    } else if (search.afterReduce) {
      step = RereadAfterReduce(search);
    } else {
      step = SearchTrialCell(search);
    }
    if (step == TrialStep::kTake) {
      step = TakeTrialStep(search);
    }
    if (step == TrialStep::kAccepted) {
      splitPoints_.Clear();
      return true;
    }
    if (step == TrialStep::kEnd) {
      break;
    }
  }
  splitPoints_.Clear();
  return search.ok;
}

template <typename CharT>
void ParserBaseT<CharT>::AbortTrial(TrialSearch& search) {
  trialAborted_ = true;
  trialPath_->Clear();
  search.ok = false;
}

template <typename CharT>
typename ParserBaseT<CharT>::TrialStep ParserBaseT<CharT>::BacktrackTrial(TrialSearch& search) {
  search.backtrack = false;
  // Keep the furthest path for the error report.
  if (longestPath_->GetCount() < trialPath_->GetCount()) {
    longestPath_->CopyRange(*trialPath_, search.synced, trialPath_->GetCount() - search.synced);
    search.synced = trialPath_->GetCount();
  }
  // Backtracking can be exponential in an ambiguous grammar.
  if (UserAbort()) {
    AbortTrial(search);
    return TrialStep::kEnd;
  }
  const CSplitPoint* oldTop = splitPoints_.Top();
  CSplitPoint* point = CalculateNextSearchOption();
  if (!point) {
    if (trialAborted_) {
      AbortTrial(search);
    }
    trialPath_->Clear();
    search.ok = false;
    return TrialStep::kEnd;
  }
  search.shifts = 0;
  RestoreTrialStack(search, oldTop, point);
  trialPath_->SetCount(point->recordCount);
  if (search.synced > point->recordCount) {
    search.synced = point->recordCount;
  }
  search.cell = point->currentCell;
  search.afterReduce = false;
  // The points above this one are gone; so are their budgets.
  while (!search.budgets.empty() && search.budgets.back().point != point) {
    search.budgets.pop_back();
  }
  if (search.budgets.empty()) {
    // The point the search started from.
    search.idleShifts = 0;
    search.reduceRun = 0;
    search.reduceRunLimit = ReduceRunLimit(&search.trial);
    search.reduceRunBase = search.trial.GetCount();
  } else {
    search.idleShifts = search.budgets.back().idleShifts;
    search.reduceRun = search.budgets.back().reduceRun;
    search.reduceRunLimit = search.budgets.back().reduceRunLimit;
    search.reduceRunBase = search.budgets.back().reduceRunBase;
  }
  return TrialStep::kTake;
}

template <typename CharT>
CSplitPoint* ParserBaseT<CharT>::OpenTrialSplitPoint(TrialSearch& search) {
  CSplitPoint* below = splitPoints_.Top();
  const int count = search.trial.GetCount();
  int base = 0;
  if (below) {
    below->lowWater = search.lowWater;
    base = std::max(0, std::min(search.lowWater, count - 1));
  }
  CSplitPoint* point = splitPoints_.AddNewTop();
  SetSplitPointCommonPart(&search.trial, point, base);
  search.lowWater = count;
  return point;
}

template <typename CharT>
void ParserBaseT<CharT>::DropTrialSplitPoint(TrialSearch& search) {
  splitPoints_.Pop();
  if (const CSplitPoint* top = splitPoints_.Top()) {
    search.lowWater = std::min(search.lowWater, top->lowWater);
  }
}

template <typename CharT>
void ParserBaseT<CharT>::RestoreTrialStack(TrialSearch& search, const CSplitPoint* oldTop, const CSplitPoint* point) {
  // The items under the lowest count reached since the point was opened are
  // still the point's.
  int kept = oldTop ? search.lowWater : 0;
  for (const CSplitPoint* above = oldTop; above && above != point; above = above->previous) {
    if (above->previous) {
      kept = std::min(kept, above->previous->lowWater);
    }
  }
  const int count = point->stackBase + point->stack.GetCount();
  kept = std::max(0, std::min({kept, count, search.trial.GetCount()}));
  // The pieces above that, from the top down through the points below.
  struct Piece {
    const CSplitPoint* from;
    int first;
    int end;
  };
  std::vector<Piece> pieces;
  int end = count;
  for (const CSplitPoint* from = point; from && end > kept; from = from->previous) {
    const int first = std::max(from->stackBase, kept);
    if (first < end) {
      pieces.push_back(Piece{from, first, end});
      end = first;
    }
  }
  // The trial's items carry no data, so nothing is released here.
  search.trial.Pop(search.trial.GetCount() - kept);
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    for (int i = piece->first; i < piece->end; ++i) {
      search.trial.Push(piece->from->stack.GetAt(i - piece->from->stackBase));
    }
  }
  search.lowWater = count;
}

template <typename CharT>
typename ParserBaseT<CharT>::TrialStep ParserBaseT<CharT>::RereadAfterReduce(TrialSearch& search) {
  search.afterReduce = false;
  if (!lexer_->UpdateToken(search.trial.Top().row, search.cell->GetToken())) {
    search.backtrack = true;
    return TrialStep::kLoop;
  }
  search.cell = lexer_->FoundTokenCells().GetAt(0);
  if (lexer_->FoundGlrCells()) {
    // The alternatives stay open for backtracking; the state is read
    // again in the next pass.
    CSplitPoint* point = OpenTrialSplitPoint(search);
    GenerateValidCellSequenceSplitPoint(point);
    search.KeepBudget(point);
    return TrialStep::kLoop;
  }
  return TrialStep::kTake;
}

template <typename CharT>
typename ParserBaseT<CharT>::TrialStep ParserBaseT<CharT>::SearchTrialCell(TrialSearch& search) {
  DfaRow* row = search.trial.Top().row;
  const bool textPossible = row->GetTextTokenCellIndex() >= 0;
  const bool errorPossible = errorTokenSearch_ && row->GetErrorTokenCellIndex() >= 0;
  const bool found = lexer_->SearchForToken(row, true);
  if (!found && !textPossible && !errorPossible) {
    search.pendingErrorOffset = lexer_->GetStartOffset();
    search.pendingErrorRow = row;
    search.backtrack = true;
    return TrialStep::kLoop;
  }
  const DfaCellSet& candidates = lexer_->FoundTokenCells();
  search.cell = candidates.GetAt(0);
  const bool glr = lexer_->FoundGlrCells();
  const bool resolve = candidates.GetCount() > 1 && resolveTokTokConflicts_ != 0;
  if (textPossible || errorPossible || glr || resolve) {
    CSplitPoint* point = OpenTrialSplitPoint(search);
    int offered = 0;
    if (resolve || glr) {
      offered += GenerateValidCellSequenceSplitPoint(point);
    }
    if (textPossible) {
      offered += GenerateVariableTokenSplitPoint(kTrTextToken, point, &search.trial);
    }
    if (errorPossible) {
      offered += GenerateVariableTokenSplitPoint(kTrErrorToken, point, &search.trial);
    }
    if (offered == 0) {
      DropTrialSplitPoint(search);
    } else {
      search.KeepBudget(point);
    }
    if (UserAbort()) {
      AbortTrial(search);
      return TrialStep::kEnd;
    }
    if (!search.cell || resolve || glr) {
      search.pendingErrorOffset = lexer_->GetStartOffset();
      search.pendingErrorRow = row;
      search.cell = offered ? AdvancePositionInSplitPoint(point) : nullptr;
      if (trialAborted_) {
        AbortTrial(search);
        return TrialStep::kEnd;
      }
    }
  }
  if (!search.cell) {
    search.backtrack = true;
    return TrialStep::kLoop;
  }
  return TrialStep::kTake;
}

template <typename CharT>
typename ParserBaseT<CharT>::TrialStep ParserBaseT<CharT>::TakeTrialStep(TrialSearch& search) {
  DfaCell* cell = search.cell;
  DfaInfo record;
  record.cell = cell;
  lexer_->GetTokenInfo(record.tokenStart, record.tokenLength);
  if (lexer_->GetErrorTokenIndex() >= 0 && cell->GetToken() == lexer_->GetErrorTokenIndex()) {
    record.errorOffset = search.pendingErrorOffset;
    record.errorRow = search.pendingErrorRow;
  }
  search.pendingErrorOffset = -1;
  search.pendingErrorRow = nullptr;
  trialPath_->Add(record);
  search.stepToken = TextInfo{record.tokenStart, 0, 0, record.tokenLength};
  bool stepDone = true;
  switch (cell->GetKind()) {
    case DfaCell::kReduce:
      if (UserAbort()) {
        AbortTrial(search);
        break;
      }
      // The reduce rewrites the stack from its right-hand side's first item.
      search.lowWater = std::min(search.lowWater, std::max(0, search.trial.GetCount() - std::max(0, cell->GetRightHandLength())));
      stepDone = ++search.reduceRun <= search.reduceRunLimit &&
                 search.trial.GetCount() - search.reduceRunBase <= ReduceGrowthLimit() &&
                 ProcessReduce(&search.trial, cell, search.stepToken);
      search.afterReduce = stepDone;
      break;
    case DfaCell::kShift:
      ++search.shifts;
      search.idleShifts = record.tokenLength > 0 ? 0 : search.idleShifts + 1;
      stepDone = search.idleShifts <= IdleShiftLimit() && ProcessShift(&search.trial, cell, search.stepToken);
      search.reduceRun = 0;
      search.reduceRunLimit = ReduceRunLimit(&search.trial);
      search.reduceRunBase = search.trial.GetCount();
      break;
    case DfaCell::kAccept: return TrialStep::kAccepted;
    default: stepDone = false; break;
  }
  if (!search.ok) {
    return TrialStep::kEnd;
  }
  if (!stepDone) {
    // A step the table cannot take (or a cyclic table) fails the path;
    // the step is not part of it.
    trialPath_->SetCount(trialPath_->GetCount() - 1);
    search.backtrack = true;
    return TrialStep::kLoop;
  }
  if (resolveTokTokConflicts_ != 0 && search.shifts > resolveTokTokConflicts_ && !SearchOptionsExist()) {
    return TrialStep::kEnd;
  }
  return TrialStep::kLoop;
}

}  // namespace TARVO_KERNEL_NS
