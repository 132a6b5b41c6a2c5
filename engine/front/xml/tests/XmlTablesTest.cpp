// Self-hosting: the engine compiles Xml.grm to exactly the tables the XML
// reader runs on.
#include <vector>

#include <gtest/gtest.h>

#include "engine/front/xml/XmlParser.h"
#include "engine/grammar/testing/GrammarFileFixture.h"
#include "engine/grammar/tokens/LexerExt.h"

namespace tarvolex::grammar_file_test {
namespace {

using XmlTablesTest = GrammarFileTest;

TEST_F(XmlTablesTest, GrammarFileCompilesToTheCheckedInTables) {
  // Compile has to succeed first, since both the lexer and the parse table are filled from the
  // automaton it leaves in the compiler.
  ASSERT_TRUE(Compile(ReadRepoFile("engine/front/xml/Xml.grm")));
  // Warnings count too: a grammar that compiles but queues any message fails here.
  EXPECT_TRUE(QueuedMessages().empty()) << "the XML grammar must compile without any message";
  LexerExt lexer;
  ASSERT_TRUE(compiler().InitLexer(&lexer));
  DfaTable table;
  ASSERT_TRUE(compiler().InitDfaTable(&table));
  // The reader relies on these numbers (see Xml.grm).
  EXPECT_EQ(lexer.GetTokenCount(), 11);
  EXPECT_EQ(grammar().GetProductions().size(), 29u);
  std::vector<int> lexerInts;
  std::vector<int> dfaInts;
  // Store flattens each table to integers, the form in which the parser keeps its own. The
  // comparison is by position, so even a mere renumbering of tokens or states shows as a
  // difference.
  lexer.Store(lexerInts);
  table.Store(dfaInts);
  const auto lexerTable = CXmlParser::GetLexTable();
  const auto dfaTable = CXmlParser::GetDfaTable();
  EXPECT_EQ(lexerInts, std::vector<int>(lexerTable.begin(), lexerTable.end()))
      << "lexer table differs; regenerate with the target regenerate-builtin-tables";
  EXPECT_EQ(dfaInts, std::vector<int>(dfaTable.begin(), dfaTable.end()))
      << "parse table differs; regenerate with the target regenerate-builtin-tables";
}

}  // namespace
}  // namespace tarvolex::grammar_file_test
