// The texts the facade composes for the environment: test-parse stops, the
// recovery note, token-conflict notices and code-page warnings.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Export.h"
#include "engine/grammar/diagnostics/TokenList.h"

namespace tarvolex {

class TokenDeclaration;

namespace facade_text {

inline constexpr char16_t kBreakpointStop[] = u"Parsing stopped on the breakpoint.";
inline constexpr char16_t kMultipleTokensWarning[] =
    u"While parsing test file conflicting tokens encountered that may result in errors.\n"
    u"Enable appropriate pragmas to resolve.";
inline constexpr char16_t kMultipleTokensAfterError[] =
    u"Parsing error may be caused by conflicting tokens.\n"
    u"Try to tune appropriate pragma parameters to resolve conflicts.";
inline constexpr char16_t kIncompatibleCharacters[] =
    u"Incompatible character(s) in token declaration.\n"
    u"Character(s) does not comply with current project encoding.";
inline constexpr char16_t kMissingSignature[] =
    u"Optional Unicode signature ( Byte Order Mask ) seem to be missing in the expressions of defined tokens.\n"
    u"This may result in parsing error if the test Unicode file contains this signature in the first bytes.\n"
    u"Note, that Tarvolex IDE handles this by default but the target parser must take care about this explicitly.";

// How a list shows a token: an inline token by its alias in single quotes,
// any other by its name.
TARVOCORE_API std::u16string TokenListName(const TokenDeclaration& token);

// The names joined by ", ", broken into lines as the engine's messages do.
using tarvolex::LayOutTokenList;

// The message of an error stop: the first line by the error kind (0 syntax,
// 1 token conflict, 2 %text token), the recoverability and whether expected
// tokens are known, then the laid-out list of the expected tokens.
TARVOCORE_API std::u16string ErrorStopText(int kind, bool recoverable, int line, int column,
                                           const std::vector<std::u16string>& expected);

// The note after a recoverable error stop on how much text recovery skips.
TARVOCORE_API std::u16string RecoveryNoteText(int length);

// The message of a stop on a token conflict: the candidates joined by ", " on
// one line, and for an LALR(1) grammar the hint to try LR(1).
TARVOCORE_API std::u16string TokenConflictStopText(int line, int column, const std::vector<std::u16string>& candidates,
                                                   bool lalr);

}  // namespace facade_text
}  // namespace tarvolex
