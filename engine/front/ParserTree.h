// The parse tree of a test parse: ParserTreeNode, ParserRootNode (one per
// parsed file) and CTreeBuilder, which grows the tree as the parser shifts
// and reduces.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Export.h"
#include "engine/kernel/StackItem.h"
#include "platform/CGuid.h"

namespace tarvolex {

// A token node (token >= 0, production -1) or a production node (production
// >= 0, token -1) with the text it covers. Children are the first child and
// its chain of next siblings. Nodes are owned by the builder's pool.
class TARVOCORE_API ParserTreeNode {
 public:
  ParserTreeNode() = default;
  ParserTreeNode(const ParserTreeNode&) = default;
  ParserTreeNode& operator=(const ParserTreeNode&) = default;
  virtual ~ParserTreeNode() = default;

  // 1 when every field, both pointers included, is equal; else 0.
  virtual int Equals(ParserTreeNode* other);

  void InitAsToken(int tokenIndex, const StackItem& item);
  void InitAsProduction(int productionIndex, const StackItem& item);
  void InitZero();
  // All descendants: each child counts 1 plus its own descendants.
  int GetSubNodesCount() const;

  int token = -1;
  int production = -1;
  int offset = -1;
  int line = -1;
  int column = -1;
  int length = 0;
  ParserTreeNode* nextSibling = nullptr;
  ParserTreeNode* firstChild = nullptr;
};

// The root of one parsed file's tree. The text is the caller's (not owned).
class TARVOCORE_API ParserRootNode : public ParserTreeNode {
 public:
  ParserRootNode() = default;
  ParserRootNode(const std::u16string& name, const char16_t* text, int textLength, const CGuid& fileGuid);

  const std::u16string& GetName() const { return m_name; }
  const char16_t* GetText() const { return m_text; }
  int GetTextLength() const { return m_textLength; }
  // Free for the environment's display; -1 after construction.
  int& IconType() { return m_iconType; }
  CGuid GetFileGuid() const { return m_fileGuid; }
  // The other must be a root with equal name, GUID, text pointer, text
  // length, icon type and equal node fields.
  int Equals(ParserTreeNode* other) override;

 private:
  std::u16string m_name;
  const char16_t* m_text = u"";
  int m_textLength = 0;
  int m_iconType = -1;
  CGuid m_fileGuid;
};

// Node pointers, grown 2048 at a time.
class TARVOCORE_API TreeNodeArrayEx : public std::vector<ParserTreeNode*> {
 public:
  static constexpr size_t kGrowBy = 2048;
};

// Keeps the roots, the node pool (blocks of 4096 nodes, freed only by
// ClearAll) and the stack of top-level nodes that mirrors the parse stack
// above its bottom item. Used on the parse thread; readers look while the
// parser is stopped or done.
class TARVOCORE_API CTreeBuilder {
 public:
  static constexpr int kBlockSize = 4096;

  CTreeBuilder() = default;
  CTreeBuilder(const CTreeBuilder&) = delete;
  CTreeBuilder& operator=(const CTreeBuilder&) = delete;

  void Shift(int token, const StackItem& item);
  // The top count nodes become the children of a new production node (fewer
  // when the stack holds fewer).
  void Reduce(int count, int production, const StackItem& item);
  // Error recovery dropped count parse-stack entries.
  void Pop(int count);
  void ClearStack() { m_stackLength = 0; }
  // Deletes the roots and every node; the stack is empty.
  void ClearAll();
  ParserRootNode* AddRoot(const std::u16string& name, const char16_t* text, int textLength, const CGuid& fileGuid);
  ParserRootNode* FirstRoot() const { return m_roots.empty() ? nullptr : m_roots.front().get(); }
  int StackLength() const { return m_stackLength; }
  // With roots: hangs the top-level nodes under the last root and returns the
  // first root; without: the bottom top-level node, or null.
  ParserTreeNode* GetTreeNodes();

 private:
  ParserTreeNode* NewNode();
  void Push(ParserTreeNode* node);

  std::vector<std::unique_ptr<ParserRootNode>> m_roots;
  std::vector<std::unique_ptr<ParserTreeNode[]>> m_blocks;
  int m_usedInBlock = kBlockSize;
  TreeNodeArrayEx m_stack;
  int m_stackLength = 0;
};

}  // namespace tarvolex
