// Parses about 10 MB of generated JSON with a ParserBase subclass over the
// engine-built JSON tables (lexing included, a reduce callback that builds
// nothing) and with a Bison LALR(1) parser and flex scanner for the same
// grammar, and prints MB/s, tokens/s and the ratio of both.
//
// Usage: runtime_json_bench [megabytes] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "EndToEndTables.h"
#include "ParserBase.h"

// Both counters have external linkage so that code outside this unit can count into them. They
// keep growing across parses, so main clears them before each Bison run.
long benchBisonReduces = 0;
long benchFlexTokens = 0;

int yyparse();
// Prints nothing on a syntax error; main learns of the failure from the non-zero result of
// yyparse.
void yyerror(const char*) {}
struct yy_buffer_state;
yy_buffer_state* yy_scan_bytes(const char* bytes, int length);
void yy_delete_buffer(yy_buffer_state* buffer);

namespace {

// Counts what the driver reports and attaches no data to the stack, so the timing holds no
// allocations made by a callback. The pointer-only Init forms return nothing; a refused table
// shows up later as a failed Parse.
class JsonParser : public ParserBase {
 public:
  JsonParser(const int* lexer, const int* dfa) {
    InitLexer(lexer);
    InitDfaTable(dfa);
  }
  long tokens = 0;
  long reduces = 0;

 protected:
  StackData* OnReduce(int /*production*/) override {
    ++reduces;
    return nullptr;
  }
  void OnAcceptToken(int /*token*/, const TextInfo& /*info*/) override { ++tokens; }
};

// A deterministic document of records with every kind of JSON value.
std::string MakeJson(size_t targetBytes) {
  std::string text = "[\n";
  unsigned state = 12345;
  auto next = [&state]() {
    // A linear congruential step that wraps modulo 2^32. The low bits of such a generator repeat
    // after short periods, so the low eight are dropped and the result lies in 0..65535.
    state = state * 1103515245u + 12345u;
    return (state >> 8) & 0xFFFF;
  };
  static const char* const kWords[] = {"alpha", "beta", "gamma", "delta \\\"quoted\\\"", "tab\\tand\\nline",
                                       "unicode \\u00e9\\u20AC", "slash \\/ back \\\\"};
  // The size is tested before each record, so the last one may run past the target; main therefore
  // computes the speed from the real size. A target of 0 gives an empty array.
  for (int record = 0; text.size() < targetBytes; ++record) {
    if (record) {
      text += ",\n";
    }
    text += "  {\"id\": " + std::to_string(record) + ", \"name\": \"" + kWords[next() % 7] + "\", ";
    text += "\"score\": " + std::string(next() % 2 ? "-" : "") + std::to_string(next() % 1000) + "." +
            std::to_string(next() % 100) + "e" + std::to_string(next() % 10) + ", ";
    text += "\"ok\": " + std::string(next() % 2 ? "true" : "false") + ", \"next\": null, \"tags\": [";
    const unsigned tags = next() % 5;
    for (unsigned i = 0; i < tags; ++i) {
      text += (i ? ", \"" : "\"") + std::string(kWords[next() % 3]) + "\"";
    }
    text += "], \"nested\": {\"a\": [" + std::to_string(next()) + ", " + std::to_string(next() % 7) +
            ", {}], \"b\": {\"c\": []}}}";
  }
  return text + "\n]\n";
}

struct Result {
  bool accepted = false;
  long tokens = 0;
  long reduces = 0;
  // Larger than any real run, so the first run replaces this default.
  double seconds = 1e30;
};

// Keeps the whole result of the fastest run, as the minimum is least disturbed by other load on
// the machine. Everything inside run is timed, including reading the tables for one parser and
// setting up the scan buffer for the other.
template <typename Run>
Result Best(int runs, Run run) {
  Result best;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    Result result = run();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result.seconds < best.seconds) {
      best = result;
    }
  }
  return best;
}

void Print(const char* name, const Result& result, double megabytes) {
  std::printf("%-22s %s  %9.2f MB/s  %12.0f tokens/s  (%ld tokens, %ld reduces, %.3f s)\n", name,
              result.accepted ? "accepted" : "REJECTED", megabytes / result.seconds,
              static_cast<double>(result.tokens) / result.seconds, result.tokens, result.reduces, result.seconds);
}

}  // namespace

int main(int argc, char** argv) {
  const double requested = argc > 1 ? std::atof(argv[1]) : 10.0;
  // At least one run is needed for a result; a non-numeric argument makes atoi return 0, which
  // becomes 1.
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const std::string json = MakeJson(static_cast<size_t>(requested * 1024 * 1024));
  const double megabytes = static_cast<double>(json.size()) / (1024.0 * 1024.0);
  std::printf("JSON text: %.2f MB, best of %d runs\n", megabytes, runs);

  // This entry has to be the JSON grammar, because the text and the Bison parser are JSON too.
  const EndToEndCase& tables = kEndToEndCases[0];
  const Result ours = Best(runs, [&]() {
    JsonParser parser(tables.lexer, tables.dfa);
    parser.SetText(json.c_str());
    Result result;
    result.accepted = parser.Parse();
    result.tokens = parser.tokens;
    result.reduces = parser.reduces;
    return result;
  });
  const Result bison = Best(runs, [&]() {
    benchBisonReduces = 0;
    benchFlexTokens = 0;
    // flex scans its own copy of the bytes, which must be deleted after each run or it would leak.
    yy_buffer_state* buffer = yy_scan_bytes(json.data(), static_cast<int>(json.size()));
    Result result;
    result.accepted = yyparse() == 0;
    yy_delete_buffer(buffer);
    result.tokens = benchFlexTokens;
    result.reduces = benchBisonReduces;
    return result;
  });
  Print("tarvort ParserBase", ours, megabytes);
  Print("bison + flex", bison, megabytes);
  // Both parsed the same text, so the inverse ratio of times is the ratio of speeds: 0.30 s for
  // Bison against 0.20 s here prints 1.500, meaning tarvort is faster.
  std::printf("ratio tarvort / bison+flex: %.3f (speed)\n", bison.seconds / ours.seconds);
  // The speeds compare fairly only if both parsers did the same work, so a difference in counts
  // makes the exit status 1.
  const bool same = ours.accepted == bison.accepted && ours.tokens == bison.tokens && ours.reduces == bison.reduces;
  std::printf("same results: %s\n", same ? "yes" : "NO");
  return same ? 0 : 1;
}
