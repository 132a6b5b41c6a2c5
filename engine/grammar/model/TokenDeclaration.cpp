/*
 * Builds plain and special token declarations and finds one by linear search; the special tokens
 * pass fixed text to the protected constructor, so a lookup by name or by alias finds them.
 */
#include "engine/grammar/model/TokenDeclaration.h"

namespace tarvolex {

TokenDeclaration::TokenDeclaration() = default;

TokenDeclaration::TokenDeclaration(const std::u16string& nameAndAlias) {
  Name() = nameAndAlias;
  Alias() = nameAndAlias;
}

TokenDeclaration::~TokenDeclaration() = default;

EofToken::EofToken() : TokenDeclaration(u"_EOF_") {}
EofToken::~EofToken() = default;

ErrorToken::ErrorToken() : TokenDeclaration(u"%error") {}
ErrorToken::~ErrorToken() = default;

TextToken::TextToken() : TokenDeclaration(u"%text") {}
TextToken::~TextToken() = default;

TokenDeclaration* TokenDeclarationArray::GetItem(const std::u16string& text, bool byAlias) const {
  // Ignored tokens have an empty name, so without this exit an empty text would match the first of
  // them.
  if (text.empty()) return nullptr;
  for (TokenDeclaration* declaration : *this) {
    const std::u16string& candidate = byAlias ? declaration->Alias() : declaration->Name();
    if (candidate == text) return declaration;
  }
  return nullptr;
}

}  // namespace tarvolex
