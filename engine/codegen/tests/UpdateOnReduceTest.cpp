// The case merge of UpdateOnReduceFunction on small hand-written sources: a
// generator stand-in names the grammar's cases, so each row shows one rule
// of the merge exactly.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/codegen/SourceCodeGenerator.h"
#include "engine/codegen/scan/CodeScanners.h"

namespace tarvolex::codegen_test {
namespace {

// The grammar's cases are the labels given; the comment is "<label> image".
class FixedCasesGenerator : public CSourceCodeGenerator {
 public:
  // The labels fix both the set and the order of the grammar's cases. The vb flag must agree with
  // the scanner and comment mark given to the merge, since it selects the syntax in which cases
  // are printed.
  explicit FixedCasesGenerator(std::vector<std::u16string> labels, bool vb)
      : m_labels(std::move(labels)), m_vb(vb) {}
  void CreateRequiredCodeInfo(CSourceCodeInfo&) override {}
  // These overrides return int, so false is 0. The tests call UpdateOnReduceFunction directly and
  // expect no generated files from this class.
  int GenerateCode(const std::u16string&, CSourceCodeInfo&) override { return false; }
  int CanUpdateExistingCode(CSourceCodeInfo&) override { return false; }
  int UpdateExistingCode(const std::u16string&, CSourceCodeInfo&) override { return false; }
  int GenerateTestProjectCode(const std::u16string&, CSourceCodeInfo&) override { return false; }
  // Appends one fresh case per label. The prefix is left unset because indentation belongs to the
  // source being updated; the expected texts show the merge supplying it from there.
  void CreateNewCases(const std::u16string&, CCaseInfoArray& cases) override {
    for (const std::u16string& label : m_labels) {
      CCaseInfo item;
      item.label = label;
      item.comment = label + u" image";
      // This body is for labels new to the source. When a label already has code, the merge puts
      // the user's body in its place.
      item.body = m_vb ? u"\t" : u"\tbreak;";
      cases.push_back(item);
    }
  }
  std::u16string CreateCasesText(CCaseInfoArray& cases) override {
    std::u16string text;
    for (const CCaseInfo& item : cases) {
      // The prefix is printed before the label and the comment but not before the body, so a body
      // must arrive already indented. For a new case N with a tab as prefix, the expected
      // "\t\tbreak;" is that tab plus the default "\tbreak;". Visual Basic labels have no colon,
      // and their comments start with an apostrophe.
      text += FormatText(m_vb ? u"%sCase %s\n%s' %s\n%s\n\n" : u"%scase %s:\n%s// %s\n%s\n\n", item.prefix.c_str(),
                         item.label.c_str(), item.prefix.c_str(), item.comment.c_str(), item.body.c_str());
    }
    return text;
  }

