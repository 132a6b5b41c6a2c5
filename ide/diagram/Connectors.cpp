/*
 * Keeps connector geometry in step with the boxes it joins, and links connectors, boxes and labels
 * by raw pointers that are cleared when a connector goes away. A polyline's attached ends are
 * derived from its boxes, a loop's centre from its box's corner, so an edit changes the bend
 * points or the radius and the rest is recomputed. Each change of geometry ends by setting the
 * bounding rectangle and asking for a repaint. Rerouting does not itself call PlaceLabel, which is
 * a separate step.
 */
#include "ide/diagram/Connectors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ide/diagram/TextRect.h"

namespace tarvolex::ide {
namespace {

// Where the line from the box's centre toward `toward` leaves the box; the
// centre itself when `toward` lies inside the box.
QPoint BoxExit(const CDrawRectEx& box, QPoint toward) {
  const DrawRect& rect = box.GetRect();
  return SegmentExit(rect, rect.Center(), toward).value_or(rect.Center());
}

// Room for the start circle, the arrow head and the handles.
constexpr int kConnectorMargin = 12;

}  // namespace

// ---- CPolyConnector

CPolyConnector::CPolyConnector() : CDrawRect(DrawRect{}, kShapePolyConnector), m_points(2) { m_fillOn = false; }

CPolyConnector::~CPolyConnector() {
  if (m_label != nullptr) m_label->SetOwnerConnector(nullptr);
  if (m_source != nullptr) m_source->DetachConnector(this);
  // A box that is both source and target is asked to detach only once.
  if (m_target != nullptr && m_target != m_source) m_target->DetachConnector(this);
}

// Both boxes are dereferenced, so neither may be null. Meant for a connector without boxes:
// earlier ones would not be detached here.
void CPolyConnector::Attach(CDrawRectEx* source, CDrawRectEx* target) {
  m_source = source;
  m_target = target;
  source->Outgoing().push_back(this);
  target->Incoming().push_back(this);
  m_points.front() = source->GetCenter();
  m_points.back() = target->GetCenter();
  Reroute();
}

// The freed end keeps its last position, because Reroute moves only ends that still have a box.
void CPolyConnector::DetachBox(CDrawRectEx* box) {
  if (m_source == box) m_source = nullptr;
  if (m_target == box) m_target = nullptr;
  box->DetachConnector(this);
}

int CPolyConnector::GetHandleCount() const { return static_cast<int>(m_points.size()); }

// Handles count from 1, so with four points handle 3 is m_points[2]. A number out of range gives
// the centre instead of reading past the vector.
QPoint CPolyConnector::GetHandle(int handle) const {
  if (handle < 1 || handle > GetHandleCount()) return GetCenter();
  return m_points[static_cast<size_t>(handle - 1)];
}

Qt::CursorShape CPolyConnector::GetHandleCursor(int handle) const {
  return handle == 1 || handle == GetHandleCount() ? Qt::ArrowCursor : Qt::SizeAllCursor;
}

// A straight connector has two points and so no usable handle; with four points, handles 2 and 3
// are usable.
bool CPolyConnector::IsHandleUsable(int handle) const { return handle > 1 && handle < GetHandleCount(); }

CLabelRect* CPolyConnector::GetLabel() const { return m_label; }

void CPolyConnector::SetLabel(CLabelRect* label) {
  if (label == m_label) return;
  CLabelRect* old = m_label;
  m_label = label;
  // The old label may already belong to another connector; clearing its owner without this test
  // would cut that newer link.
  if (old != nullptr && old->GetOwnerConnector() == this) old->SetOwnerConnector(nullptr);
  if (label != nullptr) label->SetOwnerConnector(this);
}

// Only the first segment is used, so bends further along do not affect the result. Without a
// source box, a rectangle with both corners on the first point stands in for it.
QPoint CPolyConnector::GetLabelPoint() const {
  const QSize size = m_label != nullptr ? QSize(m_label->GetRect().Width(), m_label->GetRect().Height()) : QSize();
  const DrawRect source = m_source != nullptr ? m_source->GetRect() : DrawRect{m_points[0].x(), m_points[0].y(),
                                                                                m_points[0].x(), m_points[0].y()};
  return ConnectorLabelPoint(source, m_points[0], m_points[1], size.width(), size.height());
}

void CPolyConnector::InsertBendPoint(QPoint point) {
  const int index = BendInsertIndex(m_points, point);
  m_points.insert(m_points.begin() + index, point);
  // The new point may now be the neighbour of an end, which must then leave its box toward the
  // bend and no longer toward the other box.
  Reroute();
}

void CPolyConnector::RemoveBendPoint(int handle) {
  // Refusing the first and last handle keeps at least two points, which Draw and GetLabelPoint
  // index without a check. With three points only handle 2 can go.
  if (handle <= 1 || handle >= GetHandleCount()) return;
  m_points.erase(m_points.begin() + (handle - 1));
  Reroute();
}

void CPolyConnector::Draw(QPainter& painter, int state) {
  painter.save();
  const QPen& pen = state != kDrawNormal ? m_selectedPen : m_pen;
  painter.setPen(m_penOn ? pen : QPen(Qt::NoPen));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(m_points.data(), static_cast<int>(m_points.size()));
  painter.setRenderHint(QPainter::Antialiasing);
  // The start circle takes the line's colour but a width of 1, and is drawn even when m_penOn is
  // off and the line is not. Its white fill covers the start of the line.
  painter.setPen(QPen(pen.color(), 1));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(m_points.front()), 4, 4);
  painter.restore();
  DrawArrowHead(painter, m_points[m_points.size() - 2], m_points.back());
}

