// The base of the lexer's matcher objects (TokenT), their owning array
// (CTokenArrayT) and the bounded reader of the lexer table they are read from.
//
// A token answers how many code units of the text, from an offset, it matches.
// Composite tokens own their children; a char-set token is never owned.
#pragma once

#include <vector>

#include "engine/base/ItemCoord.h"
#include "engine/kernel/KernelNamespace.h"
#include "engine/kernel/TextUnits.h"

namespace tarvolex {
class CPINFOEXArray;
}  // namespace tarvolex

namespace TARVO_KERNEL_NS {

using tarvolex::ItemCoord;

// Kind codes: the first int of every token object in the lexer table.
enum TokenKind : int {
  kNoToken = 0,
  kCharToken = 2,
  kAnyCharToken = 3,
  kCharRangeToken = 4,
  kLoopToken = 5,
  kListToken = 6,
  kOrToken = 7,
  kOrTokenExt = 8,
  kStringToken = 9,
  kNcStringToken = 10,
  kExtToken = 11,
  kDoubleStringToken = 12,
  kDoubleCharToken = 13,
  kEndOfFileToken = 24,
  kErrorToken = 25,
  kTextToken = 26,
};

// Answers of Token::GetSpecialKind.
enum TokenSpecialKind : int {
  kSpecialEndOfFile = 1,
  kSpecialError = 2,
  kSpecialOrdinary = 3,
  kSpecialText = 4,
};

// Deepest nesting of token objects a lexer table may hold. Matching recurses
// along the tree, so a corrupt table must not be able to build a deeper one.
inline constexpr int kMaxTokenNesting = 200;

// Bounded cursor over the ints of a lexer table: every read checks the end.
class TokenTableReader {
 public:
  TokenTableReader(const int* ints, int length) : ints_(ints), length_(ints ? (length > 0 ? length : 0) : 0) {}

  [[nodiscard]] bool Read(int& value) {
    if (position_ >= length_) {
      return false;
    }
    value = ints_[position_++];
    return true;
  }
  [[nodiscard]] bool Peek(int& value) const {
    if (position_ >= length_) {
      return false;
    }
    value = ints_[position_];
    return true;
  }
  // A count of items that each take at least one int must fit in what is left.
  bool CountFits(int count) const { return count >= 0 && count <= length_ - position_; }
  int GetPosition() const { return position_; }
  int GetDepth() const { return depth_; }
  bool Descend() { return ++depth_ <= kMaxTokenNesting; }
  void Ascend() { --depth_; }

 private:
  const int* ints_;
  int length_;
  int position_ = 0;
  int depth_ = 0;
};

template <typename CharT>
class TokenT;

// A new, empty token of that kind (kinds 2 to 13, 24, 25, 26), else null.
template <typename CharT>
TokenT<CharT>* CreateTokenByKind(int kind);

template <typename CharT>
class TARVO_KERNEL_API TokenT {
 public:
  using Char = CharT;

  TokenT() = default;
  TokenT(const TokenT&) = delete;
  TokenT& operator=(const TokenT&) = delete;

  // 0
  virtual ~TokenT() = default;
  // 1: remember the text (not owned); composites pass it to their children.
  virtual void SetText(const CharT* text, int length) {
    text_ = length > 0 ? text : nullptr;
    textLength_ = text_ ? length : 0;
  }
  // 2
  virtual const CharT* GetText() const { return text_; }
  // 3: the match length at the offset; 0 when it fails or lies outside the text.
  virtual int Match(int offset) {
    matchLength_ = 0;
    if (!SetPosition(offset)) {
      return 0;
    }
    if (!MatchAtPosition()) {
      matchLength_ = 0;
      return 0;
    }
    return matchLength_;
  }
  // 4: the class's matcher at the current position; leaves the match length.
  virtual bool MatchAtPosition() = 0;
  // 5: false at or beyond the text end (and before its start).
  virtual bool SetPosition(int offset) {
    position_ = offset;
    return offset >= 0 && offset < textLength_;
  }
  // 6: append the token's ints in the lexer-table layout.
  virtual void Store(std::vector<int>& ints) const {
    ints.push_back(GetKind());
    if (HasFixedLengthField()) {
      ints.push_back(fixedLength_ ? 1 : 0);
    }
    StoreFields(ints);
  }
  // 7: read the token from its kind code on; the number of ints consumed, 0
  // when the ints are not a well-formed token of this class (or run out).
  virtual int Init(const int* ints, int length) {
    TokenTableReader reader(ints, length);
    return InitFrom(reader) ? reader.GetPosition() : 0;
  }
  // 8, 9
  virtual bool IsFixedLength() const { return fixedLength_; }
  virtual void SetFixedLength(bool fixedLength) { fixedLength_ = fixedLength; }
  // 10: 1 end-of-file, 2 error, 4 %text, 3 every ordinary token.
  virtual int GetSpecialKind() const { return kSpecialOrdinary; }
  // 11: true when the token (every child of a composite) takes the char set.
  virtual bool SetCharSetToken(TokenT* /*charSet*/) { return false; }
  // 12
  virtual const ItemCoord& GetCoord() const { return coord_; }
#if !TARVO_KERNEL_RUNTIME
  // 13..16: the token's characters in the installed code pages (engine only:
  // the run-time library matches bytes as they are). Composites forward to
  // their children; tokens without characters accept every page.
  // 13: rebuild the token's tables, one entry per page of the list.
  virtual void InitEncodingTables(const tarvolex::CPINFOEXArray& codePages) = 0;
  // 14: whether every character or text of the token has data in the page.
  virtual bool CanSetEncoding(int codePage) = 0;
  // 15: match the page's encoded units from now on; only after CanSetEncoding
  // answered true (a page without data leaves the token as it was).
  virtual void SetActiveEncoding(int codePage) = 0;
  // 16: whether the encoded units are present and equal in both pages.
  virtual bool EncodingValuesEqual(int codePage, int otherCodePage) = 0;
#endif

