// Test parsing through the facade: wait points and stepping, breakpoints,
// stop, resume, reset and abort, error stops, token conflicts, GLR, progress
// and the parse tree.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/front/tests/RecordingFacade.h"
#include "engine/grammar/model/Grammar.h"

namespace tarvolex::facadetest {
namespace {

// Shared set-up for tests that parse on a separate thread. A test calls Build once, then Load and
// WaitPoints, starts with ParseText or MakeStep, and waits for a recorded event before it looks at
// messages, the last item or the tree. Reading them without that wait would race with the parse.
class TestParseTest : public ::testing::Test {
 protected:
  void Build(const std::u16string& grammar) {
    // SetGrammar gets a bare pointer, so the characters are held in a member that outlives this
    // call.
    m_grammar = grammar;
    ASSERT_TRUE(facade.SetGrammar(m_grammar.c_str()));
    // WaitForBuild also returns true on "failed". The next check tells the two apart and prints
    // the first recorded event, or nothing if there is none.
    ASSERT_TRUE(facade.WaitForBuild());
    ASSERT_TRUE(facade.GrammarValidAndDfaTablesReady()) << (facade.Events().empty() ? std::string() : facade.Events().front());
    // Drops the build's events and messages, so that later counts cover the parse alone.
    facade.Forget();
  }
  // Hands the text over the way the environment does before a parse.
  void Load(const std::u16string& text) {
    // Resetting a paused parse records a "completed" event of its own, so Forget has to come
    // second. In the other order the leftover event would satisfy the next WaitForCompletion at
    // once.
    facade.ResetTextParser();
    facade.Forget();
    // Replaced only after the reset, because an earlier parse was given a pointer into the old
    // string.
    m_text = text;
    facade.ClearAllTextParserTreeRoots();
    // This guid comes back as the target file of the messages sent during the parse.
    facade.TestFileGuid() = m_file;
    facade.SetParserText(m_text.c_str());
    // The Unicode text is the one that bounds GetTextForParserNode, as NodeTextsStayInsideTheText
    // shows with a shorter string.
    facade.SetParserUnicodeText(m_text.c_str());
    facade.AddTextParserTreeRoot(u"test.txt", m_file);
  }
  // Sets all four points on each call, so nothing carries over from an earlier case. The reduce
  // flag covers accept as well.
  void WaitPoints(bool tokenRead, bool shift, bool reduce, bool conflict) {
    facade.SetWaitOnAction(GParser::kTokenRead, tokenRead);
    facade.SetWaitOnAction(GParser::kShift, shift);
    facade.SetWaitOnAction(GParser::kReduceAndAccept, reduce);
    facade.SetWaitOnAction(GParser::kTokenConflict, conflict);
  }
  // Steps until the parse completes; the stops on the way.
  std::vector<std::string> StepToEnd() {
    // The bound keeps the loop finite if a parse goes on stopping without completing.
    for (int i = 0; i < 200; ++i) {
      // Counted before MakeStep, because the parse thread may record the new stop before MakeStep
      // returns. A count taken afterwards could include it, and the wait would then look for one
      // stop too many.
      const size_t stops = RecordingFacade::Count(facade.Events(), "stopped");
      EXPECT_TRUE(facade.MakeStep());
      // The last step brings a completion instead of a stop, so either one ends the wait.
      EXPECT_TRUE(facade.WaitFor([&](const std::vector<std::string>& events) {
        return RecordingFacade::Count(events, "stopped") > stops || RecordingFacade::Count(events, "completed") > 0;
      }));
      if (RecordingFacade::Count(facade.Events(), "completed") > 0) break;
    }
    return facade.Only("stopped");
  }
  ParserTreeNode* Top() { return facade.GetTextParserTreeTop(); }

