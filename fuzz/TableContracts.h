// The stored-table contracts the table targets and the grammar target check:
// a refused table leaves its object empty; an accepted one stores to ints the
// reader takes whole and stores again unchanged.
#pragma once

#include <vector>

#include "engine/kernel/Kernel16.h"
#include "fuzz/FuzzSupport.h"

namespace tarvolex::fuzz {

inline bool LexerIsEmpty(const Lexer& lexer) {
  return lexer.GetTokenCount() == 0 && lexer.GetIgnoreTokens().empty() && lexer.GetErrorTokenIndex() == -1 &&
         lexer.GetTextTokenIndex() == -1 && lexer.GetEndOfFileTokenIndex() == -1 && lexer.GetAnalyser(0) == nullptr;
}

inline bool TableIsEmpty(const DfaTable& table) { return table.GetCount() == 0 && !table.ContainsGlrCells(); }

// Reads the ints into the object and checks the contract; true when accepted.
template <typename Reader>
bool ReadStored(Reader& reader, const std::vector<int>& ints, bool (*isEmpty)(const Reader&)) {
  const auto buffer = ExactCopy(ints);
  const int read = reader.Init(buffer.get(), static_cast<int>(ints.size()));
  FUZZ_CHECK(read >= 0 && read <= static_cast<int>(ints.size()), "a reader reads within the given length");
  if (read == 0) {
    FUZZ_CHECK(isEmpty(reader), "a refused table leaves the object empty");
    return false;
  }
  return true;
}

// Stores an accepted object, reads the stored ints into a fresh one and stores
// that again: the reader must take every int and the two stored forms agree.
template <typename Reader>
std::vector<int> CheckStoresBack(const Reader& reader) {
  std::vector<int> stored;
  reader.Store(stored);
  Reader again;
  const auto buffer = ExactCopy(stored);
  FUZZ_CHECK(again.Init(buffer.get(), static_cast<int>(stored.size())) == static_cast<int>(stored.size()),
             "a stored table reads back whole");
  std::vector<int> storedAgain;
  again.Store(storedAgain);
  FUZZ_CHECK(storedAgain == stored, "a stored table stores back to the same ints");
  return stored;
}

}  // namespace tarvolex::fuzz
