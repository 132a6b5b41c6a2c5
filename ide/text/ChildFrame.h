// CChildFrame as the text-file model sees it: the editor frame of one open project file.
// The real frame (an MDI child over the editor control) derives from this; tests use a
// fake. These operations are the only way the model reaches an open editor.
#pragma once

#include <QString>
#include <vector>

namespace tarvolex::ide {

class ITextFile;

class CChildFrame {
 public:
  virtual ~CChildFrame() = default;

  // The editor's test-file mode follows the bound file's kind (on for every kind but 1).
  virtual void ApplyFileKind() = 0;
  // Breakpoint marks as 0-based line numbers.
  virtual std::vector<int> GetBreakpoints() = 0;
  virtual void SetBreakpoints(const std::vector<int>& lines) = 0;
  virtual void ClearBreakpoints() = 0;
  // The editor's whole text, its line endings as they are.
  virtual QString GetText() = 0;
  virtual void SetText(const QString& text) = 0;
  virtual int GetTextLength() = 0;
  virtual bool IsModified() = 0;
  virtual void SetModified(bool modified) = 0;
  virtual bool AreBreakpointsChanged() = 0;
  virtual void SetBreakpointsChanged(bool changed) = 0;

  // Binds the file (not owned); with a file the tab text is rebuilt and the caption
  // becomes its full path, with null the caption becomes empty.
  virtual void SetTextFile(ITextFile* file) = 0;
  virtual ITextFile* GetTextFile() const = 0;
  // Tab text "[%d] %s" of the bound file's code page and path.
  virtual void UpdateTabText() = 0;
  virtual void SetCaption(const QString& caption) = 0;
  // Brings the frame to the front.
  virtual void ActivateFrame() = 0;

  // What the editor view reports and asks. The defaults suit a frame without a main
  // window (tests, previews); the real frame forwards to the main window and the file.
  // The bound file's kind (1 grammar, 2 other, 3 active test file), 0 without a file.
  virtual int GetFileKind();
  // The caret moved to the 1-based line and column.
  virtual void NotifyCaretMoved(int /*line*/, int /*column*/) {}
  virtual void OnBreakpointsChanged() {}
  // The user changed the text.
  virtual void OnTextModified() {}
  // The editor's save key; the result is whether the file was saved.
  virtual bool SaveFile() { return false; }
};

}  // namespace tarvolex::ide
