// Geometry of the connectors: box exits, label points, bend scores and the
// self-loop radius rule.
#include <gtest/gtest.h>

#include <cmath>

#include "ide/diagram/DiagramGeometry.h"

namespace tarvolex::ide {
namespace {

const DrawRect kBox{100, 100, 200, 160};  // centre (150, 130)

TEST(DiagramGeometryTest, SegmentExitCrossesTheBorderOnlyFromInsideToOutside) {
  struct Case {
    QPoint a, b;
    std::optional<QPoint> exit;
  };
  const Case cases[] = {
      {{150, 130}, {400, 130}, QPoint(200, 130)},  // right edge
      {{150, 130}, {150, 0}, QPoint(150, 100)},    // top edge
      {{150, 130}, {0, 160}, QPoint(100, 140)},    // left edge
      {{150, 130}, {250, 230}, QPoint(180, 160)},  // bottom edge, diagonal
      {{400, 130}, {150, 130}, QPoint(200, 130)},  // either end may be the inside one
      {{120, 120}, {180, 150}, std::nullopt},      // both inside
      {{0, 0}, {400, 0}, std::nullopt},            // both outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentExit(kBox, c.a, c.b), c.exit) << c.a.x() << "," << c.a.y() << " -> " << c.b.x() << "," << c.b.y();
  }
}

TEST(DiagramGeometryTest, PointBeforeEndRoundsToTheNearestPixel) {
  EXPECT_EQ(PointBeforeEnd({0, 0}, {100, 0}, 15), QPoint(85, 0));
  EXPECT_EQ(PointBeforeEnd({0, 0}, {30, 40}, 10), QPoint(24, 32));
  EXPECT_EQ(PointBeforeEnd({0, 0}, {10, 10}, 3), QPoint(8, 8));  // 7.88 rounds up
  EXPECT_EQ(PointBeforeEnd({5, 5}, {5, 5}, 15), QPoint(5, 5));
}

TEST(DiagramGeometryTest, LabelPointLeavesTheInflatedSourceBox) {
  // A 40 by 20 label inflates the box by 35 and 25.
  struct Case {
    QPoint first, second, expected;
  };
  const Case cases[] = {
      {{200, 130}, {500, 130}, {235, 130}},  // leaves to the right
      {{150, 160}, {150, 400}, {150, 185}},  // leaves downward
      // The next point lies within the zone: the backward extension leaves on the far side.
      {{100, 130}, {80, 130}, {235, 130}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConnectorLabelPoint(kBox, c.first, c.second, 40, 20), c.expected);
  }
  // Zero length: still a point on the zone's border, never the inside.
  const QPoint p = ConnectorLabelPoint(kBox, {150, 100}, {150, 100}, 40, 20);
  EXPECT_FALSE(kBox.Inflated(34, 24).Contains(p)) << p.x() << "," << p.y();
}

TEST(DiagramGeometryTest, BendGoesBeforeTheSegmentItLengthensLeast) {
  const std::vector<QPoint> points{{0, 0}, {100, 0}, {100, 100}};
  EXPECT_EQ(BendInsertIndex(points, {50, 5}), 1);
  EXPECT_EQ(BendInsertIndex(points, {105, 50}), 2);
  // Equal scores: the first segment wins.
  EXPECT_EQ(BendInsertIndex({{0, 0}, {100, 0}, {200, 0}}, {100, 0}), 1);
  EXPECT_DOUBLE_EQ(BendScore({0, 0}, {100, 0}, {50, 0}), 0.0);
  EXPECT_NEAR(BendScore({0, 0}, {30, 0}, {0, 40}), (40 + 50 - 30) / 30.0, 1e-12);
}

TEST(DiagramGeometryTest, ZeroLengthSegmentScoresByDistanceInsteadOfDividingByZero) {
  // Two boxes on top of each other give a connector whose ends coincide.
  EXPECT_DOUBLE_EQ(BendScore({10, 10}, {10, 10}, {13, 14}), 5.0);
  EXPECT_EQ(BendInsertIndex({{10, 10}, {10, 10}}, {40, 50}), 1);
  const std::vector<QPoint> points{{10, 10}, {10, 10}, {300, 10}};
  EXPECT_EQ(BendInsertIndex(points, {10, 10}), 1);
  EXPECT_EQ(BendInsertIndex(points, {200, 40}), 2);
}

TEST(DiagramGeometryTest, SegmentNearRectWidensTheSegment) {
  const DrawRect rect{0, 0, 10, 10};
  EXPECT_TRUE(SegmentNearRect({-5, 13}, {20, 13}, 3, rect));   // passes 3 below
  EXPECT_FALSE(SegmentNearRect({-5, 14}, {20, 14}, 3, rect));  // 4 below
  EXPECT_TRUE(SegmentNearRect({-20, -20}, {30, 30}, 0, rect)); // crosses it
  EXPECT_TRUE(SegmentNearRect({2, 2}, {3, 3}, 0, rect));       // inside it
}

TEST(DiagramGeometryTest, LoopRadiusFollowsTheBox) {
  struct Case {
    int radius, side, expected;
  };
  const Case cases[] = {{10, 40, 15}, {30, 20, 20}, {20, 12, 12}, {10, 12, 12}, {20, 40, 20}, {15, 15, 15}};
  for (const Case& c : cases) EXPECT_EQ(AdjustedLoopRadius(c.radius, c.side), c.expected) << c.radius << "," << c.side;
}

}  // namespace
}  // namespace tarvolex::ide
