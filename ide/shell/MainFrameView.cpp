// The main frame's view commands: bars shown or hidden, the docking algorithm, command
// icons, the menus prepared before they open and the context menus of the bar areas.
#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

#include "ide/diagram/DfaNodesFrame.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/EditorFrameHooks.h"
#include "ide/shell/MainFrame.h"
#include "ide/shell/MdiTabSwitcher.h"
#include "ide/shell/MenuControlBar.h"
#include "ide/shell/Resources.h"

namespace tarvolex::ide {
namespace {

// Connects the frame's bars and menus with command ids. CreateViewCommands registers the actions
// and handlers, GetBarOfCommand leads from an id to its widget, and the handlers change the widget
// and then request a state update. The check marks are read back from the widgets and from
// m_dockingAlgorithm, so the actions hold no state of their own to keep in step. Menus are filled
// from the same id tables, either just before they open or, for context menus, according to the
// widget that was hit.
constexpr int kToolBarCommands[] = {ID_VIEW_TOOLBAR, ID_VIEW_BUILD_TOOLBAR, ID_VIEW_DEBUG_TOOLBAR,
                                    ID_VIEW_STATUS1_TOOLBAR};
constexpr int kPanelCommands[] = {ID_VIEW_PARSER_STACK, ID_VIEW_PROJECT_FILES, ID_VIEW_OUTPUT, ID_VIEW_TASK_LIST};
// Wider than the two lists above: it adds the menu bar, the status bar and two unused ids. Those
// two get no handler, but QueryViewCommandState still answers for them.
constexpr int kBarCommands[] = {ID_VIEW_MENUBAR,      ID_VIEW_TOOLBAR,       ID_VIEW_DEBUG_TOOLBAR,
                                ID_VIEW_STATUS1_TOOLBAR, ID_VIEW_BUILD_TOOLBAR, ID_VIEW_PARSER_STACK,
                                ID_VIEW_PROJECT_FILES, ID_VIEW_TASK_LIST,     ID_VIEW_UNUSED_BAR1,
                                ID_VIEW_OUTPUT,       ID_VIEW_UNUSED_BAR2,   ID_VIEW_STATUS_BAR};
constexpr int kDockingCommands[] = {ID_DOCKING_BY_THEME, ID_DOCKING_STUDIO2003, ID_DOCKING_STUDIO2005};
constexpr int kWindowArrangeCommands[] = {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT,
                                          ID_WINDOW_ARRANGE};

bool IsBarCommand(int id) { return std::find(std::begin(kBarCommands), std::end(kBarCommands), id) != std::end(kBarCommands); }
bool IsPanelCommand(int id) {
  return std::find(std::begin(kPanelCommands), std::end(kPanelCommands), id) != std::end(kPanelCommands);
}

// Whether two toolbars of one dock area share a row (or, on the left and right, a column).
bool InSameRow(const QToolBar& bar, const QToolBar& other, bool vertical) {
  // Tests whether the two extents overlap across the dock area. QRect::bottom() is top plus height
  // minus one, so a bar at top 0 with height 30 ends at 29 and does not meet one at top 30, while
  // a bar at top 2 shares its row.
  const QRect a = bar.geometry();
  const QRect b = other.geometry();
  return vertical ? a.left() < b.right() && b.left() < a.right() : a.top() < b.bottom() && b.top() < a.bottom();
}

}  // namespace

void CMainFrame::CreateViewCommands() {
  AddAction(ID_VIEW_MENUBAR, "&Menu Bar", "Menu bar", "Show or hide the menu bar")->setCheckable(true);
  AddAction(ID_VIEW_STATUS_BAR, "&Status Bar", "Status bar", "Show or hide the status bar")->setCheckable(true);
  AddAction(ID_DOCKING_BY_THEME, "Use default by UI theme docking algorithm")->setCheckable(true);
  AddAction(ID_DOCKING_STUDIO2003, "Use Visual Studio .NET 2002/2003 docking algorithm")->setCheckable(true);
  AddAction(ID_DOCKING_STUDIO2005, "Use Visual Studio 2005 docking algorithm")->setCheckable(true);
  AddAction(ID_INSERT_BREAK, "Insert break");
  AddAction(ID_REMOVE_BREAK, "Remove break");
  // The id is captured by value, as the handler runs long after the loop variable is gone.
  for (int id : kBarCommands)
    if (id != ID_VIEW_UNUSED_BAR1 && id != ID_VIEW_UNUSED_BAR2) m_handlers[id] = [this, id] { OnBarCheck(id); };
  // Relies on the three docking ids being consecutive: algorithm -1 maps to ID_DOCKING_BY_THEME, 0
  // to the id after it and 1 to the one after that. UpdateViewCommandStates uses the same mapping.
  for (int algorithm = -1; algorithm <= 1; ++algorithm)
    m_handlers[ID_DOCKING_BY_THEME + algorithm + 1] = [this, algorithm] { SetDockingAlgorithm(algorithm); };
  m_handlers[ID_VIEW_NO_EFFECT] = [] {};
}

// The menu and status bars are members of the frame; other ids are tried as a toolbar first and
// then as a panel. Null means that the command has no bar, and callers must expect it.
QWidget* CMainFrame::GetBarOfCommand(int id) const {
  switch (id) {
    case ID_VIEW_MENUBAR: return m_wndMenuBar;
    case ID_VIEW_STATUS_BAR: return m_wndStatusBar;
    default: break;
  }
  if (QToolBar* bar = GetToolBar(id)) return bar;
  return GetPanel(id);
}

void CMainFrame::OnBarCheck(int id) {
  QWidget* bar = GetBarOfCommand(id);
  if (!bar) return;
  if (IsPanelCommand(id)) {
    // A panel is shown and activated, never hidden by its command.
    ShowPanel(id);
    if (auto* panel = qobject_cast<QDockWidget*>(bar)) {
      // A floating panel is a window of its own and has to be activated before its content can
      // receive the keyboard focus.
      if (panel->isFloating()) panel->activateWindow();
      if (QWidget* content = panel->widget()) content->setFocus(Qt::OtherFocusReason);
    }
  } else {
    // isHidden() reads the bar's own flag. isVisible() would also be false while the frame itself
    // is not shown, and the toggle would then go the wrong way.
    bar->setVisible(bar->isHidden());
  }
  RequestStateUpdate();
}

// An empty optional means that the id is not decided here, which is different from false, a view
// command that is disabled.
std::optional<bool> CMainFrame::QueryViewCommandState(int id) {
  if (IsBarCommand(id)) return GetBarOfCommand(id) != nullptr;
  if (id == ID_INDICATOR_CARET || id == ID_VIEW_NO_EFFECT) return true;
  return std::nullopt;
}

void CMainFrame::UpdateViewCommandStates() {
  auto check = [this](int id, bool on) {
    if (QAction* action = GetAction(id)) action->setChecked(on);
  };
  // Panels are left out, because their command shows them and never toggles.
  for (int id : {ID_VIEW_MENUBAR, ID_VIEW_STATUS_BAR, ID_VIEW_TOOLBAR, ID_VIEW_DEBUG_TOOLBAR, ID_VIEW_BUILD_TOOLBAR,
                 ID_VIEW_STATUS1_TOOLBAR})
    if (QWidget* bar = GetBarOfCommand(id)) check(id, !bar->isHidden());
  for (int algorithm = -1; algorithm <= 1; ++algorithm)
    check(ID_DOCKING_BY_THEME + algorithm + 1, m_dockingAlgorithm == algorithm);
  if (m_tabSwitcher) m_tabSwitcher->Refresh();
}

void CMainFrame::SetDockingAlgorithm(int algorithm) {
  // A value out of range falls back to the theme's default and not to the nearest limit: 5 becomes
  // -1, not 1.
  m_dockingAlgorithm = algorithm < -1 || algorithm > 1 ? -1 : algorithm;
  ApplyDockOptions();
  RequestStateUpdate();
}

void CMainFrame::ApplyDockOptions() {
  // Visual Studio 2005 docking animates; the theme of that name brings it by default.
  const bool animated = m_dockingAlgorithm == 1 || (m_dockingAlgorithm == -1 && m_theme == ID_THEME_STUDIO2005);
  // setDockOptions replaces the whole set, so it is built anew each time, and leaving
  // AnimatedDocks out switches the animation off.
  DockOptions options = AllowTabbedDocks | AllowNestedDocks;
  if (animated) options |= AnimatedDocks;
  setDockOptions(options);
}

void CMainFrame::SetCommandIcon(int id, int iconResource) {
  QAction* action = GetAction(id);
  const QIcon icon = LoadIconResource(iconResource);
  // If the action or the icon is missing, the action keeps the icon it has.
  if (!action || icon.isNull()) return;
  action->setIcon(QIcon(icon.pixmap(16, 16)));
  for (QToolBar* bar : {m_wndToolBarStandard, m_wndToolBarDebug, m_wndToolBarStatus1, m_wndToolBarBuild})
    if (bar) bar->update();
}

void CMainFrame::OnCloseAllDocuments() {
  while (QMdiSubWindow* active = m_wndMdiArea->activeSubWindow()) {
    // Closing may delete the window at once. The QPointer then turns null, and the tests below do
    // not touch a dead object.
    QPointer<QMdiSubWindow> window = active;
    if (auto* hooks = dynamic_cast<IEditorFrameHooks*>(TabWindowOf(active)))
      hooks->OnCommand(ID_FILE_CLOSE);
    else
      active->close();
    // Stops at the first window that refuses to close and leaves the remaining ones open. Without
    // the break the loop would keep asking the same active window.
    if (window && !window->isHidden()) break;  // it stayed open
    // A closed window goes at once, so the next one is active now.
    if (window) delete window.data();
  }
}

// Returns whether this menu or a submenu held items that had to be prepared.
bool CMainFrame::OnPreparePopupMenu(QMenu* menu) {
  if (!menu) return false;
  bool changed = false;
  QAction* placeholder = GetAction(ID_RECENT_PROJECTS_LIST);
  // The placeholder marks the menu with the recent projects, wherever it sits. The old items are
  // taken out first, or a list that has become shorter would leave stale entries behind.
  if (menu->actions().contains(placeholder)) {
    // One item per recent project, most recent first, in the placeholder's place.
    for (int i = 0; i <= ID_PROJ_MRU_FILE16 - ID_PROJ_MRU_FILE1; ++i) menu->removeAction(GetAction(ID_PROJ_MRU_FILE1 + i));
    const QStringList paths = m_projectController.GetRecentFiles();
    QAction* before = placeholder;
    // Inserts from last to first, each item before the one placed previously. With three paths,
    // item 2 goes before the placeholder, 1 before 2 and 0 before 1, which reads 0, 1, 2. The
    // count is capped at the number of ids available.
    for (int i = static_cast<int>(std::min<qsizetype>(paths.size(), ID_PROJ_MRU_FILE16 - ID_PROJ_MRU_FILE1 + 1)) - 1;
         i >= 0; --i) {
      QAction* item = GetAction(ID_PROJ_MRU_FILE1 + i);
      item->setText(paths[i]);
      menu->insertAction(before, item);
      before = item;
    }
    // An empty list keeps the placeholder's line, disabled.
    placeholder->setVisible(paths.isEmpty());
    changed = true;
  }
  if (menu == m_windowMenu) {
    // Tabbed documents are neither cascaded nor tiled: those items and their separator go.
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
      // Items that carry no data count as id 0.
      const int id = items[i]->data().isValid() ? items[i]->data().toInt() : 0;
      if (std::find(std::begin(kWindowArrangeCommands), std::end(kWindowArrangeCommands), id) ==
          std::end(kWindowArrangeCommands))
        continue;
      items[i]->setVisible(m_standardMdi);
      // Expects the separator directly after ID_WINDOW_ARRANGE; it is shown and hidden with the
      // group so that no stray line remains.
      if (id == ID_WINDOW_ARRANGE && i + 1 < items.size() && items[i + 1]->isSeparator())
        items[i + 1]->setVisible(m_standardMdi);
    }
    changed = true;
  }
  // The recursive call stands left of the ||, so a change found earlier cannot skip the remaining
  // submenus. An item that refers back to this same menu is passed over.
  for (QAction* item : menu->actions())
    if (item->menu() && item->menu() != menu) changed = OnPreparePopupMenu(item->menu()) || changed;
  return changed;
}

