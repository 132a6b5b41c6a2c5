// Where the balloon tooltip's parts go: a pure function of the text size, the icon,
// the anchor rectangle, the x offset and the owner's screen.
#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <array>

namespace tarvolex::ide {

// Fixed measures of the balloon, in pixels.
struct BalloonMetrics {
  static constexpr int kMarginX = 12;  // also the corner ellipse's width
  static constexpr int kMarginY = 10;  // also the corner ellipse's height
  static constexpr int kTailWidth = 25;
  static constexpr int kTailHeight = 25;
  static constexpr int kIconGap = 5;
  static constexpr int kIconSize = 16;
  static constexpr int kAnchorOffset = 12;  // half of it moves the anchor point
};

// Bits of BalloonGeometry::flips.
enum BalloonFlip : int {
  kFlipLeft = 1,  // tail on the left side instead of the right
  kFlipUp = 2,    // tail at the top instead of the bottom
};

struct BalloonInput {
  QSize textSize;    // the text measured with line breaks only at line feeds
  bool hasIcon = true;
  QRect anchor;      // the owner's rectangle in screen coordinates, corners in any order
  int xOffset = 0;   // moves the anchor point to the right
  QRect screen;      // the screen the owner lies on
};

struct BalloonGeometry {
  QRect anchor;                // the input rectangle with its corners ordered
  QPoint anchorPoint;          // where the tail points, screen coordinates
  int flips = 0;               // BalloonFlip bits
  QSize size;                  // the window: body plus tail
  QRect body;                  // the rounded rectangle, window coordinates
  std::array<QPoint, 3> tail;  // the tail triangle, window coordinates; tail[1] is its tip
  QRegion region;              // body united with the tail: the window's mask
  QPoint topLeft;              // the window's position on the screen
  QPoint textTopLeft;          // window coordinates
  QPoint iconTopLeft;          // window coordinates; meaningless without an icon
};

// The anchor point is (left + xOffset + 6, top + 6) of the ordered rectangle, and the
// tail's tip lands on it, except with the tail at the top, where the tip lies at the
// rectangle's bottom - 10 (bottom meaning top + height). The tail moves to the left
// when the balloon would cross the screen's left edge, to the top when it would
// cross the top edge.
BalloonGeometry ComputeBalloonGeometry(const BalloonInput& input);

}  // namespace tarvolex::ide
