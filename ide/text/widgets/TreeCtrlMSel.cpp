/*
 * Turns mouse and key events into caret and selection changes and reports them through signals. A
 * left press finds its item with HitItem and goes to SelectOnClick at once, or at the release if
 * the item was selected already, so that a drag can start first. The Shift paths end in
 * SelectRange, which works from the anchor that plain clicks and keys leave behind. While
 * SelectOnClick and the Shift key handlers move the caret, notifyParent_ is off and
 * SelectionChanged is emitted once afterwards; other caret moves are reported by
 * OnCurrentItemChanged.
 */
#include "ide/text/widgets/TreeCtrlMSel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <cstdlib>

namespace tarvolex::ide {

CTreeCtrlMSel::CTreeCtrlMSel(QWidget* parent) : QTreeWidget(parent) {
  // Keys this control leaves to QTreeView move the caret and select it alone.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  connect(this, &QTreeWidget::currentItemChanged, this, &CTreeCtrlMSel::OnCurrentItemChanged);
  connect(this, &QTreeWidget::itemCollapsed, this, &CTreeCtrlMSel::OnItemCollapsed);
}

CTreeCtrlMSel::~CTreeCtrlMSel() = default;

int CTreeCtrlMSel::GetSelectedCount() const {
  int count = 0;
  for (QTreeWidgetItem* item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item)) ++count;
  return count;
}

QTreeWidgetItem* CTreeCtrlMSel::GetFirstSelectedItem() const {
  QTreeWidgetItem* item = topLevelItem(0);
  if (item && item->isHidden()) item = itemBelow(item);
  return (item && !item->isSelected()) ? GetNextSelectedItem(item) : item;
}

// The search starts below the given item, so feeding each result back in lists the selected rows
// from top to bottom. itemBelow skips rows inside collapsed branches.
QTreeWidgetItem* CTreeCtrlMSel::GetNextSelectedItem(QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  for (item = itemBelow(item); item; item = itemBelow(item)) {
    if (item->isSelected()) return item;
  }
  return nullptr;
}

QTreeWidgetItem* CTreeCtrlMSel::GetNextItem(QTreeWidgetItem* item, int code) const {
  switch (code) {
    case TVGN_ROOT:
      return topLevelItem(0);
    case TVGN_CARET:
      return currentItem();
    case TVGN_FIRSTVISIBLE:
      // This is the top row at the present scroll position, whereas TVGN_LASTVISIBLE walks to the
      // last row not inside a collapsed branch, scrolled into view or not.
      return itemAt(0, 0);
    case TVGN_LASTVISIBLE: {
      QTreeWidgetItem* last = nullptr;
      for (QTreeWidgetItem* next = GetNextItem(nullptr, TVGN_ROOT); next; next = itemBelow(next)) last = next;
      return last;
    }
    case TVGN_DROPHILITE:
      return nullptr;
    default:
      break;
  }
  if (!item) return nullptr;
  QTreeWidgetItem* parent = item->parent();
  const int index = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
  const auto sibling = [&](int at) -> QTreeWidgetItem* {
    if (at < 0) return nullptr;
    return parent ? parent->child(at) : topLevelItem(at);
  };
  switch (code) {
    case TVGN_NEXT:
      return sibling(index + 1);
    case TVGN_PREVIOUS:
      return sibling(index - 1);
    case TVGN_PARENT:
      return parent;
    case TVGN_CHILD:
      return item->child(0);
    case TVGN_NEXTVISIBLE:
      return itemBelow(item);
    case TVGN_PREVIOUSVISIBLE:
      return itemAbove(item);
    case TVGN_PREORDER: {
      if (item->childCount() > 0) return item->child(0);
      // A leaf continues with the next sibling of the nearest ancestor that has one. If Root holds
      // A and C, and C holds C1, the step after A is C, while after C1 the climb passes C and Root
      // and ends in null.
      for (QTreeWidgetItem* up = item; up; up = up->parent()) {
        if (QTreeWidgetItem* next = GetNextItem(up, TVGN_NEXT)) return next;
      }
      return nullptr;
    }
    default:
      return nullptr;
  }
}

