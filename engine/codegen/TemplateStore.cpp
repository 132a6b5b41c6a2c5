/*
 * Finds a packed template by type and name in the compiled-in table, unpacks it and, for text
 * callers, decodes the bytes. The lookup is a linear scan in which the first matching record wins.
 */
#include "engine/codegen/TemplateStore.h"

#include "engine/base/CodePages.h"
#include "engine/codegen/LzwDecoder.h"
#include "engine/codegen/TemplateResources.h"

namespace tarvolex {

namespace {

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameResourceName(const std::u16string& wanted, const char* stored) {
  size_t i = 0;
  for (; i < wanted.size() && stored[i] != '\0'; ++i) {
    // The cast through unsigned char keeps a stored byte of 0x80 or more from being sign-extended
    // where char is signed.
    if (FoldAscii(wanted[i]) != FoldAscii(static_cast<char16_t>(static_cast<unsigned char>(stored[i])))) return false;
  }
  // Both must end together, so "Cpp" does not match "Cpp80".
  return i == wanted.size() && stored[i] == '\0';
}

}  // namespace

bool LoadTemplateBytes(const std::u16string& name, const std::u16string& type, std::string& bytes) {
  bytes.clear();
  for (std::size_t i = 0; i < detail::kTemplateResourceCount; ++i) {
    const detail::TemplateResource& resource = detail::kTemplateResources[i];
    if (SameResourceName(type, resource.type) && SameResourceName(name, resource.name))
      return LzwDecode(resource.data, resource.size, bytes);
  }
  return false;
}

std::u16string LoadTemplateText(const std::u16string& name, const std::u16string& type) {
  std::string bytes;
  // A missing template, a failed decode and empty data all give the same empty result.
  if (!LoadTemplateBytes(name, type, bytes) || bytes.empty()) return std::u16string();
  int codePage = kCodePageAnsi;
  bool signatureFound = false;
  return DecodeText(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()), codePage,
                    kCodePageAnsi, signatureFound, false);
}

}  // namespace tarvolex