// Uses the frame's shared actions, so the check marks and enabled states are those of the main
// menu.
void CMainFrame::AddBarList(QMenu& menu) {
  menu.addAction(GetAction(ID_VIEW_MENUBAR));
  QMenu* toolbars = menu.addMenu(QStringLiteral("Toolbars"));
  for (int id : kToolBarCommands) toolbars->addAction(GetAction(id));
  toolbars->addSeparator();
  toolbars->addAction(GetAction(ID_VIEW_STATUS_BAR));
  for (int id : kPanelCommands) menu.addAction(GetAction(id));
}

// Climbs from the widget hit towards the frame, and the first place it recognises decides the
// menu. States are updated first, because the new menu shows them as they are. The menu belongs to
// the given parent, and a caller that wants it gone sooner has to arrange that.
QMenu* CMainFrame::CreateBarContextMenu(QWidget* hit, QWidget* parent) {
  UpdateCommandStates();
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("BarContextMenu"));
  for (QWidget* widget = hit; widget && widget != this; widget = widget->parentWidget()) {
    if (widget == m_wndMdiArea) {
      // The MDI area and its tabs offer the active document's own commands.
      QMdiSubWindow* active = m_wndMdiArea->activeSubWindow();
      // The two known document kinds return their own commands without the bar list; with another
      // document, or none, the bar list is used.
      if (dynamic_cast<CDfaNodesFrame*>(active)) {
        for (int id : {ID_INSERT_BREAK, ID_REMOVE_BREAK}) menu->addAction(GetAction(id));
        return menu;
      }
      if (dynamic_cast<CChildFrameWnd*>(active)) {
        for (int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR}) menu->addAction(GetAction(id));
        menu->addSeparator();
        for (int id : {ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_GOTO}) menu->addAction(GetAction(id));
        menu->addSeparator();
        for (int id : {ID_SELECT_ACTIVE_TEST_FILE, ID_SELECT_GRAMMAR_FILE}) menu->addAction(GetAction(id));
        return menu;
      }
      break;
    }
    // Only a toolbar that is a direct child of the frame counts. For one inside a panel the climb
    // goes on to the panel.
    if (auto* bar = qobject_cast<QToolBar*>(widget); bar && bar->parentWidget() == this) {
      const Qt::ToolBarArea area = toolBarArea(bar);
      const bool vertical = area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea;
      QMenu* row = menu->addMenu(vertical ? QStringLiteral("Toolbars in the same column")
                                          : QStringLiteral("Toolbars in the same row"));
      // The clicked bar is compared with itself too and so normally appears in its own row; hidden
      // and floating bars are left out.
      for (int id : kToolBarCommands) {
        QToolBar* other = GetToolBar(id);
        if (other && !other->isHidden() && toolBarArea(other) == area && !other->isFloating() &&
            InSameRow(*bar, *other, vertical))
          row->addAction(GetAction(id));
      }
      menu->addSeparator();
      break;
    }
    if (qobject_cast<QDockWidget*>(widget) || widget == m_wndMenuBar || widget == m_wndStatusBar) break;
  }
  AddBarList(*menu);
  return menu;
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event) {
  // Null when the point lies on the frame itself. The frame is then passed as the hit, the climb
  // ends at once and the plain bar list results.
  QWidget* hit = childAt(event->pos());
  // Inside a document the document's own menu has had its chance; only the area and its
  // tabs, the bars and the frame's docking space get ours.
  if (hit && m_wndMdiArea && m_wndMdiArea->isAncestorOf(hit) && hit != m_wndMdiArea->viewport() &&
      !qobject_cast<QTabBar*>(hit)) {
    event->ignore();
    return;
  }
  PopupBarContextMenu(hit ? hit : this, event->globalPos());
  event->accept();
}

// popup() returns while the menu is still open, so the menu lives on the heap and deletes itself
// when it closes.
void CMainFrame::PopupBarContextMenu(QWidget* hit, const QPoint& globalPos) {
  QMenu* menu = CreateBarContextMenu(hit, this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

}  // namespace tarvolex::ide