bool CTreeCtrlMSel::SelectRange(QTreeWidgetItem* anchor, QTreeWidgetItem* target) {
  if (!anchor) anchor = target;
  QTreeWidgetItem* first = nullptr;
  for (QTreeWidgetItem* item = GetNextItem(nullptr, TVGN_ROOT); item; item = itemBelow(item)) {
    if (item == anchor || item == target) {
      first = item;
      break;
    }
  }
  if (!first) return false;
  QTreeWidgetItem* last = first == anchor ? target : anchor;
  SetCaret(target);
  bool inside = false;
  for (QTreeWidgetItem* item = GetNextItem(nullptr, TVGN_ROOT); item; item = itemBelow(item)) {
    // inside goes on before the row is set and off after it, so both ends belong to the range;
    // with anchor and target the same, that one row is selected.
    if (item == first) inside = true;
    SetSelected(item, inside);
    if (item == last) inside = false;
  }
  return true;
}

void CTreeCtrlMSel::ClearSelection() {
  for (QTreeWidgetItem* item = GetNextItem(nullptr, TVGN_ROOT); item; item = itemBelow(item)) {
    SetSelected(item, false);
  }
}

void CTreeCtrlMSel::SelectOnClick(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers) {
  if (!item) return;
  QTreeWidgetItem* old = currentItem();
  // SetCaret raises currentItemChanged at once; with the flag off OnCurrentItemChanged stays
  // silent and the emit at the end is the one report.
  notifyParent_ = false;
  if (modifiers.testFlag(Qt::ShiftModifier)) {
    // The anchor survives Shift clicks: after a click on B, Shift+click on C1 and then on A leaves
    // A to B selected, not A to C1.
    if (!anchorItem_.isValid()) anchorItem_ = indexFromItem(old ? old : item);
    SelectRange(ItemOf(anchorItem_), item);
  } else if (modifiers.testFlag(Qt::ControlModifier)) {
    emit SelectionChanging(item);
    if (!item->isSelected()) {
      SetCaret(item);
      SetSelected(item, true);
    } else {
      SetSelected(item, false);
    }
    if (!anchorItem_.isValid()) anchorItem_ = indexFromItem(item);
  } else {
    ClearSelection();
    SetCaret(item);
    SetSelected(item, true);
    anchorItem_ = indexFromItem(item);
  }
  notifyParent_ = true;
  emit SelectionChanged(item, old);
}

void CTreeCtrlMSel::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  bool onLabel = false;
  QTreeWidgetItem* item = HitItem(point, &onLabel);
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const bool plain = !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier));

  if (event->button() != Qt::LeftButton) {
    // QTreeView would select on any button; here only the right one moves the caret,
    // so that a context menu acts on the clicked item while a multiple selection stays.
    if (!item) {
      QTreeWidget::mousePressEvent(event);
      return;
    }
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::RightButton && GetSelectedCount() < 2) {
      ClearSelection();
      SetCaret(item);
      SetSelected(item, true);
    }
    return;
  }
  pressHandled_ = true;

  if (plain && item && onLabel && item == currentItem() && editTriggers().testFlag(QAbstractItemView::SelectedClicked)) {
    // A second click on the caret's label edits it, unless it turns into a double click.
    ClearSelection();
    SetSelected(item, true);
    // clickedItem_ is not set on this path, so moving the mouse starts no drag and the release
    // selects nothing more.
    labelEditPending_ = true;
    editTimer_.start(QApplication::doubleClickInterval(), this);
    return;
  }
  // Any other left press cancels a waiting edit; the timer may still run, but timerEvent then
  // finds the flag cleared.
  labelEditPending_ = false;
  if (!item) {
    // The expand button and the empty space below the items.
    if (indexAt(point).isValid()) {
      // QTreeView gets the press on the expand button, so it must get the matching release too.
      pressHandled_ = false;
      QTreeWidget::mousePressEvent(event);
    } else {
      setFocus(Qt::MouseFocusReason);
    }
    return;
  }
  setFocus(Qt::MouseFocusReason);
  clickedItem_ = indexFromItem(item);
  // Selecting at once would reduce a multiple selection to this item before it could be dragged.
  if (item->isSelected()) {
    selectOnButtonUp_ = true;
  } else {
    SelectOnClick(item, modifiers);
    selectOnButtonUp_ = false;
  }
  buttonDownPoint_ = point;
}

