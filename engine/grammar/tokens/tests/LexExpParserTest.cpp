/*
 * Parses token expressions and compares the resulting token trees, written as short strings, with
 * expected ones. The fixture's Parse creates a new parser for each expression and places it at a
 * fixed coordinate, so expected positions are that coordinate plus an index into the text.
 * Problems show up in two ways: semantic ones as messages in the shared MessageQueue, syntax
 * errors only as a coordinate kept by the parser. Further tests follow the shared token list,
 * which has to lose the tokens of a failed or discarded parse, and feed in very deep and random
 * expressions.
 */
#include "engine/grammar/tokens/LexExpParser.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/diagnostics/testing/QueuedMessages.h"

namespace tarvolex {
namespace {

// For trace output only: whatever is not printable ASCII becomes a question mark, so control
// characters cannot garble a failure report.
std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) narrow += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  return narrow;
}

// The lower limit is 0x21, not 0x20, so that a blank appears as #32 and stays visible in an
// expected image; a line feed gives #10.
std::string CharImage(int c) {
  if (c >= 0x21 && c < 0x7F) return std::string(1, static_cast<char>(c));
  return "#" + std::to_string(c);
}

std::string CharsImage(const std::vector<int>& chars) {
  std::string text;
  for (int c : chars) text += CharImage(c);
  return text;
}

// A compact picture of a token tree: kinds with their characters and children.
std::string Image(const Token* token) {
  if (token == nullptr) return "null";
  // Calls Image for each child, so the picture follows the tree to any depth; commas stand only
  // between children.
  auto children = [](const ArrayToken* array) {
    std::string text;
    const CTokenArray& items = array->GetChildren();
    for (int i = 0; i < items.GetCount(); ++i) text += (i ? "," : "") + Image(items.GetAt(i));
    return text;
  };
  // The kind decides which class the token is cast to, so a kind paired with the wrong cast here
  // would read the wrong object layout.
  switch (token->GetKind()) {
    case kCharToken:
      return CharImage(static_cast<const CharToken*>(token)->GetChar());
    case kAnyCharToken:
      return "Any";
    case kCharRangeToken: {
      auto* range = static_cast<const CharRangeToken*>(token);
      return CharImage(range->GetFirstChar()) + "-" + CharImage(range->GetSecondChar());
    }
    case kStringToken:
      return "Str(" + CharsImage(static_cast<const StringToken*>(token)->GetChars()) + ")";
    case kDoubleStringToken: {
      auto* text = static_cast<const DoubleStringToken*>(token);
      return "DStr(" + CharsImage(text->GetChars()) + "," + CharsImage(text->GetSecondChars()) + ")";
    }
    case kListToken:
      return "List(" + children(static_cast<const ArrayToken*>(token)) + ")";
    case kOrToken:
      return "Or(" + children(static_cast<const ArrayToken*>(token)) + ")";
    case kOrTokenExt: {
      auto* group = static_cast<const OrTokenExt*>(token);
      return std::string(group->IsExclusion() ? "Not(" : "Group(") + children(group) + ")";
    }
    case kLoopToken: {
      auto* loop = static_cast<const LoopToken*>(token);
      // The largest int stands for a loop without upper limit: a* gives Loop(0,max,a), while
      // a{3,3} gives Loop(3,3,a).
      return "Loop(" + std::to_string(loop->GetMin()) + "," +
             (loop->GetMax() == 2147483647 ? std::string("max") : std::to_string(loop->GetMax())) + "," +
             Image(loop->GetChild()) + ")";
    }
    case kExtToken: {
      auto* ext = static_cast<const ExtToken*>(token);
      return "Ext(" + Image(ext->GetFirst()) + "," + Image(ext->GetSecond()) + ")";
    }
    default:
      return "?";
  }
}

using testing::QueuedIds;

class LexExpParserTest : public ::testing::Test {
 protected:
  // The message queue is shared by the whole process, so it is emptied on both sides of a test;
  // otherwise messages of one test would be counted in the next.
  void SetUp() override { MessageQueue::Cleanup(); }
  void TearDown() override { MessageQueue::Cleanup(); }

