// The engine's numbered diagnostics as data: identifier, severity, argument order, text.
#pragma once

#include <span>

namespace tarvolex {

// The identifiers of the numbered diagnostics, named once here and used by name
// wherever a message is raised or checked; their texts follow in DiagnosticTable.cpp
// in this order. "Inline" variants name a token that has no declaration (an inline
// token) and so no location of its own.
enum DiagnosticId : int {
  kMsgReduceReduceNoPrec = 1,
  kMsgReduceReduceSamePrec = 2,
  kMsgReduceReduceGlr = 3,
  kMsgUnresolvedItem = 4,
  kMsgUnresolvedAlias = 5,
  kMsgNoStartRule = 6,
  kMsgUnreferencedRule = 7,
  kMsgUnreferencedToken = 8,
  kMsgRuleIsToken = 9,
  kMsgNameAlreadyToken = 10,
  kMsgAliasAlreadyToken = 11,
  kMsgPrecUndefined = 12,
  kMsgPrecInterchanged = 13,
  kMsgPrecWithoutLevel = 14,
  kMsgIdenticalProductions = 15,
  kMsgInvalidRange = 16,
  kMsgInvalidCharRange = 17,
  kMsgParsingError = 18,
  kMsgInvalidExpression = 19,
  kMsgUnexpectedToken = 20,
  kMsgExpectedTokens = 21,
  kMsgUnresolvedRule = 22,
  kMsgShiftReduceNoPrec = 23,
  kMsgShiftReduceGlr = 24,
  kMsgShiftReduceNoPrecInline = 25,
  kMsgShiftReduceGlrInline = 26,
  kMsgResolvedShift = 27,
  kMsgResolvedShiftInline = 28,
  kMsgResolvedReduce = 29,
  kMsgResolvedReduceInline = 30,
  kMsgResolvedReduceSamePrec = 31,
  kMsgResolvedReduceSamePrecInline = 32,
  kMsgResolvedShiftRightAssoc = 33,
  kMsgResolvedShiftRightAssocInline = 34,
  kMsgShiftReduceNonassoc = 35,
  kMsgUnrecognizedValue = 36,
  kMsgUnrecognizedPragma = 37,
  kMsgTokenExpressionError = 38,
  kMsgInvalidCharRangeParameter = 39,
  kMsgWrongValueCount = 40,
  kMsgValueAdjusted = 41,
  kMsgIdenticalRangeChars = 42,
  kMsgDefinitionExists = 43,
  kMsgInvalidMacroExpression = 44,
  kMsgUndefinedReference = 45,
  kMsgIllegalInlineToken = 46,
  kMsgTabInExpression = 47,
  kMsgMixedRangeCharTypes = 48,
  kMsgDotInGroup = 49,
  kMsgDotExcluded = 50,
  kMsgUndefinedCharSet = 51,
  kMsgUndefinedDefaultCharSet = 52,
  kMsgCharSetNotAssignable = 53,
  kMsgNotACharSetToken = 54,
  kMsgFirstId = kMsgReduceReduceNoPrec,
  kMsgLastId = kMsgNotACharSetToken,
};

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
