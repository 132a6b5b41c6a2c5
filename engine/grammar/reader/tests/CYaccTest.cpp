// The grammar-file reader: what a grammar text puts into the model, and the
// mistakes it refuses while reading.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/reader/CYacc.h"
#include "engine/grammar/testing/GrammarFileFixture.h"

namespace tarvolex::grammar_file_test {
namespace {

using CYaccTest = GrammarFileTest;

// The index follows the order of declaration, starting at 0.
std::u16string TokenName(Grammar& g, int i) { return g.GetTokenDeclarations()[i]->Name(); }

std::vector<std::u16string> Images(Grammar& g) { return g.GetRuleProductionImages(); }

TEST_F(CYaccTest, DeclarationsItemsAndLocations) {
  const std::u16string text =
      u"%pragma\n"
      u"alg(lr);\n"
      u"%tokens\n"
      u"'[0-9]+' num;\n"
      u"'\\+' plus, '+';\n"
      u"'[a-z]' letter %chars letter2 ;\n"
      u"'[a-z]+' word '+w' , %chars letter;\n"
      u"'[a-z]' letter2;\n"
      u"'x' xx %ignore;\n"
      u"'y' yy 'y' %ignore;\n"
      u"' +' %ignore;\n"
      u"%rules S\n"
      u"S : num '+' word | letter2 ;\n";
  ASSERT_TRUE(Compile(text)) << Narrow(QueuedMessages().empty() ? u"" : QueuedMessages()[0].text);
  Grammar& g = grammar();
  EXPECT_EQ(g.GetParsingModel(), LR1);
  const TokenDeclarationArray& tokens = g.GetTokenDeclarations();
  ASSERT_EQ(tokens.size(), 9u);  // seven named, one ignore without a name, "_EOF_"
  EXPECT_EQ(static_cast<const std::u16string&>(tokens[1]->Alias()), u"+");
  EXPECT_EQ(static_cast<const std::u16string&>(tokens[1]->Expression()), u"\\+");
  // The expression is located at its first character, inside the quotes.
  EXPECT_EQ(tokens[1]->Expression().offset, text.find(u"\\+'"));
  EXPECT_EQ(tokens[1]->Expression().line, 5);
  EXPECT_EQ(tokens[1]->Expression().column, 2);
  // The declaration runs from the expression to the alias.
  EXPECT_EQ(tokens[1]->line, 5);
  EXPECT_EQ(tokens[1]->column, 1);
  // In "'\+' plus, '+';" the opening quote is column 1 and the alias's closing quote column 14, so
  // the length takes in both quotes and leaves out the semicolon.
  EXPECT_EQ(tokens[1]->ItemCoord::length, 14);
  EXPECT_EQ(static_cast<const std::u16string&>(tokens[2]->CharSetName()), u"letter2");
  // The character set named here is declared two tokens later, so the name can only be tied to its
  // token once the later declaration has been read.
  EXPECT_EQ(tokens[2]->CharSetToken(), tokens[4]);
  EXPECT_EQ(static_cast<const std::u16string&>(tokens[3]->Alias()), u"+w");
  EXPECT_EQ(tokens[3]->CharSetToken(), tokens[2]);
  EXPECT_TRUE(tokens[5]->IsIgnore());
  EXPECT_TRUE(tokens[6]->IsIgnore());
  EXPECT_TRUE(tokens[7]->IsIgnore());
  EXPECT_TRUE(static_cast<const std::u16string&>(tokens[7]->Name()).empty());
  // Items show as the rule wrote them, without quotes: the literal gives "+" although its token is
  // named plus, and word keeps its name although it has the alias "+w". Production 0 is the added
  // start production.
  EXPECT_EQ(Images(g), (std::vector<std::u16string>{u"_START_RULE_ : S", u"S : num + word", u"S : letter2"}));
  ASSERT_EQ(g.GetPragmaDirectives().size(), 1u);
  EXPECT_EQ(g.GetPragmaDirectives()[0]->line, 2);
  // "alg(lr)" is seven characters long; the semicolon is not part of the directive's location.
  EXPECT_EQ(g.GetPragmaDirectives()[0]->ItemCoord::length, 7);
}

TEST_F(CYaccTest, SectionsAndSynonyms) {
  struct Case {
    const char16_t* header;
    bool reads;
  };
  const Case cases[] = {
      {u"", true},
      {u"%pragma %definitions d 'a';", true},
      {u"%macro d 'a'; %pragma dkey(on);", true},
      {u"%pragma", true},
      {u"%pragma %pragma", false},
      {u"%macro d 'a'; %definitions e 'b';", false},
  };
  for (const Case& c : cases) {
    const bool result = Compile(std::u16string(c.header) + Wrap(u"'a' a;", u"S : a ;"));
    EXPECT_EQ(result, c.reads) << Narrow(c.header);
    if (!c.reads) {
      EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgExpectedTokens}) << Narrow(c.header);
    }
  }
  ASSERT_TRUE(Compile(u"%tokens 'a' a; %production S S : a ;"));
}

