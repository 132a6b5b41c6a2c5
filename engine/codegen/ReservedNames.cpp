/*
 * Decides whether a name would clash with a target language and words the errors for unusable
 * names. Each language has one table of forbidden names, wrapped in a ReservedNames object with
 * its display name, case rule and length limit. IsReservedName looks a name up in such an object;
 * the two message functions take the same object but test nothing themselves, so the caller must
 * have found the problem first.
 */
#include "engine/codegen/ReservedNames.h"

#include <string>

namespace tarvolex::codegen {

namespace {

// Mixes keywords with names that are ordinary identifiers to the compiler but already taken in the
// generated sources. IsReservedName walks the table from the front, so the order is free and a new
// name can go in anywhere. Entries such as NULL and SEEK_SET are macros, which the preprocessor
// would replace before the compiler saw a class of that name.
constexpr const char16_t* kCpp[] = {
    // Keywords and alternative tokens.
    u"alignas", u"alignof", u"and", u"and_eq", u"asm", u"auto", u"bitand", u"bitor", u"bool", u"break", u"case",
    u"catch", u"char", u"char8_t", u"char16_t", u"char32_t", u"class", u"compl", u"concept", u"const", u"consteval",
    u"constexpr", u"constinit", u"const_cast", u"continue", u"co_await", u"co_return", u"co_yield", u"decltype",
    u"default", u"delete", u"do", u"double", u"dynamic_cast", u"else", u"enum", u"explicit", u"export", u"extern",
    u"false", u"float", u"for", u"friend", u"goto", u"if", u"inline", u"int", u"long", u"mutable", u"namespace",
    u"new", u"noexcept", u"not", u"not_eq", u"nullptr", u"operator", u"or", u"or_eq", u"private", u"protected",
    u"public", u"register", u"reinterpret_cast", u"requires", u"return", u"short", u"signed", u"sizeof", u"static",
    u"static_assert", u"static_cast", u"struct", u"switch", u"template", u"this", u"thread_local", u"throw", u"true",
    u"try", u"typedef", u"typeid", u"typename", u"union", u"unsigned", u"using", u"virtual", u"void", u"volatile",
    u"wchar_t", u"while", u"xor", u"xor_eq",
    // The run-time's names.
    u"ParserBase", u"ParserBaseA", u"StackData", u"TextInfo", u"TextPos", u"TErrorInfo", u"TOKNAME", u"TCHAR",
    u"_T", u"TARVORT_API",
    // The generated sources' own names and the library names the test program calls.
    u"UserStackData", u"main", u"ReadTestFile", u"pPath", u"pText", u"bResult", u"argc", u"argv", u"FILE", u"NULL",
    u"size_t", u"fopen", u"fseek", u"ftell", u"fclose", u"fread", u"malloc", u"free", u"printf", u"SEEK_END",
    u"SEEK_SET"};

// Compared with exact case, so spelling matters here: "string" is refused, while "String" has no
// entry and is not matched.
constexpr const char16_t* kCSharp[] = {
    u"abstract", u"as", u"base", u"bool", u"break", u"byte", u"case", u"catch", u"char", u"checked", u"class",
    u"const", u"continue", u"decimal", u"default", u"delegate", u"do", u"double", u"else", u"enum", u"event",
    u"explicit", u"extern", u"false", u"finally", u"fixed", u"float", u"for", u"foreach", u"goto", u"if",
    u"implicit", u"in", u"int", u"interface", u"internal", u"is", u"lock", u"long", u"namespace", u"new", u"null",
    u"object", u"operator", u"out", u"override", u"params", u"private", u"protected", u"public", u"readonly", u"ref",
    u"return", u"sbyte", u"sealed", u"short", u"sizeof", u"stackalloc", u"static", u"string", u"struct", u"switch",
    u"this", u"throw", u"true", u"try", u"typeof", u"uint", u"ulong", u"unchecked", u"unsafe", u"ushort", u"using",
    u"virtual", u"void", u"volatile", u"while",
    u"ParserBase", u"StackData", u"TextInfo", u"TErrorInfo", u"TOKNAME", u"UserStackData", u"TestClass",
    u"Console", u"File", u"Encoding"};

// The single underscore needs its entry because IsIdentifier accepts it as a name, although it is
// a Java keyword.
constexpr const char16_t* kJava[] = {
    u"abstract", u"assert", u"boolean", u"break", u"byte", u"case", u"catch", u"char", u"class", u"const",
    u"continue", u"default", u"do", u"double", u"else", u"enum", u"extends", u"final", u"finally", u"float", u"for",
    u"goto", u"if", u"implements", u"import", u"instanceof", u"int", u"interface", u"long", u"native", u"new",
    u"package", u"private", u"protected", u"public", u"return", u"short", u"static", u"strictfp", u"super",
    u"switch", u"synchronized", u"this", u"throw", u"throws", u"transient", u"try", u"void", u"volatile", u"while",
    u"true", u"false", u"null", u"_",
    // Not allowed as the name of a class.
    u"var", u"yield", u"record", u"sealed", u"permits",
    u"ParserBase", u"StackData", u"TextInfo", u"TErrorInfo", u"TOKNAME", u"UserStackData", u"TestClass", u"String",
    u"System", u"IOException", u"FileInputStream", u"Reader", u"InputStreamReader", u"StringBuffer"};

// The capitals are for the reader only: the lookup ignores case, so "addhandler" and "ADDHANDLER"
// both hit the first entry.
constexpr const char16_t* kVisualBasic[] = {
    u"AddHandler", u"AddressOf", u"Alias", u"And", u"AndAlso", u"As", u"Boolean", u"ByRef", u"Byte", u"ByVal",
    u"Call", u"Case", u"Catch", u"CBool", u"CByte", u"CChar", u"CDate", u"CDbl", u"CDec", u"Char", u"CInt",
    u"Class", u"CLng", u"CObj", u"Const", u"Continue", u"CSByte", u"CShort", u"CSng", u"CStr", u"CType", u"CUInt",
    u"CULng", u"CUShort", u"Date", u"Decimal", u"Declare", u"Default", u"Delegate", u"Dim", u"DirectCast", u"Do",
    u"Double", u"Each", u"Else", u"ElseIf", u"End", u"EndIf", u"Enum", u"Erase", u"Error", u"Event", u"Exit",
    u"False", u"Finally", u"For", u"Friend", u"Function", u"Get", u"GetType", u"GetXMLNamespace", u"Global",
    u"GoSub", u"GoTo", u"Handles", u"If", u"Implements", u"Imports", u"In", u"Inherits", u"Integer", u"Interface",
    u"Is", u"IsNot", u"Let", u"Lib", u"Like", u"Long", u"Loop", u"Me", u"Mod", u"Module", u"MustInherit",
    u"MustOverride", u"MyBase", u"MyClass", u"Namespace", u"Narrowing", u"New", u"Next", u"Not", u"Nothing",
    u"NotInheritable", u"NotOverridable", u"Object", u"Of", u"On", u"Operator", u"Option", u"Optional", u"Or",
    u"OrElse", u"Overloads", u"Overridable", u"Overrides", u"ParamArray", u"Partial", u"Private", u"Property",
    u"Protected", u"Public", u"RaiseEvent", u"ReadOnly", u"ReDim", u"REM", u"RemoveHandler", u"Resume", u"Return",
    u"SByte", u"Select", u"Set", u"Shadows", u"Shared", u"Short", u"Single", u"Static", u"Step", u"Stop", u"String",
    u"Structure", u"Sub", u"SyncLock", u"Then", u"Throw", u"To", u"True", u"Try", u"TryCast", u"TypeOf",
    u"UInteger", u"ULong", u"UShort", u"Using", u"Variant", u"Wend", u"When", u"While", u"Widening", u"With",
    u"WithEvents", u"WriteOnly", u"Xor",
    u"ParserBase", u"StackData", u"TextInfo", u"TErrorInfo", u"TokName", u"UserStackData", u"TestModule",
    u"Console", u"File", u"Encoding"};

// Compares a counted string with a zero-terminated one. Folding covers A to Z only, which is
// enough because the table entries are pure ASCII.
bool EqualIgnoringCase(const std::u16string& a, const char16_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i) {
    // The arithmetic is done in int, so the cast brings the result back to char16_t.
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  // The loop also stops when one string runs out, so both must have ended here: "En" against "End"
  // stops at 2 with 'd' left over and is no match.
  return i == a.size() && b[i] == 0;
}

}  // namespace

const ReservedNames kCppReservedNames{u"C++", kCpp, false, 0};
const ReservedNames kCSharpReservedNames{u"C#", kCSharp, false, 512};
// A class file holds a name in at most 65535 bytes.
const ReservedNames kJavaReservedNames{u"Java", kJava, false, 65535};
// The only object with the ignore-case flag set, as Visual Basic identifiers are case-insensitive.
const ReservedNames kVisualBasicReservedNames{u"Visual Basic", kVisualBasic, true, 1023};

bool IsReservedName(const ReservedNames& reserved, const std::u16string& name) {
  for (const char16_t* entry : reserved.names) {
    // The exact branch compares characters, not addresses, because name is a std::u16string. An
    // empty name matches nothing, since no table has an empty entry.
    if (reserved.ignoreCase ? EqualIgnoringCase(name, entry) : name == entry) return true;
  }
  return false;
}

std::u16string ReservedClassNameError(const ReservedNames& reserved, const std::u16string& name) {
  return u"The parser class name \"" + name + u"\" cannot be used in " + reserved.language +
         u": it is a keyword or a name the generated code uses.";
}

std::u16string TooLongNameError(const ReservedNames& reserved, const std::u16string& name) {
  // Keeps the message short for very long names: 32 characters are shown whole, while of 40 the
  // first 32 appear, followed by "...".
  constexpr size_t kShown = 32;
  std::u16string limit;
  // std::to_string yields narrow characters; these are ASCII digits, so widening them one by one
  // is exact.
  for (char c : std::to_string(reserved.identifierLimit)) limit += static_cast<char16_t>(c);
  // The parentheses around the choice are needed because + binds tighter than the conditional
  // operator.
  return u"The name \"" + name.substr(0, kShown) + (name.size() > kShown ? u"..." : u"") +
         u"\" is longer than " + reserved.language + u" allows (" + limit +
         u" characters): shorten the parser class name or the rule name it comes from.";
}

}  // namespace tarvolex::codegen
