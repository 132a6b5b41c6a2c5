// CXmlParser: the XML reader, a parser on the built-in tables compiled from
// Xml.grm that builds the document's element tree as it reduces.
#pragma once

#include <span>
#include <string>

#include "engine/base/Export.h"
#include "engine/front/xml/XmlNode.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex {

// What one grammar symbol of an XML text stands for; each reduce fills the
// field that its rule carries.
class CXmlStackData : public StackData {
 public:
  CXmlStackData() = default;
  CXmlStackData(const CXmlStackData&) = delete;
  CXmlStackData& operator=(const CXmlStackData&) = delete;
  virtual ~CXmlStackData() = default;
  void FinalRelease() override { delete this; }

  std::u16string text;
  CAttribute attribute;
  CAttributeArray attributes;
  CXMLNode element;
  CXmlNodeArray elements;
};

// One document per parse: SetText, Parse, then GetRoot. The reader stops at
// the first syntax error (the XML grammar has no recoverable ones).
//
// Note [taking from the stack]: a reduce takes the strings, lists and
// subtrees of its right-hand items by moving them, not copying: the driver
// frees those items right after the reduce, so nothing can see the
// difference, and copying would make long texts and long or deep element
// lists cost time quadratic in their size.
class TARVOCORE_API CXmlParser : public ParserBase {
 public:
  // Loads the built-in tables of the XML language.
  CXmlParser();
  ~CXmlParser() override;

  // The text is not copied; it must outlive the parse.
  void SetText(const char16_t* text) override;
  // True when the text is a document; the root is emptied first.
  bool Parse() override;
  void Reset() override;

  // The document's element: empty (no name) for an empty document or
  // before a successful parse.
  CXMLNode& GetRoot() { return m_root; }

  // The built-in tables (XmlTables.inc).
  static std::span<const int> GetLexTable();
  static std::span<const int> GetDfaTable();

 protected:
  StackData* OnReduce(int production) override;
  // Stops at an unrecoverable error; lets the driver recover otherwise.
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override;

 private:
  // The i-th right-hand item's record; never null (an empty record stands in
  // for a missing one, so a malformed table cannot crash a reduce).
  CXmlStackData& ItemData(int item);
  // The source text of the i-th right-hand item (a token).
  std::u16string ItemText(int item);
  void AppendItemText(std::u16string& text, int item);
  // An element from a start or empty tag's record.
  static void MakeElement(CXmlStackData& tag, CXmlStackData& result);

  CXmlStackData m_empty;
  CXMLNode m_root;
};

}  // namespace tarvolex
