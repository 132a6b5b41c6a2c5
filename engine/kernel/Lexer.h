// LexerT: finds, at the current offset of the text, the tokens that the
// parse driver's current table row can accept, skipping ignore tokens, and
// reports every longest match as a candidate cell.
#pragma once

#include <atomic>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/kernel/DfaCellSet.h"
#include "engine/kernel/DfaRow.h"
#include "engine/kernel/DriverRecords.h"
#include "engine/kernel/FirstBytes.h"
#include "engine/kernel/TokenAnalyser.h"
#include "engine/kernel/TokenFactory.h"

namespace TARVO_KERNEL_NS {

// The lexer-table version this kernel writes.
inline constexpr int kLexerTableVersion = 4;
// The fixed block at indexes 1 to 7 of a lexer table (written, never read).
inline constexpr int kLexerTableFixedBlock[7] = {412, 56, 134, 746, 256, 32, 90};

template <typename CharT>
class TARVO_KERNEL_API LexerT {
 public:
  using Token = TokenT<CharT>;
  using TokenAnalyser = TokenAnalyserT<CharT>;

  // An empty lexer: no tokens, no text, indexes -1, version 4.
  LexerT() = default;
  // A copy would share the owned analysers.
  LexerT(const LexerT&) = delete;
  LexerT& operator=(const LexerT&) = delete;
  virtual ~LexerT() { Clear(); }

  // Deletes the analysers and buffers; the lexer is empty afterwards.
  void Clear();
  // Reads a lexer table of `length` ints and returns the number consumed.
  // A malformed table (truncated, unknown kind, bad count or index, nesting
  // deeper than kMaxTokenNesting, a char-set pair naming a missing token)
  // leaves the lexer empty and returns 0.
  [[nodiscard]] int Init(const int* table, int length);
  // Appends the lexer table (version 4).
  void Store(std::vector<int>& table) const;

  // Resets, then remembers the text (up to its terminating zero, not owned)
  // and gives it to every token.
  void SetText(const CharT* text);
  const CharT* GetText() const { return text_; }
  void Reset();
  void ResetAnalysers();
  void ClearTokenCache();

  // Collects the candidate cells of the row at the start offset; skip allows
  // ignore tokens to be skipped first. False when no token of the row matches.
  bool SearchForToken(const DfaRow* row, bool skip);
  // Makes the row's cell for the token the only candidate; false when none.
  bool UpdateToken(const DfaRow* row, int token);
  // Moves the start offset past the current token and empties the candidates.
  void AcceptToken();

  const DfaCellSet& FoundTokenCells() const { return candidates_; }
  void GetTokenInfo(int& start, int& length) const {
    start = tokenStart_;
    length = tokenLength_;
  }
  bool FoundGlrCells() const { return foundGlrCells_; }
  // The driver's replay and the trial parse set the current token themselves.
  void SetTokenInfo(int start, int length) {
    tokenStart_ = start;
    tokenLength_ = length;
  }
  // Empties the candidate set and clears the alternatives flag.
  void ClearFoundTokenCells() {
    candidates_.Clear();
    foundGlrCells_ = false;
  }
  // Puts back a candidate set saved before a trial parse.
  void RestoreFoundTokenCells(const DfaCellSet& cells, bool glrCells) {
    candidates_.Copy(cells);
    foundGlrCells_ = glrCells;
  }
  int GetStartOffset() const { return startOffset_; }
  void SetStartOffset(int offset) { startOffset_ = offset; }
  int GetTextLength() const { return textLength_; }
  int GetTokenCount() const { return tokenCount_; }
  int GetEndOfFileTokenIndex() const { return endOfFileToken_; }
  int GetErrorTokenIndex() const { return errorToken_; }
  int GetTextTokenIndex() const { return textToken_; }
  int GetVersion() const { return version_; }
  bool KeywordTokensEnabled() const { return keywordTokens_; }
  // True when the keyword mode is on and the cell's token has a fixed length.
  bool IsKeywordTokenBased(const DfaCell* cell) const;
  // The ids of the tokens of the row's token cells except the error-token
  // cell, in cell order, in the lexer's buffer (valid until the next call).
  void GetTokenArray(const DfaRow* row, const int*& tokens, int& count);

