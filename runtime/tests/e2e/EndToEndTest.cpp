// A parser written as a generated one is: it derives from ParserBase, is
// compiled against the laid-out Include/ folder only and linked against
// Lib/libtarvort.so only. Over the tables the engine built for real grammars
// it must report the same tokens, reduces, errors and result as the engine's
// own driver did on the same texts (EndToEndTables.h, written at build time).
// Compiled a second time with TARVORT_UNICODE, the same parser runs on
// Lib/libtarvortu.so over the UTF-16 texts.
#include <gtest/gtest.h>

#include <string>

#include "EndToEndTables.h"
#include "ParserBase.h"

namespace {

class UserStackData : public StackData {
 public:
  void FinalRelease() override { delete this; }
  virtual ~UserStackData() = default;
};

class SampleParser : protected ParserBase {
 public:
  SampleParser(const int* lexer, int lexerLength, const int* dfa, int dfaLength) {
    ok = InitLexer(lexer, lexerLength) && InitDfaTable(dfa, dfaLength);
  }
  // The form a generated constructor uses: the tables' own counts end them.
  SampleParser(const int* lexer, const int* dfa) {
    InitLexer(lexer);
    InitDfaTable(dfa);
    ok = true;
  }
  void SetText(const TCHAR* text) override { ParserBase::SetText(text); }
  bool Parse() override { return ParserBase::Parse(); }

  bool ok = false;
  std::string events;
  int liveData = 0;

 protected:
  bool UserAbort() override { return false; }
  StackData* OnReduce(int production) override {
    Add("R" + std::to_string(production));
    // Every item of the right-hand side knows its place while the reduce runs.
    TextInfo info;
    for (int item = 0; GetProductionItemInfo(item, info); ++item) {
      if (info.offset < 0 || info.line < 1 || info.column < 1) {
        Add("bad-item");
      }
    }
    return new UserStackData();
  }
  void OnAcceptToken(int token, const TextInfo& info) override {
    Add("T" + std::to_string(token) + "@" + std::to_string(info.offset) + "+" + std::to_string(info.length));
  }
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override {
    Add("E@" + std::to_string(error.position.offset));
    return !recoverable;
  }

 private:
  void Add(const std::string& word) { events += (events.empty() ? "" : " ") + word; }
};

TEST(EndToEnd, RunTimeParsesAsTheEngineDoes) {
  for (const EndToEndCase& c : kEndToEndCases) {
    SCOPED_TRACE(c.name);
#if defined(TARVORT_UNICODE)
    const TCHAR* text = c.wideText;
    if (!text) {
      continue;
    }
#else
    const TCHAR* text = c.text;
#endif
    SampleParser parser(c.lexer, c.lexerLength, c.dfa, c.dfaLength);
    ASSERT_TRUE(parser.ok);
    parser.SetText(text);
    EXPECT_EQ(parser.Parse(), c.accepted);
    EXPECT_EQ(parser.events, c.events);

    SampleParser generated(c.lexer, c.dfa);
    generated.SetText(text);
    EXPECT_EQ(generated.Parse(), c.accepted);
    EXPECT_EQ(generated.events, c.events);
  }
}

}  // namespace
