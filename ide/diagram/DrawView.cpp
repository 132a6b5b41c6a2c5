/*
 * Shows one diagram document in a scrolling view and turns mouse, focus and command input into
 * calls on the current tool, the selection or the document. Mouse events become scene points and
 * go to the tool that m_currentShape names, while the state of a gesture in progress sits in
 * m_toolState. The selection is kept twice, as a list and as a set that must change together, and
 * DrawStateOf answers from it. OnObjectRemoved and OnDocumentGone drop pointers before they
 * dangle. Printing splits the document's extent into pages and draws them one by one, with handles
 * hidden and fills white.
 */
#include "ide/diagram/DrawView.h"

#include <QAction>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ide/diagram/Connectors.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/DrawPreview.h"
#include "ide/diagram/TextRect.h"
#include "ide/text/DrawPreviewView.h"

namespace tarvolex::ide {
namespace {

// Where the caption goes and how far below its text the underline runs.
constexpr int kCaptionX = 50;
constexpr int kCaptionY = 50;
constexpr int kCaptionUnderline = 5;

QFont CaptionFont() {
  QFont font(QStringLiteral("Arial"));
  // Pixels, not points: the printout scales the painter itself, and a point size would be scaled
  // by the printer's resolution a second time.
  font.setPixelSize(16);
  font.setWeight(QFont::Normal);
  return font;
}

// While printing, every object is filled white; each keeps its own fill
// colour, which comes back when the printout is done.
class WhiteFills {
 public:
  explicit WhiteFills(const std::vector<CDrawObj*>& objects) {
    m_saved.reserve(objects.size());
    for (CDrawObj* object : objects) {
      m_saved.emplace_back(object, object->GetFillColor());
      object->SetFillColor(Qt::white);
    }
  }
  // Writes through the saved pointers, so no object may be deleted while the guard lives.
  ~WhiteFills() {
    for (auto& [object, color] : m_saved) object->SetFillColor(color);
  }
  WhiteFills(const WhiteFills&) = delete;
  WhiteFills& operator=(const WhiteFills&) = delete;

