// ErrMessage: one numbered diagnostic of the grammar compiler.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/grammar/diagnostics/ConflictInfo.h"
#include "engine/grammar/diagnostics/DiagnosticTable.h"

namespace tarvolex {

// A diagnostic: severity, message identifier (1 to 54), up to two names with their
// locations and, for a conflict, the conflict record that the environment draws.
//
// Ownership: a message owns its conflict record alone. Copying is not allowed,
// since two copies would hold one record and each could free it; messages move
// instead (the moved-from message keeps no record). The record is freed by Cleanup,
// or when the message is destroyed.
class TARVOCORE_API ErrMessage {
 public:
  // 0 information, 1 warning, 2 error.
  using Type = int;
  static constexpr Type kInformation = 0;
  static constexpr Type kWarning = 1;
  static constexpr Type kError = 2;
  // A DiagnosticId (kMsgFirstId to kMsgLastId); 0 in a default-constructed message.
  using MsgId = int;

  ErrMessage();
  ErrMessage(Type type, MsgId id);
  ErrMessage(Type type, MsgId id, const ItemCoord& coord0);
  ErrMessage(Type type, MsgId id, std::unique_ptr<ConflictInfo> conflict);
  ErrMessage(Type type, MsgId id, const std::u16string& name1);
  ErrMessage(Type type, MsgId id, const std::u16string& name1, const ItemCoord& coord0);
  ErrMessage(Type type, MsgId id, const std::u16string& name1, const ItemCoord& coord0,
             const std::u16string& name2);
  ErrMessage(Type type, MsgId id, const std::u16string& name1, const ItemCoord& coord0,
             const std::u16string& name2, const ItemCoord& coord1);
  ErrMessage(Type type, MsgId id, const std::u16string& name1, const std::u16string& name2,
             const ItemCoord& coord1);
  ErrMessage(Type type, MsgId id, const std::u16string& name1, const std::u16string& name2,
             const ItemCoord& coord1, std::unique_ptr<ConflictInfo> conflict);
  ErrMessage(Type type, MsgId id, const std::u16string& name1, const ItemCoord& coord0,
             const std::u16string& name2, const ItemCoord& coord1, std::unique_ptr<ConflictInfo> conflict);

  ErrMessage(const ErrMessage&) = delete;
  ErrMessage& operator=(const ErrMessage&) = delete;
  ErrMessage(ErrMessage&& other) noexcept;
  ErrMessage& operator=(ErrMessage&& other) noexcept;
  virtual ~ErrMessage();

  // The identifier's text with the message's names, lines and columns filled in;
  // "Unknown error" for an identifier outside 1 to 54.
  std::u16string GetText() const;

  MsgId GetId() const { return msgId_; }
  Type MsgType() const { return type_; }
  const ItemCoord& GetCoord0() const { return coord0_; }
  const ItemCoord& GetCoord1() const { return coord1_; }
  // The conflict record, still owned by the message; null when absent.
  ConflictInfo* GetConflictInfo() const { return conflict_.get(); }

  // Equal type, identifier, names (exact, case-sensitive), both locations (all four
  // fields) and the same conflict record (both null, or one record).
  bool operator==(const ErrMessage& other) const;
  // A hash of everything operator== compares: equal messages hash equally.
  std::uint64_t IdentityHash() const;

  // Frees the conflict record, if any.
  void Cleanup();

 private:
  Type type_ = 0;
  MsgId msgId_ = 0;
  std::u16string name1_;
  std::u16string name2_;
  ItemCoord coord0_;
  ItemCoord coord1_;
  std::unique_ptr<ConflictInfo> conflict_;
};

}  // namespace tarvolex
