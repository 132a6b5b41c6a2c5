/*
 * Answers whether a command is enabled by looking its id up in fixed sets chosen from the caller's
 * state. An editor frame's question goes to the editor set alone; for the main frame a waiting
 * build comes first, then the always set, the project set and last one parser set. No state is
 * kept between calls, and a result is either null or a string literal that stays valid for the
 * whole run.
 */
#include "ide/shell/CommandStateTable.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "ide/shell/CommandIds.h"

namespace tarvolex::ide {
namespace {

using Entry = std::pair<int, const char*>;

// The array size is deduced, so a set can grow without a count to maintain. An id may stand in
// several sets, since each lookup searches just one.
template <std::size_t N>
const char* Find(const Entry (&set)[N], int id) {
  auto found = std::find_if(std::begin(set), std::end(set), [id](const Entry& e) { return e.first == id; });
  return found == std::end(set) ? nullptr : found->second;
}

const Entry kAlways[] = {
    {ID_FILE_NEW_PROJECT, "ID_FILE_NEW_PROJECT"},
    {ID_FILE_PROJECT_OPEN, "ID_FILE_PROJECT_OPEN"},
    {ID_FILE_OPENSAMPLES, "ID_FILE_OPENSAMPLES"},
    {ID_EXPLORE_SAMPLES_FOLDER, "ID_EXPLORE_SAMPLES_FOLDER"},
    {ID_PROJECT_PROPERTIES, "ID_PROJECT_PROPERTIES"},
    {ID_FAKE_STATUS_BUTTON, "ID_FAKE_STATUS_BUTTON"},
    {ID_HELP_CONTENTS, "ID_HELP_CONTENTS"},
    {ID_HELP_HOMEPAGE, "ID_HELP_HOMEPAGE"},
    {ID_HELP_SUPPORT, "ID_HELP_SUPPORT"},
    {ID_HELP_ABOUT, "ID_HELP_ABOUT"},
    {4500, "ID_PROJ_MRU_FILE1"},
    {4501, "ID_PROJ_MRU_FILE2"},
    {4502, "ID_PROJ_MRU_FILE3"},
    {4503, "ID_PROJ_MRU_FILE4"},
    {4504, "ID_PROJ_MRU_FILE5"},
    {4505, "ID_PROJ_MRU_FILE6"},
    {4506, "ID_PROJ_MRU_FILE7"},
    {4507, "ID_PROJ_MRU_FILE8"},
    {4508, "ID_PROJ_MRU_FILE9"},
    {4509, "ID_PROJ_MRU_FILE10"},
    {4510, "ID_PROJ_MRU_FILE11"},
    {4511, "ID_PROJ_MRU_FILE12"},
    {4512, "ID_PROJ_MRU_FILE13"},
    {4513, "ID_PROJ_MRU_FILE14"},
    {4514, "ID_PROJ_MRU_FILE15"},
    {4515, "ID_PROJ_MRU_FILE16"},
};

const Entry kProjectOpen[] = {
    {ID_FILE_NEW, "ID_FILE_NEW"},           {ID_FILE_OPEN, "ID_FILE_OPEN"},
    {ID_FILE_CLOSE, "ID_FILE_CLOSE"},       {ID_FILE_PROJECT_CLOSE, "ID_FILE_PROJECT_CLOSE"},
    {ID_FILE_SAVE_ALL, "ID_FILE_SAVE_ALL"}, {ID_BUILD_PROJECT, "ID_BUILD_PROJECT"},
    {ID_DFA_TABLE, "ID_DFA_TABLE"},         {ID_GENERATE_FILES, "ID_GENERATE_FILES"},
};

const Entry kBuildPending[] = {{ID_BUILD_CANCEL, "ID_BUILD_CANCEL"}};

const Entry kParserIdle[] = {
    {ID_DEBUG_START, "ID_DEBUG_START"},
    {ID_BATCH_PARSE, "ID_BATCH_PARSE"},
    {ID_BATCH_PARSE_CONTINUE, "ID_BATCH_PARSE_CONTINUE"},
    {ID_DEBUG_STEP_INTO, "ID_DEBUG_STEP_INTO"},
    {ID_DEBUG_CLEAR_ALL_BREAKPOINTS, "ID_DEBUG_CLEAR_ALL_BREAKPOINTS"},
};

// Repeats kParserIdle and adds the stop command, so a change to one list usually belongs in the
// other as well.
const Entry kParserIdleWithTree[] = {
    {ID_DEBUG_START, "ID_DEBUG_START"},
    {ID_BATCH_PARSE, "ID_BATCH_PARSE"},
    {ID_BATCH_PARSE_CONTINUE, "ID_BATCH_PARSE_CONTINUE"},
    {ID_DEBUG_STEP_INTO, "ID_DEBUG_STEP_INTO"},
    {ID_DEBUG_CLEAR_ALL_BREAKPOINTS, "ID_DEBUG_CLEAR_ALL_BREAKPOINTS"},
    {ID_DEBUG_STOP_DEBUGGING, "ID_DEBUG_STOP_DEBUGGING"},
};

const Entry kParserPaused[] = {
    {ID_DEBUG_START, "ID_DEBUG_START"},
    {ID_DEBUG_STOP_DEBUGGING, "ID_DEBUG_STOP_DEBUGGING"},
    {ID_DEBUG_STEP_INTO, "ID_DEBUG_STEP_INTO"},
};

const Entry kParserExecuting[] = {
    {ID_DEBUG_BREAK_ALL, "ID_DEBUG_BREAK_ALL"},
    {ID_DEBUG_STOP_DEBUGGING, "ID_DEBUG_STOP_DEBUGGING"},
};

const Entry kEditor[] = {
    {ID_FILE_SAVE, "ID_FILE_SAVE"},
    {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS"},
};

}  // namespace

const char* GetEnabledCommandName(int id, bool frameFlag, const CommandState& state) {
  if (!frameFlag) return Find(kEditor, id);
  // Must precede the always set: with a project open and a command pending, ID_BUILD_CANCEL is
  // found but ID_HELP_ABOUT gives null. Without a project the pending flag has no effect.
  if (state.projectOpen && state.commandPending) return Find(kBuildPending, id);
  if (const char* name = Find(kAlways, id)) return name;
  if (!state.projectOpen) return nullptr;
  if (const char* name = Find(kProjectOpen, id)) return name;
  // parserPaused defaults to true, so it is read only once parserActive is known to be set.
  if (!state.parserActive) return state.stackHasRoot ? Find(kParserIdleWithTree, id) : Find(kParserIdle, id);
  return state.parserPaused ? Find(kParserPaused, id) : Find(kParserExecuting, id);
}

}  // namespace tarvolex::ide
