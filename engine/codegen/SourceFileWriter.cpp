/*
 * Turns a generated file's text into an encoded file on disk and reads existing files back for an
 * update. On saving, the kind alone picks code page and signature, and line ends are normalised
 * just before encoding. On reading, the kind is not consulted; the bytes themselves decide the
 * encoding.
 */
#include "engine/codegen/SourceFileWriter.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/CodePages.h"
#include "engine/base/TextFile.h"
#include "engine/codegen/SourceCodeGenerator.h"
#include "platform/UnicodeCodec.h"

namespace tarvolex {

namespace {

bool IsCppFile(SourceFile::TYPE type) { return type >= 1 && type <= 13 && type != 6 && type != 7 && type != 8; }

// Adds a carriage return only where none precedes the line feed, so "a\nb\r\nc" becomes
// "a\r\nb\r\nc" and text that already has pairs is not doubled.
std::u16string WithCrLf(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

}  // namespace

void GetGeneratedFileEncoding(SourceFile::TYPE type, int& codePage, bool& withSignature) {
  // This test must come before IsSourceCodeFile, which also accepts the C++ kinds 1-5 and 9-13 and
  // would give them UTF-16.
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
  // Unmarked bytes beyond ASCII that are well-formed UTF-8 are taken as UTF-8.
  if (bytes != nullptr && unmarked && std::any_of(bytes, bytes + length, [](unsigned char b) { return b >= 0x80; })) {
    std::u16string utf8;
    // If the bytes are not well-formed UTF-8, decoded keeps the ANSI reading from ReadTextFile.
    if (platform::DecodeUtf8(bytes, static_cast<std::size_t>(length), utf8)) decoded = std::move(utf8);
  }
  free(bytes);
  text = decoded;
  return true;
}

}  // namespace tarvolex
