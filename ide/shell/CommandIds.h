// Command ids of the environment's menus, toolbars and panels, by name.
#pragma once

namespace tarvolex::ide {

// File, project and help.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
// The main frame's table enables closing while a project is open, whereas the two save commands
// below are enabled only in the editor frame's set.
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_FILE_SAVE_ALL = 2079;
inline constexpr int ID_FILE_NEW_PROJECT = 3505;
inline constexpr int ID_FILE_PROJECT_OPEN = 3520;
inline constexpr int ID_FILE_PROJECT_CLOSE = 3521;
inline constexpr int ID_FILE_OPENSAMPLES = 3568;
inline constexpr int ID_EXPLORE_SAMPLES_FOLDER = 3575;
// Sits in the table's always set, so it does not depend on an open project.
inline constexpr int ID_PROJECT_PROPERTIES = 3511;
inline constexpr int ID_RECENT_PROJECTS_LIST = 3524;
inline constexpr int ID_PROJ_MRU_FILE1 = 4500;
// The recent-project ids are consecutive, 4500 to 4515 for 16 entries. CommandStateTable.cpp lists
// them as plain numbers, so moving or widening the range means changing its list too.
inline constexpr int ID_PROJ_MRU_FILE16 = 4515;
inline constexpr int ID_HELP_CONTENTS = 3554;
inline constexpr int ID_HELP_HOMEPAGE = 3551;
inline constexpr int ID_HELP_SUPPORT = 3553;
inline constexpr int ID_HELP_ABOUT = 3552;
// Enabled with or without a project, but not while a command waits for a build.
inline constexpr int ID_FAKE_STATUS_BUTTON = 3597;

// Editing (the editor frame handles them).
inline constexpr int ID_EDIT_UNDO = 57643;
// The editing ids have no entry in the command-state table, so GetEnabledCommandName returns null
// for them in every state.
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_CLEAR = 2093;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_EDIT_FIND = 57636;
inline constexpr int ID_EDIT_REPLACE = 57641;
inline constexpr int ID_EDIT_GOTO = 2094;
inline constexpr int ID_SELECT_ACTIVE_TEST_FILE = 3526;
inline constexpr int ID_SELECT_GRAMMAR_FILE = 3525;

// Build and code generation.
inline constexpr int ID_BUILD_PROJECT = 3522;
// The one command the main frame's table enables while an open project has a command waiting for a
// build.
inline constexpr int ID_BUILD_CANCEL = 2158;
inline constexpr int ID_DFA_TABLE = 3534;
inline constexpr int ID_GENERATE_FILES = 3509;
// The table has an entry for ID_GENERATE_FILES but none for these four language commands.
inline constexpr int ID_GENERATE_CPP = 3542;
inline constexpr int ID_GENERATE_JAVA = 3562;
inline constexpr int ID_GENERATE_CSHARP = 3558;
inline constexpr int ID_GENERATE_VBNET = 3560;

// Test parse and batch.
inline constexpr int ID_DEBUG_START = 2143;
// Starting and stepping are enabled while the parser is idle or paused, but not while it is
// executing.
inline constexpr int ID_DEBUG_STEP_INTO = 2147;
// Enabled only while no test parse is active; a paused parse does not enable it.
inline constexpr int ID_DEBUG_CLEAR_ALL_BREAKPOINTS = 2150;
// Enabled only while a test parse is active and not paused.
inline constexpr int ID_DEBUG_BREAK_ALL = 2151;
// Enabled during an active parse, and also when idle as long as the parse-stack tree still has a
// root.
inline constexpr int ID_DEBUG_STOP_DEBUGGING = 2152;
inline constexpr int ID_BATCH_PARSE = 3580;
// Enabled together with ID_BATCH_PARSE, in the idle parser states only.
inline constexpr int ID_BATCH_PARSE_CONTINUE = 4533;

// View, theme and tabs.
inline constexpr int ID_VIEW_MENUBAR = 2061;
// None of the view, theme, tab and window ids is listed in the command-state table.
inline constexpr int ID_VIEW_TOOLBAR = 130;
inline constexpr int ID_VIEW_DEBUG_TOOLBAR = 2162;
inline constexpr int ID_VIEW_STATUS1_TOOLBAR = 3595;
inline constexpr int ID_VIEW_BUILD_TOOLBAR = 2168;
inline constexpr int ID_VIEW_PARSER_STACK = 3513;
inline constexpr int ID_VIEW_PROJECT_FILES = 3512;
inline constexpr int ID_VIEW_TASK_LIST = 2230;
inline constexpr int ID_VIEW_OUTPUT = 2232;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;
inline constexpr int ID_THEME_OFFICE2000 = 2062;
inline constexpr int ID_THEME_OFFICEXP = 2063;
inline constexpr int ID_THEME_OFFICE2003 = 2297;
inline constexpr int ID_THEME_STUDIO2005 = 2298;
inline constexpr int ID_STANDARD_MDI = 2071;
inline constexpr int ID_TABBED_MDI = 2072;
inline constexpr int ID_CLOSE_ALL_DOCUMENTS = 2117;
inline constexpr int ID_MDI_TABS_TOP = 2290;
inline constexpr int ID_MDI_TABS_BOTTOM = 2291;
inline constexpr int ID_MDI_TABS_LEFT = 2292;
inline constexpr int ID_MDI_TABS_RIGHT = 2293;
inline constexpr int ID_MDI_TABS_CLOSE_BUTTON = 2294;
inline constexpr int ID_MDI_TABS_HELP_BUTTON = 2295;
inline constexpr int ID_WINDOW_CASCADE = 57650;
inline constexpr int ID_WINDOW_TILE_HORZ = 57651;
inline constexpr int ID_WINDOW_TILE_VERT = 57652;
inline constexpr int ID_WINDOW_ARRANGE = 57649;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
// Docking algorithm: by the theme (-1), Visual Studio .NET 2002/2003 (0), Visual Studio 2005 (1).
inline constexpr int ID_DOCKING_BY_THEME = 2303;
inline constexpr int ID_DOCKING_STUDIO2003 = 2304;
// The three ids follow the order of the algorithm numbers: id minus 2304 gives -1, 0 and 1.
inline constexpr int ID_DOCKING_STUDIO2005 = 2305;
// Bar ids the frame knows but has no bar for (their commands stay disabled), and a
// command that does nothing.
inline constexpr int ID_VIEW_UNUSED_BAR1 = 2042;
inline constexpr int ID_VIEW_UNUSED_BAR2 = 2271;
inline constexpr int ID_VIEW_NO_EFFECT = 3567;
// The automaton diagram's context commands.
inline constexpr int ID_REMOVE_BREAK = 3531;
inline constexpr int ID_INSERT_BREAK = 3532;

// Output pane.
inline constexpr int ID_OUTPUT_CLEAR = 3544;

// Status-bar panes and bar ids.
inline constexpr int ID_INDICATOR_CARET = 131;
inline constexpr int ID_INDICATOR_ACTION = 4531;
inline constexpr int ID_INDICATOR_PROGRESS = 3029;

}  // namespace tarvolex::ide