  // Parses with the expression standing at offset 100, line 5, column 10.
  bool Parse(const std::u16string& expression, bool precise = true) {
    // Assigning the new parser destroys the previous one together with a result that was not
    // detached, and that result's tokens leave list_. Pointers taken from an earlier GetResult
    // must not be used after this.
    parser_ = std::make_unique<CLexExpParser>();
    parser_->SetText(expression.c_str());
    parser_->SetExpressionCoord(kWhere);
    parser_->SetPreciseCoordinates(precise);
    parser_->SetTokenList(&list_);
    return parser_->Parse();
  }

  // The length of 20 is fixed and unrelated to the parsed text, which makes it easy to tell a
  // report on the whole expression from one on a part of it.
  const ItemCoord kWhere{100, 5, 10, 20};
  // Declared before parser_, so it is destroyed after it: a parser that goes away still takes its
  // tokens out of this list.
  CTokenArray list_;
  std::unique_ptr<CLexExpParser> parser_;
};

struct TreeCase {
  const char16_t* expression;
  const char* image;
  bool fixedLength;
  bool singleCharacter;
};

TEST_F(LexExpParserTest, BuildsTheTokenTreeOfAnExpression) {
  // Neighbouring characters merge into one Str, and pairs such as [Aa][Bb] into one DStr holding
  // the first and the second choices separately. A plain character joins a DStr by standing in
  // both halves, as x does in x[Aa]. Loop counts are decimal despite leading zeros, so {007,0010}
  // means 7 to 10. A blank within a line is a character, but a line break and the indentation
  // after it vanish. An expression is of single-character kind even as nested alternatives,
  // provided each branch is one character, as in (a|b)|c.
  const TreeCase cases[] = {
      {u"abc", "Str(abc)", true, false},
      {u"[Aa][Bb]", "DStr(AB,ab)", true, false},
      {u"x[Aa]", "DStr(xA,xa)", true, false},
      {u"a|bc", "Or(a,Str(bc))", true, false},
      {u"(a|bc)", "Or(a,Str(bc))", true, false},
      {u"(a|b)|c", "Or(Or(a,b),c)", true, true},
      {u"[^ab]c", "List(Not(a,b),c)", true, false},
      {u"[ab]+", "Loop(1,max,Group(a,b))", false, false},
      {u"ab?", "List(a,Loop(0,1,b))", false, false},
      {u"a*", "Loop(0,max,a)", false, false},
      {u"a{ 1 , 4 }", "Loop(1,4,a)", false, false},
      {u"a{3,3}", "Loop(3,3,a)", true, false},
      {u"a{007,0010}", "Loop(7,10,a)", false, false},
      {u"[a-z]", "a-z", true, true},
      {u"[a-z_0-9]", "Group(a-z,_,0-9)", true, true},
      {u"[.^ab]", "Not(a,b)", true, true},
      {u"[a-z^q]", "Ext(a-z,q)", true, true},
      {u"[^(ab|c)]", "Not(Or(List(a,b),c))", true, false},
      {u"[a-z^(if)]", "Ext(a-z,List(i,f))", true, false},
      {u"[.^(ab)]", "Not(List(a,b))", true, false},
      {u".", "Any", true, true},
      {u"\\N", "#10", true, true},
      {u"\\q", "q", true, true},
      {u"\\0", "#0", true, true},
      {u"\\x41\\X62", "Str(Ab)", true, false},
      {u"\\x263A", "#9786", true, true},
      {u"\\.\\*", "Str(.*)", true, false},
      {u"a b,c", "Str(a#32b,c)", true, false},
      {u"12", "Str(12)", true, false},
      {u"ab\n  cd", "Str(abcd)", true, false},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(Narrow(c.expression));
    // Has to stop the test on failure, because a failed parse leaves a null result that the next
    // lines would dereference.
    ASSERT_TRUE(Parse(c.expression));
    EXPECT_EQ(Image(parser_->GetResult()), c.image);
    EXPECT_EQ(parser_->GetResult()->IsFixedLength(), c.fixedLength);
    EXPECT_EQ(parser_->IsSingleCharacter(), c.singleCharacter);
  }
}

