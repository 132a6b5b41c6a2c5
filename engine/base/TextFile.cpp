/*
 * Moves whole text files between disk and UTF-16 strings, leaving code-page work to EncodeText and
 * DecodeText and disk access to the platform layer. Both directions first turn the path into
 * UTF-8, then stop at the first step that fails and report it through SetErrorText, which bounds
 * the message. Writing encodes everything in memory before the disk is touched; reading loads
 * everything before it decodes. No state is kept between calls.
 */
#include "engine/base/TextFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/CodePages.h"
#include "platform/File.h"
#include "platform/UnicodeCodec.h"

namespace tarvolex {
namespace {

constexpr std::size_t kMaxErrorTextLength = 1023;

// Cut to the limit without leaving half of a surrogate pair at the end.
void SetErrorText(std::u16string& errorText, std::u16string text) {
  if (text.size() > kMaxErrorTextLength) {
    std::size_t cut = kMaxErrorTextLength;
    // A high surrogate as the last kept unit would lose its partner. With a pair at indexes 1022
    // and 1023 the cut moves from 1023 to 1022, so both halves go.
    if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
    text.resize(cut);
  }
  errorText = std::move(text);
}

void SetSystemErrorText(std::u16string& errorText, const std::string& message) {
  SetErrorText(errorText, platform::Utf8ToUtf16(message));
}

bool NativePath(const std::u16string& path, std::string& native, std::u16string& errorText) {
  if (platform::Utf16ToUtf8(path, native)) return true;
  SetErrorText(errorText, u"The path contains a character that cannot be used in a file name.");
  return false;
}

}  // namespace

bool WriteTextFile(const std::u16string& path, const char16_t* text, std::u16string& errorText, int codePage,
                   bool withSignature, unsigned char*& bytes, int& length) {
  bytes = nullptr;
  length = 0;
  std::string native;
  if (!NativePath(path, native, errorText)) return false;
  unsigned char* encoded = nullptr;
  int encodedLength = 0;
  std::u16string reason;
  if (!EncodeText(text, codePage, withSignature, encoded, encodedLength, &reason)) {
    SetErrorText(errorText, std::move(reason));
    return false;
  }
  std::string message;
  if (!platform::WriteFileAtomically(native, encoded, static_cast<std::size_t>(encodedLength), message)) {
    std::free(encoded);
    SetSystemErrorText(errorText, message);
    return false;
  }
  // Ownership passes to the caller only once the save has succeeded; the failing path above frees
  // the buffer itself and leaves bytes null.
  bytes = encoded;
  length = encodedLength;
  return true;
}

bool WriteTextFileSimple(const std::u16string& path, const char16_t* text, std::u16string& errorText, int codePage,
                         bool withSignature) {
  unsigned char* bytes = nullptr;
  int length = 0;
  const bool written = WriteTextFile(path, text, errorText, codePage, withSignature, bytes, length);
  // After a failed write bytes is null, which free accepts.
  std::free(bytes);
  return written;
}

bool ReadTextFile(const std::u16string& path, std::u16string& text, std::u16string& errorText, int& codePage,
                  int fallbackCodePage, bool& signatureFound, bool stripSignature, unsigned char** rawBytes,
                  int* rawLength) {
  // Giving only one of the two raw outputs counts as giving neither, and that one is not written.
  const bool keepRaw = rawBytes && rawLength;
  if (keepRaw) {
    *rawBytes = nullptr;
    *rawLength = 0;
  }
  std::string native;
  if (!NativePath(path, native, errorText)) return false;
  std::vector<unsigned char> content;
  std::string message;
  if (!platform::ReadWholeFile(native, content, message)) {
    SetSystemErrorText(errorText, message);
    return false;
  }
  if (content.empty()) {
    text.clear();
    return true;
  }
  // The raw copy is made before decoding, so running out of memory returns while text, codePage
  // and signatureFound still hold the caller's values.
  unsigned char* raw = nullptr;
  if (keepRaw) {
    raw = static_cast<unsigned char*>(std::malloc(content.size()));
    if (!raw) {
      SetSystemErrorText(errorText, platform::SystemErrorText(ENOMEM));
      return false;
    }
    std::memcpy(raw, content.data(), content.size());
  }
  text = DecodeText(content.data(), static_cast<unsigned>(content.size()), codePage, fallbackCodePage, signatureFound,
                    stripSignature);
  if (keepRaw) {
    *rawBytes = raw;
    *rawLength = static_cast<int>(content.size());
  }
  return true;
}

}  // namespace tarvolex