void CTreeCtrlMSel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressHandled_) {
    QTreeWidget::mouseReleaseEvent(event);
    return;
  }
  pressHandled_ = false;
  // The modifiers are those held at the release. An item removed in between makes ItemOf return
  // null, which SelectOnClick ignores.
  if (selectOnButtonUp_) SelectOnClick(ItemOf(clickedItem_), event->modifiers());
  selectOnButtonUp_ = false;
  clickedItem_ = QPersistentModelIndex();
}

void CTreeCtrlMSel::mouseMoveEvent(QMouseEvent* event) {
  if (!pressHandled_ || !(event->buttons() & Qt::LeftButton)) {
    QTreeWidget::mouseMoveEvent(event);
    return;
  }
  if (!clickedItem_.isValid()) return;
  const QPoint point = event->position().toPoint();
  const QPoint moved = point - buttonDownPoint_;
  const int distance = QApplication::startDragDistance();
  // Either axis is enough: with a drag distance of 10, a move of 10 pixels does nothing and one of
  // 11 starts the drag.
  if (std::abs(moved.x()) > distance || std::abs(moved.y()) > distance) {
    selectOnButtonUp_ = false;
    QTreeWidgetItem* item = ItemOf(clickedItem_);
    // Cleared before the signal, so later moves of the same press send no second BeginDrag.
    clickedItem_ = QPersistentModelIndex();
    emit BeginDrag(item, point);
  }
}

void CTreeCtrlMSel::mouseDoubleClickEvent(QMouseEvent* event) {
  labelEditPending_ = false;
  editTimer_.stop();
  QTreeWidgetItem* item = HitItem(event->position().toPoint());
  if (!item || event->button() != Qt::LeftButton) {
    QTreeWidget::mouseDoubleClickEvent(event);
    return;
  }
  // QTreeView's own handling would treat the press it never saw as a new click.
  const QModelIndex index = indexFromItem(item);
  // The base handler is skipped here, so its signal, editing and expanding are done in that order;
  // an opened editor prevents the expanding.
  emit doubleClicked(index);
  if (edit(index, QAbstractItemView::DoubleClicked, event)) return;
  if (itemsExpandable() && expandsOnDoubleClick() && item->childCount() > 0) item->setExpanded(!item->isExpanded());
}

void CTreeCtrlMSel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      HandlePageKey(event);
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      HandleArrowKey(event);
      return;
    default:
      QTreeWidget::keyPressEvent(event);
  }
}

void CTreeCtrlMSel::HandlePageKey(QKeyEvent* event) {
  if (!event->modifiers().testFlag(Qt::ShiftModifier)) {
    if (GetSelectedCount() > 1) ClearSelection();
    QTreeWidget::keyPressEvent(event);
    anchorItem_ = currentIndex();
    return;
  }
  QTreeWidgetItem* old = currentItem();
  notifyParent_ = false;
  QTreeWidget::keyPressEvent(event);
  QTreeWidgetItem* caret = currentItem();
  // QTreeView has moved the caret by a page and set a selection of its own, which the range from
  // the anchor replaces. Shift+Page Up from anchor B landing on Root selects Root, A and B.
  SelectRange(anchorItem_.isValid() ? ItemOf(anchorItem_) : old, caret);
  notifyParent_ = true;
  if (caret) emit SelectionChanged(caret, old);
}

