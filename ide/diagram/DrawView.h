// CDrawView: a diagram document shown in a QGraphicsView, with its own
// selection, its mouse tools, its caption, printing and print preview.
#pragma once

#include <QFont>
#include <QGraphicsView>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ide/diagram/DiagramFactory.h"
#include "ide/diagram/DrawObj.h"
#include "ide/diagram/DrawPrint.h"
#include "ide/diagram/DrawTool.h"

class QAction;
class QMenu;
class QPrinter;

namespace tarvolex::ide {

class CDrawDoc;
class CDrawPreviewView;
class IPrompt;

// Command numbers of the view and of its frame.
enum DrawCommand : int {
  kCmdEllipseTool = 0,
  kCmdLineTool = 1,
  kCmdPolygonTool = 2,
  kCmdRectangleTool = 3,
  kCmdRoundRectangleTool = 4,
  kCmdSelectionTool = 5,
  kCmdRemoveBreak = 3531,
  kCmdInsertBreak = 3532,
  kCmdFilePrint = 57607,
  kCmdFilePrintPreview = 57609,
  kCmdEditClear = 57632,
  kCmdEditSelectAll = 57642,
};
// The popup menu of the edit tool.
inline constexpr int kEditToolMenu = 3009;

// Coordinates: the view shows the scene one to one (one logical unit per
// screen pixel, y downward); the scroll area runs from (0, 0) to the
// document's extent. The zoom is the screen's logical pixels per inch, taken
// once: a printout scales by the printer's resolution over it, so it keeps the
// screen's physical size.
//
// The view registers with its document, which must outlive it.
class CDrawView : public QGraphicsView, public IDiagramFactory, public IDrawStateSource {
 public:
  explicit CDrawView(CDrawDoc& document, QWidget* parent = nullptr);
  ~CDrawView() override;

  CDrawDoc& GetDocument() const { return *m_document; }
  QSize GetZoom() const { return m_zoom; }

  // ---- Selection
  const std::vector<CDrawObj*>& GetSelection() const { return m_selection; }
  // Without `add` the selection is cleared first.
  void Select(CDrawObj* object, bool add = false);
  void Deselect(CDrawObj* object);
  void SelectAll();
  // Removes every selected object from the document and deletes it.
  void DeleteSelection();
  bool IsSelected(const CDrawObj* object) const;
  // A label of a selected connector, or the connector of a selected label.
  bool IsAttachedToSelected(const CDrawObj* object) const;

  // The view with the keyboard focus is active; only the active view shows
  // handles and answers the mouse.
  bool IsActive() const { return m_active; }
  void SetActive(bool active);
  bool IsPrinting() const { return m_printing; }

  // IDrawStateSource
  int DrawStateOf(const CDrawObj* object) const override;
  bool ShowsHandles() const override { return m_active && !m_printing; }

  // ---- Object factory
  // An object of the tool code at the point: 1 line, 2 rectangle, 3 rounded
  // rectangle, 4 ellipse, 6 connector, 7 self loop, 8 node box, 9 label. It is
  // added to the document and selected alone. Null for any other code.
  CDrawObj* CreateObject(int code, QPoint point);
  CDrawRectEx* CreateStateBox(const DiagramState& state, QPoint topLeft) override;
  CDrawRectEx* CreatePathBox(const DiagramPathElement& element, QPoint topLeft) override;
  CDrawObj* ConnectBoxes(CDrawRectEx* source, CDrawRectEx* target) override;
  CLabelRect* CreateLabel(CDrawObj* connector, const std::optional<DiagramSymbol>& symbol) override;
  void SetCaption(const QString& caption) override;
  void ClearSelection() override;
  const QString& GetCaption() const { return m_caption; }
  const QFont& GetCaptionFont() const { return m_captionFont; }

  // ---- Tools
  // The current tool code (0 selection, 1-4 and 6-9 rectangles, 5 polygon,
  // 10 edit); 0 at start.
  int GetCurrentShape() const { return m_currentShape; }
  void SetCurrentShape(int code);
  CDrawToolState& GetToolState() { return m_toolState; }
  CDrawTool* FindTool(int code) const { return m_tools.Find(code); }
  // Shows the edit tool's popup menu at the global position and returns the
  // chosen action (null for none); tests answer it without a display.
  using MenuRunner = std::function<QAction*(QMenu& menu, QPoint globalPosition)>;
  void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
  QAction* RunMenu(QMenu& menu, QPoint globalPosition);

  // ---- Commands
  // Runs a command of the view; false when it is not one.
  bool OnCommand(int id);
  // Whether a command of the view is enabled; false for one it does not know.
  bool IsCommandEnabled(int id) const;
  bool CanInsertBreak() const;
  bool CanRemoveBreak() const;
  void OnInsertBreak();
  void OnRemoveBreak();

  // ---- Printing
  // The page grid for the printer's printable area.
  CPrintPages PagesFor(const QPrinter& printer) const;
  // Prints every page (or the printer's page range) of the diagram; fills are
  // white on paper only. False when the printer could not be opened.
  bool PrintDiagram(QPrinter& printer);
  // Opens the print preview window of the diagram (shown, deleted on close);
  // null when it could not be opened, after the user was told.
  CDrawPreviewView* OnFilePrintPreview();
  // Where failures are told; null for nobody. Not owned.
  void SetPrompt(IPrompt* prompt) { m_prompt = prompt; }
  // Asks for the printer and the pages, then prints; false when cancelled or failed.
  bool OnFilePrint();

  // ---- Document notifications
  void OnObjectRemoved(CDrawObj* object);
  void OnExtentChanged();
  void OnDocumentGone();

 protected:
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QPoint ScenePoint(const QMouseEvent* event) const;
  CDrawTool* CurrentTool() const;
  // Repaints the object with what its draw state touches: its label and its connector.
  void InvalidateObject(CDrawObj* object);
  void DrawCaption(QPainter& painter) const;
  void PrintPage(QPainter& painter, const CPrintPages& pages, int page, double scale);

  // Null once the document went away first.
  CDrawDoc* m_document;
  // In selection order, and as a set for the painting's look-ups.
  std::vector<CDrawObj*> m_selection;
  std::unordered_set<const CDrawObj*> m_selected;
  bool m_active = false;
  bool m_printing = false;
  QString m_caption = QStringLiteral("test test test test");
  QFont m_captionFont;
  QSize m_zoom;
  int m_currentShape = 0;
  CDrawToolList m_tools;
  CDrawToolState m_toolState;
  MenuRunner m_menuRunner;
  IPrompt* m_prompt = nullptr;
};

}  // namespace tarvolex::ide
