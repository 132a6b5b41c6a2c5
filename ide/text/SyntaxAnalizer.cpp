/*
 * Builds the span list in two passes over one text. While Parse runs in Analyze, OnAcceptToken
 * appends accepted tokens to m_spans and has ScanGap fill the stretch before them with comments;
 * OnErrorStop only records the offset. Analyze then marks the error and lets ScanGap cover what is
 * left up to the end of the text. The end of the last span serves as the shared cursor, so spans
 * must be appended in text order.
 */
#include "ide/text/SyntaxAnalizer.h"

#include <algorithm>
#include <span>

#include "engine/grammar/reader/CYacc.h"

namespace tarvolex::ide {
namespace {

// Token numbers of the grammar language's comments (its ignore tokens 1 and 2; 0 is
// white space).
constexpr int kBlockCommentToken = 1;
constexpr int kLineCommentToken = 2;

}  // namespace

SyntaxAnalizer::SyntaxAnalizer(const std::atomic<bool>* cancel) : m_cancel(cancel) {
  const std::span<const int> lexTable = CYacc::GetLexTable();
  const std::span<const int> dfaTable = CYacc::GetDfaTable();
  m_ready = InitLexer(lexTable.data(), static_cast<int>(lexTable.size())) &&
            InitDfaTable(dfaTable.data(), static_cast<int>(dfaTable.size()));
  if (m_ready) UpdateDfaFlags();
}

SyntaxClass SyntaxAnalizer::ClassOfToken(int token) {
  if (token == kBlockCommentToken || token == kLineCommentToken) return SyntaxClass::kComment;
  const std::span<const TokenNameEntry> names = CYacc::GetTokName();
  if (token < 0 || token >= static_cast<int>(names.size())) return SyntaxClass::kPlain;
  const std::u16string_view name = names[static_cast<size_t>(token)].name;
  const std::u16string_view alias = names[static_cast<size_t>(token)].alias;
  // Without this test an unnamed token would fall through to punctuation.
  if (name.empty()) return SyntaxClass::kPlain;
  if (name == u"Identifier") return SyntaxClass::kIdentifier;
  if (name == u"Number") return SyntaxClass::kNumber;
  if (name.starts_with(u"SqString")) return SyntaxClass::kString;
  if (name == u"_EOF_") return SyntaxClass::kPlain;
  // The keywords: every %-word, %chars included (it has no alias).
  if (alias.starts_with(u"%") || name == u"CharSetKeyWord") return SyntaxClass::kKeyword;
  return SyntaxClass::kPunctuation;
}

bool SyntaxAnalizer::UserAbort() { return Cancelled(); }

void SyntaxAnalizer::OnAcceptToken(int token, const TextInfo& info) {
  // An empty token adds no span, and the gap before it stays open for a later token or for the
  // last ScanGap in Analyze.
  if (info.offset < 0 || info.length <= 0) return;
  const SyntaxClass kind = ClassOfToken(token);
  // With a last span of start 4 and length 3, end is 7; a token at 10 makes ScanGap search 7 to 10
  // first.
  const int end = m_spans.empty() ? 0 : m_spans.back().start + m_spans.back().length;
  if (info.offset < end) return;  // a token announced again keeps its first span
  ScanGap(end, info.offset, false);
  m_spans.push_back({info.offset, info.length, kind});
}

bool SyntaxAnalizer::OnErrorStop(const TErrorInfo& error, bool /*recoverable*/) {
  m_errorOffset = error.position.offset;
  return false;
}

void SyntaxAnalizer::ScanGap(int from, int to, bool tokens) {
  Lexer* lexer = GetLexer();
  int offset = from;
  while (offset < to) {
    if (Cancelled()) return;
    int best = 0;
    int bestToken = -1;
    // Comments are tried before the ignore tokens, which include them and would skip them without
    // a span. On equal lengths the block comment wins.
    for (const int comment : {kBlockCommentToken, kLineCommentToken}) {
      const int length = lexer->GetMatchLength(comment, offset);
      if (length > best) best = length, bestToken = comment;
    }
    if (bestToken < 0) {
      const int ignored = lexer->FindIgnoreTokensOnce(offset);
      if (ignored > 0) {
        offset += ignored;
        continue;
      }
      if (tokens) {
        // The longest match wins, and on a tie the lowest token number, because the comparison is
        // strict.
        for (int token = kLineCommentToken + 1; token < lexer->GetTokenCount(); ++token) {
          if (token == lexer->GetEndOfFileTokenIndex()) continue;
          const int length = lexer->GetMatchLength(token, offset);
          if (length > best) best = length, bestToken = token;
        }
      }
    }
    if (bestToken < 0 || best <= 0) {
      // Stepping over one unmatched character keeps the loop moving.
      ++offset;
      continue;
    }
    // A match may run past the range: at offset 15 with to at 20, a length of 9 is cut to 5.
    best = std::min(best, to - offset);
    m_spans.push_back({offset, best, ClassOfToken(bestToken)});
    offset += best;
  }
}

std::vector<SyntaxSpan> SyntaxAnalizer::Analyze(const std::u16string& text) {
  m_spans.clear();
  m_errorOffset = -1;
  if (!m_ready) return {};
  SetText(text.c_str());
  Parse();
  if (Cancelled()) return {};
  const int length = static_cast<int>(text.size());
  int end = m_spans.empty() ? 0 : m_spans.back().start + m_spans.back().length;
  if (m_errorOffset >= 0) {
    // The token at the error shows as an error; the rest is coloured by the lexer.
    ScanGap(end, std::min(m_errorOffset, length), false);
    // An error reported inside the last span is moved to that span's end, so the spans do not
    // overlap.
    const int errorStart = std::clamp(m_errorOffset, end, length);
    int errorLength = 0;
    Lexer* lexer = GetLexer();
    for (int token = kLineCommentToken + 1; token < lexer->GetTokenCount() && errorStart < length; ++token) {
      if (token != lexer->GetEndOfFileTokenIndex())
        errorLength = std::max(errorLength, lexer->GetMatchLength(token, errorStart));
    }
    if (errorStart < length) {
      errorLength = std::max(errorLength, 1);
      m_spans.push_back({errorStart, errorLength, SyntaxClass::kError});
    }
    end = errorStart + errorLength;
  }
  ScanGap(end, length, true);
  // ScanGap returns early on cancel, so the list may be incomplete here.
  if (Cancelled()) return {};
  std::vector<SyntaxSpan> spans;
  // Plain spans are dropped only now, since the cursor needed them during the scan.
  spans.swap(m_spans);
  // Plain tokens need no format.
  std::erase_if(spans, [](const SyntaxSpan& span) { return span.kind == SyntaxClass::kPlain; });
  return spans;
}

}  // namespace tarvolex::ide
