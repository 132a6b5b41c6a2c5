// TokenAnalyserT: one token of the lexer: its id, its token tree (owned), the
// memo of its last match and its cache of recent answers.
#pragma once

#include "engine/base/ItemCoord.h"
#include "engine/kernel/Token.h"
#include "engine/kernel/TokenCache.h"

namespace TARVO_KERNEL_NS {

template <typename CharT>
class TARVO_KERNEL_API TokenAnalyserT : public tarvolex::IndexedItem {
 public:
  using Token = TokenT<CharT>;

  TokenAnalyserT() = default;
  // Takes ownership of the token (which may be null: a record without object).
  TokenAnalyserT(int id, Token* token) : tarvolex::IndexedItem(id), token_(token) {}
  TokenAnalyserT(const TokenAnalyserT&) = delete;
  TokenAnalyserT& operator=(const TokenAnalyserT&) = delete;
  virtual ~TokenAnalyserT() { delete token_; }

  Token* GetToken() const { return token_; }
  // Replaces (and deletes) the token tree.
  void SetToken(Token* token) {
    if (token != token_) {
      delete token_;
      token_ = token;
    }
    ResetMatch();
  }
  // The special kind of the token; a record without object counts as ordinary.
  int GetSpecialKind() const { return token_ ? token_->GetSpecialKind() : kSpecialOrdinary; }
  bool IsFixedLength() const { return token_ && token_->IsFixedLength(); }

  // The match length at the offset: the memo answers the offset it was made
  // at, the cache (when used) the recent offsets, the token tree the rest.
  // The special tokens answer their memo without matching.
  int GetMatchLength(int offset, bool useCache) {
    if (!token_) {
      return 0;
    }
    if (token_->GetSpecialKind() != kSpecialOrdinary) {
      return memoLength_;
    }
    if (offset == memoOffset_) {
      return memoLength_;
    }
    int length = 0;
    if (!useCache) {
      length = token_->Match(offset);
    } else if (!cache_.Find(offset, length)) {
      length = token_->Match(offset);
      cache_.Add(offset, length);
    }
    memoOffset_ = offset;
    memoLength_ = length;
    return length;
  }
  void ResetMatch() {
    memoOffset_ = -1;
    memoLength_ = 0;
  }
  void ClearTokenCache() { cache_.Clear(); }

  // The token whose characters bound this token's matches (-1 = none). Kept
  // here so that a lexer read from a table stores its pairs again.
  int GetCharSetTokenIndex() const { return charSetTokenIndex_; }
  void SetCharSetTokenIndex(int index) { charSetTokenIndex_ = index; }

 private:
  Token* token_ = nullptr;
  int memoLength_ = 0;
  int memoOffset_ = -1;
  CTokenCache cache_;
  int charSetTokenIndex_ = -1;
};

}  // namespace TARVO_KERNEL_NS
