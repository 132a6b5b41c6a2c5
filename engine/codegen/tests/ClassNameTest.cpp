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

// The C++ production constants are macros: one named like the class would
// replace the class name. The other languages keep them in the data class.
TEST(ClassNameTest, CppClassNamedLikeAProductionConstantIsRefused) {
  CompiledGrammar grammar;
  std::string errors;
  ASSERT_TRUE(grammar.Compile(u"%tokens\n'a' a;\n%rules S\nS : | a ;\n", &errors)) << errors;
  for (const Language* language : {&kCpp, &kCs}) {
    CSourceCodeInfo info;
    RequestFor(*language, u"/work/src", u"/work/test", u"", info);
    info.SetClassName(u"S_0");
    auto generator = language->make();
    generator->Init(grammar.grammar(), grammar.LexerImage(), grammar.DfaImage());
    EXPECT_EQ(generator->GenerateCode(u"/opt/tarvolex", info), language != &kCpp) << language->name;
  }
}

// C# takes identifiers of up to 512 characters, Visual Basic 1023: a
// production constant made from a longer rule name, or a data class from a
// longer class name, is refused there and generated elsewhere.
TEST(ClassNameTest, NamesLongerThanTheLanguageTakesAreRefused) {
  struct LengthCase {
    size_t ruleName;
    size_t className;
    bool cpp, cs, java, vb;  // generated
  };
  const LengthCase cases[] = {
      {500, 6, true, true, true, true},
      {600, 6, true, false, true, true},
      {1100, 6, true, false, true, false},
      {8, 504, true, false, true, true},
  };
  for (const LengthCase& row : cases) {
    SCOPED_TRACE(std::to_string(row.ruleName) + " " + std::to_string(row.className));
    const std::u16string rule = u"R" + std::u16string(row.ruleName - 1, u'x');
    CompiledGrammar grammar;
    std::string errors;
    ASSERT_TRUE(grammar.Compile(u"%tokens\n'a' a;\n%rules " + rule + u"\n" + rule + u" : a ;\n", &errors)) << errors;
    const std::pair<const Language*, bool> languages[] = {
        {&kCpp, row.cpp}, {&kCs, row.cs}, {&kJava, row.java}, {&kVb, row.vb}};
    for (const auto& [language, generated] : languages) {
      CSourceCodeInfo info;
      RequestFor(*language, u"/work/src", u"/work/test", u"", info);
      info.SetClassName(u"P" + std::u16string(row.className - 1, u'q'));
      auto generator = language->make();
      generator->Init(grammar.grammar(), grammar.LexerImage(), grammar.DfaImage());
      EXPECT_EQ(generator->GenerateCode(u"/opt/tarvolex", info), generated) << language->name;
      if (!generated) {
        EXPECT_NE(ToUtf8(generator->GetLastErrorText()).find("is longer than"), std::string::npos)
            << ToUtf8(generator->GetLastErrorText());
      }
    }
  }
}

}  // namespace
}  // namespace tarvolex::codegen_test
