// The text form of one registry hive on disk, and its reader and writer.
//
// Note [Hive file format]: UTF-8, one item per line, lines end with LF (a CR
// before it is ignored):
//   ; comment                       (also '#'; blank lines are ignored)
//   ["Software\\Brindlecote\\Tarvolex"]   a key, its full path as a quoted text
//   "name"=sz:"text"                a string value of the key above
//   "name"=dword:0000abcd           a DWORD, 1 to 8 hex digits
//   "name"=hex:01,ab,ff             binary data ("hex:" alone is empty)
// Quoted texts escape \" \\ \n \r \t and write \uXXXX for other control
// characters, DEL and unpaired surrogates, so any UTF-16 text round-trips.
// Names and texts are otherwise plain UTF-8. A key is written with a header
// when it has values or no subkeys (so empty keys survive); the headers of its
// subkeys imply the keys above them.
// The reader never gives up on a file: a line it does not understand is
// skipped and reported by number, and so is every value line under a header it
// could not read, and a second value of one name in one key (the first stays).
#pragma once

#include "platform/RegistryTree.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolex::platform {

struct RegistryParseResult {
  RegistryKeyNode root;
  // 1-based numbers of the lines that were skipped, in file order.
  std::vector<std::size_t> skippedLines;
};

RegistryParseResult ParseRegistryText(std::string_view text);
std::string FormatRegistryText(const RegistryKeyNode& root);

// Texts for messages: invalid UTF-8 becomes U+FFFD instead of failing.
std::u16string DecodeUtf8Lossy(std::string_view bytes);

}  // namespace tarvolex::platform
