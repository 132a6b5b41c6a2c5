/*
 * Holds a constant table that gives each diagnostic identifier its severity, its argument letters
 * and its printf-style text, and finds an entry by identifier without a search. The index is the
 * identifier minus kMsgFirstId, so the position of an entry matters. Compile-time checks guard
 * this: one compares the entry count, one the numbering, and one matches the argument letters
 * against the conversions in each text. A table edit that breaks one of them stops the build. At
 * run time the table is only read, through FindDiagnostic for one entry or DiagnosticTexts for the
 * whole.
 */
#include "engine/grammar/diagnostics/DiagnosticTable.h"

#include <iterator>

#include "engine/grammar/diagnostics/ErrMessage.h"

namespace tarvolex {

namespace {

// Fills the type column of an entry that has no fixed severity; kMsgParsingError is the one entry
// that uses it. Code that reads the type has to expect this value beside the ErrMessage constants.
constexpr int kNoType = -1;

// Texts are kept byte for byte as users and stored reports know them, misspellings,
// double blanks and trailing blanks included.
constexpr DiagnosticText kDiagnostics[] = {
    {kMsgReduceReduceNoPrec, ErrMessage::kWarning, "NLCnlc",
     u"Reduce-Reduce conflict on the rules \"%s\" ( line: %i, col: %i ) and \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level for one ( or both ) of rules is not set. The first rule ( it is defined first in grammar ) will be used to resolve conflict. "},
    {kMsgReduceReduceSamePrec, ErrMessage::kWarning, "NLCnlc",
     u"Reduce-Reduce conflict on the rules \"%s\" ( line: %i, col: %i ) and \"%s\" ( line: %i, col: %i ).\n"
     u"The prec levels for or both rules are equal. The first rule ( it is defined first in grammar ) will be used to resolve conflict. "},
    {kMsgReduceReduceGlr, ErrMessage::kInformation, "NLCnlc",
     u"Reduce-Reduce conflict on the rules \"%s\" ( line: %i, col: %i ) and \"%s\" ( line: %i, col: %i ).\n"
     u"GLR mode is enabled. Conflict will be  resolved at runtime."},
    {kMsgUnresolvedItem, ErrMessage::kError, "NLC",
     u"Unresolved production item \"%s\" ( line: %i, col: %i ). There must be a token or a rule declaration for it."},
    {kMsgUnresolvedAlias, ErrMessage::kError, "NLC",
     u"Unresolved token \"%s\" in production ( line: %i, col: %i ). There must be a token declaration."},
    {kMsgNoStartRule, ErrMessage::kError, "N",
     u"There is no start rule - the rule that corresponds to the grammar entry point \"%s\"."},
    {kMsgUnreferencedRule, ErrMessage::kError, "NLC",
     u"Unreferenced rule: \"%s\" ( line: %i, col: %i ). The rule is declared but never referenced in production."},
    {kMsgUnreferencedToken, ErrMessage::kWarning, "NLC",
     u"Unreferenced token: \"%s\" ( line: %i, col: %i ). The token is declared but never referenced in production."},
    {kMsgRuleIsToken, ErrMessage::kError, "NLC",
     u"Identifier conflict. The rule name \"%s\" ( line: %i, col: %i ) is used as a token identifier."},
    {kMsgNameAlreadyToken, ErrMessage::kError, "NLC",
     u"Identifier conflict. The name \"%s\" ( line: %i, col: %i ) is allready used as a token identifier."},
    {kMsgAliasAlreadyToken, ErrMessage::kError, "NLC",
     u"Identifier conflict. The name \"%s\" ( line: %i, col: %i ) is allready used as a token alias."},
    {kMsgPrecUndefined, ErrMessage::kError, "NLC",
     u"Undefined token \"%s\" ( line: %i, col: %i ) in production %%prec modifier."},
    {kMsgPrecInterchanged, ErrMessage::kError, "NLC",
     u"Undefined token \"%s\" ( line: %i, col: %i ) in production %%prec modifier.\n"
     u"Seems that you are accidentally interchanging token name and token alias."},
    {kMsgPrecWithoutLevel, ErrMessage::kWarning, "NLC",
     u"Token \"%s\" ( line: %i, col: %i ) with undefined precedence is used in the %%prec modifier.\n"
     u"The precedence of the rule will not be changed."},
    {kMsgIdenticalProductions, ErrMessage::kError, "NLC",
     u"Rule \"%s\" ( line: %i, col: %i ) has two ( or more ) identical productions."},
    {kMsgInvalidRange, ErrMessage::kError, "LC",
     u"Invalid range declaration in line: %i, col: %i.\n"
     u" The first number represents the lower limit and must be less ( or equal ) then the second number ( upper limit )."},
    {kMsgInvalidCharRange, ErrMessage::kError, "LC",
     u"Invalid char range declaration in line: %i, col: %i.\n"
     u" The first character must be less ( or equal ) then the second character."},
    {kMsgParsingError, kNoType, "",
     u"Parsing error."},
    {kMsgInvalidExpression, ErrMessage::kError, "NLC",
     u"Invalid expression for the token \"%s\" ( line: %i, col: %i )."},
    {kMsgUnexpectedToken, ErrMessage::kError, "LC",
     u"Unexpected ( invalid ) token ( line: %i, col: %i )."},
    {kMsgExpectedTokens, ErrMessage::kError, "LCN",
     u"Unexpected ( invalid ) token from position:  line: %i, col: %i. Expected token(s):  %s"},
    {kMsgUnresolvedRule, ErrMessage::kError, "NLC",
     u"Unresolved rule: \"%s\" ( line: %i, col: %i ). The rule can not be resolved ( presented ) through the set of tokens."},
    {kMsgShiftReduceNoPrec, ErrMessage::kWarning, "NLCnlc",
     u"Shift-Reduce conflict on the lookahead token \"%s\" ( line: %i, col: %i )\n"
     u"for reduce rule \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level for token and/or for rule is not set. The shift action will be used to resolve conflict. "},
    {kMsgShiftReduceGlr, ErrMessage::kInformation, "NLCnlc",
     u"Shift-Reduce conflict on the lookahead token \"%s\" ( line: %i, col: %i )\n"
     u"for reduce rule \"%s\" ( line: %i, col: %i ).\n"
     u"GLR mode is enabled. Conflict will be  resolved at runtime."},
    {kMsgShiftReduceNoPrecInline, ErrMessage::kWarning, "Nnlc",
     u"Shift-Reduce conflict on the lookahead token \"%s\" for reduce \n"
     u"rule \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level for token and/or for rule is not set. The shift action will be used to resolve conflict. "},
    {kMsgShiftReduceGlrInline, ErrMessage::kInformation, "Nnlc",
     u"Shift-Reduce conflict on the lookahead token \"%s\" for reduce \n"
     u"rule \"%s\" ( line: %i, col: %i ).\n"
     u"GLR mode is enabled. Conflict will be  resolved at runtime."},
    {kMsgResolvedShift, ErrMessage::kInformation, "NLCnlc",
     u"Resolved Shift-Reduce conflict on the lookahead token \"%s\" ( line: %i, col: %i )\n"
     u"for reduce rule \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level set for the token is higher then for the rule. The SHIFT action will take place. "},
    {kMsgResolvedShiftInline, ErrMessage::kInformation, "Nnlc",
     u"Resolved Shift-Reduce conflict on the lookahead token \"%s\" for reduce \n"
     u"rule \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level set for the token is higher then for the rule. The SHIFT action will take place. "},
    {kMsgResolvedReduce, ErrMessage::kInformation, "NLCnlc",
     u"Resolved Shift-Reduce conflict on the lookahead token \"%s\" ( line: %i, col: %i )\n"
     u"for reduce rule \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level set for the rule higher then for the token. The REDUCE action will take place."},
    {kMsgResolvedReduceInline, ErrMessage::kInformation, "Nnlc",
     u"Resolved Shift-Reduce conflict on the lookahead token \"%s\" for reduce \n"
     u"rule \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level set for the rule higher then for the token. The REDUCE action will take place."},
    {kMsgResolvedReduceSamePrec, ErrMessage::kInformation, "NLCnlc",
     u"Resolved Shift-Reduce conflict on the lookahead token \"%s\" ( line: %i, col: %i )\n"
     u"for the reduce rule \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level set for the rule is equal to the token prec level. The REDUCE action will take place."},
    {kMsgResolvedReduceSamePrecInline, ErrMessage::kInformation, "Nnlc",
     u"Resolved Shift-Reduce conflict on the lookahead token \"%s\" for the reduce \n"
     u"rule \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level set for the rule is equal to the token prec level. The REDUCE action will take place."},
    {kMsgResolvedShiftRightAssoc, ErrMessage::kInformation, "NLCnlc",
     u"Resolved Shift-Reduce conflict on the right assosiative lookahead token \"%s\" ( line: %i, col: %i )\n"
     u"for reduce rule \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level set for the rule is equal to the token prec level. The SHIFT action will take place."},
    {kMsgResolvedShiftRightAssocInline, ErrMessage::kInformation, "Nnlc",
     u"Resolved Shift-Reduce conflict on the right assosiative lookahead token \"%s\" for reduce \n"
     u"rule \"%s\" ( line: %i, col: %i ).\n"
     u"The prec level set for the rule is equal to the token prec level. The SHIFT action will take place."},
    {kMsgShiftReduceNonassoc, ErrMessage::kWarning, "NLCnlc",
     u"Shift-Reduce conflict on the lookahead token \"%s\" ( line: %i, col: %i ) for reduce rule \"%s\" ( line: %i, col: %i ).\n"
     u" The token marked as \"nonassoc\" has the prec level the same as reduce rule. The shift action will be used to resolve conflict. "},
    {kMsgUnrecognizedValue, ErrMessage::kError, "NLC",
     u"Unrecognized pragma parameter \"%s\" ( line: %i, col: %i )."},
    {kMsgUnrecognizedPragma, ErrMessage::kError, "NLC",
     u"Unrecognized pragma \"%s\" ( line: %i, col: %i )."},
    {kMsgTokenExpressionError, ErrMessage::kError, "LC",
     u"Error in token expression ( line: %i, col: %i )."},
    {kMsgInvalidCharRangeParameter, ErrMessage::kError, "LC",
     u"Invalid parameter in a char range declaration of a token expression ( line: %i, col: %i )."},
    {kMsgWrongValueCount, ErrMessage::kError, "NLC",
     u"Wrong number of paramaters in pragma declaration \"%s\" ( line: %i, col: %i )."},
    {kMsgValueAdjusted, ErrMessage::kWarning, "NLCn",
     u"Wrong pragma parameter value \"%s\" ( line: %i, col: %i ). The value will be set to \"%s\"."},
    {kMsgIdenticalRangeChars, ErrMessage::kWarning, "LC",
     u"Identical characters in a char range declaration of a token expression ( line: %i, col: %i )."},
    {kMsgDefinitionExists, ErrMessage::kError, "NLC",
     u"Name conflict. Macro with the name \"%s\" ( line: %i, col: %i ) allready exist."},
    {kMsgInvalidMacroExpression, ErrMessage::kError, "LC",
     u"Invalid expression in the macro declaration ( line: %i, col: %i )."},
    {kMsgUndefinedReference, ErrMessage::kError, "NLC",
     u"Undefined reference. The reference \"%s\" ( line: %i, col: %i ) was not defined or resolved. \n"
     u"Insure that definition with this name exist and fully resolved before it is used."},
    {kMsgIllegalInlineToken, ErrMessage::kError, "NLC",
     u"Illegal inline token declaration \"%s\" ( line: %i, col: %i ) or a reference to undeclared token found.\n"
     u"Use pragma \"intok\" to allow inline token declarations or explicitly declare token with this alias in \n"
     u"the \"tokens\" section."},
    {kMsgTabInExpression, ErrMessage::kInformation, "LC",
     u"Expression declaration at line: %i, col: %i contains tab character(s).\n"
     u"To avoid possible errors specify tab characters explicitly as '\\t'."},
    {kMsgMixedRangeCharTypes, ErrMessage::kWarning, "LC",
     u"The types of characters used in char range ( line: %i, col: %i ) differ.\n"
     u"To avoid errors it is recommended to use in a single char range only one\n"
     u"character type that should be or alpha or numeric or hexadecimal."},
    {kMsgDotInGroup, ErrMessage::kWarning, "LC",
     u"Logically incorrect token expression ( line: %i, col: %i ). Attempt to use \"dot\" that matches\n"
     u"any character in the character group with multiple characters. Example:  [a-z.]"},
    {kMsgDotExcluded, ErrMessage::kError, "LC",
     u"Logical error in token expression ( line: %i, col: %i ). Attempt to use \"dot\" that\n"
     u"matches any character to exclude characters in the group. Example:  [a-z^.]"},
    {kMsgUndefinedCharSet, ErrMessage::kError, "NLC",
     u"Undefined char set \"%s\" ( line: %i, col: %i ) is referenced in the token declaration."},
    {kMsgUndefinedDefaultCharSet, ErrMessage::kError, "NLC",
     u"Default char set token \"%s\" ( line: %i, col: %i ) referenced in pragma declaration is not defined in the %%tokens section."},
    {kMsgCharSetNotAssignable, ErrMessage::kWarning, "NLC",
     u"Cannot assign char set to the token \"%s\" ( line: %i, col: %i ). Token expression is not suitable.\n"
     u"Char set error correction for this token will be disabled."},
    {kMsgNotACharSetToken, ErrMessage::kError, "NLC",
     u"Token \"%s\" ( line: %i, col: %i ) can not be used as a char set token.\n"
     u"Char set token must describe a single char or a char range."},
};

// The count can be compared with the last identifier only because numbering starts at 1. If
// kMsgLastId is raised without a new table entry, the build fails here; otherwise FindDiagnostic
// would accept an identifier whose index lies past the end of the array.
static_assert(std::size(kDiagnostics) == kMsgLastId);

// Compares each identifier with the one its position calls for, which rules out gaps, duplicates
// and swapped entries. The count check above can't see these: two swapped entries leave the count
// the same but would give each identifier the other's text.
constexpr bool IdentifiersAreDense() {
  for (std::size_t i = 0; i < std::size(kDiagnostics); ++i) {
    // With kMsgFirstId at 1, index 0 must hold identifier 1 and index 4 identifier 5. The cast
    // keeps the size_t index from turning the sum unsigned.
    if (kDiagnostics[i].msgId != static_cast<int>(i) + kMsgFirstId) {
      return false;
    }
  }
  return true;
}
// A new entry therefore goes at the place its identifier gives it, not beside the texts it
// resembles.
static_assert(IdentifiersAreDense(), "the table is indexed by identifier - 1");

// Each conversion of a text needs an argument of its kind, and every argument is used.
constexpr bool ArgumentsMatchConversions(const DiagnosticText& entry) {
  // Moves along the letters in step with the conversions. N and n stand for a name and take %s;
  // the other letters stand for a number and take %i. In the table, L and C go with line and
  // column, and lowercase letters with the second name and position of a text that has two.
  // kMsgShiftReduceNoPrecInline has Nnlc because its text gives no position for the token.
  const char* argument = entry.arguments;
  for (const char16_t* c = entry.format; *c != 0; ++c) {
    if (*c != u'%') {
      continue;
    }
    // Steps from the percent sign to the conversion character. If a text ended in a lone percent
    // sign, this would be the terminating zero, which the tests below reject whether or not a
    // letter is left, so the loop can't run past the end of the text.
    ++c;
    // A doubled percent sign prints one and takes no argument. In the text of kMsgPrecUndefined,
    // %s, %i and %i use up N, L and C, and the %% before prec uses no letter.
    if (*c == u'%') {
      continue;
    }
    // There are more conversions than letters, so this one would have no argument to print.
    if (*argument == 0) {
      return false;
    }
    const bool isName = *argument == 'N' || *argument == 'n';
    // The first half pairs %s with name letters and anything else with number letters; the second
    // half narrows the conversions to %s and %i. So %d fails even beside a number letter, and so
    // does %5i, because the character right after the percent sign is a digit. L and C are both
    // numbers to this test, so swapping them in an entry still compiles: their order has to be
    // compared with the text by eye.
    if ((*c == u's') != isName || (*c != u's' && *c != u'i')) {
      return false;
    }
    ++argument;
  }
  // Letters left over mean an argument that the text doesn't print: NLC with a text that has a
  // single %s would stop at L and fail. An empty letter string passes with a text that has no
  // conversions, as in kMsgParsingError.
  return *argument == 0;
}

// Runs the check over the whole table as one constant expression, which static_assert needs, so
// the functions used here must stay constexpr.
constexpr bool AllArgumentsMatch() {
  for (const DiagnosticText& entry : kDiagnostics) {
    if (!ArgumentsMatchConversions(entry)) {
      return false;
    }
  }
  return true;
}
// Without this, a wrong pair of letter and conversion would show up only when that message is
// formatted.
static_assert(AllArgumentsMatch(), "argument letters must follow the conversions of each text");

}  // namespace

const DiagnosticText* FindDiagnostic(int msgId) {
  // Both bounds are valid identifiers. Zero, negative numbers and identifiers above the last give
  // null, so a caller that is not sure of its identifier has to test the result before using it.
  if (msgId < kMsgFirstId || msgId > kMsgLastId) {
    return nullptr;
  }
  // The pointer refers to static storage: it stays valid for the whole run, the caller doesn't own
  // it, and repeated calls with one identifier return the same address.
  return &kDiagnostics[msgId - kMsgFirstId];
}

// The span views the same static array and copies nothing. Entries come in identifier order, so
// element 0 belongs to kMsgFirstId.
std::span<const DiagnosticText> DiagnosticTexts() { return kDiagnostics; }

}  // namespace tarvolex