  RecordingFacade facade;
  CGuid m_file = CGuid::NewGuid();
  std::u16string m_grammar;
  std::u16string m_text;
};

const std::u16string kAB = Wrap(u"'[ ]+' %ignore; 'a' a; 'b' b;", u"S : a b ;");

// In the expected stops the first number is the action: 1 token read, 2 shift, 3 reduce, 4 accept.
// For "a b" the entry 1@3+0 is the end of the text, read as a token of length 0 at offset 3. It
// has no shift stop of its own. With all three points off a single step runs to the completion.
TEST_F(TestParseTest, EachWaitPointAloneAndAllTogether) {
  Build(kAB);
  struct Case {
    bool tokenRead, shift, reduce;
    std::vector<std::string> stops;
  };
  // Token a, shift a, token b, shift b, the end of the text read as a token,
  // reduce S, accept.
  const Case cases[] = {
      {true, true, true,
       {"stopped:1@0+1", "stopped:2@0+1", "stopped:1@2+1", "stopped:2@2+1", "stopped:1@3+0", "stopped:3@0+3",
        "stopped:4@0+3"}},
      {true, false, false, {"stopped:1@0+1", "stopped:1@2+1", "stopped:1@3+0"}},
      {false, true, false, {"stopped:2@0+1", "stopped:2@2+1"}},
      {false, false, true, {"stopped:3@0+3", "stopped:4@0+3"}},
      {false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tokenRead << c.shift << c.reduce);
    Load(u"a b");
    WaitPoints(c.tokenRead, c.shift, c.reduce, true);
    EXPECT_EQ(StepToEnd(), c.stops);
    EXPECT_EQ(facade.Only("completed"), std::vector<std::string>{"completed:1"});
    EXPECT_TRUE(facade.Only("M").empty());
  }
  // The last case had no stops at all, yet the last item is the accept, so it is kept up to date
  // whether or not the parse pauses.
  EXPECT_EQ(facade.GetLastItem().GetAction(), CItemRef::kAccept);
  // Accept refers to production 0, while the reduce of S is production 1, as the node in
  // TreeOfAParse shows.
  EXPECT_EQ(facade.GetLastItem().GetGrammarRef(), facade.GetGrammar().GetProductions()[0]);

  // Actions outside 1 to 4 change nothing and read false.
  WaitPoints(true, false, true, false);
  facade.SetWaitOnAction(static_cast<GParser::ParserAction>(5), true);
  EXPECT_FALSE(facade.GetWaitOnAction(static_cast<GParser::ParserAction>(5)));
  EXPECT_TRUE(facade.GetWaitOnAction(GParser::kTokenRead));
  EXPECT_FALSE(facade.GetWaitOnAction(GParser::kShift));
  EXPECT_TRUE(facade.GetWaitOnAction(GParser::kReduceAndAccept));
  EXPECT_FALSE(facade.GetWaitOnAction(GParser::kTokenConflict));
}

TEST_F(TestParseTest, BreakpointStopsOncePerLine) {
  Build(Wrap(u"'[ \\n]+' %ignore; 'a' a; 'b' b; 'c' c;", u"S : a b b c ;"));
  Load(u"a\nb b\nc");
  // With every wait point off, the stop can come only from the breakpoint.
  WaitPoints(false, false, false, false);
  facade.breakpointLines = {2};
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForEvent("stopped:2@2+1"));
  EXPECT_TRUE(facade.ParserIsStopped());
  EXPECT_TRUE(facade.ParserIsActive());
  const std::vector<const GPMessage*> messages = facade.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->GetMsgText(), u"Parsing stopped on the breakpoint.");
  EXPECT_EQ(messages[0]->GetMsgType(), GPMessage::kInfo);
  EXPECT_EQ(messages[0]->GetMsgTarget(), GPMessage::kTestFile);
  EXPECT_EQ(messages[0]->GetMsgTargetFileGuid(), m_file);
  ASSERT_NE(messages[0]->GetCoord0(), nullptr);
  EXPECT_TRUE(messages[0]->GetCoord0()->Equals(ItemCoord(2, 2, 1, 1)));
  ASSERT_TRUE(facade.ParseText());  // resume
  ASSERT_TRUE(facade.WaitForCompletion());
  EXPECT_EQ(facade.Only("stopped").size(), 1u);
  EXPECT_EQ(facade.Only("completed"), std::vector<std::string>{"completed:1"});

