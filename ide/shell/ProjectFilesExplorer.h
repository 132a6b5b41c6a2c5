// CProjectFilesExplorer: the "Project Files" panel, the open project as a tree of one root
// "Project" and a node per project file whose image tells the file's role.
//
// The explorer never changes the project: its commands post window messages to the main
// window (WM_SET_GRAMMAR_FILE, WM_SET_TEST_FILE, WM_OPEN_PROJECT_FILE,
// WM_DELETE_PROJECT_FILES), and the main frame, after asking the project controller,
// updates the tree through the node operations. Each file node holds its ITextFile*
// (not owned); the main frame empties the tree before the project lets go of its files.
#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>
#include <cstdint>
#include <map>

class QAction;
class QMenu;
class QToolBar;
class QTreeWidgetItem;

namespace tarvolex::ide {

class CTreeCtrlMSel;
class IMessageTarget;
class ITextFile;

inline constexpr int ID_PROJECT_REMOVE_FILE = 3591;
inline constexpr int ID_PROJECT_SORT_ALPHABETICALLY = 3592;
inline constexpr int ID_PROJECT_UNSORTED = 3593;
inline constexpr int IDR_PROJECT_FILES_MENU = 3037;
inline constexpr int IDD_PROJECT_FILES = 144;

class CProjectFilesExplorer : public QWidget {
 public:
  // Image-list indices (bitmap 140) of the nodes.
  static constexpr int kRootImage = 15;
  static constexpr int kGrammarImage = 84;
  static constexpr int kActiveTestImage = 17;
  static constexpr int kFileImage = 85;

  // Commands post to the target (none: nothing is posted).
  explicit CProjectFilesExplorer(IMessageTarget* target = nullptr, QWidget* parent = nullptr);
  ~CProjectFilesExplorer() override;

  void SetMessageTarget(IMessageTarget* target) { m_target = target; }

  // The tab icon of a file kind (1 grammar, 2 other file, 3 active test file, 4 automaton
  // diagram); a null icon for any other kind.
  QIcon GetFileKindIcon(int kind) const;
  // The node image of a file type: 1 -> 84, 3 -> 17, otherwise 85.
  static int NodeImageOfType(int type);

  // Appends the root "Project" to the top level.
  void InsertRootNode();
  // A child of the root named after the file (image 85, the file as item data); the root
  // is expanded. A null file, or a tree without a root, adds nothing.
  void AddFileNode(ITextFile* file);
  // These three do nothing when the file has no node.
  void RenameFileNode(ITextFile* file);
  void SetFileNodeKind(ITextFile* file, int type);
  void RemoveFileNode(ITextFile* file);
  // The child of the root that holds the file, or null.
  QTreeWidgetItem* FindFileNode(ITextFile* file) const;
  // The files of the last "Remove file" command (not owned).
  const QList<ITextFile*>& GetSelectedFiles() const { return m_selectedFiles; }
  // The main frame switches the commands off while a build or a parse runs.
  void SetCommandsEnabled(bool enabled);
  bool AreCommandsEnabled() const { return m_commandsEnabled; }

  // WM_PROJECT_TREE_CLEAR empties the tree; WM_PROJECT_TREE_RELOAD empties it and gives
  // it a new root.
  void DeleteAllItems();
  void ReloadTree();
  void ClearTree() { DeleteAllItems(); }

  // The node's file (null for the root or no node) and image index (-1 for no node).
  static ITextFile* FileOf(const QTreeWidgetItem* item);
  static int ImageOf(const QTreeWidgetItem* item);
  QTreeWidgetItem* GetRootNode() const;

  // The commands 3525, 3526, 3591, 3592 and 3593. A disabled command does nothing and
  // answers false.
  bool OnCommand(int id);
  bool IsCommandEnabled(int id) const;
  // Brings the toolbar's and the menu's actions up to the command states.
  void UpdateCommandStates();
  // The context menu (3037) with its states; the caller owns it.
  QMenu* CreateContextMenu(QWidget* parent);

  CTreeCtrlMSel* GetTree() const { return m_wndTree; }
  QToolBar* GetToolBar() const { return m_wndToolBar; }
  QAction* GetAction(int id) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void OnDoubleClick(QTreeWidgetItem* item);
  // The one selected node when it is a file node, else null.
  QTreeWidgetItem* SingleSelectedFileNode() const;
  // The selected count, taken as 0 when the root is among the selected nodes.
  int SelectedFileCount() const;
  void SortFileNodes(int id);
  void Post(unsigned message, std::uintptr_t wParam, ITextFile* file);
  static void SetNodeImage(QTreeWidgetItem* item, int image);

  QToolBar* m_wndToolBar = nullptr;
  CTreeCtrlMSel* m_wndTree = nullptr;
  QList<ITextFile*> m_selectedFiles;
  QIcon m_kindIcons[4];
  bool m_commandsEnabled = true;
  IMessageTarget* m_target;
  std::map<int, QAction*> m_actions;
};

}  // namespace tarvolex::ide
