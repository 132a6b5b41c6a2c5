/*
 * Fills source templates and rewrites the OnReduce switch of an existing parser so that case
 * bodies written by the user survive a change of the grammar. Init stores the grammar and the
 * table images; HasTables checks them before use, and GetProductionLabels reads the labels from
 * the grammar. The update works on a copy of the text through offsets reported by the scanner, and
 * each insertion or removal shifts the offsets behind it, so its numbered steps depend on their
 * order. The template functions share one indentation rule, measured by PrefixBefore. Failures
 * leave their reason through SetError and return false.
 */
#include "engine/codegen/SourceCodeGenerator.h"

#include "engine/codegen/TemplateStore.h"

namespace tarvolex {

namespace {

constexpr char16_t kPathSeparator = u'/';

// Blanks stay within a line, while IsWhite also takes line ends. Indentation is measured with
// blanks only, so the walk back from a position cannot cross into the line above.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsWhite(char16_t c) { return IsBlank(c) || c == u'\r' || c == u'\n' || c == u'\f'; }

std::u16string TrimEnd(std::u16string text) {
  while (!text.empty() && IsWhite(text.back())) text.pop_back();
  return text;
}

std::u16string TrimBoth(const std::u16string& text) {
  size_t first = 0;
  while (first < text.size() && IsWhite(text[first])) ++first;
  return TrimEnd(text.substr(first));
}

std::u16string PrefixBefore(const std::u16string& text, size_t position) {
  // The run ends at the first other character, so this is the line's indentation only when nothing
  // else stands before the position. For a tab followed by "x = $A", the prefix of $A is the one
  // space after the equals sign, not the tab.
  size_t begin = position;
  while (begin > 0 && IsBlank(text[begin - 1])) --begin;
  return text.substr(begin, position - begin);
}

// A table image holds decimal numbers, commas and line feeds only.
bool IsTableImage(const std::u16string& image) {
  for (char16_t c : image) {
    if (!(c >= u'0' && c <= u'9') && c != u'-' && c != u',' && c != u'\n') return false;
  }
  // An empty image passes the loop untouched, so it has to be refused here.
  return !image.empty();
}

// Note [comments under a label]: the scanned body starts at the case's first
// statement, so the lines between the label and that statement (the comment
// the generator wrote, and whatever the user wrote there) are not part of it.
// A kept case takes them along, all but the one line that is the generator's
// comment of this production, which the new case writes afresh.
std::u16string KeptBody(const std::u16string& text, const CCaseInfo& old, const CCaseInfo& fresh,
                        const std::u16string& marker) {
  // The offsets must already be adjusted to this text: the caller passes its working copy after
  // step 2, not the text that was scanned.
  const std::u16string block = text.substr(static_cast<size_t>(old.start), static_cast<size_t>(old.length));
  // Guards the subtraction for bodyStart below, which is unsigned and would wrap round.
  if (old.body.size() > block.size()) return old.body;
  size_t headEnd = block.find(old.label);
  if (headEnd == std::u16string::npos) return old.body;
  headEnd += old.label.size();
  // With the "//" marker a colon follows the label, and it must not be taken for user text. If the
  // first colon found lies inside the body, headEnd passes bodyStart and the check below falls
  // back to the plain body.
  if (marker == u"//") {
    const size_t colon = block.find(u':', headEnd);
    if (colon != std::u16string::npos) headEnd = colon + 1;
  }
  // The body is taken to be the tail of the block, so its length alone gives its start: a block of
  // 60 characters with a body of 25 starts its body at 35.
  const size_t bodyStart = block.size() - old.body.size();
  if (headEnd > bodyStart) return old.body;
  const std::u16string between = block.substr(headEnd, bodyStart - headEnd);
  const std::u16string generated = marker + u" " + fresh.comment;
  std::vector<std::u16string> kept;
  bool generatedSeen = false;
  size_t lineBegin = 0;
  bool headLine = true;
  while (lineBegin <= between.size()) {
    size_t lineEnd = between.find(u'\n', lineBegin);
    if (lineEnd == std::u16string::npos) lineEnd = between.size();
    const std::u16string line = TrimEnd(between.substr(lineBegin, lineEnd - lineBegin));
    const std::u16string trimmed = TrimBoth(line);
    if (!trimmed.empty()) {
      // Only the first matching line is dropped; a second line with the same words counts as the
      // user's and is kept. The comparison uses the fresh comment, so a line whose wording differs
      // from it is kept too.
      if (!generatedSeen && trimmed == TrimBoth(generated)) {
        generatedSeen = true;
      } else {
        // Text on the label's own line has no indentation of its own and gets the case's prefix.
        // Later lines keep their indentation and lose only trailing white space.
        kept.push_back(headLine ? old.prefix + trimmed : line);
      }
    }
    headLine = false;
    lineBegin = lineEnd + 1;
  }
  std::u16string body;
  for (const std::u16string& line : kept) body += line + u"\n";
  // With no statements to follow, the last line feed would leave an empty line at the end of the
  // body.
  if (old.body.empty() && !body.empty()) body.pop_back();
  return body + old.body;
}

}  // namespace

void CSourceCodeGenerator::Init(Grammar* grammar, const std::u16string& lexerImage, const std::u16string& dfaImage) {
  m_grammar = grammar;
  m_lexerImage = lexerImage;
  m_dfaImage = dfaImage;
}

int CSourceCodeGenerator::CodeIsMissing(CSourceCodeInfo& info) {
  // An info without files also counts as missing code, since the loop finds nothing that exists.
  for (int i = 0; i < info.GetSourceFileCount(); ++i) {
    if (info.GetSourceFile(i)->Exist()) return false;
  }
  return true;
}

int CSourceCodeGenerator::UpdateOnReduceFunction(CRUParser* scanner, std::u16string& text, CSourceCodeInfo& info,
                                                 const std::u16string& marker) {
  if (scanner == nullptr) {
    SetError(u"Existing user code cannot be updated: its scanner is not available.");
    return false;
  }
  // 1. Scan; the text stays as it is unless everything below succeeds.
  CCaseInfoArray oldCases;
  scanner->SetText(text);
  scanner->SetCaseArray(&oldCases);
  const bool parsed = scanner->Parse();
  // The array is local to this call, so the scanner must let go of it before any return, the
  // failing ones included.
  scanner->SetCaseArray(nullptr);
  if (!parsed || scanner->GetSwitchPosition() < 0) {
    SetError(u"The OnReduce function and its switch statement cannot be found in the existing parser source.");
    return false;
  }
  std::u16string out = text;
  for (const CCaseInfo& old : oldCases) {
    // The later steps index and cut the text with these offsets unchecked, so a bad range has to
    // stop the update here.
    if (old.start < 0 || old.length < 0 || static_cast<size_t>(old.start + old.length) > out.size()) {
      SetError(u"The cases of the existing OnReduce function cannot be read.");
      return false;
    }
  }

  // 2. Each old case on lines of its own.
  int inserted = 0;
  for (CCaseInfo& old : oldCases) {
    // The running shift relies on the cases standing in text order. If the first case needs a
    // break, each later start moves by 2; if the second does too, the starts after it move by 4.
    old.start += inserted;
    size_t after = static_cast<size_t>(old.start + old.length);
    while (after < out.size() && (IsBlank(out[after]) || out[after] == u'\r')) ++after;
    if (after < out.size() && out[after] != u'\n') {
      out.insert(after, u"\n\n");
      inserted += 2;
    }
    old.prefix = PrefixBefore(out, static_cast<size_t>(old.start));
  }

  // 3. Where the new block goes.
  std::u16string prefix = u"\t";
  size_t insertAt = static_cast<size_t>(scanner->GetSwitchPosition());
  if (!oldCases.empty()) {
    prefix = oldCases.front().prefix;
    // Step back over the indentation, so that the new block goes in at the start of the old case's
    // indentation and that case keeps its own prefix.
    insertAt = static_cast<size_t>(oldCases.front().start) - prefix.size();
  }
  if (insertAt > out.size()) {
    SetError(u"The cases of the existing OnReduce function cannot be read.");
    return false;
  }

  // 4. and 5. The grammar's cases, each with the body of the old case of its label.
  CCaseInfoArray newCases;
  CreateNewCases(info.GetClassNameW(), newCases);
  for (CCaseInfo& old : oldCases) old.matched = false;
  for (CCaseInfo& item : newCases) {
    // This default stands for a production with no old case; a match below replaces it.
    const std::u16string defaultBody = item.body;
    item.body = prefix + defaultBody;
    for (CCaseInfo& old : oldCases) {
      // The label is the only key, and an old case is used once. A second old case with the same
      // label stays unmatched and is commented out in step 8.
      if (old.matched || old.label != item.label) continue;
      item.body = KeptBody(out, old, item, marker);
      old.matched = true;
      break;
    }
    item.prefix = prefix;
  }

  // 6. and 7. The new block before the first old case.
  std::u16string block = CreateCasesText(newCases);
  if (oldCases.empty()) block = u"\n" + block;
  out.insert(insertAt, block);
  // The block went in before the first case, so the whole list moves by the same amount.
  for (CCaseInfo& old : oldCases) old.start += static_cast<int>(block.size());

  // 8. Cases of vanished productions commented out, line by line.
  int shift = 0;
  for (CCaseInfo& old : oldCases) {
    old.start += shift;
    if (old.matched) continue;
    const size_t lineStart = static_cast<size_t>(old.start) - old.prefix.size();
    const size_t blockEnd = static_cast<size_t>(old.start + old.length);
    int added = 0;
    // Walks backwards so that an insertion moves only text already visited. For a case of three
    // lines and the marker "//", the two inner line feeds add 4 characters and the line start 2:
    // the length grows by 4, the start by 2, and the cases behind it shift by 6.
    for (size_t at = blockEnd; at > static_cast<size_t>(old.start); --at) {
      if (out[at - 1] == u'\n') {
        out.insert(at, marker);
        added += static_cast<int>(marker.size());
      }
    }
    out.insert(lineStart, marker);
    added += static_cast<int>(marker.size());
    old.length += added - static_cast<int>(marker.size());
    old.start += static_cast<int>(marker.size());
    shift += added;
  }

  // 9. Kept cases removed from their old place, with the blank lines after them.
  int removed = 0;
  for (CCaseInfo& old : oldCases) {
    old.start -= removed;
    if (!old.matched) continue;
    const size_t from = static_cast<size_t>(old.start) - old.prefix.size();
    size_t to = static_cast<size_t>(old.start + old.length);
    size_t scan = to;
    while (scan < out.size() && IsWhite(out[scan])) {
      // The end moves only past line feeds, so blank lines go but the indentation of the next line
      // with text stays. Taking it would break the prefix arithmetic for the next case.
      if (out[scan] == u'\n') to = scan + 1;
      ++scan;
    }
    out.erase(from, to - from);
    removed += static_cast<int>(to - from);
  }
  text = out;
  ClearError();
  return true;
}

bool CSourceCodeGenerator::SplitOnInsertionPoint(const std::u16string& text, const std::u16string& point,
                                                 std::u16string& before, std::u16string& after,
                                                 std::u16string& prefix) {
  // The outputs are cleared before the text is searched, so none of them may be the same string as
  // text or point.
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
    // A line feed at the end of the text gets the prefix as well, which indents whatever the
    // caller appends after it.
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
  // The indentation itself is still in before, so the value's first line needs none. With a tab
  // before the point, the value "a", line feed, "b" gives both lines one tab.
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
      // An empty placeholder would be found at every position without moving forward, and the loop
      // would never end.
      if (placeholder.first.empty()) continue;
      const size_t found = text.find(placeholder.first, position);
      if (found == std::u16string::npos) continue;
      // A tie implies that an earlier placeholder was chosen, so chosen is not null here. With
      // "$A" and "$AB" both starting at one place, "$AB" wins whatever their order in the list.
      if (found < best || (found == best && placeholder.first.size() > chosen->first.size())) {
        best = found;
        chosen = &placeholder;
      }
    }
    if (chosen == nullptr) break;
    out.append(text, position, best - position);
    // The prefix is read from the template, not from the output, so text inserted earlier cannot
    // change it.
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
  // An empty folder gets no separator, so the result is then the bare name.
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
  // Init stores the images unchecked, so this is where an empty or malformed one is caught.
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
  // Entry 0 is skipped, and the check keeps begin() + 1 valid for an empty list. Four images give
  // three labels, with production 3 at index 2.
  if (images.size() < 2) return {};
  return std::vector<std::u16string>(images.begin() + 1, images.end());
}

}  // namespace tarvolex
