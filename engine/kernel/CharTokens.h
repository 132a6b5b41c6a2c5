// Tokens of one character: CharToken, AnyCharToken, CharRangeToken,
// DoubleCharToken, and the special HelperToken that matches no text.
#pragma once

#include <optional>
#include <utility>

#include "engine/kernel/Token.h"
#if !TARVO_KERNEL_RUNTIME
#include "engine/kernel/encoding/TokenEncodingTable.h"
#endif

namespace TARVO_KERNEL_NS {

template <typename CharT>
class TARVO_KERNEL_API CharTokenT : public TokenT<CharT> {
 public:
  CharTokenT() = default;
  explicit CharTokenT(int character) : character_(character) {}

  bool MatchAtPosition() override {
    if (!this->UnitIs(this->position_, character_)) {
      return false;
    }
    this->matchLength_ = 1;
    return true;
  }
#if !TARVO_KERNEL_RUNTIME
  void InitEncodingTables(const tarvolex::CPINFOEXArray& codePages) override {
    encoding_.InitForChar(codePages, grammarCharacter_.value_or(character_));
  }
  bool CanSetEncoding(int codePage) override { return GetEncodedChar(codePage) >= 0; }
  void SetActiveEncoding(int codePage) override {
    const int unit = GetEncodedChar(codePage);
    if (unit < 0) {
      return;
    }
    if (!grammarCharacter_) {
      grammarCharacter_ = character_;
    }
    character_ = unit;
  }
  bool EncodingValuesEqual(int codePage, int otherCodePage) override {
    const int unit = GetEncodedChar(codePage);
    return unit >= 0 && unit == GetEncodedChar(otherCodePage);
  }
#endif
  int GetKind() const override { return kCharToken; }
  // The character matched: the grammar's, or its encoded unit after a switch.
  int GetChar() const { return character_; }
#if !TARVO_KERNEL_RUNTIME
  // The character's encoded unit in the page, -1 without data.
  int GetEncodedChar(int codePage) const { return encoding_.GetEncodedChar(codePage); }
#endif

 protected:
  void StoreFields(std::vector<int>& ints) const override { ints.push_back(character_); }
  bool ReadFields(TokenTableReader& reader) override {
#if !TARVO_KERNEL_RUNTIME
    grammarCharacter_.reset();
#endif
    if (!reader.Read(character_)) {
      return false;
    }
    character_ = CharTableValue<CharT>(character_);
    return true;
  }

 private:
  int character_ = 0;
#if !TARVO_KERNEL_RUNTIME
  // See the note on grammar characters in TokenEncodingTable.h.
  std::optional<int> grammarCharacter_;
  tarvolex::TokenEncodingTable encoding_;
#endif
};

template <typename CharT>
class TARVO_KERNEL_API AnyCharTokenT : public TokenT<CharT> {
 public:
  bool MatchAtPosition() override {
    if (this->position_ < 0 || this->position_ >= this->textLength_) {
      return false;
    }
    this->matchLength_ = 1;
    return true;
  }
#if !TARVO_KERNEL_RUNTIME
  void InitEncodingTables(const tarvolex::CPINFOEXArray& /*codePages*/) override {}
  bool CanSetEncoding(int /*codePage*/) override { return true; }
  void SetActiveEncoding(int /*codePage*/) override {}
  bool EncodingValuesEqual(int /*codePage*/, int /*otherCodePage*/) override { return true; }
#endif
  int GetKind() const override { return kAnyCharToken; }
};

// Shared by the range (low <= x <= high) and the pair (x == a or x == b).
template <typename CharT>
class TARVO_KERNEL_API CharRangeTokenT : public TokenT<CharT> {
 public:
  CharRangeTokenT() = default;
  CharRangeTokenT(int first, int second) : first_(first), second_(second) {}

