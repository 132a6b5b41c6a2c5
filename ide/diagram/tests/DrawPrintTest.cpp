// Printing a diagram: the page grid, a real print to PDF, and offscreen
// renderings of real automata in the view and in the print preview.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>

#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/automaton/DfaNode.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/kernel/DfaTable.h"
#include "ide/diagram/DfaNodesFrame.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/DrawPrint.h"
#include "ide/diagram/DrawView.h"
#include "ide/diagram/TextRect.h"
#include "ide/text/DrawPreviewView.h"

namespace tarvolex::ide {
namespace {

// The directory macro is joined to the slash by the compiler, so it has to be defined as a string
// literal.
QString BuildFile(const char* name) { return QStringLiteral(TARVO_SCREENSHOT_DIR "/") + QString::fromLatin1(name); }

TEST(PrintPagesTest, PagesCoverTheExtentRowByRow) {
  struct Case {
    QSize extent;
    QSize page;
    int across;
    int down;
    int probe;
    QPoint origin;
  };
  // Pages count from 1, along a row first. An extent of 2000 on pages 800 wide needs 3 across. An
  // exact 1600 needs 2, while 1601 spills onto a third. Page 5 of a 3 by 3 grid is the second page
  // of the second row, at (800, 1100). An empty extent still gives one page.
  const Case cases[] = {
      {{2000, 1000}, {800, 1100}, 3, 1, 2, {800, 0}},
      {{2000, 1000}, {800, 1100}, 3, 1, 3, {1600, 0}},
      {{1600, 2200}, {800, 1100}, 2, 2, 3, {0, 1100}},
      {{1601, 2201}, {800, 1100}, 3, 3, 5, {800, 1100}},
      {{0, 0}, {800, 1100}, 1, 1, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.extent.width() << "x" << c.extent.height());
    const CPrintPages pages = ComputePrintPages(c.extent, c.page);
    EXPECT_EQ(pages.across, c.across);
    EXPECT_EQ(pages.down, c.down);
    EXPECT_EQ(pages.PageOrigin(c.probe), c.origin);
  }
  // Paper millimetres at 96 pixels per inch: 254 mm is 960 pixels.
  const CPrintPages paper = ComputePrintPages({2000, 1000}, QSizeF(254, 127), QSize(96, 96));
  EXPECT_EQ(paper.page, QSize(960, 480));
  EXPECT_EQ(paper.across, 3);
  EXPECT_EQ(paper.down, 3);
}

TEST(DrawPrintTest, PdfHasAPagePerGridCellAndEveryObjectKeepsItsFill) {
  CDrawDoc doc;
  CDrawView view(doc);
  CDrawObj* red = view.CreateObject(2, {100, 100});
  red->MoveHandleTo(5, {300, 200});
  red->SetFillColor(Qt::red);
  // This ellipse lies far from the rectangle, which stretches the extent past a single sheet.
  CDrawObj* plain = view.CreateObject(4, {1700, 1500});
  plain->MoveHandleTo(5, {1800, 1560});

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString path = BuildFile("diagram-print.pdf");
  // A file left by an earlier run would otherwise let the checks pass without anything being
  // printed.
  QFile::remove(path);
  printer.setOutputFileName(path);
  ASSERT_TRUE(view.PrintDiagram(printer));

  const CPrintPages pages = view.PagesFor(printer);
  EXPECT_GT(pages.Count(), 1);
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // Latin-1 maps each byte to one character, so the binary parts of the PDF don't disturb the
  // search.
  const QString content = QString::fromLatin1(pdf.readAll());
  // The pattern counts page objects. The lookahead keeps out the /Pages node, which is the root of
  // the page tree and not a sheet.
  EXPECT_EQ(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), pages.Count());
  // Printing must leave the document as it was: the chosen red and the default fill are both still
  // set, and the view has left its printing state.
  EXPECT_EQ(red->GetFillColor(), QColor(Qt::red));
  EXPECT_EQ(plain->GetFillColor(), DefaultFillColor());
  EXPECT_FALSE(view.IsPrinting());
}

std::u16string ReadSourceFile(const char* relativePath) {
  QFile file(QStringLiteral(TARVO_SOURCE_DIR "/") + QString::fromLatin1(relativePath));
  // EXPECT is used because ASSERT can't return from a function with a result. If the file can't be
  // opened, the failure is recorded and an empty text is returned.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relativePath;
  return QString::fromUtf8(file.readAll()).toStdU16String();
}

// The whole scene as the view paints it, scaled down.
void SaveScene(CDrawView& view, const char* name, double scale) {
  const QRectF source = view.sceneRect();
  QImage image((source.size() * scale).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The source rectangle of render is in viewport coordinates, so the scene's rectangle is mapped
  // first. It may reach beyond the visible part, which is how the whole diagram gets into the
  // image.
  view.render(&painter, QRectF(image.rect()), view.mapFromScene(source).boundingRect());
  painter.end();
  EXPECT_TRUE(image.save(BuildFile(name)));
}

class DiagramScreenshotTest : public ::testing::Test {
 protected:
  // The message queue is shared through static functions. Without the cleanup, one test's messages
  // would turn up in the next test's search for a conflict.
  void TearDown() override { MessageQueue::Cleanup(); }
  bool Compile(const std::u16string& text) {
    // The compiler is given a raw pointer, so the text is kept in a member and not in the caller's
    // temporary. m_text is declared before m_compiler and is thus destroyed after it.
    m_text = text;
    m_compiler.SetText(m_text.c_str());
    return m_compiler.Parse();
  }

  std::u16string m_text;
  CYaccParser m_compiler;
  QMdiArea m_area;
};

TEST_F(DiagramScreenshotTest, AutomatonInTheViewAndPageOneOfItsPreview) {
  ASSERT_TRUE(Compile(ReadSourceFile("engine/grammar/reader/GrammarLanguage.grm")));
  // The count belongs to this grammar file: a change to its rules, or to how states are built, may
  // require a new number here.
  ASSERT_EQ(m_compiler.Nodes().size(), 106u);
  m_area.resize(1400, 1000);
  m_area.show();
  CDfaNodesFrame* frame = NewDiagramFrame(m_area);
  frame->showMaximized();
  CDrawView& view = frame->GetView();
  view.SetActive(true);
  frame->GetDocument().BuildDfaDiagram(m_compiler.Nodes());
  frame->GetDocument().SetCaption(QStringLiteral("2026-12-31 14:00:00"));
  ASSERT_EQ(view.sceneRect().size().toSize(), frame->GetDocument().GetDocSize());
  // One box and its labelled connectors selected, to show handles and attached labels.
  CDrawObj* box = frame->GetDocument().GetObjects()[1];
  view.Select(box);
  // Showing, maximizing and laying out the scroll bars take effect through events, which have to
  // be handled before the bars are checked and the picture is taken.
  QCoreApplication::processEvents();
  EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
  EXPECT_TRUE(view.verticalScrollBar()->isVisible());
  ASSERT_TRUE(m_area.grab().save(BuildFile("diagram-view-automaton.png")));
  SaveScene(view, "diagram-view-automaton-whole.png", 0.35);

  CDrawPreviewView* preview = view.OnFilePrintPreview();
  ASSERT_NE(preview, nullptr);
  preview->resize(700, 950);
  ASSERT_TRUE(preview->grab().save(BuildFile("diagram-preview-page1.png")));
  preview->close();
  // Opening and closing the preview leaves the object's own fill unchanged.
  EXPECT_EQ(box->GetFillColor(), DefaultFillColor());
}

TEST_F(DiagramScreenshotTest, ConflictDiagramInItsFrame) {
  // The grammar is ambiguous on purpose. After T '*' E with '+' next, the parser can reduce to T
  // or shift the '+' that continues E, which is a shift-reduce conflict.
  ASSERT_TRUE(Compile(u"%tokens\n'x' X 'x';\n'\\+' Plus '+';\n'\\*' Times '*';\n%rules S\n"
                      u"S : E ;\nE : E '+' T | T ;\nT : T '*' E | X ;\n"));
  DfaTable table;
  ASSERT_TRUE(m_compiler.InitDfaTable(&table));
  const ConflictInfo* conflict = nullptr;
  auto messages = MessageQueue::Messages();
  // The loop stops at the first message that carries conflict data; other messages return null
  // here.
  for (size_t i = 0; i < messages.size() && conflict == nullptr; ++i) conflict = messages[i].GetConflictInfo();
  ASSERT_NE(conflict, nullptr);

  m_area.resize(1200, 900);
  m_area.show();
  CDfaNodesFrame* frame = NewDiagramFrame(m_area, QStringLiteral("S-R"));
  frame->SetConflictFrame(true);
  frame->showMaximized();
  frame->GetDocument().BuildConflictDiagram(conflict->GetFirstPaths(), conflict->GetSecondPaths());
  frame->GetDocument().SetCaption(QString::fromStdU16String(conflict->GetText()));
  // The caption is set on the document and read from the view, so this checks that it gets passed
  // on.
  EXPECT_EQ(frame->GetView().GetCaption().toStdU16String(), conflict->GetText());
  EXPECT_TRUE(frame->GetView().GetSelection().empty());
  ASSERT_TRUE(m_area.grab().save(BuildFile("diagram-view-conflict.png")));
}

}  // namespace
}  // namespace tarvolex::ide
