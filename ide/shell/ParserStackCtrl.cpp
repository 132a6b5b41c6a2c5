/*
 * Shows the parser's stack of tree nodes and asks its target to go to the place of the current
 * node. ShowParseTree records how the parse ended, and SyncLevel then reuses the items that still
 * match and replaces the rest. Children are filled in lazily: AddPlaceholder inserts a first child
 * and OnItemExpanded adds its siblings. m_deleting holds jumps back while the items change, and
 * m_missedJump records that one was due. While m_executing is set, neither OnItemExpanded nor
 * GotoNodeLocation does anything.
 */
#include "ide/shell/ParserStackCtrl.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <exception>

#include "engine/front/CItemRef.h"
#include "engine/front/GParser.h"
#include "engine/front/ParserTree.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/model/Production.h"
#include "engine/grammar/model/TokenDeclaration.h"
#include "ide/shell/Resources.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {
namespace {

constexpr int kNodeRole = Qt::UserRole;
constexpr int kMaxTokenText = 250;

// Jumps are silenced while the tree is rebuilt or emptied.
class SilenceJumps {
 public:
  // Keeps the former value, because the guards nest: ShowParseTree holds one while SyncLevel opens
  // its own, and the inner one must put back true, not false.
  explicit SilenceJumps(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~SilenceJumps() { flag_ = old_; }
  SilenceJumps(const SilenceJumps&) = delete;
  SilenceJumps& operator=(const SilenceJumps&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

CParserStackCtrl::CParserStackCtrl(IMessageTarget* target, QWidget* parent) : CTreeCtrlExt(parent), m_target(target) {
  setObjectName(QStringLiteral("ParserStackTree"));
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setIconSize(QSize(16, 16));
  setContextMenuPolicy(Qt::DefaultContextMenu);
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnItemExpanded(item); });
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem* /*previous*/) { OnCurrentChanged(current); });
}

CParserStackCtrl::~CParserStackCtrl() {
  m_deleting = true;  // Qt's own teardown must not jump
  disconnect(this, nullptr, this, nullptr);
}

void CParserStackCtrl::SetParser(GParser* parser) { m_parser = parser; }

void CParserStackCtrl::SetParserExecuting(bool executing) {
  m_executing = executing;
  setEnabled(!executing);
}

