/*
 * Shows the project as a root with one child per file and turns user actions into messages for the
 * target. Toolbar, context menu and direct calls all go through OnCommand, which applies the same
 * IsCommandEnabled test that sets the enabled state of the actions. Selection changes and most
 * changes to the tree end in UpdateCommandStates, so the toolbar follows the tree. Except for
 * sorting, which is done here, a command only posts a message, and the nodes change when the owner
 * calls the node operations. Those operations need a root, so InsertRootNode comes before the
 * first AddFileNode.
 */
#include "ide/shell/ProjectFilesExplorer.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "ide/shell/CommandIds.h"
#include "ide/shell/Resources.h"
#include "ide/shell/ThinFrame.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/widgets/TreeCtrlMSel.h"

namespace tarvolex::ide {
namespace {

// The item data roles of a node: its file pointer, the index of its image and the key it sorts by.
// They start at Qt::UserRole, which keeps them clear of the roles Qt uses itself.
constexpr int kFileRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSortKeyRole = Qt::UserRole + 2;

// A file node orders by the key the sort command stored in it last: the file name (exact
// UTF-16 code-unit order, capitals first) or the serial number.
class FileNode : public QTreeWidgetItem {
 public:
  // The type of this node's key picks the comparison, so all siblings must hold the same type when
  // a sort starts. Serial numbers compare as integers, which puts 2 before 10; as text "10" would
  // come first.
  bool operator<(const QTreeWidgetItem& other) const override {
    const QVariant mine = data(0, kSortKeyRole);
    const QVariant theirs = other.data(0, kSortKeyRole);
    if (mine.typeId() == QMetaType::QString) return mine.toString() < theirs.toString();
    return mine.toInt() < theirs.toInt();
  }
};

// Pairs a command id with its text. In kMenuItems an id of 0 stands for a separator and its null
// text is not read.
struct CommandText {
  int id;
  const char* text;
};

// Texts of the toolbar's tooltips and of the context menu.
constexpr CommandText kToolTips[] = {
    {ID_PROJECT_UNSORTED, "Unsorted"},
    {ID_PROJECT_SORT_ALPHABETICALLY, "Sort alphabetically"},
    {ID_SELECT_GRAMMAR_FILE, "Select Grammar file"},
    {ID_SELECT_ACTIVE_TEST_FILE, "Select Active test file"},
    {ID_PROJECT_REMOVE_FILE, "Remove file from project"},
};
constexpr CommandText kMenuItems[] = {
    {ID_SELECT_ACTIVE_TEST_FILE, "Select Active test file"},
    {ID_SELECT_GRAMMAR_FILE, "Select Grammar file"},
    {0, nullptr},
    {ID_PROJECT_REMOVE_FILE, "Remove file"},
};

}  // namespace

CProjectFilesExplorer::CProjectFilesExplorer(IMessageTarget* target, QWidget* parent)
    : QWidget(parent), m_target(target) {
  setObjectName(QStringLiteral("ProjectFilesExplorer"));
  m_kindIcons[0] = IconStripImage(84);
  m_kindIcons[1] = IconStripImage(85);
  m_kindIcons[2] = IconStripImage(86);
  m_kindIcons[3] = IconStripImage(2);

  m_wndToolBar = new QToolBar(this);
  m_wndToolBar->setObjectName(QStringLiteral("ProjectFilesToolBar"));
  m_wndToolBar->setIconSize(QSize(16, 16));
  m_wndToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Each action is kept in m_actions under its id, and the at() calls below throw for an id that
  // kToolTips lacks. The id is captured by value, so the handler does not depend on the loop
  // variable.
  for (const CommandText& command : kToolTips) {
    auto* action = new QAction(QString::fromLatin1(command.text), this);
    action->setToolTip(action->text());
    connect(action, &QAction::triggered, this, [this, id = command.id] { OnCommand(id); });
    m_actions[command.id] = action;
  }
  m_actions.at(ID_PROJECT_UNSORTED)->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  m_actions.at(ID_PROJECT_SORT_ALPHABETICALLY)->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  m_actions.at(ID_SELECT_GRAMMAR_FILE)->setIcon(IconStripImage(kGrammarImage));
  m_actions.at(ID_SELECT_ACTIVE_TEST_FILE)->setIcon(IconStripImage(kActiveTestImage));
  m_wndToolBar->addAction(m_actions.at(ID_PROJECT_UNSORTED));
  m_wndToolBar->addAction(m_actions.at(ID_PROJECT_SORT_ALPHABETICALLY));
  m_wndToolBar->addSeparator();
  m_wndToolBar->addAction(m_actions.at(ID_SELECT_GRAMMAR_FILE));
  m_wndToolBar->addAction(m_actions.at(ID_SELECT_ACTIVE_TEST_FILE));
  m_wndToolBar->addSeparator();

  m_wndTree = new CTreeCtrlMSel(this);
  m_wndTree->setObjectName(QStringLiteral("ProjectFilesTree"));
  m_wndTree->setHeaderHidden(true);
  m_wndTree->setColumnCount(1);
  m_wndTree->setRootIsDecorated(true);
  m_wndTree->setUniformRowHeights(false);
  m_wndTree->setIconSize(QSize(16, 16));
  m_wndTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* frame = new CProfStudioThinFrame(m_wndTree);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_wndToolBar);
  layout->addWidget(frame, 1);
  // Focus given to the panel goes on to the tree, so the keyboard works on the nodes at once.
  setFocusProxy(m_wndTree);

