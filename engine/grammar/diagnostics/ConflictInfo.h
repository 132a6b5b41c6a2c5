// Conflict records of the parse-table builder: ConflictInfo, TransitionPath, TransitionPathArray.
//
// A ConflictInfo describes one shift-reduce or reduce-reduce conflict so that the
// environment can draw it: the conflict token and, for each of the two LR items
// involved, the chain of automaton states through which the item is reached.
//
// Ownership: a ConflictInfo owns its two path arrays, and a path array owns its
// paths. Everything else (states, items, the token, production items) belongs to
// the grammar model or to the automaton and is only pointed to; those pointers stay
// valid only as long as the automaton that the record was built from.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Export.h"

namespace tarvolex {

// Automaton and grammar-model classes; the records only point to them.
class DfaNode;
class DfaItem;
class TokenDeclaration;
class ProductionItem;

// One step of a conflict path: a state and the items of that state that lie on the
// path (the item itself, or the chain of items from it to the ancestor item found in
// that state).
class TARVOCORE_API TransitionPath {
 public:
  using ItemList = std::vector<DfaItem*>;

  TransitionPath() = default;
  TransitionPath(DfaNode* state, ItemList items);
  TransitionPath(const TransitionPath& other);
  TransitionPath& operator=(const TransitionPath& other);
  virtual ~TransitionPath();

  virtual DfaNode*& GetState();
  virtual ItemList& GetItems();
  // Free for the diagram's use; 0 when built.
  virtual int& GetSpareValue();
  virtual void Assign(const TransitionPath& other);

  DfaNode* GetState() const { return state_; }
  const ItemList& GetItems() const { return items_; }
  int GetSpareValue() const { return spareValue_; }

 private:
  DfaNode* state_ = nullptr;
  ItemList items_;
  int spareValue_ = 0;
};

// Owning list of paths. Copies are deep: every path is copied, so two arrays never
// share a path, and clearing or destroying an array deletes its paths.
class TARVOCORE_API TransitionPathArray {
 public:
  TransitionPathArray() = default;
  TransitionPathArray(const TransitionPathArray& other);
  TransitionPathArray& operator=(const TransitionPathArray& other);
  TransitionPathArray(TransitionPathArray&& other) noexcept = default;
  TransitionPathArray& operator=(TransitionPathArray&& other) noexcept = default;
  ~TransitionPathArray();

  // Replaces the contents by copies of the other array's paths.
  void Assign(const TransitionPathArray& other);

  // Appends a path and takes it over; returns it, or null for a null path (nothing added).
  TransitionPath* Add(std::unique_ptr<TransitionPath> path);
  TransitionPath* Add(DfaNode* state, TransitionPath::ItemList items);
  // Deletes every path.
  void RemoveAll();

  std::size_t size() const { return paths_.size(); }
  bool empty() const { return paths_.empty(); }
  TransitionPath& operator[](std::size_t index) { return *paths_[index]; }
  const TransitionPath& operator[](std::size_t index) const { return *paths_[index]; }
  TransitionPath& back() { return *paths_.back(); }
  const TransitionPath& back() const { return *paths_.back(); }

 private:
  std::vector<std::unique_ptr<TransitionPath>> paths_;
};

// One reported conflict. Copying (copy constructor, operator=, Assign) is deep: both
// path arrays path by path, the symbol list, type, token, token name and spare value.
class TARVOCORE_API ConflictInfo {
 public:
  using SymbolList = std::vector<ProductionItem*>;

  static constexpr int kShiftReduce = 0;
  static constexpr int kReduceReduce = 1;

  ConflictInfo() = default;
  // tokenName is the conflict token's name as the grammar model holds it; GetText
  // strips the inline-token decoration from it.
  ConflictInfo(int type, TokenDeclaration* token, std::u16string tokenName);
  ConflictInfo(const ConflictInfo& other);
  virtual ~ConflictInfo();

  // Destroys a record that nothing else owns (a record held by an ErrMessage or a
  // std::unique_ptr is freed by its owner, never through Delete).
  virtual void Delete();
  // "Shift-Reduce conflict on the token "<name>"" or the Reduce-Reduce form; empty for
  // any other type.
  virtual std::u16string GetText() const;
  virtual int& GetType();
  virtual TokenDeclaration*& GetToken();
  // Paths of the reducing item.
  virtual TransitionPathArray& GetFirstPaths();
  // Paths of the other item (the shifting item, or the earlier reduce item).
  virtual TransitionPathArray& GetSecondPaths();
  // The symbol at the dot of the first item in each state of its path.
  virtual SymbolList& GetPathSymbols();
  // Free for the diagram's use; 0 when built.
  virtual int& GetSpareValue();
  // Same type and same token.
  virtual bool operator==(const ConflictInfo& other) const;
  virtual ConflictInfo& operator=(const ConflictInfo& other);
  virtual void Assign(const ConflictInfo& other);

  std::u16string& GetTokenName() { return tokenName_; }
  const std::u16string& GetTokenName() const { return tokenName_; }
  int GetType() const { return type_; }
  TokenDeclaration* GetToken() const { return token_; }
  const TransitionPathArray& GetFirstPaths() const { return firstPaths_; }
  const TransitionPathArray& GetSecondPaths() const { return secondPaths_; }
  const SymbolList& GetPathSymbols() const { return pathSymbols_; }
  int GetSpareValue() const { return spareValue_; }

 private:
  int type_ = kShiftReduce;
  TokenDeclaration* token_ = nullptr;
  std::u16string tokenName_;
  TransitionPathArray firstPaths_;
  TransitionPathArray secondPaths_;
  SymbolList pathSymbols_;
  int spareValue_ = 0;
};

}  // namespace tarvolex
