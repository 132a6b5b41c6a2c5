// The facade's grammar build: callbacks in order, stored tables and their
// images, cancelling, destroying during a build, and builds of two facades
// at once.
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/testing/CodePageFixture.h"
#include "engine/front/tests/RecordingFacade.h"
#include "engine/grammar/diagnostics/ConflictInfo.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/reader/CYacc.h"

namespace tarvolex::facadetest {
namespace {

// Gives the ints the text form of the facade's images, so that tables can be compared as strings.
// The 16 has to agree with the facade's own images, or equal tables would compare as different.
std::u16string Image(std::span<const int> values) {
  ImageStream stream;
  stream.assign(values.begin(), values.end());
  return stream.GetImage(16);
}

// rfind from position 0 can match only at the start, so a long text is not searched through.
bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// Builds the grammar of the grammar language itself and expects exactly the tables compiled into
// CYacc. A change to the .grm file without the matching change to those tables fails here.
TEST(GParserBuildTest, GrammarLanguageGivesTheBuiltInTables) {
  RecordingFacade facade;
  EXPECT_FALSE(facade.GrammarValidAndDfaTablesReady());
  // SetGrammar is given a bare pointer; the tests keep the text in a local that outlives the
  // build.
  const std::u16string text = ReadRepoFile("engine/grammar/reader/GrammarLanguage.grm");
  ASSERT_TRUE(facade.SetGrammar(text.c_str()));
  ASSERT_TRUE(facade.WaitForBuild());
  EXPECT_EQ(facade.Events(), std::vector<std::string>{"built"});
  EXPECT_TRUE(facade.GrammarValidAndDfaTablesReady());
  EXPECT_EQ(facade.GetGrammarBuildStatus(), 1);
  // Pinned to the present grammar file: an edit there that changes the number of automaton nodes
  // needs a new figure here.
  EXPECT_EQ(facade.GetDfaNodes().size(), 106u);
  EXPECT_EQ(facade.GetLexerImage(), Image(CYacc::GetLexTable()));
  EXPECT_EQ(facade.GetDfaTableImage(), Image(CYacc::GetDfaTable()));
  EXPECT_EQ(facade.GetParsingModel(), LALR1);
  EXPECT_GT(facade.RCount(), 1);

  facade.Clear();
  EXPECT_FALSE(facade.GrammarValidAndDfaTablesReady());
  EXPECT_EQ(facade.GetLexerImage(), u"");
}

TEST(GParserBuildTest, SyntaxErrorGivesOneMessageAndNoTables) {
  RecordingFacade facade;
  const CGuid file = CGuid::NewGuid();
  facade.GrammarFileGuid() = file;
  // The stray parenthesis is the seventh character of the third line, "S : a ) ;", which is where
  // the message and its coordinate must point.
  const std::u16string text = u"%tokens 'a' a;\n%rules S\nS : a ) ;";
  ASSERT_TRUE(facade.SetGrammar(text.c_str()));
  ASSERT_TRUE(facade.WaitForBuild());
  const std::vector<std::string> events = facade.Events();
  ASSERT_EQ(events.size(), 2u);
  // Only the head is compared, which leaves the list of expected tokens free to change.
  EXPECT_TRUE(StartsWith(events[0], "M0:4:Unexpected ( invalid ) token from position:  line: 3, col: 7. Expected "
                                    "token(s):  "))
      << events[0];
  EXPECT_EQ(events[1], "failed");
  const GPMessage* message = facade.Messages().at(0);
  EXPECT_EQ(message->GetMsgTarget(), GPMessage::kGrammarFile);
  EXPECT_EQ(message->GetMsgTargetFileGuid(), file);
  ASSERT_NE(message->GetCoord0(), nullptr);
  EXPECT_EQ(message->GetCoord0()->line, 3);
  EXPECT_EQ(message->GetCoord0()->column, 7);
  EXPECT_FALSE(facade.GrammarValidAndDfaTablesReady());
  EXPECT_EQ(facade.GetLexerImage(), u"");
  EXPECT_EQ(facade.GetDfaTableImage(), u"");
}

// The worker's messages must come in the order they were queued, with the completion last, for a
// failed build as well as for a good one.
TEST(GParserBuildTest, WarningsAndErrorsArriveInQueueOrderBeforeTheCompletion) {
  RecordingFacade facade;
  const std::u16string text = Wrap(u"'a' a; 'b' unused; '[z' bad;", u"S : a bad ;");
  ASSERT_TRUE(facade.SetGrammar(text.c_str()));
  ASSERT_TRUE(facade.WaitForBuild());
  const std::vector<std::string> events = facade.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], "M0:2:Unreferenced token: \"unused\" ( line: 2, col: 8 ). The token is declared but never "
                       "referenced in production.");
  EXPECT_EQ(events[1], "M0:4:Error in token expression ( line: 2, col: 23 ).");
  EXPECT_EQ(events[2], "failed");

