/*
 * Lays the balloon out in window coordinates, with the body at the origin and the tail below it,
 * then works out the window's screen position from the anchor point. The flips are settled first
 * because both the tail and the position depend on them. A balloon with its tail on top is shifted
 * down as a whole at the end.
 */
#include "ide/text/widgets/BalloonGeometry.h"

#include <QPainterPath>

namespace tarvolex::ide {

BalloonGeometry ComputeBalloonGeometry(const BalloonInput& input) {
  using M = BalloonMetrics;
  BalloonGeometry g;
  g.anchor = input.anchor.normalized();
  g.anchorPoint = QPoint(g.anchor.left() + input.xOffset + M::kAnchorOffset / 2,
                         g.anchor.top() + M::kAnchorOffset / 2);

  int width = input.textSize.width() + 2 * M::kMarginX;
  const int height = input.textSize.height() + 2 * M::kMarginY;
  if (input.hasIcon) width += M::kIconGap + M::kIconSize;
  const int total = height + M::kTailHeight;
  g.size = QSize(width, total);
  g.body = QRect(0, 0, width, height);

  const int x = g.anchorPoint.x();
  const int y = g.anchorPoint.y();
  // Both tests trip a little early: unflipped, the window's left would be x + 12 - width and its
  // top y - 15 - height.
  if (x - width < input.screen.left()) g.flips |= kFlipLeft;
  if (y - 20 - height < input.screen.top()) g.flips |= kFlipUp;

  // The tail hangs below the body's right (or left) end, its tip tail[1].
  const int tipX = (g.flips & kFlipLeft) ? M::kMarginX : width - M::kMarginX;
  const int baseX = (g.flips & kFlipLeft) ? M::kMarginX + M::kTailWidth
                                          : width - M::kMarginX - M::kTailWidth;
  g.tail = {QPoint(tipX, height - M::kMarginY), QPoint(tipX, height + 15),
            QPoint(baseX, height - M::kMarginY)};
  if (g.flips & kFlipUp) {
    // Mirrored upwards inside the body; the whole shape then moves below the tail.
    g.tail[0].setY(M::kMarginY);
    g.tail[1].setY(-15);
    g.tail[2].setY(height - 2 * M::kMarginY);
  }

  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(g.body), M::kMarginX / 2.0, M::kMarginY / 2.0);
  const QPolygon triangle(QList<QPoint>(g.tail.begin(), g.tail.end()));
  g.region = QRegion(rounded.toFillPolygon().toPolygon()).united(QRegion(triangle, Qt::WindingFill));

  QPoint position(x, y);
  // Unflipped, the tip at (width - 12, height + 15) lands on (x, y). With the tail on the left,
  // the window's left comes to x - 12, which matches a tipX of 12.
  if (g.flips & kFlipLeft) position.rx() += width - 24;
  if (g.flips & kFlipUp) position.ry() += g.anchor.height() + total - 36;
  g.topLeft = QPoint(position.x() + M::kMarginX - width, position.y() + M::kMarginY - total);

  const int textLeft = M::kMarginX + (input.hasIcon ? M::kIconGap + M::kIconSize : 0);
  g.textTopLeft = QPoint(textLeft, M::kMarginY);
  g.iconTopLeft = QPoint(M::kMarginX, M::kMarginY);
  // Runs after the region is built from the unshifted parts; all move by the same 25 pixels, which
  // brings the tip from -15 to 10.
  if (g.flips & kFlipUp) {
    g.body.translate(0, M::kTailHeight);
    for (QPoint& point : g.tail) point.ry() += M::kTailHeight;
    g.region.translate(0, M::kTailHeight);
    g.textTopLeft.ry() += M::kTailHeight;
    g.iconTopLeft.ry() += M::kTailHeight;
  }
  return g;
}

}  // namespace tarvolex::ide
