// Compiles the real grammars of the shared benchmark folder side by side with
// GNU Bison and prints, per grammar and model, the whole-process time and peak
// memory of both and their ratios; then the time per state of a generated
// grammar family that doubles in size. Not a test: it only prints.
//
//   bison_compare_bench [repeat] [--cpu-limit seconds] [--memory-limit MiB] [grammar folder]
//
// Each compile runs as a process of its own (this program started again with
// --compile), so its peak resident memory is its own, as Bison's is. The
// folder defaults to ../shared/bench/grammars beside the repository, or
// TARVO_BENCH_GRAMMARS. Without bison on the PATH its columns stay empty.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/RegOperations.h"
#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/automaton/DfaBuildContext.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/tokens/LexerExt.h"

#ifndef TARVO_SOURCE_DIR
#define TARVO_SOURCE_DIR "."
#endif

namespace {

using namespace tarvolex;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// CPU seconds and address space a single compile may take (ours or Bison's):
// zetasql in canonical LR(1) has hundreds of thousands of states, more than a
// benchmark run on a shared machine should spend.
int g_cpuLimitSeconds = 60;
long g_memoryLimitMiB = 4096;

struct Run {
  bool ok = false;
  bool limited = false;  // stopped at the CPU limit
  double seconds = 0;
  double peakMiB = 0;
  std::string output;  // what the child printed
};

// Runs argv as a child process, its standard output captured; the best time of
// repeat runs, with that run's peak resident memory.
Run RunChild(const std::vector<std::string>& argv, int repeat) {
  Run best;
  for (int r = 0; r < repeat; ++r) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return best;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return best;
    if (pid == 0) {
      dup2(pipeFds[1], STDOUT_FILENO);
      close(pipeFds[0]);
      close(pipeFds[1]);
      const rlimit limit{static_cast<rlim_t>(g_cpuLimitSeconds), static_cast<rlim_t>(g_cpuLimitSeconds)};
      setrlimit(RLIMIT_CPU, &limit);
      const auto bytes = static_cast<rlim_t>(g_memoryLimitMiB) * 1024 * 1024;
      const rlimit memory{bytes, bytes};
      setrlimit(RLIMIT_AS, &memory);
      std::vector<char*> args;
      for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
      best.ok = false;
      // Out of time (SIGXCPU) or out of memory (a failed allocation ends a compile with SIGABRT).
      best.limited = WIFSIGNALED(status);
      best.output = output;
      return best;
    }
    if (!best.ok || seconds < best.seconds) {
      best.ok = true;
      best.seconds = seconds;
      best.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
      best.output = output;
    }
  }
  return best;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The child's work: read, check, automaton, parse table and lexer, both stored
// as int arrays, as the engine does for a build. Prints the state count.
int CompileInThisProcess(const fs::path& path, bool lr1) {
  // A pragma before the first line's text leaves every line number as it is.
  const std::u16string text = (lr1 ? u"%pragma alg(lr1); " : u"%pragma alg(lalr1); ") + FromUtf8(ReadText(path));
  CYaccParser compiler;
  // The limits the parent raised in its private hive (read as the engine reads them).
  compiler.SetDfaTableLimits();
  compiler.SetText(text.c_str());
  if (!compiler.Parse()) return 1;
  LexerExt lexer;
  DfaTable table;
  if (!compiler.InitLexer(&lexer) || !compiler.InitDfaTable(&table)) return 1;
  if (compiler.GetBuildStatus() != DFA_BUILD_FINISHED) return 1;
  std::vector<int> lexerInts;
  std::vector<int> tableInts;
  lexer.Store(lexerInts);
  table.Store(tableInts);
  std::printf("%zu\n", compiler.Nodes().size());
  return 0;
}

// A family member of about the given number of productions: statements of
// their own keyword each, with an expression grammar and blocks of nested
// statements, so states, tokens and rules all grow with the size while each
// state stays of the same size.
std::string GeneratedGrammar(int productions) {
  const int kinds = std::max(1, (productions - 10) / 4);
  std::ostringstream text;
  text << "%tokens\n'id' ID;\n'\\+' PLUS;\n'\\(' LP;\n'\\)' RP;\n'\\{' LB;\n'\\}' RB;\n';' SEMI;\n',' COMMA;\n";
  for (int i = 0; i < kinds; ++i) text << "'kw" << i << "' K" << i << ";\n";
  text << "%rules prog\nprog : stmts ;\nstmts : stmt | stmts stmt ;\nstmt : s0";
  for (int i = 1; i < kinds; ++i) text << "\n  | s" << i;
  text << " ;\n";
  for (int i = 0; i < kinds; ++i) {
    text << 's' << i << " : K" << i << " e SEMI\n  | K" << i << " e COMMA e SEMI\n  | K" << i << " LP e RP block ;\n";
  }
  text << "block : LB stmts RB | LB RB ;\ne : e PLUS t | t ;\nt : ID | LP e RP ;\n";
  return text.str();
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

bool OnPath(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--compile") {
    return CompileInThisProcess(argv[2], std::string(argv[3]) == "lr1");
  }

  int repeat = 3;
  fs::path folder = fs::path(TARVO_SOURCE_DIR) / ".." / "shared" / "bench" / "grammars";
  if (const char* named = std::getenv("TARVO_BENCH_GRAMMARS")) folder = named;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--cpu-limit" && i + 1 < argc) {
      g_cpuLimitSeconds = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    if (std::string(argv[i]) == "--memory-limit" && i + 1 < argc) {
      g_memoryLimitMiB = std::max(64L, std::atol(argv[++i]));
      continue;
    }
    const int value = std::atoi(argv[i]);
    if (value > 0)
      repeat = value;
    else
      folder = argv[i];
  }

