// The real grammars of the shared benchmark folder compile to exactly the
// tables and messages recorded here: state counts, the lexer and parse-table
// int arrays, the message list and the conflict paths the messages carry,
// each as an FNV-1a checksum. Any change of state numbering, table layout,
// message order or text shows as a mismatch.
//
// The grammars are read from ../shared/bench/grammars beside the repository;
// the test is skipped where that folder is missing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/automaton/DfaBuildContext.h"
#include "engine/grammar/automaton/DfaItem.h"
#include "engine/grammar/automaton/DfaNode.h"
#include "engine/grammar/diagnostics/ConflictInfo.h"
#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/TokenDeclaration.h"
#include "engine/grammar/testing/GrammarFileFixture.h"
#include "engine/grammar/tokens/LexerExt.h"

namespace tarvolex::grammar_file_test {
namespace {

// FNV-1a, 64 bits, over ints and UTF-16 code units fed as little-endian bytes.
class Fnv1a {
 public:
  void Byte(std::uint8_t byte) {
    m_hash ^= byte;
    m_hash *= 0x100000001b3ull;
  }
  void Int(int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
  }
  void Text(const std::u16string& text) {
    Int(static_cast<int>(text.size()));
    for (char16_t unit : text) {
      Byte(static_cast<std::uint8_t>(unit));
      Byte(static_cast<std::uint8_t>(unit >> 8));
    }
  }
  void Coord(const ItemCoord& coord) {
    Int(coord.offset);
    Int(coord.line);
    Int(coord.column);
    Int(coord.length);
  }
  // The conflict's paths: each step's state number and items (production and dot).
  void Conflict(const ConflictInfo& conflict) {
    Int(conflict.GetType());
    Int(conflict.GetToken() != nullptr ? conflict.GetToken()->GetIndex() : -1);
    for (const TransitionPathArray* paths : {&conflict.GetFirstPaths(), &conflict.GetSecondPaths()}) {
      Int(static_cast<int>(paths->size()));
      for (std::size_t i = 0; i < paths->size(); ++i) {
        const TransitionPath& path = (*paths)[i];
        Int(path.GetState() != nullptr ? path.GetState()->GetIndex() : -1);
        Int(static_cast<int>(path.GetItems().size()));
        for (const DfaItem* item : path.GetItems()) {
          Int(item->GetProduction()->GetIndex());
          Int(item->GetDotPos());
        }
      }
    }
    Int(static_cast<int>(conflict.GetPathSymbols().size()));
    for (const ProductionItem* symbol : conflict.GetPathSymbols()) Text(symbol->Name().GetText());
  }
  std::uint64_t Value() const { return m_hash; }

