// Layout of the automaton and conflict diagrams on boxes of fixed sizes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "ide/diagram/Connectors.h"
#include "ide/diagram/DiagramFactory.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/TextRect.h"

namespace tarvolex::ide {
namespace {

// Boxes of the sizes the test chooses (by state number); real connectors and
// labels. Can be told to fail on the n-th connection.
class FixedSizeFactory : public CShapeFactory {
 public:
  // The document is kept here as well as in the base class because Box adds its boxes to it
  // directly.
  FixedSizeFactory(CDrawDoc& doc, std::function<QSize(int)> size) : CShapeFactory(doc), m_doc(doc), m_size(size) {}

  CDrawRectEx* CreateStateBox(const DiagramState& state, QPoint topLeft) override { return Box(state.number, topLeft); }
  CDrawRectEx* CreatePathBox(const DiagramPathElement& element, QPoint topLeft) override {
    return Box(element.state, topLeft);
  }
  CDrawObj* ConnectBoxes(CDrawRectEx* source, CDrawRectEx* target) override {
    // Counted before the comparison, so the first connection is number 1 and the default of -1
    // never matches. Only ConnectBoxes is overridden; self loops do not pass through this counter.
    if (++m_connections == m_failAt) throw std::bad_alloc();
    return CShapeFactory::ConnectBoxes(source, target);
  }
  // Counts the calls instead of clearing anything, so a test can check how often a build asks for
  // it.
  void ClearSelection() override { ++m_selectionCleared; }

  int m_failAt = -1;
  int m_connections = 0;
  int m_selectionCleared = 0;

 private:
  // SetContent is deliberately not called: it would size the box to its text and override the size
  // the test chose.
  CDrawRectEx* Box(int number, QPoint topLeft) {
    auto* box = new CDrawRectEx(DrawRect::FromTopLeft(topLeft, m_size(number).width(), m_size(number).height()));
    m_doc.Add(box);
    return box;
  }

