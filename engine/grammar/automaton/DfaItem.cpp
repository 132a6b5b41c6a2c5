/*
 * Implements one LR item, a production with a dot in it and a lookahead set, and the list that
 * owns item lists. The builder copies an item of a state, moves the copy's dot past a symbol and
 * puts it into the successor state. Equality and order come from production index and dot, worked
 * out on each call, so production indexes must not change while items are being compared or kept
 * sorted. The image methods turn the same data into text.
 */
#include "engine/grammar/automaton/DfaItem.h"

#include <cassert>

#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/ProductionItem.h"
#include "engine/grammar/model/Rule.h"
#include "engine/grammar/model/TokenDeclaration.h"

namespace tarvolex {

// The returned pointer stays valid while further lists are added, because growth moves the owning
// pointers and not the lists; RemoveAll ends it.
DfaItemArray* DfaItemArrArray::Add(std::unique_ptr<DfaItemArray> list) {
  assert(list && "DfaItemArrArray::Add: null list");
  m_lists.push_back(std::move(list));
  return m_lists.back().get();
}

DfaItem::DfaItem(Rule* rule, Production* production, const TokenDeclarationArray* tokens)
    : m_rule(rule),
      m_production(production),
      m_lookAheads(tokens != nullptr ? static_cast<int>(tokens->size()) : 0),
      m_tokens(tokens) {
  assert(rule != nullptr && production != nullptr && "DfaItem needs a rule and a production");
}

// The copy is meant for another state, so the members left out here start from their defaults
// instead of pointing into the source's state.
DfaItem::DfaItem(const DfaItem& other)
    : m_rule(other.m_rule),
      m_production(other.m_production),
      m_lookAheads(other.m_lookAheads),
      m_tokens(other.m_tokens),
      m_dotPos(other.m_dotPos) {}

DfaItem::~DfaItem() = default;

bool DfaItem::operator==(const DfaItem& other) const { return Equals(other); }

bool DfaItem::operator!=(const DfaItem& other) const { return !Equals(other); }

bool DfaItem::operator<(const DfaItem& other) const { return GetIdentity() < other.GetIdentity(); }

bool DfaItem::Equals(Rule* /*rule*/, Production* production, int dot) const {
  // The production determines the rule.
  return GetIdentity() == CalculateIdentity(production, dot);
}

bool DfaItem::Equals(const DfaItem& other) const { return GetIdentity() == other.GetIdentity(); }

DfaItemArray& DfaItem::Ancestors() {
  if (!m_ancestors) m_ancestors = std::make_unique<DfaItemArray>();
  return *m_ancestors;
}

// A dot equal to the production's size is valid: it marks a complete item.
void DfaItem::SetDotPos(int dot) {
  assert(dot >= 0 && dot <= static_cast<int>(m_production->size()) && "dot outside the production");
  m_dotPos = dot;
}

void DfaItem::IncDotPos() {
  if (!CanIncDotPos()) return;
  ++m_dotPos;
}

bool DfaItem::CanIncDotPos() const { return m_dotPos < static_cast<int>(m_production->size()); }

ProductionItem* DfaItem::GetItemAtDot() const {
  return CanIncDotPos() ? (*m_production)[static_cast<std::size_t>(m_dotPos)] : nullptr;
}

NamedItem* DfaItem::GetBaseItemAtDot() const {
  ProductionItem* item = GetItemAtDot();
  return item != nullptr ? item->GetBase() : nullptr;
}

NamedItem* DfaItem::GetBaseItemAfterItemAtDot() const {
  const std::size_t next = static_cast<std::size_t>(m_dotPos) + 1;
  return next < m_production->size() ? (*m_production)[next]->GetBase() : nullptr;
}

// The symbol at the dot is not tested, only those behind it. In A : b C D with the dot before C, D
// alone decides; with the dot before D the loop is empty and the result is true. A token fails the
// cast and ends the search.
bool DfaItem::CanPropagateLookAheads() const {
  if (!CanIncDotPos()) return false;
  for (std::size_t i = static_cast<std::size_t>(m_dotPos) + 1; i < m_production->size(); ++i) {
    auto* rule = dynamic_cast<Rule*>((*m_production)[i]->GetBase());
    if (rule == nullptr || !rule->IsNullable()) return false;
  }
  return true;
}

uint32_t DfaItem::GetSignature() const { return CalculateSignature(m_rule, m_production, m_dotPos); }

// Production 3 with dot 2 gives 0x00020003, and so does production 65539, since its low 16 bits
// are also 3.
uint32_t DfaItem::CalculateSignature(Rule* /*rule*/, Production* production, int dot) {
  return (static_cast<uint32_t>(production->GetIndex()) & 0xFFFFu) | (static_cast<uint32_t>(dot) << 16);
}

// The dot fills the high half, so it decides the order first. Production 65539 with dot 2 gives
// 0x0000000200010003, distinct from production 3.
uint64_t DfaItem::CalculateIdentity(Production* production, int dot) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(dot)) << 32) |
         static_cast<uint64_t>(static_cast<uint32_t>(production->GetIndex()));
}


std::u16string DfaItem::ItemImage0() const {
  std::u16string image = m_rule->Name();
  image += u" :";
  for (int i = 0; i < m_dotPos; ++i) {
    image += u' ';
    image += (*m_production)[static_cast<std::size_t>(i)]->GetImage();
  }
  return image;
}

std::u16string DfaItem::ItemImage1() const {
  std::u16string image;
  for (std::size_t i = static_cast<std::size_t>(m_dotPos); i < m_production->size(); ++i) {
    image += u' ';
    image += (*m_production)[i]->GetImage();
  }
  return image;
}

// A bit number is a token index, as the set was sized from this same array.
std::u16string DfaItem::LaImage() const {
  std::u16string image;
  if (m_tokens == nullptr) return image;
  const int count = static_cast<int>(m_tokens->size());
  for (int bit = 0; bit < count; ++bit) {
    if (!m_lookAheads.IsBitSet(bit)) continue;
    const TokenDeclaration* token = (*m_tokens)[static_cast<std::size_t>(bit)];
    image += u' ';
    const std::u16string& alias = token->Alias();
    image += alias.empty() ? static_cast<const std::u16string&>(token->Name()) : alias;
  }
  return image;
}

std::u16string DfaItem::ItemImage() const {
  return ItemImage0() + u" @ " + ItemImage1() + u"\t\t\t\t\t\t   , " + LaImage();
}

}  // namespace tarvolex
