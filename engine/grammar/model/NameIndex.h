// NameIndex: grammar symbols by name (or alias), found by hash.
#pragma once

#include <string>
#include <unordered_map>

namespace tarvolex {

// The first of a list's items with each text, as a search from the front would
// find it; an empty text finds nothing. It holds while the list and the items'
// texts stay as they were when it was made (for the length of one checking
// step), which keeps the checking pipeline's look-ups linear in the grammar.
template <typename T>
class NameIndex {
 public:
  template <typename List, typename Text>
  NameIndex(const List& items, Text text) {
    m_items.reserve(items.size());
    for (T* item : items) Add(item, text(*item));
  }

  // Keeps an earlier item of the same text.
  void Add(T* item, const std::u16string& text) {
    if (!text.empty()) m_items.emplace(text, item);
  }
  T* Find(const std::u16string& text) const {
    if (text.empty()) return nullptr;
    const auto found = m_items.find(text);
    return found != m_items.end() ? found->second : nullptr;
  }

 private:
  std::unordered_map<std::u16string, T*> m_items;
};

}  // namespace tarvolex
