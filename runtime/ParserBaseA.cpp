/*
 * Passes the driver's callbacks on to the owning front object; an engine without an owner answers
 * by itself with no abort, no data and no stop, so it can also run alone.
 */
#include "runtime/ParserBaseA.h"

namespace {
const TCHAR kEmptyText[1] = {0};
}  // namespace

void ParserBaseA::SetText(const TCHAR* text) { Driver::SetText(text ? text : kEmptyText); }

bool ParserBaseA::UserAbort() { return owner_ ? owner_->UserAbort() : false; }

StackData* ParserBaseA::OnReduce(int production) { return owner_ ? owner_->OnReduce(production) : nullptr; }

void ParserBaseA::OnAcceptToken(int token, const TextInfo& info) {
  if (owner_) {
    owner_->OnAcceptToken(token, info);
  }
}

bool ParserBaseA::OnErrorStop(const TErrorInfo& error, bool recoverable) {
  return owner_ ? owner_->OnErrorStop(error, recoverable) : false;
}
