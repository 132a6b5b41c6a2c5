// Whole text files in a code page: ReadTextFile, WriteTextFile, WriteTextFileSimple.
//
// Compiled into the engine and into the environment alike. Nothing here throws: a
// failure is a false result with the system's message (cut to 1,023 characters) or our
// own reason in the error text.
#pragma once

#include <string>

#include "engine/base/Export.h"

namespace tarvolex {

// Encodes the zero-terminated text (EncodeText) and saves it under the path. The text is
// encoded first: when that fails (code page -2, a character the page lacks) the file is
// not touched and the reason goes to errorText. The save writes a temporary file in the
// same folder and renames it over the path, so a failed write keeps the old content. On
// success the encoded bytes (malloc, the caller frees them) and their length are handed
// out; on failure bytes is null and length 0.
TARVOCORE_API bool WriteTextFile(const std::u16string& path, const char16_t* text, std::u16string& errorText, int codePage,
                   bool withSignature, unsigned char*& bytes, int& length);

// WriteTextFile without keeping the encoded bytes.
TARVOCORE_API bool WriteTextFileSimple(const std::u16string& path, const char16_t* text, std::u16string& errorText, int codePage,
                         bool withSignature);

// Reads the whole file and decodes it (DecodeText with the code page, -1 detecting, the
// fallback page, the signature flag and the strip choice). A zero-length file gives an
// empty text and leaves codePage and signatureFound as they were. A file that cannot be
// opened, sized or read gives false with the system's message, and text, codePage and
// signatureFound stay untouched. When both raw outputs are given they receive the file's
// bytes (malloc, the caller frees them; null and 0 for an empty file or a failure).
TARVOCORE_API bool ReadTextFile(const std::u16string& path, std::u16string& text, std::u16string& errorText, int& codePage,
                  int fallbackCodePage, bool& signatureFound, bool stripSignature, unsigned char** rawBytes = nullptr,
                  int* rawLength = nullptr);

}  // namespace tarvolex
