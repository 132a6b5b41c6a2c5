/*
 * Shows the test files as a ticked list and carries two things through a run: the ticks, from the
 * item array into the rows and back by position, and the window's shape, from the registry and
 * back. OnInitDialog builds the rows once and restores the placement; the first show fits the
 * columns, as the list has no real width before it. Both ways of closing go through SaveState, but
 * only OK touches the items. After a tick changes, UpdateButtons decides which selection button
 * still has something to do.
 */
#include "ide/shell/FileListDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/base/RegOperations.h"
#include "ide/shell/BarLayout.h"
#include "ide/text/Prompt.h"
#include "ide/text/TextFile.h"

namespace tarvolex::ide {
namespace {

constexpr FileListColumnWidths kDefaultWidths{140, 300};

// Reads one "%d" at the position as scanf would: blanks, an optional sign, digits. A
// number outside int counts as unreadable.
std::optional<int> ScanNumber(QStringView text, qsizetype& at) {
  while (at < text.size() && text[at].isSpace()) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  const qsizetype digitsStart = at;
  std::int64_t value = 0;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
    value = value * 10 + (text[at++].unicode() - u'0');
    // The bound is one above the largest int so that the digits of the smallest, 2147483648, still
    // get through for a minus sign. Returning at once also keeps a long run of digits from
    // overflowing the 64-bit sum.
    if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (at == digitsStart) return std::nullopt;
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// The comma must follow the first number directly, while blanks before either number and text
// after the second are passed over: "120, 250x" gives 120 and 250, "120 ,250" gives nothing.
std::optional<FileListColumnWidths> ScanWidths(const QString& stored) {
  qsizetype at = 0;
  const std::optional<int> first = ScanNumber(stored, at);
  if (!first || at >= stored.size() || stored[at] != u',') return std::nullopt;
  ++at;
  const std::optional<int> second = ScanNumber(stored, at);
  if (!second) return std::nullopt;
  return FileListColumnWidths{*first, *second};
}

// The profile key, read without writing defaults back.
class ProfileKey : public CRegOperations {
 public:
  ProfileKey() : CRegOperations(platform::HKEY_CURRENT_USER, CFileListDlg::ProfileKeyPath().toStdU16String()) {}

  // A value of another registry type counts as absent, which leads the caller to the default
  // widths.
  std::optional<QString> Text(std::u16string_view name) const {
    std::optional<platform::RegistryValue> value = QueryValue(name);
    if (!value || value->type != platform::RegistryValueType::String) return std::nullopt;
    return QString::fromStdU16String(value->text);
  }
};

}  // namespace

FileListColumnWidths FitFileListColumnWidths(const QString& stored, int clientWidth) {
  FileListColumnWidths widths = ScanWidths(stored).value_or(kDefaultWidths);
  // The lower bound is applied last and so wins in a very narrow list: at a client width of 20 the
  // column is 20 wide, not 13. At 400, a stored "600,100" gives 393 and 100, and "100,50" gives
  // 100 and 300.
  widths.first = std::max(std::min(widths.first, clientWidth - 7), 20);
  widths.second = std::max(widths.second, 7);
  // Summed in 64 bits: stored numbers may be anything.
  if (std::int64_t{widths.first} + widths.second < clientWidth) widths.second = clientWidth - widths.first;
  return widths;
}

// The file must not be null, as it is read here. Its batch flag is taken once; later ticks go to
// m_ticked only.
CFileListCtrlItem::CFileListCtrlItem(ITextFile* file)
    : m_name(file->GetFileName()), m_fullPath(file->GetPath()), m_ticked(file->BatchFlag() ? 1 : 0), m_file(file) {}

CFileListDlg::CFileListDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FileListDlg"));
  setWindowTitle(QStringLiteral("Batch Parsing"));
  setWindowIcon(QIcon(QStringLiteral(":/tarvo/Tarvo.png")));
  setSizeGripEnabled(true);
  resize(460, 300);

  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("FileList"));
  m_list->setRootIsDecorated(false);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setAllColumnsShowFocus(true);
  m_list->setHeaderLabels({QStringLiteral("Test File"), QStringLiteral("Full Path")});
  // Otherwise the header would size the last column itself and undo the second width set in
  // ApplyColumnWidths.
  m_list->header()->setStretchLastSection(false);
  m_list->header()->setSectionsMovable(false);
  m_list->header()->setMinimumSectionSize(7);  // the narrowest width the rule gives

  m_selectAll = new QPushButton(QStringLiteral("Select All"), this);
  m_unselectAll = new QPushButton(QStringLiteral("UnSelect All"), this);
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_ok->setDefault(true);

