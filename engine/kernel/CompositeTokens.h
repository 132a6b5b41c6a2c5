// Tokens made of other tokens: LoopToken, the ArrayToken family (ListToken,
// OrToken, OrTokenExt) and ExtToken. Each owns its children.
#pragma once

#include <initializer_list>

#include "engine/kernel/Token.h"

namespace TARVO_KERNEL_NS {

// The child repeated: at most max times, each at the end of the previous
// match; stops at the first failure or zero-length match.
template <typename CharT>
class TARVO_KERNEL_API LoopTokenT : public TokenT<CharT> {
 public:
  using Token = TokenT<CharT>;

  LoopTokenT() = default;
  LoopTokenT(Token* child, int minimum, int maximum) : child_(child), min_(minimum), max_(maximum) {}
  ~LoopTokenT() override { delete child_; }

  void SetText(const CharT* text, int length) override {
    Token::SetText(text, length);
    if (child_) {
      child_->SetText(text, length);
    }
  }
  bool MatchAtPosition() override {
    if (!child_) {
      return false;
    }
    int total = 0;
    int repetitions = 0;
    while (repetitions < max_) {
      if (!child_->MatchesAt(this->position_ + total)) {
        break;
      }
      const int length = child_->GetMatchLength();
      if (length == 0) {
        // Every further repetition would match nothing at the same place.
        repetitions = max_;
        break;
      }
      ++repetitions;
      total += length;
    }
    if (repetitions < min_) {
      return false;
    }
    this->matchLength_ = total;
    return true;
  }
  bool SetCharSetToken(Token* charSet) override { return child_ && child_->SetCharSetToken(charSet); }
#if !TARVO_KERNEL_RUNTIME
  void InitEncodingTables(const tarvolex::CPINFOEXArray& codePages) override {
    if (child_) {
      child_->InitEncodingTables(codePages);
    }
  }
  bool CanSetEncoding(int codePage) override { return !child_ || child_->CanSetEncoding(codePage); }
  void SetActiveEncoding(int codePage) override {
    if (child_) {
      child_->SetActiveEncoding(codePage);
    }
  }
  bool EncodingValuesEqual(int codePage, int otherCodePage) override {
    return !child_ || child_->EncodingValuesEqual(codePage, otherCodePage);
  }
#endif
  int GetKind() const override { return kLoopToken; }

  Token* GetChild() const { return child_; }
  int GetMin() const { return min_; }
  int GetMax() const { return max_; }

 protected:
  void StoreFields(std::vector<int>& ints) const override {
    ints.push_back(min_);
    ints.push_back(max_);
    if (child_) {
      child_->Store(ints);
    }
  }
  bool ReadFields(TokenTableReader& reader) override {
    if (!reader.Read(min_) || !reader.Read(max_) || min_ < 0 || max_ < 0) {
      return false;
    }
    delete child_;
    child_ = Token::ReadChild(reader);
    return child_ != nullptr;
  }

 private:
  Token* child_ = nullptr;
  int min_ = 0;
  int max_ = 0;
};

// Base of the tokens holding a list of children.
template <typename CharT>
class TARVO_KERNEL_API ArrayTokenT : public TokenT<CharT> {
 public:
  using Token = TokenT<CharT>;

  ~ArrayTokenT() override { DeleteChildren(); }

