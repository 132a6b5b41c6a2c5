#include "engine/front/xml/XMLIO.h"

#include <cstdlib>
#include <utility>

#include "engine/base/CodePages.h"
#include "engine/base/TextFile.h"
#include "engine/front/xml/XmlParser.h"

namespace tarvolex {

namespace {

const char16_t kDeclaration[] = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsWellFormedUtf8(const unsigned char* bytes, int length) {
  int i = 0;
  while (i < length) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int trail = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      trail = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      trail = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      trail = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + trail >= length) return false;
    if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
    for (int k = 2; k <= trail; ++k) {
      if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
    }
    i += trail + 1;
  }
  return true;
}

}  // namespace

XMLIO& XMLIO::operator=(const XMLIO& other) {
  m_root = other.m_root;
  return *this;
}

XMLIO::~XMLIO() = default;

void XMLIO::Cleanup() {
  m_root.SetName(std::u16string());
  m_root.SetValue(std::u16string());
  m_root.attributes.RemoveAll();
  m_root.children.RemoveAll();
}

int XMLIO::ParseFile(const std::u16string& path, CXMLNode& root) {
  std::u16string text;
  if (!ReadFile(path, text)) return 0;
  const int parsed = Parse(text);
  if (parsed) root = GetRoot();
  return parsed;
}

int XMLIO::SaveFile(const std::u16string& path, CXMLNode& root) {
  // An empty element writes nothing, and the declaration alone must read
  // back as the empty document: a line break after it would be blanks
  // without an element, which the reader refuses.
  std::u16string image = kDeclaration;
  if (root.IsValid()) image += u"\r\n" + root.GetImage(0);
  return WriteFile(path, image);
}

int XMLIO::Parse(std::u16string& text) {
  Cleanup();
  CXmlParser parser;
  parser.SetText(text.c_str());
  const bool parsed = parser.Parse();
  // The parser goes right after: its tree is taken, not copied.
  if (parsed) m_root = std::move(parser.GetRoot());
  return parsed ? 1 : 0;
}

int XMLIO::ReadFile(const std::u16string& path, std::u16string& text) {
  std::u16string errorText;
  int codePage = kCodePageDetect;
  bool signatureFound = false;
  unsigned char* raw = nullptr;
  int rawLength = 0;
  // Without a signature or zero bytes the detection falls back to "none",
  // and the choice between UTF-8 and ANSI is made here.
  if (!ReadTextFile(path, text, errorText, codePage, kCodePageNone, signatureFound, true, &raw, &rawLength)) {
    text.clear();
    return 0;
  }
  if (codePage == kCodePageNone && raw != nullptr) {
    int page = IsWellFormedUtf8(raw, rawLength) ? kCodePageUtf8 : kCodePageAnsi;
    bool ignored = false;
    text = DecodeText(raw, static_cast<unsigned>(rawLength), page, kCodePageNone, ignored, true);
  }
  std::free(raw);
  return 1;
}

int XMLIO::WriteFile(const std::u16string& path, std::u16string& text) {
  std::u16string errorText;
  return WriteTextFileSimple(path, text.c_str(), errorText, kCodePageUtf8, false) ? 1 : 0;
}

}  // namespace tarvolex