  CDrawDoc& m_doc;
  std::function<QSize(int)> m_size;
};

// State i leads to i + 1 and the last state has no child, so a chain of n states has n - 1
// transitions and no self loop.
DiagramStates Chain(int count) {
  DiagramStates states(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    states[static_cast<size_t>(i)].number = i;
    if (i + 1 < count) states[static_cast<size_t>(i)].children.push_back(i + 1);
    states[static_cast<size_t>(i)].label = DiagramSymbol{QStringLiteral("s%1").arg(i), QString()};
  }
  return states;
}

// Filters out connectors and labels and keeps the list's order, which the tests use to match boxes
// with states.
std::vector<CDrawRectEx*> Boxes(const CDrawDoc& doc) {
  std::vector<CDrawRectEx*> boxes;
  for (CDrawObj* object : doc.GetObjects()) {
    if (auto* box = dynamic_cast<CDrawRectEx*>(object)) boxes.push_back(box);
  }
  return boxes;
}

std::vector<QPoint> TopLefts(const CDrawDoc& doc) {
  std::vector<QPoint> corners;
  for (CDrawRectEx* box : Boxes(doc)) corners.push_back({box->GetRect().x1, box->GetRect().y1});
  return corners;
}

TEST(DiagramLayoutTest, StatesFillRowsOfSquareRootColumns) {
  // State i is (40 + 10 i) wide and (20 + 5 i) high, so every advance shows.
  const auto size = [](int i) { return QSize(40 + 10 * i, 20 + 5 * i); };
  struct Case {
    int states;
    std::vector<QPoint> corners;
  };
  const Case cases[] = {
      {1, {{100, 100}}},
      {3, {{100, 100}, {100, 180}, {100, 265}}},  // one column: 100 + 20 + 60, then + 25 + 60
      {4, {{100, 100}, {240, 100}, {100, 185}, {260, 185}}},  // row height is the taller of the row
      {8, {{100, 100}, {240, 100}, {100, 185}, {260, 185}, {100, 280}, {280, 280}, {100, 385}, {300, 385}}},
      {9, {{100, 100}, {240, 100}, {390, 100}, {100, 190}, {270, 190}, {450, 190}, {100, 295}, {300, 295}, {510, 295}}},
  };
  // Columns are the whole part of the square root: 8 states give two, 9 give three. For 4 states,
  // state 1 stands at 100 + 40 + 100 = 240, the second row at 100 + 25 + 60 = 185, and state 3 at
  // 100 + 60 + 100 = 260.
  for (const Case& c : cases) {
    CDrawDoc doc;
    FixedSizeFactory factory(doc, size);
    doc.SetFirstView(&factory);
    doc.BuildDfaDiagram(Chain(c.states));
    EXPECT_EQ(TopLefts(doc), c.corners) << c.states << " states";
    // The build asks for the selection to be cleared exactly once, whatever the number of states.
    EXPECT_EQ(factory.m_selectionCleared, 1);
  }
}

TEST(DiagramLayoutTest, EveryChildGetsALabelledConnectorAndItselfASelfLoop) {
  DiagramStates states = Chain(3);
  // The self reference stands between two ordinary children, to show that it neither takes a place
  // among the outgoing connectors nor disturbs their order.
  states[0].children = {1, 0, 2};
  // Drops the chain's link from 1 to 2, so that box 2 has a single incoming connector, the one
  // from box 0.
  states[1].children = {};
  states[2].children = {2};
  states[1].label = DiagramSymbol{QStringLiteral("Expr"), QStringLiteral("expression")};
  states[2].label = DiagramSymbol{QStringLiteral("'+'"), QString()};
  // The loop on state 0 leads into state 0 and so takes that state's label; without one it must
  // show the placeholder.
  states[0].label.reset();
  CDrawDoc doc;
  FixedSizeFactory factory(doc, [](int) { return QSize(80, 36); });
  doc.SetFirstView(&factory);
  doc.BuildDfaDiagram(states);

  const std::vector<CDrawRectEx*> boxes = Boxes(doc);
  ASSERT_EQ(boxes.size(), 3u);
  ASSERT_EQ(boxes[0]->Outgoing().size(), 2u);
  ASSERT_EQ(boxes[0]->SelfLoops().size(), 1u);
  EXPECT_EQ(boxes[2]->SelfLoops().size(), 1u);
  EXPECT_EQ(boxes[1]->Outgoing().size(), 0u);
  EXPECT_EQ(boxes[1]->Incoming().size(), 1u);
  EXPECT_EQ(boxes[2]->Incoming().size(), 1u);
  // Outgoing in child order: 0 -> 1 ("expression", the alias), then 0 -> 2 ("'+'", the name).
  EXPECT_EQ(boxes[0]->Outgoing()[0]->GetLabel()->GetText(), QStringLiteral("expression"));
  EXPECT_EQ(boxes[0]->Outgoing()[1]->GetLabel()->GetText(), QStringLiteral("'+'"));
  EXPECT_EQ(boxes[0]->SelfLoops()[0]->GetLabel()->GetText(), QStringLiteral("<unDefined>"));
  // Each label's centre sits on its connector's label point.
  for (CDrawObj* object : doc.GetObjects()) {
    // Objects without a label, such as the boxes, return null and are passed over.
    if (CLabelRect* label = object->GetLabel()) { EXPECT_EQ(label->GetCenter(), object->GetLabelPoint()); }
  }
}

TEST(DiagramLayoutTest, ChildOutsideTheArrayThrowsAndLeavesNothingBehind) {
  // The valid children are 0 to 2, so these are the nearest values outside on either side.
  for (int badChild : {3, -1}) {
    DiagramStates states = Chain(3);
    states[1].children.push_back(badChild);
    CDrawDoc doc;
    FixedSizeFactory factory(doc, [](int) { return QSize(50, 20); });
    doc.SetFirstView(&factory);
    EXPECT_THROW(doc.BuildDfaDiagram(states), std::invalid_argument);
    // The object list and the scene are checked separately, since an object could be gone from one
    // and still be in the other.
    EXPECT_TRUE(doc.GetObjects().empty());
    EXPECT_TRUE(doc.Scene().items().empty());
  }
}

TEST(DiagramLayoutTest, FailureHalfwayRemovesWhatTheBuildAdded) {
  DiagramStates states = Chain(5);
  CDrawDoc doc;
  FixedSizeFactory factory(doc, [](int) { return QSize(50, 20); });
  doc.SetFirstView(&factory);
  // Added before the build, this object must survive the clean-up: only what the failed build
  // itself added may be removed.
  auto* existing = new CDrawRect(DrawRect{0, 0, 10, 10});
  doc.Add(existing);
  // Five chained states need four connections, so two succeed before the third throws, and there
  // are finished connectors to take back.
  factory.m_failAt = 3;
  EXPECT_THROW(doc.BuildDfaDiagram(states), std::bad_alloc);
  ASSERT_EQ(doc.GetObjects().size(), 1u);
  EXPECT_EQ(doc.GetObjects()[0], existing);
  EXPECT_EQ(doc.Scene().items().size(), 1);
}

TEST(DiagramLayoutTest, WithoutAViewNothingIsPlaced) {
  CDrawDoc doc;
  doc.BuildDfaDiagram(Chain(4));
  // Three default elements make a path that is not empty, so it is the absence of a view that
  // keeps the document empty.
  DiagramPath path(3);
  doc.BuildConflictDiagram(path, path);
  doc.SetCaption(QStringLiteral("caption"));
  EXPECT_TRUE(doc.GetObjects().empty());
  EXPECT_EQ(doc.GetDocSize(), QSize(0, 0));
}

// Keeps the given order, so the first number becomes element 0, the conflict end.
DiagramPath Path(const std::vector<int>& states) {
  DiagramPath path;
  for (int state : states) {
    DiagramPathElement& element = path.emplace_back();
    element.state = state;
    element.label = DiagramSymbol{QStringLiteral("sym%1").arg(state), QString()};
  }
  return path;
}

TEST(DiagramLayoutTest, PathColumnRunsFromTheStartEndDownToTheConflictState) {
  CDrawDoc doc;
  // The width equals the state number, so a box's width tells which state it shows. The constant
  // height of 30 plus the gap of 60 gives the step of 90 checked below.
  FixedSizeFactory factory(doc, [](int state) { return QSize(state, 30); });
  doc.SetFirstView(&factory);
  std::vector<CDrawRectEx*> boxes;
  std::vector<CDrawObj*> connectors;
  // Element 0 is the conflict end (state 70), the last element the start end (state 50).
  const CDrawDoc::ColumnSize size = doc.BuildPathColumn(Path({70, 40, 90, 50}), {100, 100}, boxes, connectors);
  ASSERT_EQ(boxes.size(), 4u);
  // The path's states 70, 40, 90, 50 read backwards.
  const int widths[] = {50, 90, 40, 70};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(boxes[j]->GetRect().y1, 100 + 90 * j);
    EXPECT_EQ(boxes[j]->GetRect().Width(), widths[j]);
  }
  EXPECT_EQ(size.widest, 90);
  // The bottom is the last box's lower edge, 100 + 270 + 30 = 400, without a trailing gap.
  EXPECT_EQ(size.bottom, 100 + 3 * 90 + 30);
  // Box j -> j + 1 carries the symbol of element n - 2 - j.
  ASSERT_EQ(connectors.size(), 3u);
  // With n = 4, connector 0 carries the symbol of element 2, state 90: each label belongs to the
  // box the connector enters. The start state's sym50 therefore appears nowhere.
  const char* labels[] = {"sym90", "sym40", "sym70"};
  for (int j = 0; j < 3; ++j) {
    auto* connector = dynamic_cast<CPolyConnector*>(connectors[j]);
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->GetSource(), boxes[j]);
    EXPECT_EQ(connector->GetTarget(), boxes[j + 1]);
    EXPECT_EQ(connector->GetLabel()->GetText(), QString::fromLatin1(labels[j]));
  }
}

