/*
 * Builds lists of code pages from those the platform reports and tests pages against a text.
 * FillEncodableCodePages starts from the full list of FillSystemCodePages and strikes out the
 * pages that CanEncodeText rejects. That test is a trial conversion, so its answer agrees with
 * what the platform's encoder does.
 */
#include "engine/base/CPINFOEXArray.h"

#include <string_view>

namespace tarvolex {
namespace {

platform::CodePageInfo Utf16Entry() {
  platform::CodePageInfo entry;
  entry.codePage = platform::kCodePageUtf16LittleEndian;
  entry.codePageName = u"1200  (UNICODE UCS-2 LE)";
  return entry;
}

bool IsUnicodePage(int codePage) {
  return codePage == platform::kCodePageUtf16LittleEndian || codePage == platform::kCodePageUtf16BigEndian ||
         codePage == platform::kCodePageUtf7 || codePage == platform::kCodePageUtf8;
}

}  // namespace

bool CPINFOEXArray::FillSystemCodePages(CPINFOEXArray& list, bool addUtf16Entry, bool addUnicodePages) {
  list.clear();
  for (int codePage : platform::EnumerateCodePages()) {
    platform::CodePageInfo info;
    if (!platform::GetCodePageInfo(codePage, info)) continue;
    // These two are admitted by number, because their characters can take several bytes and would
    // fail the single-byte test.
    const bool unicode = codePage == platform::kCodePageUtf7 || codePage == platform::kCodePageUtf8;
    if (info.maxCharSize == 1 || (addUnicodePages && unicode)) list.push_back(std::move(info));
  }
  if (addUtf16Entry) list.insert(list.begin(), Utf16Entry());
  return true;
}

bool CPINFOEXArray::FillEncodableCodePages(const char16_t* text, int length, CPINFOEXArray& list) {
  FillSystemCodePages(list, true, true);
  if (length > 0) {
    // Going backwards, an erase shifts only entries already visited. The test before the decrement
    // ends the loop at 0 without the unsigned index wrapping.
    for (std::size_t i = list.size(); i-- > 0;) {
      const int codePage = list[i].codePage;
      // The Unicode pages must be skipped here, since CanEncodeText answers false for them and
      // they would be dropped.
      if (IsUnicodePage(codePage) || !IsSingleByteCodePage(codePage)) continue;
      if (!CanEncodeText(text, length, codePage)) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return !list.empty();
}

// The pointer leads into the list itself, so it is good only until the list changes.
const platform::CodePageInfo* CPINFOEXArray::FindCodePage(int codePage) const {
  for (const platform::CodePageInfo& record : *this)
    if (record.codePage == codePage) return &record;
  return nullptr;
}

bool IsSingleByteCodePage(int codePage) {
  if (codePage == platform::kCodePageDetect || codePage == platform::kCodePageNone) return false;
  platform::CodePageInfo info;
  return platform::GetCodePageInfo(codePage, info) && info.maxCharSize == 1;
}

bool CanEncodeText(const char16_t* text, int length, int codePage, std::vector<unsigned char>* out) {
  if (!text || length <= 0) return false;
  if (IsUnicodePage(platform::ResolveCodePage(codePage))) return false;
  // Converting into a local vector is what keeps out untouched when the text turns out not to fit.
  std::vector<unsigned char> bytes;
  const platform::EncodeResult result =
      platform::ConvertToCodePage(codePage, std::u16string_view(text, static_cast<std::size_t>(length)), bytes);
  if (!result.Ok() || bytes.empty()) return false;
  if (out) *out = std::move(bytes);
  return true;
}

int GetACP() { return platform::GetAnsiCodePage(); }

}  // namespace tarvolex
