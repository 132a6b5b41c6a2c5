/*
 * Draws, hit-tests, moves, resizes and copies the basic diagram shapes. The base class works from
 * one rectangle, m_position, and changes to it go through SetRect, which prepares the scene for
 * new bounds. CDrawRect varies the drawing and handles by shape, while CDrawPoly treats its points
 * as the real data and derives the rectangle from them. Painting asks the view for the draw state,
 * so an object can be selected in one view and not in another. An object that still has a document
 * drops out of it when destroyed.
 */
#include "ide/diagram/DrawObj.h"

#include <QPainter>
#include <QPolygon>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "ide/diagram/DrawDoc.h"

namespace tarvolex::ide {
namespace {

QPen InsideFramePen(int width) {
  QPen pen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  return pen;
}

// The rectangle inside the pen: an inside-frame pen stays within the rectangle.
QRectF InsideFrame(const DrawRect& rect, const QPen& pen) {
  // A pen straddles its path, so a width of 2 needs an inset of 1 on each side to end at the
  // rectangle's edge.
  const double inset = pen.widthF() / 2;
  QRectF frame = rect.ToQRectF();
  return frame.adjusted(inset, inset, -inset, -inset);
}

}  // namespace

CDrawObj::CDrawObj(const DrawRect& rect, int shape)
    : m_position(rect),
      m_shape(shape),
      m_pen(InsideFramePen(1)),
      m_selectedPen(InsideFramePen(2)),
      m_brush(DefaultFillColor(), Qt::SolidPattern) {}

CDrawObj::~CDrawObj() {
  // The derived parts are already gone here, so Forget and the views it tells may use the pointer
  // only as an identity, not call overridden methods through it.
  if (m_document != nullptr) m_document->Forget(this);
}

int CDrawObj::GetHandleCount() const { return 8; }

// Handles run from corner (x1, y1) along the border, odd numbers at corners and even ones at side
// middles. The corners are not normalised, so handle 1 is top left only while the rectangle is not
// flipped.
QPoint CDrawObj::GetHandle(int handle) const {
  const DrawRect& r = m_position;
  const int xCenter = (r.x1 + r.x2) / 2;
  const int yCenter = (r.y1 + r.y2) / 2;
  switch (handle) {
    case 1: return {r.x1, r.y1};
    case 2: return {xCenter, r.y1};
    case 3: return {r.x2, r.y1};
    case 4: return {r.x2, yCenter};
    case 5: return {r.x2, r.y2};
    case 6: return {xCenter, r.y2};
    case 7: return {r.x1, r.y2};
    case 8: return {r.x1, yCenter};
    default: return {xCenter, yCenter};
  }
}

Qt::CursorShape CDrawObj::GetHandleCursor(int handle) const {
  switch (handle) {
    case 1:
    case 5: return Qt::SizeFDiagCursor;
    case 3:
    case 7: return Qt::SizeBDiagCursor;
    case 2:
    case 6: return Qt::SizeVerCursor;
    case 4:
    case 8: return Qt::SizeHorCursor;
    default: return Qt::SizeAllCursor;
  }
}

bool CDrawObj::IsHandleUsable(int handle) const { return handle >= 1 && handle <= GetHandleCount(); }

void CDrawObj::SetLineColor(const QColor& color) {
  m_pen.setColor(color);
  update();
}

void CDrawObj::SetFillColor(const QColor& color) {
  m_brush.setColor(color);
  update();
}

QColor CDrawObj::GetLineColor() const { return m_pen.color(); }
QColor CDrawObj::GetFillColor() const { return m_brush.color(); }
bool CDrawObj::IsNoFill() const { return !m_fillOn; }
bool CDrawObj::IsNoPen() const { return !m_penOn; }

// Takes and returns the "no fill" sense, so a caller can pass the result back to restore the
// earlier setting.
bool CDrawObj::SetNoFill(bool off) {
  const bool old = !m_fillOn;
  m_fillOn = !off;
  update();
  return old;
}

// Returns the earlier setting like SetNoFill, but the pen width is not kept: a pen of width 3
// switched off and on again has width 1. Switching on a pen that already has a width leaves it
// unchanged.
bool CDrawObj::SetNoPen(bool off) {
  const bool old = !m_penOn;
  m_penOn = !off;
  if (off) {
    m_pen.setWidth(0);
  } else if (m_pen.width() == 0) {
    m_pen.setWidth(1);
  }
  update();
  return old;
}

// Neutral defaults for objects without a label, an owning connector or bend points, so callers can
// use these methods on any CDrawObj without testing its type.
CLabelRect* CDrawObj::GetLabel() const { return nullptr; }
void CDrawObj::SetLabel(CLabelRect*) {}
CDrawObj* CDrawObj::GetOwnerConnector() const { return nullptr; }
void CDrawObj::FitToContent() {}
QPoint CDrawObj::GetLabelPoint() const { return GetCenter(); }
void CDrawObj::InsertBendPoint(QPoint) {}
void CDrawObj::RemoveBendPoint(int) {}

void CDrawObj::Draw(QPainter& painter, int) {
  painter.setPen(m_penOn ? m_pen : QPen(Qt::NoPen));
  painter.setBrush(m_fillOn ? m_brush : QBrush(Qt::NoBrush));
  painter.drawRect(InsideFrame(m_position, m_pen));
}

void CDrawObj::DrawHandleSquare(QPainter& painter, QPoint point, bool black) {
  const QRect square(point.x() - kHandleSize / 2, point.y() - kHandleSize / 2, kHandleSize, kHandleSize);
  if (black) {
    painter.fillRect(square, Qt::black);
    return;
  }
  // Inverted: visible on any background.
  painter.save();
  // This mode ignores the fill colour and flips the pixels below. Restoring the painter keeps the
  // mode from affecting whatever is drawn next.
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter.fillRect(square, Qt::black);
  painter.restore();
}

void CDrawObj::DrawTracker(QPainter& painter, int) {
  for (int handle = 1; handle <= GetHandleCount(); ++handle) {
    if (IsHandleUsable(handle)) DrawHandleSquare(painter, GetHandle(handle), false);
  }
}

// Handle drags and MoveCenterTo arrive here, so a subclass that overrides this sees those moves
// too.
void CDrawObj::MoveTo(const DrawRect& rect) { SetRect(rect); }
void CDrawObj::Reroute() {}

// The lowest number wins where handles overlap on a small object. Zero can mean "none" because
// handles count from 1.
int CDrawObj::HitTestHandle(QPoint point) const {
  for (int handle = 1; handle <= GetHandleCount(); ++handle) {
    if (!IsHandleUsable(handle)) continue;
    const QPoint h = GetHandle(handle);
    if (std::abs(point.x() - h.x()) <= kHandleHitDistance && std::abs(point.y() - h.y()) <= kHandleHitDistance) {
      return handle;
    }
  }
  return 0;
}

bool CDrawObj::Intersects(const DrawRect& rect) const { return m_position.Intersects(rect); }

void CDrawObj::MoveHandleTo(int handle, QPoint point) {
  // Works on a copy so that MoveTo gets one complete change. Crossing the opposite side is
  // allowed: dragging handle 4 of a box from x 0 to 10 over to -5 gives x1 = 0 and x2 = -5, and
  // handle 4 stays under the pointer.
  DrawRect r = m_position;
  switch (handle) {
    case 1: r.x1 = point.x(); r.y1 = point.y(); break;
    case 2: r.y1 = point.y(); break;
    case 3: r.x2 = point.x(); r.y1 = point.y(); break;
    case 4: r.x2 = point.x(); break;
    case 5: r.x2 = point.x(); r.y2 = point.y(); break;
    case 6: r.y2 = point.y(); break;
    case 7: r.x1 = point.x(); r.y2 = point.y(); break;
    case 8: r.x1 = point.x(); break;
    default: return;
  }
  MoveTo(r);
}

void CDrawObj::OnOpen() {}

// Copies pens and brush with their on/off flags. The draw state is left out, so a selection does
// not carry over through this call.
void CDrawObj::CopyLookTo(CDrawObj& copy) const {
  copy.m_penOn = m_penOn;
  copy.m_pen = m_pen;
  copy.m_selectedPen = m_selectedPen;
  copy.m_fillOn = m_fillOn;
  copy.m_brush = m_brush;
}

CDrawObj* CDrawObj::Clone(CDrawDoc* document) const {
  auto* copy = new CDrawRect(m_position, m_shape);
  CopyLookTo(*copy);
  // With a document, the copy belongs to it; without one, the caller owns it.
  if (document != nullptr) document->Add(copy);
  return copy;
}

void CDrawObj::Remove() {
  // Views are told while the object is still whole. The destructor calls Forget again, which then
  // finds nothing. The object must come from new and must not be touched afterwards.
  if (m_document != nullptr) m_document->Forget(this);
  delete this;
}

void CDrawObj::DrawArrowHead(QPainter& painter, QPoint from, QPoint tip) {
  const double length = Distance(from, tip);
  // Without a length there is no direction, and the division below would be by zero.
  if (length == 0) return;
  // From (0,0) to tip (100,0) the base is (85,0) and its corners are (85,5) and (85,-5). On a line
  // shorter than 15 the base falls behind `from`; the head does not shrink.
  const QPoint base = ide::PointBeforeEnd(from, tip, 15);
  // Half the width, across the direction of the arrow.
  const double nx = -(tip.y() - from.y()) / length * 5;
  const double ny = (tip.x() - from.x()) / length * 5;
  const QPointF triangle[3] = {QPointF(tip), QPointF(base.x() + nx, base.y() + ny), QPointF(base.x() - nx, base.y() - ny)};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(m_pen.color(), 1));
  painter.setBrush(QBrush(m_pen.color()));
  painter.drawPolygon(triangle, 3);
  painter.restore();
}

