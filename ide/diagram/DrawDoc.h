// CDrawDoc: the objects of one diagram, and the builders that lay out an
// automaton or the two paths of a conflict.
#pragma once

#include <QGraphicsScene>
#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

#include "ide/diagram/DiagramInput.h"

namespace tarvolex {
class DfaNodeArray;
class TransitionPathArray;
}  // namespace tarvolex

namespace tarvolex::ide {

class CDrawObj;
class CDrawRectEx;
class IDiagramFactory;

// Owns its objects, in drawing order (first drawn first); they also live in the
// document's scene, which a view shows. Destroying the document deletes every
// object. The builders create objects through the first view's factory; with
// no view they place nothing.
class CDrawDoc {
 public:
  // Widest box and bottom edge of one conflict-path column.
  struct ColumnSize {
    int widest = 0;
    int bottom = 0;
  };

  CDrawDoc();
  CDrawDoc(const CDrawDoc&) = delete;
  CDrawDoc& operator=(const CDrawDoc&) = delete;
  ~CDrawDoc();

  // Appends the object and takes it over.
  void Add(CDrawObj* object);
  // Takes the object out of the list without deleting it; the caller owns it.
  void Remove(CDrawObj* object);
  // Called by an object that goes away.
  void Forget(CDrawObj* object);
  const std::vector<CDrawObj*>& GetObjects() const { return m_objects; }
  QGraphicsScene& Scene() { return m_scene; }

  // The view whose factory creates the objects; null for none. Not owned.
  void SetFirstView(IDiagramFactory* view) { m_firstView = view; }
  IDiagramFactory* GetFirstView() const { return m_firstView; }

  // Bounds of all objects plus 200 each way; 0 by 0 when empty.
  void ComputeDocSize();
  QSize GetDocSize() const { return m_extent; }

  // The whole automaton: one box per state in rows of (int)sqrt(N) (at least
  // one), one labelled connector per transition. A child number outside the
  // states throws std::invalid_argument before anything is created; any
  // exception leaves the document as it was.
  void BuildDfaDiagram(const DiagramStates& states);
  void BuildDfaDiagram(const DfaNodeArray& nodes);
  // The two paths of a conflict as two columns, the shorter one stretched so
  // both end at the same height.
  void BuildConflictDiagram(const DiagramPath& first, const DiagramPath& second);
  void BuildConflictDiagram(const TransitionPathArray& first, const TransitionPathArray& second);
  // One path as a column from the start end (top) to the conflict state
  // (bottom) at origin; fills the boxes and connectors it made.
  ColumnSize BuildPathColumn(const DiagramPath& path, QPoint origin, std::vector<CDrawRectEx*>& boxes,
                             std::vector<CDrawObj*>& connectors);
  void SetCaption(const QString& caption);

 private:
  // Deletes the objects added after the first `count`, last first.
  void RollBackTo(size_t count);
  void FinishLayout();

  std::vector<CDrawObj*> m_objects;
  QGraphicsScene m_scene;
  QSize m_extent{0, 0};
  IDiagramFactory* m_firstView = nullptr;
};

}  // namespace tarvolex::ide