  // A grammar with warnings only still builds.
  facade.Forget();
  const std::u16string warned = Wrap(u"'a' a; 'b' unused;", u"S : a S | a ;");
  ASSERT_TRUE(facade.SetGrammar(warned.c_str()));
  ASSERT_TRUE(facade.WaitForBuild());
  // One warning and the completion: the unused token is reported but does not stop the build.
  EXPECT_EQ(facade.Events().size(), 2u);
  EXPECT_EQ(facade.Events().back(), "built");
  EXPECT_TRUE(facade.GrammarValidAndDfaTablesReady());
}

TEST(GParserBuildTest, CancelledBuildDeliversItsMessagesAndClearsEverything) {
  RecordingFacade facade;
  // The build calls Clear on its own thread before compiling; cancelling
  // there stops the automaton at its first poll.
  facade.onWorkerClear = [](RecordingFacade& self) { self.GrammarBuildAllowed() = false; };
  const std::u16string text = Wrap(u"'a' a; 'b' unused;", u"S : a S | a ;");
  ASSERT_TRUE(facade.SetGrammar(text.c_str()));
  ASSERT_TRUE(facade.WaitForBuild());
  const std::vector<std::string> events = facade.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(StartsWith(events[0], "M0:2:Unreferenced token")) << events[0];
  EXPECT_EQ(events[1], "failed");
  // Masked, because only this bit is of interest and the status may carry others.
  EXPECT_EQ(facade.GetGrammarBuildStatus() & 2, 2);
  EXPECT_FALSE(facade.GrammarValidAndDfaTablesReady());
  EXPECT_EQ(facade.GetLexerImage(), u"");

  // While the flag is clear nothing is built; a null text neither.
  facade.onWorkerClear = nullptr;
  facade.Forget();
  // The hook left the flag false and nothing has set it back, so the call is refused at once and
  // there is no build to wait for.
  EXPECT_FALSE(facade.SetGrammar(text.c_str()));
  facade.GrammarBuildAllowed() = true;
  EXPECT_FALSE(facade.SetGrammar(nullptr));
  // Neither refused call may leave an event, not even "failed".
  EXPECT_TRUE(facade.Events().empty());
  // The same facade must build again after a cancelled build once the flag is set.
  ASSERT_TRUE(facade.SetGrammar(text.c_str()));
  ASSERT_TRUE(facade.WaitForBuild());
  EXPECT_EQ(facade.Events().back(), "built");
}

TEST(GParserBuildTest, ConflictRecordOutlivesTheBuild) {
  RecordingFacade facade;
  // The rule is ambiguous: after S '+' S with another '+' ahead, the parser could reduce or shift.
  // That gives the shift/reduce conflict checked below.
  const std::u16string text = Wrap(u"'a' a; '\\+' plus '+';", u"S : S '+' S | a ;");
  ASSERT_TRUE(facade.SetGrammar(text.c_str()));
  ASSERT_TRUE(facade.WaitForBuild());
  // Takes the messages out of the facade, so that they, and the conflict records they hold, stay
  // alive through the next build and the Clear.
  std::vector<MessagePtr> kept = facade.TakeMessages();
  const GPMessage* withConflict = nullptr;
  for (const MessagePtr& message : kept) {
    if (message->GetConflictInfo()) withConflict = message.get();
  }
  ASSERT_NE(withConflict, nullptr);
  // Text and path count are noted before the second build, to show afterwards that the record did
  // not rest on data of the first one.
  const std::u16string before = withConflict->GetConflictInfo()->GetText();
  const size_t paths = withConflict->GetConflictInfo()->GetFirstPaths().size();

  const std::u16string other = Wrap(u"'b' b;", u"S : b ;");
  ASSERT_TRUE(facade.SetGrammar(other.c_str()));
  ASSERT_TRUE(facade.WaitForBuild());
  facade.Clear();
  EXPECT_EQ(withConflict->GetConflictInfo()->GetType(), ConflictInfo::kShiftReduce);
  EXPECT_EQ(withConflict->GetConflictInfo()->GetText(), before);
  EXPECT_EQ(withConflict->GetConflictInfo()->GetFirstPaths().size(), paths);
  // Guards the comparison above, which would also hold if both counts were 0.
  EXPECT_GT(paths, 0u);
}

