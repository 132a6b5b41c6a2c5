// CProfStudioMdiTabSwitcher: the tab window over the main frame's MDI area. It tells the
// main frame and the frames which tab is selected, that a tab went and that the user
// dragged one, and gives every tab its text, tooltip and icon by what the tab shows.
//
// The area owns its tab bar and makes a new one each time the tabs come back (tabbed
// mode), so the switcher follows whichever bar the area has. Tab i shows the i-th
// sub-window in the area's creation order, which Qt keeps in step with dragged tabs.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

#include "ide/text/MessageTarget.h"

class QMdiArea;
class QPoint;
class QMdiSubWindow;
class QTabBar;

namespace tarvolex::ide {

// The icon kind of an automaton diagram's tab; editors' tabs take their file's kind
// (1 grammar, 2 other file, 3 active test file).
inline constexpr int kDiagramTabKind = 4;

class CProfStudioMdiTabSwitcher : public QObject {
 public:
  // Delivers a message to a tab's window (the editor frames take WM_ACTIVE_TAB_CHANGED).
  using FrameMessage = std::function<void(QWidget* frame, unsigned message, WPARAM wParam, LPARAM lParam)>;

  // Reports to the main frame's target (not owned); without a frame route the editor
  // frames get their messages directly. The switcher is a child of the area.
  CProfStudioMdiTabSwitcher(QMdiArea& area, IMessageTarget& mainFrame, FrameMessage toFrame = {});

  // Standard MDI hides the tabs (the area shows classic windows); tabbed shows them.
  void SetStandardMdi(bool standard);
  bool IsStandardMdi() const { return m_standard; }
  // The area's current tab bar; null in standard mode.
  QTabBar* GetTabBar() const;
  // Text, tooltip and icon of every tab.
  void Refresh();
  // Who shows the context menu of the tabs (the main frame), in place of the
  // sub-window's system menu that the area offers there.
  using ContextMenu = std::function<void(QTabBar* bar, const QPoint& globalPos)>;
  void SetContextMenu(ContextMenu contextMenu) { m_contextMenu = std::move(contextMenu); }
  // The icon of a kind (the project tree's); without one the tabs keep the area's icons.
  using KindIcon = std::function<QIcon(int kind)>;
  void SetKindIcons(KindIcon kindIcon) { m_kindIcon = std::move(kindIcon); }

  // The tab's window: an editor frame (or a diagram frame) itself, else the sub-window's
  // widget.
  static QWidget* TabWindowOf(QMdiSubWindow* window);
  // An editor frame's tab text ("[%d] %s"), "Dfa table" for a diagram, else "".
  static QString TabToolTip(QMdiSubWindow* window);
  // The icon kind of a tab: an editor frame's file kind, 4 for a diagram, else 0.
  static int TabIconKind(QMdiSubWindow* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnSelectionChanged(QMdiSubWindow* window);
  void OnItemRemoved(QObject* window);
  void OnTabMoved();
  void ConnectTabBar();
  void TrackWindows();
  void SendToFrame(QWidget* frame, WPARAM wParam, LPARAM lParam);

  QMdiArea& m_area;
  IMessageTarget& m_mainFrame;
  FrameMessage m_toFrame;
  ContextMenu m_contextMenu;
  KindIcon m_kindIcon;
  bool m_standard = false;
  QPointer<QWidget> m_previous;
  // Kept as an object: a bar being destroyed still sends events, and is no tab bar then.
  QPointer<QObject> m_connectedBar;
  QPointer<QObject> m_viewport;  // where the sub-windows live
  // The sub-windows whose removal is still to be reported.
  QSet<QObject*> m_tracked;
};

}  // namespace tarvolex::ide
