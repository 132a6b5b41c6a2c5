// The encoder of the template container (the decoder is the engine's
// LzwDecode, engine/codegen/LzwDecoder.h, which documents the layout).
#pragma once

#include <string>
#include <vector>

namespace tarvolex::lzwpack {

inline constexpr int kTemplateCodeWidth = 12;

// The container of the bytes: header (length, width) and the codes. An empty
// input gives the header alone.
std::vector<unsigned char> LzwEncode(const std::string& bytes, int width = kTemplateCodeWidth);

}  // namespace tarvolex::lzwpack
