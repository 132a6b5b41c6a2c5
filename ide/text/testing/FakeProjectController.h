// Test double of the project controller's side of a text file: fixed folders, a set of
// project paths and a count of SetModified calls.
#pragma once

#include <QSet>

#include "ide/text/IProjectController.h"

namespace tarvolex::ide::testing {

class FakeProjectController : public IProjectController {
 public:
  QString GetProjectFolder() const override { return projectFolder; }
  QString GetTestFilesFolder() const override { return testFilesFolder; }
  bool IsFileInProject(const QString& path) const override { return projectPaths.contains(path); }
  void SetModified(bool flag) override {
    modified = flag;
    ++modifiedCalls;
  }

  QString projectFolder;
  QString testFilesFolder;
  QSet<QString> projectPaths;
  bool modified = false;
  int modifiedCalls = 0;
};

}  // namespace tarvolex::ide::testing
