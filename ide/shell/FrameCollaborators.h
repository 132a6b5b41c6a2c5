// The main frame's collaborators whose own work comes with later commands: the
// test-files manager and the update checker. Each offers what the frame calls today;
// their commands fill them in. The project controller is CProjectController
// (ide/project/ProjectController.h); the project tree, the task list and the
// parse-stack tree have their own files.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ide/project/ProjectController.h"
#include "ide/shell/ParserStackCtrl.h"
#include "ide/shell/ProjectFilesExplorer.h"
#include "ide/shell/TaskList.h"
#include "platform/CGuid.h"

namespace tarvolex {
class CPINFOEXArray;
class GParser;
class GPMessage;
}  // namespace tarvolex

namespace tarvolex::ide {

class ITextFile;

// Batch queue of test files.
class CTestFilesMgr {
 public:
  void SetProjectController(CProjectController* project) { m_project = project; }
  void ClearQueue() {}
  // The file every test-parse command parses: the queue's head, else the active test file.
  ITextFile* GetCurrentTestFile() const { return m_project ? m_project->GetActiveTestFile() : nullptr; }
  // Moves to the next queued file; whether one remains.
  bool Next() { return false; }

 private:
  CProjectController* m_project = nullptr;
};

// The one update check at start-up.
class CInternetUpdateManager {
 public:
  void StartCheck() {}
};

}  // namespace tarvolex::ide