  // The next parse stops there again.
  Load(u"a\nb b\nc");
  // The breakpoint is still set in the facade. Stopping again shows that the memory of lines
  // already stopped on belongs to one parse.
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForEvent("stopped:2@2+1"));
  facade.ResetTextParser();
}

const std::u16string kList = Wrap(u"'[ ]+' %ignore; 'a' a;", u"S : S a | a ;");

std::u16string Repeated(const std::u16string& piece, int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST_F(TestParseTest, StopThenResume) {
  Build(kList);
  // 800 characters reported in 100 steps make 8 characters a step, so step 10 falls at offset 80,
  // where a token starts.
  Load(Repeated(u"a ", 400));
  // The shift point is on, but ParseText runs past it where MakeStep would pause. The one stop
  // expected is the one requested in onProgress.
  WaitPoints(false, true, false, false);
  // Stopped from the parse thread itself, so the place is known.
  facade.onProgress = [this](int step) {
    if (step == 10) facade.StopParsing();
  };
  facade.SetWaitOnAction(GParser::kShift, true);
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForEvent("stopped", 1)) << ::testing::PrintToString(facade.Events());
  // Progress step 10 of 100 is at offset 80; the stop is at that token's shift.
  EXPECT_EQ(facade.Only("stopped"), std::vector<std::string>{"stopped:2@80+1"});
  EXPECT_TRUE(facade.ParserIsStopped());
  // Cleared while the parse is paused. The parse thread calls this function object, so changing it
  // during a run would be a data race.
  facade.onProgress = nullptr;
  ASSERT_TRUE(facade.ParseText());
  // Running again, it passes every shift wait point without stopping.
  ASSERT_TRUE(facade.WaitForCompletion());
  EXPECT_EQ(facade.Only("stopped").size(), 1u);
  EXPECT_EQ(facade.Only("completed"), std::vector<std::string>{"completed:1"});
}

TEST_F(TestParseTest, ResetWhilePausedAndAbortWhileRunning) {
  Build(kList);
  Load(Repeated(u"a ", 50));
  WaitPoints(true, true, true, true);
  ASSERT_TRUE(facade.MakeStep());
  ASSERT_TRUE(facade.WaitForEvent("stopped"));
  // The checks that follow do not wait: by the time the reset returns, the parse has ended and its
  // completion is recorded. The last item and the tree roots, including the one added by Load, are
  // gone too.
  facade.ResetTextParser();
  EXPECT_FALSE(facade.ParserIsActive());
  EXPECT_EQ(facade.Only("completed").size(), 1u);
  EXPECT_EQ(facade.GetLastItem().GetAction(), CItemRef::kNone);
  EXPECT_EQ(facade.GetTextParserTreeTop(), nullptr);

  // 40000 characters make 400 a step, so step 5 falls near offset 2000.
  Load(Repeated(u"a ", 20000));
  WaitPoints(false, false, false, false);
  facade.onProgress = [this](int step) {
    if (step == 5) facade.AbortParsing();
  };
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForCompletion());
  const std::vector<std::string> progress = facade.Only("P");
  // No progress is reported after the abort, although it was requested from inside the progress
  // callback.
  EXPECT_EQ(progress.back(), "P5/100");
  // The limit of 4000 is twice the offset of step 5, which leaves room for the parse to notice the
  // abort a little later.
  EXPECT_LT(facade.GetLastItem().GetTextRef().offset, 40000 / 10);

  // A pause that the caller aborts ends too.
  Load(Repeated(u"a ", 50));
  facade.onProgress = nullptr;
  WaitPoints(true, true, true, true);
  ASSERT_TRUE(facade.MakeStep());
  ASSERT_TRUE(facade.WaitForEvent("stopped"));
  // Here the abort comes from the test's own thread while the parse thread is paused, so it must
  // also wake that thread. The completion is waited for, not expected on return as with
  // ResetTextParser.
  facade.AbortParsing();
  ASSERT_TRUE(facade.WaitForCompletion());
}