TEST(GParserBuildTest, CodePageQuestionsOfTheBuiltLexer) {
  RecordingFacade facade;
  const CGuid file = CGuid::NewGuid();
  facade.GrammarFileGuid() = file;
  // U+263A has no place in code page 1252 but is plain in 1200, which is UTF-16. That one
  // character decides the answers below.
  const std::u16string text = Wrap(u"'[a-z]x' plain; '\\x263A' smile;", u"S : plain smile ;");
  ASSERT_TRUE(facade.SetGrammar(text.c_str()));
  ASSERT_TRUE(facade.WaitForBuild());
  // Drops the events of the build, so that the messages counted later come from the questions
  // alone.
  facade.Forget();
  CPINFOEXArray pages = testing::CodePageList({1252, 1200});
  facade.InitEncodingTables(pages);
  EXPECT_TRUE(facade.CanSetGrammarEncoding(1200));
  EXPECT_FALSE(facade.CanSetGrammarEncoding(1252));
  EXPECT_FALSE(facade.SetActiveGrammarEncoding(1252));
  // The refused change must leave the active page as it was.
  EXPECT_EQ(facade.GetActiveGrammarEncoding(), 1200);

  EXPECT_TRUE(facade.ReportUnCompatibleTokenCoords(1252));
  EXPECT_FALSE(facade.ReportUnCompatibleTokenCoords(1200));
  EXPECT_TRUE(facade.UnicodeSignatureHandlingIsMissing(1200));
  EXPECT_FALSE(facade.UnicodeSignatureHandlingIsMissing(65001));
  const std::vector<const GPMessage*> messages = facade.Messages();
  // Four questions, two messages: the two that returned false must not add one.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0]->GetMsgType(), GPMessage::kError);
  EXPECT_EQ(messages[0]->GetMsgTarget(), GPMessage::kGrammarFile);
  EXPECT_EQ(messages[0]->GetMsgTargetFileGuid(), file);
  EXPECT_EQ(messages[0]->GetMsgText(),
            u"Incompatible character(s) in token declaration.\nCharacter(s) does not comply with current project "
            u"encoding.");
  ASSERT_NE(messages[0]->GetCoord0(), nullptr);
  EXPECT_EQ(messages[0]->GetCoord0()->line, 2);
  EXPECT_EQ(messages[1]->GetMsgType(), GPMessage::kWarning);
  EXPECT_EQ(messages[1]->GetCoord0(), nullptr);
  EXPECT_EQ(ToUtf8(messages[1]->GetMsgText()).substr(0, 40), "Optional Unicode signature ( Byte Order ");
}

