// golden_runner: runs the golden cases of one area (or of all) and compares
// their outputs with the expected files, or rewrites those files.
//
//   golden_runner --source-dir <repository> [--area <name>] [--update]
//
// TARVO_UPDATE_GOLDEN=1 in the environment has the effect of --update.
// Exit status 0 when every case matches (or was rewritten), 1 otherwise.
#include "tests/golden/GoldenRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Format.h"

namespace tarvolex::golden {
namespace {

namespace fs = std::filesystem;

// The files of a case that are input, never output.
const std::set<std::string> kInputFiles = {"description.txt", "input.grm", "options.txt"};

// Returns false only when the file cannot be opened, and then leaves the caller's string
// untouched; an empty file succeeds with an empty string. Binary mode keeps line ends as stored,
// so comparisons are byte for byte.
bool ReadBytes(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  bytes = buffer.str();
  return true;
}

// Truncating matters when the new output is shorter than the old file, whose tail would otherwise
// remain.
bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text of nothing but white space ends here; going on would pass npos to substr as a start,
  // which throws.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// "key: value" lines; blank lines and lines starting with "#" are skipped.
bool ParseOptions(const std::string& text, std::map<std::string, std::string>& options, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    // Only the first colon splits the line, so "grammar: a:b" gives the key "grammar" and the
    // value "a:b".
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
      error = "options.txt: no \"key: value\" in \"" + line + "\"";
      return false;
    }
    // A key given twice keeps its last value.
    options[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
  }
  return true;
}

bool LoadCase(const fs::path& folder, const fs::path& sourceDir, GoldenCase& testCase, std::string& error) {
  testCase.folder = folder;
  testCase.name = folder.filename().string();
  std::string bytes;
  if (!ReadBytes(folder / "description.txt", bytes) || Trim(bytes).empty()) {
    error = "description.txt is missing or empty";
    return false;
  }
  // The options file is optional. When it is absent, bytes still holds the description, and the
  // short circuit keeps that from being parsed as options.
  if (ReadBytes(folder / "options.txt", bytes) && !ParseOptions(bytes, testCase.options, error)) return false;
  const std::string grammarFile = testCase.Option("grammar");
  // A "grammar" option names a file relative to the source directory, so a case can use a grammar
  // kept elsewhere in the tree instead of its own input.grm.
  const fs::path input = grammarFile.empty() ? folder / "input.grm" : sourceDir / grammarFile;
  if (!ReadBytes(input, bytes)) {
    error = "cannot read the input " + input.string();
    return false;
  }
  testCase.input = FromUtf8(bytes);
  return true;
}

// The first line where the two texts differ, for the failure report.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string expectedLine, actualLine;
  for (int line = 1;; ++line) {
    const bool moreExpected = static_cast<bool>(std::getline(e, expectedLine));
    const bool moreActual = static_cast<bool>(std::getline(a, actualLine));
    // Callers pass texts that differ, so running out of lines together means getline hid the
    // difference: "a\n" and "a" both yield the single line "a".
    if (!moreExpected && !moreActual) return "they differ in their line ends";
    if (!moreExpected || !moreActual || expectedLine != actualLine) {
      return "line " + std::to_string(line) + ":\n    expected: " + (moreExpected ? expectedLine : "<end>") +
             "\n    actual:   " + (moreActual ? actualLine : "<end>");
    }
  }
}

