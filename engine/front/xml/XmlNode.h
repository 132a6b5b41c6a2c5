// The XML document model: elements (CXMLNode) with their attributes
// (CAttribute, CAttributeArray) and child lists (CXmlNodeArray), all held by
// value, so copying an element copies its whole subtree.
//
// Note [deep trees]: a document may nest elements to any depth (a file of
// 100,000 nested elements reads like any other). Copying, destroying and
// writing an element therefore walk the subtree with a work list of their
// own instead of recursing, so the depth costs heap, never call stack. The
// writer indents by one tab per depth only down to depth 64, so that the
// image of a deep tree stays linear in the tree's size.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Export.h"

namespace tarvolex {

class CXMLNode;

// One attribute: a name and a value. The constructors store their arguments
// as given; the setters trim white space at both ends.
class TARVOCORE_API CAttribute {
 public:
  CAttribute() = default;
  CAttribute(const CAttribute& other) = default;
  CAttribute(CAttribute&& other) noexcept = default;
  CAttribute(const std::u16string& name, const std::u16string& value) : m_name(name), m_value(value) {}
  CAttribute& operator=(CAttribute&& other) noexcept = default;

  virtual ~CAttribute();
  virtual std::u16string GetName() const { return m_name; }
  virtual void SetName(const std::u16string& name);
  virtual std::u16string GetValue() const { return m_value; }
  virtual void SetValue(const std::u16string& value);
  // Non-zero when the name is not empty.
  virtual int IsValid() const { return m_name.empty() ? 0 : 1; }
  virtual CAttribute& operator=(const CAttribute& other);
  // name="value", the value escaped so that the reader gives it back
  // unchanged (see Note [escaping] in XmlText.h).
  virtual std::u16string GetImage() const;

 private:
  friend class CXmlParser;
  std::u16string m_name;
  std::u16string m_value;
};

// An ordered list of attributes in which Add refuses a second attribute of
// a name already there. A long list keeps an index of its names, so that a
// tag with very many attributes reads in linear time.
class TARVOCORE_API CAttributeArray {
 public:
  CAttributeArray() = default;
  CAttributeArray(const CAttributeArray& other) = default;
  CAttributeArray(CAttributeArray&& other) noexcept = default;
  CAttributeArray& operator=(CAttributeArray&& other) noexcept = default;

  virtual ~CAttributeArray();
  // RemoveAll, then Add of each entry of other in order.
  virtual CAttributeArray& operator=(const CAttributeArray& other);
  // The index of the copy appended, or -1 (nothing added) when an entry of
  // that name (trimmed) is already there.
  virtual int Add(const CAttribute& attribute);
  // A copy of the entry; throws std::invalid_argument outside 0 .. size - 1.
  virtual CAttribute GetAt(int index) const;
  // 1 and a copy of the entry of that name (trimmed), or 0 with out untouched.
  virtual int GetAttr(const std::u16string& name, CAttribute& out) const;
  virtual int GetSize() const { return static_cast<int>(m_items.size()); }
  virtual void RemoveAll() {
    m_items.clear();
    m_index.clear();
  }
  // The entries' images separated by one blank; empty for an empty list.
  virtual std::u16string GetImage() const;

 protected:
  // The index of the first entry whose name equals the trimmed name exactly;
  // -1 for none and for an empty name.
  virtual int IndexOf(const std::u16string& name) const;

 private:
  std::vector<CAttribute> m_items;
  // Name -> index of its first entry; empty until the list is long.
  std::unordered_map<std::u16string, int> m_index;
};

// An ordered list of elements; names may repeat.
class TARVOCORE_API CXmlNodeArray {
 public:
  CXmlNodeArray() = default;
  CXmlNodeArray(const CXmlNodeArray& other);
  CXmlNodeArray(CXmlNodeArray&& other) noexcept = default;
  CXmlNodeArray& operator=(CXmlNodeArray&& other) noexcept = default;

  virtual ~CXmlNodeArray();
  // Appends a copy of the element (its subtree included); returns its index.
  virtual int Add(const CXMLNode& node);
  // A copy of the entry; throws std::invalid_argument outside 0 .. size - 1.
  virtual CXMLNode GetAt(int index) const;
  // (GetSize and RemoveAll are defined below CXMLNode, which they need whole.)
  virtual int GetSize() const;
  virtual void RemoveAll();
  // 1 and a copy of the first entry whose name equals name exactly (not
  // trimmed), else 0 with out untouched.
  virtual int GetNodeByName(const std::u16string& name, CXMLNode& out) const;
  // RemoveAll, then Add of each entry of other in order.
  virtual CXmlNodeArray& operator=(const CXmlNodeArray& other);

  // Appends the element itself, leaving it empty (no copy of its subtree).
  int AddMoved(CXMLNode&& node);

 private:
  friend class CXMLNode;
  std::vector<CXMLNode> m_items;
};

// An element: its name, its attributes, and either a text value or child
// elements. The four fields are public: callers walk and fill the lists
// directly.
class TARVOCORE_API CXMLNode {
 public:
  CXMLNode() = default;
  // The name is stored as given (not trimmed).
  explicit CXMLNode(const std::u16string& name) : name(name) {}
  // Deep copy, without recursion (Note [deep trees]).
  CXMLNode(const CXMLNode& other);
  CXMLNode(CXMLNode&& other) noexcept = default;
  CXMLNode& operator=(CXMLNode&& other) noexcept;

  // Frees the subtree without recursion (Note [deep trees]).
  virtual ~CXMLNode();
  virtual std::u16string GetName() const { return name; }
  virtual void SetName(const std::u16string& text);
  virtual std::u16string GetValue() const { return value; }
  virtual void SetValue(const std::u16string& text);
  // 0 when an attribute of that name is already there (the first value
  // stays), else 1; name and value are stored as given.
  virtual int AddAttr(const std::u16string& attributeName, const std::u16string& attributeValue);
  // 1 and the attribute's value, or 0 with text untouched.
  virtual int GetAttrValue(const std::u16string& attributeName, std::u16string& text) const;
  virtual int IsValid() const { return name.empty() ? 0 : 1; }
  // Copies name, value, attributes and children (safe when other lies in
  // this element's own subtree).
  virtual CXMLNode& operator=(const CXMLNode& other);
  // The element written at depth tabs: one line per element ended by CR LF,
  // a value written instead of any children, nothing at all for an element
  // with an empty name. Values and attribute values are escaped (Note
  // [escaping] in XmlText.h).
  virtual std::u16string GetImage(int depth) const;

  CAttributeArray attributes;
  CXmlNodeArray children;
  std::u16string name;
  std::u16string value;

 protected:
  // "<name attributes>", "</name>", "<name attributes/>" and count tabs. A
  // name that would read as something else is set off by blanks ("< !x >").
  virtual std::u16string OpeningTag() const;
  virtual std::u16string ClosingTag() const;
  virtual std::u16string SingleTag() const;
  virtual std::u16string TabStr(int count) const;

 private:
  // Everything but the children.
  void CopyOwnFields(const CXMLNode& other);
  // Replaces the children with a deep copy of other's, level by level.
  void CopyChildrenFrom(const CXMLNode& other);
  // Empties the children, freeing the subtree level by level.
  void ReleaseChildren() noexcept;
  void AppendOpeningTag(std::u16string& out, bool single) const;
  void AppendClosingTag(std::u16string& out) const;
};

inline int CXmlNodeArray::GetSize() const { return static_cast<int>(m_items.size()); }
inline void CXmlNodeArray::RemoveAll() { m_items.clear(); }

}  // namespace tarvolex