  void SetText(const CharT* text, int length) override {
    Token::SetText(text, length);
    for (int i = 0; i < children_.GetCount(); ++i) {
      children_.GetAt(i)->SetText(text, length);
    }
  }
  // Every child is asked; true only when every child took it.
  bool SetCharSetToken(Token* charSet) override {
    bool all = true;
    for (int i = 0; i < children_.GetCount(); ++i) {
      all = children_.GetAt(i)->SetCharSetToken(charSet) && all;
    }
    return all;
  }
#if !TARVO_KERNEL_RUNTIME
  // Every child in order; the checks stop at the first child that says no.
  void InitEncodingTables(const tarvolex::CPINFOEXArray& codePages) override {
    for (int i = 0; i < children_.GetCount(); ++i) {
      children_.GetAt(i)->InitEncodingTables(codePages);
    }
  }
  bool CanSetEncoding(int codePage) override {
    for (int i = 0; i < children_.GetCount(); ++i) {
      if (!children_.GetAt(i)->CanSetEncoding(codePage)) {
        return false;
      }
    }
    return true;
  }
  void SetActiveEncoding(int codePage) override {
    for (int i = 0; i < children_.GetCount(); ++i) {
      children_.GetAt(i)->SetActiveEncoding(codePage);
    }
  }
  bool EncodingValuesEqual(int codePage, int otherCodePage) override {
    for (int i = 0; i < children_.GetCount(); ++i) {
      if (!children_.GetAt(i)->EncodingValuesEqual(codePage, otherCodePage)) {
        return false;
      }
    }
    return true;
  }
#endif
  // Takes ownership of the child.
  void AddChild(Token* child) {
    if (child) {
      children_.Push(child);
    }
  }
  const CTokenArrayT<CharT>& GetChildren() const { return children_; }

 protected:
  void DeleteChildren() {
    for (int i = 0; i < children_.GetCount(); ++i) {
      delete children_.GetAt(i);
    }
    children_.RemoveAll();
  }
  void StoreChildren(std::vector<int>& ints) const {
    for (int i = 0; i < children_.GetCount(); ++i) {
      children_.GetAt(i)->Store(ints);
    }
  }
  bool ReadChildren(TokenTableReader& reader, int count) {
    DeleteChildren();
    children_.Grow(count);
    for (int i = 0; i < count; ++i) {
      Token* child = Token::ReadChild(reader);
      if (!child) {
        return false;
      }
      children_.Push(child);
    }
    return true;
  }
  void StoreFields(std::vector<int>& ints) const override {
    ints.push_back(children_.GetCount());
    StoreChildren(ints);
  }
  bool ReadFields(TokenTableReader& reader) override {
    int count = 0;
    return reader.Read(count) && reader.CountFits(count) && ReadChildren(reader, count);
  }

  CTokenArrayT<CharT> children_;
};

// The children in sequence; fails when one fails.
template <typename CharT>
class TARVO_KERNEL_API ListTokenT : public ArrayTokenT<CharT> {
 public:
  bool MatchAtPosition() override {
    int total = 0;
    for (int i = 0; i < this->children_.GetCount(); ++i) {
      auto* child = this->children_.GetAt(i);
      if (!child->MatchesAt(this->position_ + total)) {
        return false;
      }
      total += child->GetMatchLength();
    }
    this->matchLength_ = total;
    return true;
  }
  int GetKind() const override { return kListToken; }
};

// The longest match of any child.
template <typename CharT>
class TARVO_KERNEL_API OrTokenT : public ArrayTokenT<CharT> {
 public:
  bool MatchAtPosition() override {
    int best = -1;
    for (int i = 0; i < this->children_.GetCount(); ++i) {
      auto* child = this->children_.GetAt(i);
      if (child->MatchesAt(this->position_) && child->GetMatchLength() >= best) {
        best = child->GetMatchLength();
      }
    }
    if (best < 0) {
      return false;
    }
    this->matchLength_ = best;
    return true;
  }
  int GetKind() const override { return kOrToken; }
};

// Exclusion set: one character no child matches. Otherwise the first child
// (in order) that matches.
template <typename CharT>
class TARVO_KERNEL_API OrTokenExtT : public ArrayTokenT<CharT> {
 public:
  OrTokenExtT() = default;
  explicit OrTokenExtT(bool exclusion) : exclusion_(exclusion) {}

