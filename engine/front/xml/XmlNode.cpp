#include "engine/front/xml/XmlNode.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/front/xml/XmlText.h"

namespace tarvolex {

namespace {

// Lines are indented by one tab per depth up to this depth, and no further:
// the reader ignores the indentation, and without the cap the image of a
// deep tree would grow with the square of its depth (see Note [deep trees]
// in XmlNode.h).
constexpr int kMaxIndentation = 64;

// From this length on an attribute list finds names through its index.
constexpr size_t kIndexedListLength = 16;

// Whether a name needs a blank on either side inside its tags to read back:
// after "<" a leading "!" or "?" would begin a comment or a processing
// instruction, and before ">" a trailing "/" would end an empty tag.
bool NeedsBlanks(const std::u16string& name) {
  return !name.empty() && (name.front() == u'!' || name.front() == u'?' || name.back() == u'/');
}

}  // namespace

// ---------------------------------------------------------------- CAttribute

CAttribute::~CAttribute() = default;

void CAttribute::SetName(const std::u16string& name) { m_name = xml::Trim(name); }

void CAttribute::SetValue(const std::u16string& value) { m_value = xml::Trim(value); }

CAttribute& CAttribute::operator=(const CAttribute& other) {
  m_name = other.m_name;
  m_value = other.m_value;
  return *this;
}

std::u16string CAttribute::GetImage() const {
  std::u16string image = GetName();
  image += u"=\"";
  xml::AppendEscaped(image, GetValue(), true);
  image += u'"';
  return image;
}

// ----------------------------------------------------------- CAttributeArray

CAttributeArray::~CAttributeArray() = default;

CAttributeArray& CAttributeArray::operator=(const CAttributeArray& other) {
  if (&other == this) return *this;
  RemoveAll();
  for (const CAttribute& attribute : other.m_items) Add(attribute);
  return *this;
}

int CAttributeArray::Add(const CAttribute& attribute) {
  if (IndexOf(attribute.GetName()) >= 0) return -1;
  m_items.push_back(attribute);
  const int index = static_cast<int>(m_items.size()) - 1;
  if (!m_index.empty()) {
    m_index.emplace(m_items.back().GetName(), index);
  } else if (m_items.size() >= kIndexedListLength) {
    // Entries are stored as given, so names may repeat (a blank around one
    // of them kept it from matching); the first entry of a name is found.
    for (size_t i = 0; i < m_items.size(); ++i) m_index.emplace(m_items[i].GetName(), static_cast<int>(i));
  }
  return index;
}

CAttribute CAttributeArray::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) throw std::invalid_argument("CAttributeArray::GetAt: index outside the list");
  return m_items[static_cast<size_t>(index)];
}

int CAttributeArray::GetAttr(const std::u16string& name, CAttribute& out) const {
  const int index = IndexOf(name);
  if (index < 0) return 0;
  out = m_items[static_cast<size_t>(index)];
  return 1;
}

std::u16string CAttributeArray::GetImage() const {
  std::u16string image;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (i > 0) image += u' ';
    image += m_items[i].GetImage();
  }
  return image;
}

int CAttributeArray::IndexOf(const std::u16string& name) const {
  const std::u16string wanted = xml::Trim(name);
  if (wanted.empty()) return -1;
  if (!m_index.empty()) {
    const auto found = m_index.find(wanted);
    return found != m_index.end() ? found->second : -1;
  }
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].GetName() == wanted) return static_cast<int>(i);
  }
  return -1;
}

// ------------------------------------------------------------- CXmlNodeArray

CXmlNodeArray::CXmlNodeArray(const CXmlNodeArray& other) { *this = other; }

CXmlNodeArray::~CXmlNodeArray() = default;

int CXmlNodeArray::Add(const CXMLNode& node) {
  m_items.push_back(node);
  return static_cast<int>(m_items.size()) - 1;
}

int CXmlNodeArray::AddMoved(CXMLNode&& node) {
  m_items.push_back(std::move(node));
  return static_cast<int>(m_items.size()) - 1;
}

CXMLNode CXmlNodeArray::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) throw std::invalid_argument("CXmlNodeArray::GetAt: index outside the list");
  return m_items[static_cast<size_t>(index)];
}

int CXmlNodeArray::GetNodeByName(const std::u16string& name, CXMLNode& out) const {
  for (const CXMLNode& node : m_items) {
    if (node.name == name) {
      out = node;
      return 1;
    }
  }
  return 0;
}

CXmlNodeArray& CXmlNodeArray::operator=(const CXmlNodeArray& other) {
  if (&other == this) return *this;
  // Copied before the old entries go: other may lie inside one of them.
  std::vector<CXMLNode> copies;
  copies.reserve(other.m_items.size());
  for (const CXMLNode& node : other.m_items) copies.push_back(node);
  RemoveAll();
  for (CXMLNode& node : copies) AddMoved(std::move(node));
  return *this;
}

// ------------------------------------------------------------------ CXMLNode

CXMLNode::CXMLNode(const CXMLNode& other) {
  CopyOwnFields(other);
  CopyChildrenFrom(other);
}

CXMLNode::~CXMLNode() { ReleaseChildren(); }

