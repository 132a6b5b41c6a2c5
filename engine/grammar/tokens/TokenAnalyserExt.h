// TokenAnalyserExt: one token of a lexer built from a grammar, made from its
// declaration's token expression, from an inline token's text, or given
// directly (the special tokens).
#pragma once

#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex {

class TARVOCORE_API TokenAnalyserExt : public TokenAnalyser {
 public:
  TokenAnalyserExt() = default;
  ~TokenAnalyserExt() override;

  // Builds the token from a token expression (expressionCoord: where its first
  // character stands in the grammar file). An empty expression gives no token
  // and succeeds. A syntax error queues kMsgTokenExpressionError (at the error when the
  // coordinates are precise, else at the expression); the expression reader
  // has queued its own message for a semantic error. The character-level
  // tokens join tokenList (may be null).
  virtual bool InitFromExpression(int id, const char16_t* expression, ItemCoord expressionCoord,
                                  bool preciseCoordinates, CTokenArray* tokenList);
  // Takes the token as it is (owned).
  virtual void SetToken(int id, Token* token);
  // Builds the token of an inline token's text (a literal written in a
  // production): one character, an escape, or a text with its backslash pairs
  // replaced; without case sensitivity a text with letters matches either case.
  virtual bool InitInlineToken(int id, const char16_t* text, ItemCoord coord, bool caseSensitive,
                               CTokenArray* tokenList);
  using TokenAnalyser::SetToken;

  // One character or one character range: only such a token may bound another
  // token's matches as its char-set token.
  bool IsSingleCharacter() const { return m_singleCharacter; }
  void SetSingleCharacter(bool single) { m_singleCharacter = single; }

 private:
  bool m_singleCharacter = false;
};

}  // namespace tarvolex
