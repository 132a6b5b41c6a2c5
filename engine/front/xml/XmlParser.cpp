/*
 * Builds an element tree from XML text bottom-up: the table-driven base class recognises the
 * grammar's rules and calls OnReduce for each one. Every reduce returns a new record, and later
 * reduces pick up such records through ItemData, so names, attributes and child lists climb from
 * rule to rule until the document rule moves the finished element into m_root. Token text is cut
 * from the source by offset and length, which is why the text passed to SetText has to stay alive
 * during Parse.
 */
#include "engine/front/xml/XmlParser.h"

#include <memory>
#include <utility>

#include "engine/front/xml/XmlSpanToken.h"
#include "engine/front/xml/XmlText.h"

namespace tarvolex {

namespace {

namespace xml_language {
#include "engine/front/xml/builtin/XmlTables.inc"
}  // namespace xml_language

// Production numbers of the XML language (Xml.grm).
enum XmlProduction : int {
  // The values must agree with the rule numbers in the built-in tables, because OnReduce receives
  // a plain int and chooses the field to fill by it.
  kDocumentEmpty = 1,
  kDocument = 2,
  kElementListFirst = 3,
  kElementListNext = 4,
  kElementEmpty = 5,
  kElementText = 6,
  kElementChildren = 7,
  kElementSingle = 8,
  kStartTag = 9,
  kStartTagAttributes = 10,
  kEndTag = 11,
  kEmptyTag = 12,
  kEmptyTagAttributes = 13,
  kText = 14,
  kAttributeListFirst = 15,
  kAttributeListNext = 16,
  kAttribute = 17,
  kName = 18,
  kTextCharsFirst = 19,
  kTextCharsNext = 20,
  kTextCharWord = 21,
  kTextCharSpace = 22,
  kNameCharsFirst = 23,
  kNameCharsNext = 24,
  kSpacesFirst = 25,
  kSpacesNext = 26,
  kSpacesOptEmpty = 27,
  kSpacesOpt = 28,
};

// An attribute's quoted text without its quotes: every trailing, then every
// leading blank and double quote removed.
std::u16string Unquote(const std::u16string& quoted) {
  // Quotes and blanks are stripped in any mixture, so the text " x " with its quotes gives x.
  // Quotes inside the value stay.
  size_t end = quoted.size();
  while (end > 0 && (quoted[end - 1] == u' ' || quoted[end - 1] == u'"')) --end;
  // Bounded by end, so a text of nothing but quotes and blanks gives an empty string.
  size_t first = 0;
  while (first < end && (quoted[first] == u' ' || quoted[first] == u'"')) ++first;
  return quoted.substr(first, end - first);
}

}  // namespace

CXmlParser::CXmlParser() {
  const std::span<const int> lexTable = GetLexTable();
  const std::span<const int> dfaTable = GetDfaTable();
  // The built-in tables are checked by the self-hosting test; a failure here
  // leaves an empty parser, whose Parse returns false.
  if (InitLexer(lexTable.data(), static_cast<int>(lexTable.size()))) {
    // Has to follow InitLexer, since it replaces token objects that the lexer table has set up.
    xml::InstallSpanTokens(*GetLexer());  // Note [unterminated spans] in XmlSpanToken.h
  }
  (void)InitDfaTable(dfaTable.data(), static_cast<int>(dfaTable.size()));
}

CXmlParser::~CXmlParser() = default;

std::span<const int> CXmlParser::GetLexTable() { return xml_language::kLexerTable; }

std::span<const int> CXmlParser::GetDfaTable() { return xml_language::kDfaTable; }

void CXmlParser::SetText(const char16_t* text) { ParserBase::SetText(text); }

bool CXmlParser::Parse() {
  // Cleared before the null check, so a failed call does not leave the previous document's tree
  // behind.
  m_root = CXMLNode();
  if (GetText() == nullptr) return false;
  return ParserBase::Parse();
}

void CXmlParser::Reset() { ParserBase::Reset(); }

bool CXmlParser::OnErrorStop(const TErrorInfo& /*error*/, bool recoverable) { return !recoverable; }

// The cast relies on OnReduce creating every record as a CXmlStackData. The reference is not const
// because callers move out of it; none of them writes new content through it, so m_empty stays
// empty.
CXmlStackData& CXmlParser::ItemData(int item) {
  auto* data = static_cast<CXmlStackData*>(GetProductionItemData(item));
  return data != nullptr ? *data : m_empty;
}

// Appends in place, which lets the character lists grow one string. A missing item or an empty
// range adds nothing.
void CXmlParser::AppendItemText(std::u16string& text, int item) {
  TextInfo info;
  const char16_t* source = GetText();
  if (source == nullptr || !GetProductionItemInfo(item, info) || info.offset < 0 || info.length <= 0) return;
  text.append(source + info.offset, static_cast<size_t>(info.length));
}

std::u16string CXmlParser::ItemText(int item) {
  std::u16string text;
  AppendItemText(text, item);
  return text;
}

// Takes the attributes out of the tag's record, so it can be called once per tag.
void CXmlParser::MakeElement(CXmlStackData& tag, CXmlStackData& result) {
  result.element.SetName(tag.text);
  result.element.attributes = std::move(tag.attributes);
}

// The unique_ptr frees the record if a step throws; release hands it to the caller on success. For
// an element a with text x, the start tag rule leaves "a" in text, then kElementText reads the tag
// from item 0 and the value from item 2.
StackData* CXmlParser::OnReduce(int production) {
  auto result = std::make_unique<CXmlStackData>();
  CXmlStackData& r = *result;
  // Right-hand items are moved from (Note [taking from the stack]).
  switch (production) {
    case kDocument:
      m_root = std::move(ItemData(1).element);
      break;
    case kElementListFirst:
      r.elements.AddMoved(std::move(ItemData(0).element));
      break;
    case kElementListNext:
      // The whole list moves up from item 0 and gains one element, so earlier elements are not
      // copied at each step.
      r.elements = std::move(ItemData(0).elements);
      r.elements.AddMoved(std::move(ItemData(2).element));
      break;
    case kElementEmpty:
    case kElementSingle:
      MakeElement(ItemData(0), r);
      break;
    case kElementText:
      MakeElement(ItemData(0), r);
      // Trimmed first, so that white space written as references stays.
      r.element.value = xml::DecodeEntities(xml::Trim(ItemData(2).text));
      break;
    case kElementChildren:
      MakeElement(ItemData(0), r);
      r.element.children = std::move(ItemData(2).elements);
      break;
    case kStartTag:
    case kEmptyTag:
      // A tag has no element yet: its name travels in text until MakeElement reads it.
      r.text = std::move(ItemData(2).text);
      break;
    case kStartTagAttributes:
    case kEmptyTagAttributes:
      r.text = std::move(ItemData(2).text);
      r.attributes = std::move(ItemData(4).attributes);
      break;
    case kText:
    case kName:
    case kSpacesOpt:
      r.text = std::move(ItemData(0).text);
      break;
    case kAttributeListFirst:
      r.attributes.Add(ItemData(0).attribute);
      break;
    case kAttributeListNext:
      r.attributes = std::move(ItemData(0).attributes);
      // A second attribute of a name already there is dropped.
      r.attributes.Add(ItemData(2).attribute);
      break;
    case kAttribute:
      r.attribute.SetName(ItemData(0).text);
      // Decoding comes last, so characters written as references survive the stripping: a quoted
      // &quot;a keeps its leading quote and &#x20;a its leading blank.
      r.attribute.m_value = xml::DecodeEntities(xml::Trim(Unquote(ItemText(4))));
      break;
    case kTextCharsFirst:
    case kTextCharWord:
    case kTextCharSpace:
    case kNameCharsFirst:
    case kSpacesFirst:
      AppendItemText(r.text, 0);
      break;
    case kTextCharsNext:
      r.text = std::move(ItemData(0).text);
      // Item 1 is a reduced record with its own text here, whereas the name and space lists below
      // read item 1 from the source as a token.
      r.text += ItemData(1).text;
      break;
    case kNameCharsNext:
    case kSpacesNext:
      r.text = std::move(ItemData(0).text);
      AppendItemText(r.text, 1);
      break;
    // These rules carry nothing upwards and return an empty record. For an empty document m_root
    // stays as Parse cleared it.
    case kDocumentEmpty:
    case kEndTag:
    case kSpacesOptEmpty:
    default:
      break;
  }
  return result.release();
}

}  // namespace tarvolex
