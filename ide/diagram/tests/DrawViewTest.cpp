// The diagram view driven with the mouse offscreen: selection, the net, moving
// and sizing, the creating tools, the connector edit tool; two views of one
// document; the document's extent and hit test; the "Dfa table" frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QTest>

#include <memory>

#include "ide/diagram/Connectors.h"
#include "ide/diagram/DfaNodesFrame.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/DrawView.h"
#include "ide/diagram/TextRect.h"

namespace tarvolex::ide {
namespace {

// Gives each box one item with all three columns filled, so boxes differ just by their number.
DiagramState State(int number) {
  DiagramState state;
  state.number = number;
  state.items.push_back({QStringLiteral("S : "), QStringLiteral("E"), QStringLiteral("_EOF_")});
  return state;
}

class DrawViewTest : public ::testing::Test {
 protected:
  // The view is shown and made active because the tests drive it with real mouse events and
  // commands.
  void SetUp() override {
    m_view = std::make_unique<CDrawView>(m_doc);
    m_view->resize(900, 700);
    m_view->show();
    m_view->SetActive(true);
  }
  // The view goes before the document it refers to.
  void TearDown() override { m_view.reset(); }

  // Tests speak in scene coordinates, while mouse events need positions in the viewport. Mapping
  // at every call keeps them right even after the view has scrolled.
  QPoint ViewPoint(QPoint scene) const { return m_view->mapFromScene(QPointF(scene)); }
  QWidget* Viewport() const { return m_view->viewport(); }
  void Press(QPoint scene, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(Viewport(), button, modifiers, ViewPoint(scene));
  }
  void Release(QPoint scene, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseRelease(Viewport(), Qt::LeftButton, modifiers, ViewPoint(scene));
  }
  // Moves with the left button held.
  void DragTo(QPoint scene) {
    // The held button is given in the set of buttons, while the button that caused the event is
    // none, as in a real drag. sendEvent delivers at once, so the effect is complete when DragTo
    // returns.
    QMouseEvent move(QEvent::MouseMove, QPointF(ViewPoint(scene)), Viewport()->mapToGlobal(QPointF(ViewPoint(scene))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
  }
  // The modifiers go with the press and the release; the move in between carries none.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
    Press(from, modifiers);
    DragTo(to);
    Release(to, modifiers);
  }
  // A click is a drag of zero length, so the view also gets a move to the same point. Tools have
  // to judge by distance and not by whether a move arrived.
  void Click(QPoint scene, Qt::KeyboardModifiers modifiers = {}) { Drag(scene, scene, modifiers); }

  CDrawRectEx* Box(int number, QPoint topLeft) { return m_view->CreateStateBox(State(number), topLeft); }

  CDrawDoc m_doc;
  std::unique_ptr<CDrawView> m_view;
};

TEST_F(DrawViewTest, ClickSelectsCtrlAddsAndEmptySpaceClears) {
  CDrawRectEx* a = Box(0, {100, 100});
  CDrawRectEx* b = Box(1, {400, 100});
  // The test starts from an empty selection, whatever creating the boxes left selected.
  m_view->ClearSelection();

  Click(a->GetCenter());
  EXPECT_EQ(m_view->GetSelection(), std::vector<CDrawObj*>{a});
  Click(b->GetCenter(), Qt::ControlModifier);
  EXPECT_EQ(m_view->GetSelection(), (std::vector<CDrawObj*>{a, b}));
  Click(b->GetCenter());
  EXPECT_EQ(m_view->GetSelection(), (std::vector<CDrawObj*>{a, b})) << "a press on a selected object keeps the selection";
  Click({700, 500});
  EXPECT_TRUE(m_view->GetSelection().empty());
}

TEST_F(DrawViewTest, NetSelectsWhatItMeetsAndDraggingABoxMovesItsConnectorEnds) {
  CDrawRectEx* a = Box(0, {100, 100});
  CDrawRectEx* b = Box(1, {100, 300});
  CDrawRectEx* far = Box(2, {600, 500});
  auto* connector = static_cast<CPolyConnector*>(m_view->ConnectBoxes(a, b));
  m_view->ClearSelection();

  // From empty space over the right half of both boxes.
  Drag({a->GetRect().Right() + 20, 60}, {a->GetCenter().x(), b->GetRect().Top() + 5});
  EXPECT_TRUE(m_view->IsSelected(a));
  EXPECT_TRUE(m_view->IsSelected(b));
  EXPECT_FALSE(m_view->IsSelected(far));

  // A press on a selected object keeps the whole selection, so it is cleared first. Otherwise the
  // following click on a would leave b selected too, and the drag would move both.
  Click({800, 650});
  Click(a->GetCenter());
  ASSERT_EQ(m_view->GetSelection(), std::vector<CDrawObj*>{a});
  const DrawRect before = a->GetRect();
  const QPoint end = connector->GetPoints().back();
  Drag(a->GetCenter(), a->GetCenter() + QPoint(150, 20));
  EXPECT_EQ(a->GetRect(), before.Offset(150, 20));
  // Box b lies below a, so the connector leaves a through its bottom edge before and after the
  // move.
  EXPECT_EQ(connector->GetPoints().front().y(), a->GetRect().Bottom()) << "the start stays on the moved box";
  EXPECT_GT(connector->GetPoints().front().x(), a->GetRect().Left());
  // Box b itself stays in place, but its end of the connector aims at a's centre and so shifts
  // along b's border.
  EXPECT_NE(connector->GetPoints().back(), end) << "the target end turns toward the moved box";
  EXPECT_EQ(b->GetRect().Top(), 300);
}

TEST_F(DrawViewTest, HandleOfTheSingleSelectionResizesIt) {
  CDrawObj* rect = m_view->CreateObject(2, {100, 100});
  // Creating the object selected it alone, which the next drag relies on: pressing on (200, 180)
  // grabs handle 5 of the single selected object and doesn't move the shape.
  rect->MoveHandleTo(5, {200, 180});
  Drag({200, 180}, {260, 230});
  EXPECT_EQ(rect->GetRect(), (DrawRect{100, 100, 260, 230}));
  EXPECT_EQ(m_view->GetSelection(), std::vector<CDrawObj*>{rect});
}

TEST_F(DrawViewTest, RectangleToolsCreateByDraggingAndAClickCreatesNothing) {
  struct Case {
    int command;
    int shape;
  };
  for (const Case& c : {Case{kCmdLineTool, kShapeLine}, Case{kCmdRectangleTool, kShapeRectangle},
                        Case{kCmdRoundRectangleTool, kShapeRoundRectangle}, Case{kCmdEllipseTool, kShapeEllipse}}) {
    SCOPED_TRACE(c.command);
    // The tool is chosen again in each round because the click at the end of the round before went
    // back to selecting.
    ASSERT_TRUE(m_view->OnCommand(c.command));
    const size_t count = m_doc.GetObjects().size();
    Drag({300, 300}, {380, 350});
    ASSERT_EQ(m_doc.GetObjects().size(), count + 1);
    CDrawObj* made = m_doc.GetObjects().back();
    EXPECT_EQ(made->GetShape(), c.shape);
    EXPECT_EQ(made->GetRect(), (DrawRect{300, 300, 380, 350}));
    EXPECT_EQ(m_view->GetSelection(), std::vector<CDrawObj*>{made});

    // The point is away from the new shape, so the click also acts as a click on empty space and
    // clears the selection.
    Click({600, 100});
    EXPECT_EQ(m_doc.GetObjects().size(), count + 1);
    EXPECT_EQ(m_view->GetCurrentShape(), 0) << "a click without movement falls back to selecting";
    EXPECT_TRUE(m_view->GetSelection().empty());
  }
}

TEST_F(DrawViewTest, FactoryCodesMakeTheirClassesAndSelectThemAlone) {
  struct Case {
    int code;
    int shape;
  };
  for (const Case& c : {Case{1, kShapeLine}, Case{2, kShapeRectangle}, Case{3, kShapeRoundRectangle},
                        Case{4, kShapeEllipse}, Case{6, kShapePolyConnector}, Case{7, kShapeCircConnector},
                        Case{8, kShapeNodeBox}, Case{9, kShapeLabel}}) {
    SCOPED_TRACE(c.code);
    CDrawObj* object = m_view->CreateObject(c.code, {50, 60});
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetShape(), c.shape);
    EXPECT_EQ(m_doc.GetObjects().back(), object);
    EXPECT_EQ(m_view->GetSelection(), std::vector<CDrawObj*>{object});
  }
  EXPECT_NE(dynamic_cast<CPolyConnector*>(m_view->CreateObject(6, {0, 0})), nullptr);
  EXPECT_NE(dynamic_cast<CLabelRect*>(m_view->CreateObject(9, {0, 0})), nullptr);
  // The count is taken after the two extra objects above, so it shows that codes without a class
  // return null and add nothing.
  const size_t count = m_doc.GetObjects().size();
  for (int code : {0, 5, 10}) EXPECT_EQ(m_view->CreateObject(code, {0, 0}), nullptr);
  EXPECT_EQ(m_doc.GetObjects().size(), count);
}

TEST_F(DrawViewTest, PolygonEndsOnADoubleClickOrOnItsFirstPoint) {
  ASSERT_TRUE(m_view->OnCommand(kCmdPolygonTool));
  Click({100, 100});
  Click({200, 100});
  Click({200, 200});
  // The double click falls on the third point again and ends the polygon without adding a fourth.
  QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, ViewPoint({200, 200}));
  ASSERT_EQ(m_doc.GetObjects().size(), 1u);
  auto* open = dynamic_cast<CDrawPoly*>(m_doc.GetObjects().back());
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->GetPoints(), (std::vector<QPoint>{{100, 100}, {200, 100}, {200, 200}}));

