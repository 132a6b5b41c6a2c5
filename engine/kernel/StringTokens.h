// Tokens of a fixed text: StringToken, NcStringToken (letter case ignored) and
// DoubleStringToken (each place either of two characters).
#pragma once

#include <utility>

#include "engine/kernel/Token.h"

namespace TARVO_KERNEL_NS {

template <typename CharT>
class TARVO_KERNEL_API StringTokenT : public TokenT<CharT> {
 public:
  using Token = TokenT<CharT>;

  StringTokenT() = default;
  explicit StringTokenT(std::vector<int> chars) : chars_(std::move(chars)) {}

  // Note on char sets (keyword-style tokens): after the text matched at p,
  // one more character of the char set is taken in (length n + 1), and the
  // token fails when the char set matches right after that length; so "if"
  // with the char set [a-z] does not match inside "iffy". When the text matches
  // only partly, one char-set character is allowed between a prefix and the
  // rest (a one-character slip), under the same end rule.
  bool MatchAtPosition() override {
    const int p = this->position_;
    const int n = GetLength();
    if (TextMatches(p, 0, n)) {
      int length = n;
      if (charSet_ && CharSetMatchesAt(p + n)) {
        length = n + 1;
      }
      if (charSet_ && CharSetMatchesAt(p + length)) {
        return false;
      }
      this->matchLength_ = length;
      return true;
    }
    if (!charSet_) {
      return false;
    }
    for (int prefix = 1; prefix < n && TextMatches(p, 0, prefix); ++prefix) {
      if (CharSetMatchesAt(p + prefix) && TextMatches(p + prefix + 1, prefix, n - prefix)) {
        if (CharSetMatchesAt(p + n + 1)) {
          return false;
        }
        this->matchLength_ = n + 1;
        return true;
      }
    }
    return false;
  }
  // A token cannot bound itself (its matcher would recurse into itself).
  bool SetCharSetToken(Token* charSet) override {
    if (charSet == this) {
      return false;
    }
    charSet_ = charSet;
    return true;
  }
  int GetKind() const override { return kStringToken; }

  int GetLength() const { return static_cast<int>(chars_.size()); }
  const std::vector<int>& GetChars() const { return chars_; }
  Token* GetCharSetToken() const { return charSet_; }

 protected:
  // Whether text[offset .. offset+count) equals chars[first .. first+count).
  virtual bool TextMatches(int offset, int first, int count) const {
    if (offset < 0 || count > this->textLength_ - offset) {
      return false;
    }
    for (int i = 0; i < count; ++i) {
      if (static_cast<int>(UnitValue(this->text_[offset + i])) != chars_[first + i]) {
        return false;
      }
    }
    return true;
  }
  bool CharSetMatchesAt(int offset) const {
    if (offset >= this->textLength_) {
      return false;
    }
    // The char-set token belongs to another analyser; it reads the same text.
    if (charSet_->GetText() != this->text_) {
      charSet_->SetText(this->text_, this->textLength_);
    }
    return charSet_->Match(offset) > 0;
  }
  void StoreFields(std::vector<int>& ints) const override {
    ints.push_back(GetLength());
    ints.insert(ints.end(), chars_.begin(), chars_.end());
  }
  bool ReadFields(TokenTableReader& reader) override { return ReadChars(reader, chars_); }
  static bool ReadChars(TokenTableReader& reader, std::vector<int>& chars) {
    int n = 0;
    if (!reader.Read(n) || !reader.CountFits(n)) {
      return false;
    }
    chars.assign(static_cast<size_t>(n), 0);
    for (int& c : chars) {
      if (!reader.Read(c)) {
        return false;
      }
    }
    return true;
  }

  std::vector<int> chars_;
  Token* charSet_ = nullptr;
};

template <typename CharT>
class TARVO_KERNEL_API NcStringTokenT : public StringTokenT<CharT> {
 public:
  NcStringTokenT() = default;
  explicit NcStringTokenT(std::vector<int> chars) : StringTokenT<CharT>(std::move(chars)) {}

  // The char set is kept but plays no part here.
  bool MatchAtPosition() override {
    const int n = this->GetLength();
    if (n == 0 || !TextMatches(this->position_, 0, n)) {
      return false;
    }
    this->matchLength_ = n;
    return true;
  }
  int GetKind() const override { return kNcStringToken; }

 protected:
  bool TextMatches(int offset, int first, int count) const override {
    if (offset < 0 || count > this->textLength_ - offset) {
      return false;
    }
    for (int i = 0; i < count; ++i) {
      const int wanted = this->chars_[first + i];
      if (wanted < 0 || FoldCaseUnit(UnitValue(this->text_[offset + i])) != FoldCaseUnit(static_cast<unsigned>(wanted))) {
        return false;
      }
    }
    return true;
  }
};

template <typename CharT>
class TARVO_KERNEL_API DoubleStringTokenT : public StringTokenT<CharT> {
 public:
  DoubleStringTokenT() = default;
  // Both texts have the length of the first; a shorter second text is padded
  // with the first's characters.
  DoubleStringTokenT(std::vector<int> chars, std::vector<int> secondChars)
      : StringTokenT<CharT>(std::move(chars)), secondChars_(std::move(secondChars)) {
    for (size_t i = secondChars_.size(); i < this->chars_.size(); ++i) {
      secondChars_.push_back(this->chars_[i]);
    }
    secondChars_.resize(this->chars_.size());
  }

  int GetKind() const override { return kDoubleStringToken; }
  const std::vector<int>& GetSecondChars() const { return secondChars_; }

 protected:
  bool TextMatches(int offset, int first, int count) const override {
    if (offset < 0 || count > this->textLength_ - offset) {
      return false;
    }
    for (int i = 0; i < count; ++i) {
      const int unit = static_cast<int>(UnitValue(this->text_[offset + i]));
      if (unit != this->chars_[first + i] && unit != secondChars_[first + i]) {
        return false;
      }
    }
    return true;
  }
  void StoreFields(std::vector<int>& ints) const override {
    StringTokenT<CharT>::StoreFields(ints);
    ints.insert(ints.end(), secondChars_.begin(), secondChars_.end());
  }
  bool ReadFields(TokenTableReader& reader) override {
    if (!this->ReadChars(reader, this->chars_) || !reader.CountFits(this->GetLength())) {
      return false;
    }
    secondChars_.assign(this->chars_.size(), 0);
    for (int& c : secondChars_) {
      if (!reader.Read(c)) {
        return false;
      }
    }
    return true;
  }

 private:
  std::vector<int> secondChars_;
};

}  // namespace TARVO_KERNEL_NS
