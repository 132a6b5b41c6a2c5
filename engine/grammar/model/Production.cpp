/*
 * Compares, prints and fingerprints the right-hand sides of rules. Equality and ordering go by the
 * base each item is linked to, so they are meaningful only after linking, while
 * EqualsByIdentifiers and the images use names and aliases and need no link. GetGuidImage feeds
 * the normalized item images through CalculateHash, and UpperHex turns the result into text.
 */
#include "engine/grammar/model/Production.h"

#include <cstddef>
#include <functional>

#include "engine/grammar/model/TokenDeclaration.h"

namespace tarvolex {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

std::u16string Trimmed(const std::u16string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Digits come out lowest first and are reversed at the end. The do-while makes 0 give "0" rather
// than empty text, and nothing is padded: 0xAF gives "AF".
std::u16string UpperHex(uint32_t value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string reversed;
  do {
    reversed.push_back(kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return std::u16string(reversed.rbegin(), reversed.rend());
}

}  // namespace

Production::Production() = default;
Production::~Production() = default;

bool Production::operator==(const Production& other) const { return Equals(other); }

bool Production::Equals(const Production& other) const {
  if (size() != other.size()) return false;
  for (size_t i = 0; i < size(); ++i) {
    // Two unlinked items both have a null base and so count as equal here.
    if ((*this)[i]->GetBase() != other[i]->GetBase()) return false;
  }
  return true;
}

bool Production::EqualsByIdentifiers(const Production& other) const {
  if (size() != other.size()) return false;
  for (size_t i = 0; i < size(); ++i) {
    ProductionItem* mine = (*this)[i];
    ProductionItem* theirs = other[i];
    if (static_cast<const std::u16string&>(mine->Name()) != static_cast<const std::u16string&>(theirs->Name()) ||
        static_cast<const std::u16string&>(mine->Alias()) != static_cast<const std::u16string&>(theirs->Alias()))
      return false;
  }
  return true;
}

bool Production::operator<(const Production& other) const {
  if (size() != other.size()) return size() < other.size();
  for (size_t i = 0; i < size(); ++i) {
    const NamedItem* mine = (*this)[i]->GetBase();
    const NamedItem* theirs = other[i]->GetBase();
    // std::less guarantees a total order on pointers to unrelated objects, which plain < does not.
    // The order follows addresses, so it can differ between runs.
    if (mine != theirs) return std::less<const NamedItem*>()(mine, theirs);
  }
  return false;
}

int Production::GetPrecLevel() {
  if (m_precLevel != 0) return m_precLevel;
  for (size_t i = size(); i-- > 0;) {
    // The rightmost token ends the search even if its level is 0; an earlier token with a level is
    // not considered. As 0 also stands for "not yet known", such a result is looked up again on
    // the next call.
    if (auto* token = dynamic_cast<TokenDeclaration*>((*this)[i]->GetBase())) {
      m_precLevel = token->PrecLevel();
      break;
    }
  }
  return m_precLevel;
}

std::u16string Production::NormalizeItemImage(const std::u16string& image) {
  static const std::u16string kText = u"%text";
  if (image.size() > kText.size() && image.compare(0, kText.size(), kText) == 0) return kText;
  return image;
}

std::u16string Production::GetImage() const {
  std::u16string image;
  for (size_t i = 0; i < size(); ++i) {
    if (i > 0) image += u' ';
    image += NormalizeItemImage((*this)[i]->GetImage());
  }
  return Trimmed(image);
}

uint32_t Production::CalculateHash(const std::u16string& text, uint32_t value) {
  // Starting from 0, "ab" gives 97 * 131 + 98 = 12805, which GetGuidImage prints as "3205".
  for (char16_t c : text) value = value * 131u + static_cast<uint32_t>(c);
  return value;
}

std::u16string Production::GetGuidImage() const {
  uint32_t hash = 0;
  for (ProductionItem* item : *this) hash = CalculateHash(NormalizeItemImage(item->GetImage()), hash);
  return UpperHex(hash & 0xFFFFu);
}

ProductionArray::ProductionArray() = default;
ProductionArray::~ProductionArray() = default;

}  // namespace tarvolex
