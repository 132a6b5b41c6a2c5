/*
 * Compiles a grammar defined in code into stored parse and lexer tables. The rules go through the
 * grammar builder and the automaton to the parse table, while the lexer is assembled from the
 * definition's own token objects. The two halves meet only through token indices, so both walk the
 * token list in the same order. Diagnostics travel through the process-wide message queue.
 */
#include "tools/bootstrap/TableCompiler.h"

#include <stdexcept>

#include "engine/grammar/automaton/DfaBuilder.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex::bootstrap {

namespace {

// Each UTF-16 unit outside ASCII becomes one question mark, so a surrogate pair gives two.
std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

// A lexer of token objects given directly, one per token index.
class DirectLexer : public Lexer {
 public:
  void Build(std::vector<Token*> tokens, const std::vector<int>& ignoreTokens, bool keywordTokens) {
    // The slots are prepared for the full count before any analyser is set by index.
    PrepareTokens(static_cast<int>(tokens.size()));
    SetKeywordTokens(keywordTokens);
    for (size_t i = 0; i < tokens.size(); ++i) {
      SetAnalyser(static_cast<int>(i), new TokenAnalyser(static_cast<int>(i), tokens[i]));
    }
    for (int token : ignoreTokens) AddIgnoreToken(token);
  }
};

// Every queued message as text, one per line; empties the queue.
std::string TakeMessages() {
  std::string text;
  {
    // The inner block ends the life of messages before Cleanup empties the queue.
    auto messages = MessageQueue::Messages();
    for (const ErrMessage& message : messages) {
      text += "  MsgId " + std::to_string(message.GetId()) + ": " + Narrow(message.GetText()) + "\n";
    }
  }
  MessageQueue::Cleanup();
  return text;
}

}  // namespace

bool CompileBootstrapGrammar(const BootstrapGrammar& definition, CompiledTables& tables, std::string& error) {
  tables = CompiledTables();
  // Messages left by an earlier grammar would otherwise be reported as this one's and reject it.
  MessageQueue::Cleanup();
  testing::GrammarBuilder builder;
  std::vector<int> ignoreTokens;
  for (const BootstrapToken& token : definition.tokens) {
    if (token.ignore) {
      // The count before the declaration is added is the index the new token receives.
      ignoreTokens.push_back(static_cast<int>(builder.grammar().GetTokenDeclarations().size()));
      builder.Ignore(token.expression);
    } else {
      builder.Token(token.name, {}, token.expression);
    }
  }
  Grammar* grammar = nullptr;
  try {
    definition.rules(builder);
    grammar = &builder.Build(definition.startRule);
  } catch (const std::invalid_argument& failure) {
    error = std::string("the grammar model cannot be built: ") + failure.what();
    return false;
  }
  grammar->SetAutoDetectKeywordTokens(definition.keywordTokens);
  tables.tokenCount = static_cast<int>(grammar->GetTokenDeclarations().size());
  tables.productionCount = static_cast<int>(grammar->GetProductions().size());
  // The extra one is the end-of-file token: 21 listed tokens must give 22. Any other count would
  // put the lexer's indices out of step with the parser's.
  if (tables.tokenCount != static_cast<int>(definition.tokens.size()) + 1) {
    error = "the grammar has tokens the bootstrap does not make";
    return false;
  }
  if (tables.productionCount != definition.productionCount) {
    error = "the grammar has " + std::to_string(tables.productionCount) + " productions, expected " +
            std::to_string(definition.productionCount);
    return false;
  }

  DfaBuilder automaton;
  automaton.BuildModeAllowed() = true;
  if (automaton.CreateDfaNodes(grammar) == nullptr) {
    error = "no automaton was built";
    return false;
  }
  DfaTable table;
  if (!automaton.InitDfaTable(&table) || table.GetCount() == 0) {
    error = "the parse table was not filled (build status " + std::to_string(automaton.GetBuildStatus()) + ")";
    return false;
  }
  tables.stateCount = table.GetCount();
  // Taken after the table is filled, so messages from the model, the automaton and the table all
  // count.
  const std::string messages = TakeMessages();
  if (!messages.empty()) {
    error = "the grammar is not clean:\n" + messages;
    return false;
  }
  if (tables.stateCount != definition.stateCount) {
    error = "the automaton has " + std::to_string(tables.stateCount) + " states, expected " +
            std::to_string(definition.stateCount);
    return false;
  }
  table.Store(tables.dfa);

  std::vector<Token*> tokens;
  // Token objects are made only once every check has passed, in declaration order so that indices
  // agree with the parse table.
  for (const BootstrapToken& token : definition.tokens) tokens.push_back(token.make());
  // End of file takes the last index, matching the one added to the count above.
  tokens.push_back(new HelperToken(kSpecialEndOfFile));
  DirectLexer lexer;
  lexer.Build(std::move(tokens), ignoreTokens, definition.keywordTokens);
  lexer.Store(tables.lexer);
  return true;
}

}  // namespace tarvolex::bootstrap
