// Tokens of one character: CharToken, AnyCharToken, CharRangeToken,
// DoubleCharToken, and the special HelperToken that matches no text.
#pragma once

#include "engine/kernel/Token.h"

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
  int GetKind() const override { return kCharToken; }
  int GetChar() const { return character_; }

 protected:
  void StoreFields(std::vector<int>& ints) const override { ints.push_back(character_); }
  bool ReadFields(TokenTableReader& reader) override { return reader.Read(character_); }

 private:
  int character_ = 0;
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
    if (!UnitAccepted(static_cast<int>(UnitValue(this->text_[p])))) {
      return false;
    }
    this->matchLength_ = 1;
    return true;
  }
  int GetKind() const override { return kCharRangeToken; }
  int GetFirstChar() const { return first_; }
  int GetSecondChar() const { return second_; }

 protected:
  virtual bool UnitAccepted(int unit) const { return first_ <= unit && unit <= second_; }
  void StoreFields(std::vector<int>& ints) const override {
    ints.push_back(first_);
    ints.push_back(second_);
  }
  bool ReadFields(TokenTableReader& reader) override { return reader.Read(first_) && reader.Read(second_); }

  int first_ = 0;
  int second_ = 0;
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
