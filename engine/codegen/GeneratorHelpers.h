// Small helpers every language generator uses: identifier and surrogate tests
// and finding or adding a file of the request.
#pragma once

#include <string>

#include "engine/codegen/SourceCodeInfo.h"
#include "engine/codegen/SourceFile.h"

namespace tarvolex::codegen_detail {

// A name the generated languages accept as a class name: ASCII letters, digits
// and "_", not starting with a digit.
inline bool IsIdentifier(const std::u16string& name) {
  if (name.empty() || (name[0] >= u'0' && name[0] <= u'9')) return false;
  for (char16_t c : name) {
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
      return false;
  }
  return true;
}

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether text[i] is a surrogate without its partner.
inline bool IsLoneSurrogate(const std::u16string& text, size_t i) {
  const char16_t c = text[i];
  if (IsHighSurrogate(c)) return i + 1 >= text.size() || !IsLowSurrogate(text[i + 1]);
  if (IsLowSurrogate(c)) return i == 0 || !IsHighSurrogate(text[i - 1]);
  return false;
}

// The last file of the type in the request, added when there is none, given
// the name and category.
inline SourceFile* FileOfType(CSourceCodeInfo& info, SourceFile::TYPE type, const std::u16string& name,
                              SourceFile::CATHEGORY category) {
  SourceFile* file = info.GetSourceFile(type);
  if (file == nullptr) {
    file = info.AddNewSourceFile();
    file->Type() = type;
  }
  file->SetName(name);
  file->Cathegory() = category;
  return file;
}

}  // namespace tarvolex::codegen_detail
