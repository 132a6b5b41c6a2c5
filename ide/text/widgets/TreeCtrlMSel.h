// CTreeCtrlMSel: a tree in which Ctrl and Shift select several items, as in a file list.
//
// The selection (the items' selected state) is kept apart from the current item, the
// caret: moving the caret never changes the selection by itself. Clicks and the arrow
// and page keys are handled here instead of by QTreeView; Qt's selection model only
// stores the states. Selection queries look at visible items only (those not inside a
// collapsed branch), and collapsing a branch deselects what it hides.
#pragma once

#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QTreeWidget>

namespace tarvolex::ide {

// Codes of CTreeCtrlMSel::GetNextItem.
enum TreeNextCode : int {
  TVGN_ROOT = 0,
  TVGN_NEXT = 1,
  TVGN_PREVIOUS = 2,
  TVGN_PARENT = 3,
  TVGN_CHILD = 4,
  TVGN_FIRSTVISIBLE = 5,
  TVGN_NEXTVISIBLE = 6,
  TVGN_PREVIOUSVISIBLE = 7,
  TVGN_DROPHILITE = 8,
  TVGN_CARET = 9,
  TVGN_LASTVISIBLE = 10,
  TVGN_PREORDER = 15,  // the next item of a pre-order walk over the whole tree
};

class CTreeCtrlMSel : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CTreeCtrlMSel(QWidget* parent = nullptr);
  ~CTreeCtrlMSel() override;

  int GetSelectedCount() const;
  QTreeWidgetItem* GetFirstSelectedItem() const;
  QTreeWidgetItem* GetNextSelectedItem(QTreeWidgetItem* item) const;
  // Null when there is no such item (and for TVGN_DROPHILITE: there is no drop target).
  QTreeWidgetItem* GetNextItem(QTreeWidgetItem* item, int code) const;

  // The target becomes the caret; the visible items from the first of the two through
  // the other are selected, every other visible item deselected. False (nothing
  // changed) when neither item is visible. A null anchor ranges from the target alone.
  bool SelectRange(QTreeWidgetItem* anchor, QTreeWidgetItem* target);
  void ClearSelection();
  // A click with these modifiers on the item: Shift ranges from the anchor (else the
  // caret), Ctrl toggles the item, neither selects it alone and anchors there.
  void SelectOnClick(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers);

  // A second click on the caret's label waits for the double-click interval on this
  // timer before editing starts.
  bool IsLabelEditPending() const { return labelEditPending_; }
  int LabelEditTimerId() const { return editTimer_.timerId(); }

 signals:
  // The mouse moved past the drag distance with the item held (point: view coordinates).
  void BeginDrag(QTreeWidgetItem* item, QPoint point);
  // Before a Ctrl+click toggles the item.
  void SelectionChanging(QTreeWidgetItem* item);
  // A click or key moved the caret or changed the selection; old is the previous caret.
  void SelectionChanged(QTreeWidgetItem* item, QTreeWidgetItem* old);
  // Shift+Up or Shift+Down was handled.
  void KeyDown(int key);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QTreeWidgetItem* ItemOf(const QPersistentModelIndex& index) const;
  // The item whose icon or label is at the point, or null.
  QTreeWidgetItem* HitItem(const QPoint& point, bool* onLabel = nullptr) const;
  void SetCaret(QTreeWidgetItem* item);
  void SetSelected(QTreeWidgetItem* item, bool selected);
  void OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void OnItemCollapsed(QTreeWidgetItem* item);
  void HandlePageKey(QKeyEvent* event);
  void HandleArrowKey(QKeyEvent* event);

  bool pressHandled_ = false;  // the left press was not passed on to QTreeView
  bool selectOnButtonUp_ = false;
  QPoint buttonDownPoint_;
  QPersistentModelIndex clickedItem_;
  QPersistentModelIndex anchorItem_;
  bool notifyParent_ = true;
  bool labelEditPending_ = false;
  QBasicTimer editTimer_;
};

}  // namespace tarvolex::ide
