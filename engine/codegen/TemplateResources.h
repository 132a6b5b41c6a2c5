// The packed code-generation templates compiled into the engine: one record
// per template, named by its type (language and target) and its name. The
// table itself is written at build time by tools/lzwpack.
#pragma once

#include <cstddef>

namespace tarvolex::detail {

struct TemplateResource {
  const char* type;  // "Cpp", "Cpp80", ...
  const char* name;  // "SrcCppH", ...
  const unsigned char* data;  // the LZW container
  std::size_t size;
};

extern const TemplateResource kTemplateResources[];
extern const std::size_t kTemplateResourceCount;

}  // namespace tarvolex::detail