  // The tool is still on after the first polygon, so these clicks begin a second one without
  // another command.
  Click({300, 300});
  Click({400, 300});
  Click({400, 400});
  // The click is one pixel off the first point. It counts as that point, and the stored end is
  // exactly (300, 300), so the outline closes without a gap.
  Click({301, 301});
  ASSERT_EQ(m_doc.GetObjects().size(), 2u);
  auto* closed = dynamic_cast<CDrawPoly*>(m_doc.GetObjects().back());
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->GetPoints(), (std::vector<QPoint>{{300, 300}, {400, 300}, {400, 400}, {300, 300}}));

  // A single point is no polygon.
  Click({500, 500});
  QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, ViewPoint({500, 500}));
  EXPECT_EQ(m_doc.GetObjects().size(), 2u);
}

TEST_F(DrawViewTest, EditToolInsertsABreakAtTheClickAndRemovesItThere) {
  CDrawRectEx* a = Box(0, {100, 100});
  CDrawRectEx* b = Box(1, {500, 100});
  auto* connector = static_cast<CPolyConnector*>(m_view->ConnectBoxes(a, b));
  m_view->ClearSelection();
  // The point is 3 pixels below the line's middle: near enough to find the connector, yet off it,
  // so the check below can tell that the bend goes to the click itself.
  const QPoint middle = (connector->GetPoints().front() + connector->GetPoints().back()) / 2 + QPoint(0, 3);

  // Answers the menu with the one enabled entry and records which it was.
  QString offered;
  // The runner stands in for showing the menu, which would wait for a user. It captures a local by
  // reference and so must not be called once the test body has ended.
  m_view->SetMenuRunner([&offered](QMenu& menu, QPoint) -> QAction* {
    EXPECT_EQ(menu.objectName(), QStringLiteral("3009"));
    for (QAction* action : menu.actions()) {
      if (action->isEnabled()) {
        offered = action->text();
        return action;
      }
    }
    // With no enabled entry the answer is null, as if the menu had been closed without a choice.
    return nullptr;
  });

  Press(middle, {}, Qt::RightButton);
  EXPECT_EQ(offered, QStringLiteral("Insert break"));
  EXPECT_EQ(m_view->GetSelection(), std::vector<CDrawObj*>{connector});
  ASSERT_EQ(connector->GetPoints().size(), 3u);
  EXPECT_EQ(connector->GetPoints()[1], middle);
  // The edit tool works for one press and then gives way to selecting, after inserting as well as
  // after removing.
  EXPECT_EQ(m_view->GetCurrentShape(), 0);

  // One pixel from the bend still hits it, so the menu now offers removal, and the connector goes
  // back to its two ends.
  Press(middle + QPoint(1, 1), {}, Qt::RightButton);
  EXPECT_EQ(offered, QStringLiteral("Remove break"));
  EXPECT_EQ(connector->GetPoints().size(), 2u);
  EXPECT_EQ(m_view->GetCurrentShape(), 0);

  // Far from any connector there is nothing to edit.
  offered.clear();
  Press({800, 600}, {}, Qt::RightButton);
  EXPECT_TRUE(offered.isEmpty());
}

