// Token images for the code generators: each token's name and alias as string
// literals of the target language.
#include "engine/grammar/model/Grammar.h"

namespace tarvolex {

namespace {

// Grows the C++ image in large steps; grammars with thousands of tokens give
// long texts.
constexpr size_t kImageGrowth = 100000;

const char16_t kHexDigits[] = u"0123456789ABCDEF";

// Characters that end a line or a literal somewhere among C++, C#, Java and
// Visual Basic (C# and Visual Basic also break lines at U+0085, U+2028 and
// U+2029), and the other control characters, which no source file should hold raw.
bool NeedsCodeEscape(char16_t c) { return c < 0x20 || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029; }

// Visual Basic reads the typographic quotes as '"' too.
bool IsVbQuote(char16_t c) { return c == u'"' || c == 0x201C || c == 0x201D; }

void AppendDecimal(std::u16string& out, unsigned value) {
  for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
}

std::u16string NameImage(TokenDeclaration& token) {
  return Grammar::RemoveInlineDecorationIfAny(static_cast<const std::u16string&>(token.Name()));
}

const std::u16string& AliasImage(TokenDeclaration& token) { return token.Alias(); }

}  // namespace

// Note [token literals]: names and aliases hold the grammar's text as written
// (an alias '\"' is a backslash and a quote). Escaping the backslash as well
// as the quote keeps every literal well formed and shows the text unchanged.
// "\uXXXX" serves control characters in all three languages: Java turns it
// into the character before reading the literal, which is harmless for every
// character escaped this way since line feed, carriage return, quote and
// backslash have their own escapes.
std::u16string Grammar::InsertBackSlashIfNessesary(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'\\': out += u"\\\\"; break;
      case u'"': out += u"\\\""; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'\t': out += u"\\t"; break;
      case u'\b': out += u"\\b"; break;
      case u'\f': out += u"\\f"; break;
      default:
        if (NeedsCodeEscape(c)) {
          out += u"\\u";
          for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(c >> shift) & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Visual Basic has no escapes: a quote is doubled, and a character that may
// not stand in a literal leaves it for a ChrW call, "a" & ChrW(10) & "b".
std::u16string Grammar::DoubleSpecCharsIfNessesary(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  bool outsideLiteral = false;
  for (char16_t c : text) {
    if (NeedsCodeEscape(c)) {
      out += outsideLiteral ? u" & " : u"\" & ";
      out += u"ChrW(";
      AppendDecimal(out, c);
      out += u')';
      outsideLiteral = true;
      continue;
    }
    if (outsideLiteral) {
      out += u" & \"";
      outsideLiteral = false;
    }
    out += c;
    if (IsVbQuote(c)) out += c;
  }
  if (outsideLiteral) out += u" & \"";
  return out;
}

std::u16string Grammar::GetFormatedTokenImages4CPP() {
  std::u16string image;
  for (size_t i = 0; i < m_tokenDeclarations.size(); ++i) {
    TokenDeclaration& token = *m_tokenDeclarations[i];
    const std::u16string row = (i == 0 ? u"{ _T(\"" : u",\n{ _T(\"") + InsertBackSlashIfNessesary(NameImage(token)) +
                               u"\"), _T(\"" + InsertBackSlashIfNessesary(AliasImage(token)) + u"\") }";
    if (image.size() + row.size() > image.capacity()) image.reserve(image.capacity() + kImageGrowth + row.size());
    image += row;
  }
  return image;
}

void Grammar::GetFormatedTokenImages(std::vector<std::u16string>& rows) {
  rows.clear();
  for (TokenDeclaration* token : m_tokenDeclarations) {
    rows.push_back(u"\"" + InsertBackSlashIfNessesary(NameImage(*token)) + u"\", \"" +
                   InsertBackSlashIfNessesary(AliasImage(*token)) + u"\"");
  }
}

void Grammar::GetFormatedTokenImages4VB(std::vector<std::u16string>& rows) {
  rows.clear();
  for (TokenDeclaration* token : m_tokenDeclarations) {
    rows.push_back(u"\"" + DoubleSpecCharsIfNessesary(NameImage(*token)) + u"\", \"" +
                   DoubleSpecCharsIfNessesary(AliasImage(*token)) + u"\"");
  }
}

}  // namespace tarvolex
