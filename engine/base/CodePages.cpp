/*
 * Converts between UTF-16 text and the bytes of a code page, and recognises the signatures that
 * mark an encoding. EncodeText builds a malloc block with an optional signature, while
 * EncodeToByteChars maps unit by unit into an array of the caller's. DecodeText goes the other
 * way; asked to detect, it tries the signatures, then the position of the first zero byte, then
 * the fallback page, and reports its choice through codePage. UTF-7 takes a path of its own in
 * both directions, because its signature cannot be handled as separate bytes.
 */
#include "engine/base/CodePages.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/UnicodeCodec.h"

namespace tarvolex {
namespace {

constexpr unsigned char kSignatureUtf16LittleEndian[] = {0xFF, 0xFE};
constexpr unsigned char kSignatureUtf16BigEndian[] = {0xFE, 0xFF};
constexpr unsigned char kSignatureUtf8[] = {0xEF, 0xBB, 0xBF};
// DetectSignature compares only the first three of these bytes and checks the fourth against a set
// of values.
constexpr unsigned char kSignatureUtf7[] = {0x2B, 0x2F, 0x76, 0x38};
constexpr char16_t kByteOrderMark = u'\uFEFF';

// Note "UTF-7 signature": in UTF-7 the signature is U+FEFF in base64 ("+/v8"), and its
// last character carries the top bits of the character after it ("+/v9OLQ-" is U+FEFF
// then U+4E2D). So the signature is never cut off or glued on as bytes: U+FEFF is encoded
// with the text as one stream, and decoding converts the whole stream and then drops a
// leading U+FEFF.

bool StartsWith(const unsigned char* bytes, int length, const unsigned char* prefix, int prefixLength) {
  // The length test comes first so that memcmp never reads beyond a short input.
  return length >= prefixLength && std::memcmp(bytes, prefix, static_cast<std::size_t>(prefixLength)) == 0;
}

// Widens each char by itself, which is right only for ASCII, such as the digits passed in here.
std::u16string Ascii(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

// Always gives four digits, highest first: 0xE9 becomes "00E9". Bits above the low 16 are ignored,
// which suits a single UTF-16 unit.
std::u16string Hex4(unsigned value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text;
  for (int shift = 12; shift >= 0; shift -= 4) text.push_back(kDigits[(value >> shift) & 0xF]);
  return text;
}

std::u16string EncodeFailureText(const platform::EncodeResult& result, int codePage) {
  const std::u16string page = Ascii(std::to_string(codePage));
  // This status is answered first because it concerns no particular character; the message below
  // needs a failed unit and offset.
  if (result.status == platform::EncodeStatus::kUnsupportedCodePage)
    return u"The code page " + page + u" is not supported.";
  return u"The character U+" + Hex4(result.failedUnit) + u" at offset " + Ascii(std::to_string(result.failedOffset)) +
         u" cannot be encoded in code page " + page + u".";
}

void CutAtZero(std::u16string& text) {
  const std::size_t zero = text.find(u'\0');
  if (zero != std::u16string::npos) text.resize(zero);
}

}  // namespace

// Relies on characters below U+0100 having a zero high byte. "A" is 41 00 in little-endian order,
// with the zero at odd offset 1, and 00 41 in big-endian order, with the zero at offset 0. The
// first zero decides, and bytes without one give no guess.
int GuessUtf16ByteOrder(const unsigned char* bytes, int length) {
  if (!bytes) return kCodePageNone;
  for (int i = 0; i < length; ++i)
    if (bytes[i] == 0) return (i % 2) ? kCodePageUtf16LittleEndian : kCodePageUtf16BigEndian;
  return kCodePageNone;
}

bool DetectSignature(const unsigned char* bytes, int length, int codePage, int& signatureLength) {
  if (!bytes) return false;
  int found = 0;
  switch (codePage) {
    case kCodePageUtf16LittleEndian:
      found = StartsWith(bytes, length, kSignatureUtf16LittleEndian, 2) ? 2 : 0;
      break;
    case kCodePageUtf16BigEndian:
      found = StartsWith(bytes, length, kSignatureUtf16BigEndian, 2) ? 2 : 0;
      break;
    case kCodePageUtf8:
      found = StartsWith(bytes, length, kSignatureUtf8, 3) ? 3 : 0;
      break;
    // Three base64 digits hold 18 bits, two more than U+FEFF needs. The last digit is therefore
    // binary 1111xx, a value from 60 to 63, with the two low bits taken from what follows.
    case kCodePageUtf7:
      // The fourth character carries the top bits of the next character: 8, 9, + or /.
      if (length >= 4 && StartsWith(bytes, length, kSignatureUtf7, 3) &&
          (bytes[3] == 0x38 || bytes[3] == 0x39 || bytes[3] == 0x2B || bytes[3] == 0x2F))
        found = 4;
      break;
    default:
      break;
  }
  // signatureLength keeps its old value when nothing is found, so callers must set it beforehand
  // or test the result.
  if (found) signatureLength = found;
  return found != 0;
}

void SwapByteOrder(char16_t* units, int count) {
  if (!units) return;
  // The shifts are done in int and the cast drops the excess: 0x4E2D gives 0x4E2D00 | 0x4E, cut to
  // 0x2D4E. Swapping twice restores the text.
  for (int i = 0; i < count; ++i) units[i] = static_cast<char16_t>((units[i] << 8) | (units[i] >> 8));
}

// A null out only asks whether the text fits. Otherwise out needs room for count units, since each
// input unit gives exactly one.
bool EncodeToByteChars(const char16_t* text, int count, int codePage, char16_t* out) {
  if (!text || count <= 0) return false;
  if (codePage == kCodePageNone || codePage == kCodePageDetect || codePage == kCodePageUtf7 || codePage == kCodePageUtf8)
    return false;
  if (codePage == kCodePageUtf16LittleEndian || codePage == kCodePageUtf16BigEndian) {
    if (out) {
      // memmove allows out to overlap text, and the swap is then done on the copy in out.
      std::memmove(out, text, static_cast<std::size_t>(count) * sizeof(char16_t));
      if (codePage == kCodePageUtf16BigEndian) SwapByteOrder(out, count);
    }
    return true;
  }
  platform::CodePageInfo info;
  if (!platform::GetCodePageInfo(codePage, info) || info.maxCharSize > 1) return false;
  const platform::SingleByteCodePage* table = platform::FindSingleByteCodePage(codePage);
  if (!table) return false;
  bool representable = true;
  for (int i = 0; i < count; ++i) {
    unsigned char byte = ' ';
    // A character the page lacks becomes a space and the loop goes on, so out is filled to its
    // full length even when the result is false.
    if (!table->Encode(text[i], byte)) {
      representable = false;
      byte = ' ';
    }
    // The byte is sign-extended: 0x41 is stored as 0x0041, but 0xE9 as 0xFFE9. Code that compares
    // these units with plain byte values has to allow for that.
    if (out) out[i] = static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(byte)));
  }
  return representable;
}

