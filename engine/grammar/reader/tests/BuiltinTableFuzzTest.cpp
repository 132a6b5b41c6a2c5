// The engine's built-in tables (grammar language, token expressions, macro
// references), damaged at random and loaded into a plain parser: the
// readers refuse them or accept them without reading outside the array, and
// a parse over what they accepted always ends. Seeds are fixed so a failure
// replays.
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/tokens/BuiltinTables.h"
#include "engine/grammar/reader/CYacc.h"
#include "engine/grammar/testing/GrammarFileFixture.h"
#include "engine/kernel/testing/TableFuzzing.h"

namespace tarvolex::grammar_file_test {
namespace {

using kerneltest::BoundedParser;
using kerneltest::LoadMutatedTables;
using kerneltest::TableMutator;

struct Builtin {
  const char* name;
  std::span<const int> lexer;
  std::span<const int> dfa;
  std::vector<std::u16string> texts;
};

std::vector<Builtin> Builtins() {
  const std::u16string calculator = ReadRepoFile("engine/grammar/tests/grammars/Calculator.grm");
  return {
      {"grammar language",
       CYacc::GetLexTable(),
       CYacc::GetDfaTable(),
       {calculator, u"%tokens 'a' A; %rules S S : A | S A ;", u"", u"%tokens %rules ((( :: ; '\xd800"}},
      {"token expressions",
       TokenExpressionTables().lexer,
       TokenExpressionTables().dfa,
       {u"[a-z_][a-z0-9]*", u"\\x41{1,3}(b|c)+", u"[^(ab|c)]?.", u"", u"[[(|{9999999999}"}},
      {"macro references",
       MacroReferenceTables().lexer,
       MacroReferenceTables().dfa,
       {u"{digit}+\\{x{1,3}", u"a{b}{", u"", u"}}{{,{"}},
  };
}

// The unchanged tables read the sample texts, so the mutated rounds start
// from parsers that work.
TEST(BuiltinTableFuzz, UnchangedTablesReadTheirSamples) {
  for (const Builtin& builtin : Builtins()) {
    BoundedParser parser;
    ASSERT_TRUE(parser.InitLexer(builtin.lexer.data(), static_cast<int>(builtin.lexer.size()))) << builtin.name;
    ASSERT_TRUE(parser.InitDfaTable(builtin.dfa.data(), static_cast<int>(builtin.dfa.size()))) << builtin.name;
    parser.SetText(builtin.texts[0].c_str());
    EXPECT_TRUE(parser.Parse()) << builtin.name;
    EXPECT_FALSE(parser.StopRequested()) << builtin.name;
  }
}

TEST(BuiltinTableFuzz, MutatedTablesAreRefusedOrParseToAnEnd) {
  TableMutator mutator(20261231u);
  for (const Builtin& builtin : Builtins()) {
    int parsed = 0;
    int refused = 0;
    for (int round = 0; round < 600; ++round) {
      SCOPED_TRACE(std::string(builtin.name) + " round " + std::to_string(round));
      BoundedParser parser;
      const bool read = LoadMutatedTables(mutator, std::vector<int>(builtin.lexer.begin(), builtin.lexer.end()),
                                          std::vector<int>(builtin.dfa.begin(), builtin.dfa.end()), parser);
      if (!read) {
        ++refused;
        parser.SetText(builtin.texts[0].c_str());
        EXPECT_FALSE(parser.Parse());
        continue;
      }
      ++parsed;
      for (const std::u16string& text : builtin.texts) {
        parser.StartText();
        parser.SetText(text.c_str());
        (void)parser.Parse();
        ASSERT_TRUE(parser.EndedPromptly()) << Narrow(text);
      }
    }
    EXPECT_GT(parsed, 0) << builtin.name;
    EXPECT_GT(refused, 0) << builtin.name;
  }
}

}  // namespace
}  // namespace tarvolex::grammar_file_test
