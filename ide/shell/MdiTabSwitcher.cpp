#include "ide/shell/MdiTabSwitcher.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTimer>

#include "ide/diagram/DfaNodesFrame.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {
namespace {

// The final removal of a tab: the frame accepts it and does nothing.
constexpr unsigned kTabRemovedFinally = WM_USER + 0xAA;

}  // namespace

CProfStudioMdiTabSwitcher::CProfStudioMdiTabSwitcher(QMdiArea& area, IMessageTarget& mainFrame, FrameMessage toFrame)
    : QObject(&area), m_area(area), m_mainFrame(mainFrame), m_toFrame(std::move(toFrame)) {
  setObjectName(QStringLiteral("MdiTabSwitcher"));
  m_standard = area.viewMode() == QMdiArea::SubWindowView;
  if (!m_toFrame)
    m_toFrame = [](QWidget* frame, unsigned message, WPARAM wParam, LPARAM lParam) {
      if (auto* editor = dynamic_cast<CChildFrameWnd*>(frame)) editor->OnWindowMessage(message, wParam, lParam);
    };
  connect(&area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) { OnSelectionChanged(window); });
  // Sub-windows live on the viewport: their arrival and departure show there.
  m_viewport = area.viewport();
  area.viewport()->installEventFilter(this);
  ConnectTabBar();
  TrackWindows();
}

QWidget* CProfStudioMdiTabSwitcher::TabWindowOf(QMdiSubWindow* window) {
  if (!window) return nullptr;
  if (dynamic_cast<CChildFrameWnd*>(window) || dynamic_cast<CDfaNodesFrame*>(window)) return window;
  return window->widget();
}

QString CProfStudioMdiTabSwitcher::TabToolTip(QMdiSubWindow* window) {
  if (auto* editor = dynamic_cast<CChildFrameWnd*>(window)) return editor->GetTabText();
  if (dynamic_cast<CDfaNodesFrame*>(window)) return QStringLiteral("Dfa table");
  return QString();
}

int CProfStudioMdiTabSwitcher::TabIconKind(QMdiSubWindow* window) {
  if (auto* editor = dynamic_cast<CChildFrameWnd*>(window)) return editor->GetFileKind();
  if (dynamic_cast<CDfaNodesFrame*>(window)) return kDiagramTabKind;
  return 0;
}

QTabBar* CProfStudioMdiTabSwitcher::GetTabBar() const {
  if (m_standard) return nullptr;
  return m_area.findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void CProfStudioMdiTabSwitcher::SetStandardMdi(bool standard) {
  m_standard = standard;
  m_area.setViewMode(standard ? QMdiArea::SubWindowView : QMdiArea::TabbedView);
  // Standard mode keeps no tabs on show, whatever bar the area still holds.
  if (standard)
    for (QTabBar* bar : m_area.findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) bar->hide();
  ConnectTabBar();
  Refresh();
}

void CProfStudioMdiTabSwitcher::ConnectTabBar() {
  QTabBar* bar = GetTabBar();
  if (!bar || bar == m_connectedBar) return;
  m_connectedBar = bar;
  // The area reorders its windows first, then the project keeps the new order.
  connect(bar, &QTabBar::tabMoved, this, [this] { OnTabMoved(); });
  // A tooltip is asked for at the moment it shows, so a new code page or path is in it.
  bar->installEventFilter(this);
}

void CProfStudioMdiTabSwitcher::TrackWindows() {
  for (QMdiSubWindow* window : m_area.subWindowList()) {
    if (m_tracked.contains(window)) continue;
    m_tracked.insert(window);
    connect(window, &QObject::destroyed, this, [this](QObject* gone) { OnItemRemoved(gone); });
  }
}

void CProfStudioMdiTabSwitcher::Refresh() {
  TrackWindows();
  QTabBar* bar = GetTabBar();
  if (!bar) return;
  const QList<QMdiSubWindow*> windows = m_area.subWindowList(QMdiArea::CreationOrder);
  for (int index = 0; index < bar->count() && index < windows.size(); ++index) {
    QMdiSubWindow* window = windows[index];
    const QWidget* tabWindow = TabWindowOf(window);
    // Without a window text the tab keeps the area's own.
    if (tabWindow && !tabWindow->windowTitle().isEmpty() && bar->tabText(index) != tabWindow->windowTitle())
      bar->setTabText(index, tabWindow->windowTitle());
    const QString tip = TabToolTip(window);
    if (bar->tabToolTip(index) != tip) bar->setTabToolTip(index, tip);
    const QIcon icon = m_kindIcon ? m_kindIcon(TabIconKind(window)) : QIcon();
    if (!icon.isNull() && bar->tabIcon(index).cacheKey() != icon.cacheKey()) bar->setTabIcon(index, icon);
  }
}

void CProfStudioMdiTabSwitcher::SendToFrame(QWidget* frame, WPARAM wParam, LPARAM lParam) {
  if (frame) m_toFrame(frame, WM_ACTIVE_TAB_CHANGED, wParam, lParam);
}

void CProfStudioMdiTabSwitcher::OnSelectionChanged(QMdiSubWindow* window) {
  ConnectTabBar();
  TrackWindows();
  QPointer<QWidget> old = m_previous;
  QWidget* now = TabWindowOf(window);
  m_previous = now;
  m_mainFrame.SendMessage(WM_ACTIVE_TAB_CHANGED, reinterpret_cast<WPARAM>(old.data()), reinterpret_cast<LPARAM>(now));
  // The old frame hears that it lost its tab, the new one that it has it.
  if (old && old != now) SendToFrame(old, reinterpret_cast<WPARAM>(old.data()), 0);
  if (now) SendToFrame(now, 0, reinterpret_cast<LPARAM>(now));
  Refresh();
}

void CProfStudioMdiTabSwitcher::OnItemRemoved(QObject* window) {
  if (!m_tracked.remove(window)) return;
  m_mainFrame.SendMessage(WM_ACTIVE_TAB_CHANGED, 0, 0);
  m_mainFrame.SendMessage(kTabRemovedFinally);
  // The area drops the tab after this; the others are refreshed then.
  QTimer::singleShot(0, this, [this] { Refresh(); });
}

void CProfStudioMdiTabSwitcher::OnTabMoved() {
  m_mainFrame.SendMessage(WM_TAB_ORDER_CHANGED);
  Refresh();
}

bool CProfStudioMdiTabSwitcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip && watched == m_connectedBar) Refresh();
  if (event->type() == QEvent::ContextMenu && watched == m_connectedBar && m_contextMenu) {
    m_contextMenu(static_cast<QTabBar*>(watched), static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  if (watched == m_viewport) {
    switch (event->type()) {
      case QEvent::ChildAdded:
      case QEvent::ChildPolished:
        // A window being added is not complete yet: it is taken in once the area has it.
        QTimer::singleShot(0, this, [this] { Refresh(); });
        break;
      case QEvent::ChildRemoved:
        // A window taken out of the area without being destroyed.
        OnItemRemoved(static_cast<QChildEvent*>(event)->child());
        break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvolex::ide
