// Texts of the user's and the grammar's that the C++ generator writes into
// generated sources: string literals, header names and comment lines. The
// sources are UTF-8, so every character that UTF-8 can hold stands as it is.
#pragma once

#include <string>

namespace tarvolex::cpp {

// The body of a C++ string literal (without the quotes) showing the text:
// backslash, quote, line breaks, tabs and other control characters escaped,
// "??" broken so no trigraph forms, and a lone surrogate written as the
// octal escapes of its three-byte form (a literal holds bytes, so nothing of
// a path is lost).
std::u16string CppStringContent(const std::u16string& text);

// The text on one "//" comment line: line breaks and other control
// characters shown as escapes, a lone surrogate as U+FFFD, and a backslash
// (or the trigraph "??/", which compilers with trigraphs read as one) at the
// end followed by a character so the comment does not join the next line.
std::u16string CppCommentText(const std::u16string& text);

// The token rows of Grammar::GetFormatedTokenImages4CPP with every lone
// surrogate (which only stands inside their literals) written as octal
// escapes, and every "??" of their literals broken as "?\?" so that no
// trigraph forms (a "??/" would escape the closing quote).
std::u16string EscapeTokenRowLiterals(const std::u16string& rows);

// Whether the path can stand between the quotes of an #include: no quote,
// line break or lone surrogate.
bool IsValidHeaderName(const std::u16string& path);

}  // namespace tarvolex::cpp
