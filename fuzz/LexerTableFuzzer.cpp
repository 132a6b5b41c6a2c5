// Stored lexer tables through the lexer's reader: within the given length, a
// refused table leaves the lexer empty, an accepted one stores to ints that
// read back whole and store again unchanged. The input is the table, four
// bytes per int.
#include "fuzz/FuzzSupport.h"
#include "fuzz/TableContracts.h"

using namespace tarvolex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Lexer lexer;
  if (fuzz::ReadStored(lexer, fuzz::IntsOf(data, size), fuzz::LexerIsEmpty)) (void)fuzz::CheckStoresBack(lexer);
  return 0;
}