  // The line and column of an offset, counted from a known position forwards
  // or backwards.
  void CalculateTextPos(const TextPos& known, int offset, TextPos& position) const;
  TextInfo CalculateTextInfo(const TextPos& known, int start, int length) const;

  void EnableTokenCache(bool enable) { tokenCacheEnabled_ = enable; }
  bool TokenCacheEnabled() const { return tokenCacheEnabled_; }

  // The analyser of a token index; null outside 0 .. token count - 1.
  TokenAnalyser* GetAnalyser(int token) const {
    return token >= 0 && token < tokenCount_ ? analysers_[static_cast<size_t>(token)] : nullptr;
  }
  const std::vector<int>& GetIgnoreTokens() const { return ignoreTokens_; }
  // The longest match of the ignore tokens at the offset (0 when none).
  int FindIgnoreTokensOnce(int offset);
  // The match length of token t at the offset (0 for an unknown token).
  int GetMatchLength(int token, int offset);

 protected:
  // Makes room for n tokens (null analysers) after a Clear; for lexers that
  // are built from a grammar rather than read from a table.
  void PrepareTokens(int n);
  // Takes ownership of the analyser at slot token and notes a special token.
  void SetAnalyser(int token, TokenAnalyser* analyser);
  void AddIgnoreToken(int token) {
    ignoreTokens_.push_back(token);
    ignoreOffset_ = -1;
  }
  void SetKeywordTokens(bool enabled) { keywordTokens_ = enabled; }

 private:
  bool ReadTable(const int* table, int length, int& consumed);
  void PushCandidate(DfaCell* cell, int token);
  // 8-bit text: the first bytes of every token (FirstBytes.h), so a token
  // whose set lacks the byte at an offset is not matched there.
  void ComputeFirstBytes();
  // 8-bit text, inside the text: the row's byte dispatch for this lexer's
  // tokens (DfaRow::ByteDispatch); the end-of-file cells are left out, as
  // they only count at the text's end. Null for other text.
  using RowDispatch = DfaRow::ByteDispatch;
  // A new stamp for the dispatches of the current tokens.
  void RenewDispatchStamp();
  const RowDispatch* GetRowDispatch(const DfaRow* row);
  bool CannotStartAt(int token, int offset) const {
    if constexpr (sizeof(CharT) == 1) {
      return !firstBytes_.empty() && offset >= 0 && offset < textLength_ &&
             !firstBytes_[static_cast<size_t>(token)].Contains(UnitValue(text_[offset]));
    } else {
      return false;
    }
  }

