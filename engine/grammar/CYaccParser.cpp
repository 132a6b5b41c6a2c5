#include "engine/grammar/CYaccParser.h"

#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/tokens/LexerExt.h"

namespace tarvolex {

CYaccParser::CYaccParser() = default;

CYaccParser::~CYaccParser() {
  Cleanup(true);
  Close();
}

void CYaccParser::SetText(const char16_t* text) {
  Close();
  m_text = text;
}

void CYaccParser::Close() {
  if (m_textOwned) delete[] m_text;
  m_text = nullptr;
  m_textOwned = false;
}

void CYaccParser::Cleanup(bool messagesToo) {
  m_pipeline.Reset();
  if (messagesToo) MessageQueue::Cleanup();
}

bool CYaccParser::Parse() {
  Cleanup(true);
  // No text reads as the empty text: a syntax error that says what may start a grammar.
  if (!m_pipeline.Read(m_text != nullptr ? m_text : u"") || !m_pipeline.Check()) return false;
  CreateDfaNodes();
  return true;
}

void CYaccParser::CreateDfaNodes() {
  // A stopped build is told by GetBuildStatus (Note [stopped builds] in CompilePipeline.h).
  (void)m_pipeline.BuildAutomaton();
}

bool CYaccParser::InitDfaTable(DfaTable* table) { return m_pipeline.FillTable(table); }

bool CYaccParser::InitLexer(Lexer* lexer) {
  auto* lexerExt = dynamic_cast<LexerExt*>(lexer);
  if (lexerExt == nullptr) return false;
  return m_pipeline.BuildLexer(lexerExt);
}

std::u16string CYaccParser::FormatExpectedTokenStr(int token) { return CompilePipeline::FormatExpectedTokenStr(token); }

std::u16string CYaccParser::FormatExpectedTokens(const std::vector<int>& tokens) {
  return CompilePipeline::FormatExpectedTokens(tokens);
}

}  // namespace tarvolex
