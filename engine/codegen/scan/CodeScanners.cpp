#include "engine/codegen/scan/CodeScanners.h"

namespace tarvolex {

namespace {

namespace c_like_language {
#include "engine/codegen/scan/builtin/CScanTables.inc"
}  // namespace c_like_language

namespace vb_language {
#include "engine/codegen/scan/builtin/VbScanTables.inc"
}  // namespace vb_language

// Production numbers (CScan.grm and VbScan.grm keep the same ones for these).
constexpr int kSwitchProduction = 3;
constexpr int kLabelledCaseProduction = 8;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

// End of text[begin, end) with trailing white space dropped.
size_t TrimmedEnd(const std::u16string& text, size_t begin, size_t end) {
  while (end > begin && IsWhite(text[end - 1])) --end;
  return end;
}

}  // namespace

namespace detail {

CodeScannerBase::CodeScannerBase(std::span<const int> lexerTable, std::span<const int> dfaTable) {
  // The built-in tables are checked by the self-hosting test; a failure here
  // leaves an empty scanner, whose Parse returns false.
  (void)InitLexer(lexerTable.data(), static_cast<int>(lexerTable.size()));
  (void)InitDfaTable(dfaTable.data(), static_cast<int>(dfaTable.size()));
}

void CodeScannerBase::SetText(const std::u16string& text) {
  m_text = text;
  ParserBase::SetText(m_text.c_str());
}

bool CodeScannerBase::Parse() {
  m_switchPosition = -1;
  if (GetText() == nullptr) return false;
  return ParserBase::Parse();
}

bool CodeScannerBase::OnErrorStop(const TErrorInfo& /*error*/, bool recoverable) { return !recoverable; }

void CodeScannerBase::RecordSwitch(int casesItem) {
  TextInfo info;
  if (GetProductionItemInfo(casesItem, info)) m_switchPosition = info.offset;
}

void CodeScannerBase::RecordCase(int headEndItem, int statementsItem) {
  TextInfo keyword;
  TextInfo label;
  TextInfo headEnd;
  TextInfo statements;
  if (m_cases == nullptr || !GetProductionItemInfo(0, keyword) || !GetProductionItemInfo(1, label) ||
      !GetProductionItemInfo(headEndItem, headEnd) || !GetProductionItemInfo(statementsItem, statements))
    return;
  const size_t size = m_text.size();
  const auto clamp = [size](int value) { return value < 0 ? size_t{0} : std::min(static_cast<size_t>(value), size); };
  const size_t start = clamp(keyword.offset);
  const size_t headStop = clamp(headEnd.offset + headEnd.length);
  const size_t statementsStart = std::max(clamp(statements.offset), headStop);
  const size_t statementsStop = std::max(clamp(statements.offset + statements.length), statementsStart);

  CCaseInfo item;
  item.label = m_text.substr(clamp(label.offset), static_cast<size_t>(std::max(label.length, 0)));
  item.start = static_cast<int>(start);
  size_t prefixBegin = start;
  while (prefixBegin > 0 && IsBlank(m_text[prefixBegin - 1])) --prefixBegin;
  item.prefix = m_text.substr(prefixBegin, start - prefixBegin);
  // Note [case block]
  const size_t bodyStop = TrimmedEnd(m_text, statementsStart, statementsStop);
  size_t blockEnd;
  if (bodyStop == statementsStart) {
    blockEnd = TrimmedEnd(m_text, headStop, statementsStop);
  } else {
    size_t indentBegin = statementsStart;
    while (indentBegin > headStop && IsBlank(m_text[indentBegin - 1])) --indentBegin;
    item.body = m_text.substr(indentBegin, bodyStop - indentBegin);
    blockEnd = bodyStop;
  }
  item.length = static_cast<int>(blockEnd - start);
  m_cases->push_back(item);
}

}  // namespace detail

CPTextParser::CPTextParser() : CodeScannerBase(GetLexTable(), GetDfaTable()) {}

std::span<const int> CPTextParser::GetLexTable() { return c_like_language::kLexerTable; }
std::span<const int> CPTextParser::GetDfaTable() { return c_like_language::kDfaTable; }

StackData* CPTextParser::OnReduce(int production) {
  // CScan.grm: the switch "switch(" parameters ")" "{" cases "}", the case
  // "case " label ":" statements.
  if (production == kSwitchProduction) RecordSwitch(4);
  if (production == kLabelledCaseProduction) RecordCase(2, 3);
  return new CPTUserStackData;
}

CVbTextParser::CVbTextParser() : CodeScannerBase(GetLexTable(), GetDfaTable()) {}

std::span<const int> CVbTextParser::GetLexTable() { return vb_language::kLexerTable; }
std::span<const int> CVbTextParser::GetDfaTable() { return vb_language::kDfaTable; }

StackData* CVbTextParser::OnReduce(int production) {
  // VbScan.grm: "Select Case" selector cases "End Select", the case "Case "
  // label statements.
  if (production == kSwitchProduction) RecordSwitch(2);
  if (production == kLabelledCaseProduction) RecordCase(1, 2);
  return new CVbPTUserStackData;
}

}  // namespace tarvolex
