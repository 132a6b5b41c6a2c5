/*
 * Checks what a grammar holds once GrammarBuilder::Build has run: symbol numbers, precedence
 * levels, nullable rules, FIRST sets and production images. A typical test declares tokens,
 * precedence and rules, calls Build once and reads the grammar, which stays inside the builder and
 * must not outlive it. Tokens are numbered first, with _EOF_ last, and rules after them, so the
 * expected numbers follow from the order of declaration. Rules that cannot be resolved show up as
 * queued messages, which is why the fixture clears the queue around each test. The last tests try
 * token lookup and productions without any grammar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/testing/GrammarBuilder.h"

namespace tarvolex {
namespace {

using testing::GrammarBuilder;

// Cuts each UTF-16 unit down to one char, so the result is right only for ASCII text, which is
// what these tests use.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

std::vector<std::string> Narrow(const std::vector<std::u16string>& texts) {
  std::vector<std::string> result;
  for (const std::u16string& text : texts) result.push_back(Narrow(text));
  return result;
}

// Bit n stands for the token with index n. In the expression grammar {0, 3} therefore means num
// and '('.
std::vector<int> FirstTokens(Rule& rule) {
  std::vector<int> bits;
  rule.FirstTokenSet().GetSetBits(bits);
  return bits;
}

// Keeps the queue's order, so comparing the whole list also checks the order in which messages
// were raised.
std::vector<std::string> QueuedTexts() {
  std::vector<std::string> texts;
  auto messages = MessageQueue::Messages();
  for (const ErrMessage& message : messages) texts.push_back(Narrow(message.GetText()));
  return texts;
}

class GrammarModelTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageQueue::Cleanup(); }
  void TearDown() override { MessageQueue::Cleanup(); }
};

// E : E '+' E | E '*' E | '(' E ')' | num, with '+' below '*'.
void BuildExpressionGrammar(GrammarBuilder& b) {
  // These take the indexes 0 to 4 in this order; the tests below refer to them by number.
  b.Token(u"num").Token(u"plus", u"+").Token(u"times", u"*").Token(u"lparen", u"(").Token(u"rparen", u")");
  // '+' gets level 1 and times level 2. One is given by alias and the other by name on purpose of
  // no difference: the lookup tries the name first and then the alias.
  b.Left({u"'+'"}).Left({u"times"});
  b.Rule(u"E", {u"E", u"'+'", u"E"})
      .Rule(u"E", {u"E", u"'*'", u"E"})
      .Rule(u"E", {u"'('", u"E", u"')'"})
      .Rule(u"E", {u"num"});
}

TEST_F(GrammarModelTest, ExpressionGrammarIsNumberedTokensThenRules) {
  GrammarBuilder b;
  BuildExpressionGrammar(b);
  Grammar& g = b.Build(u"E");

  const TokenDeclarationArray& tokens = g.GetTokenDeclarations();
  ASSERT_EQ(tokens.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tokens[i]->GetIndex(), i);
  EXPECT_EQ(Narrow(tokens[5]->Name()), "_EOF_");
  EXPECT_NE(dynamic_cast<EofToken*>(tokens[5]), nullptr);
  EXPECT_EQ(g.GetEofTokenIndex(), 5);
  EXPECT_EQ(g.GetErrorTokenIndex(), -1);
  EXPECT_EQ(g.GetTextTokenIndex(), -1);

  RuleMatrix& rules = g.GetRuleMatrix();
  ASSERT_EQ(rules.size(), 2u);
  // The start rule is added after the declared rules but placed before them, so its production is
  // number 0.
  EXPECT_EQ(rules[0], g.GetStartRule());
  EXPECT_EQ(Narrow(rules[0]->Name()), "_START_RULE_");
  // Rules continue the token numbers: six tokens take 0 to 5, the start rule 6 and E 7.
  EXPECT_EQ(rules[0]->GetIndex(), 6);
  EXPECT_EQ(rules[1]->GetIndex(), 7);

  const ProductionArray& productions = g.GetProductions();
  ASSERT_EQ(productions.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(productions[i]->GetIndex(), i);
  EXPECT_EQ((*productions[0])[0]->GetBase(), rules[1]);
  EXPECT_EQ((*productions[1])[1]->GetBase(), tokens[1]);

  EXPECT_EQ(Narrow(g.GetRuleProductionImages()),
            (std::vector<std::string>{"_START_RULE_ : E", "E : E + E", "E : E * E", "E : ( E )", "E : num"}));
  EXPECT_EQ(Narrow(g.GetRuleProductionGuidImages()),
            (std::vector<std::string>{"_START_RULE__45", "E_27B3", "E_2730", "E_9CE0", "E_A2A"}));

  // E begins with num, '(' or itself. The left-recursive productions add nothing new, and the
  // start rule takes over the set of E.
  EXPECT_EQ(FirstTokens(*rules[1]), (std::vector<int>{0, 3}));
  EXPECT_EQ(FirstTokens(*rules[0]), (std::vector<int>{0, 3}));
  EXPECT_FALSE(rules[1]->IsNullable());
  EXPECT_TRUE(QueuedTexts().empty());
}

TEST_F(GrammarModelTest, ProductionPrecedenceComesFromPrecOrRightmostToken) {
  GrammarBuilder b;
  BuildExpressionGrammar(b);
  // minus is declared but gets no level; only UMINUS does, as the third precedence call. Calls
  // made after BuildExpressionGrammar still count, since Build applies them all at the end.
  b.Token(u"minus", u"-").Right({u"UMINUS"});
  b.Rule(u"E", {u"'-'", u"E", u"%prec UMINUS"});
  Grammar& g = b.Build(u"E");

  const ProductionArray& productions = g.GetProductions();
  ASSERT_EQ(productions.size(), 6u);
  EXPECT_EQ(productions[1]->GetPrecLevel(), 1);  // '+'
  EXPECT_EQ(productions[2]->GetPrecLevel(), 2);  // times
  // The rightmost token decides even when it has no level, so the result is 0.
  EXPECT_EQ(productions[3]->GetPrecLevel(), 0);  // ')' has none
  // Its rightmost token is '-', which has no level. Without the "%prec" item this would be 0 as
  // well.
  EXPECT_EQ(productions[5]->GetPrecLevel(), 3);  // %prec UMINUS, a precedence-only token
  EXPECT_EQ(productions[5]->size(), 2u);
  EXPECT_EQ(Narrow(g.GetRuleProductionImages()[5]), "E : - E");
  ASSERT_EQ(g.GetPrecOnlyTokenDeclarations().size(), 1u);
  EXPECT_EQ(g.GetPrecOnlyTokenDeclarations()[0]->Associativity(), ASSOC_RIGHT);
  EXPECT_EQ(g.GetTokenDeclarations()[1]->Associativity(), ASSOC_LEFT);
}

// List : Opt Item ';' ; Opt : 'opt' | ; Item : id | Item ',' id ;
TEST_F(GrammarModelTest, InlineTokensFollowDeclaredOnesAndEmptyProductionsHaveImages) {
  GrammarBuilder b;
  b.Token(u"id");
  b.Rule(u"List", {u"Opt", u"Item", u"';'"})
      .Rule(u"Opt", {u"'opt'"})
      .Rule(u"Opt", {})
      .Rule(u"Item", {u"id"})
      .Rule(u"Item", {u"Item", u"','", u"id"});
  Grammar& g = b.Build(u"List");

  std::vector<std::string> names;
  for (TokenDeclaration* token : g.GetTokenDeclarations()) names.push_back(Narrow(token->Name()));
  // Inline tokens are numbered in the order in which the Rule calls first mention them, hence ';',
  // then 'opt', then ','.
  EXPECT_EQ(names, (std::vector<std::string>{"id", "inline_tok_;", "inline_tok_opt", "inline_tok_,", "_EOF_"}));
  EXPECT_TRUE(g.GetTokenDeclarations()[1]->IsInline());
  // Merging moves the inline tokens into the main list and leaves this one empty, so none is
  // listed twice.
  EXPECT_TRUE(g.GetInlineTokenDeclarations().empty());

  EXPECT_EQ(Narrow(g.GetRuleProductionImages()),
            (std::vector<std::string>{"_START_RULE_ : List", "List : Opt Item ;", "Opt : opt", "Opt : ", "Item : id",
                                      "Item : Item , id"}));
  // An empty production still has an image of its own, with 0 after the rule name.
  EXPECT_EQ(Narrow(g.GetRuleProductionGuidImages()[3]), "Opt_0");
  EXPECT_EQ(Narrow(g.GetRuleProductionGuidImages()[1]), "List_7455");

  RuleMatrix& rules = g.GetRuleMatrix();
  EXPECT_TRUE(rules.GetItem(u"Opt")->IsNullable());
  EXPECT_FALSE(rules.GetItem(u"List")->IsNullable());
  EXPECT_EQ(FirstTokens(*rules.GetItem(u"List")), (std::vector<int>{0, 2}));  // id through nullable Opt, 'opt'
  // Five tokens take 0 to 4 and the start rule takes 5, which leaves 6 for the first declared
  // rule.
  EXPECT_EQ(rules.GetItem(u"List")->GetIndex(), 5 + 1);
}

TEST_F(GrammarModelTest, StartRuleWithTwoProductionsGivesThreeProductions) {
  GrammarBuilder b;
  b.Token(u"a").Token(u"b");
  b.Rule(u"S", {u"a"}).Rule(u"S", {u"b"});
  Grammar& g = b.Build(u"S");
  // The start rule refers to S through one production however many S has: 1 + 2 = 3.
  EXPECT_EQ(g.GetProductions().size(), 3u);
  EXPECT_EQ(Narrow(g.GetRuleProductionImages()[0]), "_START_RULE_ : S");
}

// S : A B 'c' ; A : ; B : 'b' | ;  The FIRST set of S looks through both.
TEST_F(GrammarModelTest, FirstSetLooksThroughNullablePrefix) {
  GrammarBuilder b;
  b.Rule(u"S", {u"A", u"B", u"'c'"}).Rule(u"A", {}).Rule(u"B", {u"'b'"}).Rule(u"B", {});
  Grammar& g = b.Build(u"S");
  RuleMatrix& rules = g.GetRuleMatrix();
  Rule* s = rules.GetItem(u"S");
  EXPECT_EQ(s->FirstItemSet().GetSize(), 3);
  // B may start with 'b', and because A and B can both be empty, 'c' can come first too. 'c' has
  // the lower index since the rule of S mentions it before B is declared.
  EXPECT_EQ(FirstTokens(*s), (std::vector<int>{0, 1}));  // 'c' is 0, 'b' is 1
  EXPECT_TRUE(rules.GetItem(u"A")->IsNullable());
  // A derives only the empty string. That shows in IsNullable alone; the token set has no entry
  // for it.
  EXPECT_TRUE(FirstTokens(*rules.GetItem(u"A")).empty());
  EXPECT_TRUE(QueuedTexts().empty());
}

TEST_F(GrammarModelTest, NullableOnlyThroughAnotherRuleNeedsSeveralPasses) {
  GrammarBuilder b;
  // C is declared before the rules it depends on, so one pass cannot see it.
  b.Rule(u"S", {u"C", u"'x'"}).Rule(u"C", {u"B", u"A"}).Rule(u"B", {u"A"}).Rule(u"A", {});
  Grammar& g = b.Build(u"S");
  EXPECT_TRUE(g.GetRuleMatrix().GetItem(u"C")->IsNullable());
  EXPECT_FALSE(g.GetRuleMatrix().GetItem(u"S")->IsNullable());
  // C derives only the empty string: that is a token string, not kMsgUnresolvedRule.
  EXPECT_TRUE(QueuedTexts().empty());
}

TEST_F(GrammarModelTest, RuleThatDerivesNoTokenStringGivesMsgId22) {
  GrammarBuilder b;
  // A needs another A each time, and P and Q need each other, so none of them ever ends in tokens.
  // S does through 'y', and one such production is enough to keep it out of the messages.
  b.Rule(u"S", {u"A"}).Rule(u"S", {u"'y'"}).Rule(u"A", {u"A", u"'x'"}).Rule(u"P", {u"Q"}).Rule(u"Q", {u"P"});
  b.Rule(u"S", {u"P"});
  b.Build(u"S");
  // The line is the number of the Rule call: A was the third, P the fourth and Q the fifth.
  EXPECT_EQ(QueuedTexts(),
            (std::vector<std::string>{
                "Unresolved rule: \"A\" ( line: 3, col: 1 ). The rule can not be resolved ( presented ) through "
                "the set of tokens.",
                "Unresolved rule: \"P\" ( line: 4, col: 1 ). The rule can not be resolved ( presented ) through "
                "the set of tokens.",
                "Unresolved rule: \"Q\" ( line: 5, col: 1 ). The rule can not be resolved ( presented ) through "
                "the set of tokens."}));
  auto messages = MessageQueue::Messages();
  EXPECT_EQ(messages[0].GetId(), kMsgUnresolvedRule);
  EXPECT_EQ(messages[0].MsgType(), 2);
}

TEST_F(GrammarModelTest, ErrorAndTextTokensComeAfterInlineTokensAndBeforeEof) {
  GrammarBuilder b;
  b.Token(u"id");
  b.Rule(u"S", {u"id", u"'='", u"%text"}).Rule(u"S", {u"%error", u"';'"});
  Grammar& g = b.Build(u"S");
  std::vector<std::string> names;
  for (TokenDeclaration* token : g.GetTokenDeclarations()) names.push_back(Narrow(token->Name()));
  // "%error" comes before "%text" although the rules mention "%text" first: the order is that of
  // their creation in Build, not of their use.
  EXPECT_EQ(names, (std::vector<std::string>{"id", "inline_tok_=", "inline_tok_;", "%error", "%text", "_EOF_"}));
  EXPECT_EQ(g.GetErrorTokenIndex(), 3);
  EXPECT_EQ(g.GetTextTokenIndex(), 4);
  EXPECT_NE(dynamic_cast<ErrorToken*>(g.GetTokenDeclarations()[3]), nullptr);
  EXPECT_NE(dynamic_cast<TextToken*>(g.GetTokenDeclarations()[4]), nullptr);
  // Special tokens carry the same text as name and alias, so they are found by either.
  EXPECT_EQ(Narrow(g.GetTokenDeclarations()[4]->Alias()), "%text");
}

TEST_F(GrammarModelTest, RulesDeclaredTwiceMergeTheirProductionsInOrder) {
  GrammarBuilder b;
  b.Token(u"a").Token(u"b");
  b.Rule(u"S", {u"a"}).Rule(u"T", {u"b"}).Rule(u"S", {u"T"});
  Grammar& g = b.Build(u"S");
  ASSERT_EQ(g.GetRuleMatrix().size(), 3u);
  // The second declaration of S adds its production to the first one, so both stand before T,
  // which was declared in between. The rule count is 3 with the start rule.
  EXPECT_EQ(Narrow(g.GetRuleProductionImages()),
            (std::vector<std::string>{"_START_RULE_ : S", "S : a", "S : T", "T : b"}));
}

TEST_F(GrammarModelTest, CleanupEmptiesTheModelButKeepsPragmaSettings) {
  GrammarBuilder b;
  BuildExpressionGrammar(b);
  // NEG is used before its precedence is declared. This works because Build applies the precedence
  // statements first and the "%prec" items after them.
  b.Rule(u"E", {u"'-'", u"E", u"%prec NEG"}).Right({u"NEG"});
  Grammar& g = b.Build(u"E");
  // Both values differ from the defaults, LALR1 and false, so a Cleanup that reset the settings
  // would make the last two checks fail.
  g.SetParsingModel(LR1);
  g.SetEnableGlr4RRConflicts(true);
  g.Cleanup();
  EXPECT_TRUE(g.GetTokenDeclarations().empty());
  EXPECT_TRUE(g.GetRuleMatrix().empty());
  EXPECT_TRUE(g.GetProductions().empty());
  EXPECT_TRUE(g.GetPrecStatements().empty());
  EXPECT_TRUE(g.GetPrecOnlyTokenDeclarations().empty());
  EXPECT_TRUE(g.GetRuleProductionImages().empty());
  EXPECT_TRUE(g.GetRuleProductionGuidImages().empty());
  EXPECT_EQ(g.GetStartRule(), nullptr);
  // -1 means that there is no such token, as in a grammar without "%error".
  EXPECT_EQ(g.GetEofTokenIndex(), -1);
  EXPECT_EQ(g.GetParsingModel(), LR1);
  EXPECT_TRUE(g.GlrEnabled4RRConflicts());
}

TEST_F(GrammarModelTest, DefaultPragmaSettings) {
  Grammar g;
  EXPECT_EQ(g.GetParsingModel(), LALR1);
  EXPECT_FALSE(g.AutoDetectKeywordTokens());
  EXPECT_EQ(g.GetResolveTokTokConflicts(), 0);
  EXPECT_FALSE(g.RtcEnabled());
  EXPECT_FALSE(g.InlineTokensAllowed());
  // Among the switches checked here this is the one that starts on.
  EXPECT_TRUE(g.InlineTokensCaseSensitive());
  EXPECT_TRUE(static_cast<const std::u16string&>(g.GetInlineTokensValidCharSetName()).empty());
  EXPECT_FALSE(g.GlrEnabled4RRConflicts());
  EXPECT_FALSE(g.GlrEnabled4SRConflicts());
  EXPECT_FALSE(g.UsesTypoErrorCorrection());
  EXPECT_EQ(g.GetStartRule(), nullptr);
}

TEST(TokenDeclarationArrayTest, LookupByNameOrAliasFindsTheFirstExactMatch) {
  // Tokens on the stack are fine here because the array owns nothing.
  TokenDeclaration plus, otherPlus, unnamed;
  plus.Name() = u"plus";
  plus.Alias() = u"+";
  otherPlus.Name() = u"Plus";
  otherPlus.Alias() = u"+";
  TokenDeclarationArray tokens;
  // This token has neither name nor alias and stands first, so a lookup that compared an empty
  // text would return it instead of null.
  tokens.push_back(&unnamed);
  tokens.push_back(&plus);
  tokens.push_back(&otherPlus);
  EXPECT_EQ(tokens.GetItem(u"plus"), &plus);
  // Case counts: "plus" and "Plus" are different names.
  EXPECT_EQ(tokens.GetItem(u"Plus"), &otherPlus);
  // Two tokens share this alias and the earlier one wins.
  EXPECT_EQ(tokens.GetItem(u"+", true), &plus);
  // A lookup by name does not fall back to aliases.
  EXPECT_EQ(tokens.GetItem(u"+"), nullptr);
  EXPECT_EQ(tokens.GetItem(u""), nullptr);
  EXPECT_EQ(tokens.GetItem(u"", true), nullptr);
}

TEST(ProductionTest, ComparisonsUseBasesOrIdentifiers) {
  TokenDeclaration a, b;
  auto item = [](TokenDeclaration& base, const char16_t* name) {
    auto* result = new ProductionItem;
    result->Name() = name;
    result->SetBase(&base);
    return result;
  };
  Production p, q, r;
  p.push_back(item(a, u"a"));
  q.push_back(item(b, u"a"));  // same identifier, other base
  r.push_back(item(a, u"a"));
  r.push_back(item(b, u"b"));
  EXPECT_TRUE(p.EqualsByIdentifiers(q));
  EXPECT_FALSE(p == q);
  // p holds the first item of r and nothing more, so the shorter production sorts first.
  EXPECT_TRUE(p < r);
  EXPECT_FALSE(r < p);
  // Which of the two comes first is left open. Only one of them may be less than the other, since
  // they differ by base.
  EXPECT_NE(p < q, q < p);
  ProductionItem copy(*r[1]);
  EXPECT_EQ(Narrow(copy.Name()), "b");
  // A copied item keeps its name but not its link, so it has to be linked again before its base is
  // used.
  EXPECT_EQ(copy.GetBase(), nullptr);
  for (Production* production : {&p, &q, &r})
    for (ProductionItem* each : *production) delete each;
}

TEST(ProductionTest, ItemImagesAreNamesOrAliasesAndTextItemsNormalise) {
  Production p;
  ProductionItem named, aliased, text;
  named.Name() = u"Expr";
  aliased.Alias() = u"+";
  // Text after "%text" in the item's name is left out of the image.
  text.Name() = u"%text_body";
  p.push_back(&named);
  p.push_back(&aliased);
  p.push_back(&text);
  EXPECT_EQ(Narrow(p.GetImage()), "Expr + %text");
  // p is declared before the items and so is destroyed after them; clearing it first leaves it no
  // pointers to dead objects.
  p.clear();
}

}  // namespace
}  // namespace tarvolex
