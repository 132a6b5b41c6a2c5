// Diagrams of real automata compiled by the engine: the grammar language's
// LALR(1) automaton and the two paths of a shift-reduce conflict, each also
// rendered offscreen to a PNG in the build folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <map>
#include <string>

#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/automaton/DfaNode.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/kernel/DfaTable.h"
#include "ide/diagram/Connectors.h"
#include "ide/diagram/DiagramFactory.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/TextRect.h"

namespace tarvolex::ide {
namespace {

// The path is relative to the source tree. A file that cannot be opened records a failure but does
// not stop the caller, which then gets an empty text.
std::u16string ReadSourceFile(const char* relativePath) {
  QFile file(QStringLiteral(TARVO_SOURCE_DIR "/") + QString::fromLatin1(relativePath));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relativePath;
  return QString::fromUtf8(file.readAll()).toStdU16String();
}

// The scene (or a part of it) on white, at the given scale.
void SavePng(CDrawDoc& doc, const char* name, double scale, QRectF source = QRectF()) {
  // A default QRectF has zero width and height and so counts as null, which selects the whole
  // scene.
  if (source.isNull()) source = doc.Scene().sceneRect();
  QImage image((source.size() * scale).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Lines are smoothed only when the picture is shrunk; at scale 1.0 they stay on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, scale < 1);
  painter.setRenderHint(QPainter::TextAntialiasing);
  doc.Scene().render(&painter, QRectF(image.rect()), source);
  // Painting has to be finished before the image is written out.
  painter.end();
  EXPECT_TRUE(image.save(QStringLiteral(TARVO_SCREENSHOT_DIR "/") + QString::fromLatin1(name)));
}

// Computes the expected label independently of CLabelRect: the alias, else the name, else the
// placeholder for a state without a symbol. The node passed in is the one a transition enters,
// since a state's own label names the symbol that leads into it.
QString LabelText(const DfaNode& node) {
  const auto symbol = CopySymbol(node.GetTransisionLabel());
  if (!symbol) return QStringLiteral("<unDefined>");
  return symbol->alias.isEmpty() ? symbol->name : symbol->alias;
}

class AutomatonDiagramTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves the test body early, so messages in the shared queue do not
  // reach the next test. m_compiler is still alive at this point.
  void TearDown() override { MessageQueue::Cleanup(); }

  bool Compile(const std::u16string& text) {
    // SetText receives a bare pointer, so the characters are kept in a member. m_text is declared
    // before m_compiler and therefore outlives it.
    m_text = text;
    m_compiler.SetText(m_text.c_str());
    return m_compiler.Parse();
  }