// The largest grammar at hand: a shared benchmark grammar when present.
std::u16string LargeGrammar() {
  // The larger the grammar, the longer its build runs and the likelier the test below interrupts
  // it midway. The fallback from the repository keeps the test usable where this file is absent.
  const std::filesystem::path shared = "/work/shared/bench/grammars/zetasql.grm";
  if (std::filesystem::exists(shared)) {
    std::ifstream in(shared, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return FromUtf8(buffer.str());
  }
  return ReadRepoFile("engine/grammar/tests/grammars/MiniC.grm");
}

// Passing means, for the first two facades, that destruction neither crashes nor hangs. The text
// is declared first and so outlives every facade that may still be reading it.
TEST(GParserBuildTest, DestroyingOrRestartingDuringABuild) {
  const std::u16string text = LargeGrammar();
  {
    auto facade = std::make_unique<RecordingFacade>();
    ASSERT_TRUE(facade->SetGrammar(text.c_str()));
    // There is no wait before this, so the worker may be at any point of the build.
    facade.reset();
  }
  {
    GParser plain;  // the base facade owns and frees the messages itself
    ASSERT_TRUE(plain.SetGrammar(text.c_str()));
  }
  RecordingFacade facade;
  ASSERT_TRUE(facade.SetGrammar(text.c_str()));
  const std::u16string small = Wrap(u"'a' a;", u"S : a ;");
  // Starts over without waiting for the large build. The small grammar has no warnings, so a
  // second event could only come from the abandoned one.
  ASSERT_TRUE(facade.SetGrammar(small.c_str()));
  ASSERT_TRUE(facade.WaitForBuild());
  // The abandoned build delivered nothing, whatever point it had reached.
  EXPECT_EQ(facade.Events().back(), "built");
  EXPECT_EQ(facade.Events().size(), 1u);
  EXPECT_TRUE(facade.GrammarValidAndDfaTablesReady());
}

TEST(GParserBuildTest, ClearFromACompletionThatWaitsForTheCaller) {
  RecordingFacade facade;
  std::mutex lock;
  std::condition_variable changed;
  bool cleared = false;
  // Holds the worker inside its completion callback until the test lets it go.
  facade.onCompleted = [&] {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [&] { return cleared; });
  };
  const std::u16string text = Wrap(u"'a' a;", u"S : a ;");
  ASSERT_TRUE(facade.SetGrammar(text.c_str()));
  // Has to return while the callback is still blocked; were it to wait for the callback's end, the
  // test would hang here.
  ASSERT_TRUE(facade.WaitForBuild());
  facade.Clear();  // must not wait for the blocked completion
  {
    std::lock_guard<std::mutex> guard(lock);
    // Set under the lock and tested by the predicate, so the callback gets through even if it
    // starts to wait only after the notification.
    cleared = true;
  }
  changed.notify_all();
}

// Each thread has its own facade, and the token names onlyA and onlyB show whose message it is:
// one delivered to the wrong facade changes that facade's list of heads.
TEST(GParserBuildTest, TwoFacadesBuildingAtOnceKeepTheirMessages) {
  const std::u16string textA = Wrap(u"'a' a; 'b' onlyA;", u"S : a S | a ;");
  const std::u16string textB = Wrap(u"'a' a; 'b' onlyB; '[z' badB;", u"S : a badB ;");
  auto run = [](const std::u16string& text, const std::vector<std::string>& expected, int rounds, bool* ok) {
    RecordingFacade facade;
    // Repeated so that the two builds overlap at varying points; the first failure ends this
    // thread's rounds.
    for (int i = 0; i < rounds && *ok; ++i) {
      facade.Forget();
      if (!facade.SetGrammar(text.c_str()) || !facade.WaitForBuild()) {
        *ok = false;
        break;
      }
      std::vector<std::string> heads;
      // Forty characters keep the message kind and the token name but drop the columns.
      for (const std::string& event : facade.Events()) heads.push_back(event.substr(0, 40));
      if (heads != expected) {
        ADD_FAILURE() << ::testing::PrintToString(heads);
        *ok = false;
      }
    }
  };
  const std::vector<std::string> expectedA{std::string("M0:2:Unreferenced token: \"onlyA\" ( line:").substr(0, 40),
                                           "built"};
  // The second head is cut right after "line: 2", at its fortieth character; the full event goes
  // on with the column.
  const std::vector<std::string> expectedB{std::string("M0:2:Unreferenced token: \"onlyB\" ( line:").substr(0, 40),
                                           "M0:4:Error in token expression ( line: 2", "failed"};
  bool okA = true;
  bool okB = true;
  // std::thread copies its arguments unless they are wrapped in std::cref. The strings and vectors
  // referred to live past the joins.
  std::thread a(run, std::cref(textA), std::cref(expectedA), 25, &okA);
  std::thread b(run, std::cref(textB), std::cref(expectedB), 25, &okB);
  // The flags are plain bools, one per thread; they may be read only after the joins.
  a.join();
  b.join();
  EXPECT_TRUE(okA);
  EXPECT_TRUE(okB);
}

}  // namespace
}  // namespace tarvolex::facadetest
