/*
 * Builds a parse tree bottom-up, in step with a shift-reduce parser, from pooled nodes that are
 * all freed together. The top-level nodes are held twice: in an array used as a stack, and as a
 * chain through nextSibling in the same order. Because that chain already exists, Reduce adopts a
 * run of nodes by storing one pointer, whatever their count. GetTreeNodes joins the bottom of the
 * chain to the last root when a reader asks for the tree.
 */
#include "engine/front/ParserTree.h"

#include <algorithm>

namespace tarvolex {

int ParserTreeNode::Equals(ParserTreeNode* other) {
  if (other == nullptr) return 0;
  return token == other->token && production == other->production && offset == other->offset &&
                 line == other->line && column == other->column && length == other->length &&
                 nextSibling == other->nextSibling && firstChild == other->firstChild
             ? 1
             : 0;
}

// Leaves nextSibling and firstChild alone, so the node must come fresh from InitZero, as NewNode
// ensures.
void ParserTreeNode::InitAsToken(int tokenIndex, const StackItem& item) {
  token = tokenIndex;
  production = -1;
  offset = item.position.offset;
  line = item.position.line;
  column = item.position.column;
  length = item.length;
}

void ParserTreeNode::InitAsProduction(int productionIndex, const StackItem& item) {
  InitAsToken(-1, item);
  production = productionIndex;
}

void ParserTreeNode::InitZero() {
  token = production = offset = line = column = -1;
  length = 0;
  nextSibling = firstChild = nullptr;
}

int ParserTreeNode::GetSubNodesCount() const {
  // Iterative: a deeply nested text gives a deep tree.
  int count = 0;
  // Holds the heads of sibling chains still to be counted. Starting at firstChild leaves out the
  // node itself and its own siblings; a leaf puts in one null, which the inner loop skips.
  std::vector<const ParserTreeNode*> pending{firstChild};
  while (!pending.empty()) {
    const ParserTreeNode* node = pending.back();
    pending.pop_back();
    for (; node != nullptr; node = node->nextSibling) {
      ++count;
      if (node->firstChild != nullptr) pending.push_back(node->firstChild);
    }
  }
  return count;
}

ParserRootNode::ParserRootNode(const std::u16string& name, const char16_t* text, int textLength,
                               const CGuid& fileGuid)
    : m_name(name), m_text(text), m_textLength(textLength), m_fileGuid(fileGuid) {}

int ParserRootNode::Equals(ParserTreeNode* other) {
  auto* root = dynamic_cast<ParserRootNode*>(other);
  if (root == nullptr) return 0;
  return m_name == root->m_name && m_fileGuid == root->m_fileGuid && m_text == root->m_text &&
                 m_textLength == root->m_textLength && m_iconType == root->m_iconType &&
                 ParserTreeNode::Equals(other)
             ? 1
             : 0;
}

ParserTreeNode* CTreeBuilder::NewNode() {
  if (m_blocks.empty() || m_usedInBlock >= kBlockSize) {
    m_blocks.push_back(std::make_unique<ParserTreeNode[]>(kBlockSize));
    m_usedInBlock = 0;
  }
  // Growing m_blocks moves only the owning pointers, not the nodes, so the raw links between nodes
  // stay valid.
  ParserTreeNode* node = &m_blocks.back()[m_usedInBlock++];
  node->InitZero();
  return node;
}

void CTreeBuilder::Push(ParserTreeNode* node) {
  if (m_stackLength == static_cast<int>(m_stack.size())) {
    // Grow only when full: in fixed steps while small, doubling once large,
    // so that a deeply nested text does not copy the stack at every shift.
    if (m_stack.size() == m_stack.capacity()) {
      const size_t capacity = m_stack.capacity();
      // Capacity 16384 is not above 2048 * 8, so 18432 is requested; from 18432 the next request
      // is 36864.
      m_stack.reserve(capacity + std::max(TreeNodeArrayEx::kGrowBy, capacity > TreeNodeArrayEx::kGrowBy * 8 ? capacity : 0));
    }
    m_stack.push_back(node);
  } else {
    // Reduce and Pop lower only m_stackLength, so the slots above it hold old pointers, which are
    // overwritten here.
    m_stack[static_cast<size_t>(m_stackLength)] = node;
  }
  ++m_stackLength;
}

void CTreeBuilder::Shift(int token, const StackItem& item) {
  ParserTreeNode* node = NewNode();
  node->InitAsToken(token, item);
  if (m_stackLength > 0) m_stack[static_cast<size_t>(m_stackLength - 1)]->nextSibling = node;
  Push(node);
}

void CTreeBuilder::Reduce(int count, int production, const StackItem& item) {
  count = std::clamp(count, 0, m_stackLength);
  ParserTreeNode* node = NewNode();
  node->InitAsProduction(production, item);
  const int firstPopped = m_stackLength - count;
  if (count > 0) node->firstChild = m_stack[static_cast<size_t>(firstPopped)];
  // Relinks the node below, which still pointed at the first popped node. With a, b, c stacked and
  // count 2, b becomes firstChild and still leads to c, while a now leads to the new node. Count 0
  // appends a childless node after c.
  if (firstPopped > 0) m_stack[static_cast<size_t>(firstPopped - 1)]->nextSibling = node;
  m_stackLength = firstPopped;
  Push(node);
}

void CTreeBuilder::Pop(int count) {
  m_stackLength -= std::clamp(count, 0, m_stackLength);
  // The new top ends the top-level chain again.
  if (m_stackLength > 0) m_stack[static_cast<size_t>(m_stackLength - 1)]->nextSibling = nullptr;
}

void CTreeBuilder::ClearAll() {
  // Pointers to nodes and roots handed out earlier dangle from here on.
  m_roots.clear();
  m_blocks.clear();
  m_usedInBlock = kBlockSize;
  m_stack.clear();
  m_stackLength = 0;
}

ParserRootNode* CTreeBuilder::AddRoot(const std::u16string& name, const char16_t* text, int textLength,
                                      const CGuid& fileGuid) {
  auto root = std::make_unique<ParserRootNode>(name, text, textLength, fileGuid);
  root->InitZero();
  if (!m_roots.empty()) m_roots.back()->nextSibling = root.get();
  m_roots.push_back(std::move(root));
  return m_roots.back().get();
}

ParserTreeNode* CTreeBuilder::GetTreeNodes() {
  ParserTreeNode* bottom = m_stackLength > 0 ? m_stack.front() : nullptr;
  if (m_roots.empty()) return bottom;
  // Set anew at each call, so a call in mid-parse shows the stack of that moment; an empty stack
  // leaves the last root without children.
  m_roots.back()->firstChild = bottom;
  return m_roots.front().get();
}

}  // namespace tarvolex
