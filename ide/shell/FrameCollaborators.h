// The main frame's collaborators whose own work comes with later commands: the
// project tree, the project controller, the
// test-files manager and the update checker. Each offers what the frame calls today;
// their commands fill them in.
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "ide/shell/ParserStackCtrl.h"
#include "ide/shell/TaskList.h"
#include "ide/text/IProjectController.h"
#include "platform/CGuid.h"

namespace tarvolex {
class CPINFOEXArray;
class GParser;
class GPMessage;
}  // namespace tarvolex

namespace tarvolex::ide {

class ITextFile;

// Project tree of the "Project Files" panel.
class CProjectFilesExplorer : public QTreeWidget {
 public:
  explicit CProjectFilesExplorer(QWidget* parent = nullptr);
  void ReloadTree() {}
  void ClearTree() { clear(); }
  void AddFileNode(ITextFile* /*file*/) {}
  void RenameFileNode(ITextFile* /*file*/) {}
  void MoveFileNode(ITextFile* /*file*/, int /*kind*/) {}
};

// The open project (nothing is open until the project commands come).
class CProjectController : public IProjectController {
 public:
  QString GetProjectFolder() const override { return {}; }
  QString GetTestFilesFolder() const override { return {}; }
  bool IsFileInProject(const QString& /*path*/) const override { return false; }
  void SetModified(bool modified) override { m_modified = modified; }
  bool IsModified() const { return m_modified; }

  // Empty while no project is open.
  QString GetProjectFilePath() const { return m_projectFilePath; }
  void SetProjectFilePath(const QString& path) { m_projectFilePath = path; }
  void SetCodePages(const CPINFOEXArray* codePages) { m_codePages = codePages; }
  ITextFile* FindFileByGuid(const CGuid& /*guid*/) const { return nullptr; }
  ITextFile* GetGrammarFile() const { return m_grammarFile; }
  ITextFile* GetActiveTestFile() const { return m_testFile; }
  void SetGrammarFile(ITextFile* file) { m_grammarFile = file; }
  void SetActiveTestFile(ITextFile* file) { m_testFile = file; }
  // Most recent first.
  QStringList GetRecentFiles() const { return {}; }
  // Whether the open project may be closed (the save question comes with the project
  // commands); true without a project.
  bool CanCloseProject() { return true; }

 protected:
  QString m_projectFilePath;

 private:
  bool m_modified = false;
  const CPINFOEXArray* m_codePages = nullptr;
  ITextFile* m_grammarFile = nullptr;
  ITextFile* m_testFile = nullptr;
};

// Batch queue of test files.
class CTestFilesMgr {
 public:
  void SetProjectController(CProjectController* project) { m_project = project; }
  void ClearQueue() {}

 private:
  CProjectController* m_project = nullptr;
};

// The one update check at start-up.
class CInternetUpdateManager {
 public:
  void StartCheck() {}
};

}  // namespace tarvolex::ide