QPoint CDrawObj::PointBeforeEnd(QPoint from, QPoint to, int distance) const {
  // The ide:: prefix selects the free function; without it the name would find this member.
  return ide::PointBeforeEnd(from, to, distance);
}

QPoint CDrawObj::GetCenter() const { return m_position.Center(); }

void CDrawObj::MoveCenterTo(QPoint center) {
  const QPoint now = GetCenter();
  // Shifting both corners by the same amount keeps the size and the corner order.
  MoveTo(m_position.Offset(center.x() - now.x(), center.y() - now.y()));
}

void CDrawObj::PlaceLabel() {}
int CDrawObj::GetRowHeight() const { return 0; }

QRectF CDrawObj::boundingRect() const {
  const int margin = PaintMargin();
  // The margin makes room for handles, which stick out over the rectangle's edge.
  return m_position.ToQRectF().adjusted(-margin, -margin, margin, margin);
}

int CDrawObj::PaintMargin() const { return kHandleSize; }

void CDrawObj::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget) {
  // A view paints into its viewport, whose parent is the view.
  const auto* source = dynamic_cast<const IDrawStateSource*>(widget != nullptr ? widget->parentWidget() : nullptr);
  if (source != nullptr) {
    PaintFor(*painter, *source);
    return;
  }
  // No view to ask, as when the scene is rendered without a widget: the object's own draw state
  // decides.
  Draw(*painter, m_drawState);
  if ((m_drawState & kDrawSelected) != 0) DrawTracker(*painter, m_drawState);
}

