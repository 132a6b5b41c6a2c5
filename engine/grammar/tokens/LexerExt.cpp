/*
 * Turns a list of token declarations into a lexer: each declaration gets one analyser at its own
 * index, and char sets are linked once all analysers exist. While being built, the analysers add
 * their character-level tokens to one shared list, and the code-page methods walk that list
 * instead of the token trees. The list must therefore not outlive the analysers. Encoding work
 * runs in order: hand over the code-page tables, test a page, then switch to it.
 */
#include "engine/grammar/tokens/LexerExt.h"

#include <algorithm>

#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/TokenDeclaration.h"

namespace tarvolex {

namespace {

constexpr int kByteOrderMark = 0xFEFF;

const ItemCoord& LocationOf(const TokenDeclaration& declaration) { return declaration; }

// Where an inline token's literal stands; the declaration's span when the
// literal carries no location.
ItemCoord InlineCoord(const TokenDeclaration& declaration, const CoordString& literal) {
  return literal.GetCoord().offset >= 0 ? literal.GetCoord() : LocationOf(declaration);
}

}  // namespace

LexerExt::LexerExt() = default;

LexerExt::~LexerExt() { m_tokenList.RemoveAll(); }

void LexerExt::Clear() {
  m_tokenList.RemoveAll();
  Lexer::Clear();
}

int LexerExt::Init(const int* table, int length) {
  m_tokenList.RemoveAll();
  m_activeEncoding = kCodePageUtf16LittleEndian;
  return Lexer::Init(table, length);
}

TokenAnalyserExt* LexerExt::GetAnalyserExt(int token) const {
  return dynamic_cast<TokenAnalyserExt*>(GetAnalyser(token));
}

bool LexerExt::Init(TokenDeclarationArray& declarations, bool autoDetectKeywords, bool inlineTokensCaseSensitive) {
  m_tokenList.RemoveAll();
  m_activeEncoding = kCodePageUtf16LittleEndian;
  const int count = static_cast<int>(declarations.size());
  PrepareTokens(count);
  SetKeywordTokens(autoDetectKeywords);
  bool result = true;
  for (int i = 0; i < count; ++i) {
    TokenDeclaration* declaration = declarations[static_cast<size_t>(i)];
    auto* analyser = new TokenAnalyserExt();
    bool built = true;
    if (declaration == nullptr) {
      // A null slot still gets an analyser, without a token, so that later indices keep matching
      // the declarations; the overall result becomes false.
      analyser->SetToken(i, nullptr);
      built = false;
    } else if (dynamic_cast<EofToken*>(declaration) != nullptr) {
      analyser->SetToken(i, new HelperToken(kSpecialEndOfFile));
    } else if (dynamic_cast<ErrorToken*>(declaration) != nullptr) {
      analyser->SetToken(i, new HelperToken(kSpecialError));
    } else if (dynamic_cast<TextToken*>(declaration) != nullptr) {
      analyser->SetToken(i, new HelperToken(kSpecialText));
    } else if (declaration->IsInline()) {
      const CoordString& literal = declaration->Expression().empty() ? declaration->Alias() : declaration->Expression();
      built = analyser->InitInlineToken(i, literal.c_str(), InlineCoord(*declaration, literal),
                                        inlineTokensCaseSensitive, &m_tokenList);
    } else {
      const CoordString& expression = declaration->Expression();
      // Definitions in the expression mean its text was expanded, so positions inside it no longer
      // match the grammar file and precise coordinates are switched off.
      built = analyser->InitFromExpression(i, expression.c_str(), expression.GetCoord(),
                                           !declaration->UsesDefinitions(), &m_tokenList);
    }
    // One failure keeps the result false for good, yet the analyser is stored and the loop goes
    // on, so that one run reports the problems of all declarations.
    result = built && result;
    SetAnalyser(i, analyser);
    if (declaration != nullptr && declaration->IsIgnore()) {
      AddIgnoreToken(i);
    }
  }
  // Must follow the loop: a declaration may name a char set that stands later in the array, whose
  // analyser would not exist yet. Problems found there are queued but leave the result as it is.
  AssignCharSetTokens(declarations);
  return result;
}

void LexerExt::AssignCharSetTokens(TokenDeclarationArray& declarations) {
  // Collects each rejected char set once: if declarations 2 and 5 both name the same unsuitable
  // one, a single error is queued after the loop.
  std::vector<TokenDeclaration*> unsuitable;
  for (size_t i = 0; i < declarations.size(); ++i) {
    TokenDeclaration* declaration = declarations[i];
    TokenDeclaration* charSet = declaration != nullptr ? declaration->CharSetToken() : nullptr;
    if (charSet == nullptr) {
      continue;
    }
    const auto position = std::find(declarations.begin(), declarations.end(), charSet);
    // The analyser is found by the declaration's position, since both share one index; -1 stands
    // for a char set outside the array and ends up as a null analyser.
    const int charSetIndex = position == declarations.end() ? -1 : static_cast<int>(position - declarations.begin());
    TokenAnalyserExt* charSetAnalyser = GetAnalyserExt(charSetIndex);
    // A char set that consults a char set itself could recurse while matching.
    if (charSetAnalyser == nullptr || !charSetAnalyser->IsSingleCharacter() ||
        charSetAnalyser->GetToken() == nullptr || TokenTreeUsesCharSet<char16_t>(charSetAnalyser->GetToken())) {
      if (std::find(unsuitable.begin(), unsuitable.end(), charSet) == unsuitable.end()) {
        unsuitable.push_back(charSet);
      }
      continue;
    }
    TokenAnalyserExt* analyser = GetAnalyserExt(static_cast<int>(i));
    Token* token = analyser != nullptr ? analyser->GetToken() : nullptr;
    // The token has the last word: SetCharSetToken returns false when it does not take the char
    // set, and the index is recorded only after success.
    if (token != nullptr && token->SetCharSetToken(charSetAnalyser->GetToken())) {
      analyser->SetCharSetTokenIndex(charSetIndex);
    } else {
      MessageQueue::Add(
          ErrMessage(ErrMessage::kWarning, kMsgCharSetNotAssignable, declaration->Name(), LocationOf(*declaration)));
    }
  }
  for (TokenDeclaration* charSet : unsuitable) {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgNotACharSetToken, charSet->Name(), LocationOf(*charSet)));
  }
}

