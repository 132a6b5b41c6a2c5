// One token expression through the expression parser. An accepted expression
// gives a token tree that stores as a lexer table holds it; a refused one
// gives no tree, leaves the caller's token list empty, and either queues an
// error (a semantic fault) or places its syntax error inside the expression.
#include <string>
#include <vector>

#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/tokens/LexExpParser.h"
#include "fuzz/FuzzSupport.h"

using namespace tarvolex;

namespace {

// Where the expression stands in its imagined grammar file.
constexpr int kOffset = 100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string expression = fuzz::TextOf(data, size);
  const int length = static_cast<int>(expression.size());
  CTokenArray list;
  {
    CLexExpParser parser;
    parser.SetText(expression.c_str());
    parser.SetExpressionCoord(ItemCoord(kOffset, 5, 10, length));
    parser.SetTokenList(&list);
    if (parser.Parse()) {
      FUZZ_CHECK(parser.GetResult() != nullptr, "an accepted expression has a token");
      FUZZ_CHECK(!parser.SemanticErrorDetected(), "an accepted expression has no semantic error");
      std::vector<int> stored;
      parser.GetResult()->Store(stored);
      FUZZ_CHECK(!stored.empty(), "an accepted expression stores");
    } else {
      FUZZ_CHECK(parser.GetResult() == nullptr, "a refused expression has no token");
      FUZZ_CHECK(list.GetCount() == 0, "a refused expression leaves the token list empty");
      if (parser.SemanticErrorDetected()) {
        FUZZ_CHECK(!MessageQueue::NoCriticalErrors(), "a semantic error is queued");
      } else {
        const ItemCoord& at = parser.GetSyntaxErrorCoord();
        FUZZ_CHECK(at.offset >= kOffset && at.offset <= kOffset + length, "a syntax error lies inside the expression");
      }
    }
  }
  FUZZ_CHECK(list.GetCount() == 0, "a result never detached leaves the token list again");
  MessageQueue::Cleanup();
  return 0;
}
