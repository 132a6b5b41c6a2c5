// The run-time library's front class ParserBase and its engine ParserBaseA:
// defaults, callbacks, the table versions the library reads, and how its
// 8-bit build matches bytes.
#include "runtime/ParserBaseA.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/kernel/testing/MicroGrammars.h"

namespace tarvort {
namespace {

using namespace kerneltest;

// Inside namespace tarvort the plain name ParserBase is the kernel's alias for ParserBaseT<char>,
// so the front class needs the leading colons throughout these tests.
static_assert(!std::is_copy_constructible_v<::ParserBase> && !std::is_copy_assignable_v<::ParserBase>);

// A front object whose protected operations the tests may call.
class OpenParser : public ::ParserBase {
 public:
  using ::ParserBase::GetProductionItemInfo;
  using ::ParserBase::OnErrorStop;
  using ::ParserBase::OnReduce;
  using ::ParserBase::Reset;
};

// A template, so that it loads the front class and the bare engine alike. When the lexer table is
// refused, the parse table is not read at all.
template <typename Parser>
bool Load(Parser& parser, const MicroGrammar& grammar) {
  return parser.InitLexer(grammar.lexer.data(), static_cast<int>(grammar.lexer.size())) &&
         parser.InitDfaTable(grammar.dfa.data(), static_cast<int>(grammar.dfa.size()));
}

TEST(ParserBaseFront, DefaultsWithoutOverrides) {
  OpenParser parser;
  ASSERT_TRUE(Load(parser, sum::Grammar()));
  TextInfo info;
  // No reduce is running, so there is no production whose items could be asked for; the same holds
  // again after Parse has returned.
  EXPECT_FALSE(parser.GetProductionItemInfo(0, info));
  EXPECT_EQ(parser.OnReduce(1), nullptr);
  EXPECT_FALSE(parser.OnErrorStop(TErrorInfo(), true));

  parser.SetText("1 + 2");
  EXPECT_TRUE(parser.Parse());
  EXPECT_FALSE(parser.GetProductionItemInfo(0, info));
  parser.SetText("1 +");
  EXPECT_FALSE(parser.Parse());

  // The engine alone answers the same.
  ParserBaseA engine;
  ASSERT_TRUE(Load(engine, sum::Grammar()));
  engine.SetText("1 + 2");
  EXPECT_TRUE(engine.Parse());
  engine.SetText("1 +");
  EXPECT_FALSE(engine.Parse());
}

// Each object adds one to the counter it was given and then frees itself. StackData's destructor
// is protected, so the driver cannot delete the object and has to go through FinalRelease.
class Counted : public StackData {
 public:
  explicit Counted(int* released) : released_(released) {}
  void FinalRelease() override {
    ++*released_;
    delete this;
  }
  virtual ~Counted() = default;

 private:
  int* released_;
};

// Writes down what its overrides receive.
class Recorder : public ::ParserBase {
 public:
  std::vector<std::string> events;
  int created = 0;
  int released = 0;
  // A negative value switches aborting off.
  int abortAfterReduces = -1;
  bool stopAtError = false;

 protected:
  // reduces_ runs on across parses and is not cleared, so once enough reduces have happened in
  // earlier texts, the first poll of the next parse already aborts.
  bool UserAbort() override { return abortAfterReduces >= 0 && reduces_ >= abortAfterReduces; }
  StackData* OnReduce(int production) override {
    ++reduces_;
    std::string text = "R" + std::to_string(production) + "(";
    TextInfo info;
    // The item count is not passed in; the loop ends when the driver answers false at the
    // production's right-hand length. An empty production thus gives empty brackets.
    for (int item = 0; GetProductionItemInfo(item, info); ++item) {
      text += (item ? "," : "") + std::to_string(info.offset) + "+" + std::to_string(info.length);
      // The suffix d marks an item that carries data. Tokens have none; items made by an earlier
      // reduce carry the Counted object returned for it.
      if (GetProductionItemData(item)) {
        text += "d";
      }
    }
    events.push_back(text + ")");
    ++created;
    return new Counted(&released);
  }
  void OnAcceptToken(int token, const TextInfo& info) override {
    events.push_back("T" + std::to_string(token) + "@" + std::to_string(info.line) + ":" +
                     std::to_string(info.column));
  }
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override {
    std::string text = "E" + std::to_string(error.kind) + "@" + std::to_string(error.position.offset) + "[";
    for (int i = 0; i < error.expectedCount; ++i) {
      text += std::to_string(error.expectedTokens[i]);
    }
    events.push_back(text + "]" + (recoverable ? " rec" : ""));
    return stopAtError;
  }