TEST_F(CYaccTest, EmptyAlternatives) {
  ASSERT_TRUE(Compile(Wrap(u"'a' a;", u"S : A B C ; A : | a ; B : a | ; C : ;")));
  // An empty alternative keeps the place it was written in: before "a" for A, after it for B.
  EXPECT_EQ(Images(grammar()), (std::vector<std::u16string>{u"_START_RULE_ : S", u"S : A B C", u"A : ", u"A : a",
                                                            u"B : a", u"B : ", u"C : "}));
}

TEST_F(CYaccTest, RuleDeclaredTwiceMergesItsProductions) {
  ASSERT_TRUE(Compile(Wrap(u"'a' a; 'b' b;", u"S : A ; A : a ; S : B ; A : | b ; B : b b ;")));
  // Productions are grouped by rule, and rules stand in the order of their first declaration. The
  // second S therefore moves "S : B" ahead of "A : a", and the later alternatives of A follow its
  // first one.
  EXPECT_EQ(Images(grammar()), (std::vector<std::u16string>{u"_START_RULE_ : S", u"S : A", u"S : B", u"A : a",
                                                            u"A : ", u"A : b", u"B : b b"}));
}

TEST_F(CYaccTest, TwoBarsInARowAreASyntaxError) {
  // The grammar has no place for an empty alternative between two others, so the second bar is an
  // unexpected token.
  EXPECT_FALSE(Compile(Wrap(u"'a' a;", u"S : a || a ;")));
  ASSERT_EQ(QueuedIds(), std::vector<int>{kMsgExpectedTokens});
}

TEST_F(CYaccTest, InlineTokensAreMadeOncePerLiteral) {
  // The two uses of 'if' share one token, and '+' finds the declared token through its alias. 'zz'
  // serves only as a precedence name.
  ASSERT_TRUE(Compile(u"%pragma intok(on, on);" +
                      Wrap(u"'\\+' plus '+'; %left 'zz';", u"S : 'if' S '+' S %prec 'zz' | 'if' | 'x' ;")));
  const TokenDeclarationArray& tokens = grammar().GetTokenDeclarations();
  ASSERT_EQ(tokens.size(), 4u);  // plus, 'if', 'x', "_EOF_" ('+' and the %prec literal make none)
  EXPECT_EQ(TokenName(grammar(), 1), u"inline_tok_if");
  EXPECT_TRUE(tokens[1]->IsInline());
  EXPECT_EQ(static_cast<const std::u16string&>(tokens[1]->Expression()), u"if");
  // The alias is located at its opening quote and the expression at the first character inside,
  // hence the difference of one column.
  EXPECT_EQ(tokens[1]->Expression().column, tokens[1]->Alias().column + 1);
  EXPECT_EQ(TokenName(grammar(), 2), u"inline_tok_x");
  // Index 1 is the first alternative of S, because index 0 holds the start production. Its level
  // comes from 'zz', named in the first precedence statement.
  EXPECT_EQ(grammar().GetProductions()[1]->GetPrecLevel(), 1);
}

TEST_F(CYaccTest, PrecedenceLevelsCountStatements) {
  ASSERT_TRUE(Compile(Wrap(u"'a' a 'A'; 'b' b 'B'; 'c' c; %left a 'B'; %right c; %nonassoc 'A' b, c;",
                           u"S : a b c ;")));
  const TokenDeclarationArray& tokens = grammar().GetTokenDeclarations();
  // Each statement takes the next level, and a later one overrides an earlier one. Token a gets
  // level 1 by name, then level 3 through its alias 'A' in the third statement; c goes from 2 to
  // 3.
  EXPECT_EQ(tokens[0]->PrecLevel(), 3);
  EXPECT_EQ(tokens[0]->Associativity(), ASSOC_NONASSOC);
  EXPECT_EQ(tokens[2]->PrecLevel(), 3);
  ASSERT_EQ(grammar().GetPrecStatements().size(), 3u);
  EXPECT_EQ(grammar().GetPrecStatements()[0]->GetLevel(), 1);
  EXPECT_EQ(grammar().GetPrecStatements()[1]->GetAssociativity(), ASSOC_RIGHT);
  // Two spellings are mixed on purpose: the comma between tokens is optional, and an alias counts
  // the same as a name.
  EXPECT_EQ(grammar().GetPrecStatements()[2]->GetTokens()->size(), 3u);
}

TEST_F(CYaccTest, DuplicateNamesAndAliasesStopReading) {
  struct Case {
    const char16_t* tokens;
    int expected;
  };
  // The third case repeats a name in a declaration that also has an alias and the ignore mark, so
  // the check is shown to cover that longer form too.
  const Case cases[] = {
      {u"'a' a; 'b' a; 'c' ;", kMsgNameAlreadyToken},
      {u"'a' a 'x'; 'b' b 'x'; 'c' ;", kMsgAliasAlreadyToken},
      {u"'a' a 'x'; 'b' a 'y' %ignore; 'c' ;", kMsgNameAlreadyToken},
  };
  for (const Case& c : cases) {
    // The broken declaration after the duplicate is never read.
    EXPECT_FALSE(Compile(Wrap(c.tokens, u"S : a ;")));
    EXPECT_EQ(QueuedIds(), std::vector<int>{c.expected}) << Narrow(c.tokens);
  }
  EXPECT_EQ(QueuedMessages()[0].text,
            u"Identifier conflict. The name \"a\" ( line: 2, col: 16 ) is allready used as a token identifier.");
}

