// The pragma directives of a grammar and the settings they leave.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/testing/GrammarBuilder.h"

namespace tarvolex {
namespace {

struct Settings {
  bool dkey = false;
  int depth = 0;
  bool rtc = false;
  bool intok = false;
  bool intokCase = true;
  PARSING_MODEL model = LALR1;
  bool glrRR = false;
  bool glrSR = false;
  bool operator==(const Settings&) const = default;
};

// gtest picks this operator up to print both sides of a failed comparison; without it the settings
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << "dkey " << s.dkey << " depth " << s.depth << " rtc " << s.rtc << " intok " << s.intok << "/"
             << s.intokCase << " model " << s.model << " glr " << s.glrRR << s.glrSR;
}

struct Pragma {
  std::u16string name;
  std::vector<std::u16string> values;
};

struct Outcome {
  bool result;
  Settings settings;
  std::vector<int> messages;
  std::vector<std::u16string> texts;
};

// Runs the checks of a one-rule grammar with the given pragmas.
Outcome RunPragmas(const std::vector<Pragma>& pragmas) {
  // The queue is static and outlives a run, so messages left in it would be counted as messages of
  // this grammar.
  MessageQueue::Cleanup();
  testing::GrammarBuilder b;
  Grammar& g = b.grammar();
  int line = 1;
  for (const Pragma& pragma : pragmas) {
    auto* directive = new PragmaDirective;
    directive->Name() = CoordString(pragma.name, ItemCoord(0, line, 2, static_cast<int>(pragma.name.size())));
    int column = 10;
    for (const std::u16string& value : pragma.values) {
      directive->Parameters().Add(CoordString(value, ItemCoord(0, line, column, static_cast<int>(value.size()))));
      column += 5;
    }
    directive->Parameters().SetCoord(0, line, 9, 20);
    g.GetPragmaDirectives().push_back(directive);
    ++line;
  }
  b.Token(u"a");
  b.Rule(u"S", {u"a"});
  std::u16string start = u"S";
  Outcome outcome;
  outcome.result = g.Initialize(start, false, false);
  outcome.settings = {g.AutoDetectKeywordTokens(),   g.GetResolveTokTokConflicts(), g.RtcEnabled(),
                      g.InlineTokensAllowed(),       g.InlineTokensCaseSensitive(), g.GetParsingModel(),
                      g.GlrEnabled4RRConflicts(),    g.GlrEnabled4SRConflicts()};
  for (const ErrMessage& message : MessageQueue::Messages()) {
    outcome.messages.push_back(message.GetId());
    outcome.texts.push_back(message.GetText());
  }
  MessageQueue::Cleanup();
  return outcome;
}

Settings Defaults() { return Settings{}; }
// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
Settings With(void (*change)(Settings&)) {
  Settings s;
  change(s);
  return s;
}

TEST(GrammarPragmasTest, ValuesAndTheirSettings) {
  struct Case {
    std::vector<Pragma> pragmas;
    Settings expected;
  };
  const Case cases[] = {
      {{}, Defaults()},
      {{{u"dkey", {u"on"}}}, With([](Settings& s) { s.dkey = true; })},
      {{{u"dkey", {u"ON"}}, {u"dkey", {u"Off"}}}, Defaults()},
      {{{u"rtc", {u"on"}}}, With([](Settings& s) { s.rtc = true, s.depth = 4; })},
      {{{u"rtc", {u"on", u"7"}}}, With([](Settings& s) { s.rtc = true, s.depth = 7; })},
      {{{u"rtc", {u"on", u"6"}}, {u"rtc", {u"off"}}}, With([](Settings& s) { s.rtc = true, s.depth = 0; })},
      {{{u"intok", {u"on", u"off"}}}, With([](Settings& s) { s.intok = true, s.intokCase = false; })},
      {{{u"glr", {u"on"}}}, With([](Settings& s) { s.glrRR = s.glrSR = true, s.depth = 10; })},
      {{{u"glr", {u"on", u"r-r"}}}, With([](Settings& s) { s.glrRR = true, s.depth = 10; })},
      {{{u"glr", {u"on", u"SR"}}}, With([](Settings& s) { s.glrSR = true, s.depth = 10; })},
      {{{u"glr", {u"on"}}, {u"glr", {u"off", u"s-r"}}}, With([](Settings& s) { s.glrRR = true, s.depth = 10; })},
      {{{u"glr", {u"on"}}, {u"glr", {u"off"}}}, With([](Settings& s) { s.depth = 10; })},
      {{{u"alg", {u"LR"}}}, With([](Settings& s) { s.model = LR1; })},
      {{{u"alg", {u"lr1"}}, {u"alg", {u"lalr1"}}}, Defaults()},
      {{{u"alg", {u"lr"}}, {u"alg", {u"lalr"}}}, Defaults()},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunPragmas(c.pragmas);
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(outcome.settings, c.expected);
  }
}

TEST(GrammarPragmasTest, RtcDepthOutsideItsBoundsIsAdjustedWithAWarning) {
  struct Case {
    const char16_t* value;
    int depth;
  };
  // The accepted depths end at 4 and 10: 2 is raised to 4 and 25 lowered to 10. Text that is no
  // number counts as too low, and a number too large for 32 bits as too high. The run still
  // succeeds, with exactly one warning.
  for (const Case c : {Case{u"2", 4}, Case{u"25", 10}, Case{u"abc", 4}, Case{u"99999999999", 10}}) {
    const Outcome outcome = RunPragmas({{u"rtc", {u"on", c.value}}});
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.settings.depth, c.depth);
    ASSERT_EQ(outcome.messages, std::vector<int>{kMsgValueAdjusted});
  }
  // Column 15 is that of the second value, 10 + 5, so the warning points at the depth and not at
  // "on".
  EXPECT_EQ(RunPragmas({{u"rtc", {u"on", u"25"}}}).texts[0],
            u"Wrong pragma parameter value \"25\" ( line: 1, col: 15 ). The value will be set to \"10\".");
}

