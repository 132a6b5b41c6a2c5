// The engine's numbered diagnostics as data: identifier, severity, argument order, text.
#pragma once

#include <span>

namespace tarvolex {

// One numbered diagnostic.
//
// `type` is the severity the raising code uses (0 information, 1 warning, 2 error,
// -1 for an identifier that nothing raises). `format` is a printf-style text over
// "%s" (a name), "%i" (an int) and "%%" (one percent sign). `arguments` names the
// values for the conversions in order, one letter each: N name 1, L line 1, C column
// 1 (name 1 and its location), n name 2, l line 2, c column 2 (name 2 and its
// location).
struct DiagnosticText {
  int msgId;
  int type;
  const char* arguments;
  const char16_t* format;
};

// The diagnostic with that identifier, or null outside 1 to 54.
const DiagnosticText* FindDiagnostic(int msgId);

// All diagnostics in identifier order, 1 to 54.
std::span<const DiagnosticText> DiagnosticTexts();

}  // namespace tarvolex
