/*
 * Turns a diagram view's mouse events into selecting, moving, sizing, drawing and connector
 * editing. A press sets the drag mode in the view's CDrawToolState, mouse moves act on that mode,
 * and the release or a cancel resets it. Overrides do their own work around the base handlers,
 * which keep the press point, the last point and the reset. The creating tools fall back on the
 * selection tool for double clicks and for clicks without a drag, and the polygon tool keeps its
 * object in the state across several clicks.
 */
#include "ide/diagram/DrawTool.h"

#include <QAction>
#include <QGraphicsScene>
#include <QMenu>

#include "ide/diagram/Connectors.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/DrawObj.h"
#include "ide/diagram/DrawView.h"

namespace tarvolex::ide {
namespace {

// The square a click hits objects with.
constexpr int kClickHitSize = 3;
// The edit tool looks for a connector this close, then a little farther.
constexpr int kNearConnector = 5;
constexpr int kFarConnector = 9;
// From this many moved objects on, the scene's index is rebuilt rather than updated.
constexpr size_t kIndexPauseCount = 1000;

// The cast is unchecked, so the tool with code 0 has to be a CSelectTool, as CDrawToolList sets it
// up.
CSelectTool& SelectTool(CDrawView& view) { return *static_cast<CSelectTool*>(view.FindTool(0)); }

void Delete(CDrawView& view, CDrawObj* object) {
  view.GetDocument().Remove(object);
  delete object;
}

}  // namespace

// ---- CDrawTool

void CDrawTool::OnLButtonDown(CDrawView& view, Qt::KeyboardModifiers, QPoint point) {
  CDrawToolState& state = view.GetToolState();
  state.down = point;
  state.last = point;
}

void CDrawTool::OnLButtonDblClk(CDrawView&, Qt::KeyboardModifiers, QPoint) {}

// The press point stays as it was; CRectTool still compares against it after this call.
void CDrawTool::OnLButtonUp(CDrawView& view, Qt::KeyboardModifiers, QPoint) {
  CDrawToolState& state = view.GetToolState();
  state.mode = ToolDrag::none;
  state.sizing = nullptr;
  state.dragHandle = 0;
}

void CDrawTool::OnMouseMove(CDrawView& view, Qt::KeyboardModifiers, QPoint point) { view.GetToolState().last = point; }

void CDrawTool::OnCancel(CDrawView& view) {
  CDrawToolState& state = view.GetToolState();
  // Tested before the mode is reset, since only a net leaves something on the viewport to wipe.
  if (state.mode == ToolDrag::netSelect) view.viewport()->update();
  state.mode = ToolDrag::none;
  state.sizing = nullptr;
  state.dragHandle = 0;
}

// ---- CSelectTool

void CSelectTool::OnLButtonDown(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) {
  CDrawToolState& state = view.GetToolState();
  const bool add = (modifiers & Qt::ControlModifier) != 0;
  state.mode = ToolDrag::none;
  const std::vector<CDrawObj*>& selection = view.GetSelection();
  // Handles count only with a single object selected, and they are tried before the objects, so a
  // handle wins over whatever else lies under the point.
  if (selection.size() == 1) {
    const int handle = selection.front()->HitTestHandle(point);
    if (handle != 0) {
      state.mode = ToolDrag::size;
      state.dragHandle = handle;
      state.sizing = selection.front();
    }
  }
  if (state.mode == ToolDrag::none) {
    if (CDrawObj* object = view.GetDocument().ObjectAt(point, kClickHitSize)) {
      // Pressing an object that is already selected leaves the selection alone, so a drag can move
      // several objects together.
      if (!view.IsSelected(object)) view.Select(object, add);
      state.mode = ToolDrag::move;
    } else {
      if (!add) view.ClearSelection();
      state.mode = ToolDrag::netSelect;
      state.net = QRect(point, point);
    }
  }
  CDrawTool::OnLButtonDown(view, modifiers, point);
}

void CSelectTool::OnLButtonDblClk(CDrawView& view, Qt::KeyboardModifiers, QPoint point) {
  if (CDrawObj* object = view.GetDocument().ObjectAt(point, kClickHitSize)) object->OnOpen();
}

void CSelectTool::OnLButtonUp(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) {
  CDrawToolState& state = view.GetToolState();
  if (state.mode == ToolDrag::netSelect) {
    // The drag may run up or to the left, so the corners are put in order before the test.
    const DrawRect net = DrawRect{state.down.x(), state.down.y(), point.x(), point.y()}.Normalized();
    // Copied: selecting never changes the list, but the list is the document's.
    const std::vector<CDrawObj*> objects = view.GetDocument().GetObjects();
    for (CDrawObj* object : objects) {
      // Adds in every case: the press has already cleared the old selection unless Ctrl was held.
      if (object->Intersects(net)) view.Select(object, true);
    }
    view.viewport()->update();
  }
  CDrawTool::OnLButtonUp(view, modifiers, point);
}

void CSelectTool::OnMouseMove(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) {
  CDrawToolState& state = view.GetToolState();
  switch (state.mode) {
    case ToolDrag::netSelect:
      state.net = QRect(state.down, point);
      view.viewport()->update();
      break;
    case ToolDrag::move: {
      // The step since the previous event, not since the press: from (100, 50) to (104, 47) the
      // objects move by (4, -3). This needs state.last unchanged until the base handler stores the
      // new point at the end.
      const QPoint delta = point - state.last;
      if (delta.isNull()) break;
      const std::vector<CDrawObj*> selection = view.GetSelection();
      QGraphicsScene& scene = view.GetDocument().Scene();
      // Moving most of a large diagram one object at a time would update the
      // scene's index for each; it is rebuilt once instead.
      const bool pauseIndex = selection.size() > kIndexPauseCount && scene.itemIndexMethod() == QGraphicsScene::BspTreeIndex;
      if (pauseIndex) scene.setItemIndexMethod(QGraphicsScene::NoIndex);
      for (CDrawObj* object : selection) object->MoveTo(object->GetRect().Offset(delta.x(), delta.y()));
      if (pauseIndex) scene.setItemIndexMethod(QGraphicsScene::BspTreeIndex);
      break;
    }
    case ToolDrag::size:
      if (state.sizing != nullptr) state.sizing->MoveHandleTo(state.dragHandle, point);
      break;
    case ToolDrag::none: {
      // The cursor tells what a press would grab.
      const std::vector<CDrawObj*>& selection = view.GetSelection();
      // The same test as in OnLButtonDown, so cursor and press agree on the handle.
      const int handle = selection.size() == 1 ? selection.front()->HitTestHandle(point) : 0;
      if (handle != 0) {
        view.viewport()->setCursor(selection.front()->GetHandleCursor(handle));
      } else {
        view.viewport()->unsetCursor();
      }
      break;
    }
  }
  CDrawTool::OnMouseMove(view, modifiers, point);
}

// ---- CRectTool

int CRectTool::ShapeOfTool(int code) {
  // Tool codes are not shape codes: tool 1 makes a line, which is shape 4. Code 2 and any code not
  // listed give a rectangle.
  switch (code) {
    case 1: return kShapeLine;
    case 3: return kShapeRoundRectangle;
    case 4: return kShapeEllipse;
    case 6: return kShapePolyConnector;
    case 7: return kShapeCircConnector;
    case 8: return kShapeNodeBox;
    case 9: return kShapeLabel;
    default: return kShapeRectangle;
  }
}

void CRectTool::OnLButtonDown(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) {
  CDrawToolState& state = view.GetToolState();
  view.ClearSelection();
  CDrawObj* object = view.CreateObject(GetShape(), point);
  if (object != nullptr) {
    state.mode = ToolDrag::size;
    state.sizing = object;
    // The bottom-right corner, or the last handle of an object with fewer.
    state.dragHandle = std::min(5, object->GetHandleCount());
  }
  CDrawTool::OnLButtonDown(view, modifiers, point);
}

void CRectTool::OnLButtonDblClk(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) {
  SelectTool(view).OnLButtonDblClk(view, modifiers, point);
}

void CRectTool::OnLButtonUp(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) {
  CDrawToolState& state = view.GetToolState();
  // Read before the base handler clears it.
  CDrawObj* object = state.sizing;
  CDrawTool::OnLButtonUp(view, modifiers, point);
  // A release away from the press point keeps the new object; a drag that returns exactly to that
  // point counts as a click.
  if (point != state.down || object == nullptr) return;
  // A click without a drag makes nothing: it selects what lies there instead.
  Delete(view, object);
  CSelectTool& select = SelectTool(view);
  // Replays the whole click, press and release, so the selection tool also ends its drag mode
  // before the view changes to tool 0.
  select.OnLButtonDown(view, modifiers, point);
  select.OnLButtonUp(view, modifiers, point);
  view.SetCurrentShape(0);
}

void CRectTool::OnMouseMove(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) {
  CDrawToolState& state = view.GetToolState();
  if (state.mode == ToolDrag::size && state.sizing != nullptr) state.sizing->MoveHandleTo(state.dragHandle, point);
  CDrawTool::OnMouseMove(view, modifiers, point);
}

// ---- CPolyTool

void CPolyTool::OnLButtonDown(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) {
  // The polygon's last point is provisional. Clicking A gives A, A; clicking B then moves the
  // second point to B and adds another, giving A, B, B. Closing needs more than two points, so A,
  // B and the provisional one become A, B, A.
  CDrawToolState& state = view.GetToolState();
  CDrawPoly* polygon = state.polygon;
  if (polygon == nullptr) {
    // The second point follows the mouse until the next click.
    polygon = new CDrawPoly(DrawRect{point.x(), point.y(), point.x(), point.y()});
    polygon->AddPoint(point);
    polygon->AddPoint(point);
    view.GetDocument().Add(polygon);
    view.Select(polygon);
    state.polygon = polygon;
  } else if (polygon->GetHandleCount() > 2 && polygon->HitTestHandle(point) == 1) {
    // Back on the first point: the polygon closes there.
    polygon->MoveHandleTo(polygon->GetHandleCount(), polygon->GetPoints().front());
    Finish(view);
  } else {
    // Handles count from 1, so the handle count is also the number of the last point.
    polygon->MoveHandleTo(polygon->GetHandleCount(), point);
    polygon->AddPoint(point);
  }
  CDrawTool::OnLButtonDown(view, modifiers, point);
}

void CPolyTool::OnLButtonDblClk(CDrawView& view, Qt::KeyboardModifiers, QPoint) {
  CDrawPoly* polygon = view.GetToolState().polygon;
  if (polygon == nullptr) return;
  // The first click of the double click fixed the point; drop the one following the mouse.
  polygon->RemoveLastPoint();
  // A double click that also began the polygon leaves one point of the two added, and Finish then
  // deletes it.
  Finish(view);
}

// Does nothing, because a polygon goes on over many clicks and must survive each release.
void CPolyTool::OnLButtonUp(CDrawView&, Qt::KeyboardModifiers, QPoint) {}

void CPolyTool::OnMouseMove(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) {
  CDrawPoly* polygon = view.GetToolState().polygon;
  if (polygon != nullptr) polygon->MoveHandleTo(polygon->GetHandleCount(), point);
  CDrawTool::OnMouseMove(view, modifiers, point);
}

// Keeps what was clicked so far: A, B and the provisional point become A, B, while a lone A is
// deleted in Finish.
void CPolyTool::OnCancel(CDrawView& view) {
  CDrawPoly* polygon = view.GetToolState().polygon;
  if (polygon != nullptr) {
    polygon->RemoveLastPoint();
    Finish(view);
  }
  CDrawTool::OnCancel(view);
}

void CPolyTool::Finish(CDrawView& view) {
  CDrawToolState& state = view.GetToolState();
  CDrawPoly* polygon = state.polygon;
  // Cleared before the possible delete, so the state never points to a destroyed polygon.
  state.polygon = nullptr;
  if (polygon != nullptr && polygon->GetHandleCount() < 2) Delete(view, polygon);
  // Runs whether the polygon was kept or deleted, as either can change the extent.
  view.GetDocument().ComputeDocSize();
}

// ---- CEditTool

bool CEditTool::OnRButtonDown(CDrawView& view, QPoint point, QPoint globalPosition) {
  // This filter is what makes the static_cast below valid, since ObjectAt returns a plain
  // CDrawObj.
  const auto isConnector = [](const CDrawObj* object) { return dynamic_cast<const CPolyConnector*>(object) != nullptr; };
  CDrawObj* found = view.GetDocument().ObjectAt(point, kNearConnector, isConnector);
  // The wider search runs only when the near one finds nothing, so a close connector is preferred.
  if (found == nullptr) found = view.GetDocument().ObjectAt(point, kFarConnector, isConnector);
  CDrawToolState& state = view.GetToolState();
  // Stored even when null, so a miss does not leave the connector of an earlier click in the
  // state.
  state.editConnector = static_cast<CPolyConnector*>(found);
  if (found == nullptr) return false;
  view.Select(found);
  // Point and handle are recorded before the menu is built, because the enabling queries and
  // OnCommand are not passed them.
  state.editPoint = point;
  state.editHandle = found->HitTestHandle(point);

  QMenu menu(&view);
  menu.setObjectName(QString::number(kEditToolMenu));
  QAction* remove = menu.addAction(QStringLiteral("Remove break"));
  remove->setData(kCmdRemoveBreak);
  remove->setEnabled(view.CanRemoveBreak());
  QAction* insert = menu.addAction(QStringLiteral("Insert break"));
  insert->setData(kCmdInsertBreak);
  insert->setEnabled(view.CanInsertBreak());
  QAction* chosen = view.RunMenu(menu, globalPosition);
  // A menu closed without a choice gives null and runs no command. The result is still true, as it
  // tells that a connector was found.
  if (chosen != nullptr && chosen->isEnabled()) view.OnCommand(chosen->data().toInt());
  return true;
}

// ---- CDrawToolList

CDrawToolList::CDrawToolList() {
  m_tools.push_back(std::make_unique<CSelectTool>());
  // List order is not code order: code 8 sits at index 5. Tools are therefore looked up by code
  // with Find, which gives null for an unknown one.
  for (int code : {1, 2, 3, 4, 8, 9, 6, 7}) m_tools.push_back(std::make_unique<CRectTool>(code));
  m_tools.push_back(std::make_unique<CPolyTool>());
  m_tools.push_back(std::make_unique<CEditTool>());
}

CDrawTool* CDrawToolList::Find(int code) const {
  for (const auto& tool : m_tools) {
    if (tool->GetShape() == code) return tool.get();
  }
  return nullptr;
}

}  // namespace tarvolex::ide
