/*
 * Keeps the open project: its files, the two role pointers and the settings written to the project
 * file. m_files owns the file objects as raw pointers, while m_grammarFile and m_activeTestFile
 * only point at files in it, so a role has to be cleared before its file is deleted. Files enter
 * through Append, which tells the main window, and roles are given through SetGrammarFile and
 * SetActiveTestFile, which keep the files' types in step. OpenProject and CreateProject add to
 * whatever m_files holds, so CloseProject has to come before either of them.
 */
#include "ide/project/ProjectController.h"

#include <algorithm>

#include "engine/base/CPINFOEXArray.h"
#include "ide/project/ProjectInfoHelper.h"
#include "ide/text/FileUtils.h"
#include "ide/text/PathUtils.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {

namespace {

constexpr char kNewProjectName[] = "NewProject";

std::vector<int> ToLines(const CIntArrayEx& numbers) { return {numbers.begin(), numbers.end()}; }

CIntArrayEx ToNumbers(const std::vector<int>& lines) {
  CIntArrayEx numbers;
  for (int line : lines) numbers.Add(line);
  return numbers;
}

}  // namespace

CProjectController::CProjectController(IMessageTarget& messages, IPrompt& prompt)
    : m_context{messages, prompt, *this}, m_codePage(GetACP()) {
  m_recentProjects.Init(platform::HKEY_CURRENT_USER, QString::fromUtf16(kRegistryPath));
}

// The main frame closes the project first; files still here (a frame torn down without
// that) are let go of by their frames and freed, so none leaks.
CProjectController::~CProjectController() {
  for (ITextFile* file : m_files) {
    if (auto* textFile = dynamic_cast<CTextFile*>(file); textFile && file->GetFrame()) textFile->AttachFrame(nullptr);
    delete file;
  }
}

void CProjectController::SendOutputText(const QString& text) {
  m_context.messages.SendMessage(WM_OUTPUT_TEXT, 0, reinterpret_cast<LPARAM>(&text));
}

LRESULT CProjectController::Send(unsigned message, LPARAM lParam) {
  return m_context.messages.SendMessage(message, 0, lParam);
}

// Breakpoints live in the project file, so a changed breakpoint makes the project count as
// modified even while m_modified is false.
bool CProjectController::IsProjectModified() { return m_modified || AnyBreakpointsChanged(); }

bool CProjectController::AnyBreakpointsChanged() {
  return std::any_of(m_files.begin(), m_files.end(), [](ITextFile* file) { return file->AreBreakpointsChanged(); });
}

bool CProjectController::AnyFileModified() {
  return std::any_of(m_files.begin(), m_files.end(), [](ITextFile* file) { return file->IsModified(); });
}

void CProjectController::SetBreakpointsChangedAll(bool changed) {
  for (ITextFile* file : m_files) file->SetBreakpointsChanged(changed);
}

void CProjectController::SetRenewGuidAll(bool renew) {
  if (m_grammarFile) m_grammarFile->SetRenewGuid(renew);
  for (ITextFile* file : m_files) file->SetRenewGuid(renew);
}

void CProjectController::GetFiles(std::vector<ITextFile*>& files) const { files = m_files; }

bool CProjectController::ContainsFile(const ITextFile* file) const {
  return file && std::find(m_files.begin(), m_files.end(), file) != m_files.end();
}

// The first pass over all files compares the texts, so an exact match wins over an earlier entry
// that reaches the same disk file by another path. The disk is asked only when no text matches.
ITextFile* CProjectController::FindFileByPath(const QString& path) const {
  for (ITextFile* file : m_files) {
    if (file->GetPath() == path) return file;
  }
  for (ITextFile* file : m_files) {
    if (IsSameFileOnDisk(file->GetPath(), path)) return file;
  }
  return nullptr;
}

ITextFile* CProjectController::FindFileByGuid(const CGuid& guid) const {
  for (ITextFile* file : m_files) {
    if (file->GetGuid() == guid) return file;
  }
  return nullptr;
}

