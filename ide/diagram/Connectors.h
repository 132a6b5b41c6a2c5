// Connectors between node boxes: straight or bent ones between two boxes, and
// self loops on one box.
#pragma once

#include <QPoint>

#include <vector>

#include "ide/diagram/DrawObj.h"

namespace tarvolex::ide {

class CDrawRectEx;

// A polyline from a source box to a target box, glued to both: its ends sit
// where the line from each box's centre toward the neighbouring point leaves
// the box. Points between the ends are bend points.
class CPolyConnector : public CDrawRect {
 public:
  CPolyConnector();
  // Leaves its boxes and its label.
  ~CPolyConnector() override;

  // Registers in the source's outgoing and the target's incoming list and
  // routes the two end points.
  void Attach(CDrawRectEx* source, CDrawRectEx* target);
  // Called by a box that goes away.
  void DetachBox(CDrawRectEx* box);
  CDrawRectEx* GetSource() const { return m_source; }
  CDrawRectEx* GetTarget() const { return m_target; }
  const std::vector<QPoint>& GetPoints() const { return m_points; }

  int GetHandleCount() const override;
  QPoint GetHandle(int handle) const override;
  Qt::CursorShape GetHandleCursor(int handle) const override;
  // Only bend points have handles to draw and hit.
  bool IsHandleUsable(int handle) const override;
  CLabelRect* GetLabel() const override;
  void SetLabel(CLabelRect* label) override;
  QPoint GetLabelPoint() const override;
  void InsertBendPoint(QPoint point) override;
  // Any point but the first and the last.
  void RemoveBendPoint(int handle) override;
  void Draw(QPainter& painter, int state) override;
  void DrawTracker(QPainter& painter, int state) override;
  // Shifts the bend points with the rectangle; the ends stay glued.
  void MoveTo(const DrawRect& rect) override;
  void Reroute() override;
  bool Intersects(const DrawRect& rect) const override;
  void MoveHandleTo(int handle, QPoint point) override;
  void PlaceLabel() override;

 protected:
  int PaintMargin() const override;

 private:
  void RecalcBounds();

  std::vector<QPoint> m_points;
  CDrawRectEx* m_source = nullptr;
  CDrawRectEx* m_target = nullptr;
  CLabelRect* m_label = nullptr;
};

// A self loop: a circle centred on its box's bottom-right corner, drawn as the
// three-quarter arc outside the box with an arrow head back into it.
class CCircConnector : public CDrawRect {
 public:
  CCircConnector();
  ~CCircConnector() override;

  // Registers in the box's self-loop list; the radius is half the box's smaller side.
  void Attach(CDrawRectEx* box);
  void DetachBox(CDrawRectEx* box);
  CDrawRectEx* GetBox() const { return m_box; }
  int GetRadius() const { return m_radius; }
  QPoint GetCircleCenter() const { return m_center; }
  // Where the arc starts (on the box's right edge) and where the arrow's tip is
  // (on the box's bottom edge).
  QPoint ArcStart() const;
  QPoint ArrowTip() const;

  int GetHandleCount() const override;
  QPoint GetHandle(int handle) const override;
  Qt::CursorShape GetHandleCursor(int handle) const override;
  bool IsHandleUsable(int handle) const override;
  CLabelRect* GetLabel() const override;
  void SetLabel(CLabelRect* label) override;
  // 30 units back from the arrow's tip along its tail.
  QPoint GetLabelPoint() const override;
  void Draw(QPainter& painter, int state) override;
  void DrawTracker(QPainter& painter, int state) override;
  // Moving a loop alone changes nothing: it belongs to its box's corner.
  void MoveTo(const DrawRect& rect) override;
  // Re-centres on the box's corner and adjusts the radius to the box.
  void Reroute() override;
  bool Intersects(const DrawRect& rect) const override;
  // Handle 1: the radius becomes the distance from the centre, at most the box's smaller side.
  void MoveHandleTo(int handle, QPoint point) override;
  void PlaceLabel() override;

 protected:
  int PaintMargin() const override;

 private:
  void SetCircle(QPoint center, int radius);

  CDrawRectEx* m_box = nullptr;
  CLabelRect* m_label = nullptr;
  QPoint m_center;
  int m_radius = 0;
};

// The arrow tail of a self loop and the distance of its label from the tip.
inline constexpr int kLoopTail = 20;
inline constexpr int kLoopLabelDistance = 30;

}  // namespace tarvolex::ide
