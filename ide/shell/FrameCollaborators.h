// The main frame's collaborators whose own work comes with later commands: the
// parse-stack tree, the project tree, the task list, the test-files manager and the
// update checker. Each offers what the frame calls today; their commands fill them in.
// The project controller is CProjectController (ide/project/ProjectController.h).
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "ide/project/ProjectController.h"
#include "platform/CGuid.h"

namespace tarvolex {
class CPINFOEXArray;
class GParser;
class GPMessage;
}  // namespace tarvolex

namespace tarvolex::ide {

class ITextFile;

// Parse-stack tree of the "Parser Stack" panel.
class CParserStackCtrl : public QTreeWidget {
 public:
  explicit CParserStackCtrl(QWidget* parent = nullptr);
  void SetParser(GParser* parser) { m_parser = parser; }
  GParser* GetParser() const { return m_parser; }
  bool HasRootItem() const { return topLevelItemCount() > 0; }
  void DeleteAllItems() { clear(); }

 private:
  GParser* m_parser = nullptr;
};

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

// Task list of the "Parser Task List" panel. Each row owns its message and frees it
// with GPMessage::Delete when the list is cleared or destroyed.
class CProfStudioTaskList : public QTreeWidget {
 public:
  explicit CProfStudioTaskList(QWidget* parent = nullptr);
  ~CProfStudioTaskList() override;
  void AddMessage(GPMessage* message);
  void ClearList();
  int GetMessageCount() const { return static_cast<int>(m_messages.size()); }
  GPMessage* GetMessage(int row) const { return m_messages[static_cast<std::size_t>(row)]; }

 private:
  std::vector<GPMessage*> m_messages;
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
