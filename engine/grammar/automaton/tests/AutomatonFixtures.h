// Grammars and helpers shared by the automaton tests.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/automaton/DfaBuilder.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/diagnostics/testing/QueuedMessages.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/model/testing/GrammarBuilder.h"
#include "engine/grammar/reader/testing/GrammarLanguageModel.h"
#include "platform/testing/TempFolderTest.h"

namespace tarvolex::automaton_test {

using tarvolex::testing::GrammarBuilder;

inline std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The grammar language of the grammar files: 27 tokens (three ignore tokens,
// 23 named ones, "_EOF_") and productions 1 to 73.
inline Grammar& BuildGrammarLanguage(GrammarBuilder& b, PARSING_MODEL model) {
  tarvolex::testing::AddGrammarLanguageTokens(b);
  tarvolex::testing::AddGrammarLanguageRules(b);
  b.grammar().SetParsingModel(model);
  return b.Build(tarvolex::testing::kGrammarLanguageStartRule);
}

// S : a A d | a B e | b A e | b B d ; A : c ; B : c ; (reordered: the alternatives
// a A d | b B d | a B e | b A e).
inline Grammar& BuildLalrExample(GrammarBuilder& b, PARSING_MODEL model, bool reordered = false) {
  b.Token(u"a").Token(u"b").Token(u"c").Token(u"d").Token(u"e");
  if (reordered) {
    b.Rule(u"S", {u"a", u"A", u"d"}).Rule(u"S", {u"b", u"B", u"d"}).Rule(u"S", {u"a", u"B", u"e"}).Rule(u"S", {u"b", u"A", u"e"});
  } else {
    b.Rule(u"S", {u"a", u"A", u"d"}).Rule(u"S", {u"a", u"B", u"e"}).Rule(u"S", {u"b", u"A", u"e"}).Rule(u"S", {u"b", u"B", u"d"});
  }
  b.Rule(u"A", {u"c"}).Rule(u"B", {u"c"});
  b.grammar().SetParsingModel(model);
  return b.Build(u"S");
}

// The queued messages as (type, id) pairs.
using tarvolex::testing::QueuedTypesAndIds;

// The first state whose item list holds an item with this image (ItemImage0 " @" ItemImage1).
inline DfaNode* FindStateWithItem(DfaBuilder& builder, const std::string& itemText) {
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
  void SetUp() override { MessageQueue::Cleanup(); }
  void TearDown() override { MessageQueue::Cleanup(); }
};

// A private registry per test: the automaton limits live in the machine hive.
class RegistryTest : public tarvolex::testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    MessageQueue::Cleanup();
  }
  void TearDown() override {
    MessageQueue::Cleanup();
    TempFolderTest::TearDown();
  }
};

}  // namespace tarvolex::automaton_test
