#include "platform/RegistryTree.h"

#include <algorithm>

namespace tarvolex::platform {

RegistryValue RegistryValue::String(std::u16string name, std::u16string text) {
  RegistryValue value;
  value.name = std::move(name);
  value.type = RegistryValueType::String;
  value.text = std::move(text);
  return value;
}

RegistryValue RegistryValue::Dword(std::u16string name, std::uint32_t number) {
  RegistryValue value;
  value.name = std::move(name);
  value.type = RegistryValueType::Dword;
  value.dword = number;
  return value;
}

RegistryValue RegistryValue::Binary(std::u16string name, std::vector<std::uint8_t> data) {
  RegistryValue value;
  value.name = std::move(name);
  value.type = RegistryValueType::Binary;
  value.bytes = std::move(data);
  return value;
}

std::vector<std::uint8_t> RegistryValue::DataBytes() const {
  std::vector<std::uint8_t> data;
  switch (type) {
    case RegistryValueType::String:
      data.reserve((text.size() + 1) * 2);
      for (char16_t unit : text) {
        data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        data.push_back(static_cast<std::uint8_t>(unit >> 8));
      }
      data.push_back(0);
      data.push_back(0);
      break;
    case RegistryValueType::Dword:
      for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<std::uint8_t>(dword >> shift));
      break;
    case RegistryValueType::Binary:
      data = bytes;
      break;
  }
  return data;
}

char16_t FoldRegistryChar(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

std::u16string FoldRegistryName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = FoldRegistryChar(c);
  return folded;
}

bool RegistryNamesEqual(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return FoldRegistryChar(x) == FoldRegistryChar(y); });
}

std::vector<std::u16string> SplitRegistryPath(std::u16string_view path) {
  std::vector<std::u16string> components;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    if (end > start) components.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

std::u16string JoinRegistryPath(const std::vector<std::u16string>& components) {
  std::u16string path;
  for (const std::u16string& component : components) {
    if (!path.empty()) path += u'\\';
    path += component;
  }
  return path;
}

const RegistryValue* RegistryKeyNode::FindValue(std::u16string_view name) const {
  for (const RegistryValue& value : values_) {
    if (RegistryNamesEqual(value.name, name)) return &value;
  }
  return nullptr;
}

bool RegistryKeyNode::SetValue(RegistryValue value) {
  for (RegistryValue& existing : values_) {
    if (!RegistryNamesEqual(existing.name, value.name)) continue;
    value.name = existing.name;
    if (existing == value) return false;
    existing = std::move(value);
    return true;
  }
  values_.push_back(std::move(value));
  return true;
}

bool RegistryKeyNode::DeleteValue(std::u16string_view name) {
  auto found = std::find_if(values_.begin(), values_.end(),
                            [&](const RegistryValue& value) { return RegistryNamesEqual(value.name, name); });
  if (found == values_.end()) return false;
  values_.erase(found);
  return true;
}

RegistryKeyNode* RegistryKeyNode::FindSubkey(std::u16string_view name) const {
  auto found = subkeys_.find(FoldRegistryName(name));
  return found == subkeys_.end() ? nullptr : found->second.get();
}

RegistryKeyNode& RegistryKeyNode::AddSubkey(std::u16string_view name, bool* created) {
  auto [position, inserted] = subkeys_.try_emplace(FoldRegistryName(name));
  if (inserted) position->second = std::make_unique<RegistryKeyNode>(std::u16string(name));
  if (created != nullptr && inserted) *created = true;
  return *position->second;
}

bool RegistryKeyNode::DeleteSubkey(std::u16string_view name) { return subkeys_.erase(FoldRegistryName(name)) > 0; }

RegistryKeyNode* RegistryKeyNode::Find(const std::vector<std::u16string>& path) {
  RegistryKeyNode* node = this;
  for (const std::u16string& component : path) {
    node = node->FindSubkey(component);
    if (node == nullptr) return nullptr;
  }
  return node;
}

RegistryKeyNode& RegistryKeyNode::Create(const std::vector<std::u16string>& path, bool* created) {
  RegistryKeyNode* node = this;
  for (const std::u16string& component : path) node = &node->AddSubkey(component, created);
  return *node;
}

}  // namespace tarvolex::platform
