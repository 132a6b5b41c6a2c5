// The diagram shapes in a scene without a view: node boxes, labels,
// connectors, self loops and the plain shapes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "ide/diagram/Connectors.h"
#include "ide/diagram/DiagramFactory.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/TextRect.h"

namespace tarvolex::ide {
namespace {

// Adds a box with exact coordinates and no rows, so the connector tests can state border points
// without depending on font widths. The document takes the raw pointer and deletes the object
// along with itself, so callers must not delete the result.
CDrawRectEx* AddBox(CDrawDoc& doc, const DrawRect& rect) {
  auto* box = new CDrawRectEx(rect);
  doc.Add(box);
  return box;
}

TEST(NodeBoxTest, RowsAndSizeFollowTheItems) {
  CDrawDoc doc;
  CShapeFactory factory(doc);
  DiagramState state;
  state.number = 3;
  CDrawRectEx* empty = factory.CreateStateBox(state, {10, 20});
  ASSERT_EQ(empty->GetRows().size(), 1u);
  EXPECT_EQ(empty->GetRows()[0][0], QStringLiteral(" Node : 3 "));
  // One header row gives a height of 1 * 16 + 4 = 20, so y runs from 20 to 40. The width is the
  // header's text width plus 19, measured with the same font as the box so that the check holds on
  // any machine.
  EXPECT_EQ(empty->GetRect(), (DrawRect{10, 20, 10 + CTextRect::TextWidth(" Node : 3 ") + 19, 40}));

  state.number = 12;
  state.items = {{"S :", " A B", " _EOF_"}, {"A : a b c d e f", "", " ';' ','"}};
  CDrawRectEx* box = factory.CreateStateBox(state, {0, 0});
  ASSERT_EQ(box->GetRows().size(), 3u);
  EXPECT_EQ(box->GetRows()[1], (CDrawRectEx::Row{"S :", " A B", " _EOF_"}));
  EXPECT_EQ(box->GetRows()[2], (CDrawRectEx::Row{"A : a b c d e f", "", " ';' ','"}));
  // The lookaheads are left out of the width.
  const int widest = std::max({CTextRect::TextWidth(" Node : 12 "), CTextRect::TextWidth("S :") + CTextRect::TextWidth(" A B"),
                               CTextRect::TextWidth("A : a b c d e f")});
  // The first two columns of an item count together, so a long production split by its dot still
  // fits. The header competes with the items for the widest row.
  EXPECT_EQ(box->GetRect().Width(), widest + 19);
  EXPECT_EQ(box->GetRect().Height(), 3 * 16 + 4);

  // A path element lists its items the other way round.
  DiagramPathElement element;
  element.state = 12;
  element.items = state.items;
  // The path box gets the same two items as the state box, so the two checks below differ from the
  // ones above by order alone: items[1] lands in row 1 and items[0] in row 2, both after the
  // header.
  CDrawRectEx* pathBox = factory.CreatePathBox(element, {0, 0});
  EXPECT_EQ(pathBox->GetRows()[1][0], QStringLiteral("A : a b c d e f"));
  EXPECT_EQ(pathBox->GetRows()[2][0], QStringLiteral("S :"));
}

TEST(LabelTest, ShowsTheAliasElseTheNameElseUndefined) {
  struct Case {
    std::optional<DiagramSymbol> symbol;
    QString text;
  };
  // The first symbol has both an alias and a name, and the alias wins. An empty alias falls
  // through to the name, and a missing symbol gives the fixed text.
  const Case cases[] = {
      {DiagramSymbol{"Plus", "'+'"}, "'+'"},
      {DiagramSymbol{"Expr", ""}, "Expr"},
      {std::nullopt, "<unDefined>"},
  };
  for (const Case& c : cases) {
    CLabelRect label({5, 5});
    label.SetSymbol(c.symbol);
    EXPECT_EQ(label.GetText(), c.text);
    // The box is fitted again on SetSymbol: the text width plus 10, with a fixed height of 20. The
    // text is streamed because the loop gives no other hint of the failing case.
    EXPECT_EQ(label.GetRect().Width(), CTextRect::TextWidth(c.text) + 10) << c.text.toStdString();
    EXPECT_EQ(label.GetRect().Height(), 20);
    EXPECT_EQ(label.GetRoundness(), QSize(12, 12));
  }
}

TEST(ConnectorTest, EndsSitOnTheBoxBordersAndFollowAMovedBox) {
  CDrawDoc doc;
  CShapeFactory factory(doc);
  CDrawRectEx* source = AddBox(doc, {100, 100, 200, 140});
  CDrawRectEx* target = AddBox(doc, {400, 100, 500, 140});
  // Two different boxes give a CPolyConnector; the same box passed twice gives a CCircConnector,
  // as the self loop test shows.
  auto* connector = dynamic_cast<CPolyConnector*>(factory.ConnectBoxes(source, target));
  ASSERT_NE(connector, nullptr);
  CLabelRect* label = factory.CreateLabel(connector, DiagramSymbol{"x", ""});
  connector->PlaceLabel();
  // The ends lie where the line between the box centres crosses the borders. The centres are (150,
  // 120) and (450, 120), so the line leaves the source at x = 200 and enters the target at x =
  // 400.
  EXPECT_EQ(connector->GetPoints(), (std::vector<QPoint>{{200, 120}, {400, 120}}));
  EXPECT_EQ(source->Outgoing(), std::vector<CDrawObj*>{connector});
  EXPECT_EQ(target->Incoming(), std::vector<CDrawObj*>{connector});
  EXPECT_EQ(label->GetCenter(), connector->GetLabelPoint());

  // The target goes below the source: both ends re-route, the label follows.
  target->MoveTo({100, 300, 200, 340});
  // The target's centre is now (150, 320), straight below the source's. The line leaves through
  // the bottom edge at y = 140 and enters through the top edge at y = 300. MoveTo alone brings
  // this about; the connector is not told separately.
  EXPECT_EQ(connector->GetPoints(), (std::vector<QPoint>{{150, 140}, {150, 300}}));
  EXPECT_EQ(label->GetCenter(), connector->GetLabelPoint());
  // A vertical connector has bounds of zero width, so code that works on its rectangle must cope
  // with x1 == x2.
  EXPECT_EQ(connector->GetRect(), (DrawRect{150, 140, 150, 300}));
  // Moving an end elsewhere snaps it back onto its box.
  connector->MoveHandleTo(1, {0, 0});
  EXPECT_EQ(connector->GetPoints().front(), QPoint(150, 140));
}

TEST(ConnectorTest, BendPointsAreTheOnlyHandles) {
  CDrawDoc doc;
  CShapeFactory factory(doc);
  CDrawRectEx* source = AddBox(doc, {100, 100, 200, 140});
  CDrawRectEx* target = AddBox(doc, {400, 100, 500, 140});
  auto* connector = dynamic_cast<CPolyConnector*>(factory.ConnectBoxes(source, target));
  ASSERT_NE(connector, nullptr);
  EXPECT_FALSE(connector->IsHandleUsable(1));
  EXPECT_FALSE(connector->IsHandleUsable(2));
  // The point is exactly on the connector's start, yet the answer is 0, meaning no handle, because
  // the ends belong to their boxes and can't be dragged.
  EXPECT_EQ(connector->HitTestHandle({200, 120}), 0);

  connector->InsertBendPoint({300, 200});
  ASSERT_EQ(connector->GetPoints().size(), 3u);
  // Handles count from 1 and points from 0, so the bend at GetPoints()[1] is handle 2.
  EXPECT_EQ(connector->GetHandle(2), QPoint(300, 200));
  // The handle reaches 3 pixels in each direction: (303, 197) is 3 off on both axes and hits,
  // while (304, 200) is 4 off on one and misses.
  EXPECT_EQ(connector->HitTestHandle({303, 197}), 2);
  EXPECT_EQ(connector->HitTestHandle({304, 200}), 0);
  EXPECT_EQ(connector->GetHandleCursor(2), Qt::SizeAllCursor);
  EXPECT_EQ(connector->GetHandleCursor(1), Qt::ArrowCursor);
  // The ends now aim at the bend.
  EXPECT_EQ(connector->GetPoints().front(), QPoint(188, 140));
  EXPECT_EQ(connector->GetPoints().back(), QPoint(413, 140));

  // A second bend goes into the segment it lengthens least.
  connector->InsertBendPoint({360, 170});
  EXPECT_EQ(connector->GetPoints()[2], QPoint(360, 170));

  // With four points, numbers 1 and 4 are the ends. Removing them is ignored, as the count of 4
  // below shows, since a connector needs both.
  connector->RemoveBendPoint(1);
  connector->RemoveBendPoint(4);
  EXPECT_EQ(connector->GetPoints().size(), 4u);
  connector->RemoveBendPoint(2);
  // After the first removal the remaining bend has moved up to number 2, so the same number is
  // removed again. With no bends left the ends aim at the box centres once more.
  connector->RemoveBendPoint(2);
  EXPECT_EQ(connector->GetPoints(), (std::vector<QPoint>{{200, 120}, {400, 120}}));

  // Hit test: the segment widened by (1 + 5) / 2 on either side.
  EXPECT_TRUE(connector->Intersects({300, 123, 301, 124}));
  EXPECT_FALSE(connector->Intersects({300, 124, 301, 125}));
}

TEST(SelfLoopTest, CircleOnTheCornerWithItsRadiusRules) {
  CDrawDoc doc;
  CShapeFactory factory(doc);
  CDrawRectEx* box = AddBox(doc, {100, 100, 180, 140});  // 80 by 40
  auto* loop = dynamic_cast<CCircConnector*>(factory.ConnectBoxes(box, box));
  ASSERT_NE(loop, nullptr);
  // A loop is kept in its own list and not among the outgoing connectors, so code that walks a
  // box's connectors must visit both lists.
  EXPECT_EQ(box->SelfLoops(), std::vector<CDrawObj*>{loop});
  EXPECT_TRUE(box->Outgoing().empty());
  // The circle is centred on the box's bottom right corner. With radius 20 the arc starts 20 above
  // that corner, on the right edge, and the arrow ends 20 to its left, on the bottom edge.
  EXPECT_EQ(loop->GetCircleCenter(), QPoint(180, 140));
  EXPECT_EQ(loop->GetRadius(), 20);
  EXPECT_EQ(loop->ArcStart(), QPoint(180, 120));
  EXPECT_EQ(loop->ArrowTip(), QPoint(160, 140));
  EXPECT_EQ(loop->GetLabelPoint(), QPoint(160, 170));
  EXPECT_EQ(loop->GetHandleCount(), 1);

  // Handle 1 sets the radius, at most the smaller side.
  loop->MoveHandleTo(1, {180 + 30, 140});
  EXPECT_EQ(loop->GetRadius(), 30);
  // The handle is pulled 90 away from the centre, but the box is 80 by 40, so the radius stops at
  // 40.
  loop->MoveHandleTo(1, {180 + 90, 140});
  EXPECT_EQ(loop->GetRadius(), 40);

  // Moving or resizing the box re-centres the loop and applies the radius rule.
  struct Case {
    int radius;
    DrawRect box;
    int expected;
  };
  // The results fit a minimum of 15 applied first and the smaller side as a cap applied after it.
  // Radius 10 on a 60 by 40 box rises to 15, but on a 12 by 60 box it ends at 12, so the cap wins.
  // Radius 20 on the last box is within both limits and stays.
  const Case cases[] = {
      {10, {0, 0, 60, 40}, 15}, {30, {0, 0, 60, 20}, 20}, {20, {0, 0, 60, 12}, 12},
      {10, {0, 0, 12, 60}, 12}, {20, {10, 10, 70, 50}, 20},
  };
  for (const Case& c : cases) {
    // Each case starts from a 100 by 100 box, whose sides are too large to limit the radius about
    // to be set. Dragging the handle accepts 10, below the 15 that a later move of the box
    // enforces.
    box->MoveTo({200, 200, 300, 300});
    loop->MoveHandleTo(1, {300 + c.radius, 300});
    ASSERT_EQ(loop->GetRadius(), c.radius);
    box->MoveTo(c.box);
    EXPECT_EQ(loop->GetRadius(), c.expected) << c.radius;
    EXPECT_EQ(loop->GetCircleCenter(), QPoint(c.box.x2, c.box.y2));
  }
}

TEST(ShapeTest, HandlesOfThePlainShapes) {
  CDrawRect rect({10, 20, 50, 60}, kShapeRectangle);
  // Handles run clockwise from the top left corner: odd numbers are corners, even numbers the
  // middles of sides. Handle 5 is therefore the bottom right corner, which other tests drag to
  // size a shape.
  const QPoint expected[] = {{10, 20}, {30, 20}, {50, 20}, {50, 40}, {50, 60}, {30, 60}, {10, 60}, {10, 40}};
  ASSERT_EQ(rect.GetHandleCount(), 8);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(rect.GetHandle(i), expected[i - 1]) << i;
  EXPECT_EQ(rect.GetHandleCursor(1), Qt::SizeFDiagCursor);
  EXPECT_EQ(rect.GetHandleCursor(7), Qt::SizeBDiagCursor);
  EXPECT_EQ(rect.GetHandleCursor(6), Qt::SizeVerCursor);
  EXPECT_EQ(rect.GetHandleCursor(8), Qt::SizeHorCursor);
  EXPECT_EQ(rect.HitTestHandle({53, 57}), 5);
  EXPECT_EQ(rect.HitTestHandle({54, 60}), 0);
  // Handle 7 is the bottom left corner, so it changes x1 and y2 and leaves the opposite corner at
  // (50, 20).
  rect.MoveHandleTo(7, {0, 80});
  EXPECT_EQ(rect.GetRect(), (DrawRect{0, 20, 50, 80}));

  CDrawRect line({0, 0, 40, 30}, kShapeLine);
  // A line keeps the numbering of eight handles, but just its two ends, 1 and 5, can be used. A
  // hit on the place of handle 2 reports 0.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(line.IsHandleUsable(i), i == 1 || i == 5) << i;
  EXPECT_EQ(line.HitTestHandle({20, 0}), 0);
  EXPECT_EQ(line.HitTestHandle({40, 30}), 5);

  CDrawRect rounded({0, 0, 100, 60}, kShapeRoundRectangle);
  ASSERT_EQ(rounded.GetHandleCount(), 9);
  EXPECT_EQ(rounded.GetHandle(9), QPoint(92, 52));
  rounded.MoveHandleTo(9, {90, 50});
  // The ninth handle sits half the roundness inside the bottom right corner: 10 pixels in from
  // (100, 60) on each axis means a roundness of 20 by 20.
  EXPECT_EQ(rounded.GetRoundness(), QSize(20, 20));
  CDrawRect ellipse({0, 0, 100, 100}, kShapeEllipse);
  // An ellipse has its ninth handle on the outline at 45 degrees up and right: 50 + 50 * 0.707 is
  // about 85, and 50 - 50 * 0.707 about 15.
  EXPECT_EQ(ellipse.GetHandle(9), QPoint(85, 15));
}

TEST(ShapeTest, PensBrushAndSwitches) {
  CDrawRect rect({0, 0, 10, 10});
  EXPECT_EQ(rect.GetPen().width(), 1);
  EXPECT_EQ(rect.GetSelectedPen().width(), 2);
  EXPECT_EQ(rect.GetLineColor(), QColor(Qt::black));
  EXPECT_EQ(rect.GetFillColor(), QColor(0xDC, 0xDC, 0xDC));
  // The switches return their previous setting, which lets a caller turn a pen or fill off for a
  // while and then put back what was there.
  EXPECT_FALSE(rect.SetNoPen(true));
  EXPECT_EQ(rect.GetPen().width(), 0);
  EXPECT_TRUE(rect.SetNoPen(false));
  EXPECT_EQ(rect.GetPen().width(), 1);
  EXPECT_FALSE(rect.SetNoFill(true));
  EXPECT_TRUE(rect.IsNoFill());
}

TEST(ShapeTest, ClonesOfDiagramObjectsArePlainRectangles) {
  CDrawDoc doc;
  CShapeFactory factory(doc);
  CDrawRectEx* box = factory.CreateStateBox(DiagramState{4, {{"A :", " b", ""}}, {}, {}}, {10, 10});
  CDrawRectEx* other = AddBox(doc, {300, 10, 360, 50});
  CDrawObj* connector = factory.ConnectBoxes(box, other);
  CLabelRect* label = factory.CreateLabel(connector, std::nullopt);
  // A colour other than the default shows that the clone takes over the fill of its original and
  // doesn't start with a fresh one.
  box->SetFillColor(Qt::yellow);
  // The list's type is spelled out because the three pointers have different static types, from
  // which no common element type would be deduced.
  for (CDrawObj* original : std::initializer_list<CDrawObj*>{box, connector, label}) {
    // Clone adds the copy to the document itself, so the count is taken anew for each original.
    const size_t before = doc.GetObjects().size();
    CDrawObj* copy = original->Clone(&doc);
    ASSERT_EQ(doc.GetObjects().size(), before + 1);
    EXPECT_EQ(doc.GetObjects().back(), copy);
    // Comparing the dynamic types exactly, unlike a dynamic_cast, also fails for a class derived
    // from CDrawRect. The copies carry no rows, links or symbol.
    EXPECT_EQ(typeid(*copy), typeid(CDrawRect));
    EXPECT_EQ(copy->GetRect(), original->GetRect());
    EXPECT_EQ(copy->GetShape(), original->GetShape());
    EXPECT_EQ(copy->GetFillColor(), original->GetFillColor());
    EXPECT_EQ(copy->GetSelectedPen(), original->GetSelectedPen());
  }
}

TEST(ShapeTest, DeletedPartnersLeaveNoDanglingLinks) {
  // The count of font users is shared by the whole process, so the test compares against its
  // starting value and not against zero.
  const int fontUsers = CTextRect::FontUsers();
  {
    CDrawDoc doc;
    CShapeFactory factory(doc);
    CDrawRectEx* a = AddBox(doc, {0, 0, 50, 20});
    CDrawRectEx* b = AddBox(doc, {200, 0, 250, 20});
    CDrawObj* connector = factory.ConnectBoxes(a, b);
    CLabelRect* label = factory.CreateLabel(connector, std::nullopt);
    CDrawObj* loop = factory.ConnectBoxes(a, a);
    factory.CreateLabel(loop, std::nullopt);
    // Two boxes and two labels hold the font; the connector and the loop don't count.
    EXPECT_EQ(CTextRect::FontUsers(), fontUsers + 4);

    label->Remove();
    EXPECT_EQ(connector->GetLabel(), nullptr);
    b->Remove();
    // Removing the target leaves the connector alive and still listed at its source, now with one
    // end free.
    EXPECT_TRUE(a->Outgoing().size() == 1);
    a->MoveTo({10, 10, 60, 30});  // re-routes a connector without a target
    connector->Remove();
    EXPECT_TRUE(a->Outgoing().empty());
    // Six objects were added, and the label, b and the connector were removed.
    EXPECT_EQ(doc.GetObjects().size(), 3u);  // a, the loop and its label
  }
  // The document deleted the rest, and the last text object the font.
  EXPECT_EQ(CTextRect::FontUsers(), fontUsers);
}

TEST(ShapeTest, DrawStatesPickThePens) {
  // A label draws its frame with the selected pen only when attached to a selected connector.
  auto frameDarkness = [](int state) {
    CLabelRect label({0, 0});
    label.SetSymbol(DiagramSymbol{"", ""});
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    label.Draw(painter, state);
    // The painter must be finished before the image's pixels are read.
    painter.end();
    // Second pixel column inside the left edge, mid height: dark only for a 2-pixel pen.
    return qGray(image.pixel(1, 10)) < 128;
  };
  EXPECT_FALSE(frameDarkness(kDrawNormal));
  // Selecting the label itself doesn't thicken its frame. The attached state does, alone or
  // combined with selection.
  EXPECT_FALSE(frameDarkness(kDrawSelected));
  EXPECT_TRUE(frameDarkness(kDrawAttached));
  EXPECT_TRUE(frameDarkness(kDrawSelectedAttached));
}

TEST(ShapeTest, SmallDiagramRendersOffscreen) {
  CDrawDoc doc;
  CShapeFactory factory(doc);
  DiagramState state{0, {{"S :", " 'a' S", " _EOF_"}, {"S :", "", " _EOF_"}}, {}, {}};
  CDrawRectEx* first = factory.CreateStateBox(state, {40, 40});
  state.number = 1;
  state.items = {{"S : 'a'", " S", " _EOF_"}, {"S :", " 'a' S", " _EOF_"}, {"S :", "", " _EOF_"}};
  CDrawRectEx* second = factory.CreateStateBox(state, {260, 160});
  // Widened: the lookahead column shows behind the divider.
  second->MoveHandleTo(4, {second->GetRect().x2 + 60, 0});
  CDrawObj* connector = factory.ConnectBoxes(first, second);
  factory.CreateLabel(connector, DiagramSymbol{"A", "'a'"});
  // The bend is put where the pixel check at the end looks for its handle.
  connector->InsertBendPoint({150, 200});
  // The label is placed after the bend is inserted, so that it sits on the final route.
  connector->PlaceLabel();
  CDrawObj* loop = factory.ConnectBoxes(second, second);
  factory.CreateLabel(loop, DiagramSymbol{"A", "'a'"});
  loop->PlaceLabel();
  // The scene is rendered without a view, so nothing selects the connector. Its draw state is set
  // by hand to get the bend handle painted, and its label is marked as attached to match.
  connector->SetDrawState(kDrawSelected);
  connector->GetLabel()->SetDrawState(kDrawAttached);

  QImage image(520, 320, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Source and target are both 520 by 320, so one scene unit is one pixel and the checks below can
  // use scene coordinates directly.
  doc.Scene().render(&painter, QRectF(image.rect()), QRectF(0, 0, 520, 320));
  painter.end();
  EXPECT_TRUE(image.save(QStringLiteral(TARVO_SCREENSHOT_DIR "/diagram-shapes.png")));
  // The header row on its own colour, the box on the fill colour, the bend handle in black.
  const DrawRect box = first->GetRect();
  // The samples lie a few pixels inside the box, clear of its border and, on the left, ahead of
  // most of the header text.
  EXPECT_EQ(image.pixelColor(box.x1 + 6, box.y1 + 4), HeaderColor());
  EXPECT_EQ(image.pixelColor(box.x2 - 3, box.y2 - 3), DefaultFillColor());
  EXPECT_EQ(image.pixelColor(150, 200), QColor(Qt::black));
}

}  // namespace
}  // namespace tarvolex::ide