  int version_ = kLexerTableVersion;
  const CharT* text_ = nullptr;
  int textLength_ = 0;
  int startOffset_ = 0;
  bool keywordTokens_ = false;
  int tokenStart_ = 0;
  int tokenLength_ = 0;
  DfaCellSet candidates_;
  std::vector<TokenAnalyser*> analysers_;
  std::vector<int> ignoreTokens_;
  std::vector<int> expectedTokens_;
  int tokenCount_ = 0;
  int endOfFileToken_ = -1;
  int errorToken_ = -1;
  int textToken_ = -1;
  bool foundGlrCells_ = false;
  bool tokenCacheEnabled_ = false;
  std::vector<ByteSet> firstBytes_;  // one per token, or empty (no filter)
  // 8-bit text: the last answer of FindIgnoreTokensOnce. The ignore tokens
  // match the same at an offset of the same text whatever the state asks,
  // and the driver searches again at one offset after every reduce. (The
  // engine's tokens may switch code pages between searches; its build keeps
  // matching afresh.)
  int ignoreOffset_ = -1;
  int ignoreLength_ = 0;
  std::uint64_t dispatchStamp_ = 0;
};

template <typename CharT>
void LexerT<CharT>::Clear() {
  for (TokenAnalyser* analyser : analysers_) {
    delete analyser;
  }
  analysers_.clear();
  firstBytes_.clear();
  ignoreOffset_ = -1;
  ignoreTokens_.clear();
  expectedTokens_.clear();
  candidates_.SetSize(0);
  tokenCount_ = 0;
  endOfFileToken_ = -1;
  errorToken_ = -1;
  textToken_ = -1;
  keywordTokens_ = false;
  startOffset_ = 0;
  tokenStart_ = 0;
  tokenLength_ = 0;
  foundGlrCells_ = false;
}

template <typename CharT>
void LexerT<CharT>::PrepareTokens(int n) {
  Clear();
  tokenCount_ = n > 0 ? n : 0;
  analysers_.assign(static_cast<size_t>(tokenCount_), nullptr);
  expectedTokens_.assign(static_cast<size_t>(tokenCount_), -1);
  candidates_.SetSize(tokenCount_);
}

template <typename CharT>
void LexerT<CharT>::SetAnalyser(int token, TokenAnalyser* analyser) {
  if (token < 0 || token >= tokenCount_) {
    delete analyser;
    return;
  }
  delete analysers_[static_cast<size_t>(token)];
  analysers_[static_cast<size_t>(token)] = analyser;
  firstBytes_.clear();
  ignoreOffset_ = -1;
  switch (analyser ? analyser->GetSpecialKind() : kSpecialOrdinary) {
    case kSpecialEndOfFile:
      endOfFileToken_ = token;
      break;
    case kSpecialError:
      errorToken_ = token;
      break;
    case kSpecialText:
      textToken_ = token;
      break;
    default:
      break;
  }
  if (analyser && analyser->GetToken()) {
    analyser->GetToken()->SetText(text_, textLength_);
  }
}

template <typename CharT>
int LexerT<CharT>::Init(const int* table, int length) {
  int consumed = 0;
  if (!ReadTable(table, length, consumed)) {
    Clear();
    version_ = kLexerTableVersion;
    return 0;
  }
  return consumed;
}

template <typename CharT>
bool LexerT<CharT>::ReadTable(const int* table, int length, int& consumed) {
  Clear();
  TokenTableReader reader(table, length);
  int version = 0;
  if (!reader.Read(version)) {
    return false;
  }
#if TARVO_KERNEL_RUNTIME
  // The run-time library reads only the tables of its own version.
  if (version != kLexerTableVersion) {
    return false;
  }
#endif
  int value = 0;
  for (int i = 0; i < 8; ++i) {  // fixed block and the 0 after it
    if (!reader.Read(value)) {
      return false;
    }
  }
  int keywordMode = 0;
  int count = 0;
  if (!reader.Read(keywordMode) || !reader.Read(count) || !reader.CountFits(count)) {
    return false;
  }
  version_ = version;
  PrepareTokens(count);
  keywordTokens_ = keywordMode != 0;

  for (int i = 0; i < count; ++i) {
    int id = 0;
    int kind = 0;
    if (!reader.Read(id) || id < 0 || id >= count || analysers_[static_cast<size_t>(id)] || !reader.Peek(kind)) {
      return false;
    }
    Token* token = nullptr;
    if (kind == kNoToken) {
      (void)reader.Read(kind);
    } else {
      token = CreateTokenByKind<CharT>(kind);
      if (!token || !token->InitFrom(reader)) {
        delete token;
        return false;
      }
    }
    SetAnalyser(id, new TokenAnalyser(id, token));
  }

  for (int i = 0; i < 2; ++i) {  // the two zeros after the records
    if (!reader.Read(value)) {
      return false;
    }
  }
  int ignoreCount = 0;
  if (!reader.Read(ignoreCount) || !reader.CountFits(ignoreCount)) {
    return false;
  }
  for (int i = 0; i < ignoreCount; ++i) {
    int token = 0;
    if (!reader.Read(token) || token < 0 || token >= count) {
      return false;
    }
    ignoreTokens_.push_back(token);
  }

  if (version >= 4) {
    int pairCount = 0;
    if (!reader.Read(pairCount) || !reader.CountFits(pairCount)) {
      return false;
    }
    for (int i = 0; i < pairCount; ++i) {
      int token = 0;
      int charSet = 0;
      if (!reader.Read(token) || !reader.Read(charSet)) {
        return false;
      }
      TokenAnalyser* analyser = GetAnalyser(token);
      TokenAnalyser* charSetAnalyser = GetAnalyser(charSet);
      // A char set must exist and must not itself consult a char set, so
      // that matching cannot recurse between the two.
      if (!analyser || !analyser->GetToken() || !charSetAnalyser || !charSetAnalyser->GetToken() ||
          TokenTreeUsesCharSet<CharT>(charSetAnalyser->GetToken())) {
        return false;
      }
      (void)analyser->GetToken()->SetCharSetToken(charSetAnalyser->GetToken());
      analyser->SetCharSetTokenIndex(charSet);
    }
  }
  consumed = reader.GetPosition();
  ComputeFirstBytes();
  return true;
}

template <typename CharT>
const typename LexerT<CharT>::RowDispatch* LexerT<CharT>::GetRowDispatch(const DfaRow* row) {
#if TARVO_KERNEL_RUNTIME
  if constexpr (sizeof(CharT) == 1) {
    if (firstBytes_.empty() || startOffset_ < 0 || startOffset_ >= textLength_) {
      return nullptr;
    }
    if (const RowDispatch* known = row->GetByteDispatch(); known && known->stamp == dispatchStamp_) {
      return known;
    }
    RowDispatch& entry = row->NewByteDispatch();
    entry.stamp = dispatchStamp_;
    std::vector<int> tried;
    for (int i = row->GetActiveTokenSetCount() - 1; i >= 0; --i) {
      const DfaCell* cell = row->GetTokenCell(i);
      const int token = cell ? cell->GetToken() : -1;
      if (token >= 0 && token < tokenCount_ && token != endOfFileToken_) {
        tried.push_back(i);
      }
    }
    std::uint32_t total = 0;
    for (unsigned byte = 0; byte < 256; ++byte) {
      entry.start[byte] = total;
      for (int i : tried) {
        if (firstBytes_[static_cast<size_t>(row->GetTokenCell(i)->GetToken())].Contains(byte)) {
          entry.cells.push_back(i);
          ++total;
        }
      }
    }
    entry.start[256] = total;
    return &entry;
  }
#endif
  (void)row;
  return nullptr;
}

template <typename CharT>
void LexerT<CharT>::RenewDispatchStamp() {
  // Stamps are unique across all lexers, so a row never takes a dispatch
  // built for other tokens for its own.
  static std::atomic<std::uint64_t> lastStamp{0};
  dispatchStamp_ = ++lastStamp;
}

template <typename CharT>
void LexerT<CharT>::ComputeFirstBytes() {
  firstBytes_.clear();
  RenewDispatchStamp();
  if constexpr (sizeof(CharT) == 1) {
    firstBytes_.reserve(analysers_.size());
    for (TokenAnalyser* analyser : analysers_) {
      Token* token = analyser ? analyser->GetToken() : nullptr;
      firstBytes_.push_back(FirstBytesOf<CharT>(token));
      if (token) {
        token->SetText(text_, textLength_);  // the probes replaced it
      }
    }
  }
}

template <typename CharT>
void LexerT<CharT>::Store(std::vector<int>& table) const {
  table.push_back(kLexerTableVersion);
  table.insert(table.end(), std::begin(kLexerTableFixedBlock), std::end(kLexerTableFixedBlock));
  table.push_back(0);
  table.push_back(keywordTokens_ ? 1 : 0);
  table.push_back(tokenCount_);
  for (int i = 0; i < tokenCount_; ++i) {
    const TokenAnalyser* analyser = analysers_[static_cast<size_t>(i)];
    table.push_back(analyser ? analyser->GetIndex() : i);
    if (analyser && analyser->GetToken()) {
      analyser->GetToken()->Store(table);
    } else {
      table.push_back(kNoToken);
    }
  }
  table.push_back(0);
  table.push_back(0);
  table.push_back(static_cast<int>(ignoreTokens_.size()));
  table.insert(table.end(), ignoreTokens_.begin(), ignoreTokens_.end());
  std::vector<int> pairs;
  for (int i = 0; i < tokenCount_; ++i) {
    const TokenAnalyser* analyser = analysers_[static_cast<size_t>(i)];
    if (analyser && analyser->GetCharSetTokenIndex() >= 0) {
      pairs.push_back(i);
      pairs.push_back(analyser->GetCharSetTokenIndex());
    }
  }
  table.push_back(static_cast<int>(pairs.size() / 2));
  table.insert(table.end(), pairs.begin(), pairs.end());
}

template <typename CharT>
void LexerT<CharT>::SetText(const CharT* text) {
  Reset();
  text_ = text;
  textLength_ = 0;
  if (text_) {
    while (text_[textLength_] != CharT(0)) {
      ++textLength_;
    }
  }
  for (TokenAnalyser* analyser : analysers_) {
    if (analyser && analyser->GetToken()) {
      analyser->GetToken()->SetText(text_, textLength_);
    }
  }
}

template <typename CharT>
void LexerT<CharT>::Reset() {
  ignoreOffset_ = -1;
  startOffset_ = 0;
  tokenStart_ = 0;
  tokenLength_ = 0;
  candidates_.Clear();
  foundGlrCells_ = false;
  ResetAnalysers();
  ClearTokenCache();
}

template <typename CharT>
void LexerT<CharT>::ResetAnalysers() {
  for (TokenAnalyser* analyser : analysers_) {
    if (analyser) {
      analyser->ResetMatch();
    }
  }
}

template <typename CharT>
void LexerT<CharT>::ClearTokenCache() {
  for (TokenAnalyser* analyser : analysers_) {
    if (analyser) {
      analyser->ClearTokenCache();
    }
  }
}

template <typename CharT>
int LexerT<CharT>::GetMatchLength(int token, int offset) {
  TokenAnalyser* analyser = GetAnalyser(token);
  if (!analyser || CannotStartAt(token, offset)) {
    return 0;
  }
  return analyser->GetMatchLength(offset, tokenCacheEnabled_);
}

template <typename CharT>
int LexerT<CharT>::FindIgnoreTokensOnce(int offset) {
  if (sizeof(CharT) == 1 && offset == ignoreOffset_) {
    return ignoreLength_;
  }
  int longest = 0;
  for (int token : ignoreTokens_) {
    TokenAnalyser* analyser = GetAnalyser(token);
    if (!analyser) {
      continue;
    }
    analyser->ResetMatch();
    analyser->ClearTokenCache();
    if (CannotStartAt(token, offset)) {
      continue;
    }
    const int length = analyser->GetMatchLength(offset, tokenCacheEnabled_);
    if (length > longest) {
      longest = length;
    }
  }
  ignoreOffset_ = offset;
  ignoreLength_ = longest;
  return longest;
}

template <typename CharT>
void LexerT<CharT>::PushCandidate(DfaCell* cell, int token) {
  const TokenAnalyser* analyser = GetAnalyser(token);
  candidates_.Push(cell, keywordTokens_ && analyser && analyser->IsFixedLength());
  if (cell->HasAlternatives()) {
    foundGlrCells_ = true;
  }
}

template <typename CharT>
bool LexerT<CharT>::SearchForToken(const DfaRow* row, bool skip) {
  candidates_.Clear();
  tokenStart_ = 0;
  tokenLength_ = 0;
  foundGlrCells_ = false;
  if (!row) {
    return false;
  }
  const int errorCell = row->GetErrorTokenCellIndex();
  const int textCell = row->GetTextTokenCellIndex();
  for (;;) {
    tokenStart_ = startOffset_;
    const int ignored = skip ? FindIgnoreTokensOnce(startOffset_) : 0;
    auto tryCell = [&](int i) {
      if (i == errorCell || i == textCell) {
        return;
      }
      DfaCell* cell = row->GetTokenCell(i);
      // A cell naming a token this lexer lacks is not a candidate.
      const int token = cell ? cell->GetToken() : -1;
      if (token < 0 || token >= tokenCount_) {
        return;
      }
      if (token != endOfFileToken_) {
        const int length = GetMatchLength(token, startOffset_);
        if (ignored != 0 && length < ignored) {
          return;
        }
        if (length > tokenLength_) {
          tokenLength_ = length;
          candidates_.Clear();
          foundGlrCells_ = false;
        }
        if (length > 0 && length == tokenLength_) {
          PushCandidate(cell, token);
        }
      } else if (startOffset_ == textLength_) {
        tokenLength_ = 0;
        PushCandidate(cell, token);
      }
    };
    // The cells are tried from the last to the first; the row's byte
    // dispatch (8-bit text) lists, in that order, only those whose token
    // can begin with the byte at the offset.
    if (const RowDispatch* dispatch = GetRowDispatch(row)) {
      const unsigned byte = UnitValue(text_[startOffset_]);
      for (std::uint32_t k = dispatch->start[byte]; k < dispatch->start[byte + 1]; ++k) {
        tryCell(dispatch->cells[k]);
      }
    } else {
      for (int i = row->GetActiveTokenSetCount() - 1; i >= 0; --i) {
        tryCell(i);
      }
    }
    if (candidates_.GetCount() > 0) {
      return true;
    }
    if (ignored < 1) {
      return false;
    }
    startOffset_ += ignored;
  }
}

template <typename CharT>
bool LexerT<CharT>::UpdateToken(const DfaRow* row, int token) {
  candidates_.Clear();
  foundGlrCells_ = false;
  DfaCell* cell = row ? row->GetCellForTokenIndex(token) : nullptr;
  if (!cell) {
    return false;
  }
  candidates_.Push(cell, false);
  foundGlrCells_ = cell->HasAlternatives();
  return true;
}

template <typename CharT>
void LexerT<CharT>::AcceptToken() {
  startOffset_ += tokenLength_;
  tokenStart_ = 0;
  tokenLength_ = 0;
  candidates_.Clear();
  foundGlrCells_ = false;
}

template <typename CharT>
bool LexerT<CharT>::IsKeywordTokenBased(const DfaCell* cell) const {
  if (!keywordTokens_ || !cell) {
    return false;
  }
  const TokenAnalyser* analyser = GetAnalyser(cell->GetToken());
  return analyser && analyser->IsFixedLength();
}

template <typename CharT>
void LexerT<CharT>::GetTokenArray(const DfaRow* row, const int*& tokens, int& count) {
  count = 0;
  tokens = expectedTokens_.data();
  if (!row) {
    return;
  }
  const int errorCell = row->GetErrorTokenCellIndex();
  const int capacity = static_cast<int>(expectedTokens_.size());
  for (int i = 0; i < row->GetActiveTokenSetCount() && count < capacity; ++i) {
    const DfaCell* cell = row->GetTokenCell(i);
    const TokenAnalyser* analyser = cell ? GetAnalyser(cell->GetToken()) : nullptr;
    if (i == errorCell || !analyser) {
      continue;
    }
    expectedTokens_[static_cast<size_t>(count++)] = analyser->GetIndex();
  }
}

template <typename CharT>
void LexerT<CharT>::CalculateTextPos(const TextPos& known, int offset, TextPos& position) const {
  position.offset = offset;
  position.line = known.line;
  position.column = known.column;
  if (known.offset < offset) {
    for (int i = known.offset < 0 ? 0 : known.offset; i < offset; ++i) {
      if (i < textLength_ && text_[i] == CharT('\n')) {
        ++position.line;
        position.column = 1;
      } else {
        ++position.column;
      }
    }
  } else if (offset < known.offset) {
    int i = (known.offset < textLength_ ? known.offset : textLength_) - 1;
    for (; i >= 0; --i) {
      if (text_[i] == CharT('\n')) {
        if (i < offset) {
          break;
        }
        --position.line;
      }
    }
    position.column = offset - i;
  }
}

template <typename CharT>
TextInfo LexerT<CharT>::CalculateTextInfo(const TextPos& known, int start, int length) const {
  TextInfo info;
  TextPos position;
  CalculateTextPos(known, start, position);
  info.offset = position.offset;
  info.line = position.line;
  info.column = position.column;
  info.length = length;
  return info;
}

}  // namespace TARVO_KERNEL_NS
