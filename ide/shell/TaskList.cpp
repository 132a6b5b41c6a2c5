/*
 * Lists parser messages in a three-column table: severity image, severity name and text. The model
 * owns the messages and supplies the cells, while the view turns mouse movement into a tooltip
 * with the full text and a left-button release into notifications to the target. Both work from
 * row numbers that are looked up in the model again each time, so no message pointer is kept
 * between events. Clearing through the view also hides the tooltip.
 */
#include "ide/shell/TaskList.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "engine/front/GPMessage.h"
#include "ide/shell/Resources.h"
#include "ide/shell/ThinFrame.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {
namespace {

constexpr int kColumnCount = 3;

QString MessageText(const GPMessage& message) { return QString::fromStdU16String(message.GetMsgText()); }

}  // namespace

CTaskListModel::CTaskListModel(QObject* parent) : QAbstractTableModel(parent) {}

CTaskListModel::~CTaskListModel() { Clear(); }

// Takes ownership: the message is released through its Delete method when the list is cleared or
// destroyed. A null message is ignored and adds no row.
void CTaskListModel::AddMessage(GPMessage* message) {
  if (!message) return;
  const int row = static_cast<int>(m_messages.size());
  beginInsertRows(QModelIndex(), row, row);
  m_messages.push_back(message);
  endInsertRows();
}

void CTaskListModel::Clear() {
  if (m_messages.empty()) return;
  beginResetModel();
  // The pointers are moved out before any is deleted, so a GetMessage call made during the
  // deletions finds no rows instead of a dead message.
  std::vector<GPMessage*> messages;
  messages.swap(m_messages);
  for (GPMessage* message : messages)
    if (message) message->Delete();
  endResetModel();
}

GPMessage* CTaskListModel::GetMessage(int row) const {
  return row >= 0 && row < rowCount() ? m_messages[static_cast<std::size_t>(row)] : nullptr;
}

int CTaskListModel::rowCount(const QModelIndex& parent) const {
  // Only the invisible root has rows; a valid parent gives 0, which keeps the table flat.
  return parent.isValid() ? 0 : static_cast<int>(m_messages.size());
}

int CTaskListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant CTaskListModel::data(const QModelIndex& index, int role) const {
  const GPMessage* message = index.isValid() ? GetMessage(index.row()) : nullptr;
  if (!message) return {};
  const int type = message->GetMsgType();
  if (role == Qt::DisplayRole) {
    if (index.column() == 1) return SeverityText(type);
    // A cell shows one line, so line feeds become spaces here; the tooltip uses the text with its
    // breaks intact.
    if (index.column() == 2) return FlattenLineBreaks(MessageText(*message));
  } else if (role == Qt::DecorationRole && index.column() == 0) {
    return IconStripImage(SeverityImage(type));
  } else if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant CTaskListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    switch (section) {
      case 1: return QStringLiteral("Severity");
      case 2: return QStringLiteral("Description");
      default: return QString();
    }
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

QString CTaskListModel::SeverityText(int type) {
  switch (type) {
    case GPMessage::kError: return QStringLiteral("ERROR");
    case GPMessage::kWarning: return QStringLiteral("WARNING");
    case GPMessage::kInfo: return QStringLiteral("INFO");
    default: return QString();
  }
}

int CTaskListModel::SeverityImage(int type) {
  switch (type) {
    case GPMessage::kError: return 88;
    case GPMessage::kWarning: return 89;
    case GPMessage::kInfo: return 87;
    default: return 37;
  }
}

QString CTaskListModel::FlattenLineBreaks(const QString& text) {
  QString flat = text;
  flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return flat;
}

CProfStudioTaskList::CProfStudioTaskList(IMessageTarget* target, QWidget* parent)
    : QTableView(parent), m_target(target) {
  setObjectName(QStringLiteral("TaskList"));
  // The model must be attached before SetupColumns, since the header ignores widths for columns it
  // does not have yet.
  setModel(&m_model);
  SetupColumns();
  // Without tracking, move events arrive only while a button is held and the tooltip would not
  // follow the pointer.
  setMouseTracking(true);
}

CProfStudioTaskList::~CProfStudioTaskList() {
  Clear();
  setModel(nullptr);  // the model member goes before the view
}

CProfStudioThinFrame* CProfStudioTaskList::Create() { return new CProfStudioThinFrame(this); }

void CProfStudioTaskList::SetupColumns() {
  setShowGrid(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setWordWrap(false);
  setIconSize(QSize(16, 16));
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setMinimumSectionSize(16);  // the image column is narrower than the style's least
  setColumnWidth(0, 20);
  setColumnWidth(1, 70);
  setColumnWidth(2, 700);
}

void CProfStudioTaskList::Clear() {
  m_toolTip.Hide();
  m_model.Clear();
}

// Finds the row and column under a viewport point, or returns -1 and leaves the outputs untouched.
// Only rows from the first visible one down are examined.
int CProfStudioTaskList::HitTestCell(const QPoint& point, QRect* cell, int* column) const {
  const int rows = m_model.rowCount();
  if (rows == 0) return -1;
  const int top = std::max(rowAt(0), 0);
  const int perPage = viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1);
  // One row more than a page is included, to cover a partly visible last row: 200 pixels at 20 per
  // row gives top to top + 10, capped at the last row.
  const int last = std::min(top + perPage, rows - 1);
  for (int row = top; row <= last; ++row) {
    const int rowTop = rowViewportPosition(row);
    const int rowBottom = rowTop + rowHeight(row);
    if (point.y() < rowTop || point.y() >= rowBottom) continue;
    // Column edges shift with horizontal scrolling. Scrolled by 30 with widths 20 and 70, the
    // first column spans -30 to -10 and the second -10 to 60; an x exactly on a shared edge goes
    // to the left column, tested first.
    int left = -horizontalOffset();
    for (int col = 0; col < kColumnCount; ++col) {
      const int right = left + columnWidth(col);
      if (point.x() >= left && point.x() <= right) {
        const QRect rowRect = visualRect(m_model.index(row, col));
        if (cell) *cell = QRect(QPoint(left, rowRect.top()), QPoint(std::min(right, viewport()->width()), rowRect.bottom()));
        if (column) *column = col;
        return row;
      }
      left = right;
    }
  }
  return -1;
}

// Reports the topmost selected row, so with rows 7 and 3 selected it is 3. With nothing selected
// the target still gets WM_GOTO_MESSAGE_LOCATION, carrying null, and must accept that.
// WM_SHOW_CONFLICT follows only for a message with conflict info.
void CProfStudioTaskList::OnClick() {
  if (!m_target) return;
  GPMessage* message = nullptr;
  const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
  int first = -1;
  for (const QModelIndex& index : selected)
    if (first < 0 || index.row() < first) first = index.row();
  if (first >= 0) message = m_model.GetMessage(first);
  m_target->SendMessage(WM_GOTO_MESSAGE_LOCATION, 0, reinterpret_cast<LPARAM>(message));
  if (message && message->GetConflictInfo())
    m_target->SendMessage(WM_SHOW_CONFLICT, 0, reinterpret_cast<LPARAM>(message->GetConflictInfo()));
}

void CProfStudioTaskList::OnMouseMove(const QPoint& point) {
  // A repeated event at the same spot returns before Hide, so the tooltip does not flicker under a
  // resting pointer.
  if (point == m_lastMouse) return;
  m_toolTip.Hide();
  QRect cell;
  int column = -1;
  const int row = HitTestCell(point, &cell, &column);
  const GPMessage* message = row >= 0 ? m_model.GetMessage(row) : nullptr;
  if (!message) return;
  m_toolTip.SetText(MessageText(*message));
  m_lastMouse = point;
  // The rectangle handed over spans the full viewport width at the height of the hit row, in
  // global coordinates. With the initial column widths the last argument is 20 + 70 + 10 = 100.
  const QRect client = viewport()->rect();
  const QPoint topLeft = viewport()->mapToGlobal(QPoint(client.left(), cell.top()));
  const QPoint bottomRight = viewport()->mapToGlobal(QPoint(client.right(), cell.bottom()));
  m_toolTip.ShowAt(this, QRect(topLeft, bottomRight), columnWidth(0) + columnWidth(1) + 10);
}

bool CProfStudioTaskList::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: OnMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint()); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Leave: m_toolTip.Hide(); break;
    default: break;
  }
  // The base class still gets each event, including those that hide the tooltip; selection and
  // scrolling depend on it.
  return QTableView::viewportEvent(event);
}

void CProfStudioTaskList::mouseReleaseEvent(QMouseEvent* event) {
  // The base class runs first because it can still change the selection on release, and OnClick
  // reads the selection.
  QTableView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) OnClick();
}

}  // namespace tarvolex::ide
