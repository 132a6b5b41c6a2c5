// The C++ generator's request handling: what it fills and in which order,
// the choices of the test project, and the requests it refuses.
#include <string>

#include <gtest/gtest.h>

#include "engine/codegen/cpp/CppSourceCodeGenerator.h"
#include "engine/codegen/testing/CompiledGrammar.h"

namespace tarvolex::codegen_test {
namespace {

// Drives the C++ generator on one small grammar and inspects the result in memory, through the
// file entries of a CSourceCodeInfo. The fixture compiles the grammar, passes it with its table
// images to the generator and prepares a request for class Calc with a header and a source entry.
// Each test then alters that request, calls the generator and looks at the entries' types, order
// and texts. Where a call must change nothing, the info is compared with a copy taken just before
// it.
const char16_t kGrammar[] = u"%tokens\n'[ ]+' %ignore;\n'a' A;\n'b' B;\n%rules S\nS : A | S B ;\n";

// Googletest builds a new fixture for each test, so changes to m_info last for one test but do
// carry over between the rows looped over inside it.
class CppGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string errors;
    // A fatal failure in SetUp keeps the test body from running with a grammar that did not
    // compile.
    ASSERT_TRUE(m_grammar.Compile(kGrammar, &errors)) << errors;
    m_generator.Init(m_grammar.grammar(), m_grammar.LexerImage(), m_grammar.DfaImage());
    m_info.SetClassName(u"Calc");
    m_info.SetCodeFolder(u"/p/src");
    m_info.SetTestProjFolder(u"/p/test");
    // The test-project flag stays unset; TestProjectChoices still gets its files by calling
    // GenerateTestProjectCode directly.
    m_info.GenerateParserSource() = 1;
    AddFile(SourceFile::CPP_PARSER_H, u"Calc.h");
    AddFile(SourceFile::CPP_PARSER_CPP, u"Calc.cpp");
  }
  void AddFile(SourceFile::TYPE type, const std::u16string& name) {
    SourceFile* file = m_info.AddNewSourceFile();
    file->Type() = type;
    file->SetName(name);
  }
  std::u16string TextOf(SourceFile::TYPE type) {
    const SourceFile* file = m_info.GetSourceFile(type);
    return file == nullptr ? u"<none>" : file->GetText();
  }

  // Members are destroyed in reverse order, so the grammar handed to Init outlives the generator.
  CompiledGrammar m_grammar;
  CCppSourceCodeGenerator m_generator;
  CSourceCodeInfo m_info;
};

TEST_F(CppGeneratorTest, GenerateCodeFillsTheParserFilesInOrder) {
  m_generator.CreateRequiredCodeInfo(m_info);
  // The two entries from SetUp plus three added for the constants and the data tables.
  ASSERT_EQ(m_info.GetSourceFileCount(), 5);
  const std::pair<SourceFile::TYPE, const char16_t*> expected[] = {
      {SourceFile::CPP_PARSER_H, u"Calc.h"},         {SourceFile::CPP_PARSER_CPP, u"Calc.cpp"},
      {SourceFile::CPP_CONST_H, u"CalcConst.h"},     {SourceFile::CPP_DATA_TABLE_H, u"CalcDataTable.h"},
      {SourceFile::CPP_DATA_TABLE_CPP, u"CalcDataTable.cpp"},
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m_info.GetSourceFile(i)->Type(), expected[i].first);
    EXPECT_EQ(m_info.GetSourceFile(i)->GetName(), expected[i].second);
    // The first two files are the user's own sources; the other three are the required ones.
    EXPECT_EQ(m_info.GetSourceFile(i)->Cathegory(), i < 2 ? SourceFile::USER_SOURCE : SourceFile::REQUIRED_SOURCE);
  }
  m_generator.CreateRequiredCodeInfo(m_info);  // nothing added twice
  EXPECT_EQ(m_info.GetSourceFileCount(), 5);

  ASSERT_TRUE(m_generator.GenerateCode(u"/opt/t", m_info)) << ToUtf8(m_generator.GetLastErrorText());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(m_info.GetSourceFile(i)->ReadyToWrite()) << i;
  // The whole text is compared, so blank lines and spacing count too. The constants number the
  // rule's alternatives in order: 1 for S : A, 2 for S : S B.
  EXPECT_EQ(TextOf(SourceFile::CPP_CONST_H),
            u"#ifndef ___CALC_CONSTANTS___\n#define ___CALC_CONSTANTS___\n\n\n"
            u"#define   S_41    1\n#define   S_2ABB    2\n\n#endif\n");
  const std::u16string source = TextOf(SourceFile::CPP_PARSER_CPP);
  // The case label must be the constant defined in CalcConst.h; the comment below it repeats the
  // production.
  EXPECT_NE(source.find(u"\tcase S_41:\n\t// S : A\n\t\tbreak;\n"), std::u16string::npos);
  // The class name is worked into the names of the table getters: Calc gives GetCalcLexTable and
  // GetCalcDfaTable.
  EXPECT_NE(source.find(u"InitLexer(GetCalcLexTable());\n\tInitDfaTable(GetCalcDfaTable());"), std::u16string::npos);
  EXPECT_NE(TextOf(SourceFile::CPP_PARSER_H).find(u"#include \"/opt/t/Include/ParserBase.h\""), std::u16string::npos);
  // This guard has to differ from the one in CalcConst.h, or including one header would blank out
  // the other.
  EXPECT_NE(TextOf(SourceFile::CPP_PARSER_H).find(u"#ifndef __CALC__"), std::u16string::npos);
}

