// The checks of Grammar::Initialize on models built in code (the reader's
// own tests drive the same checks from grammar text).
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/diagnostics/testing/QueuedMessages.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/model/testing/GrammarBuilder.h"

namespace tarvolex {
namespace {

using testing::GrammarBuilder;

using testing::QueuedIds;
using testing::QueuedTexts;

// The message queue is reached through static calls and outlives a test, so it is emptied on both
// sides of each one. The tests use the builder only to declare things and never call its Build:
// Initialize has to do the merging, linking and numbering itself.
class GrammarInitializeTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageQueue::Cleanup(); }
  void TearDown() override { MessageQueue::Cleanup(); }

  // The two flags say whether the grammar uses "%error" and "%text". The builder notes this
  // privately for its own Build, so a test with such items must pass them here.
  bool Initialize(const std::u16string& start, bool errorToken = false, bool textToken = false) {
    std::u16string name = start;
    return b.grammar().Initialize(name, errorToken, textToken);
  }
  void AddPragma(const std::u16string& name, std::vector<std::u16string> values) {
    auto* directive = new PragmaDirective;
    directive->Name() = CoordString(name, ItemCoord(0, 1, 1, static_cast<int>(name.size())));
    for (size_t i = 0; i < values.size(); ++i)
      directive->Parameters().Add(CoordString(values[i], ItemCoord(10, 1, 11 + static_cast<int>(i) * 5, 3)));
    directive->Parameters().SetCoord(9, 1, 10, 20);
    b.grammar().GetPragmaDirectives().push_back(directive);
  }
  Grammar& g() { return b.grammar(); }

  GrammarBuilder b;
};

TEST_F(GrammarInitializeTest, SoundGrammarIsNumberedWithStartProduction) {
  b.Token(u"num").Token(u"plus", u"+").Ignore(u"[ ]+");
  b.Rule(u"E", {u"E", u"'+'", u"num"}).Rule(u"E", {u"num"});
  ASSERT_TRUE(Initialize(u"E"));
  EXPECT_TRUE(QueuedIds().empty());
  ASSERT_NE(g().GetStartRule(), nullptr);
  EXPECT_EQ(g().GetRuleProductionImages(),
            (std::vector<std::u16string>{u"_START_RULE_ : E", u"E : E + num", u"E : num"}));
  // num, plus and the ignored token take 0 to 2, so a token without a name uses up an index too.
  EXPECT_EQ(g().GetEofTokenIndex(), 3);
  // Items are linked: the alias item to the declared token.
  EXPECT_EQ(g().GetProductions()[1]->at(1)->GetBase(), g().GetTokenDeclarations()[1]);
}

TEST_F(GrammarInitializeTest, ErrorAndTextTokensFollowTheDeclaredAndInlineTokens) {
  // The first value permits inline tokens. Without it 'x' would be refused, as the next test
  // shows.
  AddPragma(u"intok", {u"on", u"on"});
  b.Token(u"a");
  b.Rule(u"S", {u"a", u"'x'", u"%error", u"%text"});
  ASSERT_TRUE(Initialize(u"S", true, true));
  const TokenDeclarationArray& tokens = g().GetTokenDeclarations();
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(static_cast<const std::u16string&>(tokens[1]->Name()), u"inline_tok_x");
  // The declared token a is 0 and the inline token is 1, so the special tokens can only start at
  // 2.
  EXPECT_EQ(g().GetErrorTokenIndex(), 2);
  EXPECT_EQ(g().GetTextTokenIndex(), 3);
  EXPECT_EQ(g().GetEofTokenIndex(), 4);
}

TEST_F(GrammarInitializeTest, InlineTokenWithoutPragmaIsRefused) {
  b.Token(u"a");
  b.Rule(u"S", {u"a", u"'x'"});
  EXPECT_FALSE(Initialize(u"S"));
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgIllegalInlineToken});
}

TEST_F(GrammarInitializeTest, FirstStageErrorHidesUnresolvedItems) {
  AddPragma(u"algo", {u"lr"});
  b.Token(u"a");
  b.Rule(u"S", {u"a", u"missing"});
  EXPECT_FALSE(Initialize(u"S"));
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgUnrecognizedPragma});
}

TEST_F(GrammarInitializeTest, UnresolvedItemsAreEachReported) {
  b.Token(u"a");
  b.Rule(u"S", {u"a", u"missing"});
  b.grammar().GetRuleMatrix()[0]->GetProductions()->at(0)->at(1)->Name().SetCoord(5, 2, 7, 7);
  EXPECT_FALSE(Initialize(u"S"));
  ASSERT_EQ(QueuedIds(), std::vector<int>{kMsgUnresolvedItem});
  EXPECT_EQ(QueuedTexts()[0],
            u"Unresolved production item \"missing\" ( line: 2, col: 7 ). There must be a token or a rule "
            u"declaration for it.");
}