void CPolyConnector::DrawTracker(QPainter& painter, int) {
  for (int handle = 2; handle < GetHandleCount(); ++handle) DrawHandleSquare(painter, GetHandle(handle), true);
}

// Only the shift of the top-left corner counts; the size of the given rectangle is ignored. Moving
// the left side from 10 to 25 adds 15 to each bend's x, and Reroute then works out the real bounds
// from the points.
void CPolyConnector::MoveTo(const DrawRect& rect) {
  const int dx = rect.Left() - m_position.Left();
  const int dy = rect.Top() - m_position.Top();
  for (size_t i = 1; i + 1 < m_points.size(); ++i) m_points[i] += QPoint(dx, dy);
  Reroute();
}

// Each attached end aims at the nearest bend, or at the other box's centre when there is none.
// Using the centre and not the other end point makes the result independent of which end is
// computed first. If the other box is gone, its last end point serves instead.
void CPolyConnector::Reroute() {
  if (m_source != nullptr) m_points.front() = BoxExit(*m_source, m_points.size() > 2 ? m_points[1] : m_target != nullptr ? m_target->GetCenter() : m_points.back());
  if (m_target != nullptr) {
    const QPoint before = m_points.size() > 2 ? m_points[m_points.size() - 2]
                                              : m_source != nullptr ? m_source->GetCenter() : m_points.front();
    m_points.back() = BoxExit(*m_target, before);
  }
  RecalcBounds();
}

bool CPolyConnector::Intersects(const DrawRect& rect) const {
  // Widens the hit area beyond the drawn line: a pen width of 1 gives (1 + 5) / 2 = 3 units on
  // either side.
  const int halfWidth = (m_pen.width() + 5) / 2;
  for (size_t i = 1; i < m_points.size(); ++i) {
    if (SegmentNearRect(m_points[i - 1], m_points[i], halfWidth, rect)) return true;
  }
  return false;
}

void CPolyConnector::MoveHandleTo(int handle, QPoint point) {
  if (handle < 1 || handle > GetHandleCount()) return;
  m_points[static_cast<size_t>(handle - 1)] = point;
  // The ends snap back onto their boxes.
  Reroute();
}

void CPolyConnector::PlaceLabel() {
  if (m_label != nullptr) m_label->MoveCenterTo(GetLabelPoint());
}

int CPolyConnector::PaintMargin() const { return kConnectorMargin; }

void CPolyConnector::RecalcBounds() {
  // Starting from the first point, not from an empty rectangle, keeps (0, 0) out of the bounds
  // when the points lie elsewhere.
  DrawRect bounds{m_points[0].x(), m_points[0].y(), m_points[0].x(), m_points[0].y()};
  for (const QPoint& p : m_points) {
    bounds.x1 = std::min(bounds.x1, p.x());
    bounds.y1 = std::min(bounds.y1, p.y());
    bounds.x2 = std::max(bounds.x2, p.x());
    bounds.y2 = std::max(bounds.y2, p.y());
  }
  SetRect(bounds);
  update();
}

// ---- CCircConnector

CCircConnector::CCircConnector() : CDrawRect(DrawRect{}, kShapeCircConnector) { m_fillOn = false; }

CCircConnector::~CCircConnector() {
  if (m_label != nullptr) m_label->SetOwnerConnector(nullptr);
  if (m_box != nullptr) m_box->DetachConnector(this);
}

void CCircConnector::Attach(CDrawRectEx* box) {
  m_box = box;
  box->SelfLoops().push_back(this);
  // Normalized, so that x2 and y2 are the bottom-right corner even if the box's corners are stored
  // swapped. A box of 80 by 50 then starts with radius 25.
  const DrawRect rect = box->GetRect().Normalized();
  SetCircle({rect.x2, rect.y2}, std::min(rect.Width(), rect.Height()) / 2);
}

void CCircConnector::DetachBox(CDrawRectEx* box) {
  if (m_box == box) m_box = nullptr;
  box->DetachConnector(this);
}

// y grows downward, so subtracting the radius goes up. With centre (100, 80) and radius 25 the arc
// starts at (100, 55) and the tip is at (75, 80).
QPoint CCircConnector::ArcStart() const { return {m_center.x(), m_center.y() - m_radius}; }
QPoint CCircConnector::ArrowTip() const { return {m_center.x() - m_radius, m_center.y()}; }

int CCircConnector::GetHandleCount() const { return 1; }