TEST_F(CppGeneratorTest, NothingToDoWithoutTheRequest) {
  m_info.GenerateParserSource() = 0;
  const CSourceCodeInfo before = m_info;
  // Work that was not requested counts as success, not as an error.
  EXPECT_TRUE(m_generator.GenerateCode(u"/opt/t", m_info));
  EXPECT_EQ(m_info, before);
  EXPECT_TRUE(m_generator.UpdateExistingCode(u"/opt/t", m_info));  // update not asked for
  EXPECT_EQ(m_info, before);
}

TEST_F(CppGeneratorTest, RefusedRequestsLeaveTheInfoAsItWas) {
  struct Case {
    const char* what;
    std::u16string className;
    std::u16string installFolder;
    std::u16string headerName;
    bool tables;
  };
  // Each row spoils a single input and keeps the rest valid, so a refusal can be traced to that
  // input.
  const Case cases[] = {
      {"class name with a dash", u"my-parser", u"/opt/t", u"Calc.h", true},
      {"class name with a leading digit", u"1Parser", u"/opt/t", u"Calc.h", true},
      {"empty class name", u"", u"/opt/t", u"Calc.h", true},
      {"quote in the installation folder", u"Calc", u"/opt/\"t", u"Calc.h", true},
      {"line break in the installation folder", u"Calc", u"/opt/t\n", u"Calc.h", true},
      {"quote in the header name", u"Calc", u"/opt/t", u"Ca\"lc.h", true},
      {"no header name", u"Calc", u"/opt/t", u"", true},
      {"no tables", u"Calc", u"/opt/t", u"Calc.h", false},
  };
  for (const Case& c : cases) {
    // Both names are set again for every row, so a bad value from the row before does not linger.
    m_info.SetClassName(c.className);
    m_info.GetSourceFile(SourceFile::CPP_PARSER_H)->SetName(c.headerName);
    // With a new generator per row, the error text checked below cannot stem from an earlier row.
    CCppSourceCodeGenerator generator;
    // The last row withholds the lexer image only; the refusal is expected from the generate
    // calls, not from Init.
    generator.Init(m_grammar.grammar(), c.tables ? m_grammar.LexerImage() : u"", m_grammar.DfaImage());
    // Copied after the row's own changes, so the comparison shows only what the generator did.
    const CSourceCodeInfo before = m_info;
    EXPECT_FALSE(generator.GenerateCode(c.installFolder, m_info)) << c.what;
    EXPECT_FALSE(generator.GenerateTestProjectCode(c.installFolder, m_info)) << c.what;
    EXPECT_FALSE(generator.GetLastErrorText().empty()) << c.what;
    EXPECT_EQ(m_info, before) << c.what;
  }
}

// A template that is missing is an error for the caller, not an empty file.
class TemplateProbe : public CCppSourceCodeGenerator {
 public:
  using CSourceCodeGenerator::LoadTemplate;
};

TEST_F(CppGeneratorTest, MissingTemplateIsAnError) {
  TemplateProbe probe;
  // The old text shows that a failed load clears its output instead of leaving it as it was.
  std::u16string text = u"stale";
  EXPECT_FALSE(probe.LoadTemplate(u"SrcCppHpp", u"Cpp", text));
  EXPECT_EQ(text, u"");
  EXPECT_NE(probe.GetLastErrorText().find(u"SrcCppHpp"), std::u16string::npos);
  // The same probe loads an existing template after the failure, so the error does not stick.
  EXPECT_TRUE(probe.LoadTemplate(u"SrcCppH", u"Cpp", text));
  EXPECT_FALSE(text.empty());
}