void CDrawObj::PaintFor(QPainter& painter, const IDrawStateSource& source) {
  const int state = source.DrawStateOf(this);
  Draw(painter, state);
  // A source can report an object as selected and still suppress its handles.
  if ((state & kDrawSelected) != 0 && source.ShowsHandles()) DrawTracker(painter, state);
}

void CDrawObj::SetDrawState(int state) {
  m_drawState = state;
  update();
}

void CDrawObj::SetRect(const DrawRect& rect) {
  if (rect == m_position) return;
  // Must come before the assignment: boundingRect depends on m_position, and the scene needs the
  // old bounds to update its index and repaint the area left behind.
  prepareGeometryChange();
  m_position = rect;
}

// ---- CDrawRect

CDrawRect::CDrawRect(const DrawRect& rect, int shape) : CDrawObj(rect, shape) {}

// The ninth handle sets the corner rounding, or marks the 45-degree point of an ellipse.
int CDrawRect::GetHandleCount() const {
  return m_shape == kShapeRoundRectangle || m_shape == kShapeEllipse ? 9 : 8;
}

QPoint CDrawRect::GetHandle(int handle) const {
  if (handle == 9 && m_shape == kShapeRoundRectangle) {
    // The inner corner point of the bottom-right rounding.
    const DrawRect n = m_position.Normalized();
    return {n.x2 - m_roundness.width() / 2, n.y2 - m_roundness.height() / 2};
  }
  if (handle == 9 && m_shape == kShapeEllipse) {
    const QPoint c = GetCenter();
    const double a = m_position.Width() / 2.0;
    const double b = m_position.Height() / 2.0;
    // Upper right, as y grows downward: an ellipse 100 wide and 60 high has the handle 35 right of
    // and 21 above its centre.
    return {c.x() + static_cast<int>(std::lround(a * M_SQRT1_2)), c.y() - static_cast<int>(std::lround(b * M_SQRT1_2))};
  }
  return CDrawObj::GetHandle(handle);
}

