// Generating the C++ parser and test project of a grammar into folders, as
// the environment does: request, generate, write every ready file.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/codegen/SourceFileWriter.h"
#include "engine/codegen/cpp/CppSourceCodeGenerator.h"
#include "engine/codegen/testing/CompiledGrammar.h"

namespace tarvolex::codegen_test {

// Turns a ProjectRequest into files on disk: GenerateProject copies it into the caller's info, has
// the C++ generator fill the parser files and then the test project, and writes each entry of info
// to the code or the test folder. The info stays filled afterwards, so a caller can still read the
// texts that were written. TemporaryFolder gives such a run a folder of its own and has to outlive
// the reading of the files.
struct ProjectRequest {
  std::u16string className = u"Parser";
  std::u16string installFolder = u"/opt/tarvolex";
  std::filesystem::path codeFolder;
  std::filesystem::path testFolder;
  std::u16string testFilePath;
};

inline std::u16string PathText(const std::filesystem::path& path) { return FromUtf8(path.string()); }

// Generates into info and writes the ready files; fails the test on any error.
inline void GenerateProject(CompiledGrammar& grammar, const ProjectRequest& request, CSourceCodeInfo& info) {
  info.SetClassName(request.className);
  info.SetCodeFolder(PathText(request.codeFolder));
  info.SetTestProjFolder(PathText(request.testFolder));
  info.SetTestFilePath4TestProj(request.testFilePath);
  info.SetTargetParserEncoding(1252);
  info.SetTestFileEncoding4TestProj(1252);
  info.SetTestProjTarget(CSourceCodeInfo::VS2005);
  info.GenerateParserSource() = 1;
  info.GenerateTestProj() = 1;
  // Only the two parser files are added by hand, named after the class: the default gives Parser.h
  // and Parser.cpp.
  SourceFile* header = info.AddNewSourceFile();
  header->SetName(request.className + u".h");
  header->Type() = SourceFile::CPP_PARSER_H;
  SourceFile* source = info.AddNewSourceFile();
  source->SetName(request.className + u".cpp");
  source->Type() = SourceFile::CPP_PARSER_CPP;

  CCppSourceCodeGenerator generator;
  generator.Init(grammar.grammar(), grammar.LexerImage(), grammar.DfaImage());
  generator.CreateRequiredCodeInfo(info);
  // A failed ASSERT returns from this function only; the caller runs on unless it checks for a
  // fatal failure itself.
  ASSERT_TRUE(generator.GenerateCode(request.installFolder, info)) << ToUtf8(generator.GetLastErrorText());
  ASSERT_TRUE(generator.GenerateTestProjectCode(request.installFolder, info)) << ToUtf8(generator.GetLastErrorText());

  std::filesystem::create_directories(request.codeFolder);
  std::filesystem::create_directories(request.testFolder);
  for (int i = 0; i < info.GetSourceFileCount(); ++i) {
    const SourceFile& file = *info.GetSourceFile(i);
    // An entry left unfilled fails the test instead of being skipped.
    ASSERT_TRUE(file.ReadyToWrite()) << ToUtf8(file.GetName());
    const std::filesystem::path& folder =
        file.Cathegory() == SourceFile::TEST_PROJECT ? request.testFolder : request.codeFolder;
    std::u16string error;
    ASSERT_TRUE(WriteGeneratedFile(PathText(folder), file, error)) << ToUtf8(error);
  }
}

// A fresh folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp replaces the six X in place, so it needs a writable buffer; on failure m_path stays
    // empty, which callers can test.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-codegen-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~TemporaryFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace tarvolex::codegen_test
