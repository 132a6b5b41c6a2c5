// Reading files of the source tree in tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace tarvolex::testing {

// The bytes of a file; empty when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The bytes of a file given by its path under the repository root
// (TARVO_SOURCE_DIR, set for every test program); fails the test when the file
// cannot be read.
inline std::string ReadRepoBytes(const std::string& relativePath) {
  std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << relativePath;
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace tarvolex::testing
