// Saving a generated file: the encoding its kind asks for, line feeds as
// carriage return and line feed, and an atomic save, so a failed write keeps
// the file that was there. Reading one back for an update.
#pragma once

#include <string>

#include "engine/base/Export.h"
#include "engine/codegen/SourceFile.h"

namespace tarvolex {

// The code page a generated file of the kind is written in, and whether its
// signature goes first: C++ sources and headers UTF-8 with EF BB BF (g++
// reads it, and reading back detects it, so any script in user code
// survives); the CMake file UTF-8 without one; the other source code UTF-16
// little-endian with FF FE; project and solution files the ANSI code page
// (their templates carry their own signature bytes).
TARVOCORE_API void GetGeneratedFileEncoding(SourceFile::TYPE type, int& codePage, bool& withSignature);

// Writes the file's text under folder/name. False, with the reason in
// errorText and the old file untouched, when the text cannot be encoded or
// the save fails.
[[nodiscard]] TARVOCORE_API bool WriteGeneratedFile(const std::u16string& folder, const SourceFile& file,
                                                    std::u16string& errorText);

// Reads an existing generated file (the user's code in it) for an update. A
// signature or a UTF-16 guess decides the encoding; without either, bytes
// that are valid UTF-8 and not all ASCII are read as UTF-8 (an editor may
// have dropped the signature of a C++ source), anything else in the ANSI code
// page. False, with the system's message in errorText, when the file cannot be read.
[[nodiscard]] TARVOCORE_API bool ReadGeneratedFile(const std::u16string& path, std::u16string& text,
                                                   std::u16string& errorText);

}  // namespace tarvolex
