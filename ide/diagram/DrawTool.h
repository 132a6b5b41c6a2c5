// The mouse tools of a diagram view: selection (with moving, sizing and the
// net), the rectangle-style creators, the polygon and the connector edit tool.
#pragma once

#include <QPoint>
#include <QRect>

#include <memory>
#include <vector>

namespace tarvolex::ide {

class CDrawObj;
class CDrawPoly;
class CDrawView;
class CPolyConnector;

// What the left button is doing.
enum class ToolDrag { none, netSelect, move, size };

// The drag state of one view's tools; each view has its own, so two diagram
// windows never share a drag.
struct CDrawToolState {
  ToolDrag mode = ToolDrag::none;
  // The handle being dragged (size mode) and its object.
  int dragHandle = 0;
  CDrawObj* sizing = nullptr;
  QPoint down;
  QPoint last;
  // The net rectangle while it is drawn (scene coordinates).
  QRect net;
  // The polygon the polygon tool is drawing; its last point follows the mouse.
  CDrawPoly* polygon = nullptr;
  // The edit tool's connector, the clicked point and the bend handle hit there (0 none).
  CPolyConnector* editConnector = nullptr;
  QPoint editPoint;
  int editHandle = 0;
};

// One tool per code. Tools hold no state of their own: everything lives in
// the view's CDrawToolState.
class CDrawTool {
 public:
  explicit CDrawTool(int shape) : m_shape(shape) {}
  virtual ~CDrawTool() = default;

  int GetShape() const { return m_shape; }
  virtual void OnLButtonDown(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point);
  virtual void OnLButtonDblClk(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point);
  virtual void OnLButtonUp(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point);
  virtual void OnMouseMove(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point);
  // Ends whatever the tool was doing (the view lost the mouse).
  virtual void OnCancel(CDrawView& view);

 private:
  int m_shape;
};

// Code 0: selects, moves, sizes, and selects by a net.
class CSelectTool : public CDrawTool {
 public:
  CSelectTool() : CDrawTool(0) {}
  void OnLButtonDown(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
  void OnLButtonDblClk(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
  void OnLButtonUp(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
  void OnMouseMove(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
};

// Codes 1-4 and 6-9: creates its object at the press and sizes it by its
// bottom-right handle; a click without movement deletes it again and selects instead.
class CRectTool : public CDrawTool {
 public:
  explicit CRectTool(int shape) : CDrawTool(shape) {}
  void OnLButtonDown(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
  void OnLButtonDblClk(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
  void OnLButtonUp(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
  void OnMouseMove(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;

  // The object shape a tool code creates: 1 line, 2 rectangle, 3 rounded
  // rectangle, 4 ellipse, 6-9 the connector, self loop, node box and label.
  static int ShapeOfTool(int code);
};

// Code 5: each click adds a point; a click on the first point or a double
// click ends the polygon, which is deleted with fewer than two points.
class CPolyTool : public CDrawTool {
 public:
  CPolyTool() : CDrawTool(5) {}
  void OnLButtonDown(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
  void OnLButtonDblClk(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
  void OnLButtonUp(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
  void OnMouseMove(CDrawView& view, Qt::KeyboardModifiers modifiers, QPoint point) override;
  void OnCancel(CDrawView& view) override;

 private:
  void Finish(CDrawView& view);
};

// Code 10: the right button picks a connector and offers to insert a bend
// point at the click or to remove the bend point there.
class CEditTool : public CDrawTool {
 public:
  CEditTool() : CDrawTool(10) {}
  // Finds a connector within 5, else 9 units, selects it and shows menu 3009
  // at the global position. False when there is no connector there.
  bool OnRButtonDown(CDrawView& view, QPoint point, QPoint globalPosition);
};

// The tools of one view in their fixed order: selection 0, rectangles 1, 2,
// 3, 4, 8, 9, 6, 7, polygon 5, edit 10.
class CDrawToolList {
 public:
  CDrawToolList();
  CDrawTool* Find(int code) const;
  const std::vector<std::unique_ptr<CDrawTool>>& GetTools() const { return m_tools; }

 private:
  std::vector<std::unique_ptr<CDrawTool>> m_tools;
};

}  // namespace tarvolex::ide
