/*
 * Keeps the token list of a precedence statement non-null, and deletes it together with its
 * references when it is replaced or the statement is destroyed.
 */
#include "engine/grammar/model/PrecDirectiveStatement.h"

namespace tarvolex {

TokenRefCollection::TokenRefCollection() = default;

TokenRefCollection::~TokenRefCollection() {
  for (NamedItemExt* reference : *this) delete reference;
}

PrecDirectiveStatement::PrecDirectiveStatement() : m_tokens(new TokenRefCollection) {}

PrecDirectiveStatement::PrecDirectiveStatement(TokenRefCollection* tokens, int associativity, int level)
    : m_tokens(tokens != nullptr ? tokens : new TokenRefCollection),
      m_associativity(associativity),
      m_level(level) {}

PrecDirectiveStatement::~PrecDirectiveStatement() { delete m_tokens; }

void PrecDirectiveStatement::SetTokens(TokenRefCollection* tokens) {
  // Without this check, passing the list already held would delete it and then keep the dangling
  // pointer.
  if (tokens == m_tokens) return;
  delete m_tokens;
  m_tokens = tokens != nullptr ? tokens : new TokenRefCollection;
}

}  // namespace tarvolex
