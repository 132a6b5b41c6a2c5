/*
 * Holds a diagnostic's values and turns them into text only when asked. The constructors just
 * store what they are given; GetText looks the identifier up in the diagnostic table and has
 * FormatDiagnostic merge the stored names and locations into the entry's text. Equality and
 * IdentityHash cover the same fields, which lets MessageQueue find duplicate candidates by hash
 * and confirm them with operator==. A field added to one must be added to the other.
 */
#include "engine/grammar/diagnostics/ErrMessage.h"

#include <cassert>
#include <string>
#include <utility>

#include "engine/grammar/diagnostics/DiagnosticTable.h"

namespace tarvolex {

namespace {

// std::to_string yields only ASCII digits and perhaps a minus sign, so widening char by char loses
// nothing.
void AppendInt(std::u16string& out, int value) {
  for (char c : std::to_string(value)) {
    out += static_cast<char16_t>(c);
  }
}

// Fills a diagnostic text. The texts use only "%s", "%i" and "%%", and the table
// checks at compile time that each conversion has an argument of its kind, so this
// needs no general formatter.
std::u16string FormatDiagnostic(const DiagnosticText& entry, const std::u16string& name1,
                                const ItemCoord& coord0, const std::u16string& name2,
                                const ItemCoord& coord1) {
  std::u16string out;
  const char* argument = entry.arguments;
  for (const char16_t* c = entry.format; *c != 0; ++c) {
    // A percent sign that ends the text is copied as it stands. Without the c[1] test, the step
    // below would land on the terminator and the loop would then run past it.
    if (*c != u'%' || c[1] == 0) {
      out += *c;
      continue;
    }
    ++c;
    if (*c == u'%') {
      out += u'%';
      continue;
    }
    assert(*argument != 0 && "diagnostic text has more conversions than arguments");
    switch (*argument++) {
      case 'N': out += name1; break;
      case 'L': AppendInt(out, coord0.line); break;
      case 'C': AppendInt(out, coord0.column); break;
      case 'n': out += name2; break;
      case 'l': AppendInt(out, coord1.line); break;
      case 'c': AppendInt(out, coord1.column); break;
      // Stepping back keeps the cursor on the list's terminator when asserts are compiled out, so
      // surplus conversions add nothing instead of reading beyond the list.
      default: --argument; break;
    }
  }
  return out;
}

}  // namespace

ErrMessage::ErrMessage() = default;

ErrMessage::ErrMessage(Type type, MsgId id) : type_(type), msgId_(id) {}

ErrMessage::ErrMessage(Type type, MsgId id, const ItemCoord& coord0) : type_(type), msgId_(id), coord0_(coord0) {}

ErrMessage::ErrMessage(Type type, MsgId id, std::unique_ptr<ConflictInfo> conflict)
    : type_(type), msgId_(id), conflict_(std::move(conflict)) {}

ErrMessage::ErrMessage(Type type, MsgId id, const std::u16string& name1) : type_(type), msgId_(id), name1_(name1) {}

ErrMessage::ErrMessage(Type type, MsgId id, const std::u16string& name1, const ItemCoord& coord0)
    : type_(type), msgId_(id), name1_(name1), coord0_(coord0) {}

ErrMessage::ErrMessage(Type type, MsgId id, const std::u16string& name1, const ItemCoord& coord0,
                       const std::u16string& name2)
    : type_(type), msgId_(id), name1_(name1), name2_(name2), coord0_(coord0) {}

ErrMessage::ErrMessage(Type type, MsgId id, const std::u16string& name1, const ItemCoord& coord0,
                       const std::u16string& name2, const ItemCoord& coord1)
    : type_(type), msgId_(id), name1_(name1), name2_(name2), coord0_(coord0), coord1_(coord1) {}

ErrMessage::ErrMessage(Type type, MsgId id, const std::u16string& name1, const std::u16string& name2,
                       const ItemCoord& coord1)
    : type_(type), msgId_(id), name1_(name1), name2_(name2), coord1_(coord1) {}

ErrMessage::ErrMessage(Type type, MsgId id, const std::u16string& name1, const std::u16string& name2,
                       const ItemCoord& coord1, std::unique_ptr<ConflictInfo> conflict)
    : type_(type), msgId_(id), name1_(name1), name2_(name2), coord1_(coord1), conflict_(std::move(conflict)) {}

ErrMessage::ErrMessage(Type type, MsgId id, const std::u16string& name1, const ItemCoord& coord0,
                       const std::u16string& name2, const ItemCoord& coord1, std::unique_ptr<ConflictInfo> conflict)
    : type_(type),
      msgId_(id),
      name1_(name1),
      name2_(name2),
      coord0_(coord0),
      coord1_(coord1),
      conflict_(std::move(conflict)) {}

ErrMessage::ErrMessage(ErrMessage&& other) noexcept = default;

// Any record the target already held is freed here, when it takes over the other's.
ErrMessage& ErrMessage::operator=(ErrMessage&& other) noexcept = default;

ErrMessage::~ErrMessage() = default;

std::u16string ErrMessage::GetText() const {
  const DiagnosticText* entry = FindDiagnostic(msgId_);
  // A default-constructed message, with identifier 0, ends up here.
  if (entry == nullptr) {
    return u"Unknown error";
  }
  return FormatDiagnostic(*entry, name1_, coord0_, name2_, coord1_);
}

// Records are compared by address, so separately allocated ones differ even when their contents
// match.
bool ErrMessage::operator==(const ErrMessage& other) const {
  return type_ == other.type_ && msgId_ == other.msgId_ && name1_ == other.name1_ && coord0_.Equals(other.coord0_) &&
         name2_ == other.name2_ && coord1_.Equals(other.coord1_) && conflict_ == other.conflict_;
}

std::uint64_t ErrMessage::IdentityHash() const {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  auto mix = [&hash](std::uint64_t value) {
    hash ^= value;
    hash *= 0x100000001b3ull;
  };
  auto mixText = [&mix](const std::u16string& text) {
    // Mixing the length first separates adjacent names: "ab", "c" feeds 2,a,b,1,c while "a", "bc"
    // feeds 1,a,2,b,c.
    mix(text.size());
    for (char16_t unit : text) mix(unit);
  };
  auto mixCoord = [&mix](const ItemCoord& coord) {
    mix(static_cast<std::uint32_t>(coord.offset));
    mix(static_cast<std::uint32_t>(coord.line));
    mix(static_cast<std::uint32_t>(coord.column));
    mix(static_cast<std::uint32_t>(coord.length));
  };
  mix(static_cast<std::uint32_t>(type_));
  mix(static_cast<std::uint32_t>(msgId_));
  mixText(name1_);
  mixText(name2_);
  mixCoord(coord0_);
  mixCoord(coord1_);
  // The address survives a move of the message, so a hash taken before the move, as in
  // MessageQueue::Add, stays valid.
  mix(reinterpret_cast<std::uintptr_t>(conflict_.get()));
  return hash;
}

// Dropping a record changes the message's hash and equality, so an indexed message must leave the
// index first, as MessageQueue::Cleanup arranges. GetText still works afterwards.
void ErrMessage::Cleanup() { conflict_.reset(); }

}  // namespace tarvolex
