// ParserBaseT: the table-driven LR parse driver on which every parser of the
// system runs. It drives a lexer over a text with a parse table, keeps the
// parse stack, and tells its subclass about every token, reduce, shift,
// accept and error through its virtual operations (whose order is part of
// the exported interface). Where the table or the lexer leaves a choice it
// runs a trial parse and replays the path found (ParserTrial.h).
//
// Ownership of stack data: OnReduce returns a new StackData (or null) that
// the pushed item owns; the right-hand items' data are released after
// OnReduce returns. At accept and at every error stop the data of every item
// still on the stack are released; a parse ended by a hook or by UserAbort
// leaves them on the stack until the next parse, Reset or the destructor.
// Every data object is released exactly once.
#pragma once

#include <map>
#include <unordered_map>
#include <utility>

#include "engine/kernel/DfaCellSet.h"
#include "engine/kernel/DfaInfoArray.h"
#include "engine/kernel/DfaTable.h"
#include "engine/kernel/DriverRecords.h"
#include "engine/kernel/KernelNamespace.h"
#include "engine/kernel/Lexer.h"
#include "engine/kernel/PStack.h"
#include "engine/kernel/SplitPoint.h"
#include "engine/kernel/StackItem.h"

namespace TARVO_KERNEL_NS {

// What one step of a parse loop tells the loop: go on, apply the cell it chose,
// or end the parse with true (accepted, or ended by a hook) or false.
enum class ParseStep { kContinue, kApply, kFinished, kStopped };

template <typename CharT>
class TARVO_KERNEL_API ParserBaseT {
 public:
  using Lexer = LexerT<CharT>;

  // Owns a new lexer, a new table, the parse stack and the two paths.
  ParserBaseT();
  // A copy would share the owned lexer, table, stack and paths.
  ParserBaseT(const ParserBaseT&) = delete;
  ParserBaseT& operator=(const ParserBaseT&) = delete;

  // The virtual operations, in their exported order.
  virtual ~ParserBaseT();                                       // 0
  // Remembers the text (not copied) and gives it to the lexer.
  virtual void SetText(const CharT* text);                      // 1
  virtual void SetResolveTokTokConflicts(int depth) { resolveTokTokConflicts_ = depth; }  // 2
  virtual int GetResolveTokTokConflicts() { return resolveTokTokConflicts_; }             // 3
  // Parses the text from the start; true when it was accepted (or recovered
  // and ended by OnErrorStop, or ended by a hook).
  virtual bool Parse();                                         // 4
  virtual void WaitIfNessesary() {}                             // 5
  virtual void __Notify_OnErrorToken() {}                       // 6
  virtual void __Notify_OnErrorStop(int /*kind*/) {}            // 7
  virtual bool __NotifyAndAbort_OnAcceptToken() { return false; }  // 8
  virtual bool __NotifyAndAbort_OnAfterReduce(int /*rule*/, int /*production*/, int /*length*/,
                                              StackItem& /*pushed*/) {
    return false;
  }  // 9
  virtual bool __NotifyAndAbort_OnProcessShift(int /*token*/, StackItem& /*pushed*/) { return false; }  // 10
  virtual void __Notify_OnAccept(int /*rule*/, int /*production*/, StackItem& /*top*/) {}             // 11
  virtual bool __NotifyAndAbort_OnMultipleTokenConflict(const TextInfo& /*token*/,
                                                        const DfaCellSet& /*candidates*/) {
    return false;
  }  // 12
  virtual void __Notify_OnMultipleTokenConflict(bool /*someConflict*/) {}  // 13
  virtual void Reset() { ResetData(); }                                    // 14
  virtual bool UserAbort() { return false; }                              // 15
  virtual StackData* OnReduce(int /*production*/) { return nullptr; }     // 16
  virtual void OnAcceptToken(int /*token*/, const TextInfo& /*info*/) {}  // 17
  virtual bool OnErrorStop(const TErrorInfo& /*error*/, bool /*recoverable*/) { return false; }  // 18
  // Only while OnReduce runs, for 0 <= item < the right-hand length: the
  // item's offset, line, column and length; false otherwise.
  virtual bool GetProductionItemInfo(int item, TextInfo& info);  // 19
  // That item's data, or null.
  virtual StackData* GetProductionItemData(int item);           // 20

