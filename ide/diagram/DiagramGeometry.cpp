/*
 * Works out where connector segments leave boxes, where labels and bends go and what lies near a
 * line, in pure functions that keep no state. Positions mostly come and go as integer points,
 * while the values in between are double and are rounded only at the end. ConnectorLabelPoint
 * builds on SegmentExit, BendInsertIndex on BendScore, and SegmentNearRect on the two file-local
 * segment helpers. Coincident points are handled before a division by their distance.
 */
#include "ide/diagram/DiagramGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvolex::ide {
namespace {

QPoint Round(double x, double y) { return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))}; }

// Projects p onto the line and clamps to the segment: for a (0,0), b (10,0), p (13,4), t is 1.3,
// clamped to 1, and the distance to (10,0) is 5.
double PointSegmentDistance(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const QPointF nearest = a + t * ab;
  return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

bool SegmentsCross(QPointF p1, QPointF p2, QPointF q1, QPointF q2) {
  auto cross = [](QPointF o, QPointF a, QPointF b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
  };
  const double d1 = cross(q1, q2, p1);
  const double d2 = cross(q1, q2, p2);
  const double d3 = cross(p1, p2, q1);
  const double d4 = cross(p1, p2, q2);
  // Only a proper crossing counts. Touching or collinear segments give a zero product and are left
  // to the distance test in SegmentNearRect.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

}  // namespace

double Distance(QPoint a, QPoint b) { return std::hypot(double(b.x() - a.x()), double(b.y() - a.y())); }

QPoint PointBeforeEnd(QPoint from, QPoint to, double d) {
  const double length = Distance(from, to);
  if (length == 0) return to;
  // From (0,0) to (10,0) with d = 4, f is 0.4 and the result (6,0). A d above the length lands
  // beyond `from`.
  const double f = d / length;
  return Round(to.x() + (from.x() - to.x()) * f, to.y() + (from.y() - to.y()) * f);
}

std::optional<QPoint> SegmentExit(const DrawRect& rect, QPoint a, QPoint b) {
  const bool aInside = rect.Contains(a);
  const bool bInside = rect.Contains(b);
  // A segment that passes right through with both ends outside also gives nothing.
  if (aInside == bInside) return std::nullopt;
  const QPoint inside = aInside ? a : b;
  const QPoint outside = aInside ? b : a;
  // The largest t in [0, 1] that keeps inside + t * (outside - inside) in the rectangle.
  const double dx = outside.x() - inside.x();
  const double dy = outside.y() - inside.y();
  // The nearest border in the direction of travel wins: in a 0..10 square, from (5,5) to (25,15),
  // the limits are 0.25 and 0.5, so the exit is (10, 7.5), rounded to (10,8).
  double t = 1.0;
  if (dx > 0) t = std::min(t, (rect.Right() - inside.x()) / dx);
  if (dx < 0) t = std::min(t, (rect.Left() - inside.x()) / dx);
  if (dy > 0) t = std::min(t, (rect.Bottom() - inside.y()) / dy);
  if (dy < 0) t = std::min(t, (rect.Top() - inside.y()) / dy);
  QPoint exit = Round(inside.x() + t * dx, inside.y() + t * dy);
  // Rounding must not leave the border.
  exit.setX(std::clamp(exit.x(), rect.Left(), rect.Right()));
  exit.setY(std::clamp(exit.y(), rect.Top(), rect.Bottom()));
  return exit;
}

QPoint ConnectorLabelPoint(const DrawRect& sourceBox, QPoint first, QPoint second, int labelWidth, int labelHeight) {
  const DrawRect zone = sourceBox.Inflated(labelWidth / 2 + 15, labelHeight / 2 + 15);
  if (std::optional<QPoint> exit = SegmentExit(zone, first, second)) return *exit;
  // The segment stays inside: follow it backward from the first point, far
  // enough to be sure of leaving the zone.
  QPoint direction = first - second;
  // Coincident points have no direction: go away from the box's centre, or straight up when the
  // point is that centre.
  if (direction.isNull()) direction = first - sourceBox.Center();
  if (direction.isNull()) direction = QPoint(0, -1);
  const double length = std::hypot(double(direction.x()), double(direction.y()));
  // Longer than the zone's diagonal, so from a first point inside the zone the far point is
  // outside.
  const double reach = 2.0 * (zone.Width() + zone.Height()) + 1;
  const QPoint far = Round(first.x() + direction.x() / length * reach, first.y() + direction.y() / length * reach);
  if (std::optional<QPoint> exit = SegmentExit(zone, first, far)) return *exit;
  return first;
}

double BendScore(QPoint a, QPoint b, QPoint p) {
  const double ab = Distance(a, b);
  if (ab == 0) return Distance(a, p);
  return (Distance(a, p) + Distance(p, b) - ab) / ab;
}

int BendInsertIndex(const std::vector<QPoint>& points, QPoint p) {
  int best = 1;
  double bestScore = std::numeric_limits<double>::infinity();
  // The strict comparison below keeps the first segment on ties. For (0,0), (10,0), (10,10) and p
  // (10,5) the scores are about 0.62 and 0, giving index 2.
  for (size_t i = 1; i < points.size(); ++i) {
    const double score = BendScore(points[i - 1], points[i], p);
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool SegmentNearRect(QPoint a, QPoint b, int halfWidth, const DrawRect& rect) {
  if (rect.Contains(a) || rect.Contains(b)) return true;
  const QPointF corners[4] = {QPointF(rect.Left(), rect.Top()), QPointF(rect.Right(), rect.Top()),
                              QPointF(rect.Right(), rect.Bottom()), QPointF(rect.Left(), rect.Bottom())};
  for (int i = 0; i < 4; ++i) {
    const QPointF c = corners[i];
    const QPointF d = corners[(i + 1) % 4];
    if (SegmentsCross(a, b, c, d)) return true;
    // Segments that do not cross are closest at an end of one of them, so these four distances are
    // enough.
    const double nearest = std::min({PointSegmentDistance(c, a, b), PointSegmentDistance(d, a, b),
                                     PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d)});
    if (nearest <= halfWidth) return true;
  }
  return false;
}

int AdjustedLoopRadius(int radius, int smallerSide) {
  // Radius 10 with side 40 gives 15, 30 with 20 gives 20, 10 with 12 gives 12.
  if (radius < 15 && smallerSide >= 15) return 15;
  if (smallerSide < radius || smallerSide <= 15) return smallerSide;
  return radius;
}

}  // namespace tarvolex::ide