 private:
  std::vector<std::u16string> m_labels;
  bool m_vb;
};

struct MergeCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  bool vb;
  std::vector<std::u16string> labels;
  const char* before;
  const char* after;  // null: the update fails and the text stays
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const MergeCase& merge, std::ostream* out) { *out << merge.name; }

// In the first row the source has A, Gone, B and the grammar B, N, A. The result follows the
// grammar: B and A keep their code, N gets the default body, and Gone is commented out after them,
// ahead of default. Labels are compared with regard to letter case. When a switch has no cases,
// the block goes right before the closing brace or default; the tab that stood there stays ahead
// of the block, so the brace or default then starts its line.
const MergeCase kMergeCases[] = {
    {"kept_new_and_removed_in_grammar_order",
     false,
     {u"B", u"N", u"A"},
     "X::OnReduce(int n)\n{\n\tswitch (n)\n\t{\n"
     "\tcase A:\n\t// A image\n\t\ta();\n\t\tbreak;\n\n"
     "\tcase Gone:\n\t// Gone image\n\t\tgone();\n\t\tbreak;\n\n"
     "\tcase B:\n\t// B image\n\t\tif (b) { b(); }\n\t\tbreak;\n\n"
     "\tdefault:\n\t\tbreak;\n\t}\n\treturn 0;\n}\n",
     "X::OnReduce(int n)\n{\n\tswitch (n)\n\t{\n"
     "\tcase B:\n\t// B image\n\t\tif (b) { b(); }\n\t\tbreak;\n\n"
     "\tcase N:\n\t// N image\n\t\tbreak;\n\n"
     "\tcase A:\n\t// A image\n\t\ta();\n\t\tbreak;\n\n"
     "//\tcase Gone:\n//\t// Gone image\n//\t\tgone();\n//\t\tbreak;\n\n"
     "\tdefault:\n\t\tbreak;\n\t}\n\treturn 0;\n}\n"},
    {"labels_differing_in_letter_case_do_not_match",
     false,
     {u"a"},
     "X::OnReduce(int n) {\n  switch (n) {\n  case A:\n    keep();\n  }\n}\n",
     "X::OnReduce(int n) {\n  switch (n) {\n  case a:\n  // a image\n  \tbreak;\n\n"
     "//  case A:\n//    keep();\n  }\n}\n"},
    {"switch_without_cases_gets_the_block",
     false,
     {u"A"},
     "X::OnReduce(int n)\n{\n\tswitch (n)\n\t{\n\t}\n}\n",
     "X::OnReduce(int n)\n{\n\tswitch (n)\n\t{\n\t\n\tcase A:\n\t// A image\n\t\tbreak;\n\n}\n}\n"},
    {"default_stays_after_the_block",
     false,
     {u"A"},
     "X::OnReduce(int n)\n{\n\tswitch (n)\n\t{\n\tdefault:\n\t\tbreak;\n\t}\n}\n",
     "X::OnReduce(int n)\n{\n\tswitch (n)\n\t{\n\t\n\tcase A:\n\t// A image\n\t\tbreak;\n\n"
     "default:\n\t\tbreak;\n\t}\n}\n"},
    {"cases_on_one_line_are_split",
     false,
     {u"B"},
     "X::OnReduce(int n) { switch (n) { case A: a(); case B: b(); default: ; } }",
     "X::OnReduce(int n) { switch (n) { case B:\n // B image\n b();\n\n"
     "// case A: a(); \n\ndefault: ; } }"},
    {"empty_body_keeps_the_comments_under_its_label",
     false,
     {u"A"},
     "X::OnReduce(int n) {\n  switch (n) {\n  case A:\n  // A image\n  // TODO: later\n  /* not yet */\n  }\n}\n",
     "X::OnReduce(int n) {\n  switch (n) {\n  case A:\n  // A image\n  // TODO: later\n  /* not yet */\n\n  }\n}\n"},
    {"vb_kept_and_removed",
     true,
     {u"D.B", u"D.A"},
     "Function OnReduce(ByVal n As Integer) As Object\n    Select Case n\n"
     "    Case D.A\n    ' D.A image\n        DoA()\n\n"
     "    Case D.Gone\n    ' D.Gone image\n        DoGone()\n\n"
     "    Case Else\n\n    End Select\nEnd Function\n",
     "Function OnReduce(ByVal n As Integer) As Object\n    Select Case n\n"
     "    Case D.B\n    ' D.B image\n    \t\n\n"
     "    Case D.A\n    ' D.A image\n        DoA()\n\n"
     "'    Case D.Gone\n'    ' D.Gone image\n'        DoGone()\n\n"
     "    Case Else\n\n    End Select\nEnd Function\n"},
    {"unscannable_text_stays", false, {u"A"}, "X::OnReduce(int n) {\n  return 0;\n}\n", nullptr},
    {"vb_unscannable_text_stays", true, {u"A"}, "Function OnReduce(n) As Object\nEnd Function\n", nullptr},
};

class UpdateOnReduceTest : public ::testing::TestWithParam<MergeCase> {};

// The scanner, the comment mark and the generator's syntax are all chosen by the row's vb flag.
// The text is passed by reference and updated in place, so it serves as both input and result.
TEST_P(UpdateOnReduceTest, MergesTheCases) {
  const MergeCase& merge = GetParam();
  FixedCasesGenerator generator(merge.labels, merge.vb);
  CPTextParser cLike;
  CVbTextParser vb;
  CSourceCodeInfo info;
  std::u16string text = FromUtf8(merge.before);
  // The cast gives the conditional expression the common type CRUParser*. Pointers to the two
  // scanner classes do not convert to each other, so it would not compile without it. The last
  // argument is the mark put before each line of a removed case.
  const bool updated = generator.UpdateOnReduceFunction(merge.vb ? static_cast<CRUParser*>(&vb) : &cLike, text, info,
                                                        merge.vb ? u"'" : u"//");
  // A source in which the scanner finds no switch or Select Case must come back unchanged and
  // leave an error text, so the user's code is not lost when an update is refused.
  if (merge.after == nullptr) {
    EXPECT_FALSE(updated);
    EXPECT_FALSE(generator.GetLastErrorText().empty());
    EXPECT_EQ(ToUtf8(text), merge.before);
    return;
  }
  ASSERT_TRUE(updated) << ToUtf8(generator.GetLastErrorText());
  // Both sides are compared as UTF-8, so a mismatch is printed as readable text.
  EXPECT_EQ(ToUtf8(text), merge.after);
}

// The lambda names each test after its row instead of its index, so a single merge rule can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Sources, UpdateOnReduceTest, ::testing::ValuesIn(kMergeCases),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// A switch without cases can be merged, as a row above shows, so the null scanner is what makes
// this call fail. It must return false before touching the text.
TEST(UpdateOnReduceTest, NoScannerLeavesTheTextAlone) {
  FixedCasesGenerator generator({u"A"}, false);
  CSourceCodeInfo info;
  std::u16string text = u"X::OnReduce(int n) { switch (n) { } }";
  EXPECT_FALSE(generator.UpdateOnReduceFunction(nullptr, text, info, u"//"));
  EXPECT_EQ(text, u"X::OnReduce(int n) { switch (n) { } }");
}

}  // namespace
}  // namespace tarvolex::codegen_test