// The one handle sits on the circle at 45 degrees below right, outside the box. Radius 25 gives an
// offset of 17.68, rounded to 18.
QPoint CCircConnector::GetHandle(int) const {
  const int offset = static_cast<int>(std::lround(m_radius * M_SQRT1_2));
  return {m_center.x() + offset, m_center.y() + offset};
}

Qt::CursorShape CCircConnector::GetHandleCursor(int) const { return Qt::SizeFDiagCursor; }
bool CCircConnector::IsHandleUsable(int handle) const { return handle == 1; }
CLabelRect* CCircConnector::GetLabel() const { return m_label; }

void CCircConnector::SetLabel(CLabelRect* label) {
  if (label == m_label) return;
  CLabelRect* old = m_label;
  m_label = label;
  if (old != nullptr && old->GetOwnerConnector() == this) old->SetOwnerConnector(nullptr);
  if (label != nullptr) label->SetOwnerConnector(this);
}

QPoint CCircConnector::GetLabelPoint() const {
  const QPoint tip = ArrowTip();
  // The tail is 20 long and the label distance 30, so the point lies 10 units below the tail's
  // end.
  return {tip.x(), tip.y() + kLoopLabelDistance};
}

void CCircConnector::Draw(QPainter& painter, int state) {
  painter.save();
  const QPen& pen = state != kDrawNormal ? m_selectedPen : m_pen;
  painter.setPen(m_penOn ? pen : QPen(Qt::NoPen));
  painter.setBrush(Qt::NoBrush);
  const QRectF circle(m_center.x() - m_radius, m_center.y() - m_radius, 2 * m_radius, 2 * m_radius);
  // From the top point clockwise round the outside to the left point.
  painter.setRenderHint(QPainter::Antialiasing);
  // Qt counts angles in sixteenths of a degree, from three o'clock, with positive values
  // counter-clockwise; hence the negative span.
  painter.drawArc(circle, 90 * 16, -270 * 16);
  const QPoint tip = ArrowTip();
  const QPoint tail(tip.x(), tip.y() + kLoopTail);
  painter.drawLine(tail, tip);
  painter.setPen(QPen(pen.color(), 1));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(ArcStart()), 4, 4);
  painter.restore();
  DrawArrowHead(painter, tail, tip);
}

void CCircConnector::DrawTracker(QPainter& painter, int) { DrawHandleSquare(painter, GetHandle(1), true); }

void CCircConnector::MoveTo(const DrawRect&) {}

void CCircConnector::Reroute() {
  if (m_box == nullptr) return;
  const DrawRect rect = m_box->GetRect().Normalized();
  // Starts from the current radius, not from the half side that Attach uses.
  SetCircle({rect.x2, rect.y2}, AdjustedLoopRadius(m_radius, std::min(rect.Width(), rect.Height())));
}

bool CCircConnector::Intersects(const DrawRect& rect) const {
  // The arc as a polyline of 5-degree steps, and the arrow's tail.
  const int halfWidth = (m_pen.width() + 5) / 2;
  QPoint previous = ArcStart();
  // ArcStart is already the 90-degree point, so the steps begin at 85; -180 is the left point,
  // where the arrow's tip is.
  for (int degrees = 85; degrees >= -180; degrees -= 5) {
    const double radians = degrees * M_PI / 180.0;
    const QPoint next(m_center.x() + static_cast<int>(std::lround(m_radius * std::cos(radians))),
                      m_center.y() - static_cast<int>(std::lround(m_radius * std::sin(radians))));
    if (SegmentNearRect(previous, next, halfWidth, rect)) return true;
    previous = next;
  }
  const QPoint tip = ArrowTip();
  return SegmentNearRect(tip, {tip.x(), tip.y() + kLoopTail}, halfWidth, rect);
}

void CCircConnector::MoveHandleTo(int handle, QPoint point) {
  if (handle != 1) return;
  // Without a box the current radius is the limit, so the loop can shrink but not grow. With a box
  // of 80 by 50, a drag to 70 units from the centre gives radius 50.
  int limit = m_radius;
  if (m_box != nullptr) {
    const DrawRect rect = m_box->GetRect();
    limit = std::min(rect.Width(), rect.Height());
  }
  const int radius = static_cast<int>(std::lround(Distance(m_center, point)));
  SetCircle(m_center, std::min(radius, limit));
}

void CCircConnector::PlaceLabel() {
  if (m_label != nullptr) m_label->MoveCenterTo(GetLabelPoint());
}

int CCircConnector::PaintMargin() const { return kConnectorMargin; }

// Centre and radius are set together with the rectangle so that they cannot drift apart. At radius
// 10 the tail reaches lower than the circle, so the bottom is 20 below the centre.
void CCircConnector::SetCircle(QPoint center, int radius) {
  m_center = center;
  m_radius = radius;
  // The rectangle covers the circle and the arrow's tail below its left point.
  SetRect({center.x() - radius, center.y() - radius, center.x() + radius,
           std::max(center.y() + radius, center.y() + kLoopTail)});
  update();
}

}  // namespace tarvolex::ide
