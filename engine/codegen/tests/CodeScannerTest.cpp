// The user-code scanners: the built-in tables are what the engine compiles
// from CScan.grm and VbScan.grm, and each scanner finds the OnReduce switch
// and its labelled cases whatever comments, strings and nested blocks hold.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/codegen/scan/CodeScanners.h"
#include "engine/grammar/testing/GrammarFileFixture.h"
#include "engine/grammar/tokens/LexerExt.h"

namespace tarvolex::grammar_file_test {
namespace {

// Checks the scanners in two ways: their built-in tables are compared with a new compilation of
// the scanner grammars, and the scanners themselves are run over sample texts. Each sample is a
// ScanCase row holding a text and the cases expected from it. The C-like and the Visual Basic
// suites differ only in the scanner they create; both pass it to CheckScan, which works through
// the common CRUParser interface. A row that must not parse is checked for that result alone.
struct TablesCase {
  const char* grammarFile;
  std::span<const int> (*lexTable)();
  std::span<const int> (*dfaTable)();
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one of GrammarFileTest.
class CodeScannerTablesTest : public GrammarFileTest, public ::testing::WithParamInterface<TablesCase> {};

TEST_P(CodeScannerTablesTest, GrammarFileCompilesToTheCheckedInTables) {
  const TablesCase& param = GetParam();
  ASSERT_TRUE(Compile(ReadRepoFile(param.grammarFile)));
  // A successful compilation is not enough: a message that leaves the result true still fails
  // here.
  EXPECT_TRUE(QueuedMessages().empty()) << "the scanner grammar must compile without any message";
  std::vector<int> lexerInts;
  std::vector<int> dfaInts;
  ASSERT_TRUE(StoreTables(lexerInts, dfaInts));
  const auto lexerTable = param.lexTable();
  const auto dfaTable = param.dfaTable();
  // A span has no operator==, so the built-in table is copied into a vector, which also lets the
  // test print the elements that differ.
  EXPECT_EQ(lexerInts, std::vector<int>(lexerTable.begin(), lexerTable.end()))
      << "lexer table differs; regenerate with the target regenerate-builtin-tables";
  EXPECT_EQ(dfaInts, std::vector<int>(dfaTable.begin(), dfaTable.end()))
      << "parse table differs; regenerate with the target regenerate-builtin-tables";
}

// Each grammar has to stand beside the two getters of its own scanner class. Without a name
// generator the tests are numbered 0 and 1 in this order.
INSTANTIATE_TEST_SUITE_P(Scanners, CodeScannerTablesTest,
                         ::testing::Values(TablesCase{"engine/codegen/scan/CScan.grm", &CPTextParser::GetLexTable,
                                                      &CPTextParser::GetDfaTable},
                                           TablesCase{"engine/codegen/scan/VbScan.grm", &CVbTextParser::GetLexTable,
                                                      &CVbTextParser::GetDfaTable}));

// One scanned case: label, body and block text as the scanner reports them.
struct FoundCase {
  // The label as written, with its qualifier but without keyword or colon: "case Data.B:" gives
  // "Data.B".
  std::string label;
  // The code after the label and its leading comments, without trailing blank lines. It keeps its
  // indentation, so "case B: break;" gives " break;" with the space. A case holding only comments
  // has an empty body.
  std::string body;
  // The text from the case keyword to the end of the case's last code or comment. Unlike body it
  // includes the leading comments.
  std::string block;
  // The white space directly before the case keyword, even where other code stands earlier on the
  // line: "{ case A:" gives one space.
  std::string prefix;
};

struct ScanCase {
  const char* name;
  const char* text;
  bool parses;
  std::vector<FoundCase> cases;
  // The position is that of the first label inside the switch, not of the switch keyword: "case
  // A", or "default" when there are no cases.
  const char* switchAt;  // the text at the switch position (its first characters)
};

// Without this overload a failing test would show the row as raw bytes instead of its name.
void PrintTo(const ScanCase& scan, std::ostream* out) { *out << scan.name; }

// Positions count UTF-16 units of the converted text, so every substr below must cut from text and
// not from scan.text. switchAt is measured in bytes and therefore has to be plain ASCII.
void CheckScan(CRUParser& scanner, const ScanCase& scan) {
  const std::u16string text = FromUtf8(scan.text);
  CCaseInfoArray cases;
  scanner.SetText(text);
  scanner.SetCaseArray(&cases);
  ASSERT_EQ(scanner.Parse(), scan.parses);
  if (!scan.parses) return;
  // Passed to substr, a negative position would become a huge size_t and throw, so it is ruled out
  // first.
  ASSERT_GE(scanner.GetSwitchPosition(), 0);
  EXPECT_EQ(ToUtf8(text.substr(scanner.GetSwitchPosition(), std::string(scan.switchAt).size())), scan.switchAt);
  // The loop indexes both lists by the same i, so a difference in size has to stop the check here.
  ASSERT_EQ(cases.size(), scan.cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(scan.cases[i].label);
    EXPECT_EQ(ToUtf8(cases[i].label), scan.cases[i].label);
    EXPECT_EQ(ToUtf8(cases[i].body), scan.cases[i].body);
    // start and length must span the whole block: for case A of generated_shape the length is 27,
    // made up of 7 for the label, 10 for the comment line, 8 for the break line and 2 line breaks.
    EXPECT_EQ(ToUtf8(text.substr(cases[i].start, cases[i].length)), scan.cases[i].block);
    EXPECT_EQ(ToUtf8(cases[i].prefix), scan.cases[i].prefix);
  }
}

// In the nested row the inner case 1 and default belong to the body of A, and only the outer
// default ends it. The default case is not reported in any row. The last three rows must fail: a
// function without a switch, a switch outside OnReduce, and a text with three opening braces but
// two closing ones.
const ScanCase kCLikeCases[] = {
    {"generated_shape",
     "StackData * P::OnReduce(int n)\n{\n\tswitch (n)\n\t{\n\tcase A:\n\t// A -> x\n\t\tbreak;\n\n"
     "\tcase Data.B:\n\t// B -> y\n\t\tdo_b();\n\t\tbreak;\n\n\tdefault:\n\t\tbreak;\n\t}\n\treturn 0;\n}\n",
     true,
     {{"A", "\t\tbreak;", "case A:\n\t// A -> x\n\t\tbreak;", "\t"},
      {"Data.B", "\t\tdo_b();\n\t\tbreak;", "case Data.B:\n\t// B -> y\n\t\tdo_b();\n\t\tbreak;", "\t"}},
     "case A"},
    {"braces_and_labels_in_comments_strings_and_characters",
     "// OnReduce( { case X:\n/* switch (y) { case Y: } */\nint P::OnReduce(int n)\n{\n"
     "  const char* s = \"switch(\";\n  switch (n) {\n  case A: f(\"} case Z: {\", '}', '\\'', '{');"
     " /* } */ g(); // case W:\n  break;\n  }\n}\n",
     true,
     {{"A", " f(\"} case Z: {\", '}', '\\'', '{'); /* } */ g(); // case W:\n  break;",
       "case A: f(\"} case Z: {\", '}', '\\'', '{'); /* } */ g(); // case W:\n  break;", "  "}},
     "case A"},
    {"nested_switch_and_keyword_like_words",
     "void P::OnReduce(int n) {\n  int lowercase = 0; switchMode();\n  switch(n) {\n    case A:\n"
     "      switch (m) { case 1: lowercase = 1; break; default: { break; } }\n      casecount++; break;\n"
     "    default :\n      break;\n    case B:\n  }\n}\n",
     true,
     {{"A", "      switch (m) { case 1: lowercase = 1; break; default: { break; } }\n      casecount++; break;",
       "case A:\n      switch (m) { case 1: lowercase = 1; break; default: { break; } }\n      casecount++; break;",
       "    "},
      {"B", "", "case B:", "    "}},
     "case A"},
    // A verbatim string spans lines and ends at a lone quote; the brace in it
    // must not open a block (that would take case B into case A, the file's
    // last brace then closing the function).
    {"csharp_verbatim_strings",
     "P::OnReduce(int n) {\n  switch (n) {\n  case A: t = @\"x {\ny\"; u = @\"C:\\temp\\\"; v = $@\"}}\";\n"
     "  case B: break;\n  }\n}\n}\n",
     true,
     {{"A", " t = @\"x {\ny\"; u = @\"C:\\temp\\\"; v = $@\"}}\";",
       "case A: t = @\"x {\ny\"; u = @\"C:\\temp\\\"; v = $@\"}}\";", "  "},
      {"B", " break;", "case B: break;", "  "}},
     "case A"},
    {"empty_case_keeps_its_comments",
     "x ::OnReduce(int n) { switch (n) { case A: // note\n  /* more */\n  case B: return; } }",
     true,
     {{"A", "", "case A: // note\n  /* more */", " "}, {"B", " return;", "case B: return;", "  "}},
     "case A"},
    {"switch_without_cases", "P::OnReduce(int n)\n{\n\tswitch (n)\n\t{\n\tdefault:\n\t\tbreak;\n\t}\n}\n", true, {},
     "default"},
    {"no_switch", "P::OnReduce(int n)\n{\n\treturn 0;\n}\n", false, {}, ""},
    {"no_function", "int main() { switch (1) { case A: break; } }", false, {}, ""},
    {"unbalanced_braces", "P::OnReduce(int n) { switch (n) { case A: { break; } }", false, {}, ""},
};

class CLikeScannerTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(CLikeScannerTest, FindsTheCases) {
  // A new scanner for each row, so nothing carries over from the text before.
  CPTextParser scanner;
  CheckScan(scanner, GetParam());
}

// Row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Texts, CLikeScannerTest, ::testing::ValuesIn(kCLikeCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// Keywords match in any letter case, a doubled quote stays inside its string, and REM starts a
// comment only as a word of its own, so itemRem is code. A comment after code, such as "' Case Q",
// remains in the body. In the last row End Function arrives before End Select, so the scan fails.
const ScanCase kVbCases[] = {
    {"generated_shape",
     "Class P\n    Protected Overrides Function OnReduce(ByVal n As Integer) As StackData\n"
     "        Select Case n\n        Case D.A\n        ' A -> x\n        \n\n"
     "        Case D.B\n        ' B -> y\n            DoB()\n\n        Case Else\n\n        End Select\n"
     "        Return Nothing\n    End Function\nEnd Class\n",
     true,
     {{"D.A", "", "Case D.A\n        ' A -> x", "        "},
      {"D.B", "            DoB()", "Case D.B\n        ' B -> y\n            DoB()", "        "}},
     "Case D.A"},
    {"keywords_in_any_case_strings_comments_and_nested_select",
     "' Function OnReduce(x) As X\nFUNCTION onreduce(n) AS Object\n  Dim s = \"Select Case \"\" Case Z\"\n"
     "  SELECT CASE n\n  case A\n    Select Case m\n      Case 1 : x = \"End Select\"\n      Case Else\n"
     "    End Select ' Case Q\n    caseCount = 1\n  CASE ELSE\n  END SELECT\nEnd   Function\n",
     true,
     {{"A", "    Select Case m\n      Case 1 : x = \"End Select\"\n      Case Else\n    End Select ' Case Q\n    caseCount = 1",
       "case A\n    Select Case m\n      Case 1 : x = \"End Select\"\n      Case Else\n    End Select ' Case Q\n    caseCount = 1",
       "  "}},
     "case A"},
    {"rem_comments",
     "Function OnReduce(n) As Object\n  Select Case n\n  Case A\n    REM the End Select of old\n    x = itemRem\n"
     "  Case B\n    rem\tCase Z\n  End Select\nEnd Function\n",
     true,
     {{"A", "    x = itemRem", "Case A\n    REM the End Select of old\n    x = itemRem", "  "},
      {"B", "", "Case B\n    rem\tCase Z", "  "}},
     "Case A"},
    {"no_select", "Function OnReduce(n) As Object\n Return Nothing\nEnd Function\n", false, {}, ""},
    {"unterminated_select", "Function OnReduce(n) As Object\n Select Case n\n Case A\nEnd Function\n", false, {}, ""},
};

class VbScannerTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(VbScannerTest, FindsTheCases) {
  CVbTextParser scanner;
  CheckScan(scanner, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, VbScannerTest, ::testing::ValuesIn(kVbCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvolex::grammar_file_test
