// CItemRef: the test parser's last action, where it happened in the test text
// and which grammar item it concerns.
#pragma once

#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"

namespace tarvolex {

// The grammar reference points at the coordinates a grammar item holds (a
// token declaration's or a production's own); it is not owned and is valid as
// long as the compiled grammar. Copies share it.
class TARVOCORE_API CItemRef {
 public:
  enum Action : int {
    kNone = 0,
    kTokenRead = 1,
    kShift = 2,
    kReduce = 3,
    kAccept = 4,
    kRecoverableError = 5,
    kUnrecoverableError = 6,
  };

  CItemRef() = default;
  CItemRef(const CItemRef& other) = default;
  CItemRef(ItemCoord* grammarRef, const ItemCoord& textRef, Action action = kNone)
      : m_grammarRef(grammarRef), m_textRef(textRef), m_action(action) {}
  virtual ~CItemRef() = default;

  // The virtual operations, in their exported order.
  virtual ItemCoord*& GetGrammarRef() { return m_grammarRef; }
  virtual ItemCoord& GetTextRef() { return m_textRef; }
  virtual bool operator==(const CItemRef& other) const { return Equals(other); }
  virtual bool operator!=(const CItemRef& other) const { return !Equals(other); }

  Action& GetAction() { return m_action; }
  Action GetAction() const { return m_action; }
  ItemCoord* GetGrammarRef() const { return m_grammarRef; }
  const ItemCoord& GetTextRef() const { return m_textRef; }
  // The same object, or the same grammar item and equal text coordinates; the
  // action takes no part.
  bool Equals(const CItemRef& other) const {
    return this == &other || (m_grammarRef == other.m_grammarRef && m_textRef.Equals(other.m_textRef));
  }
  CItemRef& operator=(const CItemRef& other) = default;

  // No grammar item, default coordinates, no action.
  static const CItemRef NIL;

 private:
  ItemCoord* m_grammarRef = nullptr;
  ItemCoord m_textRef;
  Action m_action = kNone;
};

}  // namespace tarvolex
