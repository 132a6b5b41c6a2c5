// Grammars and helpers shared by the automaton tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/DfaBuilder.h"
#include "engine/grammar/Grammar.h"
#include "engine/grammar/MessageQueue.h"
#include "engine/grammar/testing/GrammarBuilder.h"

namespace tarvolex::automaton_test {

using tarvolex::testing::GrammarBuilder;

// Each UTF-16 unit becomes one char, so only ASCII text comes through unchanged; a unit above 0x7F
// does not turn into UTF-8 as it would through ToUtf8.
inline std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The grammar language of the grammar files: 27 tokens (three ignore tokens,
// 23 named ones, "_EOF_") and productions 1 to 73.
inline Grammar& BuildGrammarLanguage(GrammarBuilder& b, PARSING_MODEL model) {
  // Declaration order matters: counting from 0, the ignore tokens take 0 to 2, SqString is 3,
  // SColon 5, Identifier 24, Number 25 and "_EOF_" 26. These are the numbers CYaccParserTest uses
  // for the same tokens.
  b.Ignore(u"[ \\t\\r\\n\\f\\b]+").Ignore(u"/\\*.*\\*/").Ignore(u"//[^\\n]*\\n");
  for (const char16_t* name :
       {u"SqString", u"SqStringA", u"SColon", u"Comma", u"Ignore", u"Error", u"Assign", u"Vert", u"OParen", u"CParen",
        u"Text", u"PragmaKeyword", u"DefinitionKeyword", u"TokensHeader", u"CharSetKeyWord", u"LeftPrec",
        u"RightPrec", u"NonAssocPrec", u"Prec", u"ProductionHeader", u"RulesHeader", u"Identifier", u"Number"}) {
    b.Token(name);
  }
  // Rules are numbered from 1 in the order of these calls, so a rule put in the middle shifts all
  // later numbers. HeaderOpt has 2 and 3, the TokenDecl forms 60 to 66, CommaOpt 72 and 73.
  b.Rule(u"GrammarFile", {u"HeaderOpt", u"TokensSection", u"RulesSection"});
  b.Rule(u"HeaderOpt", {}).Rule(u"HeaderOpt", {u"Header"});
  // The two sections may come in either order but at most once each; having neither is the empty
  // HeaderOpt above.
  b.Rule(u"Header", {u"PragmaSection"})
      .Rule(u"Header", {u"PragmaSection", u"DefinitionSection"})
      .Rule(u"Header", {u"DefinitionSection"})
      .Rule(u"Header", {u"DefinitionSection", u"PragmaSection"});
  b.Rule(u"PragmaSection", {u"PragmaKeyword", u"PragmaListOpt"});
  b.Rule(u"PragmaListOpt", {}).Rule(u"PragmaListOpt", {u"PragmaList"});
  b.Rule(u"PragmaList", {u"PragmaStatement"}).Rule(u"PragmaList", {u"PragmaList", u"PragmaStatement"});
  b.Rule(u"PragmaStatement", {u"PragmaName", u"OParen", u"PragmaParams", u"CParen", u"SColon"});
  b.Rule(u"PragmaName", {u"Identifier"});
  // At least one parameter is required and commas only separate, so neither "x()" nor "x(a,)" can
  // be derived.
  b.Rule(u"PragmaParams", {u"PragmaParam"}).Rule(u"PragmaParams", {u"PragmaParams", u"Comma", u"PragmaParam"});
  b.Rule(u"PragmaParam", {u"Identifier"}).Rule(u"PragmaParam", {u"Number"});
  b.Rule(u"DefinitionSection", {u"DefinitionKeyword", u"DefinitionListOpt"});
  b.Rule(u"DefinitionListOpt", {}).Rule(u"DefinitionListOpt", {u"DefinitionList"});
  b.Rule(u"DefinitionList", {u"Definition"}).Rule(u"DefinitionList", {u"DefinitionList", u"Definition"});
  b.Rule(u"Definition", {u"Identifier", u"DefinitionExpression", u"SColon"});
  b.Rule(u"TokensSection", {u"TokensHeader", u"TokenSectionItems"});
  b.Rule(u"TokenSectionItems", {u"TokenSectionItem"})
      .Rule(u"TokenSectionItems", {u"TokenSectionItems", u"TokenSectionItem"});
  b.Rule(u"TokenSectionItem", {u"TokenDecl"}).Rule(u"TokenSectionItem", {u"PrecStatement"});
  b.Rule(u"PrecStatement", {u"PrecKind", u"PrecTokenList", u"SColon"});
  b.Rule(u"PrecKind", {u"LeftPrec"}).Rule(u"PrecKind", {u"RightPrec"}).Rule(u"PrecKind", {u"NonAssocPrec"});
  // The comma between tokens is optional, so "a b, c" is one list of three, but a comma before the
  // closing ';' does not fit.
  b.Rule(u"PrecTokenList", {u"PrecToken"}).Rule(u"PrecTokenList", {u"PrecTokenList", u"CommaOpt", u"PrecToken"});
  b.Rule(u"PrecToken", {u"TokenName"}).Rule(u"PrecToken", {u"TokenAlias"});
  // The Identifier after the header is the start symbol, as in "%rules S". RuleListOpt lets the
  // section end right there.
  b.Rule(u"RulesSection", {u"ProductionHeader", u"Identifier", u"RuleListOpt"})
      .Rule(u"RulesSection", {u"RulesHeader", u"Identifier", u"RuleListOpt"});
  b.Rule(u"RuleListOpt", {}).Rule(u"RuleListOpt", {u"RuleList"});
  b.Rule(u"RuleList", {u"RuleDecl"}).Rule(u"RuleList", {u"RuleList", u"RuleDecl"});
  b.Rule(u"RuleDecl", {u"Identifier", u"Assign", u"Alternatives", u"SColon"});
  // An empty alternative may stand alone, first or last, but not in the middle or at both ends: "|
  // x | y" and "x | y |" fit, "x | | y" and "| x |" do not.
  b.Rule(u"Alternatives", {u"EmptyAlternative"})
      .Rule(u"Alternatives", {u"AlternativeList"})
      .Rule(u"Alternatives", {u"EmptyAlternative", u"Vert", u"AlternativeList"})
      .Rule(u"Alternatives", {u"AlternativeList", u"Vert", u"EmptyAlternative"});
  b.Rule(u"EmptyAlternative", {});
  b.Rule(u"AlternativeList", {u"ItemList"}).Rule(u"AlternativeList", {u"AlternativeList", u"Vert", u"ItemList"});
  b.Rule(u"ItemList", {u"Item"}).Rule(u"ItemList", {u"ItemList", u"Item"});
  // A precedence modifier stands directly before an identifier or a quoted literal; Error and Text
  // take none.
  b.Rule(u"Item", {u"PrecModifierOpt", u"Identifier"})
      .Rule(u"Item", {u"PrecModifierOpt", u"SqString"})
      .Rule(u"Item", {u"Error"})
      .Rule(u"Item", {u"Text"});
  b.Rule(u"PrecModifierOpt", {}).Rule(u"PrecModifierOpt", {u"Prec"});
  // The optional parts have a fixed order: the alias comes first, then either a char set or
  // Ignore, never both.
  b.Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"CommaOpt", u"TokenAlias", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"CommaOpt", u"CharSetKeyWord", u"CharSetName", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"CommaOpt", u"TokenAlias", u"CommaOpt",
                           u"CharSetKeyWord", u"CharSetName", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"Ignore", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"CommaOpt", u"Ignore", u"SColon"})
      .Rule(u"TokenDecl", {u"TokenExpression", u"TokenName", u"CommaOpt", u"TokenAlias", u"CommaOpt", u"Ignore",
                           u"SColon"});
  // Token and definition expressions use SqStringA, while aliases and literals in rules use
  // SqString, so the two string tokens are not interchangeable.
  b.Rule(u"TokenExpression", {u"SqStringA"});
  b.Rule(u"TokenName", {u"Identifier"});
  b.Rule(u"CharSetName", {u"Identifier"});
  b.Rule(u"TokenAlias", {u"SqString"});
  b.Rule(u"DefinitionExpression", {u"SqStringA"});
  b.Rule(u"CommaOpt", {}).Rule(u"CommaOpt", {u"Comma"});
  b.grammar().SetParsingModel(model);
  return b.Build(u"GrammarFile");
}