TEST_F(TestParseTest, ProgressOfAShortText) {
  Build(kList);
  // A text shorter than 100 characters gets one step for each character.
  Load(Repeated(u"a ", 25));  // 50 characters: 50 steps of one character
  WaitPoints(false, false, false, false);
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForCompletion());
  std::vector<std::string> expected;
  // Tokens start at the even offsets, and nothing is reported at offset 0. The reports run 2, 4
  // and so on to 50, where the end of the text is reached.
  for (int offset = 2; offset <= 50; offset += 2) expected.push_back("P" + std::to_string(offset) + "/50");
  EXPECT_EQ(facade.Only("P"), expected);
}

const std::u16string kRecovering =
    Wrap(u"'[ ]+' %ignore; 'a' a; ';' semi ';';", u"S : S Item | Item ; Item : a ';' | %error ';' ;");

TEST_F(TestParseTest, RecoverableErrorWithStopOnErrorOnAndOff) {
  Build(kRecovering);
  // The second item breaks at offset 5, column 6, where an a stands and only a semicolon can
  // follow. Recovery covers offsets 3 to 7, the whole "a a a" before the semicolon at 8, hence the
  // 5 characters in the note below.
  Load(u"a; a a a; a;");
  WaitPoints(false, false, false, false);
  // Nothing in the test has set this yet, so it is the default that is checked.
  ASSERT_TRUE(facade.GetStopOnError());
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForEvent("stopped"));
  const std::vector<const GPMessage*> messages = facade.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0]->GetMsgType(), GPMessage::kError);
  EXPECT_EQ(messages[0]->GetMsgText(),
            u"Recoverable error detected while parsing ( Line: 1,  Col: 6 ). Expected lookaheads are: \nsemi");
  ASSERT_NE(messages[0]->GetCoord0(), nullptr);
  EXPECT_TRUE(messages[0]->GetCoord0()->Equals(ItemCoord(5, 1, 6, 1)));
  EXPECT_EQ(messages[1]->GetMsgType(), GPMessage::kInfo);
  // Only the first 22 characters are compared, enough to include the number and the space after
  // it.
  EXPECT_EQ(ToUtf8(messages[1]->GetMsgText()).substr(0, 22), "In recovery process 5 ");
  EXPECT_EQ(facade.GetLastItem().GetAction(), CItemRef::kRecoverableError);
  // The tree mirrors the parse stack at the stop.
  EXPECT_EQ(facade.GetTextParser().GetTopTreeNodesCount(), facade.GetTextParser().GetParseStack()->GetCount() - 1);
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForCompletion());
  EXPECT_EQ(facade.Only("completed"), std::vector<std::string>{"completed:1"});
  // One top node: S, whose items are three Item nodes.
  ParserTreeNode* root = Top();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->firstChild, nullptr);
  EXPECT_EQ(root->firstChild->nextSibling, nullptr);

  facade.SetStopOnError(false);
  // Load drops the kept messages, so the pointers collected in messages above are no longer valid
  // from here on.
  Load(u"a; a a a; a;");
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForCompletion());
  EXPECT_TRUE(facade.Messages().empty());
  EXPECT_TRUE(facade.Only("stopped").empty());
  EXPECT_EQ(facade.Only("completed"), std::vector<std::string>{"completed:1"});
}

TEST_F(TestParseTest, UnrecoverableErrorEndsTheParse) {
  Build(kAB);
  Load(u"a a");
  WaitPoints(false, false, false, false);
  facade.SetStopOnError(false);  // unrecoverable errors are always reported
  ASSERT_TRUE(facade.ParseText());
  // An unrecoverable error does not pause the parse. It goes straight to the completion, with
  // accepted false.
  ASSERT_TRUE(facade.WaitForCompletion());
  const std::vector<const GPMessage*> messages = facade.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->GetMsgText(),
            u"Unrecoverable error detected while parsing ( Line: 1,  Col: 3 ). Expected lookaheads are: \nb");
  EXPECT_EQ(facade.GetLastItem().GetAction(), CItemRef::kUnrecoverableError);
  // The second a, at offset 2, stands where only b is expected.
  EXPECT_TRUE(facade.GetLastItem().GetTextRef().Equals(ItemCoord(2, 1, 3, 1)));
  EXPECT_EQ(facade.Only("completed"), std::vector<std::string>{"completed:0"});
}