  std::u16string m_text;
  CYaccParser m_compiler;
};

TEST_F(AutomatonDiagramTest, GrammarLanguageAutomatonGetsABoxPerStateAndAConnectorPerTransition) {
  ASSERT_TRUE(Compile(ReadSourceFile("engine/grammar/reader/GrammarLanguage.grm")));
  const DfaNodeArray& nodes = m_compiler.Nodes();
  // The count is tied to the grammar file: changing its rules can change the number of states, and
  // then both 106s have to follow.
  ASSERT_EQ(nodes.size(), 106u);

  CDrawDoc doc;
  CShapeFactory factory(doc);
  doc.SetFirstView(&factory);
  doc.BuildDfaDiagram(nodes);

  std::vector<CDrawRectEx*> boxes;
  for (CDrawObj* object : doc.GetObjects()) {
    if (auto* box = dynamic_cast<CDrawRectEx*>(object)) boxes.push_back(box);
  }
  // Guards the indexing below. The loop relies on boxes standing in the object list in state
  // order, so that boxes[i] belongs to nodes[i].
  ASSERT_EQ(boxes.size(), 106u);
  int row = 0;
  // Expected positions are rebuilt here from the layout rule. 106 states give ten columns, the
  // whole part of the square root, and so eleven rows with six boxes in the last.
  int rowTop = 100;
  int rowHeight = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const DfaNode& node = *nodes[i];
    const CDrawRectEx& box = *boxes[i];
    SCOPED_TRACE("state " + std::to_string(i));
    // Ten to a row, each row below the tallest box of the one before.
    if (static_cast<int>(i) / 10 != row) {
      row = static_cast<int>(i) / 10;
      // With a tallest box of 100, a row at 100 is followed by one at 100 + 100 + 60 = 260.
      rowTop += rowHeight + 60;
      rowHeight = 0;
    }
    EXPECT_EQ(box.GetRect().y1, rowTop);
    if (i % 10 == 0) { EXPECT_EQ(box.GetRect().x1, 100); }
    if (i % 10 != 0) { EXPECT_EQ(box.GetRect().x1, boxes[i - 1]->GetRect().x2 + 100); }
    // Updated after the position checks, because a box's height matters only to the row that
    // follows.
    rowHeight = std::max(rowHeight, box.GetRect().Height());
    // One 16-pixel row for the header and one per item, plus 4: a state with three items is 4 * 16
    // + 4 = 68 high.
    EXPECT_EQ(box.GetRect().Height(), static_cast<int>(node.size() + 1) * 16 + 4);
    EXPECT_EQ(box.GetRows()[0][0], QStringLiteral(" Node : %1 ").arg(i));
    EXPECT_EQ(box.GetRows()[1][0], QString::fromStdU16String(node[0]->ItemImage0()));

    // One connector per child in child order, a self loop where the child is the state itself.
    const std::vector<CDrawObj*>& outgoing = boxes[i]->Outgoing();
    const std::vector<CDrawObj*>& loops = boxes[i]->SelfLoops();
    // Two cursors are needed because the box keeps self loops apart from other outgoing
    // connectors. Children 1, 0, 2 of state 0 use up two outgoing entries and one loop, each list
    // in child order.
    size_t next = 0;
    size_t nextLoop = 0;
    for (const DfaNode* child : node.ChildNodes()) {
      const size_t c = static_cast<size_t>(child->GetIndex());
      CDrawObj* connector = nullptr;
      if (c == i) {
        ASSERT_LT(nextLoop, loops.size());
        connector = loops[nextLoop++];
        EXPECT_EQ(dynamic_cast<CCircConnector*>(connector)->GetBox(), boxes[i]);
      } else {
        ASSERT_LT(next, outgoing.size());
        auto* poly = dynamic_cast<CPolyConnector*>(outgoing[next++]);
        ASSERT_NE(poly, nullptr);
        EXPECT_EQ(poly->GetTarget(), boxes[c]);
        // The ends lie on the two boxes' borders.
        EXPECT_TRUE(box.GetRect().Contains(poly->GetPoints().front()));
        // Inside the rectangle but outside the same rectangle shrunk by one pixel means on the
        // border itself.
        EXPECT_FALSE(box.GetRect().Inflated(-1, -1).Contains(poly->GetPoints().front()));
        EXPECT_TRUE(boxes[c]->GetRect().Contains(poly->GetPoints().back()));
        connector = poly;
      }
      ASSERT_NE(connector->GetLabel(), nullptr);
      EXPECT_EQ(connector->GetLabel()->GetText(), LabelText(*child));
      EXPECT_EQ(connector->GetLabel()->GetCenter(), connector->GetLabelPoint());
    }
    // Both lists must be used up, which rules out connectors without a matching child.
    EXPECT_EQ(next, outgoing.size());
    EXPECT_EQ(nextLoop, loops.size());
  }

  // The diagram holds copies: it outlives the automaton.
  m_compiler.Cleanup(true);
  SavePng(doc, "diagram-grammar-language.png", 0.3);
  // A closer look at the first rows.
  SavePng(doc, "diagram-grammar-language-detail.png", 1.0, QRectF(0, 0, 1400, 700));
}

