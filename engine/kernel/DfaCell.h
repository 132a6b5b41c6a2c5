// DfaCell: one action of a parse-table row (error, shift or goto, reduce,
// accept) with the chain of its GLR alternatives, which it owns.
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/KernelNamespace.h"

namespace tarvolex {
class DfaItem;
}  // namespace tarvolex

namespace TARVO_KERNEL_NS {

// Longest GLR chain (the cell and its alternatives) a stored table may hold;
// a longer one marks the table as malformed.
inline constexpr int kMaxGlrChainLength = 1024;

// Appends value right-aligned in width places ("%3d", "%4i").
void AppendPaddedInt(std::u16string& text, int value, int width);

class DfaRow;

// A text that many cells share: one pointer, with the count of its holders
// kept beside the text (a large table holds hundreds of thousands of reduce
// cells, each with its production's image). Null stands for the empty text.
class TARVO_KERNEL_API SharedText {
 public:
  SharedText() = default;
  // A text of its own; null for an empty one.
  explicit SharedText(const std::u16string& text);
  SharedText(const SharedText& other) noexcept;
  SharedText(SharedText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  SharedText& operator=(SharedText other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~SharedText();

  explicit operator bool() const { return block_ != nullptr; }
  // The text; empty for null.
  const std::u16string& Get() const;
  void Reset() { SharedText().Swap(*this); }
  void Swap(SharedText& other) noexcept { std::swap(block_, other.block_); }

 private:
  struct Block {
    std::atomic<long> holders{1};
    std::u16string text;
  };
  Block* block_ = nullptr;
};

class TARVO_KERNEL_API DfaCell {
 public:
  // Cell kinds.
  static constexpr int kError = 0;
  static constexpr int kShift = 1;  // a goto in the rule section
  static constexpr int kReduce = 2;
  static constexpr int kAccept = 3;

  // An empty (error) cell: token -1, no chain, not placed.
  DfaCell() = default;
  // A shift (or goto) cell.
  DfaCell(int token, int target);
  // A reduce cell, or the accept cell when accept is set.
  DfaCell(int token, int rule, int production, int rightHandLength, const std::u16string& image, bool accept = false);
  DfaCell(const DfaCell&) = delete;
  DfaCell& operator=(const DfaCell&) = delete;
  // Deletes the chain of alternatives with the cell.
  virtual ~DfaCell();

  // Reads the cell (and, in the GLR format, its chain) from at most length
  // ints and returns the number read. A truncated cell, an unknown kind, a
  // negative token, production, length or target, or a chain longer than
  // kMaxGlrChainLength leaves the cell empty and returns 0. Targets are
  // checked against the row count by the table reader.
  [[nodiscard]] virtual int Init(const int* ints, int length);
  // Appends the cell, the chain marker and its alternatives.
  virtual void Store(std::vector<int>& ints) const;
  // "ERR", the shift or reduce text, "ACCEPT"; alternatives are not shown.
  std::u16string GetImage() const;
  // Back to a new, empty cell (the chain is deleted; the cell index stays).
  void MakeEmpty();

  int GetKind() const { return kind_; }
  void SetKind(int kind) { kind_ = kind; }
  int GetToken() const { return token_; }
  void SetToken(int token) { token_ = token; }
  // Shift and goto: the target row; reduce and accept: the rule symbol.
  int GetTarget() const { return target_; }
  void SetTarget(int target) { target_ = target; }
  int GetRule() const { return target_; }
  void SetRule(int rule) { target_ = rule; }
  int GetProduction() const { return production_; }
  void SetProduction(int production) { production_ = production; }
  int GetRightHandLength() const { return rightHandLength_; }
  void SetRightHandLength(int length) { rightHandLength_ = length; }

  DfaCell* GetNextAlternative() const { return next_; }
  bool HasAlternatives() const { return next_ != nullptr; }
  // Takes ownership of the alternative (and its chain); the previous chain is deleted.
  void SetNextAlternative(DfaCell* next);
  // Gives up the chain without deleting it.
  DfaCell* DetachNextAlternative();

  int GetCellIndex() const { return cellIndex_; }
  // Sets the index on the cell and on every alternative of its chain.
  void SetCellIndex(int index);
  bool IsGlrFormat() const { return glrFormat_ != 0; }
  void UseGlrFormat(bool glrFormat) { glrFormat_ = glrFormat ? 1 : 0; }

  const std::u16string& GetProductionImage() const;
  void SetProductionImage(const std::u16string& image);
  // The image shared with other cells (the table builder gives all reduce
  // cells of a production one image); null stands for the empty image.
  void SetSharedProductionImage(SharedText image) { productionImage_ = std::move(image); }
  tarvolex::DfaItem* GetSourceItem() const { return sourceItem_; }
  void SetSourceItem(tarvolex::DfaItem* item) { sourceItem_ = item; }

 private:
  friend class DfaRow;
  // Takes every field of other, its chain included; other is left a new,
  // empty cell.
  void TakeOver(DfaCell& other);

  // A large table holds hundreds of thousands of cells: the cell index and
  // the GLR flag share one int and the image is one pointer, so a cell takes
  // seven words. The index is a
  // position in a row, far below the 2^30 that its 31 bits hold.
  DfaCell* next_ = nullptr;
  int kind_ = kError;
  int token_ = -1;
  int target_ = 0;
  int production_ = 0;
  int rightHandLength_ = 0;
  int cellIndex_ : 31 = -1;
  unsigned glrFormat_ : 1 = 0;
  SharedText productionImage_;  // null: empty
  tarvolex::DfaItem* sourceItem_ = nullptr;
};

}  // namespace TARVO_KERNEL_NS
