// Bad grammar text: mutations of the sample grammars must never crash or
// hang the compiler, and every refused text must say why.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/tokens/LexerExt.h"
#include "engine/grammar/testing/GrammarFileFixture.h"

namespace tarvolex::grammar_file_test {
namespace {

// Pieces the mutations splice in: the language's keywords and punctuation,
// quotes, and the characters that token expressions treat specially.
const char16_t* const kFragments[] = {
    u"%tokens", u"%rules", u"%production", u"%pragma", u"%definitions", u"%macro", u"%left", u"%right",
    u"%nonassoc", u"%prec", u"%error", u"%text", u"%ignore", u"%chars", u";", u":", u"|", u",", u"(", u")",
    u"'", u"''", u"'\\'", u"{", u"}", u"{x}", u"[", u"]", u"^", u"*", u"+", u"?", u"\\", u"\n", u"\t", u"/*",
    u"*/", u"//", u"S", u"_EOF_", u"0", u"99999", u"intok(on, on);", u"rtc(on, 25);", u"glr(on);", u"alg(lr);",
};

class Mutator {
 public:
  explicit Mutator(unsigned seed) : m_random(seed) {}

  std::u16string Mutate(std::u16string text) {
    const int edits = 1 + Below(4);
    for (int i = 0; i < edits && !text.empty(); ++i) {
      const size_t at = Below(static_cast<int>(text.size()));
      const size_t span = 1 + Below(std::min<int>(40, static_cast<int>(text.size() - at)));
      switch (Below(6)) {
        case 0: text.erase(at, span); break;
        case 1: text.insert(at, kFragments[Below(std::size(kFragments))]); break;
        case 2: text[at] = static_cast<char16_t>(Below(128)); break;
        case 3: text.insert(at, text.substr(Below(static_cast<int>(text.size())), span)); break;
        case 4: text.resize(at); break;
        default: text.replace(at, span, kFragments[Below(std::size(kFragments))]); break;
      }
    }
    return text;
  }

 private:
  int Below(int bound) { return bound <= 0 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
  std::mt19937 m_random;
};

using GrammarFuzzTest = GrammarFileTest;

TEST_F(GrammarFuzzTest, MutatedGrammarsFailWithAMessage) {
  const char* const files[] = {
      "engine/grammar/tests/grammars/Calculator.grm",
      "engine/grammar/tests/grammars/Json.grm",
      "engine/grammar/tests/grammars/MiniC.grm",
      "engine/grammar/reader/GrammarLanguage.grm",
  };
  Mutator mutator(20261231);
  int refused = 0;
  int accepted = 0;
  for (const char* file : files) {
    const std::u16string original = ReadRepoFile(file);
    ASSERT_FALSE(original.empty()) << file;
    for (int round = 0; round < 150; ++round) {
      const std::u16string text = mutator.Mutate(original);
      if (Compile(text)) {
        ++accepted;
        // The tables of an accepted grammar are built as the facade would.
        LexerExt lexer;
        (void)compiler().InitLexer(&lexer);
        DfaTable table;
        (void)compiler().InitDfaTable(&table);
        continue;
      }
      ++refused;
      bool error = false;
      for (const Diagnostic& message : QueuedMessages()) error = error || message.type == 2;
      ASSERT_TRUE(error) << file << " round " << round << ":\n" << Narrow(text);
    }
  }
  // The mutations must reach both outcomes to test anything.
  EXPECT_GT(refused, 0);
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace tarvolex::grammar_file_test
