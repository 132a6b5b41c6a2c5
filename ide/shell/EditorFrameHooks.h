// What the main frame asks of an open editor frame beyond CChildFrame: caret, read-only
// mode, selection, editor settings and the frame's own commands. The editor frame
// implements it beside CChildFrame; the frame finds it by dynamic_cast.
#pragma once

#include <optional>

#include "ide/project/LogFont.h"

namespace tarvolex::ide {

class IEditorFrameHooks {
 public:
  virtual ~IEditorFrameHooks() = default;
  // The caret's line and column, counted from 1.
  virtual void GetCaretPosition(int& line, int& column) = 0;
  // Read-only also refuses to close until writable again.
  virtual void SetReadOnly(bool readOnly) = 0;
  virtual void CollapseSelectionToStart() = 0;
  virtual void CollapseSelectionToEnd() = 0;
  // At least one character is selected.
  virtual void SelectRange(int offset, int length) = 0;
  virtual void FocusEditor() = 0;
  virtual void ClearAllBreakpoints() = 0;
  // The editor font; the modified flag stays as it is.
  virtual void ApplyEditorSettings(const LOGFONTW& font) = 0;
  // A command that the frame offers first to the active child: true when handled.
  virtual bool OnCommand(int id) = 0;
  // The child's state of a command: enabled or not, nothing when the child does not
  // handle it.
  virtual std::optional<bool> QueryCommandState(int id) = 0;
};

}  // namespace tarvolex::ide
