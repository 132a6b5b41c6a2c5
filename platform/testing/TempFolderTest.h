// TempFolderTest: a test fixture that gives each test a private temporary
// folder, which is also the registry folder (TARVOLEX_REGISTRY_DIR).
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tarvolex::testing {

// SetUp creates the folder and points TARVOLEX_REGISTRY_DIR at it, so both
// hives start empty; TearDown makes every folder below writable again (tests
// take permissions away), removes the folder and restores the variable.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("TARVOLEX_REGISTRY_DIR")) savedRegistryDir_ = old;
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    UseRegistryDir(folder_);
  }
  void TearDown() override {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (!folder_.empty()) {
      for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
        if (entry.is_directory(ignored))
          fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
      fs::remove_all(folder_, ignored);
      folder_.clear();
    }
    if (savedRegistryDir_) {
      setenv("TARVOLEX_REGISTRY_DIR", savedRegistryDir_->c_str(), 1);
    } else {
      unsetenv("TARVOLEX_REGISTRY_DIR");
    }
  }

  // Moves the registry elsewhere for the rest of the test.
  static void UseRegistryDir(const std::filesystem::path& dir) { setenv("TARVOLEX_REGISTRY_DIR", dir.c_str(), 1); }

  // A path in the folder, in the native form.
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  // Whole files as bytes; a missing file reads as empty.
  static void Put(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder_;

 private:
  std::optional<std::string> savedRegistryDir_;
};

}  // namespace tarvolex::testing