// Items carry the node's bare address and own nothing, so the nodes must stay alive for as long as
// their items are read.
ParserTreeNode* CParserStackCtrl::NodeOf(const QTreeWidgetItem* item) {
  return item ? reinterpret_cast<ParserTreeNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* CParserStackCtrl::TopLevelAncestor(QTreeWidgetItem* item) {
  while (item && item->parent()) item = item->parent();
  return item;
}

// One table serves a root's icon type, tokens (1) and productions (2). A root with end code 3 gets
// image 1; a code outside 0 to 4 gets 18.
int CParserStackCtrl::ImageOfKind(int kind) {
  switch (kind) {
    case 0: return 17;
    case 1: return 8;
    case 2: return 3;
    case 3: return 1;
    case 4: return 72;
    default: return 18;
  }
}

// The root test comes first, then token, then production. The kind is reported even when the text
// stays empty, so such an item still gets its icon.
QString CParserStackCtrl::GetNodeText(ParserTreeNode* node, QTreeWidgetItem* item, int* kind) const {
  int nodeKind = 0;
  QString text;
  if (auto* root = dynamic_cast<ParserRootNode*>(node)) {
    nodeKind = root->IconType();
    text = QString::fromStdU16String(root->GetName());
  } else if (node && node->token >= 0) {
    nodeKind = 1;
    const auto* root = dynamic_cast<ParserRootNode*>(NodeOf(TopLevelAncestor(item)));
    // The text is cut from the root's source text, and a range that does not fit yields an empty
    // string. A token of 300 characters shows 250 and "..."; one of exactly 250 shows no dots.
    const int count = std::min(node->length, kMaxTokenText);
    if (root && node->offset >= 0 && count >= 0 && node->offset + count <= root->GetTextLength()) {
      text = QString::fromUtf16(root->GetText() + node->offset, count);
      if (node->length > kMaxTokenText) text += QStringLiteral("...");
    }
  } else if (node && node->production >= 0) {
    nodeKind = 2;
    if (m_parser) {
      const auto& images = m_parser->GetGrammar().GetRuleProductionImages();
      if (static_cast<std::size_t>(node->production) < images.size())
        text = QString::fromStdU16String(images[static_cast<std::size_t>(node->production)]);
    }
  }
  if (kind) *kind = nodeKind;
  return text;
}

void CParserStackCtrl::SetItemImage(QTreeWidgetItem* item, int kind) { item->setIcon(0, IconStripImage(ImageOfKind(kind))); }

QTreeWidgetItem* CParserStackCtrl::InsertNode(ParserTreeNode* node, QTreeWidgetItem* parent) {
  auto* item = new QTreeWidgetItem;
  item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
  // The text of a token needs the item's top-level ancestor, so it goes in first.
  if (parent)
    parent->addChild(item);
  else
    addTopLevelItem(item);
  int kind = 0;
  item->setText(0, GetNodeText(node, item, &kind));
  SetItemImage(item, kind);
  return item;
}

// One real child is enough to make the item expandable. Its siblings wait for OnItemExpanded, and
// an item that already has children is left alone.
void CParserStackCtrl::AddPlaceholder(QTreeWidgetItem* item) {
  ParserTreeNode* node = NodeOf(item);
  if (item->childCount() == 0 && node && node->firstChild) InsertNode(node->firstChild, item);
}

// Brings one level in line with a sibling chain and returns the item of the chain's last node, or
// null for an empty chain. With items A B C and chain A B D E, the first two stay, C is deleted, D
// and E are inserted and E's item is returned.
QTreeWidgetItem* CParserStackCtrl::SyncLevel(ParserTreeNode* chain, QTreeWidgetItem* firstExisting,
                                             QTreeWidgetItem* parent) {
  QTreeWidgetItem* last = nullptr;
  {
    SilenceJumps silence(m_deleting);
    const int count = parent ? parent->childCount() : topLevelItemCount();
    auto at = [&](int i) { return parent ? parent->child(i) : topLevelItem(i); };
    int index = 0;
    if (firstExisting) {
      while (index < count && at(index) != firstExisting) ++index;
    } else {
      index = count;
    }
    for (; index < count && chain; ++index) {
      QTreeWidgetItem* item = at(index);
      ParserTreeNode* node = NodeOf(item);
      if (!node || !chain->Equals(node)) break;
      if (auto* root = dynamic_cast<ParserRootNode*>(node)) SetItemImage(item, root->IconType());
      last = item;
      chain = chain->nextSibling;
    }
    // The first mismatch and everything after it goes.
    for (int i = (parent ? parent->childCount() : topLevelItemCount()) - 1; i >= index; --i) delete at(i);
    for (; chain; chain = chain->nextSibling) last = InsertNode(chain, parent);
    // Every item whose node has children becomes expandable.
    QTreeWidgetItem* walked = topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
    QTreeWidgetItem* lastWalked = nullptr;
    // itemBelow steps through visible items only, so this walk skips the children of collapsed
    // items; those get their placeholder in OnItemExpanded. The last item visited is the lowest
    // visible one, which becomes current.
    for (; walked; walked = itemBelow(walked)) {
      AddPlaceholder(walked);
      lastWalked = walked;
    }
    if (lastWalked && currentItem() != lastWalked) {
      setCurrentItem(lastWalked);
      m_missedJump = true;
    }
  }
  // m_deleting has its former value again here. Under ShowParseTree that is still true, so the
  // jump is left to that method.
  if (m_missedJump && !m_deleting) {
    m_missedJump = false;
    GotoNodeLocation(currentItem());
  }
  return last;
}

void CParserStackCtrl::ShowParseTree(ParserTreeNode* top, int endCode, bool expand) {
  // Cleared before anything else, since a set flag would make the expansion and the final jump
  // below return early.
  m_executing = false;
  setEnabled(true);
  // The end code goes to the last root of the chain, and before the sync, because SyncLevel reads
  // IconType to choose the icons.
  if (auto* root = dynamic_cast<ParserRootNode*>(top)) {
    while (root->nextSibling) {
      auto* next = dynamic_cast<ParserRootNode*>(root->nextSibling);
      if (!next) break;
      root = next;
    }
    root->IconType() = endCode;
  }
  {
    // One jump at the end, for the item the stack ends with.
    SilenceJumps silence(m_deleting);
    QTreeWidgetItem* lastRoot = SyncLevel(top, topLevelItemCount() > 0 ? topLevelItem(0) : nullptr, nullptr);
    if (top && lastRoot) {
      // Expanding a collapsed root fires OnItemExpanded, which adds its missing children before
      // the next sync compares them with the node's chain.
      lastRoot->setExpanded(expand);
      SyncLevel(NodeOf(lastRoot)->firstChild, lastRoot->childCount() > 0 ? lastRoot->child(0) : nullptr, lastRoot);
    }
  }
  m_missedJump = false;
  if (QTreeWidgetItem* current = currentItem()) GotoNodeLocation(current);
}

void CParserStackCtrl::DeleteAllItems() {
  SilenceJumps silence(m_deleting);
  clear();
  m_missedJump = false;
}

// Each turn gives the last child its placeholder and appends the next sibling, which is last on
// the next turn. With three child nodes and only the first present, the second and third are added
// and the loop then ends.
void CParserStackCtrl::OnItemExpanded(QTreeWidgetItem* item) {
  if (m_executing || !item) return;
  for (;;) {
    const int count = item->childCount();
    if (count == 0) return;
    QTreeWidgetItem* lastChild = item->child(count - 1);
    AddPlaceholder(lastChild);
    ParserTreeNode* node = NodeOf(lastChild);
    if (!node || !node->nextSibling) return;
    InsertNode(node->nextSibling, item);
  }
}

void CParserStackCtrl::OnCurrentChanged(QTreeWidgetItem* current) {
  if (m_deleting) {
    m_missedJump = true;
    return;
  }
  if (current) GotoNodeLocation(current);
}

void CParserStackCtrl::GotoNodeLocation(QTreeWidgetItem* item) {
  if (m_executing || !item || !m_target || !m_parser) return;
  try {
    auto* root = dynamic_cast<ParserRootNode*>(NodeOf(TopLevelAncestor(item)));
    ParserTreeNode* node = NodeOf(item);
    if (!root || !node) return;
    Grammar& grammar = m_parser->GetGrammar();
    ItemCoord* grammarRef = nullptr;
    if (node != root && node->token >= 0)
      grammarRef = grammar.GetTokenDeclarations().at(static_cast<std::size_t>(node->token));
    else if (node != root && node->production >= 0)
      grammarRef = grammar.GetProductions().at(static_cast<std::size_t>(node->production));
    CItemRef ref(grammarRef, ItemCoord(node->offset, node->line, node->column, node->length), CItemRef::kNone);
    CGuid guid = root->GetFileGuid();
    // Both objects are locals passed by address, so the receiver must copy what it wants to keep
    // before returning.
    m_target->SendMessage(WM_GOTO_ITEM_LOCATION, reinterpret_cast<WPARAM>(&guid), reinterpret_cast<LPARAM>(&ref));
  } catch (const std::exception&) {
    // A node outside the grammar's declarations has no place to show.
  }
}

// The item opens before its children are visited, because opening it creates the missing ones
// through OnItemExpanded. Collapsing closes the whole branch, so reopening the item shows one
// level.
void CParserStackCtrl::ExpandBranch(QTreeWidgetItem* item, bool expand) {
  if (!item || item->childCount() == 0) return;
  item->setExpanded(expand);
  for (int i = 0; i < item->childCount(); ++i) ExpandBranch(item->child(i), expand);
}

bool CParserStackCtrl::AnyTopLevelHasChildren() const {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->childCount() > 0) return true;
  return false;
}