// Runs one case; prints what failed. True when it matched or was rewritten.
bool RunCase(const GoldenArea& area, const fs::path& folder, const fs::path& sourceDir, bool update) {
  GoldenCase testCase;
  std::string error;
  GoldenOutputs outputs;
  // The handler runs only on a loaded case. A failure in either step returns before any file is
  // touched, so an update cannot delete expected files because a case stopped producing outputs.
  if (!LoadCase(folder, sourceDir, testCase, error) || !area.handler(testCase, outputs, error)) {
    std::printf("FAIL %s/%s: %s\n", area.name, folder.filename().string().c_str(), error.c_str());
    return false;
  }
  bool ok = true;
  for (const auto& [name, actual] : outputs) {
    const fs::path file = folder / name;
    std::string expected;
    const bool present = ReadBytes(file, expected);
    // Matching files are skipped in update mode as well, so an update rewrites only what changed.
    if (present && expected == actual) continue;
    // The same write creates a missing file and replaces a differing one.
    if (update) {
      if (!WriteBytes(file, actual)) {
        std::printf("FAIL %s/%s: cannot write %s\n", area.name, testCase.name.c_str(), name.c_str());
        ok = false;
      } else {
        std::printf("updated %s/%s/%s\n", area.name, testCase.name.c_str(), name.c_str());
      }
      continue;
    }
    // The loop goes on after a mismatch, so one run reports every output of the case that is
    // wrong.
    ok = false;
    if (!present) {
      std::printf("FAIL %s/%s: %s is missing (run the update-golden target)\n", area.name, testCase.name.c_str(),
                  name.c_str());
    } else {
      std::printf("FAIL %s/%s: %s differs at %s\n", area.name, testCase.name.c_str(), name.c_str(),
                  FirstDifference(expected, actual).c_str());
    }
  }
  // An expected file that nothing produces any more is stale.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Whatever else lies in the case folder counts as stale: a stray notes.txt fails a plain run
    // and is deleted by an update.
    if (kInputFiles.count(name) != 0 || outputs.count(name) != 0) continue;
    if (update) {
      fs::remove(entry.path());
      std::printf("removed %s/%s/%s\n", area.name, testCase.name.c_str(), name.c_str());
    } else {
      std::printf("FAIL %s/%s: %s is not an output of the area\n", area.name, testCase.name.c_str(), name.c_str());
      ok = false;
    }
  }
  if (ok && !update) std::printf("ok   %s/%s\n", area.name, testCase.name.c_str());
  return ok;
}

// Every case folder of the area, in name order.
bool RunArea(const GoldenArea& area, const fs::path& goldenDir, const fs::path& sourceDir, bool update) {
  const fs::path areaDir = goldenDir / area.name;
  std::vector<fs::path> cases;
  std::error_code failure;
  // With the error code, a folder that cannot be opened gives an empty loop and sets failure
  // instead of throwing.
  for (const auto& entry : fs::directory_iterator(areaDir, failure))
    if (entry.is_directory()) cases.push_back(entry.path());
  // An area without cases fails, so an empty or misplaced folder cannot pass as a success.
  if (failure || cases.empty()) {
    std::printf("FAIL %s: no cases under %s\n", area.name, areaDir.string().c_str());
    return false;
  }
  // Directory iteration has no specified order; sorting keeps the report the same from run to run.
  std::sort(cases.begin(), cases.end());
  bool ok = true;
  // RunCase stands left of && so that it still runs after an earlier case has failed; swapping the
  // operands would skip the remaining cases.
  for (const fs::path& folder : cases) ok = RunCase(area, folder, sourceDir, update) && ok;
  return ok;
}

}  // namespace
}  // namespace tarvolex::golden

int main(int argc, char** argv) {
  using namespace tarvolex::golden;
  std::string sourceDir;
  std::string areaName;
  const char* updateVariable = std::getenv("TARVO_UPDATE_GOLDEN");
  // Only the exact value "1" turns updating on; "true" or "0" leaves it off.
  bool update = updateVariable != nullptr && std::string(updateVariable) == "1";
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // An option that needs a value but comes last fails the i + 1 test and falls through to the
    // usage message.
    if (argument == "--source-dir" && i + 1 < argc) {
      sourceDir = argv[++i];
    } else if (argument == "--area" && i + 1 < argc) {
      areaName = argv[++i];
    } else if (argument == "--update") {
      update = true;
    } else {
      std::fprintf(stderr, "usage: golden_runner --source-dir <repository> [--area <name>] [--update]\n");
      return 2;
    }
  }
  if (sourceDir.empty()) {
    std::fprintf(stderr, "golden_runner: --source-dir is required\n");
    return 2;
  }
  const std::filesystem::path goldenDir = std::filesystem::path(sourceDir) / "tests" / "golden";
  bool ok = true;
  bool found = false;
  for (const GoldenArea& area : GoldenAreas()) {
    // Without --area the name is empty and no area is skipped.
    if (!areaName.empty() && areaName != area.name) continue;
    found = true;
    ok = RunArea(area, goldenDir, sourceDir, update) && ok;
  }
  // A mistyped area name would otherwise run nothing and report success. It exits with 2, as a bad
  // command line does, while a failed case gives 1.
  if (!found) {
    std::fprintf(stderr, "golden_runner: no area \"%s\"\n", areaName.c_str());
    return 2;
  }
  return ok ? 0 : 1;
}