  connect(m_wndTree, &QTreeWidget::itemSelectionChanged, this, &CProjectFilesExplorer::UpdateCommandStates);
  connect(m_wndTree, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int /*column*/) { OnDoubleClick(item); });
  // This first pass needs both the tree and the actions. The tree has no root yet, so every action
  // starts disabled.
  UpdateCommandStates();
}

CProjectFilesExplorer::~CProjectFilesExplorer() = default;

QIcon CProjectFilesExplorer::GetFileKindIcon(int kind) const {
  // Kinds count from 1 and the array from 0: kind 1 reads m_kindIcons[0] (image 84), kind 4 reads
  // m_kindIcons[3] (image 2), and 0 or 5 gives a null icon.
  return kind >= 1 && kind <= 4 ? m_kindIcons[kind - 1] : QIcon();
}

int CProjectFilesExplorer::NodeImageOfType(int type) {
  switch (type) {
    case kTextFileGrammar: return kGrammarImage;
    case kTextFileActiveTest: return kActiveTestImage;
    default: return kFileImage;
  }
}

// The index is stored beside the icon because a QIcon cannot tell which strip image it came from;
// ImageOf reads it back.
void CProjectFilesExplorer::SetNodeImage(QTreeWidgetItem* item, int image) {
  item->setData(0, kImageRole, image);
  item->setIcon(0, IconStripImage(image));
}

ITextFile* CProjectFilesExplorer::FileOf(const QTreeWidgetItem* item) {
  // The pointer travels through the item data as an integer. The root has no such data, so its
  // value is 0 and the result is null.
  return item ? reinterpret_cast<ITextFile*>(item->data(0, kFileRole).value<quintptr>()) : nullptr;
}

int CProjectFilesExplorer::ImageOf(const QTreeWidgetItem* item) {
  return item ? item->data(0, kImageRole).toInt() : -1;
}

// The root is the first top-level item; an empty tree gives null, which callers use as the sign
// that no project is shown.
QTreeWidgetItem* CProjectFilesExplorer::GetRootNode() const { return m_wndTree->topLevelItem(0); }

void CProjectFilesExplorer::InsertRootNode() {
  auto* root = new QTreeWidgetItem(QStringList{QStringLiteral("Project")});
  SetNodeImage(root, kRootImage);
  m_wndTree->addTopLevelItem(root);
  UpdateCommandStates();
}

// The node is appended without a sort key, so after an earlier sort it stays last until the next
// sort command gives every file node a fresh key. It starts with the plain file image; a grammar
// or test role needs a later SetFileNodeKind.
void CProjectFilesExplorer::AddFileNode(ITextFile* file) {
  QTreeWidgetItem* root = GetRootNode();
  if (!file || !root) return;
  auto* node = new FileNode;
  node->setText(0, file->GetFileName());
  node->setData(0, kFileRole, QVariant::fromValue(reinterpret_cast<quintptr>(file)));
  SetNodeImage(node, kFileImage);
  root->addChild(node);
  root->setExpanded(true);
  m_wndTree->viewport()->update();
}