Qt::CursorShape CDrawRect::GetHandleCursor(int handle) const {
  if (handle == 9) return Qt::SizeAllCursor;
  return CDrawObj::GetHandleCursor(handle);
}

bool CDrawRect::IsHandleUsable(int handle) const {
  // A line runs between corners 1 and 5; the other handles would sit off it.
  if (m_shape == kShapeLine) return handle == 1 || handle == 5;
  return CDrawObj::IsHandleUsable(handle);
}

void CDrawRect::Draw(QPainter& painter, int state) {
  painter.save();
  painter.setPen(m_penOn ? m_pen : QPen(Qt::NoPen));
  painter.setBrush(m_fillOn ? m_brush : QBrush(Qt::NoBrush));
  const QRectF frame = InsideFrame(m_position, m_pen);
  switch (m_shape) {
    case kShapeRoundRectangle:
      painter.drawRoundedRect(frame, m_roundness.width() / 2.0, m_roundness.height() / 2.0);
      break;
    case kShapeEllipse: painter.drawEllipse(frame); break;
    // Uses the raw corners, since the normalised frame would lose whether the line rises or falls.
    case kShapeLine: painter.drawLine(QPoint(m_position.x1, m_position.y1), QPoint(m_position.x2, m_position.y2)); break;
    default: CDrawObj::Draw(painter, state); break;
  }
  painter.restore();
}

bool CDrawRect::Intersects(const DrawRect& rect) const {
  if (m_shape == kShapeLine) {
    // The added width makes a thin line easier to hit: a pen of 1 gives 3 on each side.
    return SegmentNearRect({m_position.x1, m_position.y1}, {m_position.x2, m_position.y2},
                           (m_pen.width() + 5) / 2, rect);
  }
  return CDrawObj::Intersects(rect);
}

