/*
 * Runs the table-driven parser over a token expression and collects the name and coordinate of
 * each macro reference it reduces. The constructor loads the tables, SetText keeps the copy that
 * both the driver and the name extraction read, and Parse fills the list through OnReduce.
 */
#include "engine/grammar/tokens/ExpPreprocess.h"

#include "engine/grammar/tokens/BuiltinTables.h"

namespace tarvolex {

namespace {

// Production numbers of MacroReference.grm.
constexpr int kReference = 8;

}  // namespace

ExpPreprocess::ExpPreprocess() {
  const BuiltinTables tables = MacroReferenceTables();
  (void)InitLexer(tables.lexer.data(), static_cast<int>(tables.lexer.size()));
  (void)InitDfaTable(tables.dfa.data(), static_cast<int>(tables.dfa.size()));
}

ExpPreprocess::~ExpPreprocess() = default;

void ExpPreprocess::SetText(const char16_t* text) {
  m_text = text ? text : u"";
  ParserBase::SetText(m_text.c_str());
}

bool ExpPreprocess::Parse() {
  m_references.RemoveAll();
  if (m_text.empty()) {
    return true;
  }
  ParserBase::SetText(m_text.c_str());
  if (!ParserBase::Parse()) {
    // References reduced before the syntax error are dropped, so a failed parse leaves an empty
    // list.
    m_references.RemoveAll();
    return false;
  }
  return true;
}

StackData* ExpPreprocess::OnReduce(int production) {
  if (production != kReference) {
    return nullptr;
  }
  // { Ws? identifier Ws? }
  TextInfo open;
  TextInfo name;
  TextInfo close;
  if (!GetProductionItemInfo(0, open) || !GetProductionItemInfo(2, name) || !GetProductionItemInfo(4, close) ||
      name.offset < 0 || static_cast<size_t>(name.offset) + static_cast<size_t>(name.length) > m_text.size()) {
    return nullptr;
  }
  // The stored text is the bare name, but the coordinate covers both braces: for "{ab}" at offset
  // 3 the length is 6 + 1 - 3 = 4.
  const ItemCoord coord(open.offset, open.line, open.column, close.offset + close.length - open.offset);
  m_references.Add(CoordString(m_text.substr(static_cast<size_t>(name.offset), static_cast<size_t>(name.length)), coord));
  return nullptr;
}

bool ExpPreprocess::OnErrorStop(const TErrorInfo& /*error*/, bool recoverable) { return !recoverable; }

}  // namespace tarvolex
