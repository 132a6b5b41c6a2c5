/*
 * Checks how the two automaton limits, states and kernel items, travel from the registry into a
 * build and what a build does when it passes one. Helpers write and read the stored values
 * directly, so a test can compare the registry with what the builder took from it. A limit must be
 * stored before SetDfaTableLimits reads it, and a builder that stopped needs its build flag set to
 * true again before the next CreateDfaNodes.
 */
#include "engine/grammar/automaton/DfaBuildContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AutomatonFixtures.h"
#include "engine/grammar/automaton/DfaBuilder.h"
#include "engine/kernel/DfaTable.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryStore.h"

namespace tarvolex::automaton_test {
namespace {

class DfaBuildContextTest : public RegistryTest {
 protected:
  // A failed ASSERT here ends only this helper, not the calling test, which goes on with the limit
  // unset.
  static void StoreLimit(std::u16string_view name, std::uint32_t value) {
    platform::RegistryKey key = platform::RegistryKey::Create(platform::HKEY_LOCAL_MACHINE, kDfaLimitsKey);
    ASSERT_TRUE(key.IsOpen());
    ASSERT_TRUE(key.SetDword(name, value).ok());
  }
  static std::optional<std::uint32_t> StoredLimit(std::u16string_view name) {
    platform::RegistryKey key = platform::RegistryKey::Open(platform::HKEY_LOCAL_MACHINE, kDfaLimitsKey);
    std::optional<platform::RegistryValue> value = key.GetValue(name);
    if (!value) return std::nullopt;
    return value->dword;
  }
};

TEST_F(DfaBuildContextTest, LimitsAreRaisedToTheirMinimumsAndReported) {
  struct Case {
    std::optional<std::uint32_t> states, kernel;
    int result;
    int maxStates, maxKernel;
  };
  // The result is 1 when neither limit lies above its minimum; 4 stands for a higher state limit
  // and 8 for a higher kernel limit, so 5000 with 600 gives 12.
  for (const Case& c : {Case{std::nullopt, std::nullopt, 1, 4096, 512}, Case{100, 7, 1, 4096, 512},
                        Case{4096, 512, 1, 4096, 512}, Case{5000, std::nullopt, 4, 5000, 512},
                        Case{std::nullopt, 600, 8, 4096, 600}, Case{5000, 600, 12, 5000, 600}}) {
    // Run by hand so that the case starts from a fresh registry: values are written back, and the
    // 5000 of the fourth case would otherwise be read in the fifth, which expects 4096.
    TearDown();
    SetUp();
    if (c.states) StoreLimit(kMaxDfaNodeCountValue, *c.states);
    if (c.kernel) StoreLimit(kMaxKernelItemsValue, *c.kernel);
    DfaBuilder builder;
    EXPECT_EQ(builder.SetDfaTableLimits(), c.result);
    EXPECT_EQ(builder.GetContext().GetMaxDfaNodeCount(), c.maxStates);
    EXPECT_EQ(builder.GetContext().GetMaxKernelItemsInDfaNode(), c.maxKernel);
    // Written back: what is stored is never below the minimum.
    EXPECT_EQ(StoredLimit(kMaxDfaNodeCountValue), static_cast<std::uint32_t>(c.maxStates));
    EXPECT_EQ(StoredLimit(kMaxKernelItemsValue), static_cast<std::uint32_t>(c.maxKernel));
  }
}

TEST_F(DfaBuildContextTest, ReadingWithoutWriteBackLeavesTheRegistryAlone) {
  StoreLimit(kMaxDfaNodeCountValue, 100);
  DfaBuildContext context;
  // The minimum applies in memory only: 100 stays stored, and the absent kernel limit is not
  // created.
  EXPECT_EQ(context.SetDfaNodeLimits(false), 1);
  EXPECT_EQ(context.GetMaxDfaNodeCount(), 4096);
  EXPECT_EQ(StoredLimit(kMaxDfaNodeCountValue), 100u);
  EXPECT_EQ(StoredLimit(kMaxKernelItemsValue), std::nullopt);
}

std::u16string Numbered(const char16_t* prefix, int number) {
  const std::string digits = std::to_string(number);
  return prefix + std::u16string(digits.begin(), digits.end());
}

// R_i : 'a' R_(i+1) | 'b', a chain of about three states per rule.
Grammar& BuildChain(GrammarBuilder& b, int rules) {
  b.Token(u"a").Token(u"b");
  for (int i = 0; i < rules; ++i) {
    const std::u16string name = Numbered(u"R", i);
    const std::u16string next = Numbered(u"R", i + 1);
    if (i + 1 < rules) {
      b.Rule(name, {u"a", next});
    } else {
      b.Rule(name, {u"a"});
    }
    b.Rule(name, {u"b"});
  }
  return b.Build(u"R0");
}

TEST_F(DfaBuildContextTest, StateLimitStopsTheBuildWithoutATable) {
  GrammarBuilder b;
  Grammar& g = BuildChain(b, 1500);
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  EXPECT_EQ(builder.GetBuildStatus(), 4);
  EXPECT_FALSE(builder.BuildModeAllowed());
  // One state beyond the limit of 4096 exists when the build stops.
  EXPECT_EQ(builder.Nodes().size(), 4097u);
  DfaTable table;
  EXPECT_TRUE(builder.InitDfaTable(&table));
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_TRUE(builder.Nodes().empty());
  // The states are gone but the status survives, so the reason for the empty table can still be
  // read.
  EXPECT_EQ(builder.GetBuildStatus(), 4);

  // Raised in the registry and read again, the same grammar builds, and the next
  // build starts clean.
  StoreLimit(kMaxDfaNodeCountValue, 10000);
  // This 4 reports a state limit above the minimum; it is not the build status of the same value.
  EXPECT_EQ(builder.SetDfaTableLimits(), 4);
  builder.BuildModeAllowed() = true;
  builder.CreateDfaNodes(&g);
  EXPECT_EQ(builder.GetBuildStatus(), 1);
  EXPECT_GT(builder.Nodes().size(), 4097u);
}

// S : x R_0 | ... | x R_512 : the state over x has 513 kernel items.
TEST_F(DfaBuildContextTest, KernelLimitStopsTheBuild) {
  GrammarBuilder b;
  b.Token(u"x").Token(u"z");
  // Counting through 512 gives 513 alternatives, one more than the minimum kernel limit that
  // applies here.
  for (int i = 0; i <= 512; ++i) b.Rule(u"S", {u"x", Numbered(u"R", i)});
  for (int i = 0; i <= 512; ++i) b.Rule(Numbered(u"R", i), {u"z"});
  Grammar& g = b.Build(u"S");
  DfaBuilder builder;
  builder.CreateDfaNodes(&g);
  EXPECT_EQ(builder.GetBuildStatus(), 8);
  DfaTable table;
  EXPECT_TRUE(builder.InitDfaTable(&table));
  EXPECT_EQ(table.GetCount(), 0);

  // The limit is inclusive: 513 kernel items fit a limit of 513.
  StoreLimit(kMaxKernelItemsValue, 513);
  EXPECT_EQ(builder.SetDfaTableLimits(), 8);
  builder.BuildModeAllowed() = true;
  builder.CreateDfaNodes(&g);
  EXPECT_EQ(builder.GetBuildStatus(), 1);
}

}  // namespace
}  // namespace tarvolex::automaton_test