void CDrawRect::MoveHandleTo(int handle, QPoint point) {
  if (handle == 9 && m_shape == kShapeRoundRectangle) {
    const DrawRect n = m_position.Normalized();
    // Reverses GetHandle, which puts the handle at half the roundness: 10 inside the right edge
    // means a width of 20. Half the box's side is the upper limit.
    const int cx = std::min(2 * std::abs(n.x2 - point.x()), n.Width() / 2);
    const int cy = std::min(2 * std::abs(n.y2 - point.y()), n.Height() / 2);
    m_roundness = QSize(cx, cy);
    update();
    return;
  }
  if (handle == 9) return;
  CDrawObj::MoveHandleTo(handle, point);
}

// ---- CDrawPoly

CDrawPoly::CDrawPoly(const DrawRect& rect) : CDrawObj(rect, kShapeNone) { m_fillOn = false; }

void CDrawPoly::AddPoint(QPoint point) {
  m_points.push_back(point);
  RecalcBounds();
}

void CDrawPoly::RemoveLastPoint() {
  if (m_points.empty()) return;
  m_points.pop_back();
  // After the last point is gone, RecalcBounds returns early and the old rectangle stays.
  RecalcBounds();
}

int CDrawPoly::GetHandleCount() const { return static_cast<int>(m_points.size()); }

QPoint CDrawPoly::GetHandle(int handle) const {
  if (handle < 1 || handle > GetHandleCount()) return GetCenter();
  return m_points[static_cast<size_t>(handle - 1)];
}

void CDrawPoly::Draw(QPainter& painter, int) {
  if (m_points.empty()) return;
  painter.save();
  painter.setPen(m_penOn ? m_pen : QPen(Qt::NoPen));
  painter.setBrush(m_fillOn ? m_brush : QBrush(Qt::NoBrush));
  painter.drawPolyline(m_points.data(), static_cast<int>(m_points.size()));
  painter.restore();
}

// Only the top-left corner of the target counts: the points shift with it and its size is ignored,
// so a polyline is never scaled here.
void CDrawPoly::MoveTo(const DrawRect& rect) {
  const int dx = rect.Left() - m_position.Left();
  const int dy = rect.Top() - m_position.Top();
  for (QPoint& p : m_points) p += QPoint(dx, dy);
  RecalcBounds();
}

bool CDrawPoly::Intersects(const DrawRect& rect) const {
  const int halfWidth = (m_pen.width() + 5) / 2;
  // A single point has no segment for the loop to test. With no points nothing is hit.
  if (m_points.size() == 1) return rect.Inflated(halfWidth, halfWidth).Contains(m_points[0]);
  for (size_t i = 1; i < m_points.size(); ++i) {
    if (SegmentNearRect(m_points[i - 1], m_points[i], halfWidth, rect)) return true;
  }
  return false;
}

void CDrawPoly::MoveHandleTo(int handle, QPoint point) {
  if (handle < 1 || handle > GetHandleCount()) return;
  m_points[static_cast<size_t>(handle - 1)] = point;
  RecalcBounds();
}

CDrawObj* CDrawPoly::Clone(CDrawDoc* document) const {
  auto* copy = new CDrawPoly(m_position);
  CopyLookTo(*copy);
  // Set directly, without RecalcBounds, because the constructor already received the matching
  // rectangle.
  copy->m_points = m_points;
  if (document != nullptr) document->Add(copy);
  return copy;
}

void CDrawPoly::RecalcBounds() {
  if (m_points.empty()) return;
  DrawRect bounds{m_points[0].x(), m_points[0].y(), m_points[0].x(), m_points[0].y()};
  for (const QPoint& p : m_points) {
    bounds.x1 = std::min(bounds.x1, p.x());
    bounds.y1 = std::min(bounds.y1, p.y());
    bounds.x2 = std::max(bounds.x2, p.x());
    bounds.y2 = std::max(bounds.y2, p.y());
  }
  SetRect(bounds);
  // SetRect does nothing when the bounds stay equal, so the repaint is requested here: moving the
  // middle of (0,0), (5,5), (10,10) to (5,8) changes the line but not its bounds.
  update();
}

}  // namespace tarvolex::ide
