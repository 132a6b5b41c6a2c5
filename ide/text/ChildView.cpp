#include "ide/text/ChildView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>

#include "engine/base/RegOperations.h"
#include "ide/text/DrawPreviewView.h"
#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {
namespace {

constexpr char16_t kPropertiesKey[] = u"Software\\Brindlecote\\Tarvolex\\Properties";
constexpr char16_t kFindDialogValue[] = u"FindDlg";

// Process-wide state of the views (user-interface thread only).
QPointer<CExFindReplaceDialog> g_findDialog;
int g_viewCount = 0;
CChildView::CommandNameResolver g_commandNames;

QString CommandName(int id) {
  return g_commandNames ? g_commandNames(id, false) : GetEditorCommandName(id);
}

int ReadFindOptions() {
  CRegOperations registry(platform::HKEY_CURRENT_USER, kPropertiesKey);
  return registry.ReadDword(kFindDialogValue, 1);
}

void WriteFindOptions(unsigned flags) {
  CRegOperations registry(platform::HKEY_CURRENT_USER, kPropertiesKey);
  (void)registry.WriteDword(kFindDialogValue, static_cast<int>(flags));
}

}  // namespace

QString GetEditorCommandName(int id) {
  switch (id) {
    case ID_FILE_SAVE: return QStringLiteral("ID_FILE_SAVE");
    case ID_FILE_SAVE_AS: return QStringLiteral("ID_FILE_SAVE_AS");
    default: return {};
  }
}

const std::vector<CChildView::CommandInfo>& CChildView::Commands() {
  static const std::vector<CommandInfo> commands = {
      {ID_EDIT_COPY, "&Copy\tCtrl+C", QKeySequence(QStringLiteral("Ctrl+C"))},
      {ID_EDIT_CUT, "Cu&t\tCtrl+X", QKeySequence(QStringLiteral("Ctrl+X"))},
      {ID_EDIT_PASTE, "&Paste\tCtrl+V", QKeySequence(QStringLiteral("Ctrl+V"))},
      {ID_EDIT_UNDO, "&Undo\tCtrl+Z", QKeySequence(QStringLiteral("Ctrl+Z"))},
      {ID_EDIT_DELETE_SELECTION, "&Delete\tDel", QKeySequence(QStringLiteral("Del"))},
      {ID_EDIT_SELECT_ALL, "Select &All\tCtrl+A", QKeySequence(QStringLiteral("Ctrl+A"))},
      {ID_EDIT_FIND, "&Find\tCtrl+F", QKeySequence(QStringLiteral("Ctrl+F"))},
      {ID_EDIT_REPLACE, "R&eplace\tCtrl+H", QKeySequence(QStringLiteral("Ctrl+H"))},
      {ID_EDIT_GOTO_LINE, "&Go To ...\tCtrl+G", QKeySequence(QStringLiteral("Ctrl+G"))},
      {ID_FILE_PRINT, "&Print\tCtrl+P", QKeySequence(QStringLiteral("Ctrl+P"))},
      {ID_FILE_PRINT_PREVIEW, "Print preview", QKeySequence()},
      {ID_SELECT_GRAMMAR_FILE, "Select Grammar file", QKeySequence()},
      {ID_SELECT_ACTIVE_TEST_FILE, "Select Active test file", QKeySequence()},
  };
  return commands;
}

CChildView::CChildView(CChildFrame* frame, const ChildViewContext& context, QWidget* parent)
    : CRtEditCtrl(parent), m_frame(frame), m_messages(context.messages), m_prompt(context.prompt) {
  setFrameShape(QFrame::NoFrame);
  for (const CommandInfo& command : Commands()) {
    auto* action = new QAction(QString::fromUtf8(command.text), this);
    action->setShortcut(command.shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setData(command.id);
    const int id = command.id;
    connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id, 0); });
    addAction(action);
    m_actions[id] = action;
  }
  connect(this, &QPlainTextEdit::selectionChanged, this, &CChildView::UpdateCommandStates);
  connect(this, &QPlainTextEdit::undoAvailable, this, &CChildView::UpdateCommandStates);
  UpdateCommandStates();
  ++g_viewCount;
}