void CTreeCtrlMSel::HandleArrowKey(QKeyEvent* event) {
  QTreeWidgetItem* caret = currentItem();
  const bool down = event->key() == Qt::Key_Down;
  QTreeWidgetItem* neighbour = caret ? (down ? itemBelow(caret) : itemAbove(caret)) : nullptr;
  if (!event->modifiers().testFlag(Qt::ShiftModifier)) {
    if (GetSelectedCount() > 1) ClearSelection();
    // At the first or last row the key is dropped; without a caret it still goes to QTreeView,
    // which can then choose one.
    if (neighbour || !caret) QTreeWidget::keyPressEvent(event);
    anchorItem_ = currentIndex();
    return;
  }
  if (neighbour) {
    notifyParent_ = false;
    SetCaret(neighbour);
    // Between two selected rows just the caret moves and the selection stays as it is.
    if (!(neighbour->isSelected() && caret->isSelected())) {
      SelectRange(anchorItem_.isValid() ? ItemOf(anchorItem_) : caret, neighbour);
    }
    notifyParent_ = true;
    emit SelectionChanged(neighbour, caret);
  }
  emit KeyDown(event->key());
}

void CTreeCtrlMSel::timerEvent(QTimerEvent* event) {
  if (event->timerId() != editTimer_.timerId()) {
    QTreeWidget::timerEvent(event);
    return;
  }
  // A QBasicTimer repeats until it is stopped, and the wait should end in one editor.
  editTimer_.stop();
  if (labelEditPending_ && currentItem()) editItem(currentItem(), currentColumn() < 0 ? 0 : currentColumn());
  labelEditPending_ = false;
}

QTreeWidgetItem* CTreeCtrlMSel::ItemOf(const QPersistentModelIndex& index) const {
  return index.isValid() ? itemFromIndex(index) : nullptr;
}

QTreeWidgetItem* CTreeCtrlMSel::HitItem(const QPoint& point, bool* onLabel) const {
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) return nullptr;
  // visualRect starts right of the indentation and the expand button.
  const QRect cell = visualRect(index);
  if (!cell.contains(point)) return nullptr;
  QTreeWidgetItem* item = itemFromIndex(index);
  if (onLabel) {
    // With an icon, the first iconSize().width() pixels of the cell are not label: for a cell
    // starting at 40 and icons 16 wide, x = 55 hits the icon and x = 56 the label.
    const bool hasIcon = !item->icon(index.column()).isNull();
    *onLabel = !hasIcon || point.x() >= cell.left() + iconSize().width();
  }
  return item;
}

void CTreeCtrlMSel::SetCaret(QTreeWidgetItem* item) {
  // NoUpdate keeps the selected states; the view's default command would change them along with
  // the caret.
  selectionModel()->setCurrentIndex(indexFromItem(item), QItemSelectionModel::NoUpdate);
}

void CTreeCtrlMSel::SetSelected(QTreeWidgetItem* item, bool selected) {
  if (item->isSelected() != selected) item->setSelected(selected);
}

void CTreeCtrlMSel::OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  if (notifyParent_ && current) emit SelectionChanged(current, previous);
}

void CTreeCtrlMSel::OnItemCollapsed(QTreeWidgetItem* item) {
  // The walk over the branch ends where the pre-order walk leaves it.
  QTreeWidgetItem* end = nullptr;
  // itemBelow no longer enters the collapsed branch, hence the pre-order walk. Collapsing C in
  // front of a sibling D stops at D; in the tree's last branch end stays null and the walk runs
  // out by itself.
  for (QTreeWidgetItem* up = item; up && !end; up = up->parent()) end = GetNextItem(up, TVGN_NEXT);
  for (QTreeWidgetItem* inner = GetNextItem(item, TVGN_PREORDER); inner && inner != end;
       inner = GetNextItem(inner, TVGN_PREORDER)) {
    SetSelected(inner, false);
  }
}

}  // namespace tarvolex::ide
