// The project facts the text-file model asks for: the project controller's side of a
// project text file. The project controller implements it; tests use a fake.
#pragma once

#include <QString>

namespace tarvolex::ide {

class IProjectController {
 public:
  virtual ~IProjectController() = default;

  // Folders of the open project, each ending in "/" (empty without a project).
  virtual QString GetProjectFolder() const = 0;
  virtual QString GetTestFilesFolder() const = 0;
  // Whether a file of the project has this full path.
  virtual bool IsFileInProject(const QString& path) const = 0;
  virtual void SetModified(bool modified) = 0;
};

}  // namespace tarvolex::ide
