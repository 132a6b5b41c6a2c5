/*
 * Connects one editor view in an MDI window with the text file shown in it. Most calls are passed
 * on to the view; changes come back from it as notifications, which the frame turns into messages
 * to the application or calls on the file. The file pointer may be null, and operations that need
 * a CTextFile test for that type first. Closing passes through a confirmation that can save the
 * file, and the file is detached before the window goes.
 */
#include "ide/shell/ChildFrameWnd.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <algorithm>

#include "engine/base/CPINFOEXArray.h"
#include "ide/text/ChildView.h"
#include "ide/text/DrawPreviewView.h"
#include "ide/text/EncodingDialog.h"
#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {

namespace {

constexpr int kFileClose = 57602;

// The length of the line break at position, 0 when there is none.
int BreakLength(const QString& text, qsizetype position) {
  if (position >= text.size()) return 0;
  const QChar c = text[position];
  // A carriage return with a line feed is one break of two characters; alone it is a break of one.
  if (c == u'\r') return position + 1 < text.size() && text[position + 1] == u'\n' ? 2 : 1;
  if (c == u'\n' || c == QChar::ParagraphSeparator) return 1;
  return 0;
}

}  // namespace

EditorSelection LineRangeSelection(const QString& text, int line, int column, int length) {
  if (line < 1 || column < 1) return {};
  // Walks the text in the caller's characters, counting the editor's units beside.
  qsizetype position = 0;
  int units = 0;
  for (int lines = 1; lines < line; ++lines) {
    while (position < text.size() && BreakLength(text, position) == 0) {
      ++position;
      ++units;
    }
    if (position >= text.size()) return {};  // no such line
    position += BreakLength(text, position);
    ++units;
  }
  // The column counts characters of the line: it stops at the line's end.
  for (int step = 1; step < column && position < text.size() && BreakLength(text, position) == 0; ++step) {
    ++position;
    ++units;
  }
  const int start = units;
  // The length counts the caller's characters, so "\r\n" uses up two of them but adds one unit. A
  // length that ends inside the pair takes the whole pair and leaves -1, hence the test for more
  // than zero. The end of the text also stops the walk.
  for (int left = length; left > 0 && position < text.size();) {
    const int taken = std::max(BreakLength(text, position), 1);
    position += taken;
    left -= taken;
    ++units;
  }
  return {start, units};
}

CChildFrameWnd::CChildFrameWnd(IMessageTarget& messages, IPrompt& prompt, QWidget* parent)
    : QMdiSubWindow(parent),
      m_messages(messages),
      m_prompt(prompt),
      m_view(new CChildView(this, ChildViewContext{messages, prompt})) {
  setWindowIcon(QIcon(QStringLiteral(":/tarvo/Tarvo.png")));
  setWidget(m_view);
  setFocusProxy(m_view);
  // Lets eventFilter see the view's keys before the view does.
  m_view->installEventFilter(this);
  setWindowTitle(QString());
}

CChildFrameWnd::~CChildFrameWnd() = default;

QString CChildFrameWnd::GetFileTitle() const { return m_file ? m_file->GetPath() : QString(); }

int CChildFrameWnd::GetFileKind() { return m_file ? m_file->GetType() : kTextFileNone; }

void CChildFrameWnd::ApplyFileKind() {
  // Everything but a grammar is edited in test mode. Without a file the view keeps its present
  // mode.
  if (m_file) m_view->SetTestFileMode(m_file->GetType() != kTextFileGrammar);
}

std::vector<int> CChildFrameWnd::GetBreakpoints() { return m_view->GetBreakpoints(); }
void CChildFrameWnd::SetBreakpoints(const std::vector<int>& lines) { m_view->AddBreakpoints(lines); }
void CChildFrameWnd::ClearBreakpoints() { m_view->ClearBreakpoints(); }
QString CChildFrameWnd::GetText() { return m_view->GetText(); }
void CChildFrameWnd::SetText(const QString& text) { m_view->SetText(text); }
int CChildFrameWnd::GetTextLength() { return m_view->GetTextLength(); }
bool CChildFrameWnd::IsModified() { return m_view->IsModified(); }
void CChildFrameWnd::SetModified(bool modified) { m_view->SetModified(modified); }
bool CChildFrameWnd::AreBreakpointsChanged() { return m_view->AreBreakpointsChanged(); }
void CChildFrameWnd::SetBreakpointsChanged(bool changed) { m_view->SetMarksChanged(changed); }