TEST_F(CppGeneratorTest, TestProjectChoices) {
  struct Case {
    std::u16string path;
    unsigned testFileCodePage;
    unsigned targetCodePage;
    int target;
    // The path as a C++ string literal, with backslashes and quotes escaped: C:\d\"t".txt becomes
    // "C:\\d\\\"t\".txt". In the rows where the path is empty or the two code pages differ, a
    // placeholder named after the target's encoding stands there instead.
    const char16_t* literal;
    // Of the four targets used here, 3 gives format 10.00 and 0, 1 and 2 give 9.00.
    const char16_t* solutionFormat;
    // Chosen by the target's code page, not the test file's: 1200 and 1201 take tarvortu.lib, 1252
    // and 0 take tarvort.lib.
    const char16_t* library;
  };
  const Case cases[] = {
      {u"/d/t.txt", 1252, 1252, 2, u"\"/d/t.txt\"", u"Format Version 9.00", u"\"tarvort.lib\""},
      {u"C:\\d\\\"t\".txt", 0, 0, 3, u"\"C:\\\\d\\\\\\\"t\\\".txt\"", u"Format Version 10.00", u"\"tarvort.lib\""},
      {u"/d/t.txt", 1200, 1252, 0, u"\"<My_ANSI_test_file>\"", u"Format Version 9.00", u"\"tarvort.lib\""},
      {u"/d/t.txt", 1252, 1200, 3, u"\"<My_UNICODE_little_endian_test_file>\"", u"Format Version 10.00",
       u"\"tarvortu.lib\""},
      {u"", 1201, 1201, 1, u"\"<My_UNICODE_big_endian_test_file>\"", u"Format Version 9.00", u"\"tarvortu.lib\""},
  };
  for (const Case& c : cases) {
    m_info.SetTestFilePath4TestProj(c.path);
    m_info.SetTestFileEncoding4TestProj(c.testFileCodePage);
    m_info.SetTargetParserEncoding(c.targetCodePage);
    m_info.SetTestProjTarget(static_cast<CSourceCodeInfo::TARGET_ENV>(c.target));
    ASSERT_TRUE(m_generator.GenerateTestProjectCode(u"/opt/t", m_info)) << ToUtf8(m_generator.GetLastErrorText());
    // Searching with "pPath = " in front ties the literal to the assignment, so the same path
    // elsewhere in the file does not count.
    EXPECT_NE(TextOf(SourceFile::CPP_TEST_CPP).find(std::u16string(u"pPath = ") + c.literal), std::u16string::npos)
        << ToUtf8(c.literal);
    EXPECT_NE(TextOf(SourceFile::CPP_TEST_SLN).find(c.solutionFormat), std::u16string::npos) << c.target;
    EXPECT_NE(TextOf(SourceFile::CPP_TEST_VCPROJ).find(c.library), std::u16string::npos) << c.targetCodePage;
  }
  // Test-project files are added once each, in their order, and marked ready.
  const SourceFile::TYPE order[] = {SourceFile::CPP_TEST_STDAFX_H, SourceFile::CPP_TEST_STDAFX_CPP,
                                    SourceFile::CPP_TEST_CPP,      SourceFile::CPP_TEST_VCPROJ,
                                    SourceFile::CPP_TEST_SLN,      SourceFile::CPP_TEST_CMAKELISTS};
  // Five rounds over one info must still leave six test-project entries after the two from SetUp.
  // CreateRequiredCodeInfo is not called here, so no constants or table files are among them.
  ASSERT_EQ(m_info.GetSourceFileCount(), 2 + 6);
  for (int i = 0; i < 6; ++i) {
    const SourceFile& file = *m_info.GetSourceFile(2 + i);
    EXPECT_EQ(file.Type(), order[i]);
    EXPECT_EQ(file.Cathegory(), SourceFile::TEST_PROJECT);
    EXPECT_TRUE(file.ReadyToWrite());
  }
}

TEST_F(CppGeneratorTest, UpdateNeedsTheFilesAndKeepsThemWhenItCannotMerge) {
  // Adds the data-table entries; the Exist flag set on CPP_DATA_TABLE_H further down needs one of
  // them.
  m_generator.CreateRequiredCodeInfo(m_info);
  EXPECT_TRUE(m_generator.CodeIsMissing(m_info));
  EXPECT_FALSE(m_generator.CanUpdateExistingCode(m_info));
  for (SourceFile::TYPE type : {SourceFile::CPP_PARSER_CPP, SourceFile::CPP_PARSER_H})
    m_info.GetSourceFile(type)->Exist() = 1;
  // Having both parser files is enough for the code not to be missing, but an update also waits
  // for the data-table header.
  EXPECT_FALSE(m_generator.CodeIsMissing(m_info));
  EXPECT_FALSE(m_generator.CanUpdateExistingCode(m_info));
  m_info.GetSourceFile(SourceFile::CPP_DATA_TABLE_H)->Exist() = 1;
  EXPECT_TRUE(m_generator.CanUpdateExistingCode(m_info));

  // A parser source without an OnReduce switch: the update fails and touches nothing.
  m_info.UpdateParserSource() = 1;
  m_info.GetSourceFile(SourceFile::CPP_PARSER_CPP)->SetText(u"// user code\n");
  const CSourceCodeInfo before = m_info;
  EXPECT_FALSE(m_generator.UpdateExistingCode(u"/opt/t", m_info));
  EXPECT_FALSE(m_generator.GetLastErrorText().empty());
  // The comparison covers the texts too, so the user's line must still be in the parser source.
  EXPECT_EQ(m_info, before);
}

}  // namespace
}  // namespace tarvolex::codegen_test