  bool MatchAtPosition() override {
    const int p = this->position_;
    if (p < 0 || p >= this->textLength_) {
      return false;
    }
    if (!UnitAccepted(CharMatchValue(this->text_[p]))) {
      return false;
    }
    this->matchLength_ = 1;
    return true;
  }
#if !TARVO_KERNEL_RUNTIME
  // Two tables: the first character (low bound or first alternative) and the
  // second (high bound or second alternative).
  void InitEncodingTables(const tarvolex::CPINFOEXArray& codePages) override {
    const std::pair<int, int> grammar = grammarChars_.value_or(std::pair<int, int>(first_, second_));
    firstEncoding_.InitForChar(codePages, grammar.first);
    secondEncoding_.InitForChar(codePages, grammar.second);
  }
  bool CanSetEncoding(int codePage) override {
    return GetEncodedChar(codePage, true) >= 0 && GetEncodedChar(codePage, false) >= 0;
  }
  // Both characters switch together or neither does.
  void SetActiveEncoding(int codePage) override {
    const int first = GetEncodedChar(codePage, true);
    const int second = GetEncodedChar(codePage, false);
    if (first < 0 || second < 0) {
      return;
    }
    if (!grammarChars_) {
      grammarChars_.emplace(first_, second_);
    }
    first_ = first;
    second_ = second;
  }
  bool EncodingValuesEqual(int codePage, int otherCodePage) override {
    for (const bool first : {true, false}) {
      const int unit = GetEncodedChar(codePage, first);
      if (unit < 0 || unit != GetEncodedChar(otherCodePage, first)) {
        return false;
      }
    }
    return true;
  }
#endif
  int GetKind() const override { return kCharRangeToken; }
  int GetFirstChar() const { return first_; }
  int GetSecondChar() const { return second_; }
#if !TARVO_KERNEL_RUNTIME
  // The encoded unit of the first or the second character, -1 without data.
  int GetEncodedChar(int codePage, bool first) const {
    return (first ? firstEncoding_ : secondEncoding_).GetEncodedChar(codePage);
  }
#endif

 protected:
  virtual bool UnitAccepted(int unit) const {
    if constexpr (kSignedByteUnits<CharT>) {
      // A range from the ASCII half into the bytes 0x80..0xFF (such as
      // [\x20-\xFF] in a single-byte page) runs in byte order across 0x7F.
      if (first_ >= 0 && second_ < 0) {
        return unit >= first_ || unit <= second_;
      }
    }
    return first_ <= unit && unit <= second_;
  }
  void StoreFields(std::vector<int>& ints) const override {
    ints.push_back(first_);
    ints.push_back(second_);
  }
  bool ReadFields(TokenTableReader& reader) override {
#if !TARVO_KERNEL_RUNTIME
    grammarChars_.reset();
#endif
    if (!reader.Read(first_) || !reader.Read(second_)) {
      return false;
    }
    first_ = CharTableValue<CharT>(first_);
    second_ = CharTableValue<CharT>(second_);
    return true;
  }

  int first_ = 0;
  int second_ = 0;

 private:
#if !TARVO_KERNEL_RUNTIME
  // See the note on grammar characters in TokenEncodingTable.h.
  std::optional<std::pair<int, int>> grammarChars_;
  tarvolex::TokenEncodingTable firstEncoding_;
  tarvolex::TokenEncodingTable secondEncoding_;
#endif
};

template <typename CharT>
class TARVO_KERNEL_API DoubleCharTokenT : public CharRangeTokenT<CharT> {
 public:
  DoubleCharTokenT() = default;
  DoubleCharTokenT(int first, int second) : CharRangeTokenT<CharT>(first, second) {}
  int GetKind() const override { return kDoubleCharToken; }

 protected:
  bool UnitAccepted(int unit) const override { return unit == this->first_ || unit == this->second_; }
};

// The end-of-file, error and %text tokens: the lexer offers the first only at
// the end of the text, the parse driver finds the others by trial parsing.
template <typename CharT>
class TARVO_KERNEL_API HelperTokenT : public TokenT<CharT> {
 public:
  // specialKind: 1 end-of-file, 2 error, 4 %text.
  explicit HelperTokenT(int specialKind) : specialKind_(specialKind) {}

  bool MatchAtPosition() override { return false; }
#if !TARVO_KERNEL_RUNTIME
  void InitEncodingTables(const tarvolex::CPINFOEXArray& /*codePages*/) override {}
  bool CanSetEncoding(int /*codePage*/) override { return true; }
  void SetActiveEncoding(int /*codePage*/) override {}
  bool EncodingValuesEqual(int /*codePage*/, int /*otherCodePage*/) override { return true; }
#endif
  int GetSpecialKind() const override { return specialKind_; }
  int GetKind() const override {
    switch (specialKind_) {
      case kSpecialEndOfFile:
        return kEndOfFileToken;
      case kSpecialError:
        return kErrorToken;
      default:
        return kTextToken;
    }
  }

 protected:
  bool HasFixedLengthField() const override { return false; }

 private:
  int specialKind_;
};

}  // namespace TARVO_KERNEL_NS
