/*
 * Fills and compares the diagnostics handed to the environment. Every InitMessage overload ends in
 * the one taking two locations, which overwrites all fields and drops any earlier conflict record;
 * the compiler form then adds its own. Locations are copied to the heap, with null standing for an
 * absent one.
 */
#include "engine/front/GPMessage.h"

#include "engine/grammar/diagnostics/ConflictInfo.h"
#include "engine/grammar/diagnostics/ErrMessage.h"

namespace tarvolex {

namespace {

// Any severity other than warning or error is reported as information.
GPMessage::GPMsgType TypeOf(const ErrMessage& message) {
  switch (message.MsgType()) {
    case ErrMessage::kWarning:
      return GPMessage::kWarning;
    case ErrMessage::kError:
      return GPMessage::kError;
    default:
      return GPMessage::kInfo;
  }
}

// With one side absent, the pointers are equal only if both are null; otherwise the values are
// compared, not the addresses.
bool SameCoord(const ItemCoord* a, const ItemCoord* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->Equals(*b);
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// ConflictInfo, which the header only declares forward.
GPMessage::GPMessage() = default;
GPMessage::~GPMessage() = default;

// The message must come from new, and no pointer got from its getters may be used afterwards.
void GPMessage::Delete() { delete this; }
GPMessage::GPMsgType GPMessage::GetMsgType() const { return m_type; }
GPMessage::GPMsgTarget GPMessage::GetMsgTarget() const { return m_target; }
CGuid GPMessage::GetMsgTargetFileGuid() const { return m_fileGuid; }
std::u16string GPMessage::GetMsgText() const { return m_text; }
const ItemCoord* GPMessage::GetCoord0() const { return m_coord0.get(); }
const ItemCoord* GPMessage::GetCoord1() const { return m_coord1.get(); }
const ConflictInfo* GPMessage::GetConflictInfo() const { return m_conflict.get(); }

void GPMessage::InitMessage(const ErrMessage& message, const CGuid& fileGuid) {
  InitMessage(TypeOf(message), kGrammarFile, fileGuid, message.GetText(), &message.GetCoord0(),
              &message.GetCoord1());
  // Must follow the call above, which resets m_conflict; set earlier, the copy would be lost.
  if (const ConflictInfo* conflict = message.GetConflictInfo()) m_conflict = std::make_unique<ConflictInfo>(*conflict);
}

void GPMessage::InitMessage(GPMsgType type, GPMsgTarget target, const CGuid& fileGuid, const std::u16string& text,
                            const ItemCoord* coord0, const ItemCoord* coord1) {
  m_type = type;
  m_target = target;
  m_fileGuid = fileGuid;
  m_text = text;
  // A message that is initialised again must not keep the conflict of its previous content.
  m_conflict.reset();
  SetCoords(coord0, coord1);
}

void GPMessage::InitMessage(GPMsgType type, GPMsgTarget target, const CGuid& fileGuid, const std::u16string& text,
                            const ItemCoord* coord0) {
  InitMessage(type, target, fileGuid, text, coord0, nullptr);
}

void GPMessage::InitMessage(GPMsgType type, GPMsgTarget target, const CGuid& fileGuid, const std::u16string& text) {
  InitMessage(type, target, fileGuid, text, nullptr, nullptr);
}

void GPMessage::SetCoords(const ItemCoord* coord0, const ItemCoord* coord1) {
  m_coord0 = coord0 != nullptr ? std::make_unique<ItemCoord>(*coord0) : nullptr;
  m_coord1 = coord1 != nullptr ? std::make_unique<ItemCoord>(*coord1) : nullptr;
}

bool GPMessage::Equals(const GPMessage& other) const {
  return m_type == other.m_type && m_target == other.m_target && m_fileGuid == other.m_fileGuid &&
         m_text == other.m_text && SameCoord(m_coord0.get(), other.m_coord0.get()) &&
         SameCoord(m_coord1.get(), other.m_coord1.get());
}

}  // namespace tarvolex