TEST_F(DrawViewTest, TwoViewsOfOneDocumentKeepTheirOwnSelectionAndLoseDeletedObjects) {
  CDrawView second(m_doc);
  CDrawRectEx* a = Box(0, {100, 100});
  CDrawRectEx* b = Box(1, {400, 100});
  m_view->Select(a);
  second.Select(a);
  // The second argument adds to the selection; without it, b would replace a.
  second.Select(b, true);
  EXPECT_EQ(m_view->DrawStateOf(b), kDrawNormal);
  EXPECT_EQ(second.DrawStateOf(b), kDrawSelected);

  // The command deletes what this view has selected, which is a. The other view had a and b
  // selected and must drop a, or it would keep a pointer to a deleted object.
  ASSERT_TRUE(m_view->OnCommand(kCmdEditClear));
  EXPECT_EQ(m_doc.GetObjects(), std::vector<CDrawObj*>{b});
  EXPECT_TRUE(m_view->GetSelection().empty());
  EXPECT_EQ(second.GetSelection(), std::vector<CDrawObj*>{b});

  ASSERT_TRUE(m_view->OnCommand(kCmdEditSelectAll));
  EXPECT_EQ(m_view->GetSelection(), std::vector<CDrawObj*>{b});
}

TEST_F(DrawViewTest, ExtentIsTheBoundsPlus200AndEveryViewScrollsOverIt) {
  CDrawView second(m_doc);
  m_doc.ComputeDocSize();
  // An empty document has no extent at all, not even the margins.
  EXPECT_EQ(m_doc.GetDocSize(), QSize(0, 0));
  CDrawObj* rect = m_view->CreateObject(2, {300, 400});
  rect->MoveHandleTo(5, {500, 450});
  m_doc.ComputeDocSize();
  // The rectangle is 200 by 50. With 200 added on both sides this gives 200 + 400 = 600 and 50 +
  // 400 = 450.
  EXPECT_EQ(m_doc.GetDocSize(), QSize(600, 450));
  // The rectangle was created through the other view, so this one gets its scroll range from the
  // document.
  EXPECT_EQ(second.sceneRect(), QRectF(0, 0, 600, 450));
}

