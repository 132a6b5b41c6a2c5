// Test-only helpers for feeding damaged tables to the kernel: a seeded
// mutator of stored int tables, exact-length copies (so the address
// sanitizer sees any read past the end), and the bounded parser of
// BoundedParser.h.
#pragma once

#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "engine/kernel/testing/BoundedParser.h"

namespace TARVO_KERNEL_NS::kerneltest {

// Random edits of a stored table: single ints set to values a reader must
// check (0, -1, the extremes, small offsets of the old value), truncation,
// and ranges deleted, duplicated or swapped.
class TableMutator {
 public:
  explicit TableMutator(unsigned seed) : random_(seed) {}

  std::vector<int> Mutate(std::vector<int> ints) {
    const int edits = 1 + Below(3);
    for (int i = 0; i < edits && !ints.empty(); ++i) {
      const int size = static_cast<int>(ints.size());
      const int at = Below(size);
      const int span = 1 + Below(std::min(12, size - at));
      switch (Below(8)) {
        case 0:
        case 1:
        case 2:
          ints[static_cast<size_t>(at)] = NewValue(ints[static_cast<size_t>(at)]);
          break;
        case 3:
          ints.resize(static_cast<size_t>(at));
          break;
        case 4:
          ints.erase(ints.begin() + at, ints.begin() + at + span);
          break;
        case 5: {
          const std::vector<int> copy(ints.begin() + at, ints.begin() + at + span);
          const int where = Below(size + 1);
          ints.insert(ints.begin() + where, copy.begin(), copy.end());
          break;
        }
        default: {
          // Two ranges of the same length exchange places.
          const int other = Below(size - span + 1);
          if (other + span <= at || at + span <= other) {
            std::swap_ranges(ints.begin() + at, ints.begin() + at + span, ints.begin() + other);
          }
          break;
        }
      }
    }
    return ints;
  }

  int Below(int bound) { return bound <= 0 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(random_); }

 private:
  int NewValue(int old) {
    switch (Below(9)) {
      case 0: return 0;
      case 1: return -1;
      case 2: return INT_MAX;
      case 3: return INT_MIN;
      case 4: return 1 << (16 + Below(15));
      case 5: return old == INT_MAX ? old - 1 : old + 1;
      case 6: return old == INT_MIN ? old + 1 : old - 1;
      case 7: {
        const long long moved = static_cast<long long>(old) + Below(9) - 4;
        return static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX));
      }
      default: return Below(40);
    }
  }

  std::mt19937 random_;
};

// The array in a heap buffer of exactly its length.
inline std::unique_ptr<int[]> ExactCopy(std::span<const int> ints) {
  auto buffer = std::make_unique<int[]>(ints.empty() ? 1 : ints.size());
  std::copy(ints.begin(), ints.end(), buffer.get());
  return buffer;
}

// Mutates the lexer table, the parse table or both (chosen at random) and loads
// them into the parser, each from a buffer of its exact length. A refused table
// must leave its object empty. True when both tables were read.
inline bool LoadMutatedTables(TableMutator& mutator, const std::vector<int>& lexer, const std::vector<int>& dfa,
                              BoundedParser& parser) {
  const int which = mutator.Below(3);
  const std::vector<int> lexerInts = which == 1 ? lexer : mutator.Mutate(lexer);
  const std::vector<int> dfaInts = which == 0 ? dfa : mutator.Mutate(dfa);
  const auto lexerBuffer = ExactCopy(lexerInts);
  const auto dfaBuffer = ExactCopy(dfaInts);
  const bool lexerRead = parser.InitLexer(lexerBuffer.get(), static_cast<int>(lexerInts.size()));
  const bool tableRead = parser.InitDfaTable(dfaBuffer.get(), static_cast<int>(dfaInts.size()));
  if (!lexerRead) {
    EXPECT_EQ(parser.GetLexer()->GetTokenCount(), 0);
    EXPECT_TRUE(parser.GetLexer()->GetIgnoreTokens().empty());
  }
  if (!tableRead) {
    EXPECT_EQ(parser.GetDfaTable()->GetCount(), 0);
  }
  return lexerRead && tableRead;
}

}  // namespace TARVO_KERNEL_NS::kerneltest
