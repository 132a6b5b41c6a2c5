#include "engine/grammar/CYaccParser.h"

#include <span>

#include "engine/grammar/reader/CYacc.h"
#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/tokens/LexerExt.h"
#include "engine/grammar/diagnostics/MessageQueue.h"

namespace tarvolex {

namespace {

// Lists of more tokens than this are broken into lines.
constexpr int kOneLineTokens = 8;
constexpr int kShortestLine = 8;
constexpr int kLongestLine = 15;

}  // namespace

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
  m_grammar.Cleanup();
  m_builder.Clear();
  m_automatonBuilt = false;
  if (messagesToo) MessageQueue::Cleanup();
}

bool CYaccParser::Parse() {
  Cleanup(true);
  CYacc reader;
  reader.SetGrammar(&m_grammar);
  // No text reads as the empty text: a syntax error that says what may start a grammar.
  reader.SetText(m_text != nullptr ? m_text : u"");
  if (reader.Parse()) {
    std::u16string startRuleName = reader.GetStartRuleName();
    if (m_grammar.Initialize(startRuleName, reader.ErrorTokenUsed(), reader.TextTokenUsed()) &&
        MessageQueue::NoCriticalErrors()) {
      CreateDfaNodes();
      return true;
    }
    return false;
  }

  const TextPos position = reader.GetErrorPosition();
  if (position.offset < 0) {
    // A refused declaration has been reported by the reader. Anything else
    // (tables that did not load) must not fail without a word.
    if (MessageQueue::NoCriticalErrors()) MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgParsingError));
    return false;
  }
  const ItemCoord location(position.offset, position.line, position.column, 0);
  if (reader.GetErrorKind() != 0) {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgUnexpectedToken, location));
  } else {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgExpectedTokens, FormatExpectedTokens(reader.GetExpectedTokens()),
                                 location));
  }
  return false;
}

void CYaccParser::CreateDfaNodes() {
  m_builder.CreateDfaNodes(&m_grammar);
  m_automatonBuilt = true;
}

bool CYaccParser::InitDfaTable(DfaTable* table) { return m_builder.InitDfaTable(table); }

bool CYaccParser::InitLexer(Lexer* lexer) {
  auto* lexerExt = dynamic_cast<LexerExt*>(lexer);
  if (lexerExt == nullptr) return false;
  lexerExt->Clear();
  if (!m_automatonBuilt) return false;
  return lexerExt->Init(m_grammar.GetTokenDeclarations(), m_grammar.AutoDetectKeywordTokens(),
                        m_grammar.InlineTokensCaseSensitive());
}

std::u16string CYaccParser::FormatExpectedTokenStr(int token) {
  const std::span<const TokenNameEntry> names = CYacc::GetTokName();
  if (token < 0 || token >= static_cast<int>(names.size())) return {};
  const std::u16string alias = names[token].alias;
  if (!alias.empty()) return u"'" + alias + u"'";
  return names[token].name;
}

// Note [expected-token lines]: a long list is cut into lines of k tokens,
// k from 8 to 15 chosen so that the last line is the fullest relative to k
// (the largest (n mod k) / k; the first such k wins); when every k divides n
// evenly the list stays one line.
std::u16string CYaccParser::FormatExpectedTokens(const std::vector<int>& tokens) {
  const int count = static_cast<int>(tokens.size());
  int lineLength = count;
  if (count > kOneLineTokens) {
    double best = 0.0;
    for (int i = kShortestLine; i <= kLongestLine; ++i) {
      const double ratio = static_cast<double>(count % i) / i;
      if (ratio > best) {
        best = ratio;
        lineLength = i;
      }
    }
  }
  std::u16string list;
  int onLine = 0;
  for (int token : tokens) {
    if (onLine == 0) {
      list = FormatExpectedTokenStr(token);
      onLine = 1;
    } else if (onLine < lineLength) {
      list += u", " + FormatExpectedTokenStr(token);
      ++onLine;
    } else {
      list += u",\n" + FormatExpectedTokenStr(token);
      onLine = 1;
    }
  }
  return list;
}

}  // namespace tarvolex