  // A private machine hive with the state limit raised for the large grammars.
  std::string scratchPattern = (fs::temp_directory_path() / "tarvo-bison-bench-XXXXXX").string();
  if (mkdtemp(scratchPattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path scratch = scratchPattern;
  setenv("TARVOLEX_REGISTRY_DIR", scratch.c_str(), 1);
  CRegOperations(platform::HKEY_LOCAL_MACHINE, kDfaLimitsKey).WriteDword(kMaxDfaNodeCountValue, 1000000);

  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const bool haveBison = OnPath("bison");
  const std::string bisonOut = (scratch / "out.c").string();
  int status = 0;

  std::vector<fs::path> grammars;
  if (fs::is_directory(folder)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".grm") grammars.push_back(entry.path());
  } else {
    std::fprintf(stderr, "no benchmark grammars at %s\n", folder.c_str());
  }
  std::sort(grammars.begin(), grammars.end());

  std::printf("whole process, best of %d, at most %d CPU s and %ld MiB each; time in s, peak memory in MiB%s\n",
              repeat, g_cpuLimitSeconds, g_memoryLimitMiB, haveBison ? "" : " (bison not found)");
  std::printf("%-12s %-7s %7s %8s %8s %8s %8s %8s %8s\n", "grammar", "model", "states", "ours s", "ours MiB",
              "bison s", "bison MiB", "time x", "mem x");
  for (const fs::path& grammar : grammars) {
    const fs::path bisonFile = fs::path(grammar).replace_extension(".y");
    for (const bool lr1 : {false, true}) {
      const Run ours = RunChild({self, "--compile", grammar.string(), lr1 ? "lr1" : "lalr1"}, repeat);
      Run bison;
      if (haveBison && fs::exists(bisonFile)) {
        std::vector<std::string> command = {"bison", "-Wnone", "-o", bisonOut};
        if (lr1) command.push_back("-Dlr.type=canonical-lr");
        command.push_back(bisonFile.string());
        bison = RunChild(command, repeat);
      }
      if (!ours.ok && !ours.limited) status = 1;
      const std::string states =
          ours.ok ? ours.output.substr(0, ours.output.find('\n')) : (ours.limited ? "limit" : "failed");
      std::printf("%-12s %-7s %7s %8s %8s %8s %8s %8s %8s\n", grammar.stem().c_str(), lr1 ? "LR1" : "LALR1",
                  states.c_str(), ours.ok ? Fixed(ours.seconds, 3).c_str() : "-",
                  ours.ok ? Fixed(ours.peakMiB, 1).c_str() : "-",
                  bison.ok ? Fixed(bison.seconds, 3).c_str() : (bison.limited ? "limit" : "-"),
                  bison.ok ? Fixed(bison.peakMiB, 1).c_str() : "-",
                  ours.ok && bison.ok ? Fixed(ours.seconds / bison.seconds, 2).c_str() : "-",
                  ours.ok && bison.ok ? Fixed(ours.peakMiB / bison.peakMiB, 2).c_str() : "-");
      std::fflush(stdout);
    }
  }

  std::printf("\ngenerated family, whole process, best of %d\n", repeat);
  std::printf("%-7s %6s %7s %8s %8s %8s %10s %12s\n", "model", "prods", "states", "symbols", "s", "MiB",
              "us/state", "ns/(st*sym)");
  for (const bool lr1 : {false, true}) {
    for (int productions = 250; productions <= 8000; productions *= 2) {
      const fs::path file = scratch / ("family-" + std::to_string(productions) + ".grm");
      std::ofstream(file, std::ios::binary) << GeneratedGrammar(productions);
      const int kinds = std::max(1, (productions - 10) / 4);
      const int symbols = (kinds + 9) + (kinds + 7);  // tokens with _EOF_, rules with the start rule
      const Run ours = RunChild({self, "--compile", file.string(), lr1 ? "lr1" : "lalr1"}, repeat);
      if (!ours.ok) {
        std::printf("%-7s %6d %s\n", lr1 ? "LR1" : "LALR1", productions, ours.limited ? "limit" : "failed");
        if (!ours.limited) status = 1;
        continue;
      }
      const double states = std::atof(ours.output.c_str());
      std::printf("%-7s %6d %7.0f %8d %8.3f %8.1f %10.2f %12.3f\n", lr1 ? "LR1" : "LALR1", productions, states,
                  symbols, ours.seconds, ours.peakMiB, ours.seconds * 1e6 / states,
                  ours.seconds * 1e9 / (states * symbols));
      std::fflush(stdout);
    }
  }

  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return status;
}
