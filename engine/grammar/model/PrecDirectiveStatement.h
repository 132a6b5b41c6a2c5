// Precedence statements ("%left", "%right", "%nonassoc") and their token lists.
#pragma once

#include <vector>

#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/base/NamedItem.h"

namespace tarvolex {

// References to tokens, each by its name or by its alias (the other text
// empty), with the location of the list. Owns its references.
class TARVOCORE_API TokenRefCollection : public std::vector<NamedItemExt*>, public ItemCoord {
 public:
  TokenRefCollection();
  virtual ~TokenRefCollection();
  TokenRefCollection(const TokenRefCollection&) = delete;
  TokenRefCollection& operator=(const TokenRefCollection&) = delete;
};

// One precedence statement: associativity 1 left, 2 right, 3 non-associative;
// level 1 for the first statement of a grammar, counting up. Owns its tokens.
class TARVOCORE_API PrecDirectiveStatement : public ItemCoord {
 public:
  PrecDirectiveStatement();
  PrecDirectiveStatement(TokenRefCollection* tokens, int associativity, int level);
  virtual ~PrecDirectiveStatement();
  PrecDirectiveStatement(const PrecDirectiveStatement&) = delete;
  PrecDirectiveStatement& operator=(const PrecDirectiveStatement&) = delete;

  // Never null.
  TokenRefCollection* GetTokens() const { return m_tokens; }
  // Takes ownership (null stands for an empty list); the previous list is deleted.
  void SetTokens(TokenRefCollection* tokens);

  int GetAssociativity() const { return m_associativity; }
  void SetAssociativity(int associativity) { m_associativity = associativity; }
  int GetLevel() const { return m_level; }
  void SetLevel(int level) { m_level = level; }

 private:
  TokenRefCollection* m_tokens;
  int m_associativity = 0;
  int m_level = 0;
};

}  // namespace tarvolex
