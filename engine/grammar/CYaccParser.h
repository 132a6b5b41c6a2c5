// CYaccParser: the grammar compiler entry. It reads a grammar text, checks
// it, and builds the automaton from which the lexer and parse tables are
// filled, through the stages of its CompilePipeline.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/base/Export.h"
#include "engine/grammar/CompilePipeline.h"
#include "engine/grammar/automaton/DfaBuilder.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex {

// One build at a time: SetText, then on the build thread Parse and, when it
// returned true, InitLexer and InitDfaTable. Every Parse first empties the
// grammar, the automaton and the message queue, so a build is never partly
// kept. Only BuildModeAllowed may be touched from another thread (to cancel).
class TARVOCORE_API CYaccParser {
 public:
  CYaccParser();
  CYaccParser(const CYaccParser&) = delete;
  CYaccParser& operator=(const CYaccParser&) = delete;
  virtual ~CYaccParser();

  // Keeps the text (not copied, not owned); it must outlive the next Parse.
  void SetText(const char16_t* text);
  // Forgets the text.
  void Close();
  // Empties the grammar and the automaton, and with messagesToo the message queue.
  void Cleanup(bool messagesToo);
  // One build: read, check, and (without errors) build the automaton. False
  // when the text does not read or check cleanly; the reasons are queued. A
  // cancelled or limited automaton build shows in GetBuildStatus, not here.
  bool Parse();

  Grammar& GetGrammar() { return m_pipeline.GetGrammar(); }
  // The stages behind Parse, InitLexer and InitDfaTable, for callers that run
  // them one by one.
  CompilePipeline& Pipeline() { return m_pipeline; }
  // Reads the automaton limits from the registry (writing raised minimums
  // back) into the builder's context, where every later build finds them; the
  // one place the limits are read (Note [automaton limits] in
  // DfaBuildContext.h). 1 when both are at their minimum, else bit 4 and/or 8
  // for a raised limit.
  int SetDfaTableLimits() { return m_pipeline.GetBuilder().SetDfaTableLimits(); }
  // 1 finished, 2 stopped, 4 state limit, 8 kernel limit; 0 before a build.
  int GetBuildStatus() const { return m_pipeline.GetBuilder().GetBuildStatus(); }
  // Clearing it from any thread cancels a running automaton build.
  std::atomic<bool>& BuildModeAllowed() { return m_pipeline.GetBuilder().BuildModeAllowed(); }
  DfaNodeArray& Nodes() { return m_pipeline.GetBuilder().Nodes(); }

  // Builds the lexer from the grammar's token declarations; the lexer must be
  // a LexerExt. False for any other lexer, before a build, or when a token
  // could not be built (the reasons are queued).
  bool InitLexer(Lexer* lexer);
  // Fills the parse table from the automaton; false when there is none.
  bool InitDfaTable(DfaTable* table);

  // How a syntax error shows a token of the grammar language: its alias in
  // single quotes, else its name.
  static std::u16string FormatExpectedTokenStr(int token);
  // The tokens, in their order, joined by ", " on lines of a length chosen so
  // that the last line is as full as it can be (see CompilePipeline.cpp).
  static std::u16string FormatExpectedTokens(const std::vector<int>& tokens);

 private:
  void CreateDfaNodes();

  const char16_t* m_text = nullptr;
  bool m_textOwned = false;  // texts are never owned; kept for the documented layout
  // The grammar, the automaton builder and how far the last build got.
  CompilePipeline m_pipeline;
};

}  // namespace tarvolex
