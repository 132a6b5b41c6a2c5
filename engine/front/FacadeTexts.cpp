/*
 * Composes the texts that describe why a test parse stopped. An error stop picks its format by the
 * error kind, the recoverability and whether the expected list is empty, fills in line and column,
 * and appends the laid-out list. A token conflict stop joins its candidates on one line instead.
 * Token names arrive as ready strings, and nothing is kept between calls.
 */
#include "engine/front/FacadeTexts.h"

#include "engine/base/Format.h"
#include "engine/grammar/model/TokenDeclaration.h"
#include "engine/kernel/ParserBase.h"

namespace tarvolex::facade_text {

namespace {

constexpr char16_t kRecoverableExpected[] =
    u"Recoverable error detected while parsing ( Line: %i,  Col: %i ). Expected lookaheads are: \n";
constexpr char16_t kUnrecoverableExpected[] =
    u"Unrecoverable error detected while parsing ( Line: %i,  Col: %i ). Expected lookaheads are: \n";
constexpr char16_t kRecoverableUnknown[] =
    u"Recoverable error detected while parsing.\nInvalid ( or incomplete ) sequence of tokens starting from "
    u"position  Line: %i,  Col: %i .";
constexpr char16_t kUnrecoverableUnknown[] =
    u"Unrecoverable error detected while parsing.\nInvalid ( or incomplete ) sequence of tokens starting from "
    u"position  Line: %i,  Col: %i .";
constexpr char16_t kTokenConflictErrorText[] =
    u"Unrecoverable token conflict detected while parsing. From position line: %i,  col: %i  lexer can produce "
    u"the following tokens: \n";
constexpr char16_t kTextTokenErrorText[] =
    u"Unrecoverable error detected while parsing at position  Line: %i,  Col: %i.  %%text token started from this "
    u"position\ncan not be completed. Reason: valid sequence of tokens that suppose to follow the %%text token can "
    u"not be detected.";
constexpr char16_t kRecoveryNote[] = u"In recovery process %i character(s) will be threated as an error.";
constexpr char16_t kTokenConflictStop[] =
    u"Parsing stopped on token conflict. Text starting from line: %i,  col: %i produces the following tokens: \n";
// Appended as it stands, not passed through FormatText, so its percent sign is single, unlike the
// doubled one in kTextTokenErrorText.
constexpr char16_t kTryLr1[] =
    u".\nTry to enable LR(1) algorithm to eliminate conflict ( algorithm can be set in the %pragma section ).";

// Each format takes exactly two integers, line then column, since the caller passes nothing else;
// a new format must keep to that. The two flags count only for kinds other than token conflict and
// text token: kind 0, recoverable, with no expected tokens gives kRecoverableUnknown.
const char16_t* ErrorStopFormat(int kind, bool recoverable, bool expectedKnown) {
  switch (kind) {
    case kTokenConflictError:
      return kTokenConflictErrorText;
    case kTextTokenError:
      return kTextTokenErrorText;
    default:
      if (expectedKnown) return recoverable ? kRecoverableExpected : kUnrecoverableExpected;
      return recoverable ? kRecoverableUnknown : kUnrecoverableUnknown;
  }
}

}  // namespace

std::u16string TokenListName(const TokenDeclaration& token) {
  if (token.IsInline()) return u"'" + static_cast<const std::u16string&>(token.Alias()) + u"'";
  return token.Name();
}

std::u16string ErrorStopText(int kind, bool recoverable, int line, int column,
                             const std::vector<std::u16string>& expected) {
  // An empty list is what selects the texts that do not announce expected lookaheads.
  return FormatText(ErrorStopFormat(kind, recoverable, !expected.empty()), line, column) + LayOutTokenList(expected);
}

std::u16string RecoveryNoteText(int length) { return FormatText(kRecoveryNote, length); }

std::u16string TokenConflictStopText(int line, int column, const std::vector<std::u16string>& candidates, bool lalr) {
  std::u16string text = FormatText(kTokenConflictStop, line, column);
  for (size_t i = 0; i < candidates.size(); ++i) {
    // Candidates A and B become "A, B"; a single one gets no separator.
    if (i > 0) text += u", ";
    text += candidates[i];
  }
  if (lalr) text += kTryLr1;
  return text;
}

}  // namespace tarvolex::facade_text
