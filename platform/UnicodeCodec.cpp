#include "platform/UnicodeCodec.h"

namespace tarvolex::platform {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendCodePoint(char32_t codePoint, std::u16string& text) {
  if (codePoint < 0x10000) {
    text.push_back(static_cast<char16_t>(codePoint));
    return;
  }
  codePoint -= 0x10000;
  text.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
  text.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

}  // namespace

EncodeResult EncodeUtf8(std::u16string_view text, std::vector<unsigned char>& bytes) {
  bytes.reserve(bytes.size() + text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t codePoint = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      codePoint = 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      return {EncodeStatus::kNotRepresentable, i, text[i]};
    }
    if (codePoint < 0x80) {
      bytes.push_back(static_cast<unsigned char>(codePoint));
    } else if (codePoint < 0x800) {
      bytes.push_back(static_cast<unsigned char>(0xC0 | (codePoint >> 6)));
      bytes.push_back(static_cast<unsigned char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
      bytes.push_back(static_cast<unsigned char>(0xE0 | (codePoint >> 12)));
      bytes.push_back(static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F)));
      bytes.push_back(static_cast<unsigned char>(0x80 | (codePoint & 0x3F)));
    } else {
      bytes.push_back(static_cast<unsigned char>(0xF0 | (codePoint >> 18)));
      bytes.push_back(static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F)));
      bytes.push_back(static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F)));
      bytes.push_back(static_cast<unsigned char>(0x80 | (codePoint & 0x3F)));
    }
  }
  return {};
}

bool DecodeUtf8(const unsigned char* bytes, std::size_t length, std::u16string& text) {
  text.reserve(text.size() + length);
  bool wellFormed = true;
  std::size_t i = 0;
  while (i < length) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      text.push_back(lead);
      ++i;
      continue;
    }
    int continuations = 0;
    char32_t codePoint = 0;
    // The allowed range of the first continuation byte excludes overlong forms,
    // encoded surrogates and values above U+10FFFF.
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuations = 1;
      codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuations = 2;
      codePoint = lead & 0x0F;
      if (lead == 0xE0) lower = 0xA0;
      if (lead == 0xED) upper = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuations = 3;
      codePoint = lead & 0x07;
      if (lead == 0xF0) lower = 0x90;
      if (lead == 0xF4) upper = 0x8F;
    } else {
      text.push_back(kReplacementCharacter);
      wellFormed = false;
      ++i;
      continue;
    }
    std::size_t next = i + 1;
    int taken = 0;
    while (taken < continuations && next < length && bytes[next] >= lower && bytes[next] <= upper) {
      codePoint = (codePoint << 6) | (bytes[next] & 0x3F);
      lower = 0x80;
      upper = 0xBF;
      ++next;
      ++taken;
    }
    if (taken < continuations) {
      text.push_back(kReplacementCharacter);
      wellFormed = false;
    } else {
      AppendCodePoint(codePoint, text);
    }
    i = next;
  }
  return wellFormed;
}

void EncodeUtf16(std::u16string_view text, bool bigEndian, std::vector<unsigned char>& bytes) {
  bytes.reserve(bytes.size() + 2 * text.size());
  for (char16_t unit : text) {
    const auto low = static_cast<unsigned char>(unit & 0xFF);
    const auto high = static_cast<unsigned char>(unit >> 8);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
}

void DecodeUtf16(const unsigned char* bytes, std::size_t length, bool bigEndian, std::u16string& text) {
  const std::size_t count = length / 2;
  text.reserve(text.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char first = bytes[2 * i];
    const unsigned char second = bytes[2 * i + 1];
    text.push_back(bigEndian ? static_cast<char16_t>((first << 8) | second)
                             : static_cast<char16_t>((second << 8) | first));
  }
}

bool Utf16ToUtf8(std::u16string_view text, std::string& bytes) {
  std::vector<unsigned char> encoded;
  if (!EncodeUtf8(text, encoded).Ok()) return false;
  bytes.assign(encoded.begin(), encoded.end());
  return true;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string text;
  DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), text);
  return text;
}

}  // namespace tarvolex::platform
