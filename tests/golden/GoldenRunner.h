// The golden-file runner: cases, area handlers and the comparison of outputs.
//
// A case is a folder tests/golden/<area>/<case>/ with
//   description.txt  one line on what the case shows,
//   input.grm        the grammar text (or the option "grammar" naming a file of
//                    the source tree),
//   options.txt      optional "key: value" lines for the area's handler,
// and one expected file per output of the area's handler. The runner asks the
// handler for the outputs and compares them with the expected files byte for
// byte; with TARVO_UPDATE_GOLDEN=1 (or --update) it rewrites them instead.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>

namespace tarvolex::golden {

struct GoldenCase {
  std::filesystem::path folder;
  std::string name;
  std::map<std::string, std::string> options;
  std::u16string input;  // the grammar text

  // The option's value, or fallback when it is not given.
  std::string Option(const std::string& key, const std::string& fallback = {}) const {
    auto found = options.find(key);
    return found != options.end() ? found->second : fallback;
  }
};

// Output file name -> its content (UTF-8, "\n" line ends).
using GoldenOutputs = std::map<std::string, std::string>;

// Fills outputs for one case; false with a reason when the case cannot be run
// (a broken input where the area needs a working one, an unknown option).
using AreaHandler = bool (*)(const GoldenCase& testCase, GoldenOutputs& outputs, std::string& error);

struct GoldenArea {
  const char* name;  // the folder under tests/golden
  AreaHandler handler;
};

// Every area with a handler. A new area adds its folder of cases and a row
// here (GoldenAreas.cpp).
std::span<const GoldenArea> GoldenAreas();

}  // namespace tarvolex::golden