CChildFrame* CProjectController::FindFrameByGuid(const CGuid& guid) const {
  ITextFile* file = FindFileByGuid(guid);
  return file ? file->GetFrame() : nullptr;
}

QStringList CProjectController::GetRecentFiles() const {
  QStringList list;
  m_recentProjects.GetEntries().CopyTo(list);
  return list;
}

CChildFrame* CProjectController::CreateEditorFrame() {
  return m_frameFactory ? m_frameFactory->CreateEditorFrame() : nullptr;
}

bool CProjectController::ShowFileEditor(ITextFile* file) {
  auto* textFile = dynamic_cast<CTextFileExt*>(file);
  if (!textFile) return false;
  if (!textFile->GetFrame()) {
    if (CChildFrame* frame = CreateEditorFrame()) textFile->AttachFrame(frame);
  }
  textFile->ActivateFrame();
  return textFile->GetFrame() != nullptr;
}

CTextFileExt* CProjectController::Append(std::unique_ptr<CTextFileExt> file, bool openWindow) {
  CTextFileExt* added = file.get();
  // From here the list owns the file. It is in the list before the message goes out, so a receiver
  // that looks it up finds it.
  m_files.push_back(file.release());
  if (openWindow) {
    if (CChildFrame* frame = CreateEditorFrame()) added->AttachFrame(frame);
  }
  // The cast fixes which base the pointer stands for: an integer carries no type, so the receiver
  // has to read back exactly an ITextFile*.
  Send(WM_PROJECT_FILE_ADDED, reinterpret_cast<LPARAM>(static_cast<ITextFile*>(added)));
  return added;
}

CTextFileExt* CProjectController::OpenFile(const QString& path, int codePage, bool openWindow) {
  if (!FileExists(path)) {
    SendOutputText(QStringLiteral("Unable to read file \"%1\". File does not exist").arg(path));
    return nullptr;
  }
  return Append(std::make_unique<CTextFileExt>(m_context, path, codePage), openWindow);
}

CTextFileExt* CProjectController::AddNewFile(const QString& path, int codePage) {
  auto file = std::make_unique<CTextFileExt>(m_context, path, codePage);
  if (!file->CreateEmptyFile()) return nullptr;
  return Append(std::move(file), true);
}

bool CProjectController::AddExistingFile(const QString& path, ITextFile*& file) {
  file = nullptr;
  if (!FileExists(path)) {
    SendOutputText(QStringLiteral("Unable to open file \"%1\". File does not exist").arg(path));
    return false;
  }
  if (CTextFileExt* opened = OpenFile(path, m_codePage, true)) {
    file = opened;
    // Only a free role is filled: in an empty project "a.grm" becomes the grammar and "b.txt" the
    // active test file, while a second "c.grm" is added without a role.
    if (GetFileExtension(path) == QStringLiteral("grm")) {
      if (!m_grammarFile) SetGrammarFile(opened);
    } else if (!m_activeTestFile) {
      SetActiveTestFile(opened);
    }
  }
  m_modified = true;
  return true;
}

CTextFileExt* CProjectController::AddNewTestFile() {
  CTextFileExt* file = AddNewFile(MakeNewTestFileName(m_testFilesFolder), m_codePage);
  if (!file) return nullptr;
  file->SetType(kTextFileTest);
  if (!m_activeTestFile) SetActiveTestFile(file);
  file->ActivateFrame();
  m_modified = true;
  return file;
}

// Takes the file out of the list, then out of its role, then away from its frame, and deletes it
// last, so none of them is left with a dead pointer. After true the caller's pointer is dead as
// well; false means that the file was not in the list and nothing was touched.
bool CProjectController::RemoveFile(ITextFile* file) {
  const auto found = std::find(m_files.begin(), m_files.end(), file);
  if (found == m_files.end()) return false;
  m_files.erase(found);
  if (m_grammarFile == file) m_grammarFile = nullptr;
  if (m_activeTestFile == file) m_activeTestFile = nullptr;
  if (auto* textFile = dynamic_cast<CTextFile*>(file); textFile && file->GetFrame()) {
    CChildFrame* frame = file->GetFrame();
    textFile->AttachFrame(nullptr);
    if (m_frameFactory) m_frameFactory->CloseEditorFrame(frame);
  }
  delete file;
  m_modified = true;
  return true;
}

