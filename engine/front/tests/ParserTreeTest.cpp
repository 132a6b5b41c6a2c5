// The tree builder on its own: linking on shift, reduce and pop, the node
// pool across blocks, roots.
#include <gtest/gtest.h>

#include "engine/front/ParserTree.h"

namespace tarvolex {
namespace {

StackItem At(int offset, int length) { return StackItem(nullptr, TextPos{offset, 1, offset + 1}, length, 0); }

TEST(CTreeBuilderTest, ShiftReduceAndPopKeepTheTopLevelChainLikeTheStack) {
  CTreeBuilder tree;
  tree.Shift(0, At(0, 1));
  tree.Shift(1, At(2, 1));
  tree.Shift(2, At(4, 1));
  tree.Reduce(2, 7, At(2, 3));  // the last two become children
  ASSERT_EQ(tree.StackLength(), 2);
  ParserTreeNode* first = tree.GetTreeNodes();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->token, 0);
  ParserTreeNode* reduced = first->nextSibling;
  ASSERT_NE(reduced, nullptr);
  EXPECT_EQ(reduced->production, 7);
  EXPECT_EQ(reduced->token, -1);
  EXPECT_EQ(reduced->offset, 2);
  EXPECT_EQ(reduced->length, 3);
  EXPECT_EQ(reduced->nextSibling, nullptr);
  EXPECT_EQ(reduced->GetSubNodesCount(), 2);
  EXPECT_EQ(reduced->firstChild->token, 1);
  EXPECT_EQ(reduced->firstChild->nextSibling->token, 2);

  tree.Reduce(0, 8, At(5, 0));  // an empty production: no children
  EXPECT_EQ(reduced->nextSibling->production, 8);
  EXPECT_EQ(reduced->nextSibling->firstChild, nullptr);
  tree.Pop(2);  // recovery dropped the top two entries
  EXPECT_EQ(tree.StackLength(), 1);
  EXPECT_EQ(first->nextSibling, nullptr);
  tree.Pop(5);  // more than there is
  EXPECT_EQ(tree.StackLength(), 0);
  EXPECT_EQ(tree.GetTreeNodes(), nullptr);
  tree.Reduce(3, 9, At(0, 0));  // more than there is
  EXPECT_EQ(tree.StackLength(), 1);
  EXPECT_EQ(tree.GetTreeNodes()->firstChild, nullptr);
}

TEST(CTreeBuilderTest, NodesOutliveTheStackUntilClearAll) {
  CTreeBuilder tree;
  ParserRootNode* first = tree.AddRoot(u"one", u"x", 1, CGuid());
  ParserRootNode* second = tree.AddRoot(u"two", u"y", 1, CGuid());
  EXPECT_EQ(first->nextSibling, second);
  const int count = CTreeBuilder::kBlockSize * 2 + 3;
  for (int i = 0; i < count; ++i) tree.Shift(i, At(i, 1));
  tree.Reduce(count, 1, At(0, count));
  EXPECT_EQ(tree.GetTreeNodes(), first);
  ASSERT_NE(second->firstChild, nullptr);
  EXPECT_EQ(first->firstChild, nullptr);
  EXPECT_EQ(second->GetSubNodesCount(), count + 1);
  tree.ClearStack();
  EXPECT_EQ(second->firstChild->GetSubNodesCount(), count);  // still there
  tree.ClearAll();
  EXPECT_EQ(tree.FirstRoot(), nullptr);
  EXPECT_EQ(tree.GetTreeNodes(), nullptr);
}

// A text nested a million deep: every shift lands on a deep node stack, the
// walks over the result stay iterative, and growing the stack must not copy
// it at every shift.
TEST(CTreeBuilderTest, MillionDeepNesting) {
  CTreeBuilder tree;
  ParserRootNode* root = tree.AddRoot(u"deep", u"", 0, CGuid());
  const int depth = 1'000'000;
  for (int i = 0; i < depth; ++i) tree.Shift(0, At(i, 1));
  ASSERT_EQ(tree.StackLength(), depth);
  for (int i = 0; i < depth - 1; ++i) tree.Reduce(2, 1, At(depth - i - 2, i + 2));
  ASSERT_EQ(tree.StackLength(), 1);
  EXPECT_EQ(tree.GetTreeNodes(), root);
  EXPECT_EQ(root->GetSubNodesCount(), 2 * depth - 1);
  ParserTreeNode* innermost = root->firstChild;
  int levels = 0;
  while (innermost->firstChild != nullptr) {
    innermost = innermost->firstChild->nextSibling;
    ++levels;
  }
  EXPECT_EQ(levels, depth - 1);
  EXPECT_EQ(innermost->offset, depth - 1);
  tree.ClearAll();
  EXPECT_EQ(tree.FirstRoot(), nullptr);
}

TEST(ParserTreeNodeTest, Equality) {
  ParserTreeNode a;
  a.InitAsToken(3, At(4, 2));
  ParserTreeNode b = a;
  EXPECT_EQ(a.Equals(&b), 1);
  b.nextSibling = &a;
  EXPECT_EQ(a.Equals(&b), 0);
  EXPECT_EQ(a.Equals(nullptr), 0);

  const char16_t* text = u"abc";
  const CGuid file = CGuid::NewGuid();
  ParserRootNode root(u"t", text, 3, file);
  ParserRootNode same(u"t", text, 3, file);
  EXPECT_EQ(root.IconType(), -1);
  EXPECT_EQ(root.Equals(&same), 1);
  same.IconType() = 2;
  EXPECT_EQ(root.Equals(&same), 0);
  ParserTreeNode plain = root;
  EXPECT_EQ(root.Equals(&plain), 0);  // not a root
  EXPECT_EQ(ParserRootNode().GetTextLength(), 0);
}

}  // namespace
}  // namespace tarvolex