TEST_F(GrammarInitializeTest, SecondStageReportsEverythingBeforeFailing) {
  // A self-referring rule is unreferenced; a rule named like a token
  // conflicts; an unused token is only a warning.
  b.Token(u"a").Token(u"T").Token(u"unused").Token(u"noexp", {}, {});
  // Token falls back to the name when it gets neither alias nor expression, so an empty expression
  // can only be set afterwards.
  b.grammar().GetTokenDeclarations().back()->Expression() = u"";
  b.Rule(u"S", {u"a", u"T", u"noexp"}).Rule(u"Loop", {u"Loop", u"a"}).Rule(u"T", {u"a"});
  EXPECT_FALSE(Initialize(u"S"));
  // The two unreferenced tokens are "unused" and "T": the item T in S is linked to the rule of
  // that name, which leaves the token without a use. The ids are compared as a list, so the order
  // of the checks counts as well.
  EXPECT_EQ(QueuedIds(), (std::vector<int>{kMsgUnreferencedRule, kMsgUnreferencedToken, kMsgUnreferencedToken,
                                           kMsgRuleIsToken, kMsgInvalidExpression}));
}

TEST_F(GrammarInitializeTest, MissingStartRule) {
  b.Token(u"a");
  b.Rule(u"S", {u"a"});
  EXPECT_FALSE(Initialize(u"Start"));
  // With no entry point nothing refers to S, so the missing start rule brings a second message for
  // S.
  ASSERT_EQ(QueuedIds(), (std::vector<int>{kMsgNoStartRule, kMsgUnreferencedRule}));
  EXPECT_EQ(QueuedTexts()[0],
            u"There is no start rule - the rule that corresponds to the grammar entry point \"Start\".");
}

TEST_F(GrammarInitializeTest, OnlyWarningsStillSucceed) {
  b.Token(u"a").Token(u"b");
  b.Rule(u"S", {u"a"});
  EXPECT_TRUE(Initialize(u"S"));
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgUnreferencedToken});
  EXPECT_TRUE(MessageQueue::NoCriticalErrors());
}

TEST_F(GrammarInitializeTest, IdenticalProductionsKeepOne) {
  b.Token(u"a").Token(u"b");
  b.Rule(u"S", {u"a"}).Rule(u"S", {u"b"}).Rule(u"S", {u"a"});
  // The repeated production is dropped, yet the result is still false: the removal does not turn
  // the error into a warning.
  EXPECT_FALSE(Initialize(u"S"));
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgIdenticalProductions});
  // Index 0 is still S, because Initialize failed before the start rule, with its single
  // production, was put in front.
  EXPECT_EQ(g().GetRuleMatrix()[0]->GetProductions()->size(), 2u);
}

TEST_F(GrammarInitializeTest, PrecItemsSetTheProductionLevel) {
  b.Token(u"num").Token(u"minus", u"-").Token(u"times", u"*");
  // Each call opens the next higher level: '-' gets 1, '*' gets 2 and UMINUS 3. UMINUS is not a
  // declared token, so it ends up in the precedence-only list counted below.
  b.Left({u"'-'"}).Left({u"'*'"}).Right({u"UMINUS"});
  b.Rule(u"E", {u"E", u"'-'", u"E"})
      .Rule(u"E", {u"E", u"'*'", u"E"})
      .Rule(u"E", {u"'-'", u"E", u"%prec UMINUS"})
      .Rule(u"E", {u"num", u"%prec '*'", u"%prec '-'"})
      .Rule(u"E", {u"num", u"num"});
  ASSERT_TRUE(Initialize(u"E"));
  ProductionArray& p = g().GetProductions();
  // Production 0 is the added start production, so the n-th Rule call is p[n]. Here "%prec" gives
  // 3 where '-' alone would have given 1.
  EXPECT_EQ(p[3]->GetPrecLevel(), 3);
  EXPECT_EQ(p[3]->size(), 2u);  // the %prec item left the production
  EXPECT_EQ(p[4]->GetPrecLevel(), 1);  // the last %prec item counts
  EXPECT_EQ(p[4]->size(), 1u);
  // No "%prec" item, and num has no precedence to lend, so the level stays at 0, which means none.
  EXPECT_EQ(p[5]->GetPrecLevel(), 0);
  EXPECT_EQ(g().GetPrecOnlyTokenDeclarations().size(), 1u);
  EXPECT_EQ(g().GetTokenDeclarations()[1]->Associativity(), ASSOC_LEFT);
}