void LexerExt::InitEncodingTables(CPINFOEXArray& codePages) {
  for (int i = 0; i < m_tokenList.GetCount(); ++i) {
    m_tokenList.GetAt(i)->InitEncodingTables(codePages);
  }
}

bool LexerExt::CanSetEncoding(unsigned codePage) {
  for (int i = 0; i < m_tokenList.GetCount(); ++i) {
    if (!m_tokenList.GetAt(i)->CanSetEncoding(static_cast<int>(codePage))) {
      return false;
    }
  }
  return true;
}

bool LexerExt::SetActiveEncoding(unsigned codePage) {
  // Testing the whole list before changing anything prevents a half-switched lexer, with some
  // tokens in the new page and others in the old.
  if (!CanSetEncoding(codePage)) {
    return false;
  }
  for (int i = 0; i < m_tokenList.GetCount(); ++i) {
    m_tokenList.GetAt(i)->SetActiveEncoding(static_cast<int>(codePage));
  }
  m_activeEncoding = codePage;
  return true;
}

bool LexerExt::EncodingValuesEqualToActiveEncoding(unsigned codePage) {
  for (int i = 0; i < m_tokenList.GetCount(); ++i) {
    if (!m_tokenList.GetAt(i)->EncodingValuesEqual(static_cast<int>(codePage), static_cast<int>(m_activeEncoding))) {
      return false;
    }
  }
  return true;
}

bool LexerExt::UnicodeSignatureExist(unsigned codePage) {
  if (codePage != static_cast<unsigned>(kCodePageUtf16LittleEndian)) {
    return true;
  }
  for (int i = 0; i < m_tokenList.GetCount(); ++i) {
    Token* token = m_tokenList.GetAt(i);
    switch (token->GetKind()) {
      case kCharToken:
        if (static_cast<CharToken*>(token)->GetChar() == kByteOrderMark) {
          return true;
        }
        break;
      case kCharRangeToken: {
        auto* range = static_cast<CharRangeToken*>(token);
        if (range->GetFirstChar() == kByteOrderMark || range->GetSecondChar() == kByteOrderMark) {
          return true;
        }
        break;
      }
      case kStringToken:
      case kNcStringToken:
      case kDoubleStringToken: {
        // The three string kinds share one cast because their characters are read through
        // StringToken. Only the first character counts: a U+FEFF further inside the string is no
        // signature.
        const std::vector<int>& chars = static_cast<StringToken*>(token)->GetChars();
        if (!chars.empty() && chars.front() == kByteOrderMark) {
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  return false;
}

bool LexerExt::GetUnCompatibleTokenCoords(unsigned codePage, std::vector<ItemCoord>& out) {
  out.clear();
  // The parameter is unsigned, so the two negative markers are cast before comparing; -1 arrives
  // as 4294967295. Neither names a real page to test, and out is already empty by then.
  if (codePage == static_cast<unsigned>(kCodePageDetect) || codePage == static_cast<unsigned>(kCodePageNone)) {
    return false;
  }
  for (int i = 0; i < m_tokenList.GetCount(); ++i) {
    Token* token = m_tokenList.GetAt(i);
    if (!token->CanSetEncoding(static_cast<int>(codePage))) {
      out.push_back(token->GetCoord());
    }
  }
  return !out.empty();
}

}  // namespace tarvolex