// Goes from the last file to the first. The role members are not touched here, so CloseProject and
// the failure path of CreateProject set them to null beforehand.
void CProjectController::CloseAllFiles(bool clearModified) {
  for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
    ITextFile* file = *it;
    if (clearModified) file->SetModified(false);
    // The frame lets go of the file before the file goes, so a frame that stays open
    // (no factory to close it) never points at a deleted file.
    if (CChildFrame* frame = file->GetFrame()) {
      if (auto* textFile = dynamic_cast<CTextFile*>(file)) textFile->AttachFrame(nullptr);
      if (m_frameFactory) m_frameFactory->CloseEditorFrame(frame);
    }
    file->Reset();
    delete file;
  }
  m_files.clear();
}

// Gives the grammar role to one file, or to none when file is null. The loop first frees the
// conflicting roles: with g as grammar and t as active test, passing t turns both into plain test
// files and clears both role members; then t becomes the grammar and no active test file is left.
void CProjectController::SetGrammarFile(ITextFile* file) {
  for (ITextFile* each : m_files) {
    if (!dynamic_cast<CTextFileExt*>(each)) continue;
    if (each == file && each->GetType() == kTextFileActiveTest) {
      m_modified = true;
      each->SetType(kTextFileTest);
      m_activeTestFile = nullptr;
    } else if (each != file && each->GetType() == kTextFileGrammar) {
      m_modified = true;
      each->SetType(kTextFileTest);
      m_grammarFile = nullptr;
    }
  }
  if (file && !dynamic_cast<CTextFileExt*>(file)) return;
  // Returns when nothing is left to change, so setting the same grammar again does not mark the
  // project as modified. For null, the loop has already demoted the old grammar and set the flag.
  if (m_grammarFile == file && (!file || file->GetType() == kTextFileGrammar)) return;
  m_modified = true;
  m_grammarFile = file;
  if (file) file->SetType(kTextFileGrammar);
}

// The counterpart of SetGrammarFile with the roles exchanged: making the grammar file the active
// test leaves the project without a grammar until another is set.
void CProjectController::SetActiveTestFile(ITextFile* file) {
  for (ITextFile* each : m_files) {
    if (!dynamic_cast<CTextFileExt*>(each)) continue;
    if (each == file && each->GetType() == kTextFileGrammar) {
      m_modified = true;
      each->SetType(kTextFileTest);
      m_grammarFile = nullptr;
    } else if (each != file && each->GetType() == kTextFileActiveTest) {
      m_modified = true;
      each->SetType(kTextFileTest);
      m_activeTestFile = nullptr;
    }
  }
  if (file && !dynamic_cast<CTextFileExt*>(file)) return;
  if (m_activeTestFile == file && (!file || file->GetType() == kTextFileActiveTest)) return;
  m_modified = true;
  m_activeTestFile = file;
  if (file) file->SetType(kTextFileActiveTest);
}

