// CParserStackCtrl: the "Parser Stack" panel, the parse trees of the test parser with
// the current parse stack under the last root. Child items are inserted when their
// parent is expanded, so a tree of any size shows at once.
#pragma once

#include <QString>

#include "ide/text/widgets/TreeCtrlExt.h"

namespace tarvolex {
class GParser;
class ParserTreeNode;
class ParserRootNode;
}  // namespace tarvolex

namespace tarvolex::ide {

class IMessageTarget;

inline constexpr int ID_PARSER_STACK_EXPAND_ALL = 3602;
inline constexpr int ID_PARSER_STACK_COLLAPSE_ALL = 3603;
inline constexpr int ID_PARSER_STACK_EXPAND_SELECTED = 3604;
inline constexpr int ID_PARSER_STACK_COLLAPSE_SELECTED = 3605;
inline constexpr int IDR_PARSER_STACK_MENU = 3038;

class CParserStackCtrl : public CTreeCtrlExt {
 public:
  // Selections send WM_GOTO_ITEM_LOCATION to the target (none: nothing is sent).
  explicit CParserStackCtrl(IMessageTarget* target = nullptr, QWidget* parent = nullptr);
  ~CParserStackCtrl() override;

  void SetMessageTarget(IMessageTarget* target) { m_target = target; }
  void SetParser(GParser* parser);
  GParser* GetParser() const { return m_parser; }

  // Shows the tree of the test parser (its first root, or null for none) after a stop
  // or end: the last root gets the end code as its icon type.
  void ShowParseTree(ParserTreeNode* top, int endCode, bool expand);
  // Keeps the items that still show the chain's nodes, replaces the rest; the last item
  // kept or inserted.
  QTreeWidgetItem* SyncLevel(ParserTreeNode* chain, QTreeWidgetItem* firstExisting, QTreeWidgetItem* parent);
  // Empties the tree without location jumps.
  void DeleteAllItems();
  bool HasRootItem() const { return topLevelItemCount() > 0; }

  // While the test parser executes its tree must not be read: expanding, jumps and the
  // commands do nothing until the next ShowParseTree.
  void SetParserExecuting(bool executing);
  bool IsParserExecuting() const { return m_executing; }

  // The item's text and its kind: 0 none, 1 token, 2 production, a root's icon type.
  QString GetNodeText(ParserTreeNode* node, QTreeWidgetItem* item, int* kind) const;
  static int ImageOfKind(int kind);
  static ParserTreeNode* NodeOf(const QTreeWidgetItem* item);
  static QTreeWidgetItem* TopLevelAncestor(QTreeWidgetItem* item);

  // Sends the location of the item's node; errors end the jump silently.
  void GotoNodeLocation(QTreeWidgetItem* item);
  void ExpandBranch(QTreeWidgetItem* item, bool expand);

  // The commands 3602-3605 and their states (the state pass selects the first item when
  // nothing is selected).
  bool OnCommand(int id);
  bool IsCommandEnabled(int id);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QTreeWidgetItem* InsertNode(ParserTreeNode* node, QTreeWidgetItem* parent);
  void SetItemImage(QTreeWidgetItem* item, int kind);
  void AddPlaceholder(QTreeWidgetItem* item);
  void OnItemExpanded(QTreeWidgetItem* item);
  void OnCurrentChanged(QTreeWidgetItem* current);
  bool AnyTopLevelHasChildren() const;
  void ShowItem(QTreeWidgetItem* item);

  GParser* m_parser = nullptr;
  IMessageTarget* m_target;
  bool m_deleting = false;
  bool m_missedJump = false;  // the selection moved while jumps were silenced
  bool m_executing = false;
  bool m_clickJump = false;
};

}  // namespace tarvolex::ide
