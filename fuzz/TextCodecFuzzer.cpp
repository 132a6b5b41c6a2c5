// Text decoding and encoding in every supported code page. The input's first
// byte chooses the code page (or 0, -1 detect, -2 none), the second how to
// use the rest:
// - bit 0 clear: the rest are bytes to decode; the text they give must come
//   back unchanged from every encoding that accepts it;
// - bit 0 set: the rest is UTF-16 text (two bytes a unit, least significant
//   first); an encoding either accepts it and decodes back to it exactly, or
//   refuses it at its first unit that the page cannot hold, with no bytes;
// - bit 1: encode with a signature (the Unicode pages write one, which must be
//   found again and, when stripped, leave the text as it was);
// - bit 2: strip a signature found while decoding.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/CodePages.h"
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"

using namespace tarvolex;

namespace {

bool HasSignature(int codePage) {
  codePage = platform::ResolveCodePage(codePage);
  return codePage == kCodePageUtf16LittleEndian || codePage == kCodePageUtf16BigEndian ||
         codePage == kCodePageUtf7 || codePage == kCodePageUtf8;
}

bool EndsWithHighSurrogate(const std::u16string& text, std::size_t length) {
  return length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF;
}

// The platform's strict conversion, both ways.
void CheckPlatformRoundTrip(int codePage, const std::u16string& text) {
  std::vector<unsigned char> bytes;
  const platform::EncodeResult result = platform::ConvertToCodePage(codePage, text, bytes);
  if (result.status == platform::EncodeStatus::kUnsupportedCodePage) {
    FUZZ_CHECK(bytes.empty(), "an unsupported page gives no bytes");
    return;
  }
  if (!result.Ok()) {
    FUZZ_CHECK(bytes.empty(), "a refused text gives no bytes");
    FUZZ_CHECK(result.failedOffset < text.size(), "a refusal names a unit of the text");
    FUZZ_CHECK(result.failedUnit == text[result.failedOffset], "a refusal names the unit at its offset");
    if (!EndsWithHighSurrogate(text, result.failedOffset)) {
      std::vector<unsigned char> prefixBytes;
      const std::u16string prefix = text.substr(0, result.failedOffset);
      FUZZ_CHECK(platform::ConvertToCodePage(codePage, prefix, prefixBytes).Ok(),
                 "a refusal names the first unit that cannot be encoded");
    }
    return;
  }
  std::u16string decoded;
  FUZZ_CHECK(platform::ConvertFromCodePage(codePage, bytes.data(), bytes.size(), decoded), "a page decodes");
  FUZZ_CHECK(decoded == text, "encoded text decodes back unchanged (never a look-alike)");
}

// The engine's EncodeText and DecodeText, with and without a signature.
void CheckEngineRoundTrip(int codePage, const std::u16string& text, bool withSignature) {
  unsigned char* bytes = nullptr;
  int length = 0;
  if (!EncodeText(text.c_str(), codePage, withSignature, bytes, length)) {
    FUZZ_CHECK(bytes == nullptr && length == 0, "a refused text gives no bytes");
    return;
  }
  const bool signed_ = withSignature && HasSignature(codePage);
  int page = codePage;
  bool signatureFound = false;
  std::u16string decoded = DecodeText(bytes, static_cast<unsigned>(length), page, kCodePageNone, signatureFound, false);
  FUZZ_CHECK(decoded == (signed_ ? u"\uFEFF" + text : text), "encoded text decodes back unchanged");
  if (signed_) {
    FUZZ_CHECK(signatureFound, "a written signature is found");
    page = kCodePageDetect;
    decoded = DecodeText(bytes, static_cast<unsigned>(length), page, kCodePageNone, signatureFound, true);
    FUZZ_CHECK(signatureFound && page == platform::ResolveCodePage(codePage), "a written signature is detected");
    FUZZ_CHECK(decoded == text, "a stripped signature leaves the text");
  }
  std::free(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::vector<int> pages = platform::EnumerateCodePages();
  pages.insert(pages.end(), {kCodePageAnsi, kCodePageDetect, kCodePageNone});
  const int codePage = pages[data[0] % pages.size()];
  const bool encodeFirst = data[1] & 1;
  const bool withSignature = data[1] & 2;
  const bool stripSignature = data[1] & 4;
  data += 2;
  size -= 2;

  std::u16string text;
  int page = codePage;
  if (encodeFirst) {
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      const char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
      if (unit != 0) text.push_back(unit);  // the engine's texts end at a zero
    }
  } else {
    bool signatureFound = false;
    text = DecodeText(size ? data : nullptr, static_cast<unsigned>(size), page, 1252, signatureFound, stripSignature);
    FUZZ_CHECK(text.find(u'\0') == std::u16string::npos, "a decoded text ends at its first zero");
    if (codePage != kCodePageDetect) FUZZ_CHECK(page == codePage, "a given code page stays");
  }
  if (page == kCodePageDetect || page == kCodePageNone) return 0;
  CheckPlatformRoundTrip(page, text);
  CheckEngineRoundTrip(page, text, withSignature);
  return 0;
}
