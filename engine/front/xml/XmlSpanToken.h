// XmlSpanToken: the matcher the XML reader puts in place of the token objects
// of comments and processing instructions.
//
// Note [unterminated spans]: "<!--" and "<?" are ignore tokens, tried at every
// token position. Their token objects from the lexer table match "prefix,
// then anything up to the first terminator, then the terminator" by walking
// the rest of the text, and a walk that finds no terminator fails only at
// the end of the text. A prefix that is not a comment is then read as "<"
// and a name ("<!--x>" is a start tag), so a document of many "<!--x>" and
// no "-->" walked to the end once per prefix: time quadratic in its size.
// This token matches the same texts, but knows from the text where the last
// terminator starts and fails at once for a prefix behind it; a match it
// does find is skipped as a whole, so no text is walked twice.
#pragma once

#include <string_view>

#include "engine/kernel/Kernel16.h"

namespace tarvolex::xml {

class XmlSpanToken : public Token {
 public:
  // Matches what original matches (a prefix, the shortest run of characters
  // up to a terminator that starts at least after the prefix, and the
  // terminator); original is owned and serves storing and encodings only.
  XmlSpanToken(Token* original, std::u16string_view prefix, std::u16string_view terminator);
  ~XmlSpanToken() override;

  void SetText(const char16_t* text, int length) override;
  bool MatchAtPosition() override;
  void Store(std::vector<int>& ints) const override;
  bool IsFixedLength() const override;
  void InitEncodingTables(const CPINFOEXArray& codePages) override;
  bool CanSetEncoding(int codePage) override;
  void SetActiveEncoding(int codePage) override;
  bool EncodingValuesEqual(int codePage, int otherCodePage) override;
  int GetKind() const override;

 private:
  Token* m_original;
  std::u16string_view m_prefix;
  std::u16string_view m_terminator;
  // Where the text's last terminator starts; -1 without one.
  long long m_lastTerminator = -1;
};

// Puts an XmlSpanToken in place of the lexer's comment and processing
// instruction tokens (by their token numbers in Xml.grm).
void InstallSpanTokens(Lexer& lexer);

}  // namespace tarvolex::xml
