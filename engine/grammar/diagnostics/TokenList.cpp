#include "engine/grammar/diagnostics/TokenList.h"

namespace tarvolex {

namespace {

// Lists of more tokens than this are broken into lines.
constexpr int kOneLineTokens = 8;
constexpr int kShortestLine = 8;
constexpr int kLongestLine = 15;

}  // namespace

// Note [token-list lines]: a list of n tokens is cut into lines of k tokens.
// k = n for up to 8 tokens; otherwise k is the first line length from 8 to 15
// whose last line is the fullest relative to it (the largest (n mod k) / k),
// and stays n when every length divides n evenly.
std::u16string LayOutTokenList(const std::vector<std::u16string>& names) {
  const int count = static_cast<int>(names.size());
  int lineLength = count;
  if (count > kOneLineTokens) {
    double best = 0.0;
    for (int i = kShortestLine; i <= kLongestLine; ++i) {
      const double ratio = static_cast<double>(count % i) / i;
      if (ratio > best) {
        best = ratio;
        lineLength = i;
      }
    }
  }
  std::u16string list;
  int onLine = 0;
  for (const std::u16string& name : names) {
    if (onLine == 0) {
      list = name;
      onLine = 1;
    } else if (onLine < lineLength) {
      list += u", " + name;
      ++onLine;
    } else {
      list += u",\n" + name;
      onLine = 1;
    }
  }
  return list;
}

}  // namespace tarvolex
