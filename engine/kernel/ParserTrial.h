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
#pragma once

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
  lexer_->SetStartOffset(savedOffset);
  lexer_->SetTokenInfo(savedStart, savedLength);
  lexer_->RestoreFoundTokenCells(savedCells, savedGlr);
  return result;
}

template <typename CharT>
void ParserBaseT<CharT>::SetSplitPointCommonPart(PStack* stack, CSplitPoint* point) {
  point->stack.CopyFrom(*stack);
  point->stack.ClearItemData();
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
  if (point->stack.IsEmpty()) {
    return 0;
  }
  DfaRow* row = point->stack.Top().row;
  const int index = GetVariableTokenIndex(kind, row);
  if (index < 0 || lexer_->GetStartOffset() >= lexer_->GetTextLength()) {
    return 0;
  }
  DfaRow* next = GetNextShiftingRow(&point->stack, row->GetTokenCell(index));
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
  PStack walk;
  walk.CopyFrom(*stack);
  walk.ClearItemData();
  const int limit = ReduceRunLimit(&walk);
  for (int reduces = 0; cell && cell->GetKind() == DfaCell::kReduce; ++reduces) {
    DfaRow* gotoRow = reduces < limit ? GetGotoRow(&walk, cell) : nullptr;
    if (!gotoRow) {
      return nullptr;
    }
    walk.Pop(cell->GetRightHandLength());
    walk.Push(StackItem(gotoRow));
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
  for (;;) {
    lexer_->SetStartOffset(start);
    if (lexer_->SearchForToken(next, skip) || point->Continues(kind)) {
      break;
    }
    if (UserAbort()) {
      trialAborted_ = true;
      return nullptr;
    }
    start = lexer_->GetStartOffset() + 1;
    if (start > textLength) {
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

template <typename CharT>
bool ParserBaseT<CharT>::ParseInBackground(int errorOffset, DfaRow* errorRow) {
  bool ok = true;
  PStack trial;
  int pendingErrorOffset = errorOffset;
  DfaRow* pendingErrorRow = errorRow;
  bool afterReduce = false;
  TextInfo stepToken;
  int synced = 0;
  int shifts = 0;
  int idleShifts = 0;
  int reduceRun = 0;
  int reduceRunLimit = 0;
  int reduceRunBase = 0;
  // The step budgets (reduces since the last shift, the stack at that shift,
  // shifts that consumed no text) as they stood at each split point opened
  // here, innermost last. A backtrack resumes the point's budgets instead of
  // starting afresh, which would let a cyclic table go one budget deeper
  // with every backtrack.
  struct Budget {
    const CSplitPoint* point;
    int reduceRun;
    int reduceRunLimit;
    int reduceRunBase;
    int idleShifts;
  };
  std::vector<Budget> budgets;
  auto keepBudget = [&](const CSplitPoint* point) {
    budgets.push_back(Budget{point, reduceRun, reduceRunLimit, reduceRunBase, idleShifts});
  };
  DfaCell* cell = nullptr;
  longestPath_->Clear();
  bool backtrack = splitPoints_.Top() != nullptr;
  if (!backtrack) {
    ok = false;
  }

  auto abort = [&]() {
    trialAborted_ = true;
    trialPath_->Clear();
    ok = false;
  };

  while (ok) {
    if (backtrack) {
      backtrack = false;
      // Keep the furthest path for the error report.
      if (longestPath_->GetCount() < trialPath_->GetCount()) {
        longestPath_->CopyRange(*trialPath_, synced, trialPath_->GetCount() - synced);
        synced = trialPath_->GetCount();
      }
      // Backtracking can be exponential in an ambiguous grammar.
      if (UserAbort()) {
        abort();
        break;
      }
      CSplitPoint* point = CalculateNextSearchOption();
      if (!point) {
        if (trialAborted_) {
          abort();
        }
        trialPath_->Clear();
        ok = false;
        break;
      }
      shifts = 0;
      trial.CopyFrom(point->stack);
      trialPath_->SetCount(point->recordCount);
      if (synced > point->recordCount) {
        synced = point->recordCount;
      }
      cell = point->currentCell;
      afterReduce = false;
      // The points above this one are gone; so are their budgets.
      while (!budgets.empty() && budgets.back().point != point) {
        budgets.pop_back();
      }
      if (budgets.empty()) {
        // The point the search started from.
        idleShifts = 0;
        reduceRun = 0;
        reduceRunLimit = ReduceRunLimit(&trial);
        reduceRunBase = trial.GetCount();
      } else {
        idleShifts = budgets.back().idleShifts;
        reduceRun = budgets.back().reduceRun;
        reduceRunLimit = budgets.back().reduceRunLimit;
        reduceRunBase = budgets.back().reduceRunBase;
      }
    } else if (afterReduce) {
      afterReduce = false;
      if (!lexer_->UpdateToken(trial.Top().row, cell->GetToken())) {
        backtrack = true;
        continue;
      }
      cell = lexer_->FoundTokenCells().GetAt(0);
      if (lexer_->FoundGlrCells()) {
        // The alternatives stay open for backtracking; the state is read
        // again in the next pass.
        CSplitPoint* point = splitPoints_.AddNewTop();
        SetSplitPointCommonPart(&trial, point);
        GenerateValidCellSequenceSplitPoint(point);
        keepBudget(point);
        continue;
      }
    } else {
      DfaRow* row = trial.Top().row;
      const bool textPossible = row->GetTextTokenCellIndex() >= 0;
      const bool errorPossible = errorTokenSearch_ && row->GetErrorTokenCellIndex() >= 0;
      const bool found = lexer_->SearchForToken(row, true);
      if (!found && !textPossible && !errorPossible) {
        pendingErrorOffset = lexer_->GetStartOffset();
        pendingErrorRow = row;
        backtrack = true;
        continue;
      }
      const DfaCellSet& candidates = lexer_->FoundTokenCells();
      cell = candidates.GetAt(0);
      const bool glr = lexer_->FoundGlrCells();
      const bool resolve = candidates.GetCount() > 1 && resolveTokTokConflicts_ != 0;
      if (textPossible || errorPossible || glr || resolve) {
        CSplitPoint* point = splitPoints_.AddNewTop();
        SetSplitPointCommonPart(&trial, point);
        int offered = 0;
        if (resolve || glr) {
          offered += GenerateValidCellSequenceSplitPoint(point);
        }
        if (textPossible) {
          offered += GenerateVariableTokenSplitPoint(kTrTextToken, point);
        }
        if (errorPossible) {
          offered += GenerateVariableTokenSplitPoint(kTrErrorToken, point);
        }
        if (offered == 0) {
          splitPoints_.Pop();
        } else {
          keepBudget(point);
        }
        if (UserAbort()) {
          abort();
          break;
        }
        if (!cell || resolve || glr) {
          pendingErrorOffset = lexer_->GetStartOffset();
          pendingErrorRow = row;
          cell = offered ? AdvancePositionInSplitPoint(point) : nullptr;
          if (trialAborted_) {
            abort();
            break;
          }
        }
      }
      if (!cell) {
        backtrack = true;
        continue;
      }
    }

    // One step of the path.
    DfaInfo record;
    record.cell = cell;
    lexer_->GetTokenInfo(record.tokenStart, record.tokenLength);
    if (lexer_->GetErrorTokenIndex() >= 0 && cell->GetToken() == lexer_->GetErrorTokenIndex()) {
      record.errorOffset = pendingErrorOffset;
      record.errorRow = pendingErrorRow;
    }
    pendingErrorOffset = -1;
    pendingErrorRow = nullptr;
    trialPath_->Add(record);
    stepToken = TextInfo{record.tokenStart, 0, 0, record.tokenLength};
    bool stepDone = true;
    switch (cell->GetKind()) {
      case DfaCell::kReduce:
        if (UserAbort()) {
          abort();
          break;
        }
        stepDone = ++reduceRun <= reduceRunLimit && trial.GetCount() - reduceRunBase <= ReduceGrowthLimit() &&
                   ProcessReduce(&trial, cell, stepToken);
        afterReduce = stepDone;
        break;
      case DfaCell::kShift:
        ++shifts;
        idleShifts = record.tokenLength > 0 ? 0 : idleShifts + 1;
        stepDone = idleShifts <= IdleShiftLimit() && ProcessShift(&trial, cell, stepToken);
        reduceRun = 0;
        reduceRunLimit = ReduceRunLimit(&trial);
        reduceRunBase = trial.GetCount();
        break;
      case DfaCell::kAccept:
        splitPoints_.Clear();
        return true;
      default:
        stepDone = false;
        break;
    }
    if (!ok) {
      break;
    }
    if (!stepDone) {
      // A step the table cannot take (or a cyclic table) fails the path;
      // the step is not part of it.
      trialPath_->SetCount(trialPath_->GetCount() - 1);
      backtrack = true;
      continue;
    }
    if (resolveTokTokConflicts_ != 0 && shifts > resolveTokTokConflicts_ && !SearchOptionsExist()) {
      break;
    }
  }
  splitPoints_.Clear();
  return ok;
}

}  // namespace TARVO_KERNEL_NS
