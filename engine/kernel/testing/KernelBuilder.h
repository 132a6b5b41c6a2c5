// Test-only builder of kernel inputs: token trees written as lexer-table ints,
// whole lexer tables, and table rows of token cells. Works for either kernel
// build (include it after Kernel16.h or runtime/Kernel8.h).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/kernel/DfaRow.h"
#include "engine/kernel/DfaTable.h"
#include "engine/kernel/Lexer.h"
#include "engine/kernel/TokenFactory.h"

namespace TARVO_KERNEL_NS::kerneltest {

// One token object in the lexer-table layout, with its fixed-length flag.
struct TokenSpec {
  std::vector<int> ints;
  bool fixedLength = true;
};

namespace detail {
inline TokenSpec Leaf(int kind, std::initializer_list<int> fields) {
  TokenSpec spec;
  spec.ints.push_back(kind);
  spec.ints.push_back(1);
  spec.ints.insert(spec.ints.end(), fields.begin(), fields.end());
  return spec;
}
inline std::vector<int> Units(std::u16string_view text) { return std::vector<int>(text.begin(), text.end()); }
inline TokenSpec Text(int kind, std::u16string_view text) {
  TokenSpec spec = Leaf(kind, {static_cast<int>(text.size())});
  for (char16_t unit : text) {
    spec.ints.push_back(unit);
  }
  return spec;
}
inline TokenSpec Composite(int kind, std::initializer_list<int> fields, const std::vector<TokenSpec>& children,
                           bool storeFlag = true) {
  TokenSpec spec;
  spec.fixedLength = true;
  for (const TokenSpec& child : children) {
    spec.fixedLength = spec.fixedLength && child.fixedLength;
  }
  spec.ints.push_back(kind);
  if (storeFlag) {
    spec.ints.push_back(spec.fixedLength ? 1 : 0);
  }
  spec.ints.insert(spec.ints.end(), fields.begin(), fields.end());
  for (const TokenSpec& child : children) {
    spec.ints.insert(spec.ints.end(), child.ints.begin(), child.ints.end());
  }
  return spec;
}
}  // namespace detail

inline TokenSpec Char(int c) { return detail::Leaf(kCharToken, {c}); }
inline TokenSpec AnyChar() { return detail::Leaf(kAnyCharToken, {}); }
inline TokenSpec Range(int low, int high) { return detail::Leaf(kCharRangeToken, {low, high}); }
inline TokenSpec DoubleChar(int a, int b) { return detail::Leaf(kDoubleCharToken, {a, b}); }
inline TokenSpec Str(std::u16string_view text) { return detail::Text(kStringToken, text); }
inline TokenSpec NcStr(std::u16string_view text) { return detail::Text(kNcStringToken, text); }
// Both texts must have the same length.
inline TokenSpec DoubleStr(std::u16string_view first, std::u16string_view second) {
  TokenSpec spec = detail::Text(kDoubleStringToken, first);
  for (char16_t unit : second) {
    spec.ints.push_back(unit);
  }
  return spec;
}
inline constexpr int kUnbounded = 2147483647;
inline TokenSpec Loop(const TokenSpec& child, int minimum, int maximum) {
  TokenSpec spec = detail::Composite(kLoopToken, {minimum, maximum}, {child});
  spec.fixedLength = child.fixedLength && minimum == maximum;
  spec.ints[1] = spec.fixedLength ? 1 : 0;
  return spec;
}
inline TokenSpec List(const std::vector<TokenSpec>& children) {
  return detail::Composite(kListToken, {static_cast<int>(children.size())}, children);
}
inline TokenSpec Or(const std::vector<TokenSpec>& children) {
  return detail::Composite(kOrToken, {static_cast<int>(children.size())}, children);
}
inline TokenSpec OrExt(const std::vector<TokenSpec>& children, bool exclusion) {
  return detail::Composite(kOrTokenExt, {static_cast<int>(children.size()), exclusion ? 1 : 0}, children);
}
inline TokenSpec Ext(const TokenSpec& first, const TokenSpec& second) {
  TokenSpec spec = detail::Composite(kExtToken, {}, {first, second}, false);
  spec.fixedLength = false;  // not stored for this kind
  return spec;
}
inline TokenSpec EndOfFile() { return TokenSpec{{kEndOfFileToken}, false}; }
inline TokenSpec ErrorToken() { return TokenSpec{{kErrorToken}, false}; }
inline TokenSpec TextToken() { return TokenSpec{{kTextToken}, false}; }
inline TokenSpec NoObject() { return TokenSpec{{kNoToken}, false}; }

// A token object read from the TokenSpec's ints; null when they are malformed.
template <typename CharT>
std::unique_ptr<TokenT<CharT>> MakeToken(const TokenSpec& spec) {
  if (spec.ints.empty()) {
    return nullptr;
  }
  std::unique_ptr<TokenT<CharT>> token(CreateTokenByKind<CharT>(spec.ints[0]));
  if (!token || token->Init(spec.ints.data(), static_cast<int>(spec.ints.size())) !=
                    static_cast<int>(spec.ints.size())) {
    return nullptr;
  }
  return token;
}

// A lexer table assembled token by token.
class LexerTableBuilder {
 public:
  int AddToken(const TokenSpec& spec) {
    tokens_.push_back(spec);
    return static_cast<int>(tokens_.size()) - 1;
  }
  LexerTableBuilder& Ignore(int token) {
    ignore_.push_back(token);
    return *this;
  }
  LexerTableBuilder& CharSet(int token, int charSetToken) {
    pairs_.emplace_back(token, charSetToken);
    return *this;
  }
  LexerTableBuilder& KeywordMode(bool on) {
    keywordMode_ = on;
    return *this;
  }
  // Version 3 tables have no pair section.
  LexerTableBuilder& Version(int version) {
    version_ = version;
    return *this;
  }

