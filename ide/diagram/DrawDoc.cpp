/*
 * Keeps a diagram's objects, lays out automata and conflict paths, and tells the views about
 * removals and size changes. Objects stand both in the ordered list, which decides ownership, and
 * in the graphics scene. A builder has the first view's factory make the boxes, then the
 * connectors and labels, and finally recomputes the extent and clears the selection. It relies on
 * the factory adding what it creates to this document, because a failed build is undone by
 * deleting whatever the list has gained.
 */
#include "ide/diagram/DrawDoc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "ide/diagram/Connectors.h"
#include "ide/diagram/DiagramFactory.h"
#include "ide/diagram/DrawObj.h"
#include "ide/diagram/DrawView.h"
#include "ide/diagram/TextRect.h"

namespace tarvolex::ide {
namespace {

// Layout distances in pixels at the view's initial scale.
constexpr int kMargin = 100;
constexpr int kColumnGap = 100;
constexpr int kRowGap = 60;
constexpr int kExtentMargin = 200;

// Also catches the -1 that CopyAutomaton gives a successor it could not find.
void CheckChildren(const DiagramStates& states) {
  const int count = static_cast<int>(states.size());
  for (size_t i = 0; i < states.size(); ++i) {
    for (int child : states[i].children) {
      if (child < 0 || child >= count) {
        throw std::invalid_argument("state " + std::to_string(i) + " has a successor outside the automaton");
      }
    }
  }
}

// Placing thousands of objects one by one would update the scene's index each
// time; the index is rebuilt once the layout is done.
class IndexPause {
 public:
  explicit IndexPause(QGraphicsScene& scene) : m_scene(scene), m_method(scene.itemIndexMethod()) {
    m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
  }
  // Runs on exceptions too. The builders declare the pause outside their try block, so a rollback
  // still happens with the index off.
  ~IndexPause() { m_scene.setItemIndexMethod(m_method); }

