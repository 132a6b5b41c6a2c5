// The main frame's file, project and help commands: new, open, close and recent projects,
// new and opened files, save all, the help pages, and the frame's reactions to closing,
// to the removal of files in the project tree and to the update check's news.
#include "ide/shell/MainFrame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include "ide/project/ModuleVersion.h"
#include "ide/shell/AboutDlg.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/NewProjectDialog.h"
#include "ide/shell/OutputView.h"
#include "ide/text/FileDialogs.h"
#include "ide/text/FileUtils.h"
#include "ide/text/PathUtils.h"

namespace tarvolex::ide {

namespace {

constexpr char kProductName[] = "Tarvolex";
constexpr char kAttention[] = "Attention";
constexpr char kSaveQuestion[] = "Would you like to save project files ?";
constexpr char kSaveFailedQuestion[] = "Unable to save project files. Would you still like to close project ?";
constexpr char kCopySeveralQuestion[] = "Would you like to copy selected files to the projects folder?";
constexpr char kCopyGrammarQuestion[] = "Would you like to copy file \"%1\" to the projects folder?";
constexpr char kCopyTestQuestion[] = "Would you like to copy file \"%1\" to the projects \"%2\" folder?";
constexpr char kCopiedLine[] = "File \"%1\" was copied to the project folder.";
constexpr char kCopyFailedLine[] = "Unable to copy file \"%1\" to the project folder. %2";
constexpr char kDeleteOneQuestion[] = "Do you really want to delete file \"%1\" from the project ?";
constexpr char kDeleteSeveralQuestion[] = "Do you really want to delete %1 selected files from the project ?";
constexpr char kNewVersionBox[] = "Version %1 is available for download. Please visit ";
constexpr char kNewVersionLine[] =
    "\n\tATTENTION:   New version %1 is available for download. Please visit Tarvolex website ";
constexpr COLORREF kAttentionColour = 0x0000FF;

QString Text(const char* text) { return QString::fromUtf8(text); }

// A support address is put into the mail URL only when it is one plain address: a "?",
// "&" or "#" in it would add header fields (a body, an attachment) to the mail.
bool IsPlainMailAddress(const QString& address) {
  static const QRegularExpression plain(QStringLiteral("^[^\\s?&#%<>\"@]+@[^\\s?&#%<>\"@]+$"));
  return plain.match(address).hasMatch();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Closing and opening projects

void CMainFrame::StopProjectWorkers() {
  // A build's completion must not run its command over the next project, and the test
  // parse reads the test file's breakpoints: both end before the files go.
  m_pendingCommand = 0;
  if (m_engine.ParserIsActive()) m_engine.ResetTextParser();
  m_engine.Clear();
}

bool CMainFrame::CloseProjectWithPrompt() {
  if (m_projectController.IsProjectOpen()) {
    if (m_projectController.IsProjectModified() || m_projectController.AnyFileModified()) {
      const int answer = m_prompt->MessageBox(Text(kSaveQuestion), Text(kAttention), MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer != IDYES && answer != IDNO) return false;
      // The parse is reset before anything is written, so no file is saved under it.
      if (m_engine.ParserIsActive()) m_engine.ResetTextParser();
      if (answer == IDYES && !m_projectController.SaveFiles() &&
          m_prompt->MessageBox(Text(kSaveFailedQuestion), QStringLiteral("Warning"),
                               MB_YESNOCANCEL | MB_ICONEXCLAMATION) != IDYES)
        return false;
    }
    StopProjectWorkers();
    m_testFilesMgr.ClearQueue();
    // A read-only editor refuses to close; none may stay over a deleted file.
    SetAllEditorsReadOnly(false);
    m_projectController.CloseProject();
  }
  SetAllEditorsReadOnly(false);
  if (m_wndProjectTree) m_wndProjectTree->SetCommandsEnabled(true);
  ResetParseViews(true, true);
  m_engine.Clear();
  m_grammarReady = false;
  CloseAllTabs();
  setWindowTitle(Text(kProductName));
  RequestStateUpdate();
  return true;
}

void CMainFrame::OpenProjectPath(const QString& path) {
  m_wndOutputView->ClearText();
  ClearMessageViews();
  if (!CloseProjectWithPrompt() || !m_projectController.OpenProject(path)) return;
  setWindowTitle(Text(kProductName));
  if (!GetTabWindows().isEmpty()) {
    ApplyEditorSettingsToAll();
    SelectFirstTab();
  }
}

void CMainFrame::SelectFirstTab() {
  const QList<QMdiSubWindow*> windows = m_wndMdiArea->subWindowList(QMdiArea::CreationOrder);
  if (!windows.isEmpty()) m_wndMdiArea->setActiveSubWindow(windows.first());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // The open project decides whether the window may close (its save question); closing
  // it also ends a build or a test parse that runs, so the engine's threads are joined
  // before anything is destroyed.
  // A frame whose window was never built has no project and no views to reset.
  if (m_created && !CloseProjectWithPrompt()) {
    event->ignore();
    return;
  }
  if (m_created) DestroyWindow();
  event->accept();
}

// ---------------------------------------------------------------------------------------
// Commands

int CMainFrame::RunDialog(QDialog& dialog) { return m_dialogRunner ? m_dialogRunner(dialog) : dialog.exec(); }

void CMainFrame::OnFileNewProject() {
  const QString root = m_settings.m_projectsRootFolder;
  CNewProjectDialog dialog(*m_prompt, this);
  dialog.Init(root, &m_codePages, m_projectController.MakeNewProjectName(root), QStringLiteral("vproj"), true);
  dialog.OnInitDialog();
  if (RunDialog(dialog) != QDialog::Accepted) return;
  m_wndOutputView->ClearText();
  ClearMessageViews();
  if (!CloseProjectWithPrompt()) return;
  if (!m_projectController.CreateProject(dialog.GetProjectFolder(), dialog.GetProjectName(),
                                         dialog.GetProjectFilePath(), dialog.GetPreset(), dialog.GetCodePage()))
    return;
  setWindowTitle(Text(kProductName));
  SelectFirstTab();
}

void CMainFrame::OnFileProjectOpen() {
  QString path;
  if (OpenFileDialog(*m_prompt, QStringLiteral("Open project"), QStringLiteral("vproj"),
                     m_settings.m_projectsRootFolder, path) == IDOK)
    OpenProjectPath(path);
}

void CMainFrame::OnFileOpenSamples() {
  QString path;
  if (OpenFileDialog(*m_prompt, QStringLiteral("Open project"), QStringLiteral("vproj"),
                     m_settings.GetSampleGrammarsFolder(), path) == IDOK)
    OpenProjectPath(path);
}

void CMainFrame::OnExploreSamplesFolder() {
  // The desktop's file manager shows the folder; it is handed over as a file URL.
  GetUrlOpener().OpenLocalPath(m_settings.GetSamplesFolder());
}

void CMainFrame::OnFileProjectClose() {
  ClearMessageViews();
  if (CloseProjectWithPrompt()) m_wndOutputView->ClearText();
}

void CMainFrame::OnFileNew() { m_projectController.AddNewTestFile(); }

void CMainFrame::OnFileOpen() { OnOpenFiles(); }

void CMainFrame::OnFileSaveAll() { m_projectController.SaveFiles(); }

void CMainFrame::OnOpenRecentProject(int index) {
  const QStringList paths = m_projectController.GetRecentFiles();
  if (index >= 0 && index < paths.size()) OpenProjectPath(paths[index]);
}

bool CMainFrame::OnOpenFiles() {
  QStringList paths;
  if (OpenFilesDialog(*m_prompt, QStringLiteral("Open File(s)"), QStringLiteral("txt"), QString(), paths) != IDOK ||
      paths.isEmpty())
    return false;
  const bool several = paths.size() > 1;
  const bool copyAll = several && m_prompt->MessageBox(Text(kCopySeveralQuestion), Text(kAttention),
                                                       MB_YESNO | MB_ICONQUESTION) == IDYES;
  bool result = false;
  for (const QString& chosen : paths) {
    if (ITextFile* file = m_projectController.FindFileByPath(chosen)) {
      m_projectController.ShowFileEditor(file);
      result = true;
      continue;
    }
    QString path = chosen;
    const bool grammar = GetFileExtension(chosen) == u"grm";
    const QString folder = grammar ? m_projectController.GetProjectFolder() : m_projectController.GetTestFilesFolder();
    const QString target = EnsureTrailingBackslash(folder) + GetFileNamePart(chosen);
    if (!folder.isEmpty() && IsDirectory(folder) && !FileExists(target)) {
      bool copy = copyAll;
      if (!several) {
        const QString question = grammar ? Text(kCopyGrammarQuestion).arg(chosen)
                                         : Text(kCopyTestQuestion).arg(chosen, QStringLiteral("TestFiles"));
        copy = m_prompt->MessageBox(question, Text(kAttention), MB_YESNO | MB_ICONQUESTION) == IDYES;
      }
      if (copy) {
        QString error;
        if (CopyFileTo(chosen, target, false, &error)) {
          WriteOutputLine(Text(kCopiedLine).arg(chosen), true);
          path = target;
        } else {
          // The file joins the project from where it is; the user learns why.
          WriteOutputLine(Text(kCopyFailedLine).arg(chosen, error), true);
        }
      }
    }
    ITextFile* added = nullptr;
    result = m_projectController.AddExistingFile(path, added);
    if (result && m_settings.m_confirmCodePageAtFileOpen && added)
      if (auto* frame = dynamic_cast<CChildFrameWnd*>(added->GetFrame())) frame->AskCodePage(m_codePages);
  }
  return result;
}

// ---------------------------------------------------------------------------------------
// Help

QString CMainFrame::BuildSupportMailUrl(const QString& address) {
  return QStringLiteral("mailto:") + address + u'?' + QStringLiteral("subject=Support%20request&");
}

void CMainFrame::SetUrlOpener(IUrlOpener* opener) { m_urlOpener = opener; }

IUrlOpener& CMainFrame::GetUrlOpener() {
  if (m_urlOpener) return *m_urlOpener;
  if (!m_ownUrlOpener) m_ownUrlOpener = std::make_unique<DesktopUrlOpener>();
  return *m_ownUrlOpener;
}

void CMainFrame::OnHelpHomePage() {
  const QString address = m_settings.m_homePageAddress.trimmed();
  if (IsWebAddress(address)) GetUrlOpener().OpenUrl(address);
}

void CMainFrame::OnHelpSupport() {
  const QString address = m_settings.m_supportMailAddress.trimmed();
  if (!IsPlainMailAddress(address)) return;
  const QString url = BuildSupportMailUrl(address);
  if (IsOpenableAddress(url)) GetUrlOpener().OpenUrl(url);
}

void CMainFrame::OnHelpAbout() {
  const CModuleVersion version;
  CAboutDlg dialog(version, m_settings.m_webSiteAddress, GetUrlOpener(), this);
  dialog.OnInitDialog();
  RunDialog(dialog);
}

void CMainFrame::OnHelpContents() {
  const QString folder = EnsureTrailingBackslash(m_programFolder.isEmpty() ? GetModuleFolder() : m_programFolder);
  for (const char* name : {"help.chm", "Help/help.pdf"}) {
    const QString path = folder + QString::fromLatin1(name);
    if (FileExists(path)) {
      GetUrlOpener().OpenLocalPath(path);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Messages

void CMainFrame::OnDeleteProjectFiles() {
  if (m_wndProjectTree) {
    const auto selected = m_wndProjectTree->GetSelectedFiles();
    DeleteProjectFiles(std::vector<ITextFile*>(selected.begin(), selected.end()));
  }
}

void CMainFrame::DeleteProjectFiles(const std::vector<ITextFile*>& files) {
  // The list was taken when the message was posted: only files still in the project count.
  std::vector<ITextFile*> projectFiles;
  m_projectController.GetFiles(projectFiles);
  std::vector<ITextFile*> chosen;
  for (ITextFile* file : files)
    if (file && std::find(projectFiles.begin(), projectFiles.end(), file) != projectFiles.end() &&
        std::find(chosen.begin(), chosen.end(), file) == chosen.end())
      chosen.push_back(file);
  if (chosen.empty()) return;
  const QString question = chosen.size() == 1 ? Text(kDeleteOneQuestion).arg(chosen.front()->GetFileName())
                                              : Text(kDeleteSeveralQuestion).arg(chosen.size());
  if (m_prompt->MessageBox(question, Text(kAttention), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (ITextFile* file : chosen) {
    if (auto* frame = dynamic_cast<QWidget*>(file->GetFrame())) frame->close();
    if (file->GetFrame()) continue;  // its editor stayed open: the file stays
    if (m_wndProjectTree) m_wndProjectTree->RemoveFileNode(file);
    m_projectController.RemoveFile(file);
  }
  RefreshTabTips();
}

void CMainFrame::OnNewVersionAvailable(const QString& version) {
  const QString site = m_settings.m_webSiteAddress;
  if (version.compare(m_settings.m_availableAppVer, Qt::CaseInsensitive) != 0) {
    m_prompt->MessageBox(Text(kNewVersionBox).arg(version) + site, QStringLiteral("Info"), MB_OK | MB_ICONINFORMATION);
    m_settings.m_availableAppVer = version;
  }
  ShowPanel(ID_VIEW_OUTPUT);
  m_wndOutputView->AppendColouredText(Text(kNewVersionLine).arg(version) + site + QStringLiteral(".\n"),
                                      kAttentionColour, true);
}

}  // namespace tarvolex::ide