TEST(GrammarPragmasTest, RefusedPragmas) {
  struct Case {
    Pragma pragma;
    int message;
  };
  const Case cases[] = {
      {{u"dkey", {u"on", u"off"}}, kMsgWrongValueCount},
      {{u"dkey", {u"yes"}}, kMsgUnrecognizedValue},
      {{u"rtc", {u"maybe"}}, kMsgUnrecognizedValue},
      {{u"rtc", {u"on", u"4", u"5"}}, kMsgWrongValueCount},
      {{u"intok", {u"on"}}, kMsgWrongValueCount},
      {{u"intok", {u"on", u"on", u"x", u"y"}}, kMsgWrongValueCount},
      {{u"intok", {u"on", u"sometimes"}}, kMsgUnrecognizedValue},
      {{u"glr", {u"on", u"ss"}}, kMsgUnrecognizedValue},
      {{u"glr", {u"on", u"rr", u"sr"}}, kMsgWrongValueCount},
      {{u"alg", {u"slr"}}, kMsgUnrecognizedValue},
      {{u"alg", {u"lr", u"lalr"}}, kMsgWrongValueCount},
      {{u"ALG", {u"lr"}}, kMsgUnrecognizedPragma},
      {{u"unknown", {u"1"}}, kMsgUnrecognizedPragma},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunPragmas({c.pragma});
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.messages, std::vector<int>{c.message});
  }
  // A refused pragma does not stop the ones after it.
  const Outcome outcome = RunPragmas({{u"alg", {u"slr"}}, {u"dkey", {u"on"}}});
  EXPECT_TRUE(outcome.settings.dkey);
  // Both the name and the value are wrong here, and the name is reported first, spelled as
  // written. A bad value is shown in lower case and located at column 9, the start of the list,
  // not at its own column 10.
  EXPECT_EQ(RunPragmas({{u"Dkey", {u"YES"}}}).texts[0], u"Unrecognized pragma \"Dkey\" ( line: 1, col: 2 ).");
  EXPECT_EQ(RunPragmas({{u"dkey", {u"YES"}}}).texts[0], u"Unrecognized pragma parameter \"yes\" ( line: 1, col: 9 ).");
  EXPECT_EQ(RunPragmas({{u"intok", {u"on"}}}).texts[0],
            u"Wrong number of paramaters in pragma declaration \"intok\" ( line: 1, col: 9 ).");
}

TEST(GrammarPragmasTest, DefaultsAreRestoredOnEveryBuild) {
  testing::GrammarBuilder b;
  Grammar& g = b.grammar();
  g.SetParsingModel(LR1);
  g.SetAutoDetectKeywordTokens(true);
  b.Token(u"a");
  b.Rule(u"S", {u"a"});
  std::u16string start = u"S";
  MessageQueue::Cleanup();
  ASSERT_TRUE(g.Initialize(start, false, false));
  EXPECT_EQ(g.GetParsingModel(), LALR1);
  EXPECT_FALSE(g.AutoDetectKeywordTokens());
}

}  // namespace
}  // namespace tarvolex