 private:
  QGraphicsScene& m_scene;
  QGraphicsScene::ItemIndexMethod m_method;
};

}  // namespace

CDrawDoc::CDrawDoc() = default;

CDrawDoc::~CDrawDoc() {
  // Views go first, while the objects still exist. The document pointers are cleared before the
  // deletes so that no object's destructor calls Forget on a document being destroyed.
  for (CDrawView* view : m_views) view->OnDocumentGone();
  std::vector<CDrawObj*> objects;
  objects.swap(m_objects);
  for (CDrawObj* object : objects) object->SetDocument(nullptr);
  for (CDrawObj* object : objects) delete object;
}

// The object must not be in the list yet: duplicates are not filtered, and the destructor deletes
// each entry.
void CDrawDoc::Add(CDrawObj* object) {
  m_objects.push_back(object);
  object->SetDocument(this);
  m_scene.addItem(object);
}

void CDrawDoc::Remove(CDrawObj* object) {
  Forget(object);
  if (object->scene() == &m_scene) m_scene.removeItem(object);
  object->SetDocument(nullptr);
}

// Leaves the scene and the object's document pointer alone. A repeated call for the same object
// finds nothing to erase, which CDrawObj::Remove relies on.
void CDrawDoc::Forget(CDrawObj* object) {
  for (CDrawView* view : m_views) view->OnObjectRemoved(object);
  // Usually the newest object goes first (a failed build rolls back from the end).
  const auto found = std::find(m_objects.rbegin(), m_objects.rend(), object);
  // base() of a reverse iterator points one element further on, so the step by next makes it name
  // the found object itself.
  if (found != m_objects.rend()) m_objects.erase(std::next(found).base());
}

void CDrawDoc::Draw(QPainter& painter, const IDrawStateSource& source, const QRectF& clip) const {
  for (CDrawObj* object : m_objects) {
    if (!clip.isEmpty() && !object->boundingRect().intersects(clip)) continue;
    object->PaintFor(painter, source);
  }
}

CDrawObj* CDrawDoc::ObjectAt(QPoint point, int size, const std::function<bool(const CDrawObj*)>& accept) const {
  const int half = size / 2;
  // For size 7 at x = 10, half is 3 and the square runs from 7 to 14; an even size is centred
  // exactly.
  const DrawRect square{point.x() - half, point.y() - half, point.x() - half + size, point.y() - half + size};
  // The scene's index narrows the candidates to those whose bounds meet the
  // square, topmost (last added) first; each shape then has the last word.
  const QList<QGraphicsItem*> candidates =
      m_scene.items(square.ToQRectF().adjusted(-1, -1, 1, 1), Qt::IntersectsItemBoundingRect, Qt::DescendingOrder);
  for (QGraphicsItem* item : candidates) {
    auto* object = dynamic_cast<CDrawObj*>(item);
    if (object == nullptr || object->GetDocument() != this) continue;
    // A rejected object does not hide what lies below it; the search goes on downward.
    if (accept && !accept(object)) continue;
    if (object->Intersects(square)) return object;
  }
  return nullptr;
}

void CDrawDoc::AddView(CDrawView* view) {
  if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void CDrawDoc::RemoveView(CDrawView* view) {
  m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
  // The first view still registered takes over creating objects. With none left, the builders
  // place nothing.
  if (m_firstView == view) m_firstView = m_views.empty() ? nullptr : m_views.front();
}

void CDrawDoc::ComputeDocSize() {
  const QSize before = m_extent;
  ComputeExtent();
  // Only the size is compared: when all objects shift together, the scene rectangle moves but the
  // views are not told.
  if (m_extent != before) {
    for (CDrawView* view : m_views) view->OnExtentChanged();
  }
}

void CDrawDoc::ComputeExtent() {
  if (m_objects.empty()) {
    m_extent = QSize(0, 0);
    m_scene.setSceneRect(QRectF());
    return;
  }
  DrawRect bounds = m_objects.front()->GetRect().Normalized();
  for (const CDrawObj* object : m_objects) {
    const DrawRect r = object->GetRect().Normalized();
    bounds = {std::min(bounds.x1, r.x1), std::min(bounds.y1, r.y1), std::max(bounds.x2, r.x2), std::max(bounds.y2, r.y2)};
  }
  // A single box from (100,100) to (180,140) gives a 480 by 440 extent starting at (-100,-100).
  const DrawRect extent = bounds.Inflated(kExtentMargin, kExtentMargin);
  m_extent = QSize(extent.Width(), extent.Height());
  m_scene.setSceneRect(extent.ToQRectF());
}

// Going from the end deletes connectors before the boxes they join. Each object leaves the list
// and loses its document pointer before its delete, so its destructor does not call Forget.
void CDrawDoc::RollBackTo(size_t count) {
  while (m_objects.size() > count) {
    CDrawObj* object = m_objects.back();
    m_objects.pop_back();
    // The view that created it may still have it selected.
    for (CDrawView* view : m_views) view->OnObjectRemoved(object);
    object->SetDocument(nullptr);
    delete object;
  }
}

void CDrawDoc::FinishLayout() {
  ComputeDocSize();
  if (m_firstView != nullptr) m_firstView->ClearSelection();
}

void CDrawDoc::BuildDfaDiagram(const DfaNodeArray& nodes) { BuildDfaDiagram(CopyAutomaton(nodes)); }

void CDrawDoc::BuildDfaDiagram(const DiagramStates& states) {
  // Comes before the view test, so a bad number throws even when there is no view to draw through.
  CheckChildren(states);
  IDiagramFactory* view = m_firstView;
  if (view == nullptr) return;
  const IndexPause pause(m_scene);
  // Objects already present stay, both after success and after a rollback; a second build adds to
  // them from the same margin.
  const size_t before = m_objects.size();
  try {
    // Ten states give three columns and rows of 3, 3, 3 and 1. The lower bound of one covers an
    // empty automaton.
    const int columns = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(states.size()))));
    // Indexed by state number; null marks a state whose box was not created, and its transitions
    // are skipped below.
    std::vector<CDrawRectEx*> boxes(states.size(), nullptr);
    int x = kMargin;
    int y = kMargin;
    int rowHeight = 0;
    int inRow = 0;
    for (size_t i = 0; i < states.size(); ++i) {
      CDrawRectEx* box = view->CreateStateBox(states[i], {x, y});
      boxes[i] = box;
      const int width = box != nullptr ? box->GetRect().Width() : 0;
      const int height = box != nullptr ? box->GetRect().Height() : 0;
      rowHeight = std::max(rowHeight, height);
      x += width + kColumnGap;
      if (++inRow == columns) {
        // The tallest box sets the step: heights 40, 70 and 50 in a row at y = 100 put the next
        // row at 230.
        y += rowHeight + kRowGap;
        x = kMargin;
        rowHeight = 0;
        inRow = 0;
      }
    }
    // A second pass, because a transition may lead to a state whose box comes later in the order.
    for (size_t i = 0; i < states.size(); ++i) {
      for (int child : states[i].children) {
        CDrawRectEx* source = boxes[i];
        CDrawRectEx* target = boxes[static_cast<size_t>(child)];
        if (source == nullptr || target == nullptr) continue;
        CDrawObj* connector = view->ConnectBoxes(source, target);
        if (connector == nullptr) continue;
        // The symbol is taken from the target, since a state's label is the symbol on the
        // transitions into it. The label must exist before PlaceLabel.
        view->CreateLabel(connector, states[static_cast<size_t>(child)].label);
        connector->PlaceLabel();
      }
    }
    FinishLayout();
  } catch (...) {
    RollBackTo(before);
    throw;
  }
}