TEST_F(DrawViewTest, ObjectAtFindsTheTopmostShapeThatMeetsTheSquare) {
  CDrawObj* under = m_view->CreateObject(2, {100, 100});
  under->MoveHandleTo(5, {300, 300});
  CDrawObj* over = m_view->CreateObject(4, {200, 200});
  over->MoveHandleTo(5, {400, 400});
  CDrawObj* line = m_view->CreateObject(1, {500, 100});
  line->MoveHandleTo(5, {700, 300});

  // The point lies in both shapes: it is about 71 from the ellipse's centre, whose radius is 100.
  // The ellipse was added later and is on top, so it wins.
  EXPECT_EQ(m_doc.ObjectAt({250, 250}, 3), over);
  EXPECT_EQ(m_doc.ObjectAt({150, 150}, 3), under);
  EXPECT_EQ(m_doc.ObjectAt({600, 200}, 3), line);
  // At x = 650 the line runs at y = 250. The point is about 71 pixels away from it, far more than
  // the 3 allowed.
  EXPECT_EQ(m_doc.ObjectAt({650, 150}, 3), nullptr) << "inside the line's bounds but off the line";
}

// A view whose labels run out of memory after a few.
class FailingLabelView : public CDrawView {
 public:
  using CDrawView::CDrawView;
  CLabelRect* CreateLabel(CDrawObj* connector, const std::optional<DiagramSymbol>& symbol) override {
    // The first two labels are made normally, so the exception comes when boxes, connectors and
    // labels already exist and have to be taken back.
    if (++m_labels == 3) throw std::bad_alloc();
    return CDrawView::CreateLabel(connector, symbol);
  }
  int m_labels = 0;
};

