#include "ide/shell/TestFilesMgr.h"

#include <algorithm>

#include "ide/project/ProjectController.h"

namespace tarvolex::ide {

CTestFilesMgr::~CTestFilesMgr() = default;

ITextFile* CTestFilesMgr::GetCurrentTestFile() const {
  if (!m_queue.empty()) {
    if (!m_project) return m_queue.front();
    std::vector<ITextFile*> files;
    m_project->GetFiles(files);
    for (ITextFile* queued : m_queue)
      if (std::find(files.begin(), files.end(), queued) != files.end()) return queued;
  }
  return m_project ? m_project->GetActiveTestFile() : nullptr;
}

void CTestFilesMgr::ClearQueue() {
  m_queue.clear();
  ++m_stepSerial;
}

void CTestFilesMgr::AddToQueue(ITextFile* file) {
  if (file) m_queue.push_back(file);
}

void CTestFilesMgr::DropRemovedFiles() {
  // A removed file is already deleted: its pointer is compared, not followed. Every
  // removed file goes, not only a removed head, so none waits in the queue to be
  // followed later.
  if (m_queue.empty() || !m_project) return;
  std::vector<ITextFile*> files;
  m_project->GetFiles(files);
  std::erase_if(m_queue, [&](ITextFile* queued) { return std::find(files.begin(), files.end(), queued) == files.end(); });
}

bool CTestFilesMgr::Next() {
  // Removed files go first, so the head removed is the file GetCurrentTestFile answered.
  DropRemovedFiles();
  if (m_queue.empty()) return false;
  ++m_stepSerial;
  m_queue.erase(m_queue.begin());
  DropRemovedFiles();
  return !m_queue.empty();
}

}  // namespace tarvolex::ide
