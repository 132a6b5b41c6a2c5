// DfaRow: one state of the parse table: T token cells followed by G rule
// (goto) cells, all owned.
//
// Uncompressed (as made for filling): T equals the token count T0 and the
// cell of symbol s is cells[s]. Compressed: the token section holds only the
// active token cells in token order, each carrying its token index, and the
// rule section lacks the start rule's cell, so the rule cell of symbol s is
// cells[T + s - T0 - 1].
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/DfaCell.h"
#include "engine/kernel/KernelNamespace.h"

namespace TARVO_KERNEL_NS {

class TARVO_KERNEL_API DfaRow {
 public:
  // An empty row: no cells, indexes -1.
  DfaRow() = default;
  // T = T0 = tokenCells, G = ruleCells, every cell new and empty.
  DfaRow(int tokenCells, int ruleCells);
  // The same layout; without allocateCells every position holds null, which
  // every operation takes as an empty cell, so a row that is filled and then
  // compressed holds heap cells only where they were set (the table builder's
  // rows, which would otherwise hold a cell per symbol of every state). Such a
  // row keeps null for its empty goto cells after Compress too: Store writes
  // them as empty cells and GetImage shows them as "ERR", as it shows an
  // empty cell; GetAt and GetRuleCell return null for them. Compress stores
  // such a row's goto section sparsely (see Note [sparse goto section] in
  // DfaRow.cpp): a table of thousands of rows holds no slot for the rules a
  // state has no goto on.
  DfaRow(int tokenCells, int ruleCells, bool allocateCells);
  // A copy would share the owned cells.
  DfaRow(const DfaRow&) = delete;
  DfaRow& operator=(const DfaRow&) = delete;
  virtual ~DfaRow();

  // Reads the row from at most length ints and returns the number read. The
  // counts must be non-negative with T <= T0, the cells must fit in the
  // ints and every active token cell must carry a token below T0; otherwise
  // the row is left empty and 0 is returned. The error-token and %text-token
  // cell indexes are not touched.
  [[nodiscard]] virtual int Init(const int* ints, int length);
  // Appends the row: compressed flag, T, T0, G, 0, node index, the cells.
  virtual void Store(std::vector<int>& ints) const;
  // Keeps only the active token cells and drops the start rule's cell (or
  // the whole rule section when it has no active cell). False when the row
  // was already compressed or has no cells.
  bool Compress();
  // Moves the cells of a compressed row (not the alternatives of their
  // chains) into one array of cells that the row holds, in place of a heap
  // object per cell; positions, values and chains stay as they were, but the
  // pointers GetAt gave before are stale. Once packed, a cell is the row's
  // for good: SetAt must delete what it replaces (deleteOld), as a packed
  // cell cannot be handed to another owner. False when the row is not
  // compressed, is packed already or has no cells.
  bool PackCells();
  bool IsPacked() const { return packed_ != nullptr; }
  // Exchanges two token cells of a compressed row and their cell indexes.
  bool SwapCells(int a, int b);
  int CountActiveTokens() const;
  bool RuleSectionIsEmpty() const;
  // The images of all cells in position order, joined by ",".
  std::u16string GetImage() const;
  // Back to an empty row (no cells, indexes -1, uncompressed).
  void Clear();

  int GetCount() const { return tokenCellCount_ + ruleCellCount_; }
  // Positional access; null outside the row.
  DfaCell* GetAt(int i) const;
  // Positional access within the token section; null outside it.
  DfaCell* GetTokenCell(int i) const;
  // The goto cell of a rule symbol in either layout; null when absent.
  DfaCell* GetRuleCell(int ruleSymbol) const;
  // The first token cell carrying the token, else null (linear search).
  DfaCell* GetCellForTokenIndex(int token) const;
  int GetActiveTokenSetCount() const { return tokenCellCount_; }
  int GetTokenCount() const { return tokenCount_; }
  int GetRuleCellCount() const { return ruleCellCount_; }
  bool IsCompressed() const { return compressed_; }

  // Stores the cell at position i (false outside the row); with deleteOld the
  // cell there before (and its chain) is deleted, else the caller keeps it.
  bool SetAt(int i, DfaCell* cell, bool deleteOld);