TEST_F(CYaccTest, Definitions) {
  ASSERT_TRUE(Compile(u"%definitions d '[0-9]'; n '{d}+'; x '{n}\\.{n}';" +
                      Wrap(u"'{x}|{d}{2,3}' num;", u"S : num ;")));
  TokenDeclaration* num = grammar().GetTokenDeclarations()[0];
  // Expansion works in steps: n becomes "[0-9]+", and x becomes two of those around an escaped
  // dot. The text goes in without added parentheses. "{2,3}" is not a reference, so it stays as a
  // repeat count.
  EXPECT_EQ(static_cast<const std::u16string&>(num->Expression()), u"[0-9]+\\.[0-9]+|[0-9]{2,3}");
  EXPECT_TRUE(num->UsesDefinitions());
  ASSERT_EQ(grammar().GetDefinitions().size(), 3u);

  struct Case {
    const char16_t* definitions;
    const char16_t* expression;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {u"d '{e}'; e 'x';", u"'a'", {kMsgUndefinedReference}},  // a definition sees only earlier ones
      {u"d 'x'; d 'y';", u"'{d}'", {kMsgDefinitionExists}},    // reading goes on; the first stays
      {u"d 'x}';", u"'a'", {kMsgInvalidMacroExpression}},      // the definition is dropped, reading goes on
      {u"d 'x';", u"'{d'", {kMsgInvalidMacroExpression}},      // a token expression stops reading
      {u"d 'x';", u"'a{e}'", {kMsgUndefinedReference}},
  };
  for (const Case& c : cases) {
    Compile(u"%macro " + std::u16string(c.definitions) + Wrap(std::u16string(c.expression) + u" a;", u"S : a ;"));
    // Comparing the whole list also shows that no follow-up message was queued after the expected
    // one.
    EXPECT_EQ(QueuedIds(), c.expected) << Narrow(c.definitions) << " " << Narrow(c.expression);
  }
  Compile(u"%macro d 'x';\n" + Wrap(u"'ab{e}' a;", u"S : a ;"));
  EXPECT_EQ(QueuedMessages()[0].text,
            u"Undefined reference. The reference \"e\" ( line: 3, col: 4 ) was not defined or resolved. \n"
            u"Insure that definition with this name exist and fully resolved before it is used.");
}

TEST_F(CYaccTest, QuotedFormsAndComments) {
  struct Case {
    const char16_t* text;
    bool reads;
  };
  // Expressions are read as SqStringA, aliases and literals as SqString, and only the former takes
  // raw tabs and line breaks. In the last case an escaped quote does not end the text, and the
  // literal in the rule is spelled like the alias.
  const Case cases[] = {
      {u"%tokens 'a\nb' a; %rules S S : a ;", true},           // an expression may span lines
      {u"%tokens 'a' a 'x\ny'; %rules S S : a ;", false},      // an alias may not
      {u"%tokens 'a\tb' a; %rules S S : a ;", true},
      {u"%tokens 'a' a 'x\ty'; %rules S S : a ;", false},
      {u"%tokens 'a' a /* block\n comment */ ; %rules S S : a ; // last\n", true},
      {u"%tokens 'a' a; %rules S S : a ; // no line feed", false},
      {u"%tokens 'a\\'b' a '\\''; %rules S S : '\\'' ;", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Compile(c.text), c.reads) << Narrow(c.text);
}

TEST_F(CYaccTest, EmptySectionsAreSyntaxErrors) {
  EXPECT_FALSE(Compile(u"%tokens %rules S S : ;"));
  EXPECT_EQ(QueuedIds(), std::vector<int>{kMsgExpectedTokens});
  // The rules section may be empty after the start rule's name; the start
  // rule is then missing.
  EXPECT_FALSE(Compile(u"%tokens 'a' a; %rules S"));
  // The text is valid as far as syntax goes, so the failure comes from checks on the model: S has
  // no rule, and with no rules at all token a is never used.
  EXPECT_EQ(QueuedIds(), (std::vector<int>{kMsgNoStartRule, kMsgUnreferencedToken}));
}

TEST_F(CYaccTest, ErrorAndTextItems) {
  ASSERT_TRUE(Compile(Wrap(u"'a' a;", u"S : a %error | %text a ;")));
  // Token a has index 0, and the two special items take indexes of their own after it although the
  // tokens section does not declare them.
  EXPECT_EQ(grammar().GetErrorTokenIndex(), 1);
  EXPECT_EQ(grammar().GetTextTokenIndex(), 2);
}

}  // namespace
}  // namespace tarvolex::grammar_file_test