TEST_F(GrammarInitializeTest, PrecItemDiagnostics) {
  // One "%prec" item with the single message it must give and the result of Initialize; only the
  // last case is a mere warning and succeeds.
  struct Case {
    const char16_t* precItem;
    int expected;
    bool result;
  };
  const Case cases[] = {
      {u"%prec undefined", kMsgPrecUndefined, false},
      {u"%prec 'minus'", kMsgPrecInterchanged, false},  // alias given, only a name matches
      {u"%prec plus", kMsgPrecInterchanged, false},     // name given, only an alias matches
      {u"%prec num", kMsgPrecWithoutLevel, true},       // a token without precedence
  };
  for (const Case& c : cases) {
    MessageQueue::Cleanup();
    // Initialize changes the grammar it checks, so each case starts from a new builder and an
    // empty queue.
    GrammarBuilder local;
    // minus exists only as a name and plus only as an alias, which lets the second and third cases
    // match the wrong kind. Only minus has a level, so "%prec num" finds its token but no
    // precedence to take.
    local.Token(u"num").Token(u"minus").Token(u"plus2", u"plus").Left({u"minus"});
    local.Rule(u"E", {u"num", u"minus", u"plus2", c.precItem});
    std::u16string start = u"E";
    EXPECT_EQ(local.grammar().Initialize(start, false, false), c.result) << static_cast<int>(c.expected);
    EXPECT_EQ(QueuedIds(), std::vector<int>{c.expected});
  }
}

TEST_F(GrammarInitializeTest, CharSetTokens) {
  b.Token(u"letter", {}, u"[a-z]").Token(u"word", {}, u"[a-z]+").Token(u"other", {}, u"x");
  // Char-set names are set directly on the tokens because the builder has no call for them.
  // "letter" is token 0 and resolves; "nothing" matches no token.
  g().GetTokenDeclarations()[1]->CharSetName() = CoordString(u"letter", ItemCoord(4, 3, 5, 6));
  g().GetTokenDeclarations()[2]->CharSetName() = CoordString(u"nothing", ItemCoord(8, 4, 9, 7));
  b.Rule(u"S", {u"word", u"other"});
  // The char-set error does not change the result, but it is an error.
  EXPECT_TRUE(Initialize(u"S"));
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgUndefinedCharSet});  // "letter" is not reported unreferenced
  // A true result does not rule out errors, so a caller has to ask the queue as well.
  EXPECT_FALSE(MessageQueue::NoCriticalErrors());
  EXPECT_EQ(g().GetTokenDeclarations()[1]->CharSetToken(), g().GetTokenDeclarations()[0]);
  EXPECT_TRUE(g().UsesTypoErrorCorrection());
}

TEST_F(GrammarInitializeTest, DefaultCharSetOfInlineTokens) {
  // The values are, in order: inline tokens allowed, case sensitivity, and the token used as char
  // set for inline tokens. So 'if', token 1, gets ident, token 0, without naming it.
  AddPragma(u"intok", {u"on", u"off", u"ident"});
  b.Token(u"ident", {}, u"[a-z]");
  b.Rule(u"S", {u"'if'", u"ident"});
  EXPECT_TRUE(Initialize(u"S"));
  EXPECT_TRUE(QueuedIds().empty());
  EXPECT_EQ(g().GetTokenDeclarations()[1]->CharSetToken(), g().GetTokenDeclarations()[0]);
  EXPECT_FALSE(g().InlineTokensCaseSensitive());

  MessageQueue::Cleanup();
  GrammarBuilder other;
  // AddPragma writes only to the fixture's grammar, so the directive for this second one is put
  // together by hand.
  auto* directive = new PragmaDirective;
  directive->Name() = u"intok";
  directive->Parameters().Add(CoordString(u"on"));
  directive->Parameters().Add(CoordString(u"on"));
  directive->Parameters().Add(CoordString(u"Missing", ItemCoord(20, 2, 3, 7)));
  other.grammar().GetPragmaDirectives().push_back(directive);
  other.Token(u"a");
  // There is no inline token here that could use the default char set, yet its name is checked all
  // the same. The failure is reported without changing the result.
  other.Rule(u"S", {u"a"});
  std::u16string start = u"S";
  EXPECT_TRUE(other.grammar().Initialize(start, false, false));
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgUndefinedDefaultCharSet});
}

}  // namespace
}  // namespace tarvolex