TEST_F(LexExpParserTest, ResultTokensMatchTheirText) {
  struct MatchCase {
    const char16_t* expression;
    const char16_t* text;
    int length;
  };
  // A length of 0 means no match. Loops take as much as they may: a{2,3} takes 3 of aaaa, and
  // fails on a single a because the minimum is 2.
  const MatchCase cases[] = {
      {u"[.^ab]", u"c", 1},  {u"[.^ab]", u"a", 0},  {u"[.^ab]", u"b", 0},   {u"[Aa][Bb]", u"aB", 2},
      {u"\t", u"\t", 1},     {u"[^ab]c", u"cc", 2}, {u"[^ab]c", u"ac", 0}, {u"a{2,3}", u"aaaa", 3},
      {u"a{2,3}", u"a", 0},  {u"[a-z^q]", u"q", 0}, {u"[a-z^q]", u"r", 1}, {u"a|bc", u"bc", 2},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(Narrow(c.expression) + " on " + Narrow(c.text));
    ASSERT_TRUE(Parse(c.expression));
    // Detaching hands the token over to the caller, so the unique_ptr frees it and not the parser.
    std::unique_ptr<Token> token(parser_->DetachResult());
    const std::u16string text = c.text;
    token->SetText(text.c_str(), static_cast<int>(text.size()));
    EXPECT_EQ(token->Match(0), c.length);
  }
}

struct DiagnosticCase {
  const char16_t* expression;
  int msgId;
  bool parses;
  ItemCoord where;  // expression at offset 100, line 5, column 10
};

TEST_F(LexExpParserTest, ReportsSemanticProblemsAtTheOffendingCharacter) {
  // Each coordinate is 100 and 10 plus the index of the offending part. For a{3,2} the part is
  // {3,2}, index 1 and 5 long, giving offset 101 and column 11. For a dot among excluded
  // characters it is the whole excluded list: in [a^b.] that is b. at index 3, length 2. Counts
  // too large for an int are reported as an invalid range. The rows that still parse yield a
  // usable token besides their message.
  const DiagnosticCase cases[] = {
      {u"a{3,2}", kMsgInvalidRange, false, {101, 5, 11, 5}},
      {u"a{1,99999999999}", kMsgInvalidRange, false, {101, 5, 11, 15}},
      {u"a{99999999999999999999999,1}", kMsgInvalidRange, false, {101, 5, 11, 27}},
      {u"[z-a]", kMsgInvalidCharRange, false, {101, 5, 11, 3}},
      {u"[a-.]", kMsgInvalidCharRangeParameter, false, {103, 5, 13, 1}},
      {u"[.-a]", kMsgInvalidCharRangeParameter, false, {101, 5, 11, 1}},
      {u"[^a.]", kMsgDotExcluded, false, {102, 5, 12, 2}},
      {u"[a^b.]", kMsgDotExcluded, false, {103, 5, 13, 2}},
      {u"[a-z.]", kMsgDotInGroup, true, {104, 5, 14, 1}},
      {u"[.a]", kMsgDotInGroup, true, {101, 5, 11, 1}},
      {u"[a-\\x7A]", kMsgMixedRangeCharTypes, true, {101, 5, 11, 6}},
      {u"[aba]", kMsgIdenticalRangeChars, true, {103, 5, 13, 1}},
      {u"x\ty", kMsgTabInExpression, true, {101, 5, 11, 1}},
  };
  for (const DiagnosticCase& c : cases) {
    SCOPED_TRACE(Narrow(c.expression));
    // Parse does not empty the queue, so without this a message from an earlier row could satisfy
    // the search below.
    MessageQueue::Cleanup();
    EXPECT_EQ(Parse(c.expression), c.parses);
    // Problems that leave the expression usable must not set the error flag; it goes with a
    // refused parse only.
    EXPECT_EQ(parser_->SemanticErrorDetected(), !c.parses);
    auto messages = MessageQueue::Messages();
    const ErrMessage* message = nullptr;
    // Other messages may be queued too, so the search goes by id; with several of the same id the
    // last one is checked.
    for (const ErrMessage& queued : messages) {
      if (queued.GetId() == c.msgId) message = &queued;
    }
    ASSERT_NE(message, nullptr);
    // Refused rows expect type 2, accepted ones type 1, except the tab message with type 0.
    EXPECT_EQ(message->MsgType(), c.parses ? (c.msgId == kMsgTabInExpression ? 0 : 1) : 2);
    EXPECT_TRUE(message->GetCoord0().Equals(c.where))
        << message->GetCoord0().offset << "," << message->GetCoord0().line << "," << message->GetCoord0().column << ","
        << message->GetCoord0().length;
  }
}

TEST_F(LexExpParserTest, RepeatedCharacterIsReportedOncePerGroup) {
  // In the first group both a and b come twice, yet it gives one message; the second group adds
  // its own, which makes two.
  EXPECT_TRUE(Parse(u"[abab][cc]"));
  EXPECT_EQ(QueuedIds(), (std::vector<int>{kMsgIdenticalRangeChars, kMsgIdenticalRangeChars}));
}

