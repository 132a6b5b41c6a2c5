#include "platform/IconvCodec.h"

#include <iconv.h>

#include <cerrno>

namespace tarvolex::platform::detail {
namespace {

// UTF-16 in a fixed byte order, so no byte-order mark is read or written.
constexpr const char* kWideCharset = "UTF-16LE";

class Descriptor {
 public:
  Descriptor(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Descriptor() {
    if (Valid()) iconv_close(handle_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return handle_; }
  void Reset() const { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t handle_;
};

// Converts into a growing output; returns iconv's errno (0 at success). On return the
// input pointer and count tell how far the input was consumed.
int ConvertChunk(const Descriptor& cd, char** in, std::size_t* inLeft, std::vector<unsigned char>& out) {
  for (;;) {
    const std::size_t used = out.size();
    const std::size_t room = (inLeft && *inLeft ? *inLeft : 0) * 4 + 32;
    out.resize(used + room);
    char* outPtr = reinterpret_cast<char*>(out.data() + used);
    std::size_t outLeft = room;
    const std::size_t result = iconv(cd.Get(), in, inLeft, &outPtr, &outLeft);
    const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
    out.resize(used + (room - outLeft));
    if (error != E2BIG) return error;
  }
}

void AppendWideBytes(const std::vector<unsigned char>& wide, std::u16string& text) {
  for (std::size_t i = 0; i + 1 < wide.size(); i += 2)
    text.push_back(static_cast<char16_t>(wide[i] | (wide[i + 1] << 8)));
}

}  // namespace

EncodeResult IconvEncode(const char* charset, std::u16string_view text, std::vector<unsigned char>& bytes) {
  Descriptor cd(charset, kWideCharset);
  if (!cd.Valid()) return {EncodeStatus::kUnsupportedCodePage, 0, 0};
  std::vector<unsigned char> wide;
  wide.reserve(text.size() * 2);
  for (char16_t unit : text) {
    wide.push_back(static_cast<unsigned char>(unit & 0xFF));
    wide.push_back(static_cast<unsigned char>(unit >> 8));
  }
  char* in = reinterpret_cast<char*>(wide.data());
  std::size_t inLeft = wide.size();
  std::vector<unsigned char> out;
  int error = inLeft ? ConvertChunk(cd, &in, &inLeft, out) : 0;
  if (error == 0) error = ConvertChunk(cd, nullptr, nullptr, out);  // closes UTF-7 runs
  if (error != 0) {
    // EILSEQ: a unit the charset lacks; EINVAL: a high surrogate at the very end.
    std::size_t offset = (wide.size() - inLeft) / 2;
    if (offset >= text.size()) offset = text.empty() ? 0 : text.size() - 1;
    return {EncodeStatus::kNotRepresentable, offset, text.empty() ? char16_t{0} : text[offset]};
  }
  bytes.insert(bytes.end(), out.begin(), out.end());
  return {};
}

bool IconvDecode(const char* charset, const unsigned char* bytes, std::size_t length, std::u16string& text) {
  Descriptor cd(kWideCharset, charset);
  if (!cd.Valid()) return false;
  char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
  std::size_t inLeft = length;
  std::vector<unsigned char> wide;
  while (inLeft > 0) {
    const int error = ConvertChunk(cd, &in, &inLeft, wide);
    if (error == 0) break;
    AppendWideBytes(wide, text);
    wide.clear();
    text.push_back(kReplacementCharacter);
    if (error == EILSEQ && inLeft > 0) {
      ++in;
      --inLeft;
      cd.Reset();
    } else {
      // EINVAL: the input ends inside a sequence; what is left belongs to it.
      inLeft = 0;
      cd.Reset();
    }
  }
  ConvertChunk(cd, nullptr, nullptr, wide);
  AppendWideBytes(wide, text);
  return true;
}

bool IconvDecodeEachByte(const char* charset, char16_t (&unit)[256], bool (&defined)[256]) {
  Descriptor cd(kWideCharset, charset);
  if (!cd.Valid()) return false;
  for (int byte = 0; byte < 256; ++byte) {
    char input = static_cast<char>(byte);
    char* in = &input;
    std::size_t inLeft = 1;
    std::vector<unsigned char> wide;
    const int error = ConvertChunk(cd, &in, &inLeft, wide);
    // Some charsets hold a base letter back to combine it with a following mark.
    const int flushError = error == 0 ? ConvertChunk(cd, nullptr, nullptr, wide) : error;
    cd.Reset();
    defined[byte] = flushError == 0 && wide.size() == 2;
    unit[byte] = defined[byte] ? static_cast<char16_t>(wide[0] | (wide[1] << 8)) : char16_t{0};
  }
  return true;
}

}  // namespace tarvolex::platform::detail
