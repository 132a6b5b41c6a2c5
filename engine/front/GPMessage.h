// GPMessage: a diagnostic as the engine hands it to the environment, with the
// file it concerns, up to two locations and a copy of the conflict record.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "platform/CGuid.h"

namespace tarvolex {

class ConflictInfo;
class ErrMessage;

// Created by the engine, owned by whoever receives it through
// GParser::OnSendMessage, destroyed with Delete. Everything a message points
// to is its own: the coordinates are copies, and the conflict record is a deep
// copy of the queued one, so the message outlives the build that made it.
// (The record's own pointers into the automaton, its states, items and token,
// are valid until the next build or Clear of the facade, as for any record.)
class TARVOCORE_API GPMessage {
 public:
  enum GPMsgType : int { kInfo = 0, kWarning = 2, kError = 4 };
  enum GPMsgTarget : int { kGrammarFile = 0, kTestFile = 1 };

  GPMessage();
  GPMessage(const GPMessage&) = delete;
  GPMessage& operator=(const GPMessage&) = delete;

  // The virtual operations, in their exported order.
  virtual ~GPMessage();
  virtual void Delete();
  virtual GPMsgType GetMsgType() const;
  virtual GPMsgTarget GetMsgTarget() const;
  virtual CGuid GetMsgTargetFileGuid() const;
  virtual std::u16string GetMsgText() const;
  // Null when absent.
  virtual const ItemCoord* GetCoord0() const;
  virtual const ItemCoord* GetCoord1() const;
  virtual const ConflictInfo* GetConflictInfo() const;
  // A compiler diagnostic for the grammar file: its severity (information,
  // warning, error become 0, 2, 4), text, both locations and conflict record.
  virtual void InitMessage(const ErrMessage& message, const CGuid& fileGuid);
  // The forms below copy the locations they are given (null for none).
  virtual void InitMessage(GPMsgType type, GPMsgTarget target, const CGuid& fileGuid, const std::u16string& text,
                           const ItemCoord* coord0, const ItemCoord* coord1);
  virtual void InitMessage(GPMsgType type, GPMsgTarget target, const CGuid& fileGuid, const std::u16string& text,
                           const ItemCoord* coord0);
  virtual void InitMessage(GPMsgType type, GPMsgTarget target, const CGuid& fileGuid, const std::u16string& text);
  // Same type, target, file, text and locations (each absent in both or equal
  // in both); the conflict record takes no part. Used to drop duplicates.
  virtual bool Equals(const GPMessage& other) const;

 private:
  void SetCoords(const ItemCoord* coord0, const ItemCoord* coord1);

  GPMsgType m_type = kInfo;
  GPMsgTarget m_target = kGrammarFile;
  CGuid m_fileGuid;
  std::u16string m_text;
  std::unique_ptr<ItemCoord> m_coord0;
  std::unique_ptr<ItemCoord> m_coord1;
  std::unique_ptr<ConflictInfo> m_conflict;
};

}  // namespace tarvolex