TEST_F(LexExpParserTest, TabStillMatchesATab) {
  ASSERT_TRUE(Parse(u"\t"));
  EXPECT_EQ(Image(parser_->GetResult()), "#9");
}

TEST_F(LexExpParserTest, CoordinatesFollowLinesOfTheExpression) {
  ASSERT_FALSE(Parse(u"ab\n  [z-a]"));
  auto messages = MessageQueue::Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].GetCoord0().Equals(ItemCoord(106, 6, 4, 3)));
}

TEST_F(LexExpParserTest, RewrittenExpressionsReportTheWholeExpression) {
  // Without precise coordinates an index into the text says nothing about the file, so the message
  // carries the expression's own coordinate, including its length of 20.
  EXPECT_FALSE(Parse(u"[z-a]", false));
  auto messages = MessageQueue::Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].GetCoord0().Equals(kWhere));
}

TEST_F(LexExpParserTest, SyntaxErrorStopsWithItsPositionAndNoMessage) {
  // The offset is where parsing could not go on: the closing brace in a{3}, where a comma is
  // required, or the end of the text for the unclosed (ab. An incomplete escape such as \x is
  // reported at its backslash, offset 0.
  const struct {
    const char16_t* expression;
    int offset;
  } cases[] = {{u"ab)", 2}, {u"a{3}", 3}, {u"(ab", 3}, {u"[]", 1}, {u"a||b", 2}, {u"\\x", 0}, {u"-", 0}, {u"'", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.expression));
    EXPECT_FALSE(Parse(c.expression));
    EXPECT_FALSE(parser_->SemanticErrorDetected());
    EXPECT_EQ(parser_->GetResult(), nullptr);
    // These texts have no line break, so offset and column advance together; the length of 0 marks
    // a point, not a span.
    EXPECT_TRUE(parser_->GetSyntaxErrorCoord().Equals(ItemCoord(100 + c.offset, 5, 10 + c.offset, 0)));
  }
  EXPECT_TRUE(QueuedIds().empty());
  EXPECT_EQ(list_.GetCount(), 0);
}

TEST_F(LexExpParserTest, TokenListHoldsTheCharacterTokensOfTheResult) {
  ASSERT_TRUE(Parse(u"abc"));
  // The three characters were merged, so the list holds one string token whose coordinate spans
  // all three, not one entry per character.
  ASSERT_EQ(list_.GetCount(), 1);
  EXPECT_EQ(list_.GetAt(0), parser_->GetResult());
  EXPECT_TRUE(list_.GetAt(0)->GetCoord().Equals(ItemCoord(100, 5, 10, 3)));
  // Detached so that it outlives its parser: the next Parse destroys that parser, and this token
  // has to stay in the list as entry 0.
  std::unique_ptr<Token> first(parser_->DetachResult());

  ASSERT_TRUE(Parse(u"[a-c]x|."));
  // One entry from before plus the range, x and the dot. The sequence and the alternative that
  // join them are not listed, as they hold no characters of their own.
  ASSERT_EQ(list_.GetCount(), 4);
  EXPECT_EQ(Image(list_.GetAt(1)), "a-c");
  // The range's coordinate covers a-c without the brackets, hence offset 101 and length 3.
  EXPECT_TRUE(list_.GetAt(1)->GetCoord().Equals(ItemCoord(101, 5, 11, 3)));
  EXPECT_EQ(Image(list_.GetAt(2)), "x");
  EXPECT_EQ(Image(list_.GetAt(3)), "Any");
  // A result never detached leaves the list again.
  parser_.reset();
  ASSERT_EQ(list_.GetCount(), 1);
  EXPECT_EQ(list_.GetAt(0), first.get());

  // The characters before the bad range are read first, so this shows that a failure withdraws
  // what was already built.
  EXPECT_FALSE(Parse(u"ab[z-a]"));
  EXPECT_EQ(list_.GetCount(), 1);
}