  // Finds the cells of the error and %text tokens among the token cells.
  void UpdateSpecTokenCellIndexes(int errorToken, int textToken);
  int GetErrorTokenCellIndex() const { return errorTokenCellIndex_; }
  void SetErrorTokenCellIndex(int index) { errorTokenCellIndex_ = index; }
  int GetTextTokenCellIndex() const { return textTokenCellIndex_; }
  void SetTextTokenCellIndex(int index) { textTokenCellIndex_ = index; }
  int GetNodeIndex() const { return nodeIndex_; }
  void SetNodeIndex(int index) { nodeIndex_ = index; }

  void UseGlrFormat(bool glrFormat) { glrFormat_ = glrFormat; }
  bool IsGlrFormat() const { return glrFormat_; }
  bool ContainsGlrCells() const { return containsGlrCells_; }
  // True (and remembered) when some cell has an alternative.
  bool UpdateGlrCellsFlag();

  // An array of n new empty cells (null for n < 1).
  static DfaCell** AllocCellArray(int n);
  // Deletes the n cells of the array and the array.
  static void FreeCellArray(DfaCell** cells, int n);

  // The 8-bit lexer's byte dispatch of this row (see LexerT::GetRowDispatch):
  // the token cells (indexes, last first) whose token can begin with each
  // byte. It carries the stamp of the lexer state it was built for and goes
  // whenever the cells change. Looking it up builds it, so a row (and its
  // table) belongs to one parser at a time. Only the run-time keeps one.
  struct ByteDispatch {
    std::uint64_t stamp = 0;
    std::uint32_t start[257] = {};
    std::vector<int> cells;
  };
#if TARVO_KERNEL_RUNTIME
  ByteDispatch* GetByteDispatch() const { return byteDispatch_.get(); }
  ByteDispatch& NewByteDispatch() const {
    byteDispatch_ = std::make_unique<ByteDispatch>();
    return *byteDispatch_;
  }
#endif

 private:
  // Which goto positions hold a cell, with the number of cells before each
  // word of bits; only compressed rows made without cells have one.
  struct SparseRules {
    std::vector<std::uint64_t> bits;
    std::vector<std::uint32_t> ranks;
    int count = 0;
  };
  // How many cells the array holds: T + G, or T + the goto cells when sparse.
  int StoredCellCount() const { return sparse_ ? tokenCellCount_ + sparse_->count : GetCount(); }
  // The cell at position i (0 <= i < T + G) of a row with an array.
  DfaCell* CellAt(int i) const;
  // Back to one slot per position (before a cell is set or moved in the goto section).
  void MakeDense();
  // Frees the cells, the array, the packed cells and the goto bits.
  void FreeCells();
  bool IsPackedCell(const DfaCell* cell) const;
  // A packed row whose every stored cell is set keeps no pointer array:
  // stored cell k is packed_[k].
  bool HasCells() const { return cells_ != nullptr || packed_ != nullptr; }
  DfaCell* Stored(int k) const { return cells_ ? cells_[k] : packed_ + k; }
  // The pointer array again, before a cell is set or moved.
  void MakePointers();
  // Deletes a heap cell; empties a packed one (its chain goes).
  void DropCell(DfaCell* cell);

#if TARVO_KERNEL_RUNTIME
  mutable std::unique_ptr<ByteDispatch> byteDispatch_;
#endif
  std::unique_ptr<SparseRules> sparse_;
  DfaCell* packed_ = nullptr;  // PackCells: the cells as values, owned
  int packedCount_ = 0;
  bool compressed_ = false;
  int tokenCellCount_ = 0;  // T
  int tokenCount_ = 0;      // T0
  int ruleCellCount_ = 0;   // G
  DfaCell** cells_ = nullptr;
  int errorTokenCellIndex_ = -1;
  int textTokenCellIndex_ = -1;
  int nodeIndex_ = -1;
  bool glrFormat_ = false;
  bool containsGlrCells_ = false;
  bool emptyCellsAreNull_ = false;
};

}  // namespace TARVO_KERNEL_NS
