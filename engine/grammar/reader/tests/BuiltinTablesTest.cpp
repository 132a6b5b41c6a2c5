// Self-hosting: the engine compiles the grammar files of its own built-in
// parsers to exactly the tables that are checked in.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/tokens/BuiltinTables.h"
#include "engine/grammar/reader/CYacc.h"
#include "engine/grammar/tokens/LexerExt.h"
#include "engine/grammar/testing/GrammarFileFixture.h"

namespace tarvolex::grammar_file_test {
namespace {

// The spans refer to the checked-in arrays without copying them; the path is the one ReadRepoFile
// takes.
struct BuiltinGrammar {
  const char* file;
  std::span<const int> lexer;
  std::span<const int> dfa;
};

std::vector<BuiltinGrammar> BuiltinGrammars() {
  return {
      {"engine/grammar/reader/GrammarLanguage.grm", CYacc::GetLexTable(), CYacc::GetDfaTable()},
      {"engine/grammar/tokens/TokenExpression.grm", TokenExpressionTables().lexer, TokenExpressionTables().dfa},
      {"engine/grammar/tokens/MacroReference.grm", MacroReferenceTables().lexer, MacroReferenceTables().dfa},
  };
}

using BuiltinTablesTest = GrammarFileTest;

TEST_F(BuiltinTablesTest, GrammarFilesCompileToTheCheckedInTables) {
  // The first grammar is read by the very reader whose tables it describes, so a match shows that
  // those tables reproduce themselves. A change to a grammar file that alters its tables fails
  // here until they are generated again.
  for (const BuiltinGrammar& builtin : BuiltinGrammars()) {
    SCOPED_TRACE(builtin.file);
    ASSERT_TRUE(Compile(ReadRepoFile(builtin.file)));
    EXPECT_TRUE(MessageQueue::NoCriticalErrors());
    std::vector<int> lexerInts;
    std::vector<int> dfaInts;
    ASSERT_TRUE(StoreTables(lexerInts, dfaInts));
    // Every integer counts, so even a change that only renumbers tokens or productions shows up as
    // a difference.
    EXPECT_EQ(lexerInts, std::vector<int>(builtin.lexer.begin(), builtin.lexer.end()))
        << "lexer table differs; regenerate with the target regenerate-builtin-tables";
    EXPECT_EQ(dfaInts, std::vector<int>(builtin.dfa.begin(), builtin.dfa.end()))
        << "parse table differs; regenerate with the target regenerate-builtin-tables";
  }
}

// Loads the arrays without compiling anything, which tells a table that cannot be read from one
// that is merely out of date: the latter fails only the test above.
TEST_F(BuiltinTablesTest, CheckedInTablesLoad) {
  for (const BuiltinGrammar& builtin : BuiltinGrammars()) {
    SCOPED_TRACE(builtin.file);
    Lexer lexer;
    EXPECT_GT(lexer.Init(builtin.lexer.data(), static_cast<int>(builtin.lexer.size())), 0);
    DfaTable table;
    EXPECT_GT(table.Init(builtin.dfa.data(), static_cast<int>(builtin.dfa.size())), 0);
  }
}

}  // namespace
}  // namespace tarvolex::grammar_file_test