void CProjectFilesExplorer::RenameFileNode(ITextFile* file) {
  if (QTreeWidgetItem* node = FindFileNode(file)) {
    node->setText(0, file->GetFileName());
    m_wndTree->viewport()->update();
  }
}

// Only this file's node changes. When a role moves from one file to another, the former holder
// needs a call of its own.
void CProjectFilesExplorer::SetFileNodeKind(ITextFile* file, int type) {
  if (QTreeWidgetItem* node = FindFileNode(file)) SetNodeImage(node, NodeImageOfType(type));
}

void CProjectFilesExplorer::RemoveFileNode(ITextFile* file) {
  // Deleting an item also takes it out of the tree, and deleting null does nothing.
  // m_selectedFiles is not touched, so a caller may remove nodes while it walks GetSelectedFiles.
  delete FindFileNode(file);
  UpdateCommandStates();
}

QTreeWidgetItem* CProjectFilesExplorer::FindFileNode(ITextFile* file) const {
  QTreeWidgetItem* root = GetRootNode();
  if (!root || !file) return nullptr;
  for (int i = 0; i < root->childCount(); ++i) {
    if (FileOf(root->child(i)) == file) return root->child(i);
  }
  return nullptr;
}

// The switch governs the two role commands and the removal. Sorting ignores it, since it only
// reorders the nodes and posts nothing.
void CProjectFilesExplorer::SetCommandsEnabled(bool enabled) {
  m_commandsEnabled = enabled;
  UpdateCommandStates();
}

void CProjectFilesExplorer::DeleteAllItems() {
  m_selectedFiles.clear();  // the files may go with the nodes
  m_wndTree->clear();
  UpdateCommandStates();
}

void CProjectFilesExplorer::ReloadTree() {
  // The old root has to go first: InsertRootNode appends, and GetRootNode would go on returning
  // the old item at index 0.
  DeleteAllItems();
  InsertRootNode();
}

int CProjectFilesExplorer::SelectedFileCount() const {
  QTreeWidgetItem* root = GetRootNode();
  int count = 0;
  for (QTreeWidgetItem* item = m_wndTree->GetFirstSelectedItem(); item; item = m_wndTree->GetNextSelectedItem(item)) {
    // One selected root cancels the whole count: the root with two files gives 0, not 2, so the
    // role and remove commands are disabled for such a mixed selection.
    if (item == root) return 0;
    ++count;
  }
  return count;
}

QTreeWidgetItem* CProjectFilesExplorer::SingleSelectedFileNode() const {
  return SelectedFileCount() == 1 ? m_wndTree->GetFirstSelectedItem() : nullptr;
}

bool CProjectFilesExplorer::IsCommandEnabled(int id) const {
  switch (id) {
    case ID_SELECT_GRAMMAR_FILE:
    case ID_SELECT_ACTIVE_TEST_FILE: return m_commandsEnabled && SelectedFileCount() == 1;
    case ID_PROJECT_REMOVE_FILE: return m_commandsEnabled && SelectedFileCount() > 0;
    case ID_PROJECT_SORT_ALPHABETICALLY:
    case ID_PROJECT_UNSORTED: return GetRootNode() != nullptr;
    default: return false;
  }
}