  // The list stretches; the selection buttons keep to the bottom left, OK and Cancel to
  // the bottom right.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_selectAll);
  buttons->addWidget(m_unselectAll);
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);

  connect(m_selectAll, &QPushButton::clicked, this, [this] { OnSelectAll(); });
  connect(m_unselectAll, &QPushButton::clicked, this, [this] { OnUnSelectAll(); });
  connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(m_list, &QTreeWidget::itemChanged, this, [this] { UpdateButtons(); });
}

QString CFileListDlg::ProfileKeyPath() {
  return QStringLiteral("Software\\%1\\%2\\Advanced Controls").arg(kRegistryKeyName, kProfileName);
}

int CFileListDlg::DoModal() {
  OnInitDialog();
  return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CFileListDlg::OnInitDialog() {
  if (m_initialised) return;
  m_initialised = true;
  const ProfileKey key;
  if (std::optional<std::vector<std::uint8_t>> placement = key.ReadBinaryBlock(kPlacementEntry))
    restoreGeometry(QByteArray(reinterpret_cast<const char*>(placement->data()), static_cast<qsizetype>(placement->size())));
  // Each setCheckState could otherwise emit itemChanged and make UpdateButtons walk the list again
  // for every row; one call after the loop does instead.
  const QSignalBlocker quiet(m_list);
  for (const CFileListCtrlItem& item : m_items) {
    auto* row = new QTreeWidgetItem(m_list, {item.m_name, item.m_fullPath});
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(0, item.m_ticked ? Qt::Checked : Qt::Unchecked);
  }
  UpdateButtons();
}

void CFileListDlg::showEvent(QShowEvent* event) {
  OnInitDialog();
  QDialog::showEvent(event);
  if (!m_widthsApplied) {
    m_widthsApplied = true;
    ApplyColumnWidths();
  }
}

void CFileListDlg::ApplyColumnWidths() {
  // Gives the children their sizes now, so that the viewport width below is that of the laid-out
  // list.
  if (QLayout* own = layout()) own->activate();
  const ProfileKey key;
  const FileListColumnWidths widths =
      FitFileListColumnWidths(key.Text(kWidthsEntry).value_or(QString()), m_list->viewport()->width());
  m_list->header()->resizeSection(0, widths.first);
  m_list->header()->resizeSection(1, widths.second);
}

void CFileListDlg::SetAllChecks(bool ticked) {
  for (int index = 0; index < m_list->topLevelItemCount(); ++index)
    m_list->topLevelItem(index)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
  UpdateButtons();
}

void CFileListDlg::OnSelectAll() { SetAllChecks(true); }
void CFileListDlg::OnUnSelectAll() { SetAllChecks(false); }

// One walk finds whether some row is ticked and whether some row is clear. An empty list has
// neither and disables both buttons; a mixed one enables both.
void CFileListDlg::UpdateButtons() {
  bool anyTicked = false;
  bool anyClear = false;
  for (int index = 0; index < m_list->topLevelItemCount(); ++index)
    (m_list->topLevelItem(index)->checkState(0) == Qt::Checked ? anyTicked : anyClear) = true;
  m_unselectAll->setEnabled(anyTicked);
  m_selectAll->setEnabled(anyClear);
}

// Row and item share an index because the rows were added in array order and are not sorted; the
// second bound covers an array that has since become shorter.
void CFileListDlg::OnOK() {
  for (int index = 0; index < m_list->topLevelItemCount() && index < static_cast<int>(m_items.size()); ++index)
    m_items[static_cast<size_t>(index)].m_ticked = m_list->topLevelItem(index)->checkState(0) == Qt::Checked ? 1 : 0;
  // accept() does not pass through reject(), so the state is saved here as well.
  SaveState();
  accept();
}

void CFileListDlg::OnCancel() { reject(); }

// Escape and the window's close button come here too.
void CFileListDlg::reject() {
  SaveState();
  QDialog::reject();
}

void CFileListDlg::SaveState() {
  ProfileKey key;
  const QByteArray placement = saveGeometry();
  key.WriteBinaryBlock(kPlacementEntry, std::vector<std::uint8_t>(placement.begin(), placement.end()));
  // The same "first,second" form that ScanWidths reads back, such as "140,360".
  const QString widths =
      QStringLiteral("%1,%2").arg(m_list->header()->sectionSize(0)).arg(m_list->header()->sectionSize(1));
  key.WriteString(kWidthsEntry, widths.toStdU16String());
}

}  // namespace tarvolex::ide
