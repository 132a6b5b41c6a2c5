/*
 * Hides the menu bar's corner widgets unless the area is in sub-window mode, at once when the area
 * is set and through the event loop when a child joins the bar.
 */
#include "ide/shell/MenuControlBar.h"

#include <QEvent>
#include <QMdiArea>
#include <QTimer>

namespace tarvolex::ide {

CProfStudioMenuControlBar::CProfStudioMenuControlBar(QWidget* parent) : QMenuBar(parent) {
  setObjectName(QStringLiteral("MenuBar"));
}

void CProfStudioMenuControlBar::SetMdiArea(QMdiArea* area) {
  m_area = area;
  SyncChildControls();
}

bool CProfStudioMenuControlBar::IsMdiApplication() const {
  // An area that is unset or already destroyed also counts as tabbed, so the corners are hidden.
  return m_area && m_area->viewMode() == QMdiArea::SubWindowView;
}

QList<QWidget*> CProfStudioMenuControlBar::GetChildControls() const {
  QList<QWidget*> controls;
  for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
    if (QWidget* widget = cornerWidget(corner); widget && !widget->isHidden()) controls.append(widget);
  return controls;
}

void CProfStudioMenuControlBar::SyncChildControls() {
  if (IsMdiApplication()) return;  // the maximised child manages its own controls
  for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
    if (QWidget* widget = cornerWidget(corner)) widget->hide();
}

// The sync waits for the event loop, so the call that adds the child has returned by then.
bool CProfStudioMenuControlBar::event(QEvent* event) {
  // A child places its controls by making them the bar's corner widgets.
  if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
    QTimer::singleShot(0, this, [this] { SyncChildControls(); });
  return QMenuBar::event(event);
}

}  // namespace tarvolex::ide
