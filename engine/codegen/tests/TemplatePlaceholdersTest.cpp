// Each template holds the placeholders its generator fills, spelled exactly.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/codegen/TemplateStore.h"

namespace tarvolex {
namespace {

// Loads each template for every type listed in its row and searches the text for each placeholder.
// One occurrence anywhere is enough, and neither its position nor the number of occurrences is
// checked. Checks do not stop at a miss, so a single run reports all missing names.
TEST(TemplatePlaceholdersTest, EveryTemplateHoldsItsPlaceholders) {
  struct Case {
    std::vector<const char16_t*> types;
    const char16_t* name;
    std::vector<const char16_t*> placeholders;
  };
  // A row using one of these lists is checked once per version: with cpp, the same placeholders
  // must be in both the Cpp80 and the Cpp90 template.
  const std::vector<const char16_t*> cpp = {u"Cpp80", u"Cpp90"};
  const std::vector<const char16_t*> cs = {u"Cs80", u"Cs90"};
  const std::vector<const char16_t*> vb = {u"Vb80", u"Vb90"};
  // Shared by the "a" and "u" projects, which need the same paths. They differ in the library
  // placeholder, PARSER_LIB_FILE_NAME against PARSER_LIBU_FILE_NAME, so that one has separate
  // rows.
  const std::vector<const char16_t*> vcproj = {u"PARSER_H_FILE_PATH",       u"PARSER_CPP_FILE_PATH",
                                               u"DATA_TABLE_H_FILE_PATH",   u"DATA_TABLE_CPP_FILE_PATH",
                                               u"DATA_CONST_H_FILE_PATH",   u"INCLUDE_FOLDER",
                                               u"LIB_FOLDER"};
  // The search is exact, so spellings such as TEST_FILE_PATH_4_TEST_RPOJ must stay letter for
  // letter as in the templates. Changing one side alone makes the row fail. Entries in mixed or
  // lower case, such as "tarvort.jar", are searched for in the same way as the upper-case names.
  const Case cases[] = {
      {{u"Cpp"}, u"SrcCppH", {u"PREPROC_DEF", u"INSTALLATION_INCLUDE_FOLDER", u"CLASS_NAME"}},
      {{u"Cpp"},
       u"SrcCppCpp",
       {u"INSTALLATION_INCLUDE_FOLDER", u"INCLUDE_H_FILE", u"CLASS_NAME", u"INCLUDE_CONSTANTS_H_FILE",
        u"INCLUDE_DATA_TABLE_H_FILE", u"SET_LEX_ARR_NAME", u"SET_DFA_ARR_NAME", u"CASE_STATEMENT_ON_REDUCE"}},
      {cpp, u"CppTest_Test_cpp", {u"INCLUDE_PARSER_H_FILE", u"TEST_FILE_PATH_4_TEST_RPOJ", u"CLASS_NAME"}},
      {cpp, u"CppTest_Test_a_vcproj", vcproj},
      {cpp, u"CppTest_Test_u_vcproj", vcproj},
      {cpp, u"CppTest_Test_a_vcproj", {u"PARSER_LIB_FILE_NAME"}},
      {cpp, u"CppTest_Test_u_vcproj", {u"PARSER_LIBU_FILE_NAME"}},
      {{u"Cs"}, u"SrcCs", {u"NAMESPACE_NAME", u"CLASS_NAME", u"CLASS_DATA_TABLE", u"CASE_STATEMENT_ON_REDUCE"}},
      {{u"Cs"},
       u"SrcCsData",
       {u"NAMESPACE_NAME", u"CLASS_DATA_TABLE", u"LEX_TABLE_VALUES", u"DFA_TABLE_VALUES", u"TOKNAME_TABLE_VALUES",
        u"CONST_TABLE_VALUES"}},
      {cs, u"CsFr11Test_TestClass_cs", {u"TEST_FILE_PATH_4_TEST_RPOJ", u"TARGET_ENCODING", u"CLASS_NAME"}},
      {cs, u"CsFr11Test_Test_csproj", {u"PARSER_FILE_NAME", u"DATA_TABLE_FILE_NAME", u"Brindlecote.Parser"}},
      {{u"Vb"}, u"SrcVb", {u"NAMESPACE_NAME", u"CLASS_NAME", u"CLASS_DATA_TABLE", u"CASE_STATEMENT_ON_REDUCE"}},
      {{u"Vb"},
       u"SrcVbData",
       {u"NAMESPACE_NAME", u"CLASS_DATA_TABLE", u"LEX_TABLE_VALUES", u"DFA_TABLE_VALUES", u"TOKNAME_TABLE_VALUES",
        u"CONST_TABLE_VALUES"}},
      {vb, u"VbFr11Test_TestModule_vb", {u"TEST_FILE_PATH_4_TEST_RPOJ", u"TARGET_ENCODING", u"CLASS_NAME"}},
      {vb, u"VbFr11Test_Test_vbproj", {u"PARSER_FILE_NAME", u"DATA_TABLE_FILE_NAME", u"Brindlecote.Parser"}},
      {{u"Java"}, u"SrcJava", {u"CLASS_NAME", u"CLASS_DATA_TABLE", u"CASE_STATEMENT_ON_REDUCE"}},
      {{u"Java"},
       u"SrcJavaData",
       {u"CLASS_DATA_TABLE", u"LEX_TABLE_VALUES", u"DFA_TABLE_VALUES", u"TOKNAME_TABLE_VALUES",
        u"CONST_TABLE_VALUES"}},
      {{u"Java"}, u"JavaTest_TestClass_java", {u"TEST_FILE_PATH_4_TEST_RPOJ", u"TARGET_ENCODING", u"CLASS_NAME"}},
      {{u"Java"}, u"JavaTest_Test_library", {u"LIBRARY_FILE_LOCATION", u"tarvort.jar"}},
  };
  for (const Case& c : cases) {
    for (const char16_t* type : c.types) {
      // The template name comes first and the type second. Both are plain strings, so the compiler
      // would not notice if they were swapped.
      const std::u16string text = LoadTemplateText(c.name, type);
      for (const char16_t* placeholder : c.placeholders)
        EXPECT_NE(text.find(placeholder), std::u16string::npos) << ToUtf8(type) << "/" << ToUtf8(c.name) << ": "
                                                                << ToUtf8(placeholder);
    }
  }
  // Visual Studio versions: 2005 solutions are format 9.00 with projects 8.00, 2008 ones 10.00 and 9.00.
  for (const char16_t* name : {u"CppTest_Test_a_sln", u"CppTest_Test_u_sln"}) {
    // "9.00" means different things in the two kinds of file: in a solution it belongs to Cpp80,
    // in a project to Cpp90. The searches therefore include the words around the number, which
    // keeps a solution's format apart from a project's Version attribute.
    EXPECT_NE(LoadTemplateText(name, u"Cpp80").find(u"Format Version 9.00"), std::u16string::npos);
    EXPECT_NE(LoadTemplateText(name, u"Cpp90").find(u"Format Version 10.00"), std::u16string::npos);
  }
  // The project checks take one sample per version, the "a" project for Cpp80 and the "u" project
  // for Cpp90, whereas the loop above covers both solutions in both versions.
  EXPECT_NE(LoadTemplateText(u"CppTest_Test_a_vcproj", u"Cpp80").find(u"Version=\"8.00\""), std::u16string::npos);
  EXPECT_NE(LoadTemplateText(u"CppTest_Test_u_vcproj", u"Cpp90").find(u"Version=\"9.00\""), std::u16string::npos);
}

}  // namespace
}  // namespace tarvolex