// The text ends at its first zero unit, and null counts as empty. On success the caller owns the
// malloc block and must free it; on failure bytes is null, length is 0 and the reason, if asked
// for, is set.
bool EncodeText(const char16_t* text, int codePage, bool withSignature, unsigned char*& bytes, int& length,
                std::u16string* failureReason) {
  bytes = nullptr;
  length = 0;
  if (codePage == kCodePageNone) {
    if (failureReason) *failureReason = u"No code page is set for the text.";
    return false;
  }
  const std::u16string_view view = text ? std::u16string_view(text) : std::u16string_view();
  std::vector<unsigned char> encoded;
  platform::EncodeResult result;
  if (codePage == kCodePageUtf7 && withSignature) {
    // See the note "UTF-7 signature".
    std::u16string marked = std::u16string(1, kByteOrderMark) + std::u16string(view);
    result = platform::ConvertToCodePage(codePage, marked, encoded);
    // The added mark shifts every offset by one: a character at offset 3 of the text fails at 4 in
    // the marked string. The guard keeps an offset of 0 from wrapping.
    if (result.failedOffset > 0) --result.failedOffset;
  } else {
    result = platform::ConvertToCodePage(codePage, view, encoded);
  }
  if (!result.Ok()) {
    if (failureReason) *failureReason = EncodeFailureText(result, codePage);
    return false;
  }
  const unsigned char* signature = nullptr;
  std::size_t signatureLength = 0;
  if (withSignature) {
    // UTF-7 falls to the default because its mark is already part of the encoded bytes.
    switch (codePage) {
      case kCodePageUtf16LittleEndian: signature = kSignatureUtf16LittleEndian; signatureLength = 2; break;
      case kCodePageUtf16BigEndian: signature = kSignatureUtf16BigEndian; signatureLength = 2; break;
      case kCodePageUtf8: signature = kSignatureUtf8; signatureLength = 3; break;
      default: break;
    }
  }
  const std::size_t total = signatureLength + encoded.size();
  // The size is returned as an int, so a larger total could not be reported.
  if (total > static_cast<std::size_t>(INT_MAX)) {
    if (failureReason) *failureReason = u"The text is too large to be encoded.";
    return false;
  }
  // malloc(0) may return null, which would look like a lack of memory. An empty text thus gives a
  // one-byte block with length 0.
  auto* buffer = static_cast<unsigned char*>(std::malloc(total ? total : 1));
  if (!buffer) {
    if (failureReason) *failureReason = u"Not enough memory to encode the text.";
    return false;
  }
  if (signatureLength) std::memcpy(buffer, signature, signatureLength);
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!encoded.empty()) std::memcpy(buffer + signatureLength, encoded.data(), encoded.size());
  bytes = buffer;
  length = static_cast<int>(total);
  return true;
}

