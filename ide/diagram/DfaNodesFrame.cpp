/*
 * Ties a diagram document and its view to the life of one MDI child window, and passes commands
 * other than saving on to the view.
 */
#include "ide/diagram/DfaNodesFrame.h"

#include <QMdiArea>

#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/DrawView.h"

namespace tarvolex::ide {

CDfaNodesFrame::CDfaNodesFrame(QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::make_unique<CDrawDoc>()) {
  setAttribute(Qt::WA_DeleteOnClose);
  m_view = new CDrawView(*m_document, this);
  setWidget(m_view);
  setWindowTitle(QStringLiteral("Dfa table"));
}

CDfaNodesFrame::~CDfaNodesFrame() {
  // The view refers to the document: it goes first.
  setWidget(nullptr);
  // Members are destroyed before the base class deletes child widgets, so a view left to the base
  // class would outlive m_document.
  delete m_view;
  m_view = nullptr;
}

bool CDfaNodesFrame::OnCommand(int id) {
  switch (id) {
    case kCmdSaveAll:
    case kCmdFileSave:
    case kCmdFileSaveAs: return true;
    default: return m_view->OnCommand(id);
  }
}

bool CDfaNodesFrame::GetCommandState(int id, bool& enabled) const {
  switch (id) {
    case kCmdSaveAll:
    case kCmdFileSave:
    case kCmdFileSaveAs: enabled = false; return true;
    default: break;
  }
  enabled = m_view->IsCommandEnabled(id);
  // These three count as known even while disabled; another command that the view has disabled is
  // reported as unknown.
  return enabled || id == kCmdEditClear || id == kCmdInsertBreak || id == kCmdRemoveBreak;
}

CDfaNodesFrame* NewDiagramFrame(QMdiArea& area, const QString& title) {
  auto* frame = new CDfaNodesFrame();
  area.addSubWindow(frame);
  if (!title.isEmpty()) frame->setWindowTitle(title);
  frame->resize(800, 600);
  frame->show();
  return frame;
}

}  // namespace tarvolex::ide
