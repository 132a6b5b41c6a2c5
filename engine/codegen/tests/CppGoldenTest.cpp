// The generated C++ files of a small grammar, byte for byte as written, against
// the expected files under tests/golden/<case>/. With TARVO_UPDATE_GOLDEN=1 (or
// the build target update-codegen-golden) the expected files are rewritten.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/codegen/testing/GeneratedProject.h"
#include "platform/testing/RepoFile.h"

namespace tarvolex::codegen_test {
namespace {

namespace fs = std::filesystem;

using ::tarvolex::testing::ReadFileBytes;

bool UpdateGolden() {
  const char* value = std::getenv("TARVO_UPDATE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

// The files of the case's output folder (src/ and test/), by relative path.
std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const char* part : {"src", "test"}) {
    if (!fs::is_directory(root / part)) continue;
    for (const auto& entry : fs::directory_iterator(root / part)) files.insert(std::string(part) + "/" + entry.path().filename().string());
  }
  return files;
}

TEST(CodegenGoldenTest, Quoting) {
  const fs::path caseFolder = fs::path(TARVO_TEST_DATA_DIR) / "golden" / "quoting";
  CompiledGrammar grammar;
  std::string errors;
  ASSERT_TRUE(grammar.Compile(FromUtf8(ReadFileBytes(caseFolder / "grammar.grm")), &errors)) << errors;

  TemporaryFolder output;
  ASSERT_FALSE(output.path().empty());
  // Folders and paths of a fixed layout, so the output does not depend on
  // where the test runs.
  ProjectRequest request;
  request.installFolder = u"/opt/tarvolex";
  request.codeFolder = output.path() / "src";
  request.testFolder = output.path() / "test";
  request.testFilePath = u"/work/data/te\"st\\1.txt";
  CSourceCodeInfo info;
  GenerateProject(grammar, request, info);
  // The test-project files name the code folder relative to their own.
  EXPECT_NE(ReadFileBytes(output.path() / "test" / "Test.vcproj").find("RelativePath=\"..\\src\\Parser.cpp\""),
            std::string::npos);

  const std::set<std::string> produced = FilesUnder(output.path());
  if (UpdateGolden()) {
    for (const std::string& old : FilesUnder(caseFolder)) fs::remove(caseFolder / old);
    for (const std::string& file : produced) {
      fs::create_directories((caseFolder / file).parent_path());
      std::string text = ReadFileBytes(output.path() / file);
      // The output folder is the one varying part; the golden names it as "<output>".
      for (size_t at; (at = text.find(output.path().string())) != std::string::npos;)
        text.replace(at, output.path().string().size(), "<output>");
      std::ofstream(caseFolder / file, std::ios::binary) << text;
    }
    GTEST_SKIP() << "golden files rewritten under " << caseFolder;
  }
  EXPECT_EQ(produced, FilesUnder(caseFolder));
  for (const std::string& file : produced) {
    std::string text = ReadFileBytes(output.path() / file);
    for (size_t at; (at = text.find(output.path().string())) != std::string::npos;)
      text.replace(at, output.path().string().size(), "<output>");
    EXPECT_TRUE(text == ReadFileBytes(caseFolder / file)) << file << " differs from its golden; run the target "
                                                        << "update-codegen-golden and review the diff";
  }
}

}  // namespace
}  // namespace tarvolex::codegen_test