TEST_F(LexExpParserTest, NestingBeyondWhatATableHoldsIsRefused) {
  // Wraps the text in one more loop per level; two levels give ((a)+)+.
  auto nested = [](int levels) {
    std::u16string expression = u"a";
    for (int i = 0; i < levels; ++i) expression = u"(" + expression + u")+";
    return expression;
  };
  // The accepted depth must also survive storing: the tree is written as integers, placed in a
  // lexer table and read back. Init is expected to return the full table size, so the nested token
  // was consumed to its end.
  ASSERT_TRUE(Parse(nested(150)));
  std::vector<int> stored;
  parser_->GetResult()->Store(stored);
  Lexer lexer;
  std::vector<int> table = {4, 412, 56, 134, 746, 256, 32, 90, 0, 0, 1, 0};
  table.insert(table.end(), stored.begin(), stored.end());
  table.insert(table.end(), {0, 0, 0, 0});
  EXPECT_EQ(lexer.Init(table.data(), static_cast<int>(table.size())), static_cast<int>(table.size()));

  // Too much depth is refused like a syntax error: no message flag, no result, and a zero-length
  // position somewhere after the first character.
  const std::u16string deep = nested(5000);
  EXPECT_FALSE(Parse(deep));
  EXPECT_FALSE(parser_->SemanticErrorDetected());
  EXPECT_EQ(parser_->GetResult(), nullptr);
  EXPECT_GT(parser_->GetSyntaxErrorCoord().offset, 100);
  EXPECT_EQ(parser_->GetSyntaxErrorCoord().length, 0);
  EXPECT_EQ(list_.GetCount(), 0);
}

// Random and mutated expressions: each gives a token or a diagnostic (a
// semantic message or a syntax-error position), never a crash or a hang, and
// a failure leaves nothing in the token list.
TEST_F(LexExpParserTest, MalformedExpressionsNeverBreakTheParser) {
  const std::u16string alphabet = u"ab9 ,\\xX0Ff.^[]()-|{}?+*'\t\n\r";
  const std::u16string seeds[] = {u"[a-z_][a-z0-9]*", u"\\x41{1,3}", u"[^(ab|c)]", u"a{ 1 , 4 }", u"[.^ab]|c+",
                                  u"(a|bc)?d", u"[a-\\x7A]"};
  std::mt19937 random(20240117u);
  // Gives an index from 0 to n - 1, so n must not be 0.
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int round = 0; round < 3000; ++round) {
    std::u16string expression;
    // Even rounds build 1 to 12 random characters. Odd rounds make 1 to 3 edits to a valid
    // expression, which reaches deeper into the grammar than noise does. Neither way yields an
    // empty text, since the seeds are longer than three characters.
    if (round % 2 == 0) {
      const size_t length = 1 + pick(12);
      for (size_t i = 0; i < length; ++i) expression += alphabet[pick(alphabet.size())];
    } else {
      expression = seeds[pick(std::size(seeds))];
      for (int edits = 1 + static_cast<int>(pick(3)); edits > 0; --edits) {
        // May equal the size: inserting there appends, while erasing and replacing need an
        // existing character and are skipped.
        const size_t at = pick(expression.size() + 1);
        switch (pick(3)) {
          case 0:
            expression.insert(at, 1, alphabet[pick(alphabet.size())]);
            break;
          case 1:
            if (at < expression.size()) expression.erase(at, 1);
            break;
          default:
            if (at < expression.size()) expression[at] = alphabet[pick(alphabet.size())];
            break;
        }
      }
    }
    SCOPED_TRACE(Narrow(expression));
    MessageQueue::Cleanup();
    const int listed = list_.GetCount();
    if (Parse(expression)) {
      ASSERT_NE(parser_->GetResult(), nullptr);
      EXPECT_FALSE(parser_->SemanticErrorDetected());
      // Dropping the parser now takes its tokens off the list, so the count taken before the parse
      // must be reached again; it also keeps the next round's starting count steady.
      parser_.reset();
      EXPECT_EQ(list_.GetCount(), listed);
    } else {
      EXPECT_EQ(parser_->GetResult(), nullptr);
      EXPECT_EQ(list_.GetCount(), listed);
      if (parser_->SemanticErrorDetected()) {
        EXPECT_FALSE(MessageQueue::NoCriticalErrors());
      } else {
        EXPECT_GE(parser_->GetSyntaxErrorCoord().offset, 100);
        // The end itself is allowed, because an unclosed group is reported just behind the last
        // character.
        EXPECT_LE(parser_->GetSyntaxErrorCoord().offset, 100 + static_cast<int>(expression.size()));
      }
    }
  }
}

}  // namespace
}  // namespace tarvolex