  std::vector<int> Build() const {
    std::vector<int> table{version_};
    table.insert(table.end(), std::begin(kLexerTableFixedBlock), std::end(kLexerTableFixedBlock));
    table.push_back(0);
    table.push_back(keywordMode_ ? 1 : 0);
    table.push_back(static_cast<int>(tokens_.size()));
    for (size_t i = 0; i < tokens_.size(); ++i) {
      table.push_back(static_cast<int>(i));
      table.insert(table.end(), tokens_[i].ints.begin(), tokens_[i].ints.end());
    }
    table.push_back(0);
    table.push_back(0);
    table.push_back(static_cast<int>(ignore_.size()));
    table.insert(table.end(), ignore_.begin(), ignore_.end());
    if (version_ >= 4) {
      table.push_back(static_cast<int>(pairs_.size()));
      for (const auto& [token, charSet] : pairs_) {
        table.push_back(token);
        table.push_back(charSet);
      }
    }
    return table;
  }

 private:
  std::vector<TokenSpec> tokens_;
  std::vector<int> ignore_;
  std::vector<std::pair<int, int>> pairs_;
  bool keywordMode_ = false;
  int version_ = kLexerTableVersion;
};

// One cell of a row under construction: a shift on the token, optionally with
// a reduce alternative (a GLR chain).
struct CellSpec {
  int token;
  int target = 0;
  bool withAlternative = false;
};

// A row whose token section holds one shift cell per spec, in the given order
// (the compressed layout), with no rule cells. The error-token and %text-token
// cell indexes are found from the given token indexes.
inline std::unique_ptr<DfaRow> MakeRow(const std::vector<CellSpec>& cells, int errorToken = -1, int textToken = -1) {
  auto row = std::make_unique<DfaRow>(static_cast<int>(cells.size()), 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    auto* cell = new DfaCell(cells[i].token, cells[i].target);
    if (cells[i].withAlternative) {
      cell->SetNextAlternative(new DfaCell(cells[i].token, 0, 1, 1, u""));
    }
    cell->SetCellIndex(static_cast<int>(i));
    row->SetAt(static_cast<int>(i), cell, true);
  }
  row->UpdateSpecTokenCellIndexes(errorToken, textToken);
  row->UpdateGlrCellsFlag();
  return row;
}

// A row with a shift cell for each of the tokens, in order.
inline std::unique_ptr<DfaRow> MakeRowForTokens(std::initializer_list<int> tokens, int errorToken = -1,
                                                int textToken = -1) {
  std::vector<CellSpec> cells;
  for (int token : tokens) {
    cells.push_back(CellSpec{token});
  }
  return MakeRow(cells, errorToken, textToken);
}

// One action of a parse-table cell in the stored layout.
struct ActionSpec {
  int kind = DfaCell::kError;
  int token = -1;
  int target = 0;      // shift and goto
  int production = 0;  // reduce and accept
  int length = 0;
  int rule = 0;
};
inline ActionSpec Shift(int token, int target) { return ActionSpec{DfaCell::kShift, token, target, 0, 0, 0}; }
inline ActionSpec Reduce(int token, int production, int length, int rule) {
  return ActionSpec{DfaCell::kReduce, token, 0, production, length, rule};
}
inline ActionSpec Accept(int token, int production, int length, int rule) {
  return ActionSpec{DfaCell::kAccept, token, 0, production, length, rule};
}

// A parse table written as the stored int array. Symbols follow the
// system's numbering: tokens 0 .. T0-1, then the start rule T0 and the other
// rules. Actions given for one token of a row form a GLR chain in the order
// given.
class DfaTableBuilder {
 public:
  // ruleCount includes the start rule.
  DfaTableBuilder(int tokenCount, int ruleCount) : tokenCount_(tokenCount), ruleCount_(ruleCount) {}

