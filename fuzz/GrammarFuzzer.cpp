// Grammar text through the compiler entry. A refused grammar queues an error;
// an accepted one gives a lexer and a parse table that store back to the same
// ints, and a short parse over them ends by itself or right after the stop.
//
// The input is the grammar text; a form feed may follow it with a text for
// the short parse (the seeds pair each sample grammar with its sample input).
#include <string>
#include <vector>

#include "engine/base/CodePages.h"
#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/tokens/LexerExt.h"
#include "engine/kernel/testing/BoundedParser.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/TableContracts.h"

using namespace tarvolex;

namespace {

constexpr int kParseStepBound = 20000;

bool ErrorQueued() {
  for (const ErrMessage& message : MessageQueue::Messages())
    if (message.MsgType() == ErrMessage::kError) return true;
  return false;
}

void ParseBriefly(const std::vector<int>& lexer, const std::vector<int>& table, const std::u16string& sample) {
  kerneltest::BoundedParser parser(kParseStepBound);
  const auto lexerBuffer = fuzz::ExactCopy(lexer);
  const auto tableBuffer = fuzz::ExactCopy(table);
  FUZZ_CHECK(parser.InitLexer(lexerBuffer.get(), static_cast<int>(lexer.size())), "a built lexer reads back");
  FUZZ_CHECK(parser.InitDfaTable(tableBuffer.get(), static_cast<int>(table.size())), "a built parse table reads back");
  for (const std::u16string& text : {sample, std::u16string(u"a"), std::u16string()}) {
    parser.StartText();
    parser.SetText(text.c_str());
    (void)parser.Parse();
    FUZZ_CHECK(parser.EndedPromptly(), "a parse ends right after the stop request");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string grammarText = fuzz::TextOf(data, size);
  std::u16string sample;
  const std::size_t split = grammarText.find(u'\f');
  if (split != std::u16string::npos) {
    sample = grammarText.substr(split + 1);
    grammarText.resize(split);
  }

  CYaccParser compiler;
  compiler.SetText(grammarText.c_str());
  if (!compiler.Parse()) {
    FUZZ_CHECK(ErrorQueued(), "a refused grammar queues an error");
    MessageQueue::Cleanup();
    return 0;
  }
  LexerExt lexer;
  if (!compiler.InitLexer(&lexer)) {
    FUZZ_CHECK(ErrorQueued(), "a lexer that cannot be built queues an error");
    MessageQueue::Cleanup();
    return 0;
  }
  // The token classes' encoded characters, as the environment's code-page list asks for them.
  CPINFOEXArray codePages;
  for (int number : {1252, 1201, 866, 932}) {
    platform::CodePageInfo info;
    if (platform::GetCodePageInfo(number, info)) codePages.push_back(info);
  }
  lexer.InitEncodingTables(codePages);
  for (const platform::CodePageInfo& info : codePages) {
    const unsigned number = static_cast<unsigned>(info.codePage);
    const bool can = lexer.CanSetEncoding(number);
    FUZZ_CHECK(lexer.SetActiveEncoding(number) == can, "a lexer switches to exactly the encodings it can take");
  }
  DfaTable table;
  if (compiler.InitDfaTable(&table)) {
    const std::vector<int> lexerInts = fuzz::CheckStoresBack<Lexer>(lexer);
    const std::vector<int> tableInts = fuzz::CheckStoresBack(table);
    ParseBriefly(lexerInts, tableInts, sample);
  }
  MessageQueue::Cleanup();
  return 0;
}
