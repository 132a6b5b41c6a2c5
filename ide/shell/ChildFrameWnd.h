// CChildFrameWnd: the MDI child window of one open text document (the grammar or a test
// file). It holds the editor view, is bound to the document's text file (not owned) and
// is the one way the main frame and the text-file model reach an open editor. It asks
// whether to save a modified document on closing and reports caret moves and edits to
// the main window.
#pragma once

#include <QMdiSubWindow>
#include <QString>
#include <optional>
#include <vector>

#include "ide/shell/EditorFrameHooks.h"
#include "ide/text/ChildFrame.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/Prompt.h"

class CPINFOEXArray;

namespace tarvolex::ide {

class CChildView;
class ITextFile;

// The editor selection (start, end in editor units, -1 -1 for none) of the caller's
// 1-based line and column and a length, over the text with its own line endings. The
// caller counts a line break as its characters ("\r\n" two), the editor as one; the end
// stays inside the text.
struct EditorSelection {
  int start = -1;
  int end = -1;
  bool operator==(const EditorSelection&) const = default;
};
EditorSelection LineRangeSelection(const QString& text, int line, int column, int length);

class CChildFrameWnd : public QMdiSubWindow, public CChildFrame, public IEditorFrameHooks {
 public:
  // The view reports to the message target and asks through the prompt (neither owned).
  CChildFrameWnd(IMessageTarget& messages, IPrompt& prompt, QWidget* parent = nullptr);
  ~CChildFrameWnd() override;

  CChildView& GetView() { return *m_view; }

  // The text-file model's seam.
  QString GetFileTitle() const;
  int GetFileKind() override;
  void ApplyFileKind() override;
  std::vector<int> GetBreakpoints() override;
  void SetBreakpoints(const std::vector<int>& lines) override;
  void ClearBreakpoints() override;
  QString GetText() override;
  // Not an edit: no notification, the modified flag stays clear.
  void SetText(const QString& text) override;
  int GetTextLength() override;
  bool IsModified() override;
  void SetModified(bool modified) override;
  bool AreBreakpointsChanged() override;
  void SetBreakpointsChanged(bool changed) override;
  void NotifyCaretMoved(int line, int column) override;
  void OnBreakpointsChanged() override;
  void OnTextModified() override;
  bool SaveFile() override;
  void ApplyEditorSettings(const LOGFONTW& font) override;

  void SetTextFile(ITextFile* file) override;
  ITextFile* GetTextFile() const override { return m_file; }
  void UpdateTabText() override;
  QString GetTabText() const { return m_tabText; }
  void SetCaption(const QString& caption) override;
  // Standard MDI: shown as it is; tabbed documents: always maximised.
  void ActivateFrame() override;

  bool IsClosable() const { return m_closable; }
  void SetClosable(bool closable) { m_closable = closable; }
  // Also refuses closing until writable again.
  void SetReadOnly(bool readOnly) override;
  void SelectRange(int start, int length) override;
  // 1-based line and column; line or column below 1 removes the selection.
  void SelectLineRange(int line, int column, int length);
  int GetSelStart() const;
  int GetSelLength() const;
  void CollapseSelection(bool toStart = true);
  void CollapseSelectionToStart() override { CollapseSelection(true); }
  void CollapseSelectionToEnd() override { CollapseSelection(false); }
  void FocusEditor() override;
  int GetCaretLine() const;
  int GetCaretColumn() const;
  void GetCaretPosition(int& line, int& column) override;
  void ClearAllBreakpoints() override { ClearBreakpoints(); }
  // The code-page dialog for this frame's file; it applies the choice itself.
  bool AskCodePage(const CPINFOEXArray& pages);

  // Commands: 57602 closes, 57603 and 57604 save, the rest go to the view.
  bool OnCommand(int id) override;
  std::optional<bool> QueryCommandState(int id) override;

  // The messages the main frame passes on (WM_ACTIVE_TAB_CHANGED); answers 1.
  LRESULT OnWindowMessage(unsigned message, WPARAM wParam, LPARAM lParam);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsTabbed() const;
  // The close questions: true when the frame may close.
  bool ConfirmClose();

  IMessageTarget& m_messages;
  IPrompt& m_prompt;
  QString m_tabText;
  bool m_closable = true;
  ITextFile* m_file = nullptr;
  CChildView* m_view;  // owned by the window
};

}  // namespace tarvolex::ide
