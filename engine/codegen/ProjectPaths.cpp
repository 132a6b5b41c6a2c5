/*
 * Prepares paths and text for generated project files. RelativeFolder compares "/" paths cut up by
 * SplitPath, while WindowsForm and XmlEscaped are separate steps that each return a changed copy
 * and leave their input alone.
 */
#include "engine/codegen/ProjectPaths.h"

#include <vector>

#include "engine/codegen/SourceCodeGenerator.h"

namespace tarvolex::codegen {

namespace {

// Empty parts and "." are dropped, so "/a//./b/" and "/a/b" give the same two parts.
std::vector<std::u16string> SplitPath(const std::u16string& path) {
  std::vector<std::u16string> parts;
  std::u16string part;
  for (char16_t c : path) {
    if (c == u'/') {
      if (!part.empty() && part != u".") parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty() && part != u".") parts.push_back(part);
  return parts;
}

}  // namespace

std::u16string WindowsForm(const std::u16string& path) {
  std::u16string out = path;
  for (char16_t& c : out) {
    if (c == u'/') c = u'\\';
  }
  return out;
}

std::u16string XmlEscaped(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      // An XML parser turns raw line breaks and tabs in an attribute value into spaces; references
      // preserve them.
      case u'\n': out += u"&#10;"; break;
      case u'\r': out += u"&#13;"; break;
      case u'\t': out += u"&#9;"; break;
      default: out += c;
    }
  }
  return out;
}

std::u16string RelativeFolder(const std::u16string& from, const std::u16string& to) {
  if (from.empty() || to.empty() || from[0] != u'/' || to[0] != u'/')
    return CSourceCodeGenerator::AppendBackSlachIfNessesary(to);
  const std::vector<std::u16string> fromParts = SplitPath(from);
  const std::vector<std::u16string> toParts = SplitPath(to);
  size_t common = 0;
  while (common < fromParts.size() && common < toParts.size() && fromParts[common] == toParts[common]) ++common;
  std::u16string out;
  // One step up for each part of from beyond the common start, then down into to: from /a/b to
  // /a/c/d gives ../c/d/.
  for (size_t i = common; i < fromParts.size(); ++i) out += u"../";
  for (size_t i = common; i < toParts.size(); ++i) out += toParts[i] + u"/";
  return out.empty() ? u"./" : out;
}

}  // namespace tarvolex::codegen
