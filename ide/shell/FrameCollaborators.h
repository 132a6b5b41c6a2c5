// The main frame's collaborators, gathered for it: the project tree, the test-files
// manager, the task list and the parse-stack tree have their own files; the start-up
// update check is a placeholder here. The project controller is CProjectController
// (ide/project/ProjectController.h).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ide/project/ProjectController.h"
#include "ide/shell/ParserStackCtrl.h"
#include "ide/shell/ProjectFilesExplorer.h"
#include "ide/shell/TaskList.h"
#include "ide/shell/TestFilesMgr.h"
#include "platform/CGuid.h"

namespace tarvolex {
class CPINFOEXArray;
class GParser;
class GPMessage;
}  // namespace tarvolex

namespace tarvolex::ide {

class ITextFile;

// The one update check at start-up.
class CInternetUpdateManager {
 public:
  void StartCheck() {}
};

}  // namespace tarvolex::ide