void CParserStackCtrl::ShowItem(QTreeWidgetItem* item) {
  if (!item) return;
  if (currentItem() != item) setCurrentItem(item);
  scrollToItem(item);
}

bool CParserStackCtrl::OnCommand(int id) {
  QTreeWidgetItem* selected = currentItem();
  switch (id) {
    case ID_PARSER_STACK_EXPAND_ALL:
      if (m_executing) return true;
      setUpdatesEnabled(false);
      for (int i = 0; i < topLevelItemCount(); ++i) ExpandBranch(topLevelItem(i), true);
      setUpdatesEnabled(true);
      break;
    case ID_PARSER_STACK_COLLAPSE_ALL:
      for (int i = 0; i < topLevelItemCount(); ++i) ExpandBranch(topLevelItem(i), false);
      // The selected item may now be hidden inside a closed branch, so its top-level item is shown
      // instead.
      selected = TopLevelAncestor(selected);
      break;
    case ID_PARSER_STACK_EXPAND_SELECTED:
      if (m_executing) return true;
      setUpdatesEnabled(false);
      ExpandBranch(selected, true);
      setUpdatesEnabled(true);
      break;
    case ID_PARSER_STACK_COLLAPSE_SELECTED:
      if (!selected) return true;
      ExpandBranch(selected, false);
      break;
    default: return false;
  }
  ShowItem(selected);
  return true;
}