TEST_F(TestParseTest, TokenConflictStopsOncePerPosition) {
  // The text "if" matches both id and kw, and the grammar accepts either in the same place, so the
  // lexer cannot settle on one. The x before it matches only id.
  Build(Wrap(u"'[ ]+' %ignore; '[a-z]+' id; 'if' kw;", u"S : id S | kw S | id | kw ;"));
  Load(u"x if");
  // Unlike the shift point in StopThenResume, the conflict point halts a parse started with
  // ParseText.
  WaitPoints(false, false, false, true);
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForEvent("stopped"));
  const std::vector<const GPMessage*> messages = facade.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->GetMsgText(),
            u"Parsing stopped on token conflict. Text starting from line: 1,  col: 3 produces the following tokens: "
            u"\nkw, id.\nTry to enable LR(1) algorithm to eliminate conflict ( algorithm can be set in the %pragma "
            u"section ).");
  EXPECT_EQ(facade.Only("stopped"), std::vector<std::string>{"stopped:1@2+2"});
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForCompletion());
  // The resumed parse goes over the same position without stopping there a second time.
  EXPECT_EQ(facade.Only("stopped").size(), 1u);

  // With the point off, one warning per parse.
  Load(u"if if");
  WaitPoints(false, false, false, false);
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForCompletion());
  ASSERT_EQ(facade.Messages().size(), 1u);
  EXPECT_EQ(facade.Messages()[0]->GetMsgType(), GPMessage::kWarning);
  EXPECT_EQ(facade.Messages()[0]->GetMsgText(),
            u"While parsing test file conflicting tokens encountered that may result in errors.\nEnable appropriate "
            u"pragmas to resolve.");
}

TEST_F(TestParseTest, GlrParseShowsOnlyThePathTaken) {
  // On "a a a" the reduce of the first a is A or B; only B leads on.
  Build(u"%pragma\nglr(on);\n" + Wrap(u"'[ ]+' %ignore; 'a' a; 'b' b;", u"S : A a b | B a a ; A : a ; B : a ;"));
  Load(u"a a a");
  WaitPoints(false, false, true, false);
  const std::vector<std::string> stops = StepToEnd();
  // The first a reduced to B, then S over all five characters, then accept. The reduce to A
  // belongs to the path that dies at the third a, and it must not show up as a stop.
  EXPECT_EQ(stops, (std::vector<std::string>{"stopped:3@0+1", "stopped:3@0+5", "stopped:4@0+5"}));
  EXPECT_EQ(facade.Only("completed"), std::vector<std::string>{"completed:1"});
  const ProductionArray& productions = facade.GetGrammar().GetProductions();
  ParserTreeNode* s = Top()->firstChild;
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->firstChild, nullptr);
  EXPECT_EQ(productions[static_cast<size_t>(s->firstChild->production)]->GetImage(), u"a");
  EXPECT_EQ(facade.GetTextForParserNode(s, 0), u"a a a");
  // All descendants are counted: three children, B and two a, and the a below B.
  EXPECT_EQ(s->GetSubNodesCount(), 4);
}

TEST_F(TestParseTest, TextTokenGrammarParsesThroughTheSameThread) {
  Build(Wrap(u"'[ ]+' %ignore; 'a' a; 'b' b;", u"S : a %text b ;"));
  Load(u"a any words b");
  WaitPoints(false, true, false, false);
  const std::vector<std::string> stops = StepToEnd();
  // The %text token starts at offset 2 and has length 10, so it takes in the space at offset 11
  // and ends where b begins at 12.
  EXPECT_EQ(stops, (std::vector<std::string>{"stopped:2@0+1", "stopped:2@2+10", "stopped:2@12+1"}));
  EXPECT_EQ(facade.Only("completed"), std::vector<std::string>{"completed:1"});
  ParserTreeNode* s = Top()->firstChild;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(facade.GetTextForParserNode(s->firstChild->nextSibling, 0), u"any words ");  // up to the next token
}

