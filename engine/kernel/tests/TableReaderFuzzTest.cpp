// Mutated lexer and parse tables: the readers must refuse or accept them
// without reading outside the array, a refused table leaves an empty object,
// and a parse over an accepted pair always ends. Seeds are fixed so a failure
// replays; every array is copied into a buffer of exactly its length so the
// address sanitizer sees any read past it.
#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/kernel/Kernel16.h"
#include "engine/kernel/testing/MicroGrammars.h"
#include "engine/kernel/testing/TableFuzzing.h"

namespace tarvolex {
namespace {

using namespace kerneltest;

const char16_t* const kTexts[] = {
    u"",
    u"1+2 + 34\n+5",
    u"aaaa",
    u"do ;",
    u"a x y",
    u"a x z",
    u"foo bar end",
    u"1;;2; x 3;",
    u"\x7f\xd800+?;(",
    u"x",
    u"7",
};

struct Named {
  const char* name;
  MicroGrammar grammar;
};

std::vector<Named> AllGrammars() {
  return {{"sum", sum::Grammar()},       {"empty", empty::Grammar()},
          {"chain", chain::Grammar()},   {"candidates0", candidates::Grammar(0)},
          {"candidates2", candidates::Grammar(2)}, {"glr", glr::Grammar()},
          {"text", text::Grammar()},     {"recovery", recovery::Grammar()}};
}

bool LexerIsEmpty(const Lexer& lexer) {
  return lexer.GetTokenCount() == 0 && lexer.GetIgnoreTokens().empty() && lexer.GetErrorTokenIndex() == -1 &&
         lexer.GetTextTokenIndex() == -1 && lexer.GetEndOfFileTokenIndex() == -1 && lexer.GetAnalyser(0) == nullptr;
}

// Reads the lexer table; checks the reader's contract either way and that an
// accepted table stores to a form the reader accepts again unchanged.
bool ReadLexer(Lexer& lexer, const std::vector<int>& ints) {
  const auto buffer = ExactCopy(ints);
  const int read = lexer.Init(buffer.get(), static_cast<int>(ints.size()));
  EXPECT_GE(read, 0);
  EXPECT_LE(read, static_cast<int>(ints.size()));
  if (read == 0) {
    EXPECT_TRUE(LexerIsEmpty(lexer));
    return false;
  }
  std::vector<int> stored;
  lexer.Store(stored);
  Lexer again;
  const auto storedBuffer = ExactCopy(stored);
  EXPECT_EQ(again.Init(storedBuffer.get(), static_cast<int>(stored.size())), static_cast<int>(stored.size()));
  std::vector<int> storedAgain;
  again.Store(storedAgain);
  EXPECT_EQ(storedAgain, stored);
  return true;
}

bool ReadTable(DfaTable& table, const std::vector<int>& ints) {
  const auto buffer = ExactCopy(ints);
  const int read = table.Init(buffer.get(), static_cast<int>(ints.size()));
  EXPECT_GE(read, 0);
  EXPECT_LE(read, static_cast<int>(ints.size()));
  if (read == 0) {
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_FALSE(table.ContainsGlrCells());
    return false;
  }
  std::vector<int> stored;
  table.Store(stored);
  DfaTable again;
  const auto storedBuffer = ExactCopy(stored);
  EXPECT_EQ(again.Init(storedBuffer.get(), static_cast<int>(stored.size())), static_cast<int>(stored.size()));
  return true;
}

// Parses every text with the parser's tables; each parse must end by itself
// or, when it needed the stop (and stopIsFault is false), right after it.
void ParseTexts(BoundedParser& parser, const std::string& where, bool stopIsFault) {
  for (const char16_t* text : kTexts) {
    for (int pass = 0; pass < 2; ++pass) {  // a second parse over the same objects starts clean
      parser.StartText();
      parser.SetText(text);
      (void)parser.Parse();
      ASSERT_TRUE(parser.EndedPromptly()) << where << " pass " << pass;
      ASSERT_FALSE(stopIsFault && parser.StopRequested()) << where << " pass " << pass;
    }
  }
}

// Tables the mutations once broke, kept as fixed cases.
TEST(TableReaderFuzz, FoundCases) {
  struct Case {
    const char* name;
    DfaTableBuilder table;
  };
  std::vector<Case> cases;
  {
    // A reduce to the largest rule number: finding its goto cell in a
    // compressed row overflowed.
    DfaTableBuilder b(4, 2);
    b.Action(0, Shift(sum::kNum, 2)).Goto(0, sum::kE, 1);
    b.Action(1, Accept(sum::kEof, 0, 1, sum::kStart));
    b.Action(2, Reduce(sum::kEof, 2, 1, INT_MAX));
    cases.push_back({"reduce to rule INT_MAX", b});
  }
  {
    // The end of file shifted into the same row again and again.
    DfaTableBuilder b(4, 2);
    b.Action(0, Shift(sum::kNum, 2)).Goto(0, sum::kE, 1);
    b.Action(1, Shift(sum::kEof, 1));
    b.Action(2, Reduce(sum::kEof, 2, 1, sum::kE));
    cases.push_back({"end of file shifted in a loop", b});
  }
  const std::vector<int> sumLexer = sum::Lexer().Build();
  for (const Case& c : cases) {
    const std::vector<int> dfa = c.table.Build();
    BoundedParser parser;
    ASSERT_TRUE(parser.InitLexer(sumLexer.data(), static_cast<int>(sumLexer.size())));
    ASSERT_TRUE(parser.InitDfaTable(dfa.data(), static_cast<int>(dfa.size())));
    ParseTexts(parser, c.name, true);
  }

  // A GLR chain on the end-of-file cell whose alternative shifts '+' back
  // into the same row: each backtrack used to restart the trial's step
  // budgets, so the trial went deeper without end.
  {
    const std::vector<int> dfa = {
        4, 0, 7, 9, 17, 18, 17, 0, 4, 0, 0, 5, 1, 1, 4, 1, 0, 0, 1, 0, 2, 0, 1, 5, 1, 0, 1, 2, 4, 0, 0, 1, 1,
        1, 3, 0, 3, 2, 0, 1, 4, 0, 1, 2, 4, 0, 0, 2, 2, 1, 2, 1, 5, 0, 2, 2, 2, 1, 5, 0, 1, 1, 4, 0, 0, 3, 1,
        0, 4, 0, 1, 2, 4, 0, 0, 4, 2, 1, 1, 3, 5, 0, 2, 2, 1, 0, 0, 5, 1, 1, 4, 1, 0, 0, 3, 5, 0};
    BoundedParser parser;
    ASSERT_TRUE(parser.InitLexer(sumLexer.data(), static_cast<int>(sumLexer.size())));
    ASSERT_TRUE(parser.InitDfaTable(dfa.data(), static_cast<int>(dfa.size())));
    ParseTexts(parser, "end-of-file chain shifting into its own row", true);
  }

  // The same cycle met inside a trial parse (a %text cell opens one), where
  // no hook of the subclass runs between the shifts.
  DfaTableBuilder b(4, 2);
  b.Action(0, Shift(text::kText, 1)).Goto(0, text::kS, 3);
  b.Action(1, Shift(text::kEnd, 2));
  b.Action(2, Reduce(text::kEof, 1, 2, text::kS));
  b.Action(3, Shift(text::kEof, 3));
  const std::vector<int> textLexer = text::Grammar().lexer;
  const std::vector<int> dfa = b.Build();
  BoundedParser parser;
  ASSERT_TRUE(parser.InitLexer(textLexer.data(), static_cast<int>(textLexer.size())));
  ASSERT_TRUE(parser.InitDfaTable(dfa.data(), static_cast<int>(dfa.size())));
  ParseTexts(parser, "end of file shifted in a loop during a trial", true);
}

// Mutates one of each micro-grammar's tables many times over and hands every
// result to a fresh reader; both outcomes must occur and neither may fault.
template <typename Reader>
void MutateAndRead(unsigned seed, std::vector<int> MicroGrammar::*tableOf,
                   bool (*read)(Reader&, const std::vector<int>&)) {
  TableMutator mutator(seed);
  int accepted = 0;
  int refused = 0;
  for (const Named& named : AllGrammars()) {
    for (int round = 0; round < 1500; ++round) {
      const std::vector<int> ints = mutator.Mutate(named.grammar.*tableOf);
      Reader reader;
      if (read(reader, ints)) {
        ++accepted;
      } else {
        ++refused;
      }
      ASSERT_FALSE(::testing::Test::HasFailure()) << named.name << " round " << round;
    }
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

TEST(TableReaderFuzz, MutatedLexerTablesAreReadOrRefusedCleanly) {
  MutateAndRead<Lexer>(20261231u, &MicroGrammar::lexer, ReadLexer);
}

TEST(TableReaderFuzz, MutatedParseTablesAreReadOrRefusedCleanly) {
  MutateAndRead<DfaTable>(4242u, &MicroGrammar::dfa, ReadTable);
}

// A refused table also empties an object that held a good one.
TEST(TableReaderFuzz, RefusalEmptiesAFilledObject) {
  TableMutator mutator(77u);
  const MicroGrammar grammar = sum::Grammar();
  int refusals = 0;
  for (int round = 0; round < 400; ++round) {
    Lexer lexer;
    DfaTable table;
    ASSERT_GT(lexer.Init(grammar.lexer.data(), static_cast<int>(grammar.lexer.size())), 0);
    ASSERT_GT(table.Init(grammar.dfa.data(), static_cast<int>(grammar.dfa.size())), 0);
    const std::vector<int> badLexer = mutator.Mutate(grammar.lexer);
    const std::vector<int> badTable = mutator.Mutate(grammar.dfa);
    const auto lexerBuffer = ExactCopy(badLexer);
    const auto tableBuffer = ExactCopy(badTable);
    if (lexer.Init(lexerBuffer.get(), static_cast<int>(badLexer.size())) == 0) {
      EXPECT_TRUE(LexerIsEmpty(lexer)) << "round " << round;
      ++refusals;
    }
    if (table.Init(tableBuffer.get(), static_cast<int>(badTable.size())) == 0) {
      EXPECT_EQ(table.GetCount(), 0) << "round " << round;
      ++refusals;
    }
  }
  EXPECT_GT(refusals, 0);
}

// Both tables mutated (or one of them), loaded into one parser, and a few
// texts parsed: every parse ends, true or false, within the bound.
TEST(TableReaderFuzz, ParsesOverMutatedTablesEnd) {
  TableMutator mutator(1234567u);
  int parsed = 0;
  for (const Named& named : AllGrammars()) {
    for (int round = 0; round < 500; ++round) {
      BoundedParser parser;
      if (LoadMutatedTables(mutator, named.grammar.lexer, named.grammar.dfa, parser)) {
        ++parsed;
        ParseTexts(parser, std::string(named.name) + " round " + std::to_string(round), false);
      } else {
        // A parser with a refused table parses nothing, and says so.
        parser.SetText(u"1+2");
        EXPECT_FALSE(parser.Parse());
      }
      ASSERT_FALSE(::testing::Test::HasFailure()) << named.name << " round " << round;
    }
  }
  EXPECT_GT(parsed, 0);
}

}  // namespace
}  // namespace tarvolex
