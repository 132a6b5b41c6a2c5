// Tokens of a fixed text: StringToken, NcStringToken (letter case ignored) and
// DoubleStringToken (each place either of two characters).
#pragma once

#include <optional>
#include <utility>

#include "engine/kernel/Token.h"
#if !TARVO_KERNEL_RUNTIME
#include "engine/kernel/encoding/TokenEncodingTable.h"
#endif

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
#if !TARVO_KERNEL_RUNTIME
  void InitEncodingTables(const tarvolex::CPINFOEXArray& codePages) override {
    encoding_.InitForText(codePages, grammarChars_ ? *grammarChars_ : chars_);
  }
  bool CanSetEncoding(int codePage) override { return GetEncodedText(codePage) != nullptr; }
  void SetActiveEncoding(int codePage) override {
    const char16_t* units = GetEncodedText(codePage);
    if (!units) {
      return;
    }
    KeepGrammarChars(grammarChars_, chars_);
    CopyEncodedUnits(units, chars_);
  }
  bool EncodingValuesEqual(int codePage, int otherCodePage) override {
    return EqualUnits(GetEncodedText(codePage), GetEncodedText(otherCodePage), GetLength());
  }
#endif
  int GetKind() const override { return kStringToken; }

  int GetLength() const { return static_cast<int>(chars_.size()); }
  // The characters matched: the grammar's, or their encoded units after a switch.
  const std::vector<int>& GetChars() const { return chars_; }
  Token* GetCharSetToken() const { return charSet_; }
#if !TARVO_KERNEL_RUNTIME
  // The zero-terminated encoded text in the page, null without data; owned by
  // the token and valid until its tables are rebuilt.
  const char16_t* GetEncodedText(int codePage) const { return encoding_.GetEncodedText(codePage); }
  // False when either is null, else whether the first n units are equal.
  static bool EqualUnits(const char16_t* units, const char16_t* otherUnits, int n) {
    if (!units || !otherUnits) {
      return false;
    }
    for (int i = 0; i < n; ++i) {
      if (units[i] != otherUnits[i]) {
        return false;
      }
    }
    return true;
  }
#endif

 protected:
#if !TARVO_KERNEL_RUNTIME
  // See the note on grammar characters in TokenEncodingTable.h.
  static void KeepGrammarChars(std::optional<std::vector<int>>& grammar, const std::vector<int>& chars) {
    if (!grammar) {
      grammar = chars;
    }
  }
  // The encoded units, zero-extended, over the characters (the table's text
  // has exactly as many units before its zero unit).
  static void CopyEncodedUnits(const char16_t* units, std::vector<int>& chars) {
    for (size_t i = 0; i < chars.size(); ++i) {
      chars[i] = static_cast<int>(units[i]);
    }
  }
#endif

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
  bool ReadFields(TokenTableReader& reader) override {
#if !TARVO_KERNEL_RUNTIME
    grammarChars_.reset();
#endif
    return ReadChars(reader, chars_);
  }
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
      c = StringTableValue<CharT>(c);
    }
    return true;
  }

  std::vector<int> chars_;
  Token* charSet_ = nullptr;
#if !TARVO_KERNEL_RUNTIME
  std::optional<std::vector<int>> grammarChars_;
  tarvolex::TokenEncodingTable encoding_;
#endif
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
      if (wanted < 0 || FoldCaseFor<CharT>(UnitValue(this->text_[offset + i])) !=
                           FoldCaseFor<CharT>(static_cast<unsigned>(wanted))) {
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

#if !TARVO_KERNEL_RUNTIME
  // Two tables: the text and the second text.
  void InitEncodingTables(const tarvolex::CPINFOEXArray& codePages) override {
    StringTokenT<CharT>::InitEncodingTables(codePages);
    secondEncoding_.InitForText(codePages, grammarSecondChars_ ? *grammarSecondChars_ : secondChars_);
  }
  bool CanSetEncoding(int codePage) override {
    return StringTokenT<CharT>::CanSetEncoding(codePage) && GetEncodedSecondText(codePage) != nullptr;
  }
  // Both texts switch together or neither does.
  void SetActiveEncoding(int codePage) override {
    const char16_t* second = GetEncodedSecondText(codePage);
    if (!second || !this->GetEncodedText(codePage)) {
      return;
    }
    StringTokenT<CharT>::SetActiveEncoding(codePage);
    this->KeepGrammarChars(grammarSecondChars_, secondChars_);
    this->CopyEncodedUnits(second, secondChars_);
  }
  bool EncodingValuesEqual(int codePage, int otherCodePage) override {
    return StringTokenT<CharT>::EncodingValuesEqual(codePage, otherCodePage) &&
           this->EqualUnits(GetEncodedSecondText(codePage), GetEncodedSecondText(otherCodePage), this->GetLength());
  }
#endif
  int GetKind() const override { return kDoubleStringToken; }
  const std::vector<int>& GetSecondChars() const { return secondChars_; }
#if !TARVO_KERNEL_RUNTIME
  // The encoded second text, as GetEncodedText is for the first.
  const char16_t* GetEncodedSecondText(int codePage) const { return secondEncoding_.GetEncodedText(codePage); }
#endif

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
#if !TARVO_KERNEL_RUNTIME
    this->grammarChars_.reset();
    grammarSecondChars_.reset();
#endif
    if (!this->ReadChars(reader, this->chars_) || !reader.CountFits(this->GetLength())) {
      return false;
    }
    secondChars_.assign(this->chars_.size(), 0);
    for (int& c : secondChars_) {
      if (!reader.Read(c)) {
        return false;
      }
      c = StringTableValue<CharT>(c);
    }
    return true;
  }

 private:
  std::vector<int> secondChars_;
#if !TARVO_KERNEL_RUNTIME
  std::optional<std::vector<int>> grammarSecondChars_;
  tarvolex::TokenEncodingTable secondEncoding_;
#endif
};

}  // namespace TARVO_KERNEL_NS
