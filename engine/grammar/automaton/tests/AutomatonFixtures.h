// Grammars and helpers shared by the automaton tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/grammar/automaton/DfaBuilder.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/testing/GrammarBuilder.h"
#include "engine/grammar/reader/testing/GrammarLanguageModel.h"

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
inline std::vector<std::pair<int, int>> QueuedIds() {
  std::vector<std::pair<int, int>> ids;
  auto messages = MessageQueue::Messages();
  for (const ErrMessage& message : messages) ids.emplace_back(message.MsgType(), message.GetId());
  return ids;
}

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
class RegistryTest : public QueueTest {
 protected:
  void SetUp() override {
    QueueTest::SetUp();
    if (const char* old = std::getenv("TARVOLEX_REGISTRY_DIR")) savedDir_ = old;
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-automaton-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    setenv("TARVOLEX_REGISTRY_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    if (savedDir_) {
      setenv("TARVOLEX_REGISTRY_DIR", savedDir_->c_str(), 1);
    } else {
      unsetenv("TARVOLEX_REGISTRY_DIR");
    }
    QueueTest::TearDown();
  }

  std::filesystem::path dir_;
  std::optional<std::string> savedDir_;
};

}  // namespace tarvolex::automaton_test
