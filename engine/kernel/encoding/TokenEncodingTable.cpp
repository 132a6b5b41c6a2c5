#include "engine/kernel/encoding/TokenEncodingTable.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/base/CodePages.h"

namespace tarvolex {
namespace {

bool IsUtf16Unit(int value) { return value >= 0 && value <= 0xFFFF; }

}  // namespace

void TokenEncodingTable::InitForChar(const CPINFOEXArray& codePages, int character) {
  table_.Init(codePages);
  if (!IsUtf16Unit(character)) {
    return;
  }
  const char16_t unit = static_cast<char16_t>(character);
  for (CPD& entry : table_) {
    char16_t encoded = 0;
    if (!EncodeToByteChars(&unit, 1, entry.GetCodePage(), &encoded)) {
      continue;
    }
    const std::uint32_t value = encoded;
    void* block = std::malloc(sizeof value);
    if (!block) {
      continue;
    }
    std::memcpy(block, &value, sizeof value);
    entry.SetData(block);
  }
}

void TokenEncodingTable::InitForText(const CPINFOEXArray& codePages, const std::vector<int>& text) {
  table_.Init(codePages);
  std::vector<char16_t> units;
  units.reserve(text.size() + 1);
  for (int value : text) {
    if (!IsUtf16Unit(value)) {
      return;
    }
    units.push_back(static_cast<char16_t>(value));
  }
  units.push_back(u'\0');
  // A text of n units is encoded with its terminator: the zero unit has a byte
  // in every page that encodes units, which lets the empty text through too.
  const int count = static_cast<int>(units.size());
  for (CPD& entry : table_) {
    auto* block = static_cast<char16_t*>(std::calloc(units.size(), sizeof(char16_t)));
    if (!block) {
      continue;
    }
    if (!EncodeToByteChars(units.data(), count, entry.GetCodePage(), block)) {
      std::free(block);
      continue;
    }
    block[count - 1] = u'\0';
    entry.SetData(block);
  }
}

int TokenEncodingTable::GetEncodedChar(int codePage) const {
  void* data = nullptr;
  if (!table_.FindCodePage(codePage, data)) {
    return -1;
  }
  std::uint32_t value = 0;
  std::memcpy(&value, data, sizeof value);
  return static_cast<int>(value);
}

const char16_t* TokenEncodingTable::GetEncodedText(int codePage) const {
  void* data = nullptr;
  return table_.FindCodePage(codePage, data) ? static_cast<const char16_t*>(data) : nullptr;
}

}  // namespace tarvolex
