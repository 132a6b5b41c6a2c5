// CompilePipeline: the grammar compiler's stages in their order: read, check,
// automaton, table, lexer.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Export.h"
#include "engine/grammar/automaton/DfaBuilder.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex {

class LexerExt;

// One grammar on its way through the compiler. The pipeline owns the grammar
// and the automaton builder; the caller owns the text, the parse table and
// the lexer. Each stage returns whether it succeeded and leaves its messages in
// the message queue (it never empties the queue); a stage whose predecessor did
// not succeed fails without a message. Read starts a new compile, so nothing of
// an earlier one is kept.
//
// Note [stopped builds]: a cancelled automaton build or one that hit a limit is
// not a failed stage. It shows in the build status (bits 2, 4 and 8, see
// DfaBuildStatus) and leaves the parse table empty; the stages still run, so
// callers that need a finished automaton ask the status.
//
// The automaton limits are those of the builder's context (see Note [automaton
// limits] in DfaBuildContext.h); no stage reads the registry.
class TARVOCORE_API CompilePipeline {
 public:
  CompilePipeline();
  CompilePipeline(const CompilePipeline&) = delete;
  CompilePipeline& operator=(const CompilePipeline&) = delete;
  ~CompilePipeline();

  // Empties the grammar and the automaton; the messages stay queued.
  void Reset();

  // Reads the grammar text (not kept) into the grammar. A syntax error is queued
  // with its location and the expected tokens; a declaration the reader refused
  // has been queued by the reader.
  [[nodiscard]] bool Read(const char16_t* text);
  // Checks and numbers the read grammar; false when a check queued an error.
  [[nodiscard]] bool Check();
  // Builds the automaton of the checked grammar (see Note [stopped builds]).
  [[nodiscard]] bool BuildAutomaton();
  // Fills table from the automaton; false when there is no automaton or no table.
  [[nodiscard]] bool FillTable(DfaTable* table);
  // Builds lexer (emptied first) from the grammar's token declarations; false
  // before an automaton was built, or when a token could not be built.
  [[nodiscard]] bool BuildLexer(LexerExt* lexer);

  // Every stage in order, stopping at the first that fails.
  [[nodiscard]] bool Run(const char16_t* text, DfaTable* table, LexerExt* lexer);

  Grammar& GetGrammar() { return m_grammar; }
  DfaBuilder& GetBuilder() { return m_builder; }
  const DfaBuilder& GetBuilder() const { return m_builder; }
  bool AutomatonBuilt() const { return m_automatonBuilt; }

  // How a syntax error shows a token of the grammar language: its alias in
  // single quotes, else its name.
  static std::u16string FormatExpectedTokenStr(int token);
  // The tokens, in their order, joined by ", " on lines of a length chosen so
  // that the last line is as full as it can be (Note [token-list lines] in diagnostics/TokenList.cpp).
  static std::u16string FormatExpectedTokens(const std::vector<int>& tokens);

 private:
  Grammar m_grammar;
  DfaBuilder m_builder;
  // What the reader found that the check needs.
  std::u16string m_startRuleName;
  bool m_errorTokenUsed = false;
  bool m_textTokenUsed = false;
  bool m_read = false;
  bool m_checked = false;
  // The grammar is checked and numbered, so the lexer may be built from it.
  bool m_automatonBuilt = false;
};

}  // namespace tarvolex
