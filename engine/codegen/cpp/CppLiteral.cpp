/*
 * Rewrites arbitrary UTF-16 text so that it can stand in generated C++ source without ending a
 * literal, a comment or an #include early. Each function makes one pass over the code units and
 * suits one place in the source, so they are not interchangeable. Lone surrogates need care
 * throughout because UTF-8 cannot encode them.
 */
#include "engine/codegen/cpp/CppLiteral.h"

#include "engine/codegen/GeneratorHelpers.h"

namespace tarvolex::cpp {

namespace {

using codegen_detail::IsLoneSurrogate;

void AppendOctal(std::u16string& out, unsigned byte) {
  out += u'\\';
  out += static_cast<char16_t>(u'0' + ((byte >> 6) & 7));
  out += static_cast<char16_t>(u'0' + ((byte >> 3) & 7));
  out += static_cast<char16_t>(u'0' + (byte & 7));
}

// The three bytes a surrogate code unit would take in UTF-8, as octal escapes
// (octal escapes end after three digits, so the next character is safe).
void AppendSurrogateBytes(std::u16string& out, char16_t c) {
  // For 0xD800 the bytes are ED A0 80, written \355\240\200.
  AppendOctal(out, 0xE0 | (c >> 12));
  AppendOctal(out, 0x80 | ((c >> 6) & 0x3F));
  AppendOctal(out, 0x80 | (c & 0x3F));
}

}  // namespace

std::u16string CppStringContent(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    switch (c) {
      case u'\\': out += u"\\\\"; break;
      case u'"': out += u"\\\""; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'\t': out += u"\\t"; break;
      case u'?':
        out += (i > 0 && text[i - 1] == u'?') ? u"\\?" : u"?";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          AppendOctal(out, c);
        } else if (IsLoneSurrogate(text, i)) {
          AppendSurrogateBytes(out, c);
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::u16string CppCommentText(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\n') {
      out += u"\\n";
    } else if (c == u'\r') {
      out += u"\\r";
    } else if (c < 0x20 || c == 0x7F) {
      const char16_t* digits = u"0123456789ABCDEF";
      out += u"\\x";
      out += digits[(c >> 4) & 0xF];
      out += digits[c & 0xF];
    } else if (IsLoneSurrogate(text, i)) {
      out += u'\uFFFD';
    } else {
      out += c;
    }
  }
  // Trailing blanks go first, so that a backslash followed by spaces is also caught by the checks
  // below.
  size_t end = out.size();
  while (end > 0 && (out[end - 1] == u' ' || out[end - 1] == u'\t')) --end;
  out.resize(end);
  // A backslash ending the line would splice the next line into the comment.
  if (!out.empty() && out.back() == u'\\') out += u" .";
  // The trigraph is spelled with an escaped question mark here so that a compiler reading this
  // line does not replace it.
  if (out.size() >= 3 && out.compare(out.size() - 3, 3, u"?\?/") == 0) out += u" .";
  return out;
}

std::u16string EscapeTokenRowLiterals(const std::u16string& rows) {
  std::u16string out;
  out.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (IsLoneSurrogate(rows, i)) {
      AppendSurrogateBytes(out, rows[i]);
    } else if (rows[i] == u'?' && i > 0 && rows[i - 1] == u'?') {
      // The rows hold "?" only inside their literals.
      out += u"\\?";
    } else {
      out += rows[i];
    }
  }
  return out;
}

// An empty path passes, so callers that need a name test for that themselves. Backslashes are
// accepted.
bool IsValidHeaderName(const std::u16string& path) {
  for (size_t i = 0; i < path.size(); ++i) {
    const char16_t c = path[i];
    if (c == u'"' || c == u'\n' || c == u'\r' || c == 0 || IsLoneSurrogate(path, i)) return false;
  }
  return true;
}

}  // namespace tarvolex::cpp