// S : a A d | a B e | b A e | b B d ; A : c ; B : c ; (reordered: the alternatives
// a A d | b B d | a B e | b A e).
inline Grammar& BuildLalrExample(GrammarBuilder& b, PARSING_MODEL model, bool reordered = false) {
  b.Token(u"a").Token(u"b").Token(u"c").Token(u"d").Token(u"e");
  if (reordered) {
    // The same four alternatives in another order: "b B d" moves from fourth to second. The
    // language stays the same, only the rule numbers of S change.
    b.Rule(u"S", {u"a", u"A", u"d"}).Rule(u"S", {u"b", u"B", u"d"}).Rule(u"S", {u"a", u"B", u"e"}).Rule(u"S", {u"b", u"A", u"e"});
  } else {
    b.Rule(u"S", {u"a", u"A", u"d"}).Rule(u"S", {u"a", u"B", u"e"}).Rule(u"S", {u"b", u"A", u"e"}).Rule(u"S", {u"b", u"B", u"d"});
  }
  // A and B share the right side "c", which makes the grammar LR(1) but not LALR(1). After "a c",
  // d calls for A and e for B; after "b c" it is the other way round. LALR merges both states, so
  // each reduction gets the lookaheads d and e and they conflict on both.
  b.Rule(u"A", {u"c"}).Rule(u"B", {u"c"});
  b.grammar().SetParsingModel(model);
  return b.Build(u"S");
}

