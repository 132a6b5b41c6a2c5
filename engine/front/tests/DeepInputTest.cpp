// Test parses of deeply nested, long and unusual texts through the facade:
// the parse thread, the driver's stack, the tree and the walks over it must
// cope with depth and length, ending with the same results as for a short
// text, and an odd text ends with a clear result.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/front/tests/RecordingFacade.h"

namespace tarvolex::facadetest {
namespace {

std::u16string Repeated(const std::u16string& piece, int count) {
  std::u16string text;
  text.reserve(piece.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

class DeepInputTest : public ::testing::Test {
 protected:
  void Build(const std::u16string& grammar) {
    m_grammar = grammar;
    ASSERT_TRUE(facade.SetGrammar(m_grammar.c_str()));
    ASSERT_TRUE(facade.WaitForBuild());
    ASSERT_TRUE(facade.GrammarValidAndDfaTablesReady());
    for (int action = GParser::kTokenRead; action <= GParser::kTokenConflict; ++action)
      facade.SetWaitOnAction(static_cast<GParser::ParserAction>(action), false);
    facade.SetStopOnError(false);
  }
  // Parses the text to its end; the completion event.
  std::string ParseToEnd(std::u16string text) {
    facade.ResetTextParser();
    facade.ClearAllTextParserTreeRoots();
    facade.Forget();
    m_text = std::move(text);
    facade.SetParserText(m_text.c_str());
    facade.SetParserUnicodeText(m_text.c_str());
    facade.AddTextParserTreeRoot(u"deep.txt", m_file);
    EXPECT_TRUE(facade.ParseText());
    EXPECT_TRUE(facade.WaitForCompletion());
    const std::vector<std::string> completed = facade.Only("completed");
    return completed.empty() ? std::string() : completed.front();
  }
  std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const GPMessage* message : facade.Messages()) texts.push_back(ToUtf8(message->GetMsgText()));
    return texts;
  }

  RecordingFacade facade;
  CGuid m_file = CGuid::NewGuid();
  std::u16string m_grammar;
  std::u16string m_text;
};

const std::u16string kNested = Wrap(u"'\\(' lp; '\\)' rp; 'x' x;", u"S : E ; E : lp E rp | x ;");
constexpr int kDepth = 200'000;

TEST_F(DeepInputTest, NestedTextParsesAndItsTreeIsWalked) {
  Build(kNested);
  ASSERT_EQ(ParseToEnd(Repeated(u"(", kDepth) + u"x" + Repeated(u")", kDepth)), "completed:1");
  EXPECT_TRUE(MessageTexts().empty());
  ParserTreeNode* root = facade.GetTextParserTreeTop();
  ASSERT_NE(root, nullptr);
  // S, then per level E with its three children, the innermost E with x.
  EXPECT_EQ(root->GetSubNodesCount(), 3 * kDepth + 3);
  ParserTreeNode* s = root->firstChild;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->length, 2 * kDepth + 1);
  EXPECT_EQ(facade.GetTextForParserNode(s, 4), u"((((...");
  ParserTreeNode* e = s->firstChild;
  int levels = 0;
  while (e->firstChild != nullptr && e->firstChild->nextSibling != nullptr) {
    e = e->firstChild->nextSibling;
    ++levels;
  }
  EXPECT_EQ(levels, kDepth);
  EXPECT_EQ(facade.GetTextForParserNode(e->firstChild, 0), u"x");
  facade.ClearAllTextParserTreeRoots();
  EXPECT_EQ(facade.GetTextParserTreeTop(), nullptr);
}

TEST_F(DeepInputTest, UnclosedNestingEndsWithItsError) {
  Build(kNested);
  struct Case {
    const char* name;
    std::u16string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no closing parenthesis", Repeated(u"(", kDepth) + u"x",
       "Unrecoverable error detected while parsing ( Line: 1,  Col: 200002 ). Expected lookaheads are: \nrp"},
      {"nothing inside", Repeated(u"(", kDepth),
       "Unrecoverable error detected while parsing ( Line: 1,  Col: 200001 ). Expected lookaheads are: \nlp, x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseToEnd(c.text), "completed:0");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    // The tree keeps what was shifted: one top-level node per open level.
    EXPECT_EQ(facade.GetTextParser().GetTopTreeNodesCount(), static_cast<int>(c.text.size()));
  }
}

// Error recovery and %text tokens make the driver search ahead, opening a
// choice at every level of the nesting; the choices must not each hold a copy
// of the deep stack (quadratic time and memory: gigabytes at this depth).
TEST_F(DeepInputTest, SearchesAheadInsideADeepNesting) {
  constexpr int kSearchDepth = 30'000;
  struct Case {
    const char* name;
    std::u16string grammar;
    std::u16string inner;
  };
  const std::vector<Case> cases = {
      {"error recovery", Wrap(u"'\\(' lp; '\\)' rp; 'x' x;", u"S : E ; E : lp E rp | x | %error ;"), u"yy"},
      {"text token", Wrap(u"'\\(' lp; '\\)' rp; 'x' x;", u"S : E ; E : lp E rp | %text ;"), u"abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.grammar);
    ASSERT_EQ(ParseToEnd(Repeated(u"(", kSearchDepth) + c.inner + Repeated(u")", kSearchDepth)), "completed:1");
    ParserTreeNode* root = facade.GetTextParserTreeTop();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetSubNodesCount(), 3 * kSearchDepth + 3);
    ParserTreeNode* e = root->firstChild->firstChild;
    for (int level = 0; level < kSearchDepth && e != nullptr; ++level) e = e->firstChild->nextSibling;
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->firstChild, nullptr);
    EXPECT_EQ(e->firstChild->nextSibling, nullptr);
    EXPECT_EQ(facade.GetTextForParserNode(e->firstChild, 0), c.inner);
  }
  // Unclosed: every level's error token looks for a closing parenthesis up
  // to the end of the text, where only the outermost one succeeds.
  Build(cases[0].grammar);
  ASSERT_EQ(ParseToEnd(Repeated(u"(", kSearchDepth) + u"x"), "completed:1");
  ParserTreeNode* s = facade.GetTextParserTreeTop()->firstChild;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->length, kSearchDepth + 1);
  EXPECT_EQ(s->GetSubNodesCount(), 2);
  EXPECT_EQ(s->firstChild->token, -1);
  EXPECT_EQ(s->firstChild->length, kSearchDepth + 1);
}

