/*
 * Checks which command ids are enabled for a given flag and state by asking about a fixed list of
 * ids and comparing whole sets, so an id wrongly enabled fails a case just as a missing one does.
 * Expected sets are built in layers: a base set, the ids an open project adds, and the debug ids
 * that depend on the run state. An id used in an expectation must also be in the list that is
 * asked, or it can never show up in the result.
 */
#include "ide/shell/CommandStateTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "ide/shell/CommandIds.h"

namespace tarvolex::ide {
namespace {

// Every id of the table, and a few outside it that it never enables.
std::vector<int> AllIds() {
  // 2062, 3542 and 2232 appear in no expected set, so a case fails if the table enables one of
  // them.
  std::vector<int> ids = {3505,  3520,  3568, 3575, 3511,  3597,  3554, 3551, 3553, 3552, 57600,
                          57601, 57602, 3521, 2079, 3522,  3534,  3509, 2158, 2143, 3580, 4533,
                          2147,  2150,  2151, 2152, 57603, 57604, 2062, 3542, 2232};
  for (int id = 4500; id <= 4515; ++id) ids.push_back(id);
  return ids;
}

// A non-null name is what marks an id as enabled; the name itself is checked separately in the
// last test.
std::set<int> Enabled(bool frameFlag, const CommandState& state) {
  std::set<int> enabled;
  for (int id : AllIds())
    if (GetEnabledCommandName(id, frameFlag, state)) enabled.insert(id);
  return enabled;
}

// Expected with and without a project while frameFlag is true. A pending build with a project
// removes these ids too, and so does a false flag.
std::set<int> Always() {
  std::set<int> ids = {3505, 3520, 3568, 3575, 3511, 3597, 3554, 3551, 3553, 3552};
  for (int id = 4500; id <= 4515; ++id) ids.insert(id);
  return ids;
}

std::set<int> WithProject(std::set<int> debug) {
  std::set<int> ids = Always();
  ids.insert({57600, 57601, 57602, 3521, 2079, 3522, 3534, 3509});
  ids.insert(debug.begin(), debug.end());
  return ids;
}

struct StateCase {
  const char* what;
  bool frameFlag;
  CommandState state;
  std::set<int> enabled;
};

class CommandStateTableTest : public ::testing::TestWithParam<StateCase> {};

// For example, executing expects 2151 and 2152 on top of the project's ids; pausing replaces 2151
// with 2143 and 2147 and keeps 2152.
TEST_P(CommandStateTableTest, EnablesExactlyTheSetOfTheState) {
  const StateCase& c = GetParam();
  EXPECT_EQ(Enabled(c.frameFlag, c.state), c.enabled) << c.what;
}

//                               project pending active paused  tree
INSTANTIATE_TEST_SUITE_P(
    States, CommandStateTableTest,
    ::testing::Values(
        StateCase{"build pending with a project", true, {true, true, false, true, false}, {2158}},
        StateCase{"pending while paused with a tree", true, {true, true, true, true, true}, {2158}},
        StateCase{"no project", true, {false, false, false, true, false}, Always()},
        StateCase{"pending without a project counts as no project", true, {false, true, false, true, false}, Always()},
        StateCase{"idle without a tree",
                  true,
                  {true, false, false, true, false},
                  WithProject({2143, 3580, 4533, 2147, 2150})},
        StateCase{"idle with a root",
                  true,
                  {true, false, false, true, true},
                  WithProject({2143, 3580, 4533, 2147, 2150, 2152})},
        StateCase{"executing", true, {true, false, true, false, true}, WithProject({2151, 2152})},
        StateCase{"paused", true, {true, false, true, true, true}, WithProject({2143, 2147, 2152})},
        StateCase{"editor asks, no project", false, {false, false, false, true, false}, {57603, 57604}},
        StateCase{"editor asks, build pending", false, {true, true, true, false, true}, {57603, 57604}}),
    [](const ::testing::TestParamInfo<StateCase>& info) {
      // GoogleTest allows only letters, digits and underscores here and needs unique names, so
      // descriptions must differ in more than spaces and punctuation.
      std::string name;
      // The cast matters because isalnum is undefined for negative char values.
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST(CommandStateTable, NamesTheIdsByTheirCommandNames) {
  CommandState idle{true, false, false, true, true};
  EXPECT_STREQ(GetEnabledCommandName(4515, true, idle), "ID_PROJ_MRU_FILE16");
  EXPECT_STREQ(GetEnabledCommandName(2152, true, idle), "ID_DEBUG_STOP_DEBUGGING");
  EXPECT_STREQ(GetEnabledCommandName(57604, false, idle), "ID_FILE_SAVE_AS");
  // The same id is enabled when the flag is false, so here the flag alone makes the name null.
  EXPECT_EQ(GetEnabledCommandName(57603, true, idle), nullptr);
}

}  // namespace
}  // namespace tarvolex::ide