TEST_F(TestParseTest, TreeOfAParse) {
  Build(kAB);
  Load(u"a b");
  WaitPoints(false, false, false, false);
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForCompletion());
  auto* root = dynamic_cast<ParserRootNode*>(Top());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), u"test.txt");
  EXPECT_EQ(root->GetFileGuid(), m_file);
  EXPECT_EQ(root->GetTextLength(), 3);
  EXPECT_EQ(root->nextSibling, nullptr);
  // S and its two tokens. The root does not count itself.
  EXPECT_EQ(root->GetSubNodesCount(), 3);
  ParserTreeNode* s = root->firstChild;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->production, 1);
  // A token of -1 marks a node made by a reduce.
  EXPECT_EQ(s->token, -1);
  EXPECT_EQ(s->nextSibling, nullptr);
  EXPECT_EQ(s->GetSubNodesCount(), 2);
  ParserTreeNode* a = s->firstChild;
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->nextSibling, nullptr);
  EXPECT_EQ(a->nextSibling->nextSibling, nullptr);
  // A limit of 0 means the whole text. A limit above the node's length, such as 10 for b, changes
  // nothing either.
  EXPECT_EQ(facade.GetTextForParserNode(a, 0), u"a");
  EXPECT_EQ(facade.GetTextForParserNode(a->nextSibling, 10), u"b");
  EXPECT_EQ(facade.GetTextForParserNode(s, 0), u"a b");
  // Two characters are kept, "a" and the space, and the dots are added after them.
  EXPECT_EQ(facade.GetTextForParserNode(s, 2), u"a ...");
}

TEST_F(TestParseTest, NodeTextsStayInsideTheText) {
  // E is an empty production, so the third child of S is a node without children or text.
  Build(Wrap(u"'[ ]+' %ignore; '[a-z]+' w;", u"S : w w E ; E : ;"));
  Load(u"hello world");
  WaitPoints(false, false, false, false);
  ASSERT_TRUE(facade.ParseText());
  ASSERT_TRUE(facade.WaitForCompletion());
  ParserTreeNode* s = Top()->firstChild;
  ASSERT_NE(s, nullptr);
  ParserTreeNode* hello = s->firstChild;
  EXPECT_EQ(facade.GetTextForParserNode(hello, 3), u"hel...");
  // A limit equal to the length cuts nothing, so no dots are added.
  EXPECT_EQ(facade.GetTextForParserNode(hello, 5), u"hello");
  ParserTreeNode* empty = hello->nextSibling->nextSibling;
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->token, -1);
  EXPECT_EQ(empty->firstChild, nullptr);
  EXPECT_EQ(facade.GetTextForParserNode(empty, 0), u"");

  // A copy, so that impossible offsets and lengths can be tried without touching the tree.
  ParserTreeNode outside = *hello;
  outside.offset = -1;
  EXPECT_EQ(facade.GetTextForParserNode(&outside, 0), u"");
  outside.offset = 8;  // 8 + 5 is past the end
  EXPECT_EQ(facade.GetTextForParserNode(&outside, 0), u"");
  // A negative length must give an empty text even though the offset is valid.
  outside.length = -4;
  outside.offset = 0;
  EXPECT_EQ(facade.GetTextForParserNode(&outside, 0), u"");
  // A shorter Unicode text bounds the node texts too.
  const std::u16string shorter = u"hel";
  facade.SetParserUnicodeText(shorter.c_str());
  // The node needs 5 characters and the text now has 3, so the result is empty and not a shortened
  // word. With a limit of 3 only the first three are needed, and these are there.
  EXPECT_EQ(facade.GetTextForParserNode(hello, 0), u"");
  EXPECT_EQ(facade.GetTextForParserNode(hello, 3), u"hel...");
  // The local string dies when the test body ends, before the facade does, so the pointer goes
  // back to the fixture's text.
  facade.SetParserUnicodeText(m_text.c_str());
}

}  // namespace
}  // namespace tarvolex::facadetest
