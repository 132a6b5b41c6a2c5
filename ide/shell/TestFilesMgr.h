// CTestFilesMgr: the queue of a batch parse. Its head is the file being parsed; with an
// empty queue the project's active test file is the current test file.
#pragma once

#include <vector>

namespace tarvolex::ide {

class CProjectController;
class ITextFile;

// The queue holds pointers it does not own: the project controller owns the files and
// deletes a file it removes. Queued pointers are therefore only ever compared with the
// project's own list, never followed, until that check has passed (see
// DropRemovedFiles). Used on the user-interface thread only.
class CTestFilesMgr {
 public:
  CTestFilesMgr() = default;
  CTestFilesMgr(const CTestFilesMgr&) = delete;
  CTestFilesMgr& operator=(const CTestFilesMgr&) = delete;
  virtual ~CTestFilesMgr();

  // Bound once by the main frame (not owned).
  void SetProjectController(CProjectController* project) { m_project = project; }

  // The queue head, or the project's active test file when the queue is empty. A queued
  // file removed from the project is never answered: the first one still in it is.
  ITextFile* GetCurrentTestFile() const;
  void ClearQueue();
  // Appends the file (null is ignored).
  void AddToQueue(ITextFile* file);
  // Forgets every queued file that is no longer one of the project's files.
  void DropRemovedFiles();
  // Removes the head (the first file still in the project) and the removed files;
  // whether files remain.
  bool Next();

  bool IsQueueEmpty() const { return m_queue.empty(); }
  // Counts the calls of ClearQueue and Next, so that a deferred step of a batch can tell
  // whether the queue has moved on since it was scheduled.
  unsigned GetStepSerial() const { return m_stepSerial; }

 private:
  std::vector<ITextFile*> m_queue;
  CProjectController* m_project = nullptr;
  unsigned m_stepSerial = 0;
};

}  // namespace tarvolex::ide
