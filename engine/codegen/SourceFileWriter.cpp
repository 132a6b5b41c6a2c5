#include "engine/codegen/SourceFileWriter.h"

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

}  // namespace tarvolex