  int AddRow() {
    rows_.emplace_back();
    return static_cast<int>(rows_.size()) - 1;
  }
  // Makes sure rows 0 .. n - 1 exist.
  DfaTableBuilder& Rows(int n) {
    while (static_cast<int>(rows_.size()) < n) {
      AddRow();
    }
    return *this;
  }
  DfaTableBuilder& Action(int row, const ActionSpec& action) {
    Rows(row + 1);
    rows_[static_cast<size_t>(row)].actions[action.token].push_back(action);
    return *this;
  }
  DfaTableBuilder& Goto(int row, int rule, int target) {
    Rows(row + 1);
    rows_[static_cast<size_t>(row)].gotos[rule] = target;
    return *this;
  }
  DfaTableBuilder& Resolve(int depth) {
    resolve_ = depth;
    return *this;
  }
  // Tables before version 4 have no alternative chains: each cell is written
  // without its link word (only the first action of a chain is kept).
  DfaTableBuilder& Version(int version) {
    version_ = version;
    return *this;
  }

  // Compressed rows as the table builder leaves them, or the uncompressed
  // layout (every token and rule cell).
  std::vector<int> Build(bool compressed = true) const {
    const bool chains = version_ >= 4;
    std::vector<int> ints{version_};
    ints.insert(ints.end(), std::begin(kDfaTableFixedBlock), std::end(kDfaTableFixedBlock));
    ints.push_back(0);
    ints.push_back(resolve_);
    ints.push_back(static_cast<int>(rows_.size()));
    for (size_t r = 0; r < rows_.size(); ++r) {
      const RowSpec& row = rows_[r];
      std::vector<std::vector<ActionSpec>> cells;
      int tokenCells = 0;
      for (int t = 0; t < tokenCount_; ++t) {
        auto found = row.actions.find(t);
        if (found != row.actions.end()) {
          cells.push_back(found->second);
          ++tokenCells;
        } else if (!compressed) {
          cells.push_back({});
          ++tokenCells;
        }
      }
      // Tokens beyond the token count (tests of mismatched tables) go last.
      for (const auto& [token, chain] : row.actions) {
        if (token >= tokenCount_ || token < 0) {
          cells.push_back(chain);
          ++tokenCells;
        }
      }
      int ruleCells = 0;
      if (!compressed || !row.gotos.empty()) {
        for (int s = tokenCount_ + (compressed ? 1 : 0); s < tokenCount_ + ruleCount_; ++s) {
          auto found = row.gotos.find(s);
          cells.push_back(found != row.gotos.end() ? std::vector<ActionSpec>{Shift(s, found->second)}
                                                   : std::vector<ActionSpec>{});
          ++ruleCells;
        }
      }
      ints.insert(ints.end(), {compressed ? 1 : 0, tokenCells, tokenCount_, ruleCells, 0, static_cast<int>(r)});
      for (const auto& chain : cells) {
        if (chain.empty()) {
          ints.push_back(0);
          if (chains) {
            ints.push_back(0);
          }
          continue;
        }
        for (size_t i = 0; i < (chains ? chain.size() : 1); ++i) {
          const ActionSpec& a = chain[i];
          ints.push_back(a.kind);
          if (a.kind == DfaCell::kShift) {
            ints.insert(ints.end(), {a.token, a.target});
          } else if (a.kind == DfaCell::kReduce || a.kind == DfaCell::kAccept) {
            ints.insert(ints.end(), {a.token, a.production, a.length, a.rule});
          }
          if (chains) {
            ints.push_back(i + 1 < chain.size() ? 1 : 0);
          }
        }
      }
    }
    return ints;
  }

  // The table read back from Build.
  std::unique_ptr<DfaTable> MakeTable(bool compressed = true) const {
    const std::vector<int> ints = Build(compressed);
    auto table = std::make_unique<DfaTable>();
    if (table->Init(ints.data(), static_cast<int>(ints.size())) != static_cast<int>(ints.size())) {
      return nullptr;
    }
    return table;
  }

 private:
  struct RowSpec {
    std::map<int, std::vector<ActionSpec>> actions;
    std::map<int, int> gotos;
  };
  int tokenCount_;
  int ruleCount_;
  int resolve_ = 0;
  int version_ = kDfaTableVersion;
  std::vector<RowSpec> rows_;
};

}  // namespace TARVO_KERNEL_NS::kerneltest