void CChildFrameWnd::NotifyCaretMoved(int, int) {
  // Converted to CChildFrame first: with several base classes the address of a base can differ
  // from that of the object, and an LPARAM carries only the bare address.
  m_messages.SendMessage(WM_CARET_POS_CHANGED, 0, reinterpret_cast<LPARAM>(static_cast<CChildFrame*>(this)));
}

void CChildFrameWnd::OnBreakpointsChanged() {
  // The cast gives null both for no file and for a file of another class; either way nothing is
  // published.
  if (auto* file = dynamic_cast<CTextFile*>(m_file)) file->PublishBreakpoints();
}

// A grammar and the active test each have their own message; other kinds send none. The file is
// marked as modified in all cases, after the message.
void CChildFrameWnd::OnTextModified() {
  if (!m_file) return;
  const auto fileParam = reinterpret_cast<LPARAM>(m_file);
  if (m_file->GetType() == kTextFileGrammar) m_messages.SendMessage(WM_GRAMMAR_CHANGED, 0, fileParam);
  else if (m_file->GetType() == kTextFileActiveTest) m_messages.SendMessage(WM_TEST_TEXT_CHANGED, 0, fileParam);
  m_file->SetModified(true);
}

bool CChildFrameWnd::SaveFile() {
  auto* file = dynamic_cast<CTextFile*>(m_file);
  return file && file->Save();
}

void CChildFrameWnd::ApplyEditorSettings(const LOGFONTW& font) { m_view->SetEditorFont(FontFromLogFont(font)); }

// The pointer is set first because UpdateTabText reads it. Null clears both the tab text and the
// caption.
void CChildFrameWnd::SetTextFile(ITextFile* file) {
  m_file = file;
  UpdateTabText();
  SetCaption(file ? file->GetPath() : QString());
}

void CChildFrameWnd::UpdateTabText() {
  // For code page 1252 and /work/a.txt the text is "[1252] /work/a.txt". The path is filled in
  // last, so percent signs in it are left alone.
  m_tabText = m_file ? QStringLiteral("[%1] %2").arg(m_file->GetCodePage()).arg(m_file->GetPath()) : QString();
}

void CChildFrameWnd::SetCaption(const QString& caption) { setWindowTitle(caption); }

bool CChildFrameWnd::IsTabbed() const {
  QMdiArea* area = mdiArea();
  return area && area->viewMode() == QMdiArea::TabbedView;
}

void CChildFrameWnd::ActivateFrame() {
  if (IsTabbed()) showMaximized();
  else show();
  if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
}

void CChildFrameWnd::SetReadOnly(bool readOnly) {
  // A parse reads the editors' texts: while they are read-only they also stay open.
  m_view->SetEditorReadOnly(readOnly);
  m_closable = !readOnly;
}

void CChildFrameWnd::SelectRange(int start, int length) { m_view->SetSel(start, start + length); }

void CChildFrameWnd::SelectLineRange(int line, int column, int length) {
  const EditorSelection selection = LineRangeSelection(m_view->GetText(), line, column, length);
  m_view->SetSel(selection.start, selection.end);
}

int CChildFrameWnd::GetSelStart() const { return m_view->GetSelStart(); }
int CChildFrameWnd::GetSelLength() const { return m_view->GetSelLength(); }
void CChildFrameWnd::CollapseSelection(bool toStart) { m_view->CollapseSelection(toStart); }
void CChildFrameWnd::FocusEditor() { m_view->FocusEditor(); }

void CChildFrameWnd::GetCaretPosition(int& line, int& column) {
  line = m_view->GetCaretLine();
  column = m_view->GetCaretColumn();
}

