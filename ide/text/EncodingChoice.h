// The logic of the "Select Encoding" dialog without its widgets: which row is
// preselected, when Apply is enabled and what applying a row does.
#pragma once

#include "engine/base/CPINFOEXArray.h"
#include "ide/text/ChildFrame.h"
#include "ide/text/Prompt.h"

namespace tarvolex::ide {

class CEncodingChoice {
 public:
  // The prompt asks before unsaved edits of the frame's file are replaced; not owned.
  explicit CEncodingChoice(IPrompt& prompt) : prompt_(prompt) {}

  // With a frame (bound to a file) the current page is the file's and applying changes
  // the file; without one the choice is only reported. Neither is owned.
  void Init(CChildFrame* frame, const CPINFOEXArray* list);
  // The page preselected when there is no frame (-2 unless set).
  void SetCurrentCodePage(int codePage) { codePage_ = codePage; }

  const CPINFOEXArray* GetList() const { return list_; }
  // The first row of the current page, else the UTF-16 entry's, else the first; -1 for
  // an empty list.
  int PreselectedRow() const;
  // The page of the row; -1 for no selection (a row outside the list).
  int CodePageOfRow(int row) const;
  // Only with a frame and a selection whose page differs from the current one.
  bool IsApplyEnabled(int row) const;
  // With a frame and a different page: sets the file's page (which decodes its bytes
  // again) and takes the page read back, after asking (Yes/No) when the editor holds
  // unsaved edits; otherwise the current page becomes the row's. False when the user
  // declined, nothing changed then.
  bool Apply(int row);
  int GetCodePage() const { return codePage_; }

 private:
  IPrompt& prompt_;
  CChildFrame* frame_ = nullptr;
  const CPINFOEXArray* list_ = nullptr;
  int codePage_ = -2;
};

}  // namespace tarvolex::ide
