/*
 * Gives a token analyser its index and token tree, either by parsing a token expression or by
 * converting inline text directly. Both ways add the character-level tokens they make to the
 * caller's list, if there is one, and record whether the token stands for a single character,
 * which helps decide whether it can serve as a char set. When building fails, the analyser is left
 * without a token and an error has been queued.
 */
#include "engine/grammar/tokens/TokenAnalyserExt.h"

#include <string>
#include <vector>

#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/tokens/LexExpParser.h"
#include "engine/grammar/diagnostics/MessageQueue.h"

namespace tarvolex {

namespace {

// Upper case of one unit: the inverse of the kernel's case folding, so that
// the two forms of a keyword fold to the same text.
unsigned UpperCaseUnit(unsigned unit) {
  static const std::vector<char16_t> upper = [] {
    std::vector<char16_t> table(0x10000);
    for (unsigned u = 0; u < 0x10000; ++u) {
      table[u] = static_cast<char16_t>(u);
    }
    // Runs downwards so that, where several capitals fold to one unit, the smallest is written
    // last and stays. 'A' (65) folds to 97, so table[97] becomes 65; units without a capital keep
    // themselves from the first loop.
    for (unsigned u = 0x10000; u-- > 0;) {
      const unsigned lower = FoldCaseUnit(u);
      if (lower != u && lower < 0x10000) {
        table[lower] = static_cast<char16_t>(u);  // the smallest capital wins
      }
    }
    return table;
  }();
  return unit < 0x10000 ? upper[unit] : unit;
}

unsigned LowerCaseUnit(unsigned unit) { return FoldCaseUnit(unit); }

}  // namespace

TokenAnalyserExt::~TokenAnalyserExt() = default;

bool TokenAnalyserExt::InitFromExpression(int id, const char16_t* expression, ItemCoord expressionCoord,
                                          bool preciseCoordinates, CTokenArray* tokenList) {
  SetIndex(id);
  m_singleCharacter = false;
  if (expression == nullptr || expression[0] == 0) {
    TokenAnalyser::SetToken(nullptr);
    return true;
  }
  CLexExpParser parser;
  parser.SetText(expression);
  parser.SetExpressionCoord(expressionCoord);
  parser.SetPreciseCoordinates(preciseCoordinates);
  parser.SetTokenList(tokenList);
  if (parser.Parse()) {
    m_singleCharacter = parser.IsSingleCharacter();
    // Detaching is required: the local parser deletes a result it still owns when it goes out of
    // scope and takes its tokens out of the list.
    TokenAnalyser::SetToken(parser.DetachResult());
    return true;
  }
  TokenAnalyser::SetToken(nullptr);
  // A semantic error has its own message already, so only a syntax error is reported here.
  if (!parser.SemanticErrorDetected()) {
    ItemCoord where = expressionCoord;
    if (preciseCoordinates && parser.GetSyntaxErrorCoord().offset >= 0) {
      where = parser.GetSyntaxErrorCoord();
      where.length = 0;
    }
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgTokenExpressionError, where));
  }
  return false;
}

void TokenAnalyserExt::SetToken(int id, Token* token) {
  SetIndex(id);
  TokenAnalyser::SetToken(token);
}

bool TokenAnalyserExt::InitInlineToken(int id, const char16_t* text, ItemCoord coord, bool caseSensitive,
                                       CTokenArray* tokenList) {
  SetIndex(id);
  m_singleCharacter = false;
  const std::u16string literal = text != nullptr ? text : u"";
  if (literal.empty()) {
    TokenAnalyser::SetToken(nullptr);
    return true;
  }
  Token* token = nullptr;
  const unsigned first = literal[0];
  // Case matters only for a character with two forms: "7" becomes a CharToken either way, while
  // "a" without case sensitivity falls through to a DoubleStringToken.
  if (literal.size() == 1 && (caseSensitive || UpperCaseUnit(first) == LowerCaseUnit(first))) {
    token = new CharToken(static_cast<int>(first));
    m_singleCharacter = true;
  } else if (literal.size() == 2 && literal[0] == u'\\') {
    token = new CharToken(CLexExpParser::GetEscapeValue(literal[1]));
    m_singleCharacter = true;
  } else {
    std::vector<int> chars;
    for (size_t i = 0; i < literal.size(); ++i) {
      // The text a\tb gives 97, 9, 98; a backslash at the very end has nothing to escape and is
      // kept as a character.
      if (literal[i] == u'\\' && i + 1 < literal.size()) {
        chars.push_back(CLexExpParser::GetEscapeValue(literal[++i]));
      } else {
        chars.push_back(literal[i]);
      }
    }
    if (caseSensitive) {
      token = new StringToken(std::move(chars));
    } else {
      std::vector<int> upper;
      std::vector<int> lower;
      for (int c : chars) {
        upper.push_back(static_cast<int>(UpperCaseUnit(static_cast<unsigned>(c))));
        lower.push_back(static_cast<int>(LowerCaseUnit(static_cast<unsigned>(c))));
      }
      token = new DoubleStringToken(std::move(upper), std::move(lower));
    }
    // True here just for a lone letter matched in both cases.
    m_singleCharacter = literal.size() == 1;
  }
  if (token == nullptr) {
    TokenAnalyser::SetToken(nullptr);
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgTokenExpressionError, coord));
    return false;
  }
  // A literal has no repetition: it counts as fixed length for keyword mode.
  token->SetFixedLength(true);
  token->SetCoord(coord);
  if (tokenList != nullptr) {
    tokenList->Push(token);
  }
  TokenAnalyser::SetToken(token);
  return true;
}

}  // namespace tarvolex