 private:
  std::vector<std::pair<CDrawObj*, QColor>> m_saved;
};

// Holds the flag true for one scope and clears it on every way out, early returns included. It
// does not remember the former value, so two guards on one flag must not be nested.
class PrintingFlag {
 public:
  explicit PrintingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
  ~PrintingFlag() { m_flag = false; }
  PrintingFlag(const PrintingFlag&) = delete;
  PrintingFlag& operator=(const PrintingFlag&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

CDrawView::CDrawView(CDrawDoc& document, QWidget* parent)
    : QGraphicsView(&document.Scene(), parent), m_document(&document), m_captionFont(CaptionFont()) {
  // Logical dots per inch, for example 96 by 96; PrintDiagram divides the printer's resolution by
  // this width.
  m_zoom = QSize(logicalDpiX(), logicalDpiY());
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTransformationAnchor(QGraphicsView::NoAnchor);
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setBackgroundBrush(document.GetPaperColor());
  document.AddView(this);
  // The first view to open on a document takes this role; later views leave it alone.
  if (document.GetFirstView() == nullptr) document.SetFirstView(this);
  OnExtentChanged();
}

CDrawView::~CDrawView() {
  if (m_document != nullptr) {
    m_document->RemoveView(this);
    // The comparison is made on the factory base, because with several base classes that part of
    // the view can have another address than the view itself. The role is cleared, not passed on
    // to another open view.
    if (m_document->GetFirstView() == static_cast<IDiagramFactory*>(this)) m_document->SetFirstView(nullptr);
  }
}

// ---- Selection

void CDrawView::Select(CDrawObj* object, bool add) {
  if (!add) ClearSelection();
  // The insertion into the set doubles as the duplicate test, so the list gets each object once.
  // Select(nullptr) without add therefore just clears the selection.
  if (object == nullptr || !m_selected.insert(object).second) return;
  m_selection.push_back(object);
  InvalidateObject(object);
}

void CDrawView::Deselect(CDrawObj* object) {
  const auto found = std::find(m_selection.begin(), m_selection.end(), object);
  // An object that is not selected, null included, changes nothing.
  if (found == m_selection.end()) return;
  m_selection.erase(found);
  m_selected.erase(object);
  InvalidateObject(object);
}

void CDrawView::SelectAll() {
  ClearSelection();
  // The selection order becomes the document's own object order.
  m_selection = m_document->GetObjects();
  m_selected.insert(m_selection.begin(), m_selection.end());
  viewport()->update();
}

void CDrawView::ClearSelection() {
  if (m_selection.empty()) return;
  std::vector<CDrawObj*> old;
  // Both containers are emptied before the repaint requests go out, so the old objects already
  // count as unselected. They must still be alive here, since InvalidateObject calls into them.
  old.swap(m_selection);
  m_selected.clear();
  for (CDrawObj* object : old) InvalidateObject(object);
}

void CDrawView::DeleteSelection() {
  // Removing an object drops it from every view's selection, this one's too.
  const std::vector<CDrawObj*> doomed = m_selection;
  for (CDrawObj* object : doomed) {
    // Removal comes before the delete, so that views let go of the pointer while the object still
    // exists.
    m_document->Remove(object);
    delete object;
  }
  // Once after the loop is enough, as the extent depends on what is left.
  m_document->ComputeDocSize();
}

bool CDrawView::IsSelected(const CDrawObj* object) const {
  return m_selected.count(object) != 0;
}

bool CDrawView::IsAttachedToSelected(const CDrawObj* object) const {
  if (object == nullptr) return false;
  const CDrawObj* owner = object->GetOwnerConnector();
  if (owner != nullptr && IsSelected(owner)) return true;
  const CLabelRect* label = object->GetLabel();
  return label != nullptr && IsSelected(label);
}

int CDrawView::DrawStateOf(const CDrawObj* object) const {
  // The two parts combine: when a connector and its label are both selected, each one is selected
  // and attached.
  int state = IsSelected(object) ? kDrawSelected : kDrawNormal;
  if (IsAttachedToSelected(object)) state |= kDrawAttached;
  return state;
}

void CDrawView::SetActive(bool active) {
  // Avoids a full repaint when nothing changes; mousePressEvent and focusInEvent can both ask for
  // the same click.
  if (m_active == active) return;
  m_active = active;
  viewport()->update();
}

void CDrawView::InvalidateObject(CDrawObj* object) {
  object->update();
  if (CLabelRect* label = object->GetLabel()) label->update();
  if (CDrawObj* owner = object->GetOwnerConnector()) owner->update();
}

// ---- Factory

CDrawObj* CDrawView::CreateObject(int code, QPoint point) {
  // Both corners lie on the point, so the shape starts with no size.
  const DrawRect at{point.x(), point.y(), point.x(), point.y()};
  CDrawObj* object = nullptr;
  switch (code) {
    case 1:
    case 2:
    case 3:
    case 4: object = new CDrawRect(at, CRectTool::ShapeOfTool(code)); break;
    case 6: {
      auto* connector = new CPolyConnector();
      // Both ends start on the same point, so the connector has no length yet.
      connector->MoveHandleTo(1, point);
      connector->MoveHandleTo(2, point);
      object = connector;
      break;
    }
    case 7: object = new CCircConnector(); break;
    case 8: object = new CDrawRectEx(at); break;
    case 9: object = new CLabelRect(point); break;
    // Leaves before Add and Select, so an unknown code changes neither the document nor the
    // selection. Codes 0, 5 and 10 end here too.
    default: return nullptr;
  }
  m_document->Add(object);
  Select(object);
  return object;
}

CDrawRectEx* CDrawView::CreateStateBox(const DiagramState& state, QPoint topLeft) {
  CDrawRectEx* box = CShapeFactory(*m_document).CreateStateBox(state, topLeft);
  Select(box);
  return box;
}

CDrawRectEx* CDrawView::CreatePathBox(const DiagramPathElement& element, QPoint topLeft) {
  CDrawRectEx* box = CShapeFactory(*m_document).CreatePathBox(element, topLeft);
  Select(box);
  return box;
}

CDrawObj* CDrawView::ConnectBoxes(CDrawRectEx* source, CDrawRectEx* target) {
  CDrawObj* connector = CShapeFactory(*m_document).ConnectBoxes(source, target);
  // If the factory returned null, Select would only clear the selection.
  Select(connector);
  return connector;
}

CLabelRect* CDrawView::CreateLabel(CDrawObj* connector, const std::optional<DiagramSymbol>& symbol) {
  CLabelRect* label = CShapeFactory(*m_document).CreateLabel(connector, symbol);
  Select(label);
  return label;
}

void CDrawView::SetCaption(const QString& caption) {
  m_caption = caption;
  // The caption is part of the background and not a scene item, so the whole viewport is
  // repainted.
  viewport()->update();
}

// ---- Tools

void CDrawView::SetCurrentShape(int code) {
  // Choosing the current tool again does not interrupt what it is doing.
  if (code == m_currentShape) return;
  // Must run before the code changes: CurrentTool looks the tool up by m_currentShape, and the old
  // tool is the one to cancel.
  if (CDrawTool* tool = CurrentTool()) tool->OnCancel(*this);
  m_currentShape = code;
}

CDrawTool* CDrawView::CurrentTool() const { return m_tools.Find(m_currentShape); }

QAction* CDrawView::RunMenu(QMenu& menu, QPoint globalPosition) {
  // An installed runner replaces the real menu entirely; otherwise exec blocks in its own event
  // loop until the menu closes.
  if (m_menuRunner) return m_menuRunner(menu, globalPosition);
  return menu.exec(globalPosition);
}

QPoint CDrawView::ScenePoint(const QMouseEvent* event) const {
  // mapToScene takes the scroll position into account; the result is rounded to whole logical
  // units, which the tools work in.
  return mapToScene(event->position().toPoint()).toPoint();
}

void CDrawView::mousePressEvent(QMouseEvent* event) {
  // A click activates the view before the tool sees it.
  if (!m_active) {
    setFocus(Qt::MouseFocusReason);
    // Setting the focus normally activates the view through focusInEvent, but no such event comes
    // if the focus is already here or the window is not active. A second call does nothing.
    SetActive(true);
  }
  const QPoint point = ScenePoint(event);
  if (event->button() == Qt::LeftButton) {
    // A right click may have left the edit tool current; a left click falls back to the selection
    // tool, which then gets this press.
    if (m_currentShape == 10) m_currentShape = 0;
    if (CDrawTool* tool = CurrentTool()) tool->OnLButtonDown(*this, event->modifiers(), point);
    event->accept();
    return;
  }
  if (event->button() == Qt::RightButton) {
    // Only when no tool is busy with the left button.
    if (m_toolState.mode == ToolDrag::none && m_toolState.polygon == nullptr) {
      // Set before the call because CanInsertBreak and CanRemoveBreak require code 10. If the tool
      // declines the click, the selection tool becomes current, whatever tool was chosen before.
      m_currentShape = 10;
      auto* edit = static_cast<CEditTool*>(m_tools.Find(10));
      if (!edit->OnRButtonDown(*this, point, event->globalPosition().toPoint())) m_currentShape = 0;
    }
    event->accept();
    return;
  }
  QGraphicsView::mousePressEvent(event);
}

void CDrawView::mouseMoveEvent(QMouseEvent* event) {
  if (m_active) {
    if (CDrawTool* tool = CurrentTool()) tool->OnMouseMove(*this, event->modifiers(), ScenePoint(event));
  }
  event->accept();
}

void CDrawView::mouseReleaseEvent(QMouseEvent* event) {
  if (m_active && event->button() == Qt::LeftButton) {
    if (CDrawTool* tool = CurrentTool()) tool->OnLButtonUp(*this, event->modifiers(), ScenePoint(event));
    // The extent is brought up to date at the end of a gesture, not on every mouse move.
    m_document->ComputeDocSize();
  }
  event->accept();
}

void CDrawView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends this in place of the second press, so the tool sees down, up, double click, up.
  if (m_active && event->button() == Qt::LeftButton) {
    if (CDrawTool* tool = CurrentTool()) tool->OnLButtonDblClk(*this, event->modifiers(), ScenePoint(event));
  }
  event->accept();
}

void CDrawView::focusInEvent(QFocusEvent* event) {
  SetActive(true);
  QGraphicsView::focusInEvent(event);
}

void CDrawView::focusOutEvent(QFocusEvent* event) {
  // The edit tool's popup menu takes the focus without deactivating the view.
  if (event->reason() != Qt::PopupFocusReason) {
    // An inactive view ignores moves and releases, so a gesture still open now could not be
    // finished; it is cancelled instead.
    if (CDrawTool* tool = CurrentTool()) tool->OnCancel(*this);
    SetActive(false);
  }
  QGraphicsView::focusOutEvent(event);
}

// ---- Commands

bool CDrawView::OnCommand(int id) {
  // Command numbers are not tool codes: kCmdEllipseTool is 0 but selects tool 4. True means that
  // the command is known, not that it succeeded, so a cancelled print still returns true.
  switch (id) {
    case kCmdEllipseTool: SetCurrentShape(4); return true;
    case kCmdLineTool: SetCurrentShape(1); return true;
    case kCmdPolygonTool: SetCurrentShape(5); return true;
    case kCmdRectangleTool: SetCurrentShape(2); return true;
    case kCmdRoundRectangleTool: SetCurrentShape(3); return true;
    case kCmdSelectionTool: SetCurrentShape(0); return true;
    case kCmdEditSelectAll: SelectAll(); return true;
    case kCmdEditClear: DeleteSelection(); return true;
    case kCmdInsertBreak: OnInsertBreak(); return true;
    case kCmdRemoveBreak: OnRemoveBreak(); return true;
    case kCmdFilePrint: OnFilePrint(); return true;
    case kCmdFilePrintPreview: OnFilePrintPreview(); return true;
    default: return false;
  }
}

bool CDrawView::IsCommandEnabled(int id) const {
  switch (id) {
    case kCmdEllipseTool:
    case kCmdLineTool:
    case kCmdPolygonTool:
    case kCmdRectangleTool:
    case kCmdRoundRectangleTool:
    case kCmdSelectionTool:
    case kCmdEditSelectAll:
    case kCmdFilePrint:
    case kCmdFilePrintPreview: return true;
    case kCmdEditClear: return !m_selection.empty();
    case kCmdInsertBreak: return CanInsertBreak();
    case kCmdRemoveBreak: return CanRemoveBreak();
    default: return false;
  }
}

bool CDrawView::CanInsertBreak() const {
  // Handle 0 stands for a point on the connector that is not on a handle. While a connector is
  // being edited, exactly one of inserting and removing is possible.
  return m_currentShape == 10 && m_toolState.editConnector != nullptr && m_toolState.editHandle == 0;
}

bool CDrawView::CanRemoveBreak() const {
  return m_currentShape == 10 && m_toolState.editConnector != nullptr && m_toolState.editHandle != 0;
}

void CDrawView::OnInsertBreak() {
  if (CanInsertBreak()) m_toolState.editConnector->InsertBendPoint(m_toolState.editPoint);
  // The edit ends whether or not a bend was inserted, so repeating the command has no effect until
  // another right click picks a connector.
  m_toolState.editConnector = nullptr;
  m_currentShape = 0;
  m_document->ComputeDocSize();
}

void CDrawView::OnRemoveBreak() {
  if (CanRemoveBreak()) m_toolState.editConnector->RemoveBendPoint(m_toolState.editHandle);
  m_toolState.editConnector = nullptr;
  m_currentShape = 0;
  m_document->ComputeDocSize();
}

// ---- Document notifications

void CDrawView::OnObjectRemoved(CDrawObj* object) {
  // The set decides whether the object was selected. The find below relies on the list holding it
  // too, since erasing the end iterator is undefined.
  if (m_selected.erase(object) != 0) {
    m_selection.erase(std::find(m_selection.begin(), m_selection.end(), object));
  }
  if (m_toolState.sizing == object) {
    m_toolState.sizing = nullptr;
    // The drag ends with its object; otherwise the next mouse move would go on sizing nothing.
    m_toolState.mode = ToolDrag::none;
  }
  if (static_cast<CDrawObj*>(m_toolState.polygon) == object) m_toolState.polygon = nullptr;
  if (static_cast<CDrawObj*>(m_toolState.editConnector) == object) m_toolState.editConnector = nullptr;
  viewport()->update();
}

void CDrawView::OnExtentChanged() {
  const QSize extent = m_document->GetDocSize();
  setSceneRect(QRectF(0, 0, extent.width(), extent.height()));
  viewport()->update();
}

void CDrawView::OnDocumentGone() {
  // Plain clears rather than ClearSelection, which would call into objects that may be gone with
  // the document.
  m_selection.clear();
  m_selected.clear();
  m_toolState = CDrawToolState();
  // The destructor and drawBackground test for this null and then leave the document alone.
  m_document = nullptr;
  setScene(nullptr);
}

// ---- Painting

void CDrawView::DrawCaption(QPainter& painter) const {
  if (m_caption.isEmpty()) return;
  painter.save();
  painter.setFont(m_captionFont);
  painter.setPen(Qt::black);
  const QFontMetrics metrics(m_captionFont);
  const QRect text(kCaptionX, kCaptionY, metrics.horizontalAdvance(m_caption), metrics.height());
  painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
  // QRect::bottom is the last row inside the rectangle: with a text 18 high at y 50 it is 67, and
  // the line runs at 72.
  const int underline = text.bottom() + kCaptionUnderline;
  painter.drawLine(text.left(), underline, text.right(), underline);
  painter.restore();
}

void CDrawView::drawBackground(QPainter* painter, const QRectF& rect) {
  painter->fillRect(rect, m_document != nullptr ? m_document->GetPaperColor() : QColor(Qt::white));
  DrawCaption(*painter);
}

void CDrawView::drawForeground(QPainter* painter, const QRectF&) {
  if (m_toolState.mode != ToolDrag::netSelect) return;
  painter->save();
  // Width 0 is a cosmetic pen, one device pixel wide under any scale.
  QPen pen(Qt::black, 0, Qt::DotLine);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  // The net may have been dragged up or to the left, which leaves it with negative sizes until it
  // is normalized.
  painter->drawRect(m_toolState.net.normalized());
  painter->restore();
}

// ---- Printing

CPrintPages CDrawView::PagesFor(const QPrinter& printer) const {
  // The paint rectangle leaves out the margins, so the grid covers just the area used for drawing.
  const QSizeF paper = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
  return ComputePrintPages(m_document->GetDocSize(), paper, m_zoom);
}

void CDrawView::PrintPage(QPainter& painter, const CPrintPages& pages, int page, double scale) {
  const QPoint origin = pages.PageOrigin(page);
  const QRectF area(origin, QSizeF(pages.page));
  painter.save();
  // Scaling comes first, so that the translation is in logical units: a point p lands at (p -
  // origin) * scale. With scale 6.25 and a page starting at x 700, x 800 prints at 625.
  painter.scale(scale, scale);
  painter.translate(-origin);
  // Keeps objects that reach over the page edge from spilling into the margins; the neighbouring
  // page prints the rest.
  painter.setClipRect(area);
  painter.fillRect(area, m_document->GetPaperColor());
  // Drawn in diagram coordinates on each page, so the clip lets it show just where the page covers
  // it.
  DrawCaption(painter);
  m_document->Draw(painter, *this, area);
  painter.restore();
}

bool CDrawView::PrintDiagram(QPrinter& printer) {
  // Pages are counted from the extent, so it must be current before PagesFor.
  m_document->ComputeDocSize();
  const CPrintPages pages = PagesFor(printer);
  int first = 1;
  int last = pages.Count();
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::max(1, printer.fromPage());
    // A last page of 0 means to the end. With 5 pages, a range of 2 to 9 prints 2 to 5, and a
    // start beyond the last page prints none.
    last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
  }
  // Both guards are declared before the painter and so outlive it: the colours and handles come
  // back after painting has ended, on the early returns as well.
  const PrintingFlag printing(m_printing);
  const WhiteFills fills(m_document->GetObjects());
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // One logical unit is one screen pixel: the printout keeps the screen's size.
  const double scale = static_cast<double>(printer.logicalDpiX()) / m_zoom.width();
  for (int page = first; page <= last; ++page) {
    // begin() has already opened the first page, so a new one is needed only between pages.
    if (page > first && !printer.newPage()) return false;
    PrintPage(painter, pages, page, scale);
  }
  return painter.end();
}

bool CDrawView::OnFilePrint() {
  m_document->ComputeDocSize();
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  // The count is for the printer as set up now. PrintDiagram works it out again, because the
  // dialog can change paper or resolution.
  dialog.setMinMax(1, PagesFor(printer).Count());
  if (dialog.exec() != QDialog::Accepted) return false;
  return PrintDiagram(printer);
}

CDrawPreviewView* CDrawView::OnFilePrintPreview() {
  // The callback keeps a bare pointer to the view, which must be alive whenever the preview
  // renders.
  return OpenDrawPreview(this, [this](QPrinter* printer) { PrintDiagram(*printer); }, m_prompt);
}

}  // namespace tarvolex::ide
