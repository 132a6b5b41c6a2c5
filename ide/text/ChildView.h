// CChildView: the editor view inside every text-document frame: the editor control with
// the Edit-menu commands, printing, the two project-role commands, and the notifications
// it passes up to its frame. Also owns the process's one find/replace dialog, which
// reports to one view at a time and keeps its options in "FindDlg".
#pragma once

#include <QKeySequence>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "ide/text/ChildFrame.h"
#include "ide/text/FindReplaceDialog.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/Prompt.h"
#include "ide/text/RtEditCtrl.h"

class QAction;
class QPrinter;

namespace tarvolex::ide {

class CDrawPreviewView;

// Command ids of the view.
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_DELETE_SELECTION = 2093;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_EDIT_FIND = 57636;
inline constexpr int ID_EDIT_REPLACE = 57641;
inline constexpr int ID_EDIT_GOTO_LINE = 2094;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_SELECT_GRAMMAR_FILE = 3525;
inline constexpr int ID_SELECT_ACTIVE_TEST_FILE = 3526;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;

// Code of a command-state query (a command has code 0).
inline constexpr int kCommandStateQuery = -1;

// The name the command-state table gives an enabled id of the editor set (the frame flag
// false): 57603 and 57604; empty for every other id.
QString GetEditorCommandName(int id);

// What the view reports to besides its frame: the main window and the prompt. Not owned.
struct ChildViewContext {
  IMessageTarget& messages;
  IPrompt& prompt;
};

class CChildView : public CRtEditCtrl, public IFindReplaceTarget {
  Q_OBJECT

 public:
  // The frame (not owned, may be null in a view without a frame) gets the notifications.
  CChildView(CChildFrame* frame, const ChildViewContext& context, QWidget* parent = nullptr);
  ~CChildView() override;

  int GetCaretLine() const { return m_caretLine; }
  int GetCaretColumn() const { return m_caretColumn; }
  CChildFrame* GetFrame() const { return m_frame; }

  struct CommandInfo {
    int id;
    const char* text;  // the menu text, its shortcut after the tab
    QKeySequence shortcut;
  };
  // The view's commands in menu order.
  static const std::vector<CommandInfo>& Commands();
  // The view's action of the command (null for another id).
  QAction* GetAction(int id) const;

  // The command routing: a command (code 0) runs, a state query (code -1) answers in
  // enabled. True when the view handled the id.
  bool OnCmdMsg(int id, int code, bool* enabled = nullptr);
  bool IsCommandEnabled(int id) const;
  // Refreshes the enabled state of every action.
  void UpdateCommandStates();

  // The main frame installs the whole command-state table here; by default only the
  // editor set answers (GetEditorCommandName).
  using CommandNameResolver = std::function<QString(int id, bool frameFlag)>;
  static void SetCommandNameResolver(CommandNameResolver resolver);

  // The process's find dialog (null when none) and the number of live views.
  static CExFindReplaceDialog* GetFindDialog();
  static int GetViewCount();
  // The open find dialog now reports to this view, which takes the focus (tab change).
  void RetargetFindDialog();
  void OnFindReplaceMessage(CExFindReplaceDialog& dialog) override;

  // Paints the document onto the printer, page by page.
  void PrintTo(QPrinter* printer);
  // The print dialog; replaced by tests.
  std::function<bool(QPrinter*)> choosePrinter;
  // The open print preview, or null.
  CDrawPreviewView* GetPreview() const { return m_preview; }

 protected:
  void NotifyCaretMoved(int line, int column) override;
  void NotifyBreakpointsChanged() override;
  void NotifyTextChanged() override;
  bool NotifySaveRequest() override;
  void NotifyEditRefused() override;

 private:
  void OpenFindDialog(bool findOnly);
  void GoToLineCommand();
  void PrintCommand();
  void PrintPreviewCommand();
  void RunCommand(int id);
  // A message box with caption "Info" and the information icon.
  void Inform(const QString& text);

  CChildFrame* m_frame;
  IMessageTarget& m_messages;
  IPrompt& m_prompt;
  int m_caretLine = -1;
  int m_caretColumn = -1;
  QString m_findText;
  bool m_matchCase = false;
  bool m_wholeWord = false;
  bool m_searchDown = true;
  QString m_replaceText;
  std::map<int, QAction*> m_actions;
  QPointer<CDrawPreviewView> m_preview;
};

}  // namespace tarvolex::ide
