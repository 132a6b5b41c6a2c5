// The command-state table: which of the table's commands the current state of the
// frame enables. A pure function of that state, so the frame, the editor frames and the
// tests ask the same question.
#pragma once

namespace tarvolex::ide {

// What the table looks at.
struct CommandState {
  bool projectOpen = false;     // the project file path is not empty
  bool commandPending = false;  // a command waits for a grammar build
  bool parserActive = false;    // a test parse runs or is paused
  bool parserPaused = true;     // stopped at a wait point (only while active)
  bool stackHasRoot = false;    // the parse-stack tree has a root item
};

// The id's name when the state enables it, else null. With the frame flag true (the
// frame's own routing) the always, project, build-pending and parser sets decide; with
// it false (asked by an editor frame) only the editor set, 57603 and 57604, counts.
const char* GetEnabledCommandName(int id, bool frameFlag, const CommandState& state);

}  // namespace tarvolex::ide
