// Compiles the sample grammar files end to end, in LALR(1) and in LR(1), and
// prints the time of each phase: read, check, automaton, parse table, lexer.
//
//   grammar_compile_bench [repeat] [grammar file...]
//
// Without files it compiles the samples under engine/grammar/tests/grammars
// and the grammar language itself.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/grammar/CompilePipeline.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/tokens/LexerExt.h"

#ifndef TARVO_SOURCE_DIR
#define TARVO_SOURCE_DIR "."
#endif

namespace {

using namespace tarvolex;
using Clock = std::chrono::steady_clock;

struct PhaseTimes {
  double read = 0, check = 0, automaton = 0, table = 0, lexer = 0;
  size_t states = 0;
  size_t productions = 0;
  size_t messages = 0;
  bool ok = false;
};

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The stages of the compile pipeline, timed one by one; the parsing model is
// forced after reading. Like the facade's table building, the table and the
// lexer are built even when the automaton build stopped (its table is empty).
PhaseTimes TimeStages(const std::u16string& text, PARSING_MODEL model) {
  PhaseTimes times;
  MessageQueue::Cleanup();
  CompilePipeline pipeline;
  // The limits a user raised in the registry hold here too (read, never written back).
  pipeline.GetBuilder().GetContext().SetDfaNodeLimits(false);
  auto t0 = Clock::now();
  const bool read = pipeline.Read(text.c_str());
  auto t1 = Clock::now();
  times.read = Milliseconds(t0, t1);
  if (!read) return times;

  Grammar& grammar = pipeline.GetGrammar();
  auto* directive = new PragmaDirective;
  directive->Name() = u"alg";
  directive->Parameters().Add(CoordString(model == LR1 ? u"lr1" : u"lalr1"));
  grammar.GetPragmaDirectives().push_back(directive);
  const bool checked = pipeline.Check();
  auto t2 = Clock::now();
  times.check = Milliseconds(t1, t2);
  if (!checked) return times;

  (void)pipeline.BuildAutomaton();
  auto t3 = Clock::now();
  times.automaton = Milliseconds(t2, t3);
  times.states = pipeline.GetBuilder().Nodes().size();
  times.productions = grammar.GetProductions().size();

  DfaTable table;
  const bool filled = pipeline.FillTable(&table);
  auto t4 = Clock::now();
  times.table = Milliseconds(t3, t4);

  LexerExt lexer;
  const bool lexed = pipeline.BuildLexer(&lexer);
  auto t5 = Clock::now();
  times.lexer = Milliseconds(t4, t5);
  times.messages = MessageQueue::Messages().size();
  times.ok = filled && lexed;
  return times;
}

bool ReadFile(const std::string& path, std::u16string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = FromUtf8(buffer.str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 5;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const int value = std::atoi(argv[i]);
    if (value > 0 && files.empty() && i == 1)
      repeat = value;
    else
      files.push_back(argv[i]);
  }
  if (files.empty()) {
    const std::string root = TARVO_SOURCE_DIR;
    for (const char* name : {"engine/grammar/reader/GrammarLanguage.grm", "engine/grammar/tests/grammars/Calculator.grm",
                             "engine/grammar/tests/grammars/Json.grm", "engine/grammar/tests/grammars/MiniC.grm"})
      files.push_back(root + "/" + name);
  }

  std::printf("%-20s %-6s %6s %7s %9s %9s %9s %9s %9s %9s\n", "grammar", "model", "prods", "states", "read ms",
              "check ms", "dfa ms", "table ms", "lexer ms", "total ms");
  int status = 0;
  for (const std::string& file : files) {
    std::u16string text;
    if (!ReadFile(file, text)) {
      std::fprintf(stderr, "cannot read %s\n", file.c_str());
      status = 1;
      continue;
    }
    const std::string name = file.substr(file.find_last_of('/') + 1);
    for (PARSING_MODEL model : {LALR1, LR1}) {
      PhaseTimes best;
      double bestTotal = 1e300;
      for (int r = 0; r < repeat; ++r) {
        const PhaseTimes times = TimeStages(text, model);
        const double total = times.read + times.check + times.automaton + times.table + times.lexer;
        if (total < bestTotal) {
          bestTotal = total;
          best = times;
        }
      }
      if (!best.ok) {
        std::fprintf(stderr, "%s did not compile\n", name.c_str());
        status = 1;
      }
      std::printf("%-20s %-6s %6zu %7zu %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f\n", name.c_str(),
                  model == LR1 ? "LR1" : "LALR1", best.productions, best.states, best.read, best.check,
                  best.automaton, best.table, best.lexer, bestTotal);
    }
  }
  MessageQueue::Cleanup();
  return status;
}
