// Token declarations of a grammar, the three special tokens, and the non-owning
// array that gives tokens their indexes.
#pragma once

#include <string>
#include <vector>

#include "engine/base/CoordString.h"
#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/base/NamedItem.h"

namespace tarvolex {

// Associativity of a token, set by its precedence statement.
enum TokenAssociativity : int {
  ASSOC_NONE = 0,
  ASSOC_LEFT = 1,
  ASSOC_RIGHT = 2,
  ASSOC_NONASSOC = 3,
};

// One token: name and alias (either may be empty, never both for a token that
// productions use), its expression, precedence and flags. The index is the
// token's symbol number once the grammar is numbered. The lexer keeps its own
// token objects by this index; a declaration holds none.
class TARVOCORE_API TokenDeclaration : public NamedItemExt, public IndexedItem, public ItemCoord {
 public:
  TokenDeclaration();
  ~TokenDeclaration() override;
  TokenDeclaration(const TokenDeclaration&) = delete;
  TokenDeclaration& operator=(const TokenDeclaration&) = delete;

  CoordString& Expression() { return m_expression; }
  const CoordString& Expression() const { return m_expression; }

  int Associativity() const { return m_associativity; }
  void SetAssociativity(int associativity) { m_associativity = associativity; }
  int PrecLevel() const { return m_precLevel; }
  void SetPrecLevel(int level) { m_precLevel = level; }

  bool IsIgnore() const { return m_ignore; }
  void SetIgnore(bool ignore) { m_ignore = ignore; }
  bool IsReferenced() const { return m_referenced; }
  void SetIsReferenced(bool referenced) { m_referenced = referenced; }
  bool IsInline() const { return m_inline; }
  void SetInline(bool isInline) { m_inline = isInline; }
  bool UsesDefinitions() const { return m_usesDefinitions; }
  void SetUsesDefinitions(bool uses) { m_usesDefinitions = uses; }

  // Name written after "%chars"; the token it names is resolved by the checks.
  CoordString& CharSetName() { return m_charSetName; }
  const CoordString& CharSetName() const { return m_charSetName; }
  TokenDeclaration* CharSetToken() const { return m_charSetToken; }
  void SetCharSetToken(TokenDeclaration* token) { m_charSetToken = token; }

 protected:
  // The special tokens carry one text as both name and alias.
  explicit TokenDeclaration(const std::u16string& nameAndAlias);

 private:
  CoordString m_expression;
  int m_associativity = ASSOC_NONE;
  int m_precLevel = 0;
  bool m_ignore = false;
  bool m_referenced = false;
  bool m_inline = false;
  bool m_usesDefinitions = false;
  CoordString m_charSetName;
  TokenDeclaration* m_charSetToken = nullptr;  // not owned
};

// End of the input; always the last token of a numbered grammar.
class TARVOCORE_API EofToken : public TokenDeclaration {
 public:
  EofToken();
  ~EofToken() override;
};

// The "%error" item of productions.
class TARVOCORE_API ErrorToken : public TokenDeclaration {
 public:
  ErrorToken();
  ~ErrorToken() override;
};

// The "%text" item of productions.
class TARVOCORE_API TextToken : public TokenDeclaration {
 public:
  TextToken();
  ~TextToken() override;
};

// Token declarations in index order. Owns nothing: the grammar deletes them.
class TARVOCORE_API TokenDeclarationArray : public std::vector<TokenDeclaration*> {
 public:
  // First declaration whose name (or, with byAlias, whose alias) equals text
  // exactly; null for an empty text or when none does.
  TokenDeclaration* GetItem(const std::u16string& text, bool byAlias = false) const;
};

}  // namespace tarvolex