TEST_F(AutomatonDiagramTest, ConflictPathsStandSideBySide) {
  // The grammar is ambiguous on purpose: after T '*' E, a '+' can either be shifted or cause the
  // reduction to T.
  ASSERT_TRUE(Compile(u"%tokens\n'x' X 'x';\n'\\+' Plus '+';\n'\\*' Times '*';\n%rules S\n"
                      u"S : E ;\nE : E '+' T | T ;\nT : T '*' E | X ;\n"));
  DfaTable table;
  ASSERT_TRUE(m_compiler.InitDfaTable(&table));
  const ConflictInfo* conflict = nullptr;
  {
    auto messages = MessageQueue::Messages();
    for (size_t i = 0; i < messages.size(); ++i) {
      // Keeps the first message that carries a conflict and passes over the others.
      if (messages[i].GetConflictInfo() != nullptr && conflict == nullptr) conflict = messages[i].GetConflictInfo();
    }
    ASSERT_NE(conflict, nullptr);
  }
  const TransitionPathArray& first = conflict->GetFirstPaths();
  const TransitionPathArray& second = conflict->GetSecondPaths();
  // With a single element there would be no connector in the first column to check.
  ASSERT_GE(first.size(), 2u);

  CDrawDoc doc;
  CShapeFactory factory(doc);
  doc.SetFirstView(&factory);
  doc.BuildConflictDiagram(first, second);
  doc.SetCaption(QString::fromStdU16String(conflict->GetText()));
  EXPECT_EQ(factory.GetCaption().toStdU16String(), conflict->GetText());

  std::vector<CDrawRectEx*> boxes;
  for (CDrawObj* object : doc.GetObjects()) {
    if (auto* box = dynamic_cast<CDrawRectEx*>(object)) boxes.push_back(box);
  }
  ASSERT_EQ(boxes.size(), first.size() + second.size());
  // All boxes of the first path come before those of the second, so n1 is both the first column's
  // length and the index of the second column's top box.
  const size_t n1 = first.size();
  int widest1 = 0;
  for (size_t j = 0; j < n1; ++j) widest1 = std::max(widest1, boxes[j]->GetRect().Width());
  for (size_t j = 0; j < boxes.size(); ++j) {
    const bool inFirst = j < n1;
    const TransitionPathArray& path = inFirst ? first : second;
    const size_t row = inFirst ? j : j - n1;
    // A path is stored from the conflict state back to the start, while boxes run from the start
    // down. With four elements, row 0 shows element 3 and row 3 shows element 0.
    const TransitionPath& element = path[path.size() - 1 - row];
    // The second column begins 100 to the right of the widest box in the first: with a widest box
    // of 150 it stands at 100 + 150 + 100 = 350.
    EXPECT_EQ(boxes[j]->GetRect().x1, inFirst ? 100 : widest1 + 200);
    EXPECT_EQ(boxes[j]->GetRows()[0][0], QStringLiteral(" Node : %1 ").arg(element.GetState()->GetIndex()));
    // The items of the element, last first.
    ASSERT_EQ(boxes[j]->GetRows().size(), element.GetItems().size() + 1);
    EXPECT_EQ(boxes[j]->GetRows()[1][0], QString::fromStdU16String(element.GetItems().back()->ItemImage0()));
    // The top box of each column has no predecessor. The test is on row, not j, so that the second
    // column's top box is not compared with the first column's bottom box.
    if (row > 0) {
      // Box row - 1 -> row carries the symbol into the lower box.
      ASSERT_EQ(boxes[j]->Incoming().size(), 1u);
      auto* connector = dynamic_cast<CPolyConnector*>(boxes[j]->Incoming()[0]);
      EXPECT_EQ(connector->GetSource(), boxes[j - 1]);
      EXPECT_EQ(connector->GetLabel()->GetText(), LabelText(*element.GetState()));
    }
  }
  // The start of both paths at the top, the conflict state at the bottom, both columns ending level.
  EXPECT_EQ(boxes[0]->GetRows()[0][0], boxes[n1]->GetRows()[0][0]);
  EXPECT_EQ(boxes[n1 - 1]->GetRows()[0][0], boxes.back()->GetRows()[0][0]);
  EXPECT_EQ(boxes[n1 - 1]->GetRect().y2, boxes.back()->GetRect().y2);

  // Automaton and messages are released before the picture is drawn, which shows that the diagram
  // depends on neither. conflict, first and second must not be used from here on.
  m_compiler.Cleanup(true);
  MessageQueue::Cleanup();
  SavePng(doc, "diagram-conflict.png", 1.0);
}

}  // namespace
}  // namespace tarvolex::ide
