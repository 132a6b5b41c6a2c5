// Integer geometry of the diagram shapes: object rectangles, box exits of
// connector segments, label points, bend-point scores and the self-loop radius.
#pragma once

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

namespace tarvolex::ide {

// An object's rectangle as its two corners (x1, y1) and (x2, y2), not
// normalised: dragging a corner past the opposite one keeps the order the user
// made. Scene coordinates, y growing downward.
struct DrawRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;

  static DrawRect FromTopLeft(QPoint topLeft, int width, int height) {
    return {topLeft.x(), topLeft.y(), topLeft.x() + width, topLeft.y() + height};
  }
  int Width() const { return x2 > x1 ? x2 - x1 : x1 - x2; }
  int Height() const { return y2 > y1 ? y2 - y1 : y1 - y2; }
  int Left() const { return x1 < x2 ? x1 : x2; }
  int Top() const { return y1 < y2 ? y1 : y2; }
  int Right() const { return x1 < x2 ? x2 : x1; }
  int Bottom() const { return y1 < y2 ? y2 : y1; }
  QPoint Center() const { return {(x1 + x2) / 2, (y1 + y2) / 2}; }
  DrawRect Normalized() const { return {Left(), Top(), Right(), Bottom()}; }
  DrawRect Offset(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
  DrawRect Inflated(int dx, int dy) const {
    const DrawRect n = Normalized();
    return {n.x1 - dx, n.y1 - dy, n.x2 + dx, n.y2 + dy};
  }
  // Border included.
  bool Contains(QPoint p) const {
    return p.x() >= Left() && p.x() <= Right() && p.y() >= Top() && p.y() <= Bottom();
  }
  bool Intersects(const DrawRect& other) const {
    return Left() <= other.Right() && other.Left() <= Right() && Top() <= other.Bottom() && other.Top() <= Bottom();
  }
  QRectF ToQRectF() const { return QRectF(Left(), Top(), Width(), Height()); }
  bool operator==(const DrawRect&) const = default;
};

double Distance(QPoint a, QPoint b);

// The point at distance d from `to` toward `from`, rounded to the nearest
// integer; `to` itself when the two points coincide.
QPoint PointBeforeEnd(QPoint from, QPoint to, double d);

// Where the segment from `inside` to `outside` crosses the rectangle's border;
// nothing unless exactly one end lies inside (border counts as inside).
std::optional<QPoint> SegmentExit(const DrawRect& rect, QPoint a, QPoint b);

// Where a connector's first segment (first point to second point) leaves the
// source box inflated by half the label's size plus 15; when it does not leave
// it, where the segment's backward extension does. The label's centre goes there.
QPoint ConnectorLabelPoint(const DrawRect& sourceBox, QPoint first, QPoint second, int labelWidth, int labelHeight);

// How far a bend at p lengthens the segment a-b, relative to its length:
// (d(a, p) + d(p, b) - d(a, b)) / d(a, b). A segment of zero length (two boxes
// on top of each other) scores the point's distance from it instead.
double BendScore(QPoint a, QPoint b, QPoint p);

// The index of the point before which a bend at p goes: the segment with the
// smallest score, the first on ties. Needs at least two points.
int BendInsertIndex(const std::vector<QPoint>& points, QPoint p);

// True when the segment a-b, widened by halfWidth on both sides, meets the rectangle.
bool SegmentNearRect(QPoint a, QPoint b, int halfWidth, const DrawRect& rect);

// The radius of a self loop after its box was moved or resized: 15 when it was
// below 15 and the box's smaller side allows 15; the smaller side when that is
// below the radius or at most 15; else unchanged.
int AdjustedLoopRadius(int radius, int smallerSide);

}  // namespace tarvolex::ide
