/*
 * Wraps an existing widget in a border frame, and gives the progress bar a step that wraps round
 * at the end of its range.
 */
#include "ide/shell/ThinFrame.h"

#include <QFocusEvent>
#include <QVBoxLayout>

namespace tarvolex::ide {

// The initialiser reads the content's parent before addWidget below makes the frame the new
// parent. The content must not be null.
CProfStudioThinFrame::CProfStudioThinFrame(QWidget* content) : QFrame(content->parentWidget()), m_content(content) {
  setObjectName(content->objectName() + QStringLiteral("ThinFrame"));
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  setMidLineWidth(0);
  setContentsMargins(1, 1, 1, 1);
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content);
}

void CProfStudioThinFrame::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  m_content->setFocus(event->reason());
}

CExtStatusBarProgressCtrl::CExtStatusBarProgressCtrl(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
  setMaximumHeight(14);
}

void CExtStatusBarProgressCtrl::StepIt() {
  // With the range 0 to 100 and a step of 10, 90 goes to 100, 100 to 10 and 95 to 5.
  int next = value() + m_step;
  // Like the common control, stepping past the end starts again at the beginning.
  if (next > maximum()) next = minimum() + (next - maximum());
  setValue(next);
}

}  // namespace tarvolex::ide
