// CDrawPreviewView: the print preview of the editors and the diagram view: the pages
// under a toolbar of seven buttons (exit, one or two pages, previous, next, print, zoom in,
// zoom out). The owner gives the printer and the painting of the pages.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace tarvolex::ide {

class CDrawPreviewView : public QWidget {
  Q_OBJECT

 public:
  using PagePainter = std::function<void(QPrinter*)>;
  // The buttons, in toolbar order, with their resource numbers as the actions' names.
  enum Button { kExit, kPages, kPrevious, kNext, kPrint, kZoomIn, kZoomOut, kButtonCount };

  // Owns the printer; painter draws every page onto the printer it is given (for the
  // preview and for "Print this document"). Deletes itself when closed.
  CDrawPreviewView(std::unique_ptr<QPrinter> printer, PagePainter painter, QWidget* parent = nullptr);
  ~CDrawPreviewView() override;

  // False when the printer cannot be used (the caller reports that the preview failed).
  bool CanStart() const;

  QToolBar* ToolBar() const { return m_toolBar; }
  QAction* Action(Button button) const { return m_actions[button]; }
  QPrintPreviewWidget* Preview() const { return m_preview; }
  // The print hook (by default the printer's own dialog, then painting).
  std::function<bool(QPrinter*)> choosePrinter;

 signals:
  void PreviewClosed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Print();

  std::unique_ptr<QPrinter> m_printer;
  PagePainter m_painter;
  QToolBar* m_toolBar = nullptr;
  QPrintPreviewWidget* m_preview = nullptr;
  QAction* m_actions[kButtonCount] = {};
};

}  // namespace tarvolex::ide