bool CProjectController::OpenProject(const QString& path) {
  SendOutputText(QStringLiteral("\nOpening project \"%1\" ...").arg(path));
  // Read into a local first: a file that cannot be read leaves the members as they were, apart
  // from the recent list, which forgets the path.
  ProjectInfo info;
  if (!FileExists(path) || !CProjectInfoHelper().ReadProjectFile(path, info)) {
    SendOutputText(QStringLiteral("Unable to open project \"%1\". File does not exist or is invalid.").arg(path));
    m_recentProjects.Remove(path);
    return false;
  }
  Send(WM_PROJECT_TREE_RELOAD);
  m_projectFolder = EnsureTrailingBackslash(GetFolderPart(path));
  // i counts the stored entries, not m_files, because grammarIndex and activeTestIndex refer to
  // the stored order. If entry 0 is missing on disk and grammarIndex is 1, entry 1 still becomes
  // the grammar although it is first in m_files.
  for (int i = 0; i < static_cast<int>(info.files.size()); ++i) {
    const TestFileInfo& entry = info.files[static_cast<std::size_t>(i)];
    const QString fullPath = MakeAbsolutePath(m_projectFolder, entry.path);
    if (IsFileInProject(fullPath)) continue;
    CTextFileExt* file = OpenFile(fullPath, entry.codePage, entry.window != FALSE);
    if (!file) continue;
    file->SetBreakpoints(ToLines(entry.breakpoints));
    file->SetBreakpointsChanged(false);
    file->BatchFlag() = entry.batch != FALSE;
    if (i == info.grammarIndex) SetGrammarFile(file);
    else if (i == info.activeTestIndex) SetActiveTestFile(file);
  }
  const QString testFolder = m_projectFolder + QStringLiteral("TestFiles");
  m_testFilesFolder = IsDirectory(testFolder) ? EnsureTrailingBackslash(testFolder) : m_projectFolder;
  m_projectFilePath = path;
  // The role changes in the loop have set the flag, so it is cleared only now.
  m_modified = false;
  SetBreakpointsChangedAll(false);
  m_projectName = info.name;
  m_codePage = info.codePage;
  m_cppTarget = info.cppTarget;
  m_csTarget = info.csTarget;
  m_javaTarget = info.javaTarget;
  m_vbTarget = info.vbTarget;

  QString codePageName = QStringLiteral("UDEFINED");
  if (m_codePages) {
    if (const platform::CodePageInfo* entry = m_codePages->FindCodePage(m_codePage)) {
      codePageName = QString::fromStdU16String(entry->codePageName);
    }
  }
  SendOutputText(QStringLiteral("Project \"%1\" was opened.\nProject ( target parser ) encoding is : %2\n")
                     .arg(path, codePageName));
  return true;
}

void CProjectController::ClearTargets() {
  m_cppTarget = CSourceCodeInfo::NIL;
  m_csTarget = CSourceCodeInfo::NIL;
  m_javaTarget = CSourceCodeInfo::NIL;
  m_vbTarget = CSourceCodeInfo::NIL;
}

// Saves nothing itself; a caller that wants to keep changes runs SaveFiles first. The path goes to
// the recent list before it is cleared below.
void CProjectController::CloseProject() {
  m_recentProjects.Add(m_projectFilePath);
  // The role members still point at files about to go: clear them first, so no role
  // change below touches a deleted file.
  m_grammarFile = nullptr;
  m_activeTestFile = nullptr;
  // The project tree holds the files' pointers in its nodes: it lets go of them first.
  Send(WM_PROJECT_TREE_CLEAR);
  CloseAllFiles(true);
  m_projectName.clear();
  m_projectFilePath.clear();
  m_projectFolder.clear();
  m_testFilesFolder.clear();
  ClearTargets();
  SetGrammarFile(nullptr);
  SetActiveTestFile(nullptr);
  m_modified = false;
}

// Takes the name and paths as arguments rather than from the members, because CreateProject calls
// this before it has set them. Resetting m_modified after a success is left to the callers.
bool CProjectController::SaveProject(const QString& name, const QString& projectFilePath,
                                     const QString& projectFolder) {
  ProjectInfo info;
  info.name = name;
  info.codePage = m_codePage;
  for (int i = 0; i < static_cast<int>(m_files.size()); ++i) {
    ITextFile* file = m_files[static_cast<std::size_t>(i)];
    TestFileInfo entry;
    // Relative paths let the project folder be moved; OpenProject makes them absolute again from
    // the folder the project file lies in.
    entry.path = MakeRelativePath(file->GetPath(), projectFolder);
    entry.breakpoints = ToNumbers(file->GetBreakpoints());
    entry.codePage = file->GetCodePage();
    entry.batch = file->BatchFlag() ? TRUE : FALSE;
    entry.window = file->GetFrame() ? TRUE : FALSE;
    info.files.push_back(entry);
    if (file == m_grammarFile) info.grammarIndex = i;
    else if (file == m_activeTestFile) info.activeTestIndex = i;
    file->SetBreakpointsChanged(false);
  }
  info.cppTarget = m_cppTarget;
  info.csTarget = m_csTarget;
  info.javaTarget = m_javaTarget;
  info.vbTarget = m_vbTarget;
  if (!CProjectInfoHelper().WriteProjectFile(projectFilePath, info)) {
    SendOutputText(QStringLiteral("Unable to save project file."));
    return false;
  }
  return true;
}