  // Uses the given lexer (not owned); the owned one is deleted.
  void SetLexer(Lexer* lexer);
  // Uses the given table (not owned); null is ignored.
  void SetDfaTable(DfaTable* table);
  Lexer* GetLexer() const { return lexer_; }
  DfaTable* GetDfaTable() const { return table_; }
  // Reads a lexer table or a parse table of length ints; false when there is
  // no lexer or table or the array is malformed (the object is then empty).
  bool InitLexer(const int* table, int length);
  bool InitDfaTable(const int* table, int length);

  const CharT* GetText() const { return text_; }
  bool KeywordTokensEnabled() const { return lexer_ && lexer_->KeywordTokensEnabled(); }
  bool DetectErrorTokens() const { return lexer_ && lexer_->GetErrorTokenIndex() >= 0; }
  // Finds every row's error-token and %text-token cells from the lexer's tokens.
  void UpdateDfaFlags();
  void ResetData();
  // Moves the cells the last search chose to the front of their rows (for
  // tables without error, %text and GLR cells).
  void OptimizeDfaTables();

  PStack* GetParseStack() const { return parseStack_; }
  const DfaInfoArray& GetTrialPath() const { return *trialPath_; }
  const DfaInfoArray& GetLongestPath() const { return *longestPath_; }
  const CSplitPointStack& GetSplitPoints() const { return splitPoints_; }

 protected:
  // The main loop over the stack (its bottom item pushed): one step after
  // another until a step ends the parse.
  bool Parse(PStack* stack);

  // The main loop's state between its steps (defined below the class).
  struct ParseRun;
  // One step: the cell for the state on top of the stack, by replay or by a
  // search, then applied.
  ParseStep ParseOneStep(PStack* stack, ParseRun& run);
  // The next cell of the trial path, with its token; an error token recorded
  // with its error reports the recovered error first.
  ParseStep ReplayRecordedCell(PStack* stack, DfaRow* row, ParseRun& run);
  // The lexer's token for the state; where it leaves a choice (several tokens
  // with resolution on, GLR cells, %text or error tokens) a trial parse
  // chooses (kContinue: the path found is replayed from the next step).
  ParseStep SearchCell(PStack* stack, DfaRow* row, ParseRun& run);
  ParseStep ResolveByTrial(PStack* stack, DfaRow* row, ParseRun& run, bool textCell);
  // Announces a new token, then reduces, shifts or accepts by the chosen cell.
  ParseStep ApplyCell(PStack* stack, DfaRow* row, ParseRun& run);
  ParseStep ApplyReduce(PStack* stack, DfaRow* row, ParseRun& run);
  ParseStep ApplyShift(PStack* stack, DfaRow* row, ParseRun& run);
  ParseStep ApplyAccept(PStack* stack, ParseRun& run);
  // Push the target row of a shift and move the lexer past the token; false
  // when the target is not a row of the table.
  bool ProcessShift(PStack* stack, DfaCell* cell, const TextInfo& token);
  // Pop the right-hand side and push the goto row of the rule with the span
  // of the popped items; false (stack untouched) when the stack is too short
  // or the goto is missing from the table.
  bool ProcessReduce(PStack* stack, DfaCell* cell, const TextInfo& token);
  // The goto row a reduce by the cell leads to on this stack; null when the
  // stack is too short or the table lacks the goto.
  DfaRow* GetGotoRow(const PStack* stack, const DfaCell* cell) const;

