// CProjectController: the open project. Owns the project's text files (CTextFileExt),
// knows the grammar and the active test file, keeps the modified flag, the project code
// page, the four code-generation targets and the recent projects, and carries out the
// project flows (open, close, create, save, add and remove files). Progress and failures
// go to the Output pane as WM_OUTPUT_TEXT; structural changes reach the main window as
// the WM_PROJECT_* messages. Editor frames come from an IEditorFrameFactory, so the
// logic runs without windows. Everything runs on the user-interface thread.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "engine/codegen/SourceCodeInfo.h"
#include "ide/project/RecentFileList.h"
#include "ide/text/IProjectController.h"
#include "ide/text/TextFile.h"

namespace tarvolex {
class CPINFOEXArray;
}

namespace tarvolex::ide {

// Where editor frames come from: the main frame makes MDI children, tests make fakes.
class IEditorFrameFactory {
 public:
  virtual ~IEditorFrameFactory() = default;
  // A new editor frame, or null when none can be made.
  virtual CChildFrame* CreateEditorFrame() = 0;
  // Closes a frame this factory made; its file is already detached from it.
  virtual void CloseEditorFrame(CChildFrame* frame) = 0;
};

class CProjectController : public IProjectController {
 public:
  // The registry key below HKEY_CURRENT_USER that holds the recent projects.
  static constexpr char16_t kRegistryPath[] = u"SOFTWARE\\Brindlecote\\Tarvolex";

  CProjectController(IMessageTarget& messages, IPrompt& prompt);
  CProjectController(const CProjectController&) = delete;
  CProjectController& operator=(const CProjectController&) = delete;
  // Does not delete files: the main frame closes the project first.
  ~CProjectController() override;

  void SetFrameFactory(IEditorFrameFactory* factory) { m_frameFactory = factory; }
  // Where the templates are read from; the program's folder unless set.
  void SetTemplateFolder(const QString& folder) { m_templateFolder = folder; }

  CSourceCodeInfo& GetCppCodeInfo() { return m_cppTarget; }
  CSourceCodeInfo& GetCsCodeInfo() { return m_csTarget; }
  CSourceCodeInfo& GetJavaCodeInfo() { return m_javaTarget; }
  CSourceCodeInfo& GetVbCodeInfo() { return m_vbTarget; }

  QString GetProjectName() const { return m_projectName; }
  QString GetProjectFolder() const override { return m_projectFolder; }
  QString GetTestFilesFolder() const override { return m_testFilesFolder; }
  // Empty while no project is open.
  QString GetProjectFilePath() const { return m_projectFilePath; }
  bool IsProjectOpen() const { return !m_projectFilePath.isEmpty(); }
  int GetCodePage() const { return m_codePage; }
  // Does not mark the project modified (the caller does).
  void SetCodePage(int codePage) { m_codePage = codePage; }
  // Not owned; names the code page in the line that reports an opened project.
  void SetCodePageTable(const CPINFOEXArray* table) { m_codePages = table; }
  void SetCodePages(const CPINFOEXArray* table) { SetCodePageTable(table); }

  void SetModified(bool modified) override { m_modified = modified; }
  // The flag alone, without the files' breakpoints.
  bool IsModified() const { return m_modified; }
  bool IsProjectModified();
  bool AnyBreakpointsChanged();
  bool AnyFileModified();
  void SetBreakpointsChangedAll(bool changed);
  void SetRenewGuidAll(bool renew);

  ITextFile* GetGrammarFile() const { return m_grammarFile; }
  ITextFile* GetActiveTestFile() const { return m_activeTestFile; }
  // Empties the array and copies the files into it in list order.
  void GetFiles(std::vector<ITextFile*>& files) const;
  int GetFileCount() const { return static_cast<int>(m_files.size()); }
  // The object is one of the project's files (a pointer posted earlier may be stale).
  bool ContainsFile(const ITextFile* file) const;
  // Paths compare exactly (file names keep their letter case here), and a path spelled
  // otherwise that names the same file on disk (".", "..", "//", a link) finds it too,
  // so one file never gets two objects whose saves undo each other.
  ITextFile* FindFileByPath(const QString& path) const;
  bool IsFileInProject(const QString& path) const override { return FindFileByPath(path) != nullptr; }
  ITextFile* FindFileByGuid(const CGuid& guid) const;
  CChildFrame* FindFrameByGuid(const CGuid& guid) const;

  int GetRecentFileCount() const { return m_recentProjects.GetCount(); }
  // Most recent first.
  QStringList GetRecentFiles() const;
  void GetRecentFiles(QStringList& list) const { list = GetRecentFiles(); }

  // A new editor frame from the factory; null without one or when it fails.
  CChildFrame* CreateEditorFrame();
  // Gives the file a frame when it has none, then brings it to the front; true when the
  // file now has a frame (false for a file that is not a CTextFileExt).
  bool ShowFileEditor(ITextFile* file);

  CTextFileExt* OpenFile(const QString& path, int codePage, bool openWindow);
  CTextFileExt* AddNewFile(const QString& path, int codePage);
  bool AddExistingFile(const QString& path, ITextFile*& file);
  CTextFileExt* AddNewTestFile();
  bool RemoveFile(ITextFile* file);
  // From the last file to the first; a file's frame is detached and closed before the
  // file goes. The role members stay (the caller clears them).
  void CloseAllFiles(bool clearModified);
  void SetGrammarFile(ITextFile* file);
  void SetActiveTestFile(ITextFile* file);

  bool OpenProject(const QString& path);
  void CloseProject();
  bool CreateProject(const QString& projectFolder, const QString& projectName, const QString& projectFilePath,
                     bool preset, int codePage);
  bool SaveProject(const QString& name, const QString& projectFilePath, const QString& projectFolder);
  bool SaveFiles();

  QString MakeNewProjectName(const QString& rootFolder) const;
  QString MakeNewTestFileName(const QString& folder) const;
  static bool CreateEmptyFile(const QString& path);
  QString LoadGrammarTemplate();
  QString LoadTestFileTemplate();

  // Only the path, nothing read or written: lets a test stand for an open project.
  void SetProjectFilePath(const QString& path) { m_projectFilePath = path; }

 private:
  void SendOutputText(const QString& text);
  LRESULT Send(unsigned message, LPARAM lParam = 0);
  CTextFileExt* Append(std::unique_ptr<CTextFileExt> file, bool openWindow);
  QString LoadTemplate(const QString& fileName);
  void ClearTargets();

  TextFileContext m_context;
  IEditorFrameFactory* m_frameFactory = nullptr;
  QString m_templateFolder;

  QString m_projectName;
  QString m_projectFilePath;
  QString m_projectFolder;
  QString m_testFilesFolder;
  int m_codePage;
  const CPINFOEXArray* m_codePages = nullptr;
  std::vector<ITextFile*> m_files;
  ITextFile* m_grammarFile = nullptr;
  ITextFile* m_activeTestFile = nullptr;
  bool m_modified = false;
  CResentFileList m_recentProjects;
  CSourceCodeInfo m_cppTarget;
  CSourceCodeInfo m_csTarget;
  CSourceCodeInfo m_javaTarget;
  CSourceCodeInfo m_vbTarget;
};

}  // namespace tarvolex::ide
