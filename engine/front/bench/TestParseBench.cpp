// Test-parse speed: the calculator language over about 1 MB of text, parsed
// by the facade's test parser (its thread, events and tree, no wait points)
// and by the kernel's driver alone on the same tables. Prints tokens/s of
// both and their ratio; not a test.
//
//   test_parse_bench [megabytes] [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/front/GParser.h"
#include "engine/front/bench/BenchFacade.h"

#ifndef TARVO_SOURCE_DIR
// Without a definition from the build, the grammar paths are relative to the working directory.
#define TARVO_SOURCE_DIR "."
#endif

namespace {

using namespace tarvolex;
using Clock = std::chrono::steady_clock;

std::u16string ReadFile(const std::string& relativePath) {
  std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return FromUtf8(buffer.str());
}

// The stored ints back from a table image.
std::vector<int> Ints(const std::u16string& image) {
  std::vector<int> values;
  const std::string text = ToUtf8(image);
  const char* p = text.c_str();
  while (*p != '\0') {
    char* end = nullptr;
    // strtol stops at the first character after the number and leaves end there, so "12,-3\n4"
    // gives 12, -3 and 4.
    values.push_back(static_cast<int>(std::strtol(p, &end, 10)));
    p = end;
    while (*p == ',' || *p == '\n') ++p;
  }
  return values;
}

// The kernel's driver with nothing on top but a token count.
class CountingParser : public ParserBase {
 public:
  void OnAcceptToken(int, const TextInfo&) override { ++tokens; }
  long tokens = 0;
};

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  const double megabytes = argc > 1 ? std::atof(argv[1]) : 1.0;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

  BenchFacade facade;
  const std::u16string grammar = ReadFile("engine/grammar/tests/grammars/Calculator.grm");
  if (!facade.SetGrammar(grammar.c_str()) || !facade.WaitBuilt()) {
    std::fprintf(stderr, "the calculator grammar did not build\n");
    return 1;
  }
  const std::u16string sample = ReadFile("engine/grammar/tests/grammars/Calculator.input.txt");
  std::u16string text;
  // Counts UTF-16 units, not bytes: 1.0 asks for 1048576 units, about 2 MB in memory. Whole
  // samples are appended, so the text may run past this size.
  const size_t wanted = static_cast<size_t>(megabytes * 1024 * 1024);
  while (text.size() < wanted) text += sample;

  CountingParser kernel;
  // The kernel gets the tables the facade has just built, so the two timings differ only in what
  // runs on top of them. Both vectors live until main returns, past the last parse.
  const std::vector<int> lexer = Ints(facade.GetLexerImage());
  const std::vector<int> table = Ints(facade.GetDfaTableImage());
  if (!kernel.InitLexer(lexer.data(), static_cast<int>(lexer.size())) ||
      !kernel.InitDfaTable(table.data(), static_cast<int>(table.size()))) {
    std::fprintf(stderr, "the stored tables did not load\n");
    return 1;
  }
  kernel.SetText(text.c_str());

  // No action may pause the parser: nothing here would resume it, and WaitParsed would not return.
  for (int action = GParser::kTokenRead; action <= GParser::kTokenConflict; ++action)
    facade.SetWaitOnAction(static_cast<GParser::ParserAction>(action), false);

  double bestKernel = 1e30;
  double bestFacade = 1e30;
  long tokens = 0;
  for (int round = 0; round < rounds; ++round) {
    kernel.tokens = 0;
    auto t0 = Clock::now();
    const bool kernelAccepted = kernel.Parse();
    auto t1 = Clock::now();
    tokens = kernel.tokens;
    // The fastest round is kept, as the one least disturbed by other load on the machine.
    bestKernel = std::min(bestKernel, Seconds(t0, t1));

    // Resetting, dropping the previous round's tree and adding a new root stay outside the timed
    // span. Without the clearing, trees would pile up from round to round.
    facade.ResetTextParser();
    facade.ClearAllTextParserTreeRoots();
    facade.SetParserText(text.c_str());
    facade.SetParserUnicodeText(text.c_str());
    facade.AddTextParserTreeRoot(u"bench.txt", CGuid());
    // The span runs from before ParseText to the completion signal, so it includes handing over to
    // the parse thread and waking this one.
    auto t2 = Clock::now();
    facade.ParseText();
    const bool facadeAccepted = facade.WaitParsed();
    auto t3 = Clock::now();
    bestFacade = std::min(bestFacade, Seconds(t2, t3));
    // A rejected text may end early and give a time that says nothing about the full length, so
    // the run stops instead of printing it.
    if (!kernelAccepted || !facadeAccepted) {
      std::fprintf(stderr, "the text was not accepted (kernel %d, test parser %d)\n", kernelAccepted,
                   facadeAccepted);
      return 1;
    }
  }
  // Nothing clears the tree after the loop, so this is the last round's. The count printed below
  // leaves out the root itself.
  const ParserTreeNode* root = facade.GetTextParserTreeTop();
  std::printf("text: %zu characters, %ld tokens, tree of %d nodes; best of %d rounds\n", text.size(), tokens,
              root ? root->GetSubNodesCount() : 0, rounds);
  // The token count comes from the kernel's run and serves both lines, since both parse the same
  // text.
  std::printf("%-28s %10.1f ms %12.0f tokens/s\n", "kernel driver", bestKernel * 1000, tokens / bestKernel);
  std::printf("%-28s %10.1f ms %12.0f tokens/s\n", "test parser (thread, tree)", bestFacade * 1000,
              tokens / bestFacade);
  // The budget is only printed; going over it does not change the exit code.
  std::printf("test parser / kernel time: %.2f (budget 2.00)\n", bestFacade / bestKernel);
  return 0;
}
