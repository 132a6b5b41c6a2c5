// How test parses scale with the depth and length of the text: each case
// runs at a size and at twice that size and prints both times and their
// ratio (about 2 where the work grows linearly). Prints figures; not a test.
//
//   deep_input_bench [size]   (default 100000: nesting levels or list items)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/front/GParser.h"
#include "engine/front/bench/BenchFacade.h"

using namespace tarvolex;
using Clock = std::chrono::steady_clock;

namespace {

std::u16string Repeated(const std::u16string& piece, int count) {
  std::u16string text;
  text.reserve(piece.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

std::u16string GrammarText(const std::u16string& tokens, const std::u16string& rules) {
  return u"%tokens\n" + tokens + u"\n%rules S\n" + rules + u"\n";
}

struct Case {
  const char* name;
  std::u16string grammar;
  std::u16string (*text)(int size);
};

// Seconds for one test parse of the text, or a negative value when the
// grammar does not build.
double Parse(BenchFacade& facade, const std::u16string& text, bool& accepted) {
  facade.ResetTextParser();
  facade.ClearAllTextParserTreeRoots();
  facade.SetParserText(text.c_str());
  facade.SetParserUnicodeText(text.c_str());
  facade.AddTextParserTreeRoot(u"bench.txt", CGuid());
  const auto start = Clock::now();
  facade.ParseText();
  accepted = facade.WaitParsed();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc > 1 ? std::atoi(argv[1]) : 100'000;
  const std::u16string parentheses = u"'\\(' lp; '\\)' rp; 'x' x;";
  const Case cases[] = {
      {"nested, closed", GrammarText(parentheses, u"S : E ; E : lp E rp | x ;"),
       [](int n) { return Repeated(u"(", n) + u"x" + Repeated(u")", n); }},
      {"right-recursive list", GrammarText(u"'[ ]+' %ignore; 'a' a;", u"S : L ; L : a L | a ;"),
       [](int n) { return Repeated(u"a ", n); }},
      {"nested, error inside", GrammarText(parentheses, u"S : E ; E : lp E rp | x | %error ;"),
       [](int n) { return Repeated(u"(", n) + u"y" + Repeated(u")", n); }},
      {"nested, unclosed, %error", GrammarText(parentheses, u"S : E ; E : lp E rp | x | %error ;"),
       [](int n) { return Repeated(u"(", n) + u"x"; }},
      {"nested, %text inside", GrammarText(parentheses, u"S : E ; E : lp E rp | %text ;"),
       [](int n) { return Repeated(u"(", n) + u"abc" + Repeated(u")", n); }},
      {"list with %error items", GrammarText(u"'[ ]+' %ignore; 'a' a; ';' semi ';';",
                                         u"S : S Item | Item ; Item : a ';' | %error ';' ;"),
       [](int n) { return Repeated(u"a; ", n) + u"a a;"; }},
  };
  std::printf("%-28s %12s %12s %7s\n", "case", "size", "2 x size", "ratio");
  for (const Case& c : cases) {
    BenchFacade facade;
    for (int action = GParser::kTokenRead; action <= GParser::kTokenConflict; ++action)
      facade.SetWaitOnAction(static_cast<GParser::ParserAction>(action), false);
    facade.SetStopOnError(false);
    if (!facade.SetGrammar(c.grammar.c_str()) || !facade.WaitBuilt()) {
      std::fprintf(stderr, "%s: the grammar did not build\n", c.name);
      return 1;
    }
    bool accepted = false;
    const std::u16string once = c.text(size);
    const double single = Parse(facade, once, accepted);
    const std::u16string twice = c.text(2 * size);
    bool acceptedTwice = false;
    const double doubled = Parse(facade, twice, acceptedTwice);
    std::printf("%-28s %10.1f ms %10.1f ms %7.2f%s\n", c.name, single * 1000, doubled * 1000, doubled / single,
                accepted && acceptedTwice ? "" : "  (not accepted)");
  }
  return 0;
}
