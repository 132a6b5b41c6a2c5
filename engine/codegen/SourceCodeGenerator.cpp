#include "engine/codegen/SourceCodeGenerator.h"

#include "engine/codegen/TemplateStore.h"

namespace tarvolex {

namespace {

constexpr char16_t kPathSeparator = u'/';

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string PrefixBefore(const std::u16string& text, size_t position) {
  size_t begin = position;
  while (begin > 0 && IsBlank(text[begin - 1])) --begin;
  return text.substr(begin, position - begin);
}

// A table image holds decimal numbers, commas and line feeds only.
bool IsTableImage(const std::u16string& image) {
  for (char16_t c : image) {
    if (!(c >= u'0' && c <= u'9') && c != u'-' && c != u',' && c != u'\n') return false;
  }
  return !image.empty();
}

}  // namespace

void CSourceCodeGenerator::Init(Grammar* grammar, const std::u16string& lexerImage, const std::u16string& dfaImage) {
  m_grammar = grammar;
  m_lexerImage = lexerImage;
  m_dfaImage = dfaImage;
}

int CSourceCodeGenerator::CodeIsMissing(CSourceCodeInfo& info) {
  for (int i = 0; i < info.GetSourceFileCount(); ++i) {
    if (info.GetSourceFile(i)->Exist()) return false;
  }
  return true;
}

int CSourceCodeGenerator::UpdateOnReduceFunction(CRUParser* scanner, std::u16string& /*text*/,
                                                 CSourceCodeInfo& /*info*/, const std::u16string& /*marker*/) {
  // The case merge comes with the scanners; until then nothing is updated.
  SetError(scanner == nullptr ? u"Existing user code cannot be updated: its scanner is not available."
                              : u"Existing user code cannot be updated.");
  return false;
}

bool CSourceCodeGenerator::SplitOnInsertionPoint(const std::u16string& text, const std::u16string& point,
                                                 std::u16string& before, std::u16string& after,
                                                 std::u16string& prefix) {
  before.clear();
  after.clear();
  prefix.clear();
  if (point.empty()) return false;
  const size_t position = text.find(point);
  if (position == std::u16string::npos) return false;
  before = text.substr(0, position);
  after = text.substr(position + point.size());
  prefix = PrefixBefore(text, position);
  return true;
}

std::u16string CSourceCodeGenerator::InsertPrefixToEachNewLine(const std::u16string& text,
                                                               const std::u16string& prefix) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    out += c;
    if (c == u'\n') out += prefix;
  }
  return out;
}

bool CSourceCodeGenerator::ReplaceInsertionPoint(const std::u16string& source, const std::u16string& point,
                                                 const std::u16string& value, std::u16string& result) {
  std::u16string before;
  std::u16string after;
  std::u16string prefix;
  if (!SplitOnInsertionPoint(source, point, before, after, prefix)) {
    result = source;
    return false;
  }
  result = before + InsertPrefixToEachNewLine(value, prefix) + after;
  return true;
}

bool CSourceCodeGenerator::ReplaceAllInsertionPoints(const std::u16string& source, const std::u16string& point,
                                                     const std::u16string& value, std::u16string& result) {
  result = FillTemplate(source, {{point, value}});
  return true;
}

std::u16string CSourceCodeGenerator::FillTemplate(const std::u16string& text, const Placeholders& placeholders) {
  std::u16string out;
  out.reserve(text.size());
  size_t position = 0;
  while (position < text.size()) {
    size_t best = std::u16string::npos;
    const std::pair<std::u16string, std::u16string>* chosen = nullptr;
    for (const auto& placeholder : placeholders) {
      if (placeholder.first.empty()) continue;
      const size_t found = text.find(placeholder.first, position);
      if (found == std::u16string::npos) continue;
      if (found < best || (found == best && placeholder.first.size() > chosen->first.size())) {
        best = found;
        chosen = &placeholder;
      }
    }
    if (chosen == nullptr) break;
    out.append(text, position, best - position);
    out += InsertPrefixToEachNewLine(chosen->second, PrefixBefore(text, best));
    position = best + chosen->first.size();
  }
  if (position < text.size()) out.append(text, position, std::u16string::npos);
  return out;
}

std::u16string CSourceCodeGenerator::AppendBackSlachIfNessesary(const std::u16string& folder) {
  std::u16string out = TrimWhiteSpace(folder);
  if (!out.empty() && out.back() != kPathSeparator) out += kPathSeparator;
  return out;
}

std::u16string CSourceCodeGenerator::BuildPath(const std::u16string& folder, const std::u16string& name) {
  return AppendBackSlachIfNessesary(folder) + name;
}

std::u16string CSourceCodeGenerator::DoubleBackSlashes(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    out += c;
    if (c == u'\\') out += c;
  }
  return out;
}

bool CSourceCodeGenerator::LoadTemplate(const std::u16string& name, const std::u16string& type,
                                        std::u16string& text) {
  text = LoadTemplateText(name, type);
  if (text.empty()) {
    SetError(u"The code template \"" + name + u"\" of type \"" + type + u"\" is missing or cannot be read.");
    return false;
  }
  return true;
}

bool CSourceCodeGenerator::HasTables() {
  if (m_grammar == nullptr) {
    SetError(u"No grammar was given to the code generator.");
    return false;
  }
  if (!IsTableImage(m_lexerImage) || !IsTableImage(m_dfaImage)) {
    SetError(u"The lexer or parse table of the grammar is missing.");
    return false;
  }
  return true;
}

std::vector<std::u16string> CSourceCodeGenerator::GetProductionLabels() const {
  // The grammar keeps its GUID images unique, so they serve as they stand.
  if (m_grammar == nullptr) return {};
  const std::vector<std::u16string>& images = m_grammar->GetRuleProductionGuidImages();
  if (images.size() < 2) return {};
  return std::vector<std::u16string>(images.begin() + 1, images.end());
}

}  // namespace tarvolex