bool CChildFrameWnd::AskCodePage(const CPINFOEXArray& pages) {
  CEncodingDialog dialog(this, &m_prompt);
  dialog.Init(this, &pages);
  dialog.exec();
  return true;
}

// True means the command was dealt with here, not that it succeeded: a close the user cancels and
// a save without a file both return true. Commands the frame does not know go to the view, whose
// answer is returned.
bool CChildFrameWnd::OnCommand(int id) {
  if (id == kFileClose) {
    close();
    return true;
  }
  if ((id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS) && !GetEditorCommandName(id).isEmpty()) {
    if (auto* file = dynamic_cast<CTextFile*>(m_file)) {
      if (id == ID_FILE_SAVE) file->Save();
      else file->SaveAs();
    }
    return true;
  }
  return m_view->OnCmdMsg(id, 0);
}

// Three answers: enabled, disabled, or nothing when neither the frame nor the view knows the
// command. Close follows m_closable, so it is disabled while the editor is read-only.
std::optional<bool> CChildFrameWnd::QueryCommandState(int id) {
  if (id == kFileClose) return m_closable;
  if ((id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS) && !GetEditorCommandName(id).isEmpty())
    return m_file != nullptr;
  bool enabled = false;
  if (m_view->OnCmdMsg(id, kCommandStateQuery, &enabled)) return enabled;
  return std::nullopt;
}

LRESULT CChildFrameWnd::OnWindowMessage(unsigned message, WPARAM, LPARAM lParam) {
  if (message == WM_ACTIVE_TAB_CHANGED && lParam) m_view->RetargetFindDialog();
  return 1;
}

// True lets the window close. A read-only frame refuses without asking, and an unmodified or
// missing file needs no question. Cancel keeps the window open and No drops the changes. Any other
// answer saves, and if that fails, a second question decides, where only Yes closes.
bool CChildFrameWnd::ConfirmClose() {
  if (!m_closable) return false;
  if (!m_file || !m_file->IsModified()) return true;
  const QString path = m_file->GetPath();
  const int answer =
      m_prompt.MessageBox(QStringLiteral("File \"%1\" is modifyed. Would you like to save it?").arg(path),
                          QStringLiteral("Attention"), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  if (answer == IDNO) return true;
  if (SaveFile()) return true;
  return m_prompt.MessageBox(
             QStringLiteral("Unable to save file \"%1\". Would you still like to close it?").arg(path),
             QStringLiteral("Error"), MB_YESNO | MB_ICONERROR) == IDYES;
}

void CChildFrameWnd::closeEvent(QCloseEvent* event) {
  if (!ConfirmClose()) {
    event->ignore();
    return;
  }
  // Reached only once closing is settled. The link between file and frame is cut before the base
  // class handles the close; a CTextFile is told through AttachFrame, while for any other file the
  // frame clears its own side.
  if (auto* file = dynamic_cast<CTextFile*>(m_file)) file->AttachFrame(nullptr);
  else SetTextFile(nullptr);
  QMdiSubWindow::closeEvent(event);
}

void CChildFrameWnd::focusInEvent(QFocusEvent* event) {
  // The base class handles the event first, then the focus moves on to the editor with its
  // original reason.
  QMdiSubWindow::focusInEvent(event);
  m_view->setFocus(event->reason());
}

bool CChildFrameWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Minus && (key->modifiers() & Qt::AltModifier)) {
      // Alt+minus opens the window's own menu, which tabbed documents do not show.
      if (!IsTabbed() && event->type() == QEvent::KeyPress) showSystemMenu();
      return true;
    }
  }
  return QMdiSubWindow::eventFilter(watched, event);
}

}  // namespace tarvolex::ide

namespace tarvolex::ide {
// The same values that GetCaretPosition returns together, for callers that need just one.
int CChildFrameWnd::GetCaretLine() const { return m_view->GetCaretLine(); }
int CChildFrameWnd::GetCaretColumn() const { return m_view->GetCaretColumn(); }
}  // namespace tarvolex::ide