  // The class's own helpers follow the documented slots.
  virtual int GetKind() const = 0;
  int GetPosition() const { return position_; }
  int GetMatchLength() const { return matchLength_; }
  int GetTextLength() const { return textLength_; }
  void ResetMatch() { matchLength_ = 0; }
  void SetCoord(const ItemCoord& coord) { coord_ = coord; }

  // Matches a child at an offset: unlike Match, it runs at the text end too,
  // so that a child matching nothing (a repetition of zero) is told apart from
  // a failure. The verdict is the result; the length stays in the child.
  bool MatchesAt(int offset) {
    position_ = offset;
    matchLength_ = 0;
    if (offset < 0 || offset > textLength_) {
      return false;
    }
#if TARVO_KERNEL_RUNTIME
    if constexpr (sizeof(CharT) == 1) {
      // See FirstBytes.h: the byte rules out the token, or decides it alone.
      if (firstBytesKnown_ && offset < textLength_) {
        if (!firstBytes_.Contains(UnitValue(text_[offset]))) {
          return false;
        }
        if (singleByteClass_) {
          matchLength_ = 1;
          return true;
        }
      }
    }
#endif
    if (!MatchAtPosition()) {
      matchLength_ = 0;
      return false;
    }
    return true;
  }

  // Reads this token (kind code included) from the reader; false on bad ints.
  bool InitFrom(TokenTableReader& reader) {
    int kind = 0;
    if (!reader.Read(kind) || kind != GetKind()) {
      return false;
    }
    if (HasFixedLengthField()) {
      int flag = 0;
      if (!reader.Read(flag) || (flag != 0 && flag != 1)) {
        return false;
      }
      fixedLength_ = flag == 1;
    }
    return ReadFields(reader);
  }

 protected:
  // Every kind but ExtToken and the special tokens stores the fixed-length flag.
  virtual bool HasFixedLengthField() const { return true; }
  virtual void StoreFields(std::vector<int>& /*ints*/) const {}
  virtual bool ReadFields(TokenTableReader& /*reader*/) { return true; }

  // Creates and reads a child token; null when the ints are bad or too deep.
  static TokenT* ReadChild(TokenTableReader& reader) {
    int kind = 0;
    if (!reader.Peek(kind)) {
      return nullptr;
    }
    if (!reader.Descend()) {
      reader.Ascend();
      return nullptr;
    }
    TokenT* child = CreateTokenByKind<CharT>(kind);
    if (child && !child->InitFrom(reader)) {
      delete child;
      child = nullptr;
    }
    reader.Ascend();
    return child;
  }

  // Compares as the single-character tokens do (see the note on bytes in TextUnits.h).
  bool UnitIs(int offset, int value) const {
    return offset >= 0 && offset < textLength_ && CharMatchValue(text_[offset]) == value;
  }

#if TARVO_KERNEL_RUNTIME
 public:
  // The token cannot match the empty text and its matches begin with one of
  // the bytes; with singleByteClass it matches exactly one byte of the set.
  void SetFirstBytes(const ByteSet& bytes, bool singleByteClass) {
    firstBytes_ = bytes;
    firstBytesKnown_ = true;
    singleByteClass_ = singleByteClass;
  }

 protected:
  ByteSet firstBytes_;
  bool firstBytesKnown_ = false;
  bool singleByteClass_ = false;
#endif
  int matchLength_ = 0;
  const CharT* text_ = nullptr;
  int textLength_ = 0;
  int position_ = 0;
  bool fixedLength_ = false;
  ItemCoord coord_;
};

// Growable array of token pointers. It frees its item array only: the tokens
// belong to whoever put them there.
template <typename CharT>
class CTokenArrayT {
 public:
  using Token = TokenT<CharT>;

  CTokenArrayT() = default;
  CTokenArrayT(const CTokenArrayT&) = delete;
  CTokenArrayT& operator=(const CTokenArrayT&) = delete;
  virtual ~CTokenArrayT() { delete[] items_; }

  // Capacity becomes n when it is below n; the new entries are null.
  void Grow(int n) {
    if (capacity_ >= n) {
      return;
    }
    Token** items = new Token*[n];
    for (int i = 0; i < count_; ++i) {
      items[i] = items_[i];
    }
    for (int i = count_; i < n; ++i) {
      items[i] = nullptr;
    }
    delete[] items_;
    items_ = items;
    capacity_ = n;
  }
  void Push(Token* token) {
    if (count_ >= capacity_) {
      Grow(capacity_ + 5);
    }
    items_[count_++] = token;
  }
  int GetCount() const { return count_; }
  int GetCapacity() const { return capacity_; }
  Token* GetAt(int i) const { return i >= 0 && i < count_ ? items_[i] : nullptr; }
  // Empties the array without touching the tokens; the capacity stays.
  void RemoveAll() { count_ = 0; }

 private:
  Token** items_ = nullptr;
  int capacity_ = 0;
  int count_ = 0;
};

}  // namespace TARVO_KERNEL_NS
