#include "engine/codegen/SourceFileWriter.h"

#include <cstdlib>

#include "engine/base/CodePages.h"
#include "engine/base/TextFile.h"
#include "engine/codegen/SourceCodeGenerator.h"

namespace tarvolex {

namespace {

bool IsCppFile(SourceFile::TYPE type) { return type >= 1 && type <= 13 && type != 6 && type != 7 && type != 8; }

std::u16string WithCrLf(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

// Whether the bytes are well-formed UTF-8 (shortest forms, no surrogates,
// nothing beyond U+10FFFF) with at least one byte beyond ASCII.
bool IsUtf8BeyondAscii(const unsigned char* bytes, int length) {
  bool beyondAscii = false;
  for (int i = 0; i < length;) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    beyondAscii = true;
    // Continuation bytes, the lead's value bits and the smallest value of the form.
    struct Form {
      int count;
      unsigned mask;
      unsigned minimum;
    };
    Form form{};
    if (lead >= 0xC2 && lead <= 0xDF) {
      form = {1, 0x1F, 0x80};
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      form = {2, 0x0F, 0x800};
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      form = {3, 0x07, 0x10000};
    } else {
      return false;
    }
    const int count = form.count;
    const unsigned minimum = form.minimum;
    unsigned value = lead & form.mask;
    for (int k = 1; k <= count; ++k) {
      if (i + k >= length || (bytes[i + k] & 0xC0) != 0x80) return false;
      value = (value << 6) | (bytes[i + k] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += count + 1;
  }
  return beyondAscii;
}

}  // namespace

void GetGeneratedFileEncoding(SourceFile::TYPE type, int& codePage, bool& withSignature) {
  if (IsCppFile(type)) {
    codePage = kCodePageUtf8;
    withSignature = true;
  } else if (type == SourceFile::CPP_TEST_CMAKELISTS) {
    codePage = kCodePageUtf8;
    withSignature = false;
  } else if (SourceFile::IsSourceCodeFile(type)) {
    codePage = kCodePageUtf16LittleEndian;
    withSignature = true;
  } else {
    codePage = kCodePageAnsi;
    withSignature = false;
  }
}

bool WriteGeneratedFile(const std::u16string& folder, const SourceFile& file, std::u16string& errorText) {
  errorText.clear();
  int codePage = kCodePageNone;
  bool withSignature = false;
  GetGeneratedFileEncoding(file.Type(), codePage, withSignature);
  const std::u16string path = CSourceCodeGenerator::BuildPath(folder, file.GetName());
  const std::u16string text = WithCrLf(file.GetText());
  return WriteTextFileSimple(path, text.c_str(), errorText, codePage, withSignature);
}

bool ReadGeneratedFile(const std::u16string& path, std::u16string& text, std::u16string& errorText) {
  errorText.clear();
  std::u16string decoded;
  int codePage = kCodePageDetect;
  bool signatureFound = false;
  unsigned char* bytes = nullptr;
  int length = 0;
  if (!ReadTextFile(path, decoded, errorText, codePage, kCodePageAnsi, signatureFound, true, &bytes, &length))
    return false;
  const bool unmarked = !signatureFound && codePage != kCodePageUtf16LittleEndian && codePage != kCodePageUtf16BigEndian;
  if (bytes != nullptr && unmarked && IsUtf8BeyondAscii(bytes, length)) {
    int utf8 = kCodePageUtf8;
    bool ignored = false;
    decoded = DecodeText(bytes, static_cast<unsigned>(length), utf8, kCodePageNone, ignored, true);
  }
  free(bytes);
  text = decoded;
  return true;
}

}  // namespace tarvolex
