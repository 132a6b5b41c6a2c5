// LexerExt: the lexer of a grammar being compiled, built from its token
// declarations, with the list of its character-level tokens that the
// code-page operations test and re-code.
#pragma once

#include <vector>

#include "engine/base/CodePages.h"
#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/grammar/tokens/TokenAnalyserExt.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex {

class TokenDeclarationArray;

// The token list points into the analysers' token trees and owns nothing; it
// is emptied whenever the analysers go (Init, Clear). Call Clear and the table
// form of Init through LexerExt, not through a Lexer pointer, so that the list
// goes with the analysers.
class TARVOCORE_API LexerExt : public Lexer {
 public:
  LexerExt();
  ~LexerExt() override;

  // Builds one analyser per declaration, in order, then assigns the char-set
  // tokens. Every problem is a queued diagnostic and the loop never stops
  // early; true when every token could be built.
  bool Init(TokenDeclarationArray& declarations, bool autoDetectKeywords, bool inlineTokensCaseSensitive);
  // Reads a stored lexer table (no token list: nothing here came from a grammar).
  [[nodiscard]] int Init(const int* table, int length);
  void Clear();

  // Gives the code-page list to every token of the list.
  void InitEncodingTables(CPINFOEXArray& codePages);
  // Every token of the list can express its characters in the code page
  // (false for every page before InitEncodingTables, unless the list is empty).
  bool CanSetEncoding(unsigned codePage);
  // Switches every token to the code page when it can; else false, unchanged.
  bool SetActiveEncoding(unsigned codePage);
  unsigned GetActiveEncoding() const { return m_activeEncoding; }
  // Every token maps its characters to the same values in the code page as in
  // the active one.
  bool EncodingValuesEqualToActiveEncoding(unsigned codePage);
  // True for any page but 1200; for 1200 whether a token begins with U+FEFF.
  bool UnicodeSignatureExist(unsigned codePage);
  // The coordinates of the tokens the code page cannot express (none for -1
  // and -2); true when there are any.
  bool GetUnCompatibleTokenCoords(unsigned codePage, std::vector<ItemCoord>& out);

  CTokenArray& GetTokenList() { return m_tokenList; }
  // The analyser of a token index as built by Init; null otherwise.
  TokenAnalyserExt* GetAnalyserExt(int token) const;

 private:
  void AssignCharSetTokens(TokenDeclarationArray& declarations);

  CTokenArray m_tokenList;
  unsigned m_activeEncoding = kCodePageUtf16LittleEndian;
};

}  // namespace tarvolex
