/*
 * Implements conflict records that are copied in depth: the copy constructors and assignment
 * operators go through Assign, so that method decides what a copy holds. Path objects are cloned,
 * while states, items and tokens are copied as plain pointers and shared between the copies. A
 * record gets its type, token and name on construction, its paths and symbols can be filled in
 * through accessors that return references, and GetText builds the message from type and name.
 */
#include "engine/grammar/diagnostics/ConflictInfo.h"

#include <cassert>
#include <string_view>
#include <utility>

namespace tarvolex {

namespace {

// Inline tokens carry this prefix in their internal name; reports show the rest.
// Kept here until the grammar model provides its own helper for it.
std::u16string_view WithoutInlineDecoration(std::u16string_view name) {
  constexpr std::u16string_view kInlinePrefix = u"inline_tok_";
  // The name must be longer than the prefix, so a token named exactly "inline_tok_" keeps its name
  // instead of turning empty. "inline_tok_abc" gives "abc". The result is a view into the
  // argument's text and must not outlive it.
  if (name.size() > kInlinePrefix.size() && name.substr(0, kInlinePrefix.size()) == kInlinePrefix) {
    return name.substr(kInlinePrefix.size());
  }
  return name;
}

}  // namespace

// ---- TransitionPath ----

TransitionPath::TransitionPath(DfaNode* state, ItemList items) : state_(state), items_(std::move(items)) {}

TransitionPath::TransitionPath(const TransitionPath& other) { Assign(other); }

TransitionPath& TransitionPath::operator=(const TransitionPath& other) {
  Assign(other);
  return *this;
}

TransitionPath::~TransitionPath() = default;

DfaNode*& TransitionPath::GetState() { return state_; }

TransitionPath::ItemList& TransitionPath::GetItems() { return items_; }

int& TransitionPath::GetSpareValue() { return spareValue_; }

void TransitionPath::Assign(const TransitionPath& other) {
  if (this == &other) {
    return;
  }
  state_ = other.state_;
  items_ = other.items_;
  spareValue_ = other.spareValue_;
}

// ---- TransitionPathArray ----

TransitionPathArray::TransitionPathArray(const TransitionPathArray& other) { Assign(other); }

TransitionPathArray& TransitionPathArray::operator=(const TransitionPathArray& other) {
  Assign(other);
  return *this;
}

TransitionPathArray::~TransitionPathArray() = default;

void TransitionPathArray::Assign(const TransitionPathArray& other) {
  if (this == &other) {
    return;
  }
  // The clones are made in a separate vector, so if an allocation throws, paths_ still holds its
  // old content; the old paths go only with the move below.
  std::vector<std::unique_ptr<TransitionPath>> copies;
  copies.reserve(other.paths_.size());
  for (const auto& path : other.paths_) {
    copies.push_back(std::make_unique<TransitionPath>(*path));
  }
  paths_ = std::move(copies);
}

TransitionPath* TransitionPathArray::Add(std::unique_ptr<TransitionPath> path) {
  // Where asserts are compiled out, the check below still turns a null away, so the other methods
  // can dereference each element.
  assert(path && "TransitionPathArray::Add: null path");
  if (!path) {
    return nullptr;
  }
  paths_.push_back(std::move(path));
  // The path lives on the heap, so this pointer survives growth of the vector; RemoveAll, Assign
  // or the end of the array invalidates it.
  return paths_.back().get();
}

TransitionPath* TransitionPathArray::Add(DfaNode* state, TransitionPath::ItemList items) {
  return Add(std::make_unique<TransitionPath>(state, std::move(items)));
}

void TransitionPathArray::RemoveAll() { paths_.clear(); }

// ---- ConflictInfo ----

ConflictInfo::ConflictInfo(int type, TokenDeclaration* token, std::u16string tokenName)
    : type_(type), token_(token), tokenName_(std::move(tokenName)) {}

ConflictInfo::ConflictInfo(const ConflictInfo& other) { Assign(other); }

ConflictInfo::~ConflictInfo() = default;

void ConflictInfo::Delete() { delete this; }

std::u16string ConflictInfo::GetText() const {
  std::u16string text;
  if (type_ == kShiftReduce) {
    text = u"Shift-Reduce conflict on the token \"";
  } else if (type_ == kReduceReduce) {
    text = u"Reduce-Reduce conflict on the token \"";
  } else {
    return text;
  }
  text += WithoutInlineDecoration(tokenName_);
  text += u'"';
  return text;
}

int& ConflictInfo::GetType() { return type_; }

TokenDeclaration*& ConflictInfo::GetToken() { return token_; }

TransitionPathArray& ConflictInfo::GetFirstPaths() { return firstPaths_; }

TransitionPathArray& ConflictInfo::GetSecondPaths() { return secondPaths_; }

ConflictInfo::SymbolList& ConflictInfo::GetPathSymbols() { return pathSymbols_; }

int& ConflictInfo::GetSpareValue() { return spareValue_; }

// Compares the token by address and ignores name, paths and symbols, so two conflicts of one type
// on one token count as equal even when they arise in different states.
bool ConflictInfo::operator==(const ConflictInfo& other) const {
  return type_ == other.type_ && token_ == other.token_;
}

ConflictInfo& ConflictInfo::operator=(const ConflictInfo& other) {
  Assign(other);
  return *this;
}

void ConflictInfo::Assign(const ConflictInfo& other) {
  if (this == &other) {
    return;
  }
  firstPaths_.Assign(other.firstPaths_);
  secondPaths_.Assign(other.secondPaths_);
  pathSymbols_ = other.pathSymbols_;
  type_ = other.type_;
  token_ = other.token_;
  tokenName_ = other.tokenName_;
  spareValue_ = other.spareValue_;
}

}  // namespace tarvolex