TEST(DrawViewBuildTest, AFailedLayoutLeavesNoDeletedObjectSelected) {
  CDrawDoc doc;
  FailingLabelView view(doc);
  DiagramStates states;
  for (int i = 0; i < 4; ++i) {
    states.push_back(State(i));
    // The states form a ring, 0 to 1 to 2 to 3 and back to 0. That gives four connections, enough
    // to reach the third label.
    states.back().children = {(i + 1) % 4};
  }
  EXPECT_THROW(doc.BuildDfaDiagram(states), std::bad_alloc);
  // The exception reaches the caller, but first the half-built diagram is removed from the
  // document and from the view's selection, which would otherwise hold pointers to deleted
  // objects.
  EXPECT_TRUE(doc.GetObjects().empty());
  EXPECT_TRUE(view.GetSelection().empty());
  EXPECT_EQ(view.DrawStateOf(nullptr), kDrawNormal);
}

TEST(DfaNodesFrameTest, TitledDfaTableWithSaveSwallowedAndDisabled) {
  QMdiArea area;
  CDfaNodesFrame* frame = NewDiagramFrame(area);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Dfa table"));
  // The document knows its view as a factory. The cast converts the view's address to that base,
  // so both sides of the comparison have the same type.
  EXPECT_EQ(frame->GetDocument().GetFirstView(), static_cast<IDiagramFactory*>(&frame->GetView()));
  for (int id : {kCmdSaveAll, kCmdFileSave, kCmdFileSaveAs}) {
    // The flag starts at the opposite of the expected value, so the check shows that the frame
    // really set it.
    bool enabled = true;
    EXPECT_TRUE(frame->GetCommandState(id, enabled));
    EXPECT_FALSE(enabled);
    // Returning true marks the command as handled, so it goes no further although it is disabled.
    EXPECT_TRUE(frame->OnCommand(id));
  }
  bool enabled = false;
  EXPECT_TRUE(frame->GetCommandState(kCmdEditSelectAll, enabled));
  EXPECT_TRUE(enabled);
  // False means that the frame doesn't know the command, which differs from a known but disabled
  // one.
  EXPECT_FALSE(frame->GetCommandState(12345, enabled));

  CDfaNodesFrame* conflict = NewDiagramFrame(area, QStringLiteral("R-R"));
  EXPECT_EQ(conflict->windowTitle(), QStringLiteral("R-R"));
  conflict->GetView().CreateObject(2, {10, 10});
  conflict->close();  // deletes the view, then the document with its objects
  // Closing deletes later, through the event queue. No event loop runs here, so the pending
  // deletions are carried out by hand before the windows are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(area.subWindowList().size(), 1);
}

}  // namespace
}  // namespace tarvolex::ide
