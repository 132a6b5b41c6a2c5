/*
 * Keeps the settings of one code-generation target and the list of files it owns. The files are
 * held by raw pointer, so one returned by AddNewSourceFile stays valid while the list grows. Clear
 * deletes them, and both the destructor and assignment go through it, after which pointers fetched
 * earlier must not be used.
 */
#include "engine/codegen/SourceCodeInfo.h"

#include <cassert>

namespace tarvolex {

const CSourceCodeInfo CSourceCodeInfo::NIL;

CSourceCodeInfo::~CSourceCodeInfo() { Clear(); }

CSourceCodeInfo& CSourceCodeInfo::operator=(const CSourceCodeInfo& other) {
  // Without this test, assigning an info to itself would clear the very files and fields it is
  // about to copy.
  if (this == &other) return *this;
  Clear();
  m_generateParserSource = other.m_generateParserSource;
  m_updateParserSource = other.m_updateParserSource;
  m_generateTestProj = other.m_generateTestProj;
  m_targetParserEncoding = other.m_targetParserEncoding;
  m_testFileEncoding = other.m_testFileEncoding;
  m_testProjTarget = other.m_testProjTarget;
  m_testFilePath = other.m_testFilePath;
  m_className = other.m_className;
  m_codeFolder = other.m_codeFolder;
  m_testProjFolder = other.m_testProjFolder;
  m_files.reserve(other.m_files.size());
  for (const SourceFile* file : other.m_files) {
    SourceFile* copy = new SourceFile(*file);
    // The copy takes the code page too: the info is copied whole.
    copy->CodePage11() = file->CodePage11();
    m_files.push_back(copy);
  }
  return *this;
}

SourceFile* CSourceCodeInfo::AddNewSourceFile() {
  m_files.push_back(new SourceFile);
  return m_files.back();
}

SourceFile* CSourceCodeInfo::GetSourceFile(int index) const {
  // Where asserts are compiled out, the test below still turns a bad index into null.
  assert(index >= 0 && index < GetSourceFileCount() && "source file index out of range");
  if (index < 0 || index >= GetSourceFileCount()) return nullptr;
  return m_files[static_cast<size_t>(index)];
}

SourceFile* CSourceCodeInfo::GetSourceFile(SourceFile::TYPE type) const {
  for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
    if ((*it)->Type() == type) return *it;
  }
  return nullptr;
}

void CSourceCodeInfo::Clear() {
  m_className.clear();
  m_codeFolder.clear();
  m_testProjFolder.clear();
  m_testFilePath.clear();
  // These values repeat the member initialisers in the header; change both together, or a cleared
  // info will differ from a new one.
  m_generateParserSource = 0;
  m_updateParserSource = 0;
  m_generateTestProj = 0;
  m_targetParserEncoding = static_cast<unsigned int>(-2);
  m_testFileEncoding = static_cast<unsigned int>(-2);
  m_testProjTarget = VS_DEFAULT;
  while (!m_files.empty()) {
    delete m_files.back();
    m_files.pop_back();
  }
}

bool CSourceCodeInfo::Equals(const CSourceCodeInfo& other) const {
  // The equal file counts checked here let the loop below index both lists with one counter.
  if (m_className != other.m_className || m_codeFolder != other.m_codeFolder ||
      m_testProjFolder != other.m_testProjFolder || m_files.size() != other.m_files.size())
    return false;
  for (size_t i = 0; i < m_files.size(); ++i) {
    // Compares the files themselves, not the pointers, which differ between an info and its deep
    // copy.
    if (*m_files[i] != *other.m_files[i]) return false;
  }
  return true;
}

}  // namespace tarvolex
