// The environment's private window messages, received by the main frame: every number,
// by name (WM_USER + offset). The main frame's handlers answer each with 1.
#pragma once

namespace tarvolex::ide {

inline constexpr unsigned WM_USER = 0x0400;

inline constexpr unsigned WM_TEXTFILE_KIND_CHANGED = WM_USER + 0x65;  // sent; new kind, ITextFile*
inline constexpr unsigned WM_TEXTFILE_RENAMED = WM_USER + 0x66;       // sent; -, ITextFile*
inline constexpr unsigned WM_CARET_POS_CHANGED = WM_USER + 0x6A;      // sent; -, CChildFrame*
inline constexpr unsigned WM_OUTPUT_TEXT = WM_USER + 0x6C;            // sent; -, const QString* (valid during the call)
inline constexpr unsigned WM_PROJECT_TREE_RELOAD = WM_USER + 0x6E;    // sent
inline constexpr unsigned WM_PROJECT_FILE_ADDED = WM_USER + 0x70;     // sent; -, ITextFile*
inline constexpr unsigned WM_EDITORS_WRITABLE = WM_USER + 0x72;       // sent
inline constexpr unsigned WM_PROJECT_TREE_CLEAR = WM_USER + 0x74;     // sent
inline constexpr unsigned WM_SET_GRAMMAR_FILE = WM_USER + 0x78;       // posted; 1, ITextFile*
inline constexpr unsigned WM_SET_TEST_FILE = WM_USER + 0x7A;          // posted; 3, ITextFile*
inline constexpr unsigned WM_OPEN_PROJECT_FILE = WM_USER + 0x7B;      // posted; -, ITextFile*
inline constexpr unsigned WM_PARSER_MESSAGE = WM_USER + 0x7C;      // posted; flag, GPMessage* (passes to the receiver)
inline constexpr unsigned WM_PARSING_STARTED = WM_USER + 0x7E;     // posted
inline constexpr unsigned WM_PARSING_STOPPED = WM_USER + 0x80;     // posted
inline constexpr unsigned WM_PARSING_COMPLETED = WM_USER + 0x82;   // posted; 0, accepted
inline constexpr unsigned WM_GOTO_ITEM_LOCATION = WM_USER + 0x84;  // sent; CGuid* of a file, CItemRef*
inline constexpr unsigned WM_ACTIVE_TAB_CHANGED = WM_USER + 0x8A;  // sent; old frame, new frame
inline constexpr unsigned WM_SHOW_CONFLICT = WM_USER + 0x8C;       // sent; -, ConflictInfo*
inline constexpr unsigned WM_GOTO_MESSAGE_LOCATION = WM_USER + 0x8E;  // sent; -, GPMessage*
inline constexpr unsigned WM_NEW_VERSION_AVAILABLE = WM_USER + 0x90;  // sent by the update check; -, const QString* version (valid during the call)
inline constexpr unsigned WM_GRAMMAR_CHANGED = WM_USER + 0x92;        // sent
inline constexpr unsigned WM_TEST_TEXT_CHANGED = WM_USER + 0x94;      // sent
inline constexpr unsigned WM_PARSER_PROGRESS = WM_USER + 0x96;        // posted; step, steps
inline constexpr unsigned WM_EDIT_REFUSED_WHILE_PARSING = WM_USER + 0xA2;  // sent
inline constexpr unsigned WM_PROJECT_MODIFIED = WM_USER + 0xA6;            // sent
inline constexpr unsigned WM_GRAMMAR_PARSING_COMPLETED = WM_USER + 0xA8;   // sent from the build thread; 0, ok
inline constexpr unsigned WM_TAB_ORDER_CHANGED = WM_USER + 0xAC;           // sent
inline constexpr unsigned WM_DELETE_PROJECT_FILES = WM_USER + 0xAE;        // posted
inline constexpr unsigned WM_DFA_LIMITS_WARNING = WM_USER + 0xB0;          // posted; 0, limit status
// WM_USER + 0x7D and WM_USER + 0xAA have no name: the frame accepts them and does nothing.

}  // namespace tarvolex::ide
