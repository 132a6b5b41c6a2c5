// Stored parse tables through the table reader, then a short parse. Within the
// given length, a refused table leaves the table empty; an accepted one stores
// to ints that read back whole and store again unchanged, and parses over it
// with the lexer of a built-in language end by themselves or right after the
// stop request.
//
// The input's first byte chooses the built-in language whose lexer and texts
// go with the table; the rest is the table, four bytes per int.
#include <vector>

#include "engine/kernel/testing/BoundedParser.h"
#include "fuzz/BuiltinLanguages.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/TableContracts.h"

using namespace tarvolex;

namespace {

constexpr int kParseStepBound = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& languages = fuzz::BuiltinLanguages();
  const fuzz::BuiltinLanguage& language = languages[data[0] % languages.size()];
  const std::vector<int> ints = fuzz::IntsOf(data + 1, size - 1);
  DfaTable table;
  if (!fuzz::ReadStored(table, ints, fuzz::TableIsEmpty)) return 0;
  (void)fuzz::CheckStoresBack(table);

  kerneltest::BoundedParser parser(kParseStepBound);
  FUZZ_CHECK(parser.InitLexer(language.lexer.data(), static_cast<int>(language.lexer.size())), "built-in lexer reads");
  const auto buffer = fuzz::ExactCopy(ints);
  FUZZ_CHECK(parser.InitDfaTable(buffer.get(), static_cast<int>(ints.size())), "an accepted table is accepted again");
  for (const std::u16string& text : language.texts) {
    parser.StartText();
    parser.SetText(text.c_str());
    (void)parser.Parse();
    FUZZ_CHECK(parser.EndedPromptly(), "a parse ends right after the stop request");
  }
  return 0;
}
