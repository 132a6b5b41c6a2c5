/*
 * Turns the text of one hive into a tree of keys and back. The reader cuts the text into lines and
 * puts a LineCursor over each; a header line selects the current key, and the value lines below it
 * go into that key until the next header. The writer walks the tree depth first and builds the
 * full path of a key in one shared string. Reader and writer must agree on the escapes: what
 * AppendQuoted writes, ReadQuoted has to accept.
 */
#include "platform/RegistryFormat.h"

#include "platform/UnicodeCodec.h"

#include <optional>

namespace tarvolex::platform {
namespace {

// Starts with ';', so the reader passes over it as a comment; the format number is not checked.
constexpr std::string_view kFileHeader = "; Tarvolex registry hive, format 1 (UTF-8)\n";
constexpr char kHexDigits[] = "0123456789abcdef";

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Does no checking of its own: a surrogate passed here would give bytes that DecodeUtf8At refuses,
// so AppendQuoted escapes unpaired ones first. U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and 0xE9 &
// 0x3F is 0x29.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendUnicodeEscape(std::string& out, char16_t unit) {
  out += "\\u";
  // Highest digit first and four digits in any case, because ReadQuoted takes exactly four: 0x1F
  // gives 001f.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(unit >> shift) & 0xF];
}

void AppendQuoted(std::string& out, std::u16string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    switch (c) {
      case u'"': out += "\\\""; continue;
      case u'\\': out += "\\\\"; continue;
      case u'\n': out += "\\n"; continue;
      case u'\r': out += "\\r"; continue;
      case u'\t': out += "\\t"; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      AppendUnicodeEscape(out, c);
    } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Joins a pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. The extra step of i below keeps the low half from being written again.
      AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      // An unpaired surrogate has no UTF-8 form, so its raw unit is kept as an escape.
      AppendUnicodeEscape(out, c);
    } else {
      AppendUtf8(out, c);
    }
  }
  out += '"';
}

// The reverse of the pairing in AppendQuoted: 0x1F600 less 0x10000 is 0xF600, whose upper bits
// 0x3D give D83D and whose lower ten bits 0x200 give DE00.
void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
  } else {
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  }
}

