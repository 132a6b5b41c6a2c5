// Texts and fields of ErrMessage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/grammar/diagnostics/DiagnosticTable.h"
#include "engine/grammar/diagnostics/ErrMessage.h"

namespace tarvolex {
namespace {

// Pins the texts, severities, fields, equality and ownership of diagnostic messages. A golden
// table gives the severity and full text for identifiers 1 to 54, and the first test formats each
// with the same two names and locations and looks it up in the diagnostic table. The constructor
// test builds on that result: it compares each shorter constructor with the one that takes every
// field. The other tests cover special characters, identifiers outside the table, the default
// message, equality, and the conflict record, which has one owner and moves with its message.
static_assert(!std::is_copy_constructible_v<ErrMessage> && !std::is_copy_assignable_v<ErrMessage>,
              "a copy would share the conflict record");
// Messages cannot be copied, so a growing vector has to move them. If a move could throw half way,
// the standard would leave the vector's contents unspecified.
static_assert(std::is_nothrow_move_constructible_v<ErrMessage>);

// The two names and the two locations share no value, so a text that mixes up first and second
// cannot match its golden row.
const std::u16string kName1 = u"Alpha";
const std::u16string kName2 = u"Beta";
const ItemCoord kCoord0(5, 11, 12, 3);
const ItemCoord kCoord1(7, 21, 22, 4);

// One row of the golden table. The type is the severity expected in the diagnostic table's entry,
// not one passed to a message: 2 is an error, and identifier 18 alone has -1.
struct GoldenText {
  int msgId;
  int type;
  const char16_t* text;
};

// Every text as a user sees it with name 1 "Alpha" at line 11, column 12 and name 2
// "Beta" at line 21, column 22. By number on purpose: the table pins the documented
// identifiers that the kMsg names stand for.
const GoldenText kGoldenTexts[] = {
    {1, 1,
     u"Reduce-Reduce conflict on the rules \"Alpha\" ( line: 11, col: 12 ) and \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level for one ( or both ) of rules is not set. The first rule ( it is defined first in grammar ) will be used to resolve conflict. "},
    {2, 1,
     u"Reduce-Reduce conflict on the rules \"Alpha\" ( line: 11, col: 12 ) and \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec levels for or both rules are equal. The first rule ( it is defined first in grammar ) will be used to resolve conflict. "},
    {3, 0,
     u"Reduce-Reduce conflict on the rules \"Alpha\" ( line: 11, col: 12 ) and \"Beta\" ( line: 21, col: 22 ).\n"
     u"GLR mode is enabled. Conflict will be  resolved at runtime."},
    {4, 2,
     u"Unresolved production item \"Alpha\" ( line: 11, col: 12 ). There must be a token or a rule declaration for it."},
    {5, 2,
     u"Unresolved token \"Alpha\" in production ( line: 11, col: 12 ). There must be a token declaration."},
    {6, 2,
     u"There is no start rule - the rule that corresponds to the grammar entry point \"Alpha\"."},
    {7, 2,
     u"Unreferenced rule: \"Alpha\" ( line: 11, col: 12 ). The rule is declared but never referenced in production."},
    {8, 1,
     u"Unreferenced token: \"Alpha\" ( line: 11, col: 12 ). The token is declared but never referenced in production."},
    {9, 2,
     u"Identifier conflict. The rule name \"Alpha\" ( line: 11, col: 12 ) is used as a token identifier."},
    {10, 2,
     u"Identifier conflict. The name \"Alpha\" ( line: 11, col: 12 ) is allready used as a token identifier."},
    {11, 2,
     u"Identifier conflict. The name \"Alpha\" ( line: 11, col: 12 ) is allready used as a token alias."},
    {12, 2,
     u"Undefined token \"Alpha\" ( line: 11, col: 12 ) in production %prec modifier."},
    {13, 2,
     u"Undefined token \"Alpha\" ( line: 11, col: 12 ) in production %prec modifier.\n"
     u"Seems that you are accidentally interchanging token name and token alias."},
    {14, 1,
     u"Token \"Alpha\" ( line: 11, col: 12 ) with undefined precedence is used in the %prec modifier.\n"
     u"The precedence of the rule will not be changed."},
    {15, 2,
     u"Rule \"Alpha\" ( line: 11, col: 12 ) has two ( or more ) identical productions."},
    {16, 2,
     u"Invalid range declaration in line: 11, col: 12.\n"
     u" The first number represents the lower limit and must be less ( or equal ) then the second number ( upper limit )."},
    {17, 2,
     u"Invalid char range declaration in line: 11, col: 12.\n"
     u" The first character must be less ( or equal ) then the second character."},
    {18, -1,
     u"Parsing error."},
    {19, 2,
     u"Invalid expression for the token \"Alpha\" ( line: 11, col: 12 )."},
    {20, 2,
     u"Unexpected ( invalid ) token ( line: 11, col: 12 )."},
    {21, 2,
     u"Unexpected ( invalid ) token from position:  line: 11, col: 12. Expected token(s):  Alpha"},
    {22, 2,
     u"Unresolved rule: \"Alpha\" ( line: 11, col: 12 ). The rule can not be resolved ( presented ) through the set of tokens."},
    {23, 1,
     u"Shift-Reduce conflict on the lookahead token \"Alpha\" ( line: 11, col: 12 )\n"
     u"for reduce rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level for token and/or for rule is not set. The shift action will be used to resolve conflict. "},
    {24, 0,
     u"Shift-Reduce conflict on the lookahead token \"Alpha\" ( line: 11, col: 12 )\n"
     u"for reduce rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"GLR mode is enabled. Conflict will be  resolved at runtime."},
    {25, 1,
     u"Shift-Reduce conflict on the lookahead token \"Alpha\" for reduce \n"
     u"rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level for token and/or for rule is not set. The shift action will be used to resolve conflict. "},
    {26, 0,
     u"Shift-Reduce conflict on the lookahead token \"Alpha\" for reduce \n"
     u"rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"GLR mode is enabled. Conflict will be  resolved at runtime."},
    {27, 0,
     u"Resolved Shift-Reduce conflict on the lookahead token \"Alpha\" ( line: 11, col: 12 )\n"
     u"for reduce rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level set for the token is higher then for the rule. The SHIFT action will take place. "},
    {28, 0,
     u"Resolved Shift-Reduce conflict on the lookahead token \"Alpha\" for reduce \n"
     u"rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level set for the token is higher then for the rule. The SHIFT action will take place. "},
    {29, 0,
     u"Resolved Shift-Reduce conflict on the lookahead token \"Alpha\" ( line: 11, col: 12 )\n"
     u"for reduce rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level set for the rule higher then for the token. The REDUCE action will take place."},
    {30, 0,
     u"Resolved Shift-Reduce conflict on the lookahead token \"Alpha\" for reduce \n"
     u"rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level set for the rule higher then for the token. The REDUCE action will take place."},
    {31, 0,
     u"Resolved Shift-Reduce conflict on the lookahead token \"Alpha\" ( line: 11, col: 12 )\n"
     u"for the reduce rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level set for the rule is equal to the token prec level. The REDUCE action will take place."},
    {32, 0,
     u"Resolved Shift-Reduce conflict on the lookahead token \"Alpha\" for the reduce \n"
     u"rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level set for the rule is equal to the token prec level. The REDUCE action will take place."},
    {33, 0,
     u"Resolved Shift-Reduce conflict on the right assosiative lookahead token \"Alpha\" ( line: 11, col: 12 )\n"
     u"for reduce rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level set for the rule is equal to the token prec level. The SHIFT action will take place."},
    {34, 0,
     u"Resolved Shift-Reduce conflict on the right assosiative lookahead token \"Alpha\" for reduce \n"
     u"rule \"Beta\" ( line: 21, col: 22 ).\n"
     u"The prec level set for the rule is equal to the token prec level. The SHIFT action will take place."},
    {35, 1,
     u"Shift-Reduce conflict on the lookahead token \"Alpha\" ( line: 11, col: 12 ) for reduce rule \"Beta\" ( line: 21, col: 22 ).\n"
     u" The token marked as \"nonassoc\" has the prec level the same as reduce rule. The shift action will be used to resolve conflict. "},
    {36, 2,
     u"Unrecognized pragma parameter \"Alpha\" ( line: 11, col: 12 )."},
    {37, 2,
     u"Unrecognized pragma \"Alpha\" ( line: 11, col: 12 )."},
    {38, 2,
     u"Error in token expression ( line: 11, col: 12 )."},
    {39, 2,
     u"Invalid parameter in a char range declaration of a token expression ( line: 11, col: 12 )."},
    {40, 2,
     u"Wrong number of paramaters in pragma declaration \"Alpha\" ( line: 11, col: 12 )."},
    {41, 1,
     u"Wrong pragma parameter value \"Alpha\" ( line: 11, col: 12 ). The value will be set to \"Beta\"."},
    {42, 1,
     u"Identical characters in a char range declaration of a token expression ( line: 11, col: 12 )."},
    {43, 2,
     u"Name conflict. Macro with the name \"Alpha\" ( line: 11, col: 12 ) allready exist."},
    {44, 2,
     u"Invalid expression in the macro declaration ( line: 11, col: 12 )."},
    {45, 2,
     u"Undefined reference. The reference \"Alpha\" ( line: 11, col: 12 ) was not defined or resolved. \n"
     u"Insure that definition with this name exist and fully resolved before it is used."},
    {46, 2,
     u"Illegal inline token declaration \"Alpha\" ( line: 11, col: 12 ) or a reference to undeclared token found.\n"
     u"Use pragma \"intok\" to allow inline token declarations or explicitly declare token with this alias in \n"
     u"the \"tokens\" section."},
    {47, 0,
     u"Expression declaration at line: 11, col: 12 contains tab character(s).\n"
     u"To avoid possible errors specify tab characters explicitly as '\\t'."},
    {48, 1,
     u"The types of characters used in char range ( line: 11, col: 12 ) differ.\n"
     u"To avoid errors it is recommended to use in a single char range only one\n"
     u"character type that should be or alpha or numeric or hexadecimal."},
    {49, 1,
     u"Logically incorrect token expression ( line: 11, col: 12 ). Attempt to use \"dot\" that matches\n"
     u"any character in the character group with multiple characters. Example:  [a-z.]"},
    {50, 2,
     u"Logical error in token expression ( line: 11, col: 12 ). Attempt to use \"dot\" that\n"
     u"matches any character to exclude characters in the group. Example:  [a-z^.]"},
    {51, 2,
     u"Undefined char set \"Alpha\" ( line: 11, col: 12 ) is referenced in the token declaration."},
    {52, 2,
     u"Default char set token \"Alpha\" ( line: 11, col: 12 ) referenced in pragma declaration is not defined in the %tokens section."},
    {53, 1,
     u"Cannot assign char set to the token \"Alpha\" ( line: 11, col: 12 ). Token expression is not suitable.\n"
     u"Char set error correction for this token will be disabled."},
    {54, 2,
     u"Token \"Alpha\" ( line: 11, col: 12 ) can not be used as a char set token.\n"
     u"Char set token must describe a single char or a char range."},
};

TEST(ErrMessageTest, EveryIdentifierFormatsItsTextAndSeverity) {
  // The loop below runs over the golden rows, so an entry added to the diagnostic table without a
  // golden row would go unchecked. Fixing both sizes at 54 makes such an addition fail here until
  // its row is written and both numbers are raised.
  ASSERT_EQ(std::size(kGoldenTexts), 54u);
  ASSERT_EQ(DiagnosticTexts().size(), 54u);
  for (const GoldenText& golden : kGoldenTexts) {
    // Adds the identifier to each failure in this turn of the loop, since the checks below do not
    // print it themselves.
    SCOPED_TRACE(golden.msgId);
    // Each message gets type 2, even where the row says 0, 1 or -1, so the text must follow from
    // the identifier and not from the type passed in. Both names and both locations are passed
    // each time as well, and a text that needs fewer has to leave the rest out: identifier 18
    // prints none of them.
    const ErrMessage message(2, golden.msgId, kName1, kCoord0, kName2, kCoord1);
    EXPECT_EQ(message.GetText(), std::u16string(golden.text));
    const DiagnosticText* entry = FindDiagnostic(golden.msgId);
    // Asserted and not just expected, because the next two lines dereference the entry.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->msgId, golden.msgId);
    EXPECT_EQ(entry->type, golden.type);
  }
}

TEST(ErrMessageTest, AwkwardCharactersSurviveFormatting) {
  // This text holds a literal percent sign, which a printf-style formatter would take for the
  // start of a conversion. The two searches together ask for "%prec" with a single sign: the first
  // fails if the sign is lost, the second if an escaped "%%" comes through unchanged.
  const ErrMessage prec(2, 12, kName1, kCoord0);
  EXPECT_NE(prec.GetText().find(u" in production %prec modifier."), std::u16string::npos);
  EXPECT_EQ(prec.GetText().find(u"%%"), std::u16string::npos);

  const std::u16string tab = ErrMessage(0, kMsgTabInExpression, kCoord0).GetText();
  // The ending is spelled one character at a time to show that a backslash and the letter t are
  // wanted, five characters in all with the quotes and the full stop. The next check makes sure
  // that no real tab took their place anywhere in the text.
  EXPECT_EQ(tab.substr(tab.size() - 5), std::u16string({u'\'', u'\\', u't', u'\'', u'.'}));
  EXPECT_EQ(tab.find(u'\t'), std::u16string::npos);

  // This text prints the location before the name, while the constructor takes the name first. The
  // formatter must therefore pick values by what they are and not by the order of the arguments.
  EXPECT_EQ(ErrMessage(2, kMsgExpectedTokens, kName1, kCoord0).GetText(),
            u"Unexpected ( invalid ) token from position:  line: 11, col: 12. Expected token(s):  Alpha");
  // A name is inserted as it stands, even when it holds a conversion of its own.
  EXPECT_EQ(ErrMessage(2, kMsgNoStartRule, u"%s%i%%").GetText(),
            u"There is no start rule - the rule that corresponds to the grammar entry point \"%s%i%%\".");
}

TEST(ErrMessageTest, IdentifiersOutsideTheTableGiveUnknownError) {
  EXPECT_EQ(ErrMessage().GetText(), u"Unknown error");
  // The table runs from 1 to 54, so 0 and 55 are the nearest misses on each side, while -1 and
  // 1000 lie further out. The names and locations are given on purpose: they must not leak into
  // the fallback text.
  for (int id : {0, -1, 55, 1000}) {
    EXPECT_EQ(ErrMessage(2, id, kName1, kCoord0, kName2, kCoord1).GetText(), u"Unknown error") << id;
  }
  // The lookup reports a miss with null, so a caller has to test the result before using it.
  EXPECT_EQ(FindDiagnostic(0), nullptr);
  EXPECT_EQ(FindDiagnostic(55), nullptr);
}

TEST(ErrMessageTest, DefaultMessageHasNoIdentifierAndNoLocation) {
  // Offset, line and column are -1 when unset, which keeps a missing location apart from a real
  // one at offset 0. The identifier 0 lies outside the table, so this message has the text
  // "Unknown error", as the test above checks.
  const ErrMessage message;
  EXPECT_EQ(message.MsgType(), 0);
  EXPECT_EQ(message.GetId(), 0);
  EXPECT_TRUE(message.GetCoord0().Equals(ItemCoord(-1, -1, -1, 0)));
  EXPECT_TRUE(message.GetCoord1().Equals(ItemCoord(-1, -1, -1, 0)));
  EXPECT_EQ(message.GetConflictInfo(), nullptr);
}

// Message 1 prints all six values, so its text tells which fields a constructor
// filled; the reference is the constructor that takes every field, checked above.
TEST(ErrMessageTest, EachConstructorFillsItsFields) {
  // Makes a new record on each call, because a message takes ownership of the one it gets and two
  // rows could not share it.
  auto conflict = [] { return std::make_unique<ConflictInfo>(); };
  const ItemCoord none;
  // The expected messages are all built without a record, so hasConflict says separately whether
  // the tested message should own one. Case holds messages and so cannot be copied; the rows are
  // built in place and read by reference.
  struct Case {
    const char* name;
    ErrMessage message;
    ErrMessage expected;
    bool hasConflict;
  };
  Case cases[] = {
      {"type, id", ErrMessage(1, kMsgReduceReduceNoPrec), ErrMessage(1, kMsgReduceReduceNoPrec, u"", none, u"", none),
       false},
      {"coord0", ErrMessage(1, kMsgReduceReduceNoPrec, kCoord0),
       ErrMessage(1, kMsgReduceReduceNoPrec, u"", kCoord0, u"", none), false},
      {"conflict", ErrMessage(1, kMsgReduceReduceNoPrec, conflict()),
       ErrMessage(1, kMsgReduceReduceNoPrec, u"", none, u"", none), true},
      {"name1", ErrMessage(1, kMsgReduceReduceNoPrec, kName1),
       ErrMessage(1, kMsgReduceReduceNoPrec, kName1, none, u"", none), false},
      {"name1, coord0", ErrMessage(1, kMsgReduceReduceNoPrec, kName1, kCoord0),
       ErrMessage(1, kMsgReduceReduceNoPrec, kName1, kCoord0, u"", none), false},
      {"name1, coord0, name2", ErrMessage(1, kMsgReduceReduceNoPrec, kName1, kCoord0, kName2),
       ErrMessage(1, kMsgReduceReduceNoPrec, kName1, kCoord0, kName2, none), false},
      {"name1, name2, coord1", ErrMessage(1, kMsgReduceReduceNoPrec, kName1, kName2, kCoord1),
       ErrMessage(1, kMsgReduceReduceNoPrec, kName1, none, kName2, kCoord1), false},
      {"name1, name2, coord1, conflict", ErrMessage(1, kMsgReduceReduceNoPrec, kName1, kName2, kCoord1, conflict()),
       ErrMessage(1, kMsgReduceReduceNoPrec, kName1, none, kName2, kCoord1), true},
      {"everything", ErrMessage(1, kMsgReduceReduceNoPrec, kName1, kCoord0, kName2, kCoord1, conflict()),
       ErrMessage(1, kMsgReduceReduceNoPrec, kName1, kCoord0, kName2, kCoord1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The names are compared only through the text, which is why a message that prints both was
    // chosen. The locations are compared again below, since the text leaves out their offset and
    // length.
    EXPECT_EQ(c.message.GetText(), c.expected.GetText());
    EXPECT_TRUE(c.message.GetCoord0().Equals(c.expected.GetCoord0()));
    EXPECT_TRUE(c.message.GetCoord1().Equals(c.expected.GetCoord1()));
    // Type and identifier are the same in each row, so they are checked against constants.
    EXPECT_EQ(c.message.MsgType(), 1);
    EXPECT_EQ(c.message.GetId(), kMsgReduceReduceNoPrec);
    EXPECT_EQ(c.message.GetConflictInfo() != nullptr, c.hasConflict);
  }
}

TEST(ErrMessageTest, EqualityComparesEveryFieldExactly) {
  // The base is built with the number 23 and compared with a message built from the constant, so
  // the first check also pins that constant to 23.
  const ErrMessage base(1, 23, kName1, kCoord0, kName2, kCoord1);
  EXPECT_TRUE(base == ErrMessage(1, kMsgShiftReduceNoPrec, kName1, kCoord0, kName2, kCoord1));
  struct Case {
    const char* what;
    ErrMessage other;
  };
  // Each row changes one field of the base and leaves the rest alone, so a comparison that skips a
  // field fails on exactly one row. The changes are small: one letter's case, one trailing space,
  // offset 5 to 6, length 4 to 5. The rows for type, offset, length and record format to the same
  // text as the base, so equality cannot be decided by comparing texts. The base has no record,
  // which is enough to differ from the last row.
  const Case differing[] = {
      {"type", ErrMessage(2, kMsgShiftReduceNoPrec, kName1, kCoord0, kName2, kCoord1)},
      {"id", ErrMessage(1, kMsgShiftReduceGlr, kName1, kCoord0, kName2, kCoord1)},
      {"name 1 case", ErrMessage(1, kMsgShiftReduceNoPrec, u"alpha", kCoord0, kName2, kCoord1)},
      {"name 2", ErrMessage(1, kMsgShiftReduceNoPrec, kName1, kCoord0, u"Beta ", kCoord1)},
      {"coord 0 offset", ErrMessage(1, kMsgShiftReduceNoPrec, kName1, ItemCoord(6, 11, 12, 3), kName2, kCoord1)},
      {"coord 1 length", ErrMessage(1, kMsgShiftReduceNoPrec, kName1, kCoord0, kName2, ItemCoord(7, 21, 22, 5))},
      {"conflict record",
       ErrMessage(1, kMsgShiftReduceNoPrec, kName1, kCoord0, kName2, kCoord1, std::make_unique<ConflictInfo>())},
  };
  for (const Case& c : differing) {
    EXPECT_FALSE(base == c.other) << c.what;
  }
}

TEST(ErrMessageTest, MovingKeepsTheRecordAndCleanupFreesIt) {
  auto owned = std::make_unique<ConflictInfo>(ConflictInfo::kShiftReduce, nullptr, u"'+'");
  // The plain pointer is taken before the move, which leaves owned null. It serves to check that
  // the very same record travels along, not a copy of it.
  ConflictInfo* record = owned.get();
  ErrMessage first(1, 23, kName1, kCoord0, kName2, kCoord1, std::move(owned));
  ErrMessage second(std::move(first));
  EXPECT_EQ(second.GetConflictInfo(), record);
  // Reading a message after moving from it is intended here: it must have given the record up, or
  // both destructors would free it.
  EXPECT_EQ(first.GetConflictInfo(), nullptr);
  // The names and locations have to move as well, which the text shows, as message 23 prints both
  // names and both locations.
  EXPECT_EQ(second.GetText(), ErrMessage(1, kMsgShiftReduceNoPrec, kName1, kCoord0, kName2, kCoord1).GetText());
  // The record is freed here, so the plain pointer dangles from now on and only the getter may be
  // used. It must return null, or the second Cleanup and the destructor would free the record
  // again.
  second.Cleanup();
  EXPECT_EQ(second.GetConflictInfo(), nullptr);
  second.Cleanup();  // nothing left to free
}

}  // namespace
}  // namespace tarvolex
