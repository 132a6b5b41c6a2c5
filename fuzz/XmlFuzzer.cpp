// XML files through the reader and writer. The bytes are decoded as the
// reader decodes a file (a signature or UTF-16 found from zero bytes, else
// UTF-8), then parsed. A text that does not parse leaves the document's root
// empty; one that parses gives a tree whose written form parses again into
// an equal tree, which writes the same text again.
#include <string>

#include "engine/base/CodePages.h"
#include "engine/front/xml/XMLIO.h"
#include "fuzz/FuzzSupport.h"

using namespace tarvolex;

namespace {

bool IsEmpty(const CXMLNode& node) {
  return node.name.empty() && node.value.empty() && node.attributes.GetSize() == 0 && node.children.GetSize() == 0;
}

bool Equal(const CXMLNode& a, const CXMLNode& b) {
  if (a.name != b.name || a.value != b.value || a.attributes.GetSize() != b.attributes.GetSize() ||
      a.children.GetSize() != b.children.GetSize())
    return false;
  for (int i = 0; i < a.attributes.GetSize(); ++i) {
    const CAttribute x = a.attributes.GetAt(i);
    const CAttribute y = b.attributes.GetAt(i);
    if (x.GetName() != y.GetName() || x.GetValue() != y.GetValue()) return false;
  }
  for (int i = 0; i < a.children.GetSize(); ++i)
    if (!Equal(a.children.GetAt(i), b.children.GetAt(i))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int codePage = kCodePageDetect;
  bool signatureFound = false;
  std::u16string text =
      DecodeText(size ? data : nullptr, static_cast<unsigned>(size), codePage, kCodePageUtf8, signatureFound, true);
  XMLIO first;
  (void)first.GetRoot().AddAttr(u"stale", u"left from before");
  if (!first.Parse(text)) {
    FUZZ_CHECK(IsEmpty(first.GetRoot()), "a text that does not parse leaves the root empty");
    return 0;
  }
  // Written as XMLIO::SaveFile writes it.
  std::u16string written = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  if (first.GetRoot().IsValid()) written += u"\r\n" + first.GetRoot().GetImage(0);
  XMLIO second;
  FUZZ_CHECK(second.Parse(written), "a written tree parses again");
  FUZZ_CHECK(Equal(first.GetRoot(), second.GetRoot()), "a written tree reads back into an equal tree");
  FUZZ_CHECK(second.GetRoot().GetImage(0) == first.GetRoot().GetImage(0), "a tree read back writes the same text");
  return 0;
}