// Decodes one strict UTF-8 sequence at `pos` (no overlong forms, no encoded
// surrogates, nothing above U+10FFFF); advances `pos` on success.
std::optional<char32_t> DecodeUtf8At(std::string_view bytes, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length;
  char32_t code;
  // Bounds for the second byte only. The lead bytes E0 and F0 raise the lower bound to shut out
  // overlong forms (E0 80 80), ED lowers the upper one to shut out surrogates, and F4 lowers it to
  // stop at U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 could only begin overlong forms of ASCII, so the range starts at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return std::nullopt;
  }
  if (bytes.size() - pos < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char next = byte(pos + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  pos += length;
  return code;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A cursor over one line of the file.
class LineCursor {
 public:
  explicit LineCursor(std::string_view line) : line_(line) {}

  void SkipBlanks() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ == line_.size();
  }
  // Leaves the cursor at the next non-blank character when the token does not match, so a caller
  // can try several tokens in turn.
  bool Accept(std::string_view token) {
    SkipBlanks();
    if (line_.substr(pos_).substr(0, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }

  // After a failure the cursor stays somewhere inside the line; callers give up on the line rather
  // than try another reading.
  std::optional<std::u16string> ReadQuoted() {
    if (!Accept("\"")) return std::nullopt;
    std::u16string text;
    while (pos_ < line_.size()) {
      char c = line_[pos_];
      if (c == '"') {
        ++pos_;
        return text;
      }
      if (c != '\\') {
        std::optional<char32_t> code = DecodeUtf8At(line_, pos_);
        if (!code) return std::nullopt;
        AppendUtf16(text, *code);
        continue;
      }
      // A backslash as the last character has nothing to escape.
      if (++pos_ == line_.size()) return std::nullopt;
      switch (line_[pos_++]) {
        case '"': text += u'"'; break;
        case '\\': text += u'\\'; break;
        case 'n': text += u'\n'; break;
        case 'r': text += u'\r'; break;
        case 't': text += u'\t'; break;
        case 'u': {
          if (line_.size() - pos_ < 4) return std::nullopt;
          char16_t unit = 0;
          for (int i = 0; i < 4; ++i) {
            int digit = HexValue(line_[pos_++]);
            if (digit < 0) return std::nullopt;
            unit = static_cast<char16_t>((unit << 4) | digit);
          }
          // Appended without looking at its neighbours, so an unpaired surrogate comes back as it
          // was written.
          text += unit;
          break;
        }
        default: return std::nullopt;
      }
    }
    return std::nullopt;  // no closing quote
  }

  std::optional<std::uint32_t> ReadDword() {
    SkipBlanks();
    std::uint32_t value = 0;
    int digits = 0;
    for (int digit; pos_ < line_.size() && (digit = HexValue(line_[pos_])) >= 0; ++pos_) {
      // Counts digits, not magnitude: 000000001 is refused although its value would fit.
      if (++digits > 8) return std::nullopt;
      value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    if (digits == 0) return std::nullopt;
    return value;
  }

  // Blanks may stand around the commas but not between the two digits of a byte. After a comma
  // another byte must follow, so "01," fails.
  std::optional<std::vector<std::uint8_t>> ReadHexBytes() {
    std::vector<std::uint8_t> bytes;
    if (AtEnd()) return bytes;
    do {
      SkipBlanks();
      if (line_.size() - pos_ < 2) return std::nullopt;
      int high = HexValue(line_[pos_]), low = HexValue(line_[pos_ + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
      pos_ += 2;
    } while (Accept(","));
    return bytes;
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

std::optional<RegistryValue> ParseValueLine(LineCursor& cursor) {
  std::optional<std::u16string> name = cursor.ReadQuoted();
  if (!name || !cursor.Accept("=")) return std::nullopt;
  std::optional<RegistryValue> value;
  if (cursor.Accept("sz:")) {
    if (std::optional<std::u16string> text = cursor.ReadQuoted()) value = RegistryValue::String(*name, *text);
  } else if (cursor.Accept("dword:")) {
    if (std::optional<std::uint32_t> number = cursor.ReadDword()) value = RegistryValue::Dword(*name, *number);
  } else if (cursor.Accept("hex:")) {
    if (auto bytes = cursor.ReadHexBytes()) value = RegistryValue::Binary(*name, std::move(*bytes));
  }
  // Catches an unknown type, a failed reading and leftover text alike: dword:12g4 reads 0x12 and
  // then fails here on the g.
  if (!value || !cursor.AtEnd()) return std::nullopt;
  return value;
}

void FormatValue(std::string& out, const RegistryValue& value) {
  AppendQuoted(out, value.name);
  switch (value.type) {
    case RegistryValueType::String:
      out += "=sz:";
      AppendQuoted(out, value.text);
      break;
    case RegistryValueType::Dword:
      out += "=dword:";
      for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(value.dword >> shift) & 0xF];
      break;
    case RegistryValueType::Binary:
      out += "=hex:";
      for (std::size_t i = 0; i < value.bytes.size(); ++i) {
        if (i > 0) out += ',';
        out += kHexDigits[value.bytes[i] >> 4];
        out += kHexDigits[value.bytes[i] & 0xF];
      }
      break;
  }
  out += '\n';
}

void FormatKey(std::string& out, const RegistryKeyNode& key, std::u16string& path, bool isRoot) {
  // A root without values gets no header, so an empty hive is written as the file header alone.
  if (!key.Values().empty() || (key.Subkeys().empty() && !isRoot)) {
    out += '[';
    AppendQuoted(out, path);
    out += "]\n";
    for (const RegistryValue& value : key.Values()) FormatValue(out, value);
  }
  for (const auto& [folded, subkey] : key.Subkeys()) {
    std::size_t length = path.size();
    // No separator below the root, whose path is empty; otherwise paths would begin with a
    // backslash.
    if (!isRoot) path += u'\\';
    path += subkey->Name();
    FormatKey(out, *subkey, path, false);
    // Cuts the path back so that the next sibling starts from the same parent.
    path.resize(length);
  }
}

}  // namespace

RegistryParseResult ParseRegistryText(std::string_view text) {
  RegistryParseResult result;
  // Without this a byte-order mark would hide the first token, and the first line would be skipped
  // as damaged.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  RegistryKeyNode* current = nullptr;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its LF; npos + 1 would wrap to 0, remove nothing and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    LineCursor cursor(line);
    if (cursor.AtEnd() || cursor.Accept(";") || cursor.Accept("#")) continue;
    if (cursor.Accept("[")) {
      std::optional<std::u16string> path = cursor.ReadQuoted();
      if (path && cursor.Accept("]") && cursor.AtEnd()) {
        current = &result.root.Create(SplitRegistryPath(*path));
      } else {
        // Forgetting the key keeps the following values from landing in the previous one.
        current = nullptr;
        result.skippedLines.push_back(lineNumber);
      }
      continue;
    }
    std::optional<RegistryValue> value = ParseValueLine(cursor);
    // A null key also covers value lines that come before the first header.
    if (current == nullptr || !value || current->FindValue(value->name) != nullptr) {
      result.skippedLines.push_back(lineNumber);
      continue;
    }
    current->SetValue(std::move(*value));
  }
  return result;
}

std::string FormatRegistryText(const RegistryKeyNode& root) {
  std::string out(kFileHeader);
  std::u16string path;
  FormatKey(out, root, path, true);
  return out;
}

std::u16string DecodeUtf8Lossy(std::string_view bytes) { return Utf8ToUtf16(bytes); }

}  // namespace tarvolex::platform