CChildView::~CChildView() {
  if (g_findDialog) {
    if (g_viewCount == 1) {
      // The last view takes the dialog with it.
      CExFindReplaceDialog* dialog = g_findDialog;
      g_findDialog.clear();
      dialog->SetTarget(nullptr);
      delete dialog;
    } else if (g_findDialog->GetTarget() == this) {
      g_findDialog->SetTarget(nullptr);
    }
  }
  --g_viewCount;
  if (m_preview) delete m_preview.data();
}

void CChildView::SetCommandNameResolver(CommandNameResolver resolver) { g_commandNames = std::move(resolver); }

CExFindReplaceDialog* CChildView::GetFindDialog() { return g_findDialog; }

int CChildView::GetViewCount() { return g_viewCount; }

QAction* CChildView::GetAction(int id) const {
  const auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

// ---- Commands ----

bool CChildView::IsCommandEnabled(int id) const {
  switch (id) {
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_EDIT_DELETE_SELECTION: return GetSelLength() > 0;
    case ID_EDIT_PASTE: {
      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
      return data && data->hasText();
    }
    case ID_EDIT_UNDO: return CanUndo();
    case ID_SELECT_GRAMMAR_FILE: return !m_frame || m_frame->GetFileKind() != kTextFileGrammar;
    case ID_SELECT_ACTIVE_TEST_FILE: return !m_frame || m_frame->GetFileKind() != kTextFileActiveTest;
    default: return true;
  }
}

void CChildView::UpdateCommandStates() {
  for (const auto& [id, action] : m_actions) action->setEnabled(IsCommandEnabled(id));
}

bool CChildView::OnCmdMsg(int id, int code, bool* enabled) {
  if (code != 0 && code != kCommandStateQuery) return false;
  const QString name = CommandName(id);
  if (!name.isEmpty()) {
    if (code == kCommandStateQuery) {
      if (enabled) *enabled = true;
    } else {
      m_prompt.MessageBox(QStringLiteral("\"%1\" command handled in the view window").arg(name), QString(),
                          MB_OK | MB_ICONINFORMATION);
    }
    return true;
  }
  if (!m_actions.contains(id)) return false;
  const bool on = IsCommandEnabled(id);
  if (code == kCommandStateQuery) {
    if (enabled) *enabled = on;
    return true;
  }
  if (on) RunCommand(id);
  return true;
}

void CChildView::RunCommand(int id) {
  const bool refused = IsEditorReadOnly() &&
                       (id == ID_EDIT_CUT || id == ID_EDIT_PASTE || id == ID_EDIT_UNDO || id == ID_EDIT_DELETE_SELECTION);
  if (refused) {
    NotifyEditRefused();
    return;
  }
  switch (id) {
    case ID_EDIT_COPY: copy(); break;
    case ID_EDIT_CUT: cut(); break;
    case ID_EDIT_PASTE: paste(); break;
    case ID_EDIT_UNDO: undo(); break;
    case ID_EDIT_DELETE_SELECTION: textCursor().removeSelectedText(); break;
    case ID_EDIT_SELECT_ALL: SetSel(0, -1); break;
    case ID_EDIT_FIND: OpenFindDialog(true); break;
    case ID_EDIT_REPLACE: OpenFindDialog(false); break;
    case ID_EDIT_GOTO_LINE: GoToLineCommand(); break;
    case ID_FILE_PRINT: PrintCommand(); break;
    case ID_FILE_PRINT_PREVIEW: PrintPreviewCommand(); break;
    case ID_SELECT_GRAMMAR_FILE:
      m_messages.PostMessage(WM_SET_GRAMMAR_FILE, 1,
                             reinterpret_cast<LPARAM>(m_frame ? m_frame->GetTextFile() : nullptr));
      break;
    case ID_SELECT_ACTIVE_TEST_FILE:
      m_messages.PostMessage(WM_SET_TEST_FILE, 3, reinterpret_cast<LPARAM>(m_frame ? m_frame->GetTextFile() : nullptr));
      break;
    default: break;
  }
  UpdateCommandStates();
}

void CChildView::Inform(const QString& text) {
  m_prompt.MessageBox(text, QStringLiteral("Info"), MB_OK | MB_ICONINFORMATION);
}

// ---- Find and replace ----

void CChildView::OpenFindDialog(bool findOnly) {
  while (g_findDialog) {
    if (g_findDialog->IsFindOnly() == findOnly) return;  // the wanted kind stays as it is
    CExFindReplaceDialog* open = g_findDialog;
    open->close();  // its closing notification clears the record
    if (g_findDialog == open) {
      // Closed with nobody to report to: the record goes here.
      WriteFindOptions(open->GetFlags() | FR_DIALOGTERM);
      g_findDialog.clear();
    }
  }
  auto* dialog = new CExFindReplaceDialog(window());
  g_findDialog = dialog;
  const QString findText = GetSearchText();
  const unsigned options = static_cast<unsigned>(ReadFindOptions()) & kFindOptionMask;
  dialog->Create(findOnly, findText, QString(), options, this);
}

void CChildView::RetargetFindDialog() {
  if (g_findDialog) g_findDialog->SetTarget(this);
  FocusEditor();
}

void CChildView::OnFindReplaceMessage(CExFindReplaceDialog& dialog) {
  if (!g_findDialog) {
    if (!m_findText.isEmpty()) FindNext(m_findText, m_matchCase, m_wholeWord, m_searchDown);
    return;
  }
  if (dialog.IsTerminating()) {
    WriteFindOptions(dialog.GetFlags());
    g_findDialog.clear();
    FocusEditor();
    return;
  }
  m_findText = dialog.GetFindString();
  m_matchCase = dialog.MatchCase();
  m_wholeWord = dialog.MatchWholeWord();
  m_searchDown = dialog.SearchDown();
  m_replaceText = dialog.GetReplaceString();
  if (dialog.FindNext()) {
    if (!FindNext(m_findText, m_matchCase, m_wholeWord, m_searchDown))
      Inform(QStringLiteral("The specified text was not found."));
  } else if (dialog.ReplaceCurrent()) {
    // Only a selection that is an occurrence is replaced; otherwise this just finds.
    if (SelectionMatches(m_findText, m_matchCase, m_wholeWord)) ReplaceSelection(m_replaceText);
    FindNext(m_findText, m_matchCase, m_wholeWord, true);
  } else if (dialog.ReplaceAll()) {
    const int count = ReplaceAll(m_findText, m_replaceText, m_matchCase, m_wholeWord);
    if (count > 0) Inform(QStringLiteral("%1  occurrence(s) replaced.").arg(count));
    else Inform(QStringLiteral("The specified text was not found."));
  }
}

// ---- Go to line ----

void CChildView::GoToLineCommand() {
  // An empty editor has no line to go to.
  const int lineCount = GetTextLength() == 0 ? 0 : GetLineCount();
  if (lineCount < 1) return;
  int line = 1;
  if (m_prompt.AskLineNumber(lineCount, line)) GoToLine(line);
}

// ---- Printing ----

void CChildView::PrintTo(QPrinter* printer) { print(printer); }

void CChildView::PrintCommand() {
  QPrinter printer(QPrinter::HighResolution);
  const bool chosen = choosePrinter ? choosePrinter(&printer) : [&] {
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  }();
  if (chosen) PrintTo(&printer);
}

void CChildView::PrintPreviewCommand() {
  if (m_preview) {
    m_preview->raise();
    return;
  }
  auto* preview = new CDrawPreviewView(std::make_unique<QPrinter>(QPrinter::HighResolution),
                                       [this](QPrinter* printer) { PrintTo(printer); }, window());
  if (!preview->CanStart()) {
    delete preview;
    m_prompt.MessageBox(QStringLiteral("Command failed."), QString(), MB_OK | MB_ICONERROR);
    return;
  }
  if (choosePrinter) preview->choosePrinter = choosePrinter;
  m_preview = preview;
  preview->show();
}

// ---- Notifications ----

void CChildView::NotifyCaretMoved(int line, int column) {
  m_caretLine = line;
  m_caretColumn = column;
  if (m_frame) m_frame->NotifyCaretMoved(line, column);
}

void CChildView::NotifyBreakpointsChanged() {
  if (m_frame) m_frame->OnBreakpointsChanged();
}

void CChildView::NotifyTextChanged() {
  if (m_frame) m_frame->OnTextModified();
}

bool CChildView::NotifySaveRequest() { return m_frame ? m_frame->SaveFile() : false; }

void CChildView::NotifyEditRefused() {
  m_messages.SendMessage(WM_EDIT_REFUSED_WHILE_PARSING, 0, reinterpret_cast<LPARAM>(m_frame));
}

}  // namespace tarvolex::ide