// The queued messages as (type, id) pairs.
inline std::vector<std::pair<int, int>> QueuedIds() {
  std::vector<std::pair<int, int>> ids;
  // Held in a local variable so that the list outlives the loop that reads it.
  auto messages = MessageQueue::Messages();
  for (const ErrMessage& message : messages) ids.emplace_back(message.MsgType(), message.GetId());
  return ids;
}

// The first state whose item list holds an item with this image (ItemImage0 " @" ItemImage1).
inline DfaNode* FindStateWithItem(DfaBuilder& builder, const std::string& itemText) {
  // The match is exact, including the one space before '@'. If several states hold the item, the
  // first in Nodes() order wins; without a match the result is null, so callers check before using
  // it.
  for (DfaNode* state : builder.Nodes()) {
    for (DfaItem* item : *state) {
      if (Narrow(item->ItemImage0() + u" @" + item->ItemImage1()) == itemText) return state;
    }
  }
  return nullptr;
}

// Clears the message queue around each test.
class QueueTest : public ::testing::Test {
 protected:
  // The queue is reached through static calls and shared between tests, so it is cleared first of
  // what an earlier test left, and again in TearDown for the next one.
  void SetUp() override { MessageQueue::Cleanup(); }
  void TearDown() override { MessageQueue::Cleanup(); }
};

// A private registry per test: the automaton limits live in the machine hive.
class RegistryTest : public QueueTest {
 protected:
  void SetUp() override {
    QueueTest::SetUp();
    // Copied into a string because the pointer from getenv may become invalid once setenv runs.
    if (const char* old = std::getenv("TARVOLEX_REGISTRY_DIR")) savedDir_ = old;
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-automaton-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards. On failure the assertion leaves SetUp with dir_ empty and the variable
    // untouched; googletest still runs TearDown, which copes with both.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    setenv("TARVOLEX_REGISTRY_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload does not throw, so a folder that cannot be removed does not keep the
    // variable from being restored.
    std::filesystem::remove_all(dir_, ignored);
    if (savedDir_) {
      setenv("TARVOLEX_REGISTRY_DIR", savedDir_->c_str(), 1);
    } else {
      unsetenv("TARVOLEX_REGISTRY_DIR");
    }
    QueueTest::TearDown();
  }

  std::filesystem::path dir_;
  // Empty when the variable was not set at all, which differs from set to an empty string:
  // TearDown then unsets it instead of writing a value.
  std::optional<std::string> savedDir_;
};

}  // namespace tarvolex::automaton_test
