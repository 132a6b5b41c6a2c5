/*
 * Matches comments and processing instructions by plain string search instead of running the token
 * objects from the lexer table. SetText notes once per text where the last terminator starts, and
 * MatchAtPosition uses that to reject hopeless prefixes without searching, so SetText must come
 * first. InstallSpanTokens swaps the tokens in, giving each a copy of the token it replaces;
 * storing, kind and encoding queries go to that copy.
 */
#include "engine/front/xml/XmlSpanToken.h"

#include <vector>

namespace tarvolex::xml {

namespace {

// Token numbers of the ignore tokens in Xml.grm.
constexpr int kProcessingInstructionToken = 0;
constexpr int kCommentToken = 2;

// A token object equal to the given one, read back from its stored ints.
Token* Duplicate(const Token& token) {
  // The first stored int is the kind, which selects the class to create; Init then reads the full
  // list and returns 0 on failure. The caller owns the copy.
  std::vector<int> ints;
  token.Store(ints);
  if (ints.empty()) return nullptr;
  Token* copy = CreateTokenByKind<char16_t>(ints[0]);
  if (copy != nullptr && copy->Init(ints.data(), static_cast<int>(ints.size())) == 0) {
    delete copy;
    copy = nullptr;
  }
  return copy;
}

}  // namespace

XmlSpanToken::XmlSpanToken(Token* original, std::u16string_view prefix, std::u16string_view terminator)
    : m_original(original), m_prefix(prefix), m_terminator(terminator) {}

XmlSpanToken::~XmlSpanToken() { delete m_original; }

void XmlSpanToken::SetText(const char16_t* text, int length) {
  Token::SetText(text, length);
  if (m_original != nullptr) m_original->SetText(text, length);
  // Reset first, so a position from the previous text cannot survive into one without a
  // terminator.
  m_lastTerminator = -1;
  if (textLength_ > 0) {
    const size_t last = std::u16string_view(text_, static_cast<size_t>(textLength_)).rfind(m_terminator);
    if (last != std::u16string_view::npos) m_lastTerminator = static_cast<long long>(last);
  }
}

bool XmlSpanToken::MatchAtPosition() {
  const std::u16string_view text(text_ != nullptr ? text_ : u"", static_cast<size_t>(textLength_));
  if (position_ < 0 || text.substr(static_cast<size_t>(position_), m_prefix.size()) != m_prefix) return false;
  const size_t bodyStart = static_cast<size_t>(position_) + m_prefix.size();
  // Past this check the search below must succeed. In <!--a--><!--x> the last terminator starts at
  // 5, so the prefix at 8, with its body at 12, fails at once. In <!--> the terminator starts at
  // 2, inside the prefix, and does not count.
  if (m_lastTerminator < static_cast<long long>(bodyStart)) return false;
  const size_t terminator = text.find(m_terminator, bodyStart);
  // For <!----> the terminator is found at 4, giving a length of 4 + 3 - 0 = 7.
  matchLength_ = static_cast<int>(terminator + m_terminator.size() - static_cast<size_t>(position_));
  return true;
}

void XmlSpanToken::Store(std::vector<int>& ints) const {
  // Writes the original's ints, so the stored form is that of the replaced token.
  if (m_original != nullptr) m_original->Store(ints);
}

bool XmlSpanToken::IsFixedLength() const { return m_original != nullptr && m_original->IsFixedLength(); }

void XmlSpanToken::InitEncodingTables(const CPINFOEXArray& codePages) {
  if (m_original != nullptr) m_original->InitEncodingTables(codePages);
}

bool XmlSpanToken::CanSetEncoding(int codePage) { return m_original == nullptr || m_original->CanSetEncoding(codePage); }

void XmlSpanToken::SetActiveEncoding(int codePage) {
  if (m_original != nullptr) m_original->SetActiveEncoding(codePage);
}

bool XmlSpanToken::EncodingValuesEqual(int codePage, int otherCodePage) {
  return m_original == nullptr || m_original->EncodingValuesEqual(codePage, otherCodePage);
}

int XmlSpanToken::GetKind() const { return m_original != nullptr ? m_original->GetKind() : kListToken; }

void InstallSpanTokens(Lexer& lexer) {
  // The views point at string literals, which live as long as the program, so the tokens can keep
  // them uncopied.
  const struct {
    int token;
    std::u16string_view prefix;
    std::u16string_view terminator;
  } spans[] = {{kProcessingInstructionToken, u"<?", u"?>"}, {kCommentToken, u"<!--", u"-->"}};
  for (const auto& span : spans) {
    TokenAnalyser* analyser = lexer.GetAnalyser(span.token);
    if (analyser == nullptr || analyser->GetToken() == nullptr) continue;
    Token* original = Duplicate(*analyser->GetToken());
    // Without a copy the table's own token stays in place.
    if (original == nullptr) continue;
    analyser->SetToken(new XmlSpanToken(original, span.prefix, span.terminator));
  }
}

}  // namespace tarvolex::xml
