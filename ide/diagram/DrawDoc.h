// CDrawDoc: the objects of one diagram, and the builders that lay out an
// automaton or the two paths of a conflict.
#pragma once

#include <QColor>
#include <QGraphicsScene>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

#include "ide/diagram/DiagramInput.h"

namespace tarvolex {
class DfaNodeArray;
class TransitionPathArray;
}  // namespace tarvolex

namespace tarvolex::ide {

class CDrawObj;
class CDrawRectEx;
class CDrawView;
class IDrawStateSource;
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
  // Takes the object out of the list, the scene and every view's selection
  // without deleting it; the caller owns it.
  void Remove(CDrawObj* object);
  // Called by an object that goes away; drops it from every view's selection.
  void Forget(CDrawObj* object);
  // Draws every object in order, in the source's draw states, within `clip`
  // (scene coordinates; an empty clip draws everything).
  void Draw(QPainter& painter, const IDrawStateSource& source, const QRectF& clip = QRectF()) const;
  // The topmost object whose shape meets the size-by-size square centred on
  // the point; null when none does.
  // With `accept`, only objects it accepts count.
  CDrawObj* ObjectAt(QPoint point, int size, const std::function<bool(const CDrawObj*)>& accept = {}) const;
  QColor GetPaperColor() const { return QColor(0xFF, 0xFF, 0xFF); }

  // Views register themselves; the document tells them of removed objects and
  // of a new extent. Not owned.
  void AddView(CDrawView* view);
  void RemoveView(CDrawView* view);
  const std::vector<CDrawView*>& GetViews() const { return m_views; }
  const std::vector<CDrawObj*>& GetObjects() const { return m_objects; }
  QGraphicsScene& Scene() { return m_scene; }

  // The view whose factory creates the objects; null for none. Not owned.
  void SetFirstView(IDiagramFactory* view) { m_firstView = view; }
  IDiagramFactory* GetFirstView() const { return m_firstView; }

  // Bounds of all objects plus 200 each way; 0 by 0 when empty. Every view
  // takes the new size as its scroll area.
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
  void ComputeExtent();

  std::vector<CDrawObj*> m_objects;
  QGraphicsScene m_scene;
  QSize m_extent{0, 0};
  IDiagramFactory* m_firstView = nullptr;
  std::vector<CDrawView*> m_views;
};

}  // namespace tarvolex::ide