CXMLNode& CXMLNode::operator=(CXMLNode&& other) noexcept {
  if (&other == this) return *this;
  ReleaseChildren();
  attributes = std::move(other.attributes);
  children = std::move(other.children);
  name = std::move(other.name);
  value = std::move(other.value);
  return *this;
}

CXMLNode& CXMLNode::operator=(const CXMLNode& other) {
  if (&other == this) return *this;
  CXMLNode copy(other);
  return *this = std::move(copy);
}

void CXMLNode::CopyOwnFields(const CXMLNode& other) {
  attributes = other.attributes;
  name = other.name;
  value = other.value;
}

void CXMLNode::CopyChildrenFrom(const CXMLNode& other) {
  ReleaseChildren();
  // Pairs of (copy, original) whose children are still to be copied. A
  // child list is filled once, at its final size, so the pointers into it
  // stay valid.
  std::vector<std::pair<CXMLNode*, const CXMLNode*>> pending{{this, &other}};
  while (!pending.empty()) {
    auto [target, source] = pending.back();
    pending.pop_back();
    const std::vector<CXMLNode>& from = source->children.m_items;
    std::vector<CXMLNode>& to = target->children.m_items;
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
      to[i].CopyOwnFields(from[i]);
      if (!from[i].children.m_items.empty()) pending.emplace_back(&to[i], &from[i]);
    }
  }
}

void CXMLNode::ReleaseChildren() noexcept {
  if (children.m_items.empty()) return;
  // Each node taken off the list hands its children to the list before it
  // goes, so every destructor that runs here finds no children of its own.
  std::vector<CXMLNode> pending = std::move(children.m_items);
  children.m_items.clear();
  while (!pending.empty()) {
    CXMLNode node = std::move(pending.back());
    pending.pop_back();
    std::vector<CXMLNode>& grandchildren = node.children.m_items;
    for (CXMLNode& child : grandchildren) pending.push_back(std::move(child));
    grandchildren.clear();
  }
}

void CXMLNode::SetName(const std::u16string& text) { name = xml::Trim(text); }

void CXMLNode::SetValue(const std::u16string& text) { value = xml::Trim(text); }

int CXMLNode::AddAttr(const std::u16string& attributeName, const std::u16string& attributeValue) {
  return attributes.Add(CAttribute(attributeName, attributeValue)) < 0 ? 0 : 1;
}

int CXMLNode::GetAttrValue(const std::u16string& attributeName, std::u16string& text) const {
  CAttribute found;
  if (!attributes.GetAttr(attributeName, found)) return 0;
  text = found.GetValue();
  return 1;
}

void CXMLNode::AppendOpeningTag(std::u16string& out, bool single) const {
  const bool blanks = NeedsBlanks(name);
  out += blanks ? u"< " : u"<";
  out += name;
  const std::u16string image = attributes.GetImage();
  if (!image.empty()) {
    out += u' ';
    out += image;
  }
  if (blanks) out += u' ';
  out += single ? u"/>" : u">";
}

void CXMLNode::AppendClosingTag(std::u16string& out) const {
  const bool blanks = NeedsBlanks(name);
  out += blanks ? u"</ " : u"</";
  out += name;
  out += blanks ? u" >" : u">";
}

std::u16string CXMLNode::OpeningTag() const {
  std::u16string tag;
  AppendOpeningTag(tag, false);
  return tag;
}

std::u16string CXMLNode::ClosingTag() const {
  std::u16string tag;
  AppendClosingTag(tag);
  return tag;
}

std::u16string CXMLNode::SingleTag() const {
  std::u16string tag;
  AppendOpeningTag(tag, true);
  return tag;
}

std::u16string CXMLNode::TabStr(int count) const { return std::u16string(count > 0 ? count : 0, u'\t'); }

std::u16string CXMLNode::GetImage(int depth) const {
  std::u16string image;
  if (name.empty()) return image;
  if (depth < 0) depth = 0;
  // One entry per open element whose children are being written: the
  // element, its depth and the next child to write.
  struct Open {
    const CXMLNode* node;
    int depth;
    size_t next;
  };
  std::vector<Open> open;
  // Writes a whole line for an element without children to write, or its
  // opening line (then it is opened).
  const auto indent = [&image](int level) {
    image.append(static_cast<size_t>(std::min(level, kMaxIndentation)), u'\t');
  };
  const auto start = [&image, &open, &indent](const CXMLNode& node, int level) {
    indent(level);
    node.AppendOpeningTag(image, false);
    if (!node.value.empty()) {
      xml::AppendEscaped(image, node.value, false);
    } else if (!node.children.m_items.empty()) {
      image += u"\r\n";
      open.push_back({&node, level, 0});
      return;
    }
    node.AppendClosingTag(image);
    image += u"\r\n";
  };
  start(*this, depth);
  while (!open.empty()) {
    Open& top = open.back();
    const std::vector<CXMLNode>& items = top.node->children.m_items;
    if (top.next < items.size()) {
      const CXMLNode& child = items[top.next++];
      const int level = top.depth + 1;
      if (!child.name.empty()) start(child, level);  // may invalidate top
      continue;
    }
    indent(top.depth);
    top.node->AppendClosingTag(image);
    image += u"\r\n";
    open.pop_back();
  }
  return image;
}

}  // namespace tarvolex