bool CProjectController::SaveFiles() {
  bool failed = false;
  for (ITextFile* file : m_files) {
    if (file->IsModified() || !FileExists(file->GetPath())) {
      auto* textFile = dynamic_cast<CTextFile*>(file);
      // A failure is only noted, so the remaining files and the project file still get their turn.
      if (!textFile || !textFile->Save()) failed = true;
    }
  }
  if (IsProjectModified()) {
    if (SaveProject(m_projectName, m_projectFilePath, m_projectFolder)) {
      m_modified = false;
      SetBreakpointsChangedAll(false);
    } else {
      failed = true;
    }
  }
  if (failed) {
    SendOutputText(QStringLiteral("There were errors during saving files."));
    return false;
  }
  return true;
}

bool CProjectController::CreateProject(const QString& projectFolder, const QString& projectName,
                                       const QString& projectFilePath, bool preset, int codePage) {
  SendOutputText(QStringLiteral("Creating new project \"%1\" ...\n").arg(projectName));
  m_codePage = codePage;
  // Up to the tree reload no file has joined the list, so these early exits only clear the tree;
  // later ones go through failure.
  if (!IsDirectory(projectFolder) && !CreateDirectoryTree(projectFolder)) {
    SendOutputText(QStringLiteral("Unable to create project folder"));
    Send(WM_PROJECT_TREE_CLEAR);
    return false;
  }
  if (!CreateEmptyFile(projectFilePath)) {
    SendOutputText(QStringLiteral("Unable to create project file."));
    Send(WM_PROJECT_TREE_CLEAR);
    return false;
  }
  Send(WM_PROJECT_TREE_RELOAD);

  // A creation that fails leaves no project, so it keeps no files either: left in the
  // list they would join whatever project is opened or created next. What it wrote to
  // disk stays there.
  const auto failure = [this] {
    Send(WM_EDITORS_WRITABLE);
    // The tree goes before the files whose pointers it holds, and the roles before CloseAllFiles,
    // as in CloseProject.
    Send(WM_PROJECT_TREE_CLEAR);
    m_grammarFile = nullptr;
    m_activeTestFile = nullptr;
    CloseAllFiles(true);
    m_modified = false;
    return false;
  };

  const QString grammarPath = ReplaceFileExtension(projectFilePath, QStringLiteral("grm"));
  CTextFileExt* grammar = nullptr;
  bool grammarIsNew = false;
  // An existing grammar is used with its contents: grammarIsNew stays false, so the preset below
  // does not replace its text.
  if (FileExists(grammarPath)) {
    SendOutputText(QStringLiteral("Grammar file exist in specifyed location. Using existing file..."));
    grammar = OpenFile(grammarPath, m_codePage, true);
    if (!grammar) {
      SendOutputText(QStringLiteral("Unable to use existing grammar file."));
      return failure();
    }
  } else {
    if (CreateEmptyFile(grammarPath)) grammar = AddNewFile(grammarPath, codePage);
    if (!grammar) {
      SendOutputText(QStringLiteral("Unable to create new grammar file."));
      return failure();
    }
    grammarIsNew = true;
  }

  const QString testFolder = EnsureTrailingBackslash(projectFolder) + QStringLiteral("TestFiles");
  if (!IsDirectory(testFolder) && !CreateDirectoryTree(testFolder)) {
    SendOutputText(QStringLiteral("Unable to create test files folder."));
    return failure();
  }
  // Has to come before SaveProject, which finds the grammar's index by comparing with
  // m_grammarFile.
  SetGrammarFile(grammar);

  const QString folder = EnsureTrailingBackslash(projectFolder);
  const bool saved = SaveProject(projectName, projectFilePath, folder);
  m_projectName = projectName;
  m_projectFolder = folder;
  // A project whose file could not be written is not a project: end as the other
  // failures do ("Unable to save project file." is already out).
  if (!saved) return failure();

  m_projectFilePath = projectFilePath;
  m_testFilesFolder = EnsureTrailingBackslash(testFolder);
  m_modified = false;
  if (grammarIsNew && preset) {
    // The template is only in memory here; the modified marks make the next SaveFiles write it.
    // AddNewTestFile also sets m_modified, so that save rewrites the project file with the test
    // file in it.
    grammar->SetText(LoadGrammarTemplate());
    grammar->SetModified(true);
    if (CTextFileExt* test = AddNewTestFile()) {
      test->SetText(LoadTestFileTemplate());
      test->SetModified(true);
    }
  }
  SendOutputText(QStringLiteral("New project \"%1\" was created\n").arg(projectFilePath));
  return true;
}