TEST_F(DeepInputTest, UnusualTextsEndWithAClearResult) {
  Build(Wrap(u"'\"[^\"]*\"' str; 'a' a;", u"S : str a ;"));
  const std::string noStart =
      "Unrecoverable error detected while parsing ( Line: 1,  Col: 1 ). Expected lookaheads are: \nstr";
  struct Case {
    const char* name;
    std::u16string text;
    std::string completed;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"empty", u"", "completed:0", {noStart}},
      {"ends inside a token", u"\"abc", "completed:0", {noStart}},
      {"lone high surrogate in a token", u"\"a\xD800\"a", "completed:1", {}},
      {"lone low surrogate in a token", u"\"\xDC00b\"a", "completed:1", {}},
      {"lone surrogate outside any token", u"\xDC00", "completed:0", {noStart}},
      {"a ten-megabyte token", u"\"" + Repeated(u"y", 5'000'000) + u"\"a", "completed:1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseToEnd(c.text), c.completed);
    EXPECT_EQ(MessageTexts(), c.messages);
  }
  // The long token's node text is cut, not copied whole.
  ParserTreeNode* s = facade.GetTextParserTreeTop()->firstChild;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(facade.GetTextForParserNode(s->firstChild, 3), u"\"yy...");
}

}  // namespace
}  // namespace tarvolex::facadetest