 private:
  std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

std::uint64_t Checksum(const std::vector<int>& ints) {
  Fnv1a hash;
  for (int value : ints) hash.Int(value);
  return hash.Value();
}

struct BenchCase {
  const char* file;
  PARSING_MODEL model;
  std::size_t states;
  std::uint64_t lexer;
  std::uint64_t table;
  std::uint64_t messages;
  std::uint64_t conflicts;  // the conflict records' paths
};

// Recorded from the compiler as it stood before the automaton was made fast.
const BenchCase kCases[] = {
    {"c11-ansi-c", LALR1, 483, 0x184f291a6706b441ull, 0x7d18be0e9c90af2cull, 0x81e119bd8d1a31b0ull, 0xdd4433e23c599a4eull},
    {"c11-ansi-c", LR1, 2643, 0x184f291a6706b441ull, 0xbc65177b4585f5e0ull, 0xd2865fcb2699479full, 0xe6b46f8c2c241e2dull},
    {"lua-5.3", LALR1, 226, 0xca7d95ac593dea53ull, 0x76cd81cb00304e70ull, 0x92aee7f51cbe16edull, 0x4be40790bb971e0eull},
    {"lua-5.3", LR1, 2892, 0xca7d95ac593dea53ull, 0x63ec303f3d7a7375ull, 0x416be77d57f6a7d9ull, 0xcec3e60ab733e789ull},
    {"go-semgrep", LALR1, 554, 0x3052d827a91a0391ull, 0xadbbab85cd6b9507ull, 0xc002f3d1146f5ab5ull, 0x6b7a48fbc5c953bfull},
    {"go-semgrep", LR1, 5159, 0x3052d827a91a0391ull, 0xeb27b5079b44872aull, 0x0bb5dfddb7a17d13ull, 0xeec2838187f51725ull},
    {"zetasql", LALR1, 3207, 0x7b9cfa3ce92a6602ull, 0x03086f64ddb89a30ull, 0xca7aa3fa7cab7f42ull, 0x1671be12cafc32a4ull},
};

// TARVO_BENCH_GRAMMARS names another folder (a work tree whose parent has no shared/).
std::filesystem::path BenchGrammarFolder() {
  if (const char* folder = std::getenv("TARVO_BENCH_GRAMMARS")) return folder;
  return std::filesystem::path(TARVO_SOURCE_DIR) / ".." / "shared" / "bench" / "grammars";
}

// The grammar text with the parsing model chosen by a pragma written before
// the first line's comment, so every later line keeps its number.
std::u16string WithModel(const std::u16string& text, PARSING_MODEL model) {
  return (model == LR1 ? u"%pragma alg(lr1); " : u"%pragma alg(lalr1); ") + text;
}

// The larger grammars need more states than the default limit allows; the
// limit is raised on the compiler's own build context, not in the registry.
class BenchGrammarChecksumTest : public GrammarFileTest {
 protected:
  void SetUp() override {
    compiler().Pipeline().GetBuilder().GetContext().SetLimits(100000, kMinKernelItemsInDfaNode);
  }
};

TEST_F(BenchGrammarChecksumTest, TablesAndMessagesStayAsRecorded) {
  const std::filesystem::path folder = BenchGrammarFolder();
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no benchmark grammars at " << folder.string();

  for (const BenchCase& c : kCases) {
    const std::string name = std::string(c.file) + (c.model == LR1 ? " LR(1)" : " LALR(1)");
    SCOPED_TRACE(name);
    const std::filesystem::path path = folder / (std::string(c.file) + ".grm");
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path.string();
    std::stringstream buffer;
    buffer << in.rdbuf();

    MessageQueue::Cleanup();
    ASSERT_TRUE(Compile(WithModel(FromUtf8(buffer.str()), c.model)));
    LexerExt lexer;
    ASSERT_TRUE(compiler().InitLexer(&lexer));
    DfaTable table;
    ASSERT_TRUE(compiler().InitDfaTable(&table));
    const std::size_t states = compiler().Nodes().size();
    EXPECT_EQ(compiler().GetBuildStatus(), DFA_BUILD_FINISHED);

    std::vector<int> lexerInts;
    std::vector<int> tableInts;
    lexer.Store(lexerInts);
    table.Store(tableInts);
    Fnv1a messages;
    Fnv1a conflicts;
    for (const ErrMessage& message : MessageQueue::Messages()) {
      messages.Int(message.GetId());
      messages.Int(message.MsgType());
      messages.Text(message.GetText());
      messages.Coord(message.GetCoord0());
      messages.Coord(message.GetCoord1());
      if (const ConflictInfo* conflict = message.GetConflictInfo()) conflicts.Conflict(*conflict);
    }

    // On a mismatch the row to record, should the change be intended.
    char row[200];
    std::snprintf(row, sizeof row, "{\"%s\", %s, %zu, 0x%016llxull, 0x%016llxull, 0x%016llxull, 0x%016llxull},",
                  c.file, c.model == LR1 ? "LR1" : "LALR1", states,
                  static_cast<unsigned long long>(Checksum(lexerInts)),
                  static_cast<unsigned long long>(Checksum(tableInts)),
                  static_cast<unsigned long long>(messages.Value()), static_cast<unsigned long long>(conflicts.Value()));
    EXPECT_EQ(states, c.states) << row;
    EXPECT_EQ(Checksum(lexerInts), c.lexer) << row;
    EXPECT_EQ(Checksum(tableInts), c.table) << row;
    EXPECT_EQ(messages.Value(), c.messages) << row;
    EXPECT_EQ(conflicts.Value(), c.conflicts) << row;
  }
}

}  // namespace
}  // namespace tarvolex::grammar_file_test
