/*
 * Builds the shapes of a diagram and adds each one to the document before filling or linking it.
 * Boxes come first, then connectors, then labels, because a connector registers with its boxes and
 * a label takes its position from its connector.
 */
#include "ide/diagram/DiagramFactory.h"

#include "ide/diagram/Connectors.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/TextRect.h"

namespace tarvolex::ide {

CDrawRectEx* CShapeFactory::CreateStateBox(const DiagramState& state, QPoint topLeft) {
  auto* box = new CDrawRectEx(DrawRect::FromTopLeft(topLeft, 0, 0));
  m_document.Add(box);
  box->SetContent(state.number, state.items, false);
  return box;
}

CDrawRectEx* CShapeFactory::CreatePathBox(const DiagramPathElement& element, QPoint topLeft) {
  auto* box = new CDrawRectEx(DrawRect::FromTopLeft(topLeft, 0, 0));
  m_document.Add(box);
  box->SetContent(element.state, element.items, true);
  return box;
}

CDrawObj* CShapeFactory::ConnectBoxes(CDrawRectEx* source, CDrawRectEx* target) {
  // A polyline from a box to itself would aim both ends at the box's own centre and shrink to a
  // point, so this case gets a loop.
  if (source == target) {
    auto* loop = new CCircConnector();
    m_document.Add(loop);
    loop->Attach(source);
    return loop;
  }
  auto* connector = new CPolyConnector();
  m_document.Add(connector);
  connector->Attach(source, target);
  return connector;
}

CLabelRect* CShapeFactory::CreateLabel(CDrawObj* connector, const std::optional<DiagramSymbol>& symbol) {
  auto* label = new CLabelRect(connector->GetLabelPoint());
  m_document.Add(label);
  label->SetSymbol(symbol);
  connector->SetLabel(label);
  return label;
}

}  // namespace tarvolex::ide
