// Parser class names a language cannot take: its keywords and the names the
// generated sources use beside the class. Each is refused with a reason and
// nothing generated; a name that only looks like one is generated as usual.
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/codegen/testing/CompiledGrammar.h"
#include "engine/codegen/testing/Languages.h"

namespace tarvolex::codegen_test {
namespace {

struct NameCase {
  const Language* language;
  const char16_t* name;
  bool refused;
};

TEST(ClassNameTest, KeywordsAndNamesOfTheGeneratedCodeAreRefused) {
  CompiledGrammar grammar;
  std::string errors;
  ASSERT_TRUE(grammar.Compile(u"%tokens\n'a' a;\n%rules S\nS : a ;\n", &errors)) << errors;
  const NameCase cases[] = {
      {&kCpp, u"class", true},       {&kCpp, u"main", true},          {&kCpp, u"ParserBase", true},
      {&kCpp, u"NULL", true},        {&kCpp, u"pText", true},         {&kCpp, u"Class", false},
      {&kCpp, u"final", false},      {&kCpp, u"parser", false},       {&kCs, u"int", true},
      {&kCs, u"object", true},       {&kCs, u"Console", true},        {&kCs, u"TestClass", true},
      {&kCs, u"Int", false},         {&kCs, u"System", false},        {&kJava, u"new", true},
      {&kJava, u"var", true},        {&kJava, u"_", true},            {&kJava, u"String", true},
      {&kJava, u"UserStackData", true}, {&kJava, u"Object", false},   {&kJava, u"Class", false},
      {&kVb, u"End", true},          {&kVb, u"dim", true},            {&kVb, u"CLASS", true},
      {&kVb, u"tokname", true},      {&kVb, u"Ending", false},        {&kVb, u"Parser", false},
  };
  for (const NameCase& row : cases) {
    SCOPED_TRACE(std::string(row.language->name) + " " + ToUtf8(row.name));
    CSourceCodeInfo info;
    RequestFor(*row.language, u"/work/src", u"/work/test", u"", info);
    info.SetClassName(row.name);
    auto generator = row.language->make();
    generator->Init(grammar.grammar(), grammar.LexerImage(), grammar.DfaImage());
    const CSourceCodeInfo before = info;
    if (!row.refused) {
      EXPECT_TRUE(generator->GenerateCode(u"/opt/tarvolex", info)) << ToUtf8(generator->GetLastErrorText());
      continue;
    }
    EXPECT_FALSE(generator->GenerateCode(u"/opt/tarvolex", info));
    const std::string error = ToUtf8(generator->GetLastErrorText());
    EXPECT_NE(error.find("\"" + ToUtf8(row.name) + "\" cannot be used in "), std::string::npos) << error;
    EXPECT_FALSE(generator->GenerateTestProjectCode(u"/opt/tarvolex", info));
    EXPECT_EQ(info, before);
  }
}

}  // namespace
}  // namespace tarvolex::codegen_test
