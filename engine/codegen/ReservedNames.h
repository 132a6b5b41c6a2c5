// Names a parser class cannot take in a target language: the language's
// keywords, and the names the generated sources declare or use beside the
// class (the run-time's classes, the test program's own names and the library
// names it calls), with which the sources would not compile.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace tarvolex::codegen {

struct ReservedNames {
  const char16_t* language;  // as the refusal names it
  std::span<const char16_t* const> names;
  bool ignoreCase;  // Visual Basic reads names without regard to case
  // The longest identifier the language's compilers take; 0 for no limit.
  size_t identifierLimit;
};

extern const ReservedNames kCppReservedNames;
extern const ReservedNames kCSharpReservedNames;
extern const ReservedNames kJavaReservedNames;
extern const ReservedNames kVisualBasicReservedNames;

bool IsReservedName(const ReservedNames& reserved, const std::u16string& name);

// Why the name is refused: "The parser class name "<name>" cannot be used in
// <language>: ...".
std::u16string ReservedClassNameError(const ReservedNames& reserved, const std::u16string& name);

// Why an identifier the generated code would hold is too long: "The name
// "<start>..." is longer than <language> allows (<limit> characters) ...".
std::u16string TooLongNameError(const ReservedNames& reserved, const std::u16string& name);

}  // namespace tarvolex::codegen