// codePage is changed only when it asks for detection. It then receives the page used, or
// kCodePageNone with an empty result when no signature, zero byte or fallback settles it.
std::u16string DecodeText(const unsigned char* bytes, unsigned length, int& codePage, int fallbackCodePage,
                          bool& signatureFound, bool stripSignature) {
  std::u16string result;
  signatureFound = false;
  if (!bytes) length = 0;
  // The detection functions take an int, so only their search is capped; the conversions still get
  // the full length.
  const int searchLength = length > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(length);

  // The bytes to skip when the page's signature is there: its length when stripping.
  auto skipSignature = [&](int page) -> unsigned {
    int signatureLength = 0;
    if (!DetectSignature(bytes, searchLength, page, signatureLength)) return 0;
    // Set even when the signature is to stay in the text, so the caller learns of it either way.
    signatureFound = true;
    return stripSignature ? static_cast<unsigned>(signatureLength) : 0;
  };
  auto asUtf16 = [&](unsigned skip, bool bigEndian) {
    // The subtraction cannot wrap: skip is nonzero only after a signature matched, which proves
    // that at least that many bytes exist.
    platform::DecodeUtf16(bytes + skip, length - skip, bigEndian, result);
  };
  auto convert = [&](int page, unsigned skip) {
    platform::ConvertFromCodePage(page, bytes + skip, length - skip, result);
  };
  // See the note "UTF-7 signature".
  auto convertUtf7 = [&] {
    const bool strip = skipSignature(kCodePageUtf7) != 0;
    convert(kCodePageUtf7, 0);
    // The mark is removed after decoding, as a unit, because its last byte also holds bits of the
    // next character.
    if (strip && !result.empty() && result.front() == kByteOrderMark) result.erase(0, 1);
  };

  switch (codePage) {
    case kCodePageUtf16LittleEndian:
      asUtf16(skipSignature(codePage), false);
      break;
    case kCodePageUtf16BigEndian:
      asUtf16(skipSignature(codePage), true);
      break;
    case kCodePageUtf8:
      convert(codePage, skipSignature(codePage));
      break;
    case kCodePageUtf7:
      convertUtf7();
      break;
    case kCodePageNone:
      break;
    case kCodePageDetect: {
      int signatureLength = 0;
      // The probes only choose the page; skipSignature then looks again, which is what sets
      // signatureFound and applies stripSignature.
      if (DetectSignature(bytes, searchLength, kCodePageUtf16LittleEndian, signatureLength)) {
        codePage = kCodePageUtf16LittleEndian;
        asUtf16(skipSignature(codePage), false);
      } else if (DetectSignature(bytes, searchLength, kCodePageUtf16BigEndian, signatureLength)) {
        codePage = kCodePageUtf16BigEndian;
        asUtf16(skipSignature(codePage), true);
      } else if (DetectSignature(bytes, searchLength, kCodePageUtf8, signatureLength)) {
        codePage = kCodePageUtf8;
        convert(codePage, skipSignature(codePage));
      } else if (DetectSignature(bytes, searchLength, kCodePageUtf7, signatureLength)) {
        codePage = kCodePageUtf7;
        convertUtf7();
      } else {
        // Without a zero byte this stores kCodePageNone, which stays in place unless a fallback
        // replaces it.
        codePage = GuessUtf16ByteOrder(bytes, searchLength);
        if (codePage == kCodePageUtf16LittleEndian) {
          asUtf16(0, false);
        } else if (codePage == kCodePageUtf16BigEndian) {
          asUtf16(0, true);
        } else if (fallbackCodePage != kCodePageNone) {
          codePage = fallbackCodePage;
          // Nothing is skipped here, since the known signatures were already ruled out above.
          convert(fallbackCodePage, 0);
        }
      }
      break;
    }
    default:
      convert(codePage, 0);
      break;
  }
  // Runs for every page and after any mark is gone, so a decoded zero ends the text even if more
  // bytes follow it.
  CutAtZero(result);
  return result;
}

int GetSystemAnsiCodePage() { return platform::GetAnsiCodePage(); }

}  // namespace tarvolex
