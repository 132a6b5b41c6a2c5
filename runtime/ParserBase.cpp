// The front class of the run-time library: every operation goes to the
// engine, and the engine's callbacks come back through the virtual table,
// so a generated parser's overrides run.
#include "runtime/include/ParserBase.h"

#include <climits>

#include "runtime/ParserBaseA.h"

namespace {
// The pointer-only readers trust the table's own counts to end it (see
// ParserBase.h); the reader still stops at any inconsistent count.
constexpr int kUnboundedTable = INT_MAX;
}  // namespace

ParserBase::ParserBase() : m_pEngine(new ParserBaseA(this)) {}

ParserBase::~ParserBase() { delete m_pEngine; }

void ParserBase::InitLexer(const int* table) { (void)InitLexer(table, kUnboundedTable); }

void ParserBase::InitDfaTable(const int* table) { (void)InitDfaTable(table, kUnboundedTable); }

bool ParserBase::InitLexer(const int* table, int length) {
  return table && length > 0 && m_pEngine->InitLexer(table, length);
}

bool ParserBase::InitDfaTable(const int* table, int length) {
  return table && length > 0 && m_pEngine->InitDfaTable(table, length);
}

void ParserBase::SetText(const TCHAR* text) { m_pEngine->SetText(text); }

const TCHAR* ParserBase::GetText() const { return m_pEngine->GetText(); }

bool ParserBase::Parse() { return m_pEngine->Parse(); }

void ParserBase::Reset() { m_pEngine->Reset(); }

bool ParserBase::UserAbort() { return false; }

StackData* ParserBase::OnReduce(int /*production*/) { return nullptr; }

void ParserBase::OnAcceptToken(int /*token*/, const TextInfo& /*info*/) {}

bool ParserBase::OnErrorStop(const TErrorInfo& /*error*/, bool /*recoverable*/) { return false; }

bool ParserBase::GetProductionItemInfo(int item, TextInfo& info) { return m_pEngine->GetProductionItemInfo(item, info); }

StackData* ParserBase::GetProductionItemData(int item) { return m_pEngine->GetProductionItemData(item); }