QString CProjectController::MakeNewProjectName(const QString& rootFolder) const {
  const QString root = EnsureTrailingBackslash(rootFolder);
  QString candidate = QString::fromLatin1(kNewProjectName);
  // Tries "NewProject", "NewProject_1", "NewProject_2" and so on; only existing folders count as
  // taken, and nothing is created here.
  for (int n = 1; IsDirectory(root + candidate); ++n) {
    candidate = QStringLiteral("%1_%2").arg(QString::fromLatin1(kNewProjectName)).arg(n);
  }
  return candidate;
}

QString CProjectController::MakeNewTestFileName(const QString& folder) const {
  const QString base =
      IsDirectory(folder) ? EnsureTrailingBackslash(folder) + QStringLiteral("TestFile") : QStringLiteral("TestFile");
  for (int n = 1;; ++n) {
    const QString candidate = QStringLiteral("%1_%2.txt").arg(base).arg(n);
    // Both tests are needed: a project may list a file that is no longer on disk, and its name
    // must not be given out twice. With "TestFile_1.txt" on disk and "TestFile_2.txt" only in the
    // project, the result is "TestFile_3.txt".
    if (!FileExists(candidate) && !IsFileInProject(candidate)) return candidate;
  }
}

bool CProjectController::CreateEmptyFile(const QString& path) {
  QString errorText;
  return TryCreateFile(path, errorText);
}

QString CProjectController::LoadTemplate(const QString& fileName) {
  // A folder that has been set wins over the program's own. When no file can be read the result is
  // empty after a message, and CreateProject goes on with an empty text.
  const QString folder = m_templateFolder.isEmpty() ? GetProgramFolderFromCommandLine() : m_templateFolder;
  QString text;
  QString errorText;
  if (folder.isEmpty() || !ReadTextFileAnsi(EnsureTrailingBackslash(folder) + fileName, text, errorText)) {
    SendOutputText(QStringLiteral("Failed to locate the grammar template file."));
    return {};
  }
  return text;
}

QString CProjectController::LoadGrammarTemplate() {
  // Code pages 1200 and 1201 are UTF-16 little-endian and big-endian, each with a template of its
  // own. CreateProject sets m_codePage before it gets here.
  if (m_codePage == 1200) return LoadTemplate(QStringLiteral("Grammar_ule.gtm"));
  if (m_codePage == 1201) return LoadTemplate(QStringLiteral("Grammar_ube.gtm"));
  return LoadTemplate(QStringLiteral("Grammar.gtm"));
}

QString CProjectController::LoadTestFileTemplate() { return LoadTemplate(QStringLiteral("TestFile.ttm")); }

}  // namespace tarvolex::ide