 private:
  int reduces_ = 0;
};

TEST(ParserBaseFront, OverridesReceiveTheDriverEvents) {
  Recorder parser;
  ASSERT_TRUE(Load(parser, sum::Grammar()));
  parser.SetText("1 +\n23");
  EXPECT_TRUE(parser.Parse());
  // The first number is reduced only after the plus has been read as lookahead. In the last reduce
  // the first item has a d because it came from production 2, while the plus and the second number
  // are bare tokens.
  EXPECT_EQ(parser.events, (std::vector<std::string>{"T0@1:1", "T1@1:3", "R2(0+1)", "T0@2:1", "T2@2:3",
                                                     "R1(0+1d,2+1,4+2)"}));
  parser.events.clear();
  parser.SetText("1+");
  EXPECT_FALSE(parser.Parse());
  // Kind 0 at offset 2, the end of the text, where the state expects just token 0, a number. There
  // is no "rec", so the grammar's error token could not recover it.
  EXPECT_EQ(parser.events.back(), "E0@2[0]");

  parser.events.clear();
  parser.abortAfterReduces = 1;
  parser.SetText("1+2");
  EXPECT_FALSE(parser.Parse());
  // The two parses before this one made three reduces, so the poll after this parse's first reduce
  // sees 4 >= 1 and stops before the second number is read.
  EXPECT_EQ(parser.events, (std::vector<std::string>{"T0@1:1", "T1@1:2", "R2(0+1)"}));
  parser.abortAfterReduces = -1;
  parser.SetText("1+2");
  EXPECT_TRUE(parser.Parse());
  // Covers the accepted, the failed and the aborted parses together: each must have given back its
  // data by now, while the parser is still alive.
  EXPECT_EQ(parser.released, parser.created);
}

TEST(ParserBaseFront, ReadsLexerTablesOfVersion4AndDfaTablesUpTo4) {
  struct Case {
    int lexerVersion;
    int dfaVersion;
    bool parses;
  };
  // The lexer version must be exactly 4, while parse tables of versions 2 to 4 are read and 5 is
  // refused. Parse has to give the same answer as Load, since a refused table leaves nothing to
  // parse with.
  for (const Case c : {Case{4, 4, true}, Case{3, 4, false}, Case{5, 4, false}, Case{4, 3, true},
                       Case{4, 2, true}, Case{4, 5, false}}) {
    SCOPED_TRACE(testing::Message() << "lexer " << c.lexerVersion << " dfa " << c.dfaVersion);
    // Version 3 and lower tables are written without chains (plain cells).
    const MicroGrammar grammar{sum::Lexer().Version(c.lexerVersion).Build(),
                               sum::Table().Version(c.dfaVersion).Build()};
    ::ParserBase parser;
    EXPECT_EQ(Load(parser, grammar), c.parses);
    parser.SetText("1+2");
    EXPECT_EQ(parser.Parse(), c.parses);
  }
}

TEST(ParserBaseFront, MalformedTablesAreRefused) {
  const MicroGrammar grammar = sum::Grammar();
  // Tries every length shorter than the real table. Length 0 is turned away by the front class
  // itself, the others by the table reader. The other table is loaded whole, so the failed Parse
  // can come only from the refused one.
  for (size_t n = 0; n < grammar.lexer.size(); ++n) {
    ::ParserBase parser;
    EXPECT_FALSE(parser.InitLexer(grammar.lexer.data(), static_cast<int>(n))) << n;
    EXPECT_TRUE(parser.InitDfaTable(grammar.dfa.data(), static_cast<int>(grammar.dfa.size())));
    parser.SetText("1");
    EXPECT_FALSE(parser.Parse());
  }
  for (size_t n = 0; n < grammar.dfa.size(); ++n) {
    ::ParserBase parser;
    EXPECT_TRUE(parser.InitLexer(grammar.lexer.data(), static_cast<int>(grammar.lexer.size())));
    EXPECT_FALSE(parser.InitDfaTable(grammar.dfa.data(), static_cast<int>(n))) << n;
    parser.SetText("1");
    EXPECT_FALSE(parser.Parse());
  }
  ::ParserBase parser;
  EXPECT_FALSE(parser.InitLexer(nullptr, 10));
  // The pointer-only form returns nothing but goes through the form with a length, so null is
  // refused there before it reaches the engine.
  parser.InitDfaTable(nullptr);
  parser.SetText("1");
  EXPECT_FALSE(parser.Parse());
}

TEST(ParserBaseFront, NullTextIsTheEmptyText) {
  ::ParserBase accepting;  // L : L 'a' | (empty)
  ASSERT_TRUE(Load(accepting, empty::Grammar()));
  accepting.SetText(nullptr);
  // The grammar has an empty production, so the empty text is a sentence of it. GetText must then
  // give a real empty string and not the null that was set.
  EXPECT_TRUE(accepting.Parse());
  ASSERT_NE(accepting.GetText(), nullptr);
  EXPECT_STREQ(accepting.GetText(), "");

  ::ParserBase rejecting;
  // This grammar needs at least one number, so the same null text is a syntax error here.
  ASSERT_TRUE(Load(rejecting, sum::Grammar()));
  rejecting.SetText(nullptr);
  EXPECT_FALSE(rejecting.Parse());
}

TEST(ParserBaseA, TokenConflictSettingIsReadAtEveryParse) {
  ParserBaseA engine;
  ASSERT_TRUE(Load(engine, candidates::Grammar(3)));
  // The 0 set by hand does not survive: Parse puts back 3, the value the grammar was built with.
  // The engine is used directly because the front class does not offer this setting.
  engine.SetResolveTokTokConflicts(0);
  engine.SetText("do ;");
  EXPECT_TRUE(engine.Parse());
  EXPECT_EQ(engine.GetResolveTokTokConflicts(), 3);
}

// One token matched against the text at offset 0, as the 8-bit lexer reads it.
struct ByteCase {
  const char* name;
  TokenSpec token;
  const char* text;
  // True when the token covers the whole text, not merely a part of it.
  bool matches;
};

// Single characters and ranges see a byte as a signed char widened to 16 bits: \xE9 is -23 or
// 0xFFE9, so 233 does not match it, and \xBF becomes 0xFFBF, just below a range from 0xFFC0. Texts
// compare the low byte, so 0x00E9, -23 and 0xFFE9 all match \xE9. Case folding covers ASCII
// letters and leaves Latin-1 ones as they are.
std::vector<ByteCase> ByteCases() {
  // Built from raw table values, because a char16_t literal cannot hold a negative unit.
  const TokenSpec minus23String = detail::Leaf(kStringToken, {1, -23});
  return {
      {"char -23", Char(-23), "\xE9", true},
      {"char 233", Char(233), "\xE9", false},
      {"char 0xFFE9 (a single-byte page)", Char(0xFFE9), "\xE9", true},
      {"string 233", Str(u"\u00E9"), "\xE9", true},
      {"string -23", minus23String, "\xE9", true},
      {"string 0xFFE9", Str(u"\uFFE9"), "\xE9", true},
      {"pair 0xFFE9 or x", DoubleChar(0xFFE9, 'x'), "\xE9", true},
      {"range 0xFFC0-0xFFFF", Range(0xFFC0, 0xFFFF), "\xE9", true},
      {"range 0xFFC0-0xFFFF below", Range(0xFFC0, 0xFFFF), "\xBF", false},
      {"range space-0xFFFF high", Range(' ', 0xFFFF), "\xE9", true},
      {"range space-0xFFFF low", Range(' ', 0xFFFF), "a", true},
      {"range space-0xFFFF control", Range(' ', 0xFFFF), "\t", false},
      {"range space-tilde", Range(' ', '~'), "\xE9", false},
      {"case-free string folds ASCII", NcStr(u"IF"), "if", true},
      {"case-free string keeps Latin-1 case", NcStr(u"\u00C9"), "\xE9", false},
      {"case-free string same byte", NcStr(u"\uFFC9t"), "\xC9T", true},
  };
}

TEST(Lexer8, MatchesBytesAsSignedCharactersAndLowStringBytes) {
  for (const ByteCase& c : ByteCases()) {
    SCOPED_TRACE(c.name);
    LexerTableBuilder builder;
    builder.AddToken(c.token);
    builder.AddToken(EndOfFile());
    const std::vector<int> table = builder.Build();
    Lexer lexer;
    ASSERT_GT(lexer.Init(table.data(), static_cast<int>(table.size())), 0);
    lexer.SetText(c.text);
    // With token 0 alone in the row, the end-of-file token cannot be found in place of the token
    // under test.
    auto row = MakeRowForTokens({0});
    const bool found = lexer.SearchForToken(row.get(), false);
    int start = 0;
    int length = 0;
    lexer.GetTokenInfo(start, length);
    EXPECT_EQ(found && length == static_cast<int>(std::strlen(c.text)), c.matches);
  }
}

}  // namespace
}  // namespace tarvort