// Note "Selected, not focused": the role commands act on the one selected node, the node
// their state looked at. The caret may sit on another node (a Ctrl+click that deselects
// moves it there), and taking the caret would give the role to a file the user did not
// pick, or to nothing when it sits on the root.
bool CProjectFilesExplorer::OnCommand(int id) {
  // The test is repeated here because OnCommand can be called without going through a disabled
  // action. It also guarantees the single selected node used by the role commands and the root
  // used by SortFileNodes.
  if (!IsCommandEnabled(id)) return false;
  switch (id) {
    case ID_SELECT_GRAMMAR_FILE:
      Post(WM_SET_GRAMMAR_FILE, kTextFileGrammar, FileOf(SingleSelectedFileNode()));
      return true;
    case ID_SELECT_ACTIVE_TEST_FILE:
      Post(WM_SET_TEST_FILE, kTextFileActiveTest, FileOf(SingleSelectedFileNode()));
      return true;
    case ID_PROJECT_REMOVE_FILE: {
      // The message has no room for several files, so the list is filled before the post and the
      // receiver fetches it through GetSelectedFiles. Each remove command replaces the previous
      // list.
      m_selectedFiles.clear();
      QTreeWidgetItem* root = GetRootNode();
      for (QTreeWidgetItem* item = m_wndTree->GetFirstSelectedItem(); item;
           item = m_wndTree->GetNextSelectedItem(item)) {
        if (item != root && FileOf(item)) m_selectedFiles.append(FileOf(item));
      }
      if (!m_selectedFiles.isEmpty()) Post(WM_DELETE_PROJECT_FILES, 0, nullptr);
      return true;
    }
    case ID_PROJECT_SORT_ALPHABETICALLY:
    case ID_PROJECT_UNSORTED:
      SortFileNodes(id);
      return true;
    default:
      return false;
  }
}

// Needs a root, which IsCommandEnabled has checked. Every file node gets its key before
// sortChildren runs, because names and numbers left side by side from different commands would not
// compare sensibly.
void CProjectFilesExplorer::SortFileNodes(int id) {
  QTreeWidgetItem* root = GetRootNode();
  for (int i = 0; i < root->childCount(); ++i) {
    QTreeWidgetItem* node = root->child(i);
    const ITextFile* file = FileOf(node);
    if (!file) continue;
    if (id == ID_PROJECT_SORT_ALPHABETICALLY)
      node->setData(0, kSortKeyRole, file->GetFileName());
    else
      node->setData(0, kSortKeyRole, file->GetSerialNumber());
  }
  // The model keeps the selection and the caret on their nodes while it moves them.
  root->sortChildren(0, Qt::AscendingOrder);
}

void CProjectFilesExplorer::UpdateCommandStates() {
  for (const auto& [id, action] : m_actions) action->setEnabled(IsCommandEnabled(id));
}

QAction* CProjectFilesExplorer::GetAction(int id) const {
  const auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

// Builds new actions for each menu instead of sharing those in m_actions. Their states are read
// once, here, but OnCommand tests again when an item is triggered.
QMenu* CProjectFilesExplorer::CreateContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("ProjectFilesMenu%1").arg(IDR_PROJECT_FILES_MENU));
  for (const CommandText& item : kMenuItems) {
    if (item.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromLatin1(item.text));
    action->setData(item.id);
    action->setEnabled(IsCommandEnabled(item.id));
    connect(action, &QAction::triggered, this, [this, id = item.id] { OnCommand(id); });
  }
  return menu;
}

void CProjectFilesExplorer::OnDoubleClick(QTreeWidgetItem* item) {
  if (!item) return;
  // NoUpdate moves the caret to the item and leaves the selection as it is. The message is also
  // posted for the root, with a null file.
  if (m_wndTree->currentItem() != item) m_wndTree->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  Post(WM_OPEN_PROJECT_FILE, 0, FileOf(item));
}

// The file goes as a bare pointer in the last parameter, so it must still exist when the receiver
// uses it.
void CProjectFilesExplorer::Post(unsigned message, std::uintptr_t wParam, ITextFile* file) {
  if (m_target) m_target->PostMessage(message, wParam, reinterpret_cast<LPARAM>(file));
}

void CProjectFilesExplorer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Each time the panel is shown it scrolls back to the root, whatever position it had before.
  if (QTreeWidgetItem* root = GetRootNode()) m_wndTree->scrollToItem(root, QAbstractItemView::PositionAtTop);
}

void CProjectFilesExplorer::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu(this);
  // exec returns once the menu has closed, and a chosen command has run by then, so the menu can
  // be deleted right after it.
  menu->exec(event->globalPos());
  delete menu;
  event->accept();
}

}  // namespace tarvolex::ide