  bool MatchAtPosition() override {
    const int p = this->position_;
    if (exclusion_) {
      if (p < 0 || p >= this->textLength_) {
        return false;
      }
      for (int i = 0; i < this->children_.GetCount(); ++i) {
        if (this->children_.GetAt(i)->MatchesAt(p)) {
          return false;
        }
      }
      this->matchLength_ = 1;
      return true;
    }
    for (int i = 0; i < this->children_.GetCount(); ++i) {
      auto* child = this->children_.GetAt(i);
      if (child->MatchesAt(p)) {
        this->matchLength_ = child->GetMatchLength();
        return true;
      }
    }
    return false;
  }
  int GetKind() const override { return kOrTokenExt; }
  bool IsExclusion() const { return exclusion_; }
  void SetExclusion(bool exclusion) { exclusion_ = exclusion; }

 protected:
  void StoreFields(std::vector<int>& ints) const override {
    ints.push_back(this->children_.GetCount());
    ints.push_back(exclusion_ ? 1 : 0);
    this->StoreChildren(ints);
  }
  bool ReadFields(TokenTableReader& reader) override {
    int count = 0;
    int exclusion = 0;
    if (!reader.Read(count) || !reader.Read(exclusion) || (exclusion != 0 && exclusion != 1)) {
      return false;
    }
    exclusion_ = exclusion == 1;
    return reader.CountFits(count) && this->ReadChildren(reader, count);
  }

 private:
  bool exclusion_ = false;
};

// The first child's match where the second child does not match.
template <typename CharT>
class TARVO_KERNEL_API ExtTokenT : public TokenT<CharT> {
 public:
  using Token = TokenT<CharT>;

  ExtTokenT() = default;
  ExtTokenT(Token* first, Token* second) : first_(first), second_(second) {}
  ~ExtTokenT() override {
    delete first_;
    delete second_;
  }

  void SetText(const CharT* text, int length) override {
    Token::SetText(text, length);
    if (first_) {
      first_->SetText(text, length);
    }
    if (second_) {
      second_->SetText(text, length);
    }
  }
  bool MatchAtPosition() override {
    if (!first_ || !second_ || !first_->MatchesAt(this->position_) || second_->MatchesAt(this->position_)) {
      return false;
    }
    this->matchLength_ = first_->GetMatchLength();
    return true;
  }
  bool SetCharSetToken(Token* charSet) override {
    const bool first = first_ && first_->SetCharSetToken(charSet);
    const bool second = second_ && second_->SetCharSetToken(charSet);
    return first && second;
  }
#if !TARVO_KERNEL_RUNTIME
  void InitEncodingTables(const tarvolex::CPINFOEXArray& codePages) override {
    for (Token* child : {first_, second_}) {
      if (child) {
        child->InitEncodingTables(codePages);
      }
    }
  }
  bool CanSetEncoding(int codePage) override {
    return (!first_ || first_->CanSetEncoding(codePage)) && (!second_ || second_->CanSetEncoding(codePage));
  }
  void SetActiveEncoding(int codePage) override {
    for (Token* child : {first_, second_}) {
      if (child) {
        child->SetActiveEncoding(codePage);
      }
    }
  }
  bool EncodingValuesEqual(int codePage, int otherCodePage) override {
    return (!first_ || first_->EncodingValuesEqual(codePage, otherCodePage)) &&
           (!second_ || second_->EncodingValuesEqual(codePage, otherCodePage));
  }
#endif
  int GetKind() const override { return kExtToken; }
  Token* GetFirst() const { return first_; }
  Token* GetSecond() const { return second_; }

 protected:
  bool HasFixedLengthField() const override { return false; }
  void StoreFields(std::vector<int>& ints) const override {
    if (first_ && second_) {
      first_->Store(ints);
      second_->Store(ints);
    }
  }
  bool ReadFields(TokenTableReader& reader) override {
    delete first_;
    delete second_;
    second_ = nullptr;
    first_ = Token::ReadChild(reader);
    second_ = first_ ? Token::ReadChild(reader) : nullptr;
    return first_ && second_;
  }

 private:
  Token* first_ = nullptr;
  Token* second_ = nullptr;
};

}  // namespace TARVO_KERNEL_NS