TEST(DiagramLayoutTest, ShorterColumnIsStretchedDownToTheOtherBottom) {
  struct Case {
    const char* name;
    std::vector<int> firstHeights;   // box heights of column 1, top first
    std::vector<int> secondHeights;
    std::vector<int> firstShift;     // how far each box of column 1 moved
    std::vector<int> secondShift;
  };
  // Four boxes of 55 end at 500 (100 + 220 + 3 * 60), four of 40 at 440.
  const Case cases[] = {
      {"500 against 440, four boxes", {55, 55, 55, 55}, {40, 40, 40, 40}, {0, 0, 0, 0}, {0, 20, 40, 60}},
      {"the second column is the longer", {40, 40, 40, 40}, {55, 55, 55, 55}, {0, 20, 40, 60}, {0, 0, 0, 0}},
      {"equal bottoms", {50, 50}, {40, 60}, {0, 0}, {0, 0}},
      {"a one-box column stays", {30}, {40, 40}, {0}, {0, 0}},
      {"remainder of the division", {50, 50, 50}, {50, 50, 57}, {0, 4, 7}, {0, 0, 0}},
  };
  // The difference between the bottoms is spread over the gaps in proportion: 60 over three gaps
  // moves the boxes by 0, 20, 40 and 60. With bottoms at 370 and 377, the 7 over two gaps gives 0,
  // 4 and 7, so the last box still ends level. A single box has no gap to widen and keeps its
  // place.
  for (const Case& c : cases) {
    std::map<int, int> heights;  // state number -> height
    std::vector<int> first, second;
    int state = 0;
    // Heights are listed top first but a path starts at its bottom end, so the list is walked
    // backwards. For {50, 50, 57} the first state numbered gets 57. The condition tests i before
    // lowering it, which ends the loop at zero without the unsigned index wrapping.
    for (size_t i = c.firstHeights.size(); i-- > 0;) {
      heights[state] = c.firstHeights[i];
      first.push_back(state++);
    }
    // state keeps counting across both columns, so no two boxes share an entry in heights.
    for (size_t i = c.secondHeights.size(); i-- > 0;) {
      heights[state] = c.secondHeights[i];
      second.push_back(state++);
    }
    CDrawDoc doc;
    FixedSizeFactory factory(doc, [&](int s) { return QSize(120, heights[s]); });
    doc.SetFirstView(&factory);
    doc.BuildConflictDiagram(Path(first), Path(second));

    std::vector<CDrawRectEx*> boxes = Boxes(doc);
    ASSERT_EQ(boxes.size(), c.firstHeights.size() + c.secondHeights.size()) << c.name;
    // Returns how far each box lies below its unstretched place, which is found by stacking the
    // original heights from 100 with gaps of 60. It also checks that the whole column starts at x.
    auto shifts = [&](size_t from, const std::vector<int>& columnHeights, int x) {
      std::vector<int> moved;
      int y = 100;
      for (size_t j = 0; j < columnHeights.size(); ++j) {
        EXPECT_EQ(boxes[from + j]->GetRect().x1, x) << c.name;
        moved.push_back(boxes[from + j]->GetRect().y1 - y);
        y += columnHeights[j] + 60;
      }
      return moved;
    };
    EXPECT_EQ(shifts(0, c.firstHeights, 100), c.firstShift) << c.name;
    // Every box is 120 wide, so the second column starts at 100 + 120 + 100 = 320.
    EXPECT_EQ(shifts(c.firstHeights.size(), c.secondHeights, 120 + 200), c.secondShift) << c.name;
    // Labels follow their moved connectors.
    for (CDrawObj* object : doc.GetObjects()) {
      if (CLabelRect* label = object->GetLabel()) { EXPECT_EQ(label->GetCenter(), object->GetLabelPoint()) << c.name; }
    }
  }
}

}  // namespace
}  // namespace tarvolex::ide
