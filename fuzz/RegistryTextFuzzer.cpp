// Hive text through the registry's reader and writer. Whatever the reader
// keeps of a text, the writer's form of it reads back without a skipped line
// into an equal tree, and writing that tree gives the same text again.
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/RegistryFormat.h"

using namespace tarvolex::platform;

namespace {

bool Equal(const RegistryKeyNode& a, const RegistryKeyNode& b) {
  if (a.Name() != b.Name() || a.Values() != b.Values() || a.Subkeys().size() != b.Subkeys().size()) return false;
  for (auto ai = a.Subkeys().begin(), bi = b.Subkeys().begin(); ai != a.Subkeys().end(); ++ai, ++bi)
    if (ai->first != bi->first || !Equal(*ai->second, *bi->second)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RegistryParseResult first = ParseRegistryText(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string written = FormatRegistryText(first.root);
  const RegistryParseResult second = ParseRegistryText(written);
  FUZZ_CHECK(second.skippedLines.empty(), "written hive text reads without a skipped line");
  FUZZ_CHECK(Equal(first.root, second.root), "written hive text reads back into an equal tree");
  FUZZ_CHECK(FormatRegistryText(second.root) == written, "a tree read back writes the same text");
  return 0;
}
