// Parse-table cells, rows and tables: the stored int array, its reader's
// checks, compression, and the text images.
#include <gtest/gtest.h>

#include <string>

#include "engine/kernel/Kernel16.h"
#include "engine/kernel/testing/KernelBuilder.h"

namespace tarvolex {
namespace {

using namespace kerneltest;

// Tokens num, '+', end of file; rules: the start rule (3) and E (4).
DfaTableBuilder SumListTable() {
  // States for E : E '+' num (production 1) and E : num (production 2). "num + num" goes 0, 2,
  // back to 0, goto 1, then 3 and 4, where a reduce of length 3 uncovers state 0 again, and goto 1
  // leads to the accept on end of file. Tests below use these state numbers, targets and rule
  // numbers directly, so a change here moves their expected values.
  DfaTableBuilder b(3, 2);
  b.Action(0, Shift(0, 2)).Goto(0, 4, 1);
  b.Action(1, Shift(1, 3)).Action(1, Accept(2, 0, 1, 3));
  b.Action(2, Reduce(1, 2, 1, 4)).Action(2, Reduce(2, 2, 1, 4));
  b.Action(3, Shift(0, 4));
  b.Action(4, Reduce(1, 1, 3, 4)).Action(4, Reduce(2, 1, 3, 4));
  return b;
}

// Starts from an empty vector, so the result can be compared int for int with the array a table
// was read from.
std::vector<int> Stored(const DfaTable& table) {
  std::vector<int> ints;
  table.Store(ints);
  return ints;
}

TEST(DfaCell, StoredLayout) {
  struct Case {
    const char* name;
    std::vector<int> ints;
  };
  // A link is its kind followed by its fields: token and target for a shift, token, production,
  // length and rule for a reduce or an accept. Then comes a marker, 1 when another alternative
  // follows and 0 when the chain ends. In the second case 1, 3, 7 is a shift on token 3 to 7, the
  // marker 1 leads on to a reduce, and the last 0 closes the chain. An empty cell is just kind and
  // marker.
  const Case cases[] = {
      {"empty", {0, 0}},
      {"shift with a reduce alternative", {1, 3, 7, 1, 2, 3, 5, 2, 9, 0}},
      {"accept", {3, 4, 0, 1, 8, 0}},
      {"three links", {2, 1, 2, 1, 6, 1, 2, 1, 3, 2, 7, 1, 1, 1, 4, 0}},
  };
  for (const Case& c : cases) {
    DfaCell cell;
    // The format has to be chosen before Init, because it decides whether a marker is expected
    // after the fields.
    cell.UseGlrFormat(true);
    // Init returns the number of ints it consumed, so a result equal to the size shows that the
    // chain was read to its end; 0 means refused.
    ASSERT_EQ(cell.Init(c.ints.data(), static_cast<int>(c.ints.size())), static_cast<int>(c.ints.size())) << c.name;
    std::vector<int> stored;
    cell.Store(stored);
    EXPECT_EQ(stored, c.ints) << c.name;
  }
  // The same chain built by hand. The reduce constructor takes token, rule, production, length,
  // but the stored order is token, production, length, rule: the arguments 3, 9, 5, 2 are written
  // as 3, 5, 2, 9.
  DfaCell shift(3, 7);
  shift.SetNextAlternative(new DfaCell(3, 9, 5, 2, u"E : E x"));
  std::vector<int> stored;
  shift.Store(stored);
  EXPECT_EQ(stored, (std::vector<int>{1, 3, 7, 1, 2, 3, 5, 2, 9, 0}));
}

TEST(DfaCell, ReaderRefusesMalformedCells) {
  struct Case {
    const char* name;
    std::vector<int> ints;
    bool glr;
  };
  // Builds a chain of exactly kMaxGlrChainLength reduce links, six ints each, with every marker at
  // 1 until the last one is cleared to end it.
  std::vector<int> longChain;
  for (int i = 0; i < kMaxGlrChainLength; ++i) {
    longChain.insert(longChain.end(), {2, 1, 2, 1, 6, 1});
  }
  longChain.back() = 0;
  // Reopens the last marker and adds an empty cell as one more link, so the array is well formed
  // and breaks no rule but the length limit.
  std::vector<int> tooLong = longChain;
  tooLong.back() = 1;
  tooLong.insert(tooLong.end(), {0, 0});
  // Each array breaks one rule. "missing marker" holds the kind of three-int shift that is
  // complete without the GLR format, so what is refused depends on the flag as well as on the
  // ints. The data pointer of the empty vector may be null, so Init has to cope with that at
  // length 0.
  const Case cases[] = {
      {"unknown kind", {7, 0}, true},
      {"negative kind", {-1, 0}, true},
      {"truncated shift", {1, 3}, true},
      {"missing marker", {1, 3, 4}, true},
      {"marker without alternative", {1, 3, 4, 1}, true},
      {"negative token", {1, -2, 4, 0}, true},
      {"negative target", {1, 2, -4, 0}, true},
      {"negative length", {2, 2, 1, -1, 5, 0}, true},
      {"negative rule", {3, 2, 0, 1, -5, 0}, true},
      {"empty array", {}, false},
      {"chain longer than the limit", tooLong, true},
  };
  for (const Case& c : cases) {
    DfaCell cell;
    cell.UseGlrFormat(c.glr);
    // A refusal must also undo what was read so far: the cell ends as an error cell without
    // alternatives, even when the fault sits at the end of a long chain.
    EXPECT_EQ(cell.Init(c.ints.data(), static_cast<int>(c.ints.size())), 0) << c.name;
    EXPECT_EQ(cell.GetKind(), DfaCell::kError) << c.name;
    EXPECT_FALSE(cell.HasAlternatives()) << c.name;
  }
  DfaCell cell;
  cell.UseGlrFormat(true);
  // A chain of exactly the limit is still read whole, so the limit itself is allowed and one link
  // more is not.
  EXPECT_EQ(cell.Init(longChain.data(), static_cast<int>(longChain.size())), static_cast<int>(longChain.size()));
  // Without the GLR format no marker is read.
  DfaCell plain;
  const int shift[] = {1, 3, 4};
  EXPECT_EQ(plain.Init(shift, 3), 3);
}

TEST(DfaCell, Images) {
  struct Case {
    DfaCell* cell;
    std::u16string image;
  };
  // A kind outside the known ones gives an empty image, which differs from the "ERR" of an empty
  // cell.
  auto* unknown = new DfaCell();
  unknown->SetKind(9);
  // Token and rule numbers are padded to three places, targets and reduce lengths to four; wider
  // numbers are printed in full, not cut. The number before "productions" is the length, the
  // fourth constructor argument: DfaCell(1, 5, 2, 3) prints 3 productions and rule 5, and its
  // production index 2 does not appear.
  const Case cases[] = {
      {new DfaCell(), u"ERR"},
      {new DfaCell(3, 7), u"Token Ind =   3, Shift to    7"},
      {new DfaCell(12, 1234), u"Token Ind =  12, Shift to 1234"},
      {new DfaCell(1, 5, 2, 3, u""), u"Token Ind =   1, Reduce    3 productions ( rule =   5 )"},
      {new DfaCell(1234, 56789, 2, 12345, u""), u"Token Ind = 1234, Reduce 12345 productions ( rule = 56789 )"},
      {new DfaCell(2, 3, 0, 1, u"", true), u"ACCEPT"},
      {unknown, u""},
  };
  // The array holds plain pointers, so the loop frees the cells. EXPECT rather than ASSERT lets it
  // go on after a mismatch and reach the remaining deletes.
  for (const Case& c : cases) {
    EXPECT_EQ(c.cell->GetImage(), c.image);
    delete c.cell;
  }
}

TEST(DfaCell, SharedImageOutlivesEachHolder) {
  // Three holders share one text: the local handle and two cells. They let go one after another,
  // and the text has to stay readable through the last of them.
  SharedText image(u"e : e '+' t");
  auto* first = new DfaCell(1, 4, 2, 3, u"");
  auto* second = new DfaCell(2, 4, 2, 3, u"");
  first->SetSharedProductionImage(image);
  second->SetSharedProductionImage(image);
  image.Reset();  // the table builder lets its copy go
  delete first;
  EXPECT_EQ(second->GetProductionImage(), u"e : e '+' t");
  // Setting an own text replaces the shared one in this cell, and MakeEmpty below clears the image
  // together with the rest of the cell.
  second->SetProductionImage(u"");
  EXPECT_EQ(second->GetProductionImage(), u"");
  second->SetProductionImage(u"t : id");
  second->MakeEmpty();
  EXPECT_EQ(second->GetProductionImage(), u"");
  delete second;
  // An empty text counts as no text, so the handle tests false, yet Get on an empty handle still
  // gives an empty string that can be compared.
  EXPECT_FALSE(SharedText(u""));
  EXPECT_EQ(SharedText().Get(), u"");
}

TEST(DfaRow, ImageJoinsCellImages) {
  DfaRow row(2, 0);
  // Position 1 keeps the empty cell the constructor put there, which is why the image ends in
  // "ERR".
  row.SetAt(0, new DfaCell(3, 7), true);
  EXPECT_EQ(row.GetImage(), u"Token Ind =   3, Shift to    7,ERR");
  EXPECT_EQ(DfaRow().GetImage(), u"");
}

// A row of 8 tokens and 4 rules (start rule 8, then 9, 10, 11).
std::unique_ptr<DfaRow> UncompressedRow(std::initializer_list<int> activeTokens, std::initializer_list<int> gotoRules) {
  // Before compression a cell's position is its symbol number: tokens at 0 to 7, rules at 8 to 11.
  auto row = std::make_unique<DfaRow>(8, 4);
  for (int token : activeTokens) {
    // The target encodes the symbol, so a test can tell which cell it got after positions have
    // changed: token 5 leads to 25 and rule 11 to 41.
    row->SetAt(token, new DfaCell(token, 20 + token), true);
  }
  for (int rule : gotoRules) {
    row->SetAt(rule, new DfaCell(rule, 30 + rule), true);
  }
  // Gives the cells their starting positions. Compress has to renumber them, which the tests can
  // see only if they were numbered before.
  for (int i = 0; i < row->GetCount(); ++i) {
    row->GetAt(i)->SetCellIndex(i);
  }
  return row;
}

TEST(DfaRow, CompressKeepsActiveTokensAndGotos) {
  auto row = UncompressedRow({2, 5}, {11});
  // Both special indexes are positions, so compression must translate them. Token 5 moves from
  // position 5 to 1; token 3 has an empty cell that is dropped, so its index becomes -1.
  row->SetErrorTokenCellIndex(5);
  row->SetTextTokenCellIndex(3);
  EXPECT_EQ(row->CountActiveTokens(), 2);
  EXPECT_FALSE(row->RuleSectionIsEmpty());
  EXPECT_EQ(row->GetRuleCell(11)->GetTarget(), 41);
  ASSERT_TRUE(row->Compress());
  EXPECT_TRUE(row->IsCompressed());
  EXPECT_EQ(row->GetActiveTokenSetCount(), 2);
  // The token count stays that of the grammar; the number of token cells left is
  // GetActiveTokenSetCount. The rule section shrinks from 4 to 3 because the cell of the start
  // rule goes.
  EXPECT_EQ(row->GetTokenCount(), 8);
  EXPECT_EQ(row->GetRuleCellCount(), 3);
  EXPECT_EQ(row->GetAt(0)->GetToken(), 2);
  EXPECT_EQ(row->GetAt(1)->GetToken(), 5);
  EXPECT_EQ(row->GetAt(1)->GetCellIndex(), 1);
  EXPECT_EQ(row->GetErrorTokenCellIndex(), 1);
  EXPECT_EQ(row->GetTextTokenCellIndex(), -1);  // its cell was dropped
  EXPECT_EQ(row->GetRuleCell(11)->GetTarget(), 41);
  // The rule section is kept whole once it holds a goto, so a rule without one still has an empty
  // cell here. A dropped token gives null instead, as the lookup of token 3 shows.
  EXPECT_EQ(row->GetRuleCell(9)->GetKind(), DfaCell::kError);
  EXPECT_EQ(row->GetCellForTokenIndex(5)->GetTarget(), 25);
  EXPECT_EQ(row->GetCellForTokenIndex(3), nullptr);
  const std::u16string image = row->GetImage();
  EXPECT_FALSE(row->Compress());  // the second time changes nothing
  EXPECT_EQ(row->GetImage(), image);
}

TEST(DfaRow, CompressDropsEmptyRuleSectionAndKeepsFullTokenSection) {
  auto noGotos = UncompressedRow({0, 7}, {});
  ASSERT_TRUE(noGotos->Compress());
  // With no goto at all the whole rule section goes and just the two token cells remain, so a rule
  // lookup gives null and not an error cell.
  EXPECT_EQ(noGotos->GetCount(), 2);
  EXPECT_TRUE(noGotos->RuleSectionIsEmpty());
  EXPECT_EQ(noGotos->GetRuleCell(9), nullptr);

  // No token cell can be dropped, yet Compress still returns true, since the start rule's cell is
  // removed and the rules move up: rule 9 goes from position 9 to 8.
  auto full = UncompressedRow({0, 1, 2, 3, 4, 5, 6, 7}, {9, 10});
  ASSERT_TRUE(full->Compress());
  EXPECT_EQ(full->GetActiveTokenSetCount(), 8);
  EXPECT_EQ(full->GetRuleCellCount(), 3);
  EXPECT_EQ(full->GetRuleCell(9)->GetTarget(), 39);
  EXPECT_EQ(full->GetRuleCell(10)->GetTarget(), 40);

  DfaRow empty;
  // The result tells whether this call did the work, not which state the row is in: an empty row
  // returns false and is marked compressed all the same.
  EXPECT_FALSE(empty.Compress());
  EXPECT_TRUE(empty.IsCompressed());
  EXPECT_EQ(empty.CountActiveTokens(), 0);
  EXPECT_TRUE(empty.RuleSectionIsEmpty());
}

// A row made without cells stores, shows and compresses as the same row made
// with an empty cell at every position, while its empty positions stay null.
TEST(DfaRow, RowWithoutCellsMatchesRowWithEmptyCells) {
  for (const bool gotos : {false, true}) {
    SCOPED_TRACE(gotos ? "with gotos" : "without gotos");
    DfaRow withCells(8, 4);
    DfaRow withoutCells(8, 4, false);
    EXPECT_EQ(withoutCells.GetAt(3), nullptr);
    for (DfaRow* row : {&withCells, &withoutCells}) {
      row->SetAt(2, new DfaCell(2, 22), true);
      row->SetAt(6, new DfaCell(6, 1, 3, 2, u"r : a b"), true);
      if (gotos) row->SetAt(10, new DfaCell(10, 40), true);
      row->SetErrorTokenCellIndex(6);
    }
    // Compared before compression as well, where the null positions have to print like empty
    // cells.
    EXPECT_EQ(withoutCells.GetImage(), withCells.GetImage());
    ASSERT_TRUE(withCells.Compress());
    ASSERT_TRUE(withoutCells.Compress());
    EXPECT_EQ(withoutCells.GetImage(), withCells.GetImage());
    std::vector<int> stored;
    std::vector<int> expected;
    withoutCells.Store(stored);
    withCells.Store(expected);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(withoutCells.GetErrorTokenCellIndex(), withCells.GetErrorTokenCellIndex());
    if (gotos) {
      EXPECT_EQ(withoutCells.GetRuleCell(10)->GetTarget(), 40);
      // Here the two kinds of row differ: the row with cells returns an error cell for such a
      // rule, this one null. A caller has to treat both as "no goto".
      EXPECT_EQ(withoutCells.GetRuleCell(9), nullptr);
    }
  }
}

// The same over a goto section of several 64-position words, with gotos at
// its first and last positions and on both sides of word boundaries, and
// after a goto is set and cells are swapped in the compressed rows.
TEST(DfaRow, RowWithoutCellsMatchesRowWithEmptyCellsOverManyRules) {
  constexpr int kTokens = 5;
  constexpr int kRules = 150;
  DfaRow withCells(kTokens, kRules);
  DfaRow withoutCells(kTokens, kRules, false);
  for (DfaRow* row : {&withCells, &withoutCells}) {
    row->SetAt(1, new DfaCell(1, 7), true);
    row->SetAt(3, new DfaCell(3, 1, 3, 2, u"r : a b"), true);
    // Once the start rule's cell is gone, rule r sits at r - 1 in the section. Rules 64 and 65
    // therefore land at 63 and 64, on either side of a word boundary, and rules 1 and 149 at the
    // ends, 0 and 148.
    for (const int rule : {1, 63, 64, 65, 128, 149}) row->SetAt(kTokens + rule, new DfaCell(kTokens + rule, rule), true);
  }
  ASSERT_TRUE(withCells.Compress());
  ASSERT_TRUE(withoutCells.Compress());
  // Compares the rows by position, by symbol, as stored ints and as text. A failed ASSERT inside
  // leaves just this lambda, and the test goes on after the call.
  auto same = [&]() {
    ASSERT_EQ(withoutCells.GetCount(), withCells.GetCount());
    for (int i = 0; i < withCells.GetCount(); ++i) {
      SCOPED_TRACE(i);
      const DfaCell* dense = withCells.GetAt(i);
      const DfaCell* sparse = withoutCells.GetAt(i);
      if (dense->GetKind() == DfaCell::kError) {
        EXPECT_EQ(sparse, nullptr);
      } else {
        ASSERT_NE(sparse, nullptr);
        EXPECT_EQ(sparse->GetTarget(), dense->GetTarget());
        // The recorded index must match the position, also after cells have been set or swapped.
        EXPECT_EQ(sparse->GetCellIndex(), i);
      }
    }
    // Runs from the start rule, whose cell was dropped, to one symbol past the last rule, so both
    // edges of the lookup are covered.
    for (int symbol = kTokens; symbol < kTokens + kRules + 1; ++symbol) {
      const DfaCell* dense = withCells.GetRuleCell(symbol);
      const DfaCell* sparse = withoutCells.GetRuleCell(symbol);
      EXPECT_EQ(sparse != nullptr, dense != nullptr && dense->GetKind() != DfaCell::kError) << symbol;
    }
    std::vector<int> stored;
    std::vector<int> expected;
    withoutCells.Store(stored);
    withCells.Store(expected);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(withoutCells.GetImage(), withCells.GetImage());
    EXPECT_EQ(withoutCells.RuleSectionIsEmpty(), withCells.RuleSectionIsEmpty());
  };
  same();
  EXPECT_EQ(withoutCells.GetRuleCell(kTokens + 64)->GetTarget(), 64);
  for (DfaRow* row : {&withCells, &withoutCells}) {
    DfaCell* added = new DfaCell(kTokens + 100, 100);
    // The index is given before the cell is handed over, because same() compares it with the
    // position. With two token cells in front, 2 + 98 is position 100, which was empty until now.
    added->SetCellIndex(2 + 98);
    ASSERT_TRUE(row->SetAt(2 + 98, added, true));
    // Exchanges a token cell with the goto of rule 63, so a cell crosses the border between the
    // sections in both directions.
    ASSERT_TRUE(row->SwapCells(0, 2 + 62));
  }
  same();
}

// Packing moves the cells into one array: the row stores and shows as it
// did, chains stay with their cells, and replacing or swapping packed cells
// works (the sanitizer build checks that nothing is freed twice or lost).
TEST(DfaRow, PackedCellsKeepTheRow) {
  for (const bool withoutCells : {false, true}) {
    SCOPED_TRACE(withoutCells ? "made without cells" : "made with cells");
    auto row = withoutCells ? std::make_unique<DfaRow>(8, 4, false) : std::make_unique<DfaRow>(8, 4);
    row->SetAt(2, new DfaCell(2, 22), true);
    auto* reduce = new DfaCell(6, 1, 3, 2, u"r : a b");
    // A chain has to survive the move: its first cell goes into the array and must still lead to
    // this alternative.
    reduce->SetNextAlternative(new DfaCell(6, 2, 4, 1, u"s : c"));
    row->SetAt(6, reduce, true);
    row->SetAt(10, new DfaCell(10, 40), true);
    EXPECT_FALSE(row->PackCells());  // not compressed
    ASSERT_TRUE(row->Compress());
    std::vector<int> before;
    row->Store(before);
    const std::u16string image = row->GetImage();
    ASSERT_TRUE(row->PackCells());
    // A packed row is not packed again, and the failed second call must leave it unchanged, which
    // the comparison below checks.
    EXPECT_FALSE(row->PackCells());
    std::vector<int> after;
    row->Store(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(row->GetImage(), image);
    // Tokens 2 and 6 are the active ones, so the reduce on token 6 is now at position 1.
    ASSERT_NE(row->GetAt(1)->GetNextAlternative(), nullptr);
    EXPECT_EQ(row->GetAt(1)->GetProductionImage(), u"r : a b");
    EXPECT_EQ(row->GetAt(1)->GetNextAlternative()->GetProduction(), 4);
    EXPECT_EQ(row->GetRuleCell(10)->GetTarget(), 40);
    ASSERT_TRUE(row->SwapCells(0, 1));
    EXPECT_EQ(row->GetAt(0)->GetToken(), 6);
    // Replaces the packed reduce, which the swap brought to position 0, with a cell allocated on
    // its own. The row then holds both sorts, and a cell inside an array cannot be deleted singly,
    // so the two have to be released differently.
    ASSERT_TRUE(row->SetAt(0, new DfaCell(6, 9), true));
    // The last position belongs to rule 11, which had no goto: an empty cell in one kind of row
    // and null in the other. Setting it must work for both.
    ASSERT_TRUE(row->SetAt(row->GetCount() - 1, new DfaCell(11, 41), true));
    EXPECT_EQ(row->GetAt(0)->GetTarget(), 9);
    EXPECT_EQ(row->GetAt(1)->GetTarget(), 22);
    ASSERT_NE(row->GetRuleCell(11), nullptr);
    EXPECT_EQ(row->GetRuleCell(11)->GetTarget(), 41);
    // The only chain left with the cell replaced at position 0, so the flag computed anew is
    // false.
    EXPECT_FALSE(row->UpdateGlrCellsFlag());
  }
}

TEST(DfaRow, SwapCellsOnlyInCompressedRows) {
  auto row = UncompressedRow({1, 4}, {});
  // Both positions exist; the swap is refused because an uncompressed row finds a cell by its
  // symbol number.
  EXPECT_FALSE(row->SwapCells(1, 4));
  ASSERT_TRUE(row->Compress());
  ASSERT_TRUE(row->SwapCells(0, 1));
  EXPECT_EQ(row->GetAt(0)->GetToken(), 4);
  // The cells trade places and their indexes follow, so an index names the position and not the
  // cell. Position 2 is refused below because just two cells are left.
  EXPECT_EQ(row->GetAt(0)->GetCellIndex(), 0);
  EXPECT_EQ(row->GetAt(1)->GetCellIndex(), 1);
  EXPECT_FALSE(row->SwapCells(0, 2));
}

TEST(DfaTable, StoreAndInitRoundTrip) {
  for (bool compressed : {true, false}) {
    DfaTableBuilder b = SumListTable();
    // A second action for the same state and token is chained behind the first: state 4 on '+' now
    // holds the reduce of production 1, then the shift to 3.
    b.Action(4, Shift(1, 3)).Resolve(6);  // a reduce with a shift alternative
    const std::vector<int> ints = b.Build(compressed);
    DfaTable table;
    ASSERT_EQ(table.Init(ints.data(), static_cast<int>(ints.size())), static_cast<int>(ints.size()));
    EXPECT_EQ(table.GetCount(), 5);
    EXPECT_EQ(table.GetResolveTokTokConflicts(), 6);
    EXPECT_TRUE(table.ContainsGlrCells());
    EXPECT_EQ(Stored(table), ints) << compressed;
    // Looks up by symbol rather than position, so the same expectations hold for compressed and
    // uncompressed rows.
    EXPECT_EQ(table.GetRow(0)->GetRuleCell(4)->GetTarget(), 1);
    EXPECT_EQ(table.GetRow(4)->GetCellForTokenIndex(1)->GetNextAlternative()->GetTarget(), 3);
  }
}

TEST(DfaTable, VersionAndEmptyTables) {
  std::vector<int> ints = SumListTable().Build();
  // The first int is the version. 5 is refused, and the table then still reports 4 as its own
  // version.
  ints[0] = 5;
  DfaTable table;
  EXPECT_EQ(table.Init(ints.data(), static_cast<int>(ints.size())), 0);
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(table.GetVersion(), 4);

  ints[0] = 3;  // older versions read
  EXPECT_EQ(table.Init(ints.data(), static_cast<int>(ints.size())), static_cast<int>(ints.size()));

  const std::vector<int> noRows = DfaTableBuilder(3, 2).Build();
  // Twelve ints are the header alone, with the row count last, at index 11. Reading it returns 12,
  // so an empty table differs from a refused one by the result and not by the count, which is 0 in
  // both.
  ASSERT_EQ(noRows.size(), 12u);
  EXPECT_EQ(table.Init(noRows.data(), 12), 12);
  EXPECT_EQ(table.GetCount(), 0);
  std::vector<int> negative = noRows;
  // A negative row count is read as no rows and accepted, unlike a count too large for the array,
  // which is refused.
  negative[11] = -4;
  EXPECT_EQ(table.Init(negative.data(), 12), 12);
  EXPECT_EQ(table.GetCount(), 0);
}

TEST(DfaTable, EveryTruncationIsRefused) {
  const std::vector<int> ints = SumListTable().Build();
  // Cuts the array at each length short of the full one, so the end falls inside the header,
  // inside rows and between cells. None may pass as a smaller table.
  for (size_t length = 0; length < ints.size(); ++length) {
    DfaTable table;
    EXPECT_EQ(table.Init(ints.data(), static_cast<int>(length)), 0) << length;
    EXPECT_EQ(table.GetCount(), 0) << length;
  }
  DfaTable table;
  EXPECT_EQ(table.Init(nullptr, 40), 0);
}

TEST(DfaTable, MalformedArraysLeaveAnEmptyTable) {
  const std::vector<int> good = SumListTable().Build();
  // Row 0 starts at 12: [12] compressed, [13] T, [14] T0, [15] G, [16] 0,
  // [17] node, then cell 0 (shift on num to 2) at 18..21, cell 1 (goto E to
  // 1) at 22..25.
  ASSERT_EQ(good[18], 1);
  ASSERT_EQ(good[22], 1);
  struct Case {
    const char* name;
    int index;
    int value;
  };
  // Most values sit just past a limit: the rows are 0 to 4, so target 5 is the first bad one, and
  // with tokens 0 to 2, symbol 3 is already a rule. Setting the marker at 21 makes the reader go
  // on at 22 and take the goto's ints as a link of the num cell.
  const Case cases[] = {
      {"row count beyond the array", 11, 1000000},
      {"row count of a huge value", 11, 2147483647},
      {"negative token-cell count", 13, -1},
      {"token cells above the token count", 13, 4},
      {"negative rule-cell count", 15, -1},
      {"cell count beyond the array", 15, 100000},
      {"unknown cell kind", 18, 6},
      {"shift target beyond the rows", 20, 5},
      {"negative shift target", 20, -1},
      {"goto target beyond the rows", 24, 9},
      {"token above the token count", 19, 3},
      {"chain marker without an alternative", 21, 1},
  };
  for (const Case& c : cases) {
    std::vector<int> ints = good;
    ints[static_cast<size_t>(c.index)] = c.value;
    DfaTable table;
    // The sound table is loaded first, so the refusal must also drop what the table held before
    // and not merely add nothing.
    ASSERT_EQ(table.Init(good.data(), static_cast<int>(good.size())), static_cast<int>(good.size()));
    EXPECT_EQ(table.Init(ints.data(), static_cast<int>(ints.size())), 0) << c.name;
    EXPECT_EQ(table.GetCount(), 0) << c.name;
    EXPECT_FALSE(table.ContainsGlrCells()) << c.name;
  }
}

TEST(DfaTable, NullRowSlotsAreStoredAsEmptyRows) {
  DfaTable table;
  table.Initialize(3);
  table[0] = new DfaRow(2, 0);
  table[0]->SetAt(0, new DfaCell(0, 2), true);
  table[2] = new DfaRow(2, 0);
  const std::vector<int> ints = Stored(table);
  // The null slot counts as a row. Leaving it out would renumber the rows behind it, and the shift
  // to 2 would then point past the end.
  EXPECT_EQ(ints[11], 3);
  DfaTable copy;
  ASSERT_EQ(copy.Init(ints.data(), static_cast<int>(ints.size())), static_cast<int>(ints.size()));
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.GetRow(1)->GetCount(), 0);
  EXPECT_EQ(copy.GetRow(0)->GetAt(0)->GetTarget(), 2);
}

TEST(DfaTable, GlrFlagStopsAtTheFirstRowWithAlternatives) {
  DfaTable table;
  table.Initialize(2);
  table[0] = new DfaRow(1, 0);
  table[1] = new DfaRow(1, 0);
  EXPECT_FALSE(table.UpdateGlrCellsFlag());
  // Adding an alternative to a cell changes the chain; the table's flag is worked out when
  // UpdateGlrCellsFlag runs. Row 0 has no alternatives, so the scan must go on to row 1.
  table[1]->GetAt(0)->SetNextAlternative(new DfaCell(0, 1));
  EXPECT_TRUE(table.UpdateGlrCellsFlag());
  EXPECT_TRUE(table.ContainsGlrCells());
  EXPECT_TRUE(table[1]->ContainsGlrCells());
}

TEST(DfaInfoArray, GrowsAndCopiesRanges) {
  DfaInfoArray path;
  EXPECT_EQ(path.GetCapacity(), DfaInfoArray::kStep);
  // Adds far more records than a first small block may hold, so that records written early and
  // late both have to survive growth.
  for (int i = 0; i < 25000; ++i) {
    path.Add(DfaInfo{nullptr, i, 1, -1, nullptr});
  }
  EXPECT_EQ(path.GetCount(), 25000);
  EXPECT_GE(path.GetCapacity(), 25000);
  EXPECT_EQ(path.GetAt(24999).tokenStart, 24999);
  path.SetCount(3);
  EXPECT_EQ(path.GetCount(), 3);
  path.SetCount(10);  // never raises the count
  EXPECT_EQ(path.GetCount(), 3);

  DfaInfoArray longest;
  // CopyRange writes to the same positions it reads from. The later call with start 2 and length 2
  // fills records 2 and 3, which brings the count to 4 and the record with 77 to index 3.
  longest.CopyRange(path, 0, 2);
  EXPECT_EQ(longest.GetCount(), 2);
  path.Add(DfaInfo{nullptr, 77, 1, 5, nullptr});
  longest.CopyRange(path, 2, 2);
  ASSERT_EQ(longest.GetCount(), 4);
  EXPECT_EQ(longest.GetAt(3).tokenStart, 77);
  EXPECT_EQ(longest.GetAt(3).errorOffset, 5);
  // Starting at 1, the other array has just records 1 to 3 to give. They overwrite the same
  // positions, so the count stays 4; appending would have made it 7.
  longest.CopyRange(path, 1, 100);  // cut to the other's records
  EXPECT_EQ(longest.GetCount(), 4);
  longest.CopyRange(DfaInfoArray(), 0, 5);
  EXPECT_EQ(longest.GetCount(), 4);
  // Clear drops the records but keeps the storage, so the array can be filled again without
  // allocating.
  const int capacity = longest.GetCapacity();
  longest.Clear();
  EXPECT_EQ(longest.GetCount(), 0);
  EXPECT_EQ(longest.GetCapacity(), capacity);
  longest.CopyFrom(path);
  EXPECT_EQ(longest.GetCount(), 4);
}

}  // namespace
}  // namespace tarvolex