  // Trial parsing (ParserTrial.h).
  bool RunBackgroundParsing(PStack* stack, DfaRow* row);
  // The depth-first search from the open split point: backtrack, read the
  // token again after a reduce, or search the next cell, then take the step.
  bool ParseInBackground(int errorOffset, DfaRow* errorRow);
  // The search's state between its steps (ParserTrial.h).
  struct TrialSearch;
  // What a step of the search tells it: take the chosen cell, loop again, end
  // the search (with its ok flag), or end it with the path accepted.
  enum class TrialStep { kTake, kLoop, kEnd, kAccepted };
  // Goes back to the innermost split point with an option left, resuming its
  // stack, path and budgets.
  TrialStep BacktrackTrial(TrialSearch& search);
  // After a reduce, the token found before it, read again in the new state.
  TrialStep RereadAfterReduce(TrialSearch& search);
  // The token for the state on top of the trial stack, opening a split point
  // where there is a choice.
  TrialStep SearchTrialCell(TrialSearch& search);
  // Records the chosen cell in the trial path and applies it to the trial stack.
  TrialStep TakeTrialStep(TrialSearch& search);
  // The user stopped the search: no path, and the search ends.
  void AbortTrial(TrialSearch& search);
  // A split point above the top for the trial stack as it is, keeping only
  // what differs from the point below; DropTrialSplitPoint undoes it.
  CSplitPoint* OpenTrialSplitPoint(TrialSearch& search);
  void DropTrialSplitPoint(TrialSearch& search);
  // The trial stack back to the point's, from the points it shares items with.
  void RestoreTrialStack(TrialSearch& search, const CSplitPoint* oldTop, const CSplitPoint* point);
  void SetSplitPointCommonPart(PStack* stack, CSplitPoint* point);
  // The same keeping only the stack's items from base up.
  void SetSplitPointCommonPart(const PStack* stack, CSplitPoint* point, int base);
  int GenerateValidCellSequenceSplitPoint(CSplitPoint* point);
  int GenerateVariableTokenSplitPoint(TRType kind, CSplitPoint* point);
  // The same where the point keeps only the top of the stack given.
  int GenerateVariableTokenSplitPoint(TRType kind, CSplitPoint* point, const PStack* stack);
  int GetVariableTokenIndex(TRType kind, const DfaRow* row) const;
  DfaRow* GetNextShiftingRow(const PStack* stack, DfaCell* cell);
  DfaCell* AdvancePositionInSplitPoint(CSplitPoint* point);
  DfaCell* AdvancePositionInValidCellSequenceSplitPoint(TRType kind, CSplitPoint* point);
  DfaCell* AdvancePositionInVariableTokenSplitPoint(TRType kind, CSplitPoint* point);
  CSplitPoint* CalculateNextSearchOption();
  int SearchOptionsExist() const;
  // True when UserAbort answered true during the last search.
  bool TrialAborted() const { return trialAborted_; }

 private:
  void SetExpectedTokens(TErrorInfo& error, const DfaRow* row);
  // Ends the parse with an unrecoverable syntax error at the lexer's offset.
  bool StopAtSyntaxError(PStack* stack, const TextPos& running, const DfaRow* row, bool conflictSeen,
                         bool notifyConflict);
  // Ends the parse where no trial got past the state: a %text-token error
  // when the state could take one, else a syntax error.
  bool StopAfterFailedSearch(PStack* stack, const DfaRow* row, const ParseRun& run, bool textCell);
  void RestoreSplitPointLexerState(const CSplitPoint* point);
  // The most reduces one token may see, from the stack at its shift, before
  // the table is taken as cyclic.
  int ReduceRunLimit(const PStack* stack) const;
  // The most shifts in a row that consume no text (the end of file shifted
  // again and again by a table with such a cycle) before the parse is
  // taken as stuck.
  int IdleShiftLimit() const { return 4 * table_->GetCount() + 1024; }
  // The most the stack may grow in one run of reduces (empty productions
  // push without popping) before the table is taken as cyclic. Without it a
  // run could push as many items as ReduceRunLimit allows, and as that limit
  // follows the stack, each token could multiply the stack's size.
  int ReduceGrowthLimit() const { return table_->GetCount() + 1024; }

