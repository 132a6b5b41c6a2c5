// Test double of the editor frame: an editor reduced to its text, modified flag and
// breakpoint marks, counting what the text file asks of it.
#pragma once

#include <algorithm>
#include <utility>

#include "ide/text/ChildFrame.h"
#include "ide/text/TextFile.h"

namespace tarvolex::ide::testing {

class FakeChildFrame : public CChildFrame {
 public:
  void ApplyFileKind() override { ++kindApplied; }
  std::vector<int> GetBreakpoints() override { return breakpoints; }
  void SetBreakpoints(const std::vector<int>& lines) override { breakpoints = lines; }
  void ClearBreakpoints() override { breakpoints.clear(); }
  QString GetText() override { return text; }
  void SetText(const QString& newText) override { text = newText; }
  int GetTextLength() override { return static_cast<int>(text.size()); }
  bool IsModified() override { return modified; }
  void SetModified(bool flag) override { modified = flag; }
  bool AreBreakpointsChanged() override { return breakpointsChanged; }
  void SetBreakpointsChanged(bool changed) override { breakpointsChanged = changed; }
  void SetTextFile(ITextFile* bound) override {
    file = bound;
    caption = bound ? bound->GetPath() : QString();
    if (bound) UpdateTabText();
  }
  ITextFile* GetTextFile() const override { return file; }
  void UpdateTabText() override {
    tabText = file ? QStringLiteral("[%1] %2").arg(file->GetCodePage()).arg(file->GetPath()) : QString();
  }
  void SetCaption(const QString& newCaption) override { caption = newCaption; }
  void ActivateFrame() override { ++activated; }
  int GetFileKind() override { return fileKind >= 0 ? fileKind : CChildFrame::GetFileKind(); }
  void NotifyCaretMoved(int line, int column) override { caretMoves.push_back({line, column}); }
  void OnBreakpointsChanged() override { ++breakpointNotices; }
  void OnTextModified() override { ++textModifications; }
  bool SaveFile() override {
    ++saveRequests;
    return saveAnswer;
  }

  // What the user does in the editor: an edit reaches the file as the real frame's
  // change notification does; a gutter click publishes the marks.
  void Type(const QString& newText) {
    text = newText;
    modified = true;
    if (file) file->SetModified(true);
  }
  void ToggleMark(int line) {
    const auto found = std::find(breakpoints.begin(), breakpoints.end(), line);
    if (found == breakpoints.end()) breakpoints.push_back(line);
    else breakpoints.erase(found);
    breakpointsChanged = true;
    if (auto* textFile = dynamic_cast<CTextFile*>(file)) textFile->PublishBreakpoints();
  }

  ITextFile* file = nullptr;
  QString text;
  bool modified = false;
  std::vector<int> breakpoints;
  bool breakpointsChanged = false;
  QString caption;
  QString tabText;
  int kindApplied = 0;
  int activated = 0;
  int fileKind = -1;  // -1: the bound file's kind
  std::vector<std::pair<int, int>> caretMoves;
  int breakpointNotices = 0;
  int textModifications = 0;
  int saveRequests = 0;
  bool saveAnswer = true;
};

}  // namespace tarvolex::ide::testing