// Asking has a side effect: with no current item the first top-level item becomes current, and
// that change can send a jump.
bool CParserStackCtrl::IsCommandEnabled(int id) {
  if (!currentItem() && topLevelItemCount() > 0) setCurrentItem(topLevelItem(0));
  QTreeWidgetItem* selected = currentItem();
  switch (id) {
    case ID_PARSER_STACK_EXPAND_ALL:
    case ID_PARSER_STACK_COLLAPSE_ALL: return AnyTopLevelHasChildren();
    case ID_PARSER_STACK_EXPAND_SELECTED:
    case ID_PARSER_STACK_COLLAPSE_SELECTED: return selected && selected->childCount() > 0;
    default: return false;
  }
}

void CParserStackCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();  // the selection stays where it is
    return;
  }
  if (event->button() == Qt::LeftButton) {
    QTreeWidgetItem* hit = itemAt(event->position().toPoint());
    // A click on the current item or on empty space leaves the current item as it is, so no change
    // signal would jump; the release does it instead. A click on another item jumps through the
    // signal.
    m_clickJump = currentItem() && (!hit || hit == currentItem());
  }
  CTreeCtrlExt::mousePressEvent(event);
}

void CParserStackCtrl::mouseReleaseEvent(QMouseEvent* event) {
  CTreeCtrlExt::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && m_clickJump) GotoNodeLocation(currentItem());
  m_clickJump = false;
}

void CParserStackCtrl::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("ParserStackMenu%1").arg(IDR_PARSER_STACK_MENU));
  const std::pair<int, QString> commands[] = {
      {ID_PARSER_STACK_EXPAND_ALL, QStringLiteral("Expand All")},
      {ID_PARSER_STACK_COLLAPSE_ALL, QStringLiteral("Collapse All")},
      {0, QString()},
      {ID_PARSER_STACK_EXPAND_SELECTED, QStringLiteral("Expand Selected Node")},
      {ID_PARSER_STACK_COLLAPSE_SELECTED, QStringLiteral("Collapse Selected Node")},
  };
  for (const auto& [id, text] : commands) {
    if (id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(text);
    action->setEnabled(IsCommandEnabled(id));
    connect(action, &QAction::triggered, this, [this, id = id] { OnCommand(id); });
  }
  menu.exec(event->globalPos());
  event->accept();
}

}  // namespace tarvolex::ide
