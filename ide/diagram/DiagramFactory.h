// How the diagram builders create objects: through the document's first view.
#pragma once

#include <QPoint>
#include <QString>

#include <optional>

#include "ide/diagram/DiagramInput.h"

namespace tarvolex::ide {

class CDrawDoc;
class CDrawObj;
class CDrawRectEx;
class CLabelRect;

// The object helpers of a diagram view. Every created object is added to the
// view's document, which owns it. Positions are layout pixels at the view's
// initial scale; a view converts them to its own coordinates.
class IDiagramFactory {
 public:
  virtual ~IDiagramFactory() = default;

  // A node box of the state with its top-left corner at the point, sized to its content.
  virtual CDrawRectEx* CreateStateBox(const DiagramState& state, QPoint topLeft) = 0;
  // A node box of a conflict path element: its state and its items in reverse order.
  virtual CDrawRectEx* CreatePathBox(const DiagramPathElement& element, QPoint topLeft) = 0;
  // A CCircConnector when both are the same box, else a CPolyConnector.
  virtual CDrawObj* ConnectBoxes(CDrawRectEx* source, CDrawRectEx* target) = 0;
  // The connector's label for the symbol (none gives "<unDefined>").
  virtual CLabelRect* CreateLabel(CDrawObj* connector, const std::optional<DiagramSymbol>& symbol) = 0;
  virtual void SetCaption(const QString& caption) = 0;
  virtual void ClearSelection() = 0;
};

// The factory over a document with positions taken as they are: what a view
// delegates to, and what the tests and the benchmark draw with.
class CShapeFactory : public IDiagramFactory {
 public:
  explicit CShapeFactory(CDrawDoc& document) : m_document(document) {}

  CDrawRectEx* CreateStateBox(const DiagramState& state, QPoint topLeft) override;
  CDrawRectEx* CreatePathBox(const DiagramPathElement& element, QPoint topLeft) override;
  CDrawObj* ConnectBoxes(CDrawRectEx* source, CDrawRectEx* target) override;
  CLabelRect* CreateLabel(CDrawObj* connector, const std::optional<DiagramSymbol>& symbol) override;
  void SetCaption(const QString& caption) override { m_caption = caption; }
  void ClearSelection() override {}

  const QString& GetCaption() const { return m_caption; }

 private:
  CDrawDoc& m_document;
  QString m_caption;
};

}  // namespace tarvolex::ide