  const CharT* text_ = nullptr;
  Lexer* lexer_ = nullptr;
  bool lexerOwned_ = true;
  DfaTable* table_ = nullptr;
  bool tableOwned_ = true;
  PStack* parseStack_ = nullptr;
  bool errorTokenPresent_ = false;
  bool errorTokenSearch_ = false;
  bool textTokenPresent_ = false;
  PStack* reduceStack_ = nullptr;
  int reduceLength_ = -1;
  int resolveTokTokConflicts_ = 0;
  DfaInfoArray* trialPath_ = nullptr;
  DfaInfoArray* longestPath_ = nullptr;
  CSplitPointStack splitPoints_;
  bool trialAborted_ = false;
  // Where the scans of variable-token advances ended, for one search (the
  // note on repeated scans in ParserTrial.h): per following row and kind, a
  // tried start offset and the offset its scan found a token at, or -1 when
  // it ran past the text.
  std::map<std::pair<const DfaRow*, int>, std::unordered_map<int, int>> scanEnds_;
};

template <typename CharT>
ParserBaseT<CharT>::ParserBaseT()
    : lexer_(new Lexer()),
      table_(new DfaTable()),
      parseStack_(new PStack()),
      trialPath_(new DfaInfoArray()),
      longestPath_(new DfaInfoArray()) {}

template <typename CharT>
ParserBaseT<CharT>::~ParserBaseT() {
  delete trialPath_;
  delete longestPath_;
  delete parseStack_;
  if (tableOwned_) {
    delete table_;
  }
  if (lexerOwned_) {
    delete lexer_;
  }
  splitPoints_.Clear();
}

template <typename CharT>
void ParserBaseT<CharT>::SetText(const CharT* text) {
  text_ = text;
  if (lexer_) {
    lexer_->SetText(text);
  }
}

template <typename CharT>
void ParserBaseT<CharT>::SetLexer(Lexer* lexer) {
  if (lexer == lexer_) {
    return;
  }
  if (lexerOwned_) {
    delete lexer_;
  }
  lexer_ = lexer;
  lexerOwned_ = false;
}

template <typename CharT>
void ParserBaseT<CharT>::SetDfaTable(DfaTable* table) {
  if (!table || table == table_) {
    return;
  }
  if (tableOwned_) {
    delete table_;
  }
  table_ = table;
  tableOwned_ = false;
}

template <typename CharT>
bool ParserBaseT<CharT>::InitLexer(const int* table, int length) {
  return lexer_ && lexer_->Init(table, length) > 0;
}

template <typename CharT>
bool ParserBaseT<CharT>::InitDfaTable(const int* table, int length) {
  return table_ && table_->Init(table, length) > 0;
}

template <typename CharT>
void ParserBaseT<CharT>::UpdateDfaFlags() {
  if (!table_ || !lexer_) {
    return;
  }
  for (int i = 0; i < table_->GetCount(); ++i) {
    if (DfaRow* row = table_->GetRow(i)) {
      row->UpdateSpecTokenCellIndexes(lexer_->GetErrorTokenIndex(), lexer_->GetTextTokenIndex());
    }
  }
}

template <typename CharT>
void ParserBaseT<CharT>::ResetData() {
  if (lexer_) {
    lexer_->Reset();
  }
  parseStack_->Reset();
}

template <typename CharT>
bool ParserBaseT<CharT>::GetProductionItemInfo(int item, TextInfo& info) {
  if (!reduceStack_ || item < 0 || item >= reduceLength_) {
    return false;
  }
  const StackItem& entry = reduceStack_->GetAt(reduceStack_->GetCount() - reduceLength_ + item);
  info.offset = entry.position.offset;
  info.line = entry.position.line;
  info.column = entry.position.column;
  info.length = entry.length;
  return true;
}

template <typename CharT>
StackData* ParserBaseT<CharT>::GetProductionItemData(int item) {
  if (!reduceStack_ || item < 0 || item >= reduceLength_) {
    return nullptr;
  }
  return reduceStack_->GetAt(reduceStack_->GetCount() - reduceLength_ + item).data;
}

template <typename CharT>
bool ParserBaseT<CharT>::Parse() {
  ResetData();
  // Nothing of the subclass runs for a parser without table rows or tokens.
  if (!table_ || table_->GetCount() == 0 || !lexer_ || lexer_->GetTokenCount() == 0 || !table_->GetRow(0)) {
    return false;
  }
  SetResolveTokTokConflicts(table_->GetResolveTokTokConflicts());
  errorTokenPresent_ = DetectErrorTokens();
  textTokenPresent_ = lexer_->GetTextTokenIndex() >= 0;
  errorTokenSearch_ = false;
  UpdateDfaFlags();
  table_->UpdateGlrCellsFlag();
  parseStack_->Push(StackItem(table_->GetRow(0)));
  return Parse(parseStack_);
}

template <typename CharT>
void ParserBaseT<CharT>::SetExpectedTokens(TErrorInfo& error, const DfaRow* row) {
  const int* tokens = nullptr;
  int count = 0;
  lexer_->GetTokenArray(row, tokens, count);
  error.expectedTokens = tokens;
  error.expectedCount = count;
}

template <typename CharT>
bool ParserBaseT<CharT>::StopAtSyntaxError(PStack* stack, const TextPos& running, const DfaRow* row,
                                           bool conflictSeen, bool notifyConflict) {
  TErrorInfo error;
  error.kind = kSyntaxError;
  lexer_->CalculateTextPos(running, lexer_->GetStartOffset(), error.position);
  if (row) {
    SetExpectedTokens(error, row);
  }
  OnErrorStop(error, false);
  stack->ClearTop(stack->GetCount());
  if (notifyConflict) {
    __Notify_OnMultipleTokenConflict(conflictSeen);
  }
  return false;
}

template <typename CharT>
int ParserBaseT<CharT>::ReduceRunLimit(const PStack* stack) const {
  // Without a cyclic grammar the reduces before one shift are bounded by the
  // stack depth and the number of states; the margin is generous.
  return 4 * (stack->GetCount() + table_->GetCount()) + 1024;
}

// The position of the last token announced, the replay position in the trial
// path, the step budgets that stop a cyclic table, and the cell a step chose
// with its token.
template <typename CharT>
struct ParserBaseT<CharT>::ParseRun {
  TextPos running{0, 1, 1};
  TextInfo current;
  int replayIndex = 0;
  bool conflictSeen = false;
  int reduceRun = 0;
  int reduceRunLimit = 0;
  int idleShifts = 0;
  int reduceRunBase = 0;
  DfaCell* cell = nullptr;
  int tokenStart = 0;
  int tokenLength = 0;
};

template <typename CharT>
bool ParserBaseT<CharT>::Parse(PStack* stack) {
  ParseRun run;
  run.reduceRunLimit = ReduceRunLimit(stack);
  run.reduceRunBase = stack->GetCount();
  errorTokenSearch_ = false;
  trialAborted_ = false;
  trialPath_->Clear();
  longestPath_->Clear();

  for (;;) {
    switch (ParseOneStep(stack, run)) {
      case ParseStep::kFinished: return true;
      case ParseStep::kStopped: return false;
      default: break;
    }
  }
}

template <typename CharT>
ParseStep ParserBaseT<CharT>::ParseOneStep(PStack* stack, ParseRun& run) {
  DfaRow* row = stack->IsEmpty() ? nullptr : stack->Top().row;
  if (!row) {
    StopAtSyntaxError(stack, run.running, nullptr, run.conflictSeen, false);
    return ParseStep::kStopped;
  }
  run.cell = nullptr;
  run.tokenStart = 0;
  run.tokenLength = 0;
  const ParseStep chosen =
      run.replayIndex < trialPath_->GetCount() ? ReplayRecordedCell(stack, row, run) : SearchCell(stack, row, run);
  if (chosen != ParseStep::kApply) {
    return chosen;
  }
  return ApplyCell(stack, row, run);
}

template <typename CharT>
ParseStep ParserBaseT<CharT>::ReplayRecordedCell(PStack* stack, DfaRow* row, ParseRun& run) {
  const bool errorCell = row->GetErrorTokenCellIndex() >= 0;
  const DfaInfo record = trialPath_->GetAt(run.replayIndex++);
  run.cell = record.cell;
  const DfaCell* errorTokenCell = errorCell ? row->GetTokenCell(row->GetErrorTokenCellIndex()) : nullptr;
  if (run.cell && run.cell == errorTokenCell && record.errorOffset >= 0 && record.errorRow) {
    TErrorInfo error;
    error.kind = kSyntaxError;
    lexer_->CalculateTextPos(run.running, record.errorOffset, error.position);
    error.recoveryRange = lexer_->CalculateTextInfo(run.running, record.tokenStart, record.tokenLength);
    SetExpectedTokens(error, record.errorRow);
    stack->ClearTop(stack->GetCount());
    if (OnErrorStop(error, true)) {
      trialPath_->Clear();
      return ParseStep::kFinished;
    }
  }
  run.tokenStart = record.tokenStart;
  run.tokenLength = record.tokenLength;
  lexer_->SetStartOffset(run.tokenStart);
  lexer_->SetTokenInfo(run.tokenStart, run.tokenLength);
  if (run.replayIndex >= trialPath_->GetCount()) {
    run.replayIndex = 0;
    trialPath_->Clear();
  }
  return ParseStep::kApply;
}

template <typename CharT>
ParseStep ParserBaseT<CharT>::SearchCell(PStack* stack, DfaRow* row, ParseRun& run) {
  const bool textCell = row->GetTextTokenCellIndex() >= 0;
  const bool errorCell = row->GetErrorTokenCellIndex() >= 0;
  const bool found = lexer_->SearchForToken(row, true);
  if (!found && !textCell && !errorCell) {
    StopAtSyntaxError(stack, run.running, row, run.conflictSeen, true);
    return ParseStep::kStopped;
  }
  const DfaCellSet& candidates = lexer_->FoundTokenCells();
  const bool several = candidates.GetCount() > 1;
  lexer_->GetTokenInfo(run.tokenStart, run.tokenLength);
  if (several) {
    run.conflictSeen = true;
    if (__NotifyAndAbort_OnMultipleTokenConflict(
            lexer_->CalculateTextInfo(run.running, run.tokenStart, run.tokenLength), candidates)) {
      return ParseStep::kFinished;
    }
  }
  run.cell = candidates.GetAt(0);
  const bool glr = lexer_->FoundGlrCells();
  const bool resolve = several && resolveTokTokConflicts_ != 0;
  if (textCell || errorCell || glr || resolve) {
    if ((run.cell || textCell || glr || resolve) && RunBackgroundParsing(stack, row)) {
      return ParseStep::kContinue;
    }
    return ResolveByTrial(stack, row, run, textCell);
  }
  return ParseStep::kApply;
}

// After a first trial that found no path: stopped by the user, or tried again
// with error tokens, or taken as far as any trial got.
template <typename CharT>
ParseStep ParserBaseT<CharT>::ResolveByTrial(PStack* stack, DfaRow* row, ParseRun& run, bool textCell) {
  // A search the user stopped is no syntax error.
  if (trialAborted_) {
    return ParseStep::kStopped;
  }
  if (errorTokenPresent_) {
    errorTokenSearch_ = true;
    if (RunBackgroundParsing(stack, row)) {
      return ParseStep::kContinue;
    }
    if (trialAborted_) {
      return ParseStep::kStopped;
    }
  }
  if (longestPath_->GetCount() > 0) {
    // Go as far as any trial got; the error is met there.
    trialPath_->CopyFrom(*longestPath_);
    longestPath_->Clear();
    return ParseStep::kContinue;
  }
  StopAfterFailedSearch(stack, row, run, textCell);
  return ParseStep::kStopped;
}

template <typename CharT>
bool ParserBaseT<CharT>::StopAfterFailedSearch(PStack* stack, const DfaRow* row, const ParseRun& run, bool textCell) {
  TErrorInfo error;
  lexer_->CalculateTextPos(run.running, lexer_->GetStartOffset(), error.position);
  if (textCell) {
    error.kind = kTextTokenError;
    OnErrorStop(error, false);
    stack->ClearTop(stack->GetCount());
    __Notify_OnMultipleTokenConflict(run.conflictSeen);
    return false;
  }
  error.kind = kSyntaxError;
  SetExpectedTokens(error, row);
  stack->ClearTop(stack->GetCount());
  OnErrorStop(error, false);
  return false;
}

template <typename CharT>
ParseStep ParserBaseT<CharT>::ApplyCell(PStack* stack, DfaRow* row, ParseRun& run) {
  if (!run.cell) {
    StopAtSyntaxError(stack, run.running, row, run.conflictSeen, false);
    return ParseStep::kStopped;
  }
  if (run.tokenStart != run.current.offset) {
    run.current = lexer_->CalculateTextInfo(run.running, run.tokenStart, run.tokenLength);
    run.running = TextPos{run.current.offset, run.current.line, run.current.column};
    OnAcceptToken(run.cell->GetToken(), run.current);
    if (__NotifyAndAbort_OnAcceptToken()) {
      return ParseStep::kFinished;
    }
  } else {
    // Announced once, but the item shifted gets the length of the token
    // that the new state found.
    run.current.length = run.tokenLength;
  }

  switch (run.cell->GetKind()) {
    case DfaCell::kReduce: return ApplyReduce(stack, row, run);
    case DfaCell::kShift: return ApplyShift(stack, row, run);
    case DfaCell::kAccept: return ApplyAccept(stack, run);
    default:
      // An error cell chosen as an action would repeat the same step forever.
      StopAtSyntaxError(stack, run.running, row, run.conflictSeen, false);
      return ParseStep::kStopped;
  }
}

template <typename CharT>
ParseStep ParserBaseT<CharT>::ApplyReduce(PStack* stack, DfaRow* row, ParseRun& run) {
  DfaCell* cell = run.cell;
  const int length = cell->GetRightHandLength();
  if (!GetGotoRow(stack, cell) || ++run.reduceRun > run.reduceRunLimit ||
      stack->GetCount() - run.reduceRunBase > ReduceGrowthLimit()) {
    StopAtSyntaxError(stack, run.running, row, run.conflictSeen, false);
    return ParseStep::kStopped;
  }
  reduceStack_ = stack;
  reduceLength_ = length;
  StackData* data = OnReduce(cell->GetProduction());
  reduceLength_ = 0;
  reduceStack_ = nullptr;
  if (UserAbort()) {
    if (data) {
      data->FinalRelease();
    }
    return ParseStep::kStopped;
  }
  stack->ClearTop(length);
  (void)ProcessReduce(stack, cell, run.current);
  stack->Top().data = data;
  if (__NotifyAndAbort_OnAfterReduce(cell->GetRule(), cell->GetProduction(), length, stack->Top())) {
    return ParseStep::kFinished;
  }
  return ParseStep::kContinue;
}

template <typename CharT>
ParseStep ParserBaseT<CharT>::ApplyShift(PStack* stack, DfaRow* row, ParseRun& run) {
  run.idleShifts = run.tokenLength > 0 ? 0 : run.idleShifts + 1;
  if (run.idleShifts > IdleShiftLimit() || !ProcessShift(stack, run.cell, run.current)) {
    StopAtSyntaxError(stack, run.running, row, run.conflictSeen, false);
    return ParseStep::kStopped;
  }
  run.reduceRun = 0;
  run.reduceRunLimit = ReduceRunLimit(stack);
  run.reduceRunBase = stack->GetCount();
  if (__NotifyAndAbort_OnProcessShift(run.cell->GetToken(), stack->Top())) {
    return ParseStep::kFinished;
  }
  return ParseStep::kContinue;
}

template <typename CharT>
ParseStep ParserBaseT<CharT>::ApplyAccept(PStack* stack, ParseRun& run) {
  __Notify_OnAccept(run.cell->GetRule(), run.cell->GetProduction(), stack->Top());
  stack->ClearTop(stack->GetCount());
  ResetData();
  return ParseStep::kFinished;
}

template <typename CharT>
DfaRow* ParserBaseT<CharT>::GetGotoRow(const PStack* stack, const DfaCell* cell) const {
  const int length = cell->GetRightHandLength();
  if (length < 0 || length >= stack->GetCount()) {
    return nullptr;
  }
  const DfaRow* below = stack->GetAt(stack->GetCount() - length - 1).row;
  const DfaCell* gotoCell = below ? below->GetRuleCell(cell->GetRule()) : nullptr;
  if (!gotoCell || gotoCell->GetKind() != DfaCell::kShift) {
    return nullptr;
  }
  return table_->GetRow(gotoCell->GetTarget());
}

template <typename CharT>
bool ParserBaseT<CharT>::ProcessShift(PStack* stack, DfaCell* cell, const TextInfo& token) {
  DfaRow* target = table_->GetRow(cell->GetTarget());
  if (!target) {
    return false;
  }
  stack->Push(StackItem(target, TextPos{token.offset, token.line, token.column}, token.length,
                        trialPath_->GetCount()));
  lexer_->AcceptToken();
  return true;
}

template <typename CharT>
bool ParserBaseT<CharT>::ProcessReduce(PStack* stack, DfaCell* cell, const TextInfo& token) {
  DfaRow* gotoRow = GetGotoRow(stack, cell);
  if (!gotoRow) {
    return false;
  }
  const int length = cell->GetRightHandLength();
  TextPos position{token.offset, token.line, token.column};
  int spanLength = 0;
  if (length > 0) {
    const StackItem& first = stack->FromTop(length - 1);
    const StackItem& last = stack->Top();
    position = first.position;
    spanLength = last.position.offset + last.length - first.position.offset;
  }
  stack->Pop(length);
  stack->Push(StackItem(gotoRow, position, spanLength, trialPath_->GetCount()));
  return true;
}

template <typename CharT>
void ParserBaseT<CharT>::OptimizeDfaTables() {
  if (!table_ || DetectErrorTokens() || (lexer_ && lexer_->GetTextTokenIndex() >= 0) || table_->ContainsGlrCells()) {
    return;
  }
  for (CSplitPoint* point = splitPoints_.Top(); point; point = point->previous) {
    if (point->currentOption != kTrCandidateCells || point->candidateIndex <= 0 || point->stack.IsEmpty()) {
      continue;
    }
    DfaCell* first = point->candidates.GetAt(0);
    DfaCell* chosen = point->candidates.GetAt(point->candidateIndex);
    DfaRow* row = point->stack.Top().row;
    if (first && chosen && row) {
      row->SwapCells(first->GetCellIndex(), chosen->GetCellIndex());
    }
  }
}

}  // namespace TARVO_KERNEL_NS

#include "engine/kernel/ParserTrial.h"