void CDrawDoc::BuildConflictDiagram(const TransitionPathArray& first, const TransitionPathArray& second) {
  BuildConflictDiagram(CopyPath(first), CopyPath(second));
}

void CDrawDoc::BuildConflictDiagram(const DiagramPath& first, const DiagramPath& second) {
  if (m_firstView == nullptr) return;
  const IndexPause pause(m_scene);
  const size_t before = m_objects.size();
  try {
    std::vector<CDrawRectEx*> boxes[2];
    std::vector<CDrawObj*> connectors[2];
    const ColumnSize column1 = BuildPathColumn(first, {kMargin, kMargin}, boxes[0], connectors[0]);
    // The first column starts at kMargin, which equals kColumnGap, so one gap remains between the
    // columns: with a widest box of 150 it ends at 250 and the second starts at 350.
    const ColumnSize column2 = BuildPathColumn(second, {column1.widest + 2 * kColumnGap, kMargin}, boxes[1], connectors[1]);
    const int d = std::abs(column1.bottom - column2.bottom);
    if (d > 0) {
      // Stretch the shorter column: its bottom box down by d, each one above by e less; the top box stays.
      const int shorter = column1.bottom < column2.bottom ? 0 : 1;
      const std::vector<CDrawRectEx*>& column = boxes[shorter];
      const int n = static_cast<int>(column.size());
      const int e = n < 2 ? 0 : d / (n - 1);
      // With d = 50 and four boxes, e is 16 and the boxes move by 50, 34, 18 and 0 from the bottom
      // up; the remainder widens the topmost gap. A column of one box or none is not stretched.
      for (int index = n - 1, offset = d; index >= 1; --index, offset -= e) {
        CDrawRectEx* box = column[static_cast<size_t>(index)];
        box->MoveTo(box->GetRect().Offset(0, offset));
      }
      // Only now are all boxes of the column in their final places.
      for (CDrawObj* connector : connectors[shorter]) connector->PlaceLabel();
    }
    // BuildPathColumn has already done this for each column, but stretching may change the bounds.
    FinishLayout();
  } catch (...) {
    RollBackTo(before);
    throw;
  }
}

CDrawDoc::ColumnSize CDrawDoc::BuildPathColumn(const DiagramPath& path, QPoint origin, std::vector<CDrawRectEx*>& boxes,
                                               std::vector<CDrawObj*>& connectors) {
  boxes.clear();
  ColumnSize size;
  IDiagramFactory* view = m_firstView;
  if (view == nullptr) return size;
  int y = origin.y();
  // Testing before decrementing lets the unsigned index end at element 0 and skips an empty path.
  for (size_t e = path.size(); e-- > 0;) {
    CDrawRectEx* box = view->CreatePathBox(path[e], {origin.x(), y});
    if (box == nullptr) continue;
    boxes.push_back(box);
    size.widest = std::max(size.widest, box->GetRect().Width());
    // Leaves out the gap below, so the two columns are compared by the edges of their last boxes.
    size.bottom = y + box->GetRect().Height();
    y = size.bottom + kRowGap;
  }
  // Box j shows element n - 1 - j, so the connector from box j to box j + 1
  // enters element k = n - 2 - j and carries that element's symbol.
  if (boxes.size() == path.size()) {
    // Reached only when every element got a box, as a gap would shift the pairing. With three
    // elements, the connector from box 0 to box 1 carries the symbol of element 1, the next one
    // that of element 0.
    const int n = static_cast<int>(path.size());
    for (int k = n - 2, j = 0; k >= 0; --k, ++j) {
      CDrawObj* connector = view->ConnectBoxes(boxes[static_cast<size_t>(j)], boxes[static_cast<size_t>(j + 1)]);
      if (connector == nullptr) continue;
      connectors.push_back(connector);
      view->CreateLabel(connector, path[static_cast<size_t>(k)].label);
      connector->PlaceLabel();
    }
  }
  FinishLayout();
  return size;
}

void CDrawDoc::SetCaption(const QString& caption) {
  // Without a first view the caption is dropped.
  if (m_firstView != nullptr) m_firstView->SetCaption(caption);
}

}  // namespace tarvolex::ide
