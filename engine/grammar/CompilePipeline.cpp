/*
 * Runs a grammar compilation as stages that each depend on the one before: read the text into the
 * grammar, check it, build the automaton, then fill the parse table and the lexer. Flags record
 * how far a build got, and checking, building the automaton and building the lexer refuse to run
 * before their predecessor succeeded. Reading resets all of this state but not the message queue,
 * which is shared and must be emptied by the caller. Reasons for a failed read are queued there.
 */
#include "engine/grammar/CompilePipeline.h"

#include <span>

#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/diagnostics/TokenList.h"
#include "engine/grammar/reader/CYacc.h"
#include "engine/grammar/tokens/LexerExt.h"

namespace tarvolex {

namespace {

// Queues why the reader stopped.
void ReportReadError(const CYacc& reader) {
  const TextPos position = reader.GetErrorPosition();
  if (position.offset < 0) {
    // A refused declaration has been reported by the reader. Anything else
    // (tables that did not load) must not fail without a word.
    if (MessageQueue::NoCriticalErrors()) MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgParsingError));
    return;
  }
  const ItemCoord location(position.offset, position.line, position.column, 0);
  // A nonzero kind reports only the place of the unexpected token; otherwise the message lists the
  // tokens that could have stood there.
  if (reader.GetErrorKind() != 0) {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgUnexpectedToken, location));
  } else {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgExpectedTokens,
                                 CompilePipeline::FormatExpectedTokens(reader.GetExpectedTokens()), location));
  }
}

}  // namespace

CompilePipeline::CompilePipeline() = default;

CompilePipeline::~CompilePipeline() = default;

void CompilePipeline::Reset() {
  m_grammar.Cleanup();
  m_builder.Clear();
  m_startRuleName.clear();
  m_errorTokenUsed = false;
  m_textTokenUsed = false;
  m_read = false;
  m_checked = false;
  m_automatonBuilt = false;
}

bool CompilePipeline::Read(const char16_t* text) {
  Reset();
  CYacc reader;
  reader.SetGrammar(&m_grammar);
  reader.SetText(text);
  if (!reader.Parse()) {
    ReportReadError(reader);
    return false;
  }
  m_startRuleName = reader.GetStartRuleName();
  m_errorTokenUsed = reader.ErrorTokenUsed();
  m_textTokenUsed = reader.TextTokenUsed();
  m_read = true;
  return true;
}

bool CompilePipeline::Check() {
  if (!m_read) return false;
  // Initialize runs first so that its own errors are in the queue when it is asked. Critical
  // errors left from an earlier build would fail this check as well.
  m_checked =
      m_grammar.Initialize(m_startRuleName, m_errorTokenUsed, m_textTokenUsed) && MessageQueue::NoCriticalErrors();
  return m_checked;
}

bool CompilePipeline::BuildAutomaton() {
  if (!m_checked) return false;
  m_builder.CreateDfaNodes(&m_grammar);
  // Set even when the build was cancelled or hit a limit; only the builder's status tells that
  // apart.
  m_automatonBuilt = true;
  return true;
}

bool CompilePipeline::FillTable(DfaTable* table) { return m_builder.InitDfaTable(table); }

bool CompilePipeline::BuildLexer(LexerExt* lexer) {
  if (lexer == nullptr) return false;
  // The lexer is emptied before the stage is checked, so a refused call leaves no tokens of an
  // earlier grammar in it.
  lexer->Clear();
  if (!m_automatonBuilt) return false;
  return lexer->Init(m_grammar.GetTokenDeclarations(), m_grammar.AutoDetectKeywordTokens(),
                     m_grammar.InlineTokensCaseSensitive());
}

bool CompilePipeline::Run(const char16_t* text, DfaTable* table, LexerExt* lexer) {
  // The chain stops at the first stage that fails, so the table may already be filled when
  // building the lexer fails.
  return Read(text) && Check() && BuildAutomaton() && FillTable(table) && BuildLexer(lexer);
}

std::u16string CompilePipeline::FormatExpectedTokenStr(int token) {
  const std::span<const TokenNameEntry> names = CYacc::GetTokName();
  if (token < 0 || token >= static_cast<int>(names.size())) return {};
  const std::u16string alias = names[token].alias;
  if (!alias.empty()) return u"'" + alias + u"'";
  return names[token].name;
}

// The list is laid out as every token list of the engine's messages (see
// Note [token-list lines] in TokenList.cpp).
std::u16string CompilePipeline::FormatExpectedTokens(const std::vector<int>& tokens) {
  std::vector<std::u16string> names;
  names.reserve(tokens.size());
  for (int token : tokens) names.push_back(FormatExpectedTokenStr(token));
  return LayOutTokenList(names);
}

}  // namespace tarvolex
