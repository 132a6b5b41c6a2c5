// Conflict records: deep copies, texts, equality.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/grammar/diagnostics/ConflictInfo.h"

namespace tarvolex {
namespace {

// The records only hold these pointers; distinct addresses are all the tests need.
struct Automaton {
  char states[3] = {};
  char items[4] = {};
  char tokens[2] = {};
  char symbols[2] = {};
  // The casts only turn the address of a char into a pointer of the wanted type. No DfaNode,
  // DfaItem or other object exists behind it, so a test may compare these pointers but must never
  // dereference them. The index has to stay inside its array: State takes 0 to 2, Item 0 to 3.
  DfaNode* State(int i) { return reinterpret_cast<DfaNode*>(&states[i]); }
  DfaItem* Item(int i) { return reinterpret_cast<DfaItem*>(&items[i]); }
  TokenDeclaration* Token(int i) { return reinterpret_cast<TokenDeclaration*>(&tokens[i]); }
  ProductionItem* Symbol(int i) { return reinterpret_cast<ProductionItem*>(&symbols[i]); }
};

// Builds a record with two first paths, of one and of two items, and one second path, so that a
// mixed-up path or list shows by its size. The stored pointers point into a, which has to outlive
// the record.
ConflictInfo MakeConflict(Automaton& a) {
  ConflictInfo info(ConflictInfo::kShiftReduce, a.Token(0), u"'+'");
  info.GetFirstPaths().Add(a.State(0), {a.Item(0)});
  info.GetFirstPaths().Add(a.State(1), {a.Item(1), a.Item(2)});
  info.GetSecondPaths().Add(a.State(0), {a.Item(3)});
  info.GetPathSymbols() = {a.Symbol(0), a.Symbol(1)};
  info.GetSpareValue() = 7;
  return info;
}

TEST(ConflictInfoTest, CopiesAreDeepAndIndependent) {
  Automaton a;
  ConflictInfo original = MakeConflict(a);
  ConflictInfo copy(original);
  ConflictInfo assigned;
  assigned = original;

  // Copy construction and assignment owe the same result, so one loop checks both. The sizes are
  // asserted first because the lines after them index into the arrays.
  for (ConflictInfo* c : {&copy, &assigned}) {
    EXPECT_EQ(c->GetType(), ConflictInfo::kShiftReduce);
    EXPECT_EQ(c->GetToken(), a.Token(0));
    EXPECT_EQ(c->GetTokenName(), u"'+'");
    EXPECT_EQ(c->GetSpareValue(), 7);
    EXPECT_EQ(c->GetPathSymbols(), original.GetPathSymbols());
    ASSERT_EQ(c->GetFirstPaths().size(), 2u);
    ASSERT_EQ(c->GetSecondPaths().size(), 1u);
    EXPECT_NE(&c->GetFirstPaths()[0], &original.GetFirstPaths()[0]) << "paths must not be shared";
    EXPECT_EQ(c->GetFirstPaths()[1].GetState(), a.State(1));
    EXPECT_EQ(c->GetFirstPaths()[1].GetItems(), (TransitionPath::ItemList{a.Item(1), a.Item(2)}));
    EXPECT_EQ(c->GetSecondPaths().back().GetItems(), TransitionPath::ItemList{a.Item(3)});
  }

  // A state, an item list and a whole path array are changed in turn, so sharing at any of these
  // levels would show in the original.
  copy.GetFirstPaths()[0].GetState() = a.State(2);
  copy.GetFirstPaths()[0].GetItems().clear();
  copy.GetSecondPaths().RemoveAll();
  EXPECT_EQ(original.GetFirstPaths()[0].GetState(), a.State(0));
  EXPECT_EQ(original.GetFirstPaths()[0].GetItems().size(), 1u);
  EXPECT_EQ(original.GetSecondPaths().size(), 1u);

  // Assigning a record to itself keeps its paths.
  ConflictInfo& self = original;
  // An assignment that emptied its target before reading the source would leave no paths here.
  original = self;
  EXPECT_EQ(original.GetFirstPaths().size(), 2u);
}

TEST(ConflictInfoTest, AssignReplacesEarlierPaths) {
  Automaton a;
  // Three old paths meet two new ones: appending would give five and overwriting without
  // shortening three, so only a full replacement gives two.
  ConflictInfo target(ConflictInfo::kReduceReduce, a.Token(1), u"X");
  target.GetFirstPaths().Add(a.State(2), {});
  target.GetFirstPaths().Add(a.State(2), {});
  target.GetFirstPaths().Add(a.State(2), {});
  target.Assign(MakeConflict(a));
  EXPECT_EQ(target.GetFirstPaths().size(), 2u);
  EXPECT_EQ(target.GetType(), ConflictInfo::kShiftReduce);
  EXPECT_EQ(target.GetTokenName(), u"'+'");
}

TEST(ConflictInfoTest, TextNamesTheKindAndTheUndecoratedToken) {
  struct Case {
    int type;
    const char16_t* name;
    const char16_t* text;
  };
  const Case cases[] = {
      {ConflictInfo::kShiftReduce, u"PLUS", u"Shift-Reduce conflict on the token \"PLUS\""},
      {ConflictInfo::kReduceReduce, u"PLUS", u"Reduce-Reduce conflict on the token \"PLUS\""},
      {ConflictInfo::kShiftReduce, u"inline_tok_'+'", u"Shift-Reduce conflict on the token \"'+'\""},
      {ConflictInfo::kShiftReduce, u"inline_tok_", u"Shift-Reduce conflict on the token \"inline_tok_\""},
      {2, u"PLUS", u""},
      {-1, u"PLUS", u""},
  };
  // The token is null, so the text has to come from the type and the name alone. A prefix with
  // nothing after it is kept, and a type that is neither kind gives an empty text.
  for (const Case& c : cases) {
    EXPECT_EQ(ConflictInfo(c.type, nullptr, c.name).GetText(), c.text) << c.type;
  }
}

TEST(ConflictInfoTest, EqualityIsTypeAndToken) {
  Automaton a;
  // The name and the paths differ in the first comparison and must not count.
  const ConflictInfo base = MakeConflict(a);
  EXPECT_TRUE(base == ConflictInfo(ConflictInfo::kShiftReduce, a.Token(0), u"other name"));
  EXPECT_FALSE(base == ConflictInfo(ConflictInfo::kReduceReduce, a.Token(0), u"'+'"));
  EXPECT_FALSE(base == ConflictInfo(ConflictInfo::kShiftReduce, a.Token(1), u"'+'"));
}

TEST(ConflictInfoTest, PathArrayRefusesNullPaths) {
  TransitionPathArray paths;
  // In a debug build the statement has to die in a child process with "null path"; in a release
  // build it runs in place and Add has to return null. In both cases this array stays empty.
  EXPECT_DEBUG_DEATH(EXPECT_EQ(paths.Add(std::unique_ptr<TransitionPath>()), nullptr), "null path");
  EXPECT_TRUE(paths.empty());
}

}  // namespace
}  // namespace tarvolex
