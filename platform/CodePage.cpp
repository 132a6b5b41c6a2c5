#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

#include "platform/IconvCodec.h"
#include "platform/UnicodeCodec.h"

namespace tarvolex::platform {

// Builds the two directions of a single-byte table; a friend of SingleByteCodePage.
class SingleByteTableBuilder {
 public:
  static void Build(int codePage, const char* charset, SingleByteCodePage& table);
};

namespace {

enum class Family { kUtf16LittleEndian, kUtf16BigEndian, kUtf7, kUtf8, kSingleByte, kMultiByte };

struct PageEntry {
  int number;
  Family family;
  const char* charset;  // iconv's name; null for our own codecs
  int maxCharSize;
  const char* description;
  unsigned char leadBytes[4];  // up to two (first, last) ranges
};

// The supported pages, in the order they are offered. Pages whose undefined bytes we
// cannot complete as Windows does (857, 864, 869, ISO 8859-3/6/7/8) are left out, and so
// is Mac Roman, where glibc and Windows disagree on 0xDB.
constexpr PageEntry kPages[] = {
    {437, Family::kSingleByte, "CP437", 1, "OEM - United States", {}},
    {737, Family::kSingleByte, "CP737", 1, "OEM - Greek 437G", {}},
    {775, Family::kSingleByte, "CP775", 1, "OEM - Baltic", {}},
    {850, Family::kSingleByte, "CP850", 1, "OEM - Multilingual Latin I", {}},
    {852, Family::kSingleByte, "CP852", 1, "OEM - Latin II", {}},
    {855, Family::kSingleByte, "CP855", 1, "OEM - Cyrillic", {}},
    {858, Family::kSingleByte, "CP858", 1, "OEM - Multilingual Latin I + Euro", {}},
    {860, Family::kSingleByte, "CP860", 1, "OEM - Portuguese", {}},
    {861, Family::kSingleByte, "CP861", 1, "OEM - Icelandic", {}},
    {862, Family::kSingleByte, "CP862", 1, "OEM - Hebrew", {}},
    {863, Family::kSingleByte, "CP863", 1, "OEM - Canadian French", {}},
    {865, Family::kSingleByte, "CP865", 1, "OEM - Nordic", {}},
    {866, Family::kSingleByte, "CP866", 1, "OEM - Russian", {}},
    {874, Family::kSingleByte, "CP874", 1, "ANSI/OEM - Thai", {}},
    {932, Family::kMultiByte, "CP932", 2, "ANSI/OEM - Japanese Shift-JIS", {0x81, 0x9F, 0xE0, 0xFC}},
    {936, Family::kMultiByte, "CP936", 2, "ANSI/OEM - Simplified Chinese GBK", {0x81, 0xFE}},
    {949, Family::kMultiByte, "CP949", 2, "ANSI/OEM - Korean", {0x81, 0xFE}},
    {950, Family::kMultiByte, "CP950", 2, "ANSI/OEM - Traditional Chinese Big5", {0x81, 0xFE}},
    {1200, Family::kUtf16LittleEndian, nullptr, 2, "UNICODE UCS-2 LE", {}},
    {1201, Family::kUtf16BigEndian, nullptr, 2, "UNICODE UCS-2 BE", {}},
    {1250, Family::kSingleByte, "CP1250", 1, "ANSI - Central Europe", {}},
    {1251, Family::kSingleByte, "CP1251", 1, "ANSI - Cyrillic", {}},
    {1252, Family::kSingleByte, "CP1252", 1, "ANSI - Latin I", {}},
    {1253, Family::kSingleByte, "CP1253", 1, "ANSI - Greek", {}},
    {1254, Family::kSingleByte, "CP1254", 1, "ANSI - Turkish", {}},
    {1255, Family::kSingleByte, "CP1255", 1, "ANSI - Hebrew", {}},
    {1256, Family::kSingleByte, "CP1256", 1, "ANSI - Arabic", {}},
    {1257, Family::kSingleByte, "CP1257", 1, "ANSI - Baltic", {}},
    {1258, Family::kSingleByte, "CP1258", 1, "ANSI/OEM - Viet Nam", {}},
    {20866, Family::kSingleByte, "KOI8-R", 1, "Russian - KOI8", {}},
    {21866, Family::kSingleByte, "KOI8-U", 1, "Ukrainian - KOI8-U", {}},
    {28591, Family::kSingleByte, "ISO-8859-1", 1, "ISO 8859-1 Latin I", {}},
    {28592, Family::kSingleByte, "ISO-8859-2", 1, "ISO 8859-2 Central Europe", {}},
    {28594, Family::kSingleByte, "ISO-8859-4", 1, "ISO 8859-4 Baltic", {}},
    {28595, Family::kSingleByte, "ISO-8859-5", 1, "ISO 8859-5 Cyrillic", {}},
    {28599, Family::kSingleByte, "ISO-8859-9", 1, "ISO 8859-9 Latin 5", {}},
    {28603, Family::kSingleByte, "ISO-8859-13", 1, "ISO 8859-13 Latin 7", {}},
    {28605, Family::kSingleByte, "ISO-8859-15", 1, "ISO 8859-15 Latin 9", {}},
    {54936, Family::kMultiByte, "GB18030", 4, "GB18030 Simplified Chinese", {}},
    {65000, Family::kUtf7, "UTF-7", 5, "UTF-7", {}},
    {65001, Family::kUtf8, nullptr, 4, "UTF-8", {}},
};
constexpr std::size_t kPageCount = std::size(kPages);

// Note "Completed bytes": glibc leaves some bytes of the Windows pages undefined where
// Windows decodes them: bytes 0x80-0x9F become the C1 control of the same value (1252's
// 0x81, 0x8D, 0x8F, 0x90, 0x9D decode to U+0081 ...), and a few letters' places decode to
// private-use characters. The same characters encode back to those bytes, so a file read
// and written again keeps every byte.
struct CompletedByte {
  int codePage;
  unsigned char byte;
  char16_t unit;
};
constexpr CompletedByte kCompletedBytes[] = {
    {874, 0xDB, 0xF8C1}, {874, 0xDC, 0xF8C2}, {874, 0xDD, 0xF8C3}, {874, 0xDE, 0xF8C4},
    {874, 0xFC, 0xF8C5}, {874, 0xFD, 0xF8C6}, {874, 0xFE, 0xF8C7}, {874, 0xFF, 0xF8C8},
    {1253, 0xAA, 0xF8F9}, {1253, 0xD2, 0xF8FA}, {1253, 0xFF, 0xF8FB},
    {1255, 0xCA, 0x05BA}, {1255, 0xD9, 0xF88D}, {1255, 0xDA, 0xF88E}, {1255, 0xDB, 0xF88F},
    {1255, 0xDC, 0xF890}, {1255, 0xDD, 0xF891}, {1255, 0xDE, 0xF892}, {1255, 0xDF, 0xF893},
    {1255, 0xFB, 0xF894}, {1255, 0xFC, 0xF895}, {1255, 0xFF, 0xF896},
    {1257, 0xA1, 0xF8FC}, {1257, 0xA5, 0xF8FD},
};

std::atomic<int> g_ansiCodePage{1252};

const PageEntry* FindEntry(int codePage) {
  for (const PageEntry& entry : kPages)
    if (entry.number == codePage) return &entry;
  return nullptr;
}

std::size_t IndexOf(const PageEntry* entry) { return static_cast<std::size_t>(entry - kPages); }

struct SingleByteSlot {
  std::once_flag built;
  SingleByteCodePage table;
};

std::array<SingleByteSlot, kPageCount>& SingleByteSlots() {
  static std::array<SingleByteSlot, kPageCount> slots;
  return slots;
}

std::u16string AsciiToUtf16(const char* text) {
  std::u16string result;
  for (; *text; ++text) result.push_back(static_cast<unsigned char>(*text));
  return result;
}

// Note "One-way mappings": iconv maps some characters of the multi-byte pages one way
// only (932 writes U+00A5 as 5C, which reads back as the backslash; U+2014 as the bytes
// of U+2015 ...). Strict conversion refuses them: the bytes are decoded again and the
// first unit that does not come back is not representable.
EncodeResult CheckRoundTrip(const PageEntry& entry, std::u16string_view text, const std::vector<unsigned char>& bytes) {
  if (text.empty()) return {};
  std::u16string decoded;
  if (!detail::IconvDecode(entry.charset, bytes.data(), bytes.size(), decoded))
    return {EncodeStatus::kUnsupportedCodePage, 0, 0};
  const auto differ = std::mismatch(text.begin(), text.end(), decoded.begin(), decoded.end());
  if (differ.first == text.end() && differ.second == decoded.end()) return {};
  // Text longer than what came back cannot end equal, so the mismatch lies inside it;
  // text that came back with more after it fails at its last unit.
  const std::size_t offset =
      differ.first == text.end() ? text.size() - 1 : static_cast<std::size_t>(differ.first - text.begin());
  return {EncodeStatus::kNotRepresentable, offset, text[offset]};
}

}  // namespace

void SingleByteTableBuilder::Build(int codePage, const char* charset, SingleByteCodePage& table) {
  char16_t unit[256];
  bool defined[256];
  if (!detail::IconvDecodeEachByte(charset, unit, defined)) std::fill(std::begin(defined), std::end(defined), false);
  for (const CompletedByte& completed : kCompletedBytes) {
    if (completed.codePage == codePage && !defined[completed.byte]) {
      unit[completed.byte] = completed.unit;
      defined[completed.byte] = true;
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    if (defined[byte]) continue;
    if (byte >= 0x80 && byte <= 0x9F) {
      unit[byte] = static_cast<char16_t>(byte);
      defined[byte] = true;
    }
  }
  table.encode_.clear();
  for (int byte = 0; byte < 256; ++byte) {
    // A byte still undefined decodes as an invalid one and takes no character with it.
    table.decode_[byte] = defined[byte] ? unit[byte] : kReplacementCharacter;
    if (defined[byte]) table.encode_.emplace_back(unit[byte], static_cast<unsigned char>(byte));
  }
  std::stable_sort(table.encode_.begin(), table.encode_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  table.encode_.erase(std::unique(table.encode_.begin(), table.encode_.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      table.encode_.end());
}

bool SingleByteCodePage::Encode(char16_t unit, unsigned char& byte) const {
  const auto found = std::lower_bound(encode_.begin(), encode_.end(), unit,
                                      [](const auto& entry, char16_t value) { return entry.first < value; });
  if (found == encode_.end() || found->first != unit) return false;
  byte = found->second;
  return true;
}

const std::vector<int>& EnumerateCodePages() {
  static const std::vector<int> numbers = [] {
    std::vector<int> result;
    for (const PageEntry& entry : kPages) result.push_back(entry.number);
    return result;
  }();
  return numbers;
}

int GetAnsiCodePage() { return g_ansiCodePage.load(std::memory_order_relaxed); }

bool SetAnsiCodePage(int codePage) {
  const PageEntry* entry = FindEntry(codePage);
  if (!entry || entry->family == Family::kUtf16LittleEndian || entry->family == Family::kUtf16BigEndian ||
      entry->family == Family::kUtf7)
    return false;
  g_ansiCodePage.store(codePage, std::memory_order_relaxed);
  return true;
}

int ResolveCodePage(int codePage) { return codePage == kCodePageAnsi ? GetAnsiCodePage() : codePage; }

bool GetCodePageInfo(int codePage, CodePageInfo& info) {
  const PageEntry* entry = FindEntry(ResolveCodePage(codePage));
  if (!entry) return false;
  CodePageInfo result;
  result.maxCharSize = entry->maxCharSize;
  result.defaultChar[0] = '?';
  std::copy(std::begin(entry->leadBytes), std::end(entry->leadBytes), result.leadBytes);
  const bool unicode = entry->family != Family::kSingleByte && entry->family != Family::kMultiByte;
  result.unicodeDefaultChar = unicode ? kReplacementCharacter : u'?';
  result.codePage = entry->number;
  std::u16string number = AsciiToUtf16(std::to_string(entry->number).c_str());
  number.resize(std::max<std::size_t>(number.size(), 5), u' ');
  result.codePageName = number + u" (" + AsciiToUtf16(entry->description) + u")";
  info = std::move(result);
  return true;
}

const SingleByteCodePage* FindSingleByteCodePage(int codePage) {
  const PageEntry* entry = FindEntry(ResolveCodePage(codePage));
  if (!entry || entry->family != Family::kSingleByte) return nullptr;
  SingleByteSlot& slot = SingleByteSlots()[IndexOf(entry)];
  std::call_once(slot.built, [entry, &slot] { SingleByteTableBuilder::Build(entry->number, entry->charset, slot.table); });
  return &slot.table;
}

EncodeResult ConvertToCodePage(int codePage, std::u16string_view text, std::vector<unsigned char>& bytes) {
  bytes.clear();
  const PageEntry* entry = FindEntry(ResolveCodePage(codePage));
  if (!entry) return {EncodeStatus::kUnsupportedCodePage, 0, 0};
  EncodeResult result;
  switch (entry->family) {
    case Family::kUtf16LittleEndian:
    case Family::kUtf16BigEndian:
      EncodeUtf16(text, entry->family == Family::kUtf16BigEndian, bytes);
      return result;
    case Family::kUtf8:
      result = EncodeUtf8(text, bytes);
      break;
    case Family::kUtf7:
    case Family::kMultiByte:
      result = detail::IconvEncode(entry->charset, text, bytes);
      if (result.Ok()) {
        result = CheckRoundTrip(*entry, text, bytes);
      } else if (result.status == EncodeStatus::kNotRepresentable && result.failedOffset > 0) {
        // A unit before the one iconv refused may not come back either, and the first one counts.
        const std::u16string_view prefix = text.substr(0, result.failedOffset);
        std::vector<unsigned char> prefixBytes;
        if (detail::IconvEncode(entry->charset, prefix, prefixBytes).Ok()) {
          const EncodeResult earlier = CheckRoundTrip(*entry, prefix, prefixBytes);
          if (!earlier.Ok()) result = earlier;
        }
      }
      break;
    case Family::kSingleByte: {
      const SingleByteCodePage* table = FindSingleByteCodePage(entry->number);
      bytes.resize(text.size());
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (!table->Encode(text[i], bytes[i])) {
          result = {EncodeStatus::kNotRepresentable, i, text[i]};
          break;
        }
      }
      break;
    }
  }
  if (!result.Ok()) bytes.clear();
  return result;
}

bool ConvertFromCodePage(int codePage, const unsigned char* bytes, std::size_t length, std::u16string& text) {
  text.clear();
  const PageEntry* entry = FindEntry(ResolveCodePage(codePage));
  if (!entry) return false;
  if (!bytes) length = 0;
  switch (entry->family) {
    case Family::kUtf16LittleEndian:
    case Family::kUtf16BigEndian:
      DecodeUtf16(bytes, length, entry->family == Family::kUtf16BigEndian, text);
      return true;
    case Family::kUtf8:
      DecodeUtf8(bytes, length, text);
      return true;
    case Family::kUtf7:
    case Family::kMultiByte:
      return detail::IconvDecode(entry->charset, bytes, length, text);
    case Family::kSingleByte: {
      const SingleByteCodePage* table = FindSingleByteCodePage(entry->number);
      text.resize(length);
      for (std::size_t i = 0; i < length; ++i) text[i] = table->Decode(bytes[i]);
      return true;
    }
  }
  return false;
}

}  // namespace tarvolex::platform
