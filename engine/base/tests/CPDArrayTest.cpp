/*
 * Checks a table that owns one block of data per code page entry. Init builds the entries from a
 * list of pages, SetData hands a block over to an entry, and FindCodePage looks the block up by
 * page number. Each block carries an int, so a test can tell by value which one it got back.
 */
#include "engine/base/CPDArray.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/testing/CodePageFixture.h"

namespace tarvolex {
namespace {

using testing::CodePageList;

void* Block(int value) {
  void* block = std::malloc(sizeof value);
  std::memcpy(block, &value, sizeof value);
  return block;
}

int ValueOf(void* block) {
  int value = 0;
  std::memcpy(&value, block, sizeof value);
  return value;
}

TEST(CPDArray, InitMakesOneEmptyEntryPerRecordInOrder) {
  CPDArray table;
  table.Init(CodePageList({1252, 1200, 65001}));
  ASSERT_EQ(table.GetSize(), 3);
  EXPECT_EQ(table[0].GetCodePage(), 1252);
  EXPECT_EQ(table[2].GetCodePage(), 65001);
  for (const CPD& entry : table) EXPECT_EQ(entry.GetData(), nullptr);

  table[0].SetData(Block(1));
  table.Init(CodePageList({437}));  // the old block is freed (the leak checker would tell)
  ASSERT_EQ(table.GetSize(), 1);
  EXPECT_EQ(table[0].GetData(), nullptr);
}

TEST(CPDArray, FindCodePageAnswersWithTheFirstEntrysData) {
  CPDArray table;
  table.Init(CodePageList({1252, 1251, 1251, 1250}));
  table[1].SetData(Block(11));
  table[2].SetData(Block(22));

  // The non-null start value shows that a failed lookup writes null to data instead of leaving it
  // alone.
  void* data = reinterpret_cast<void*>(1);
  EXPECT_FALSE(table.FindCodePage(1252, data));  // present, but without data
  EXPECT_EQ(data, nullptr);
  ASSERT_TRUE(table.FindCodePage(1251, data));
  EXPECT_EQ(ValueOf(data), 11);
  data = reinterpret_cast<void*>(1);
  EXPECT_FALSE(table.FindCodePage(932, data));
  EXPECT_EQ(data, nullptr);
}

TEST(CPD, MovingHandsOverTheBlock) {
  CPD first(1252);
  first.SetData(Block(5));
  CPD second(std::move(first));
  // A default-constructed entry reports -2 and null as well, so a moved-from entry looks like a
  // fresh one and no longer holds the block that second now owns.
  EXPECT_EQ(first.GetCodePage(), -2);
  EXPECT_EQ(first.GetData(), nullptr);
  EXPECT_EQ(second.GetCodePage(), 1252);
  EXPECT_EQ(ValueOf(second.GetData()), 5);
  second.SetData(Block(6));  // replaces and frees the old block
  EXPECT_EQ(ValueOf(second.GetData()), 6);
  CPD fresh;
  EXPECT_EQ(fresh.GetCodePage(), -2);
  fresh = std::move(second);
  EXPECT_EQ(ValueOf(fresh.GetData()), 6);
}

}  // namespace
}  // namespace tarvolex
