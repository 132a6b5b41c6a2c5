// CSourceCodeInfo: what one code-generation target produces (class name,
// folders, test-project settings) and the list of its files.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Export.h"
#include "engine/codegen/SourceFile.h"

namespace tarvolex {

// Owns its SourceFile objects; a copy is deep. The environment keeps one per
// language and uses it on the user-interface thread only.
class TARVOCORE_API CSourceCodeInfo {
 public:
  // The test project's Visual Studio version: VS2008 selects the 2008
  // templates, every other value the 2005 ones.
  enum TARGET_ENV { VS_DEFAULT = 0, VS6 = 1, VS2005 = 2, VS2008 = 3 };

  // A default-constructed instance that callers assign to reset a target.
  static const CSourceCodeInfo NIL;

  CSourceCodeInfo() = default;
  CSourceCodeInfo(const CSourceCodeInfo& other) { *this = other; }
  // Clears, then copies every field and a copy of each file in order.
  CSourceCodeInfo& operator=(const CSourceCodeInfo& other);
  virtual ~CSourceCodeInfo();

  // The three setters of names and folders trim white space at both ends.
  void SetClassName(const std::u16string& name) { m_className = TrimWhiteSpace(name); }
  void SetCodeFolder(const std::u16string& folder) { m_codeFolder = TrimWhiteSpace(folder); }
  void SetTestProjFolder(const std::u16string& folder) { m_testProjFolder = TrimWhiteSpace(folder); }
  void SetTestFilePath4TestProj(const std::u16string& path) { m_testFilePath = path; }
  void SetTargetParserEncoding(unsigned int codePage) { m_targetParserEncoding = codePage; }
  void SetTestFileEncoding4TestProj(unsigned int codePage) { m_testFileEncoding = codePage; }
  void SetTestProjTarget(TARGET_ENV target) { m_testProjTarget = target; }

  const std::u16string& GetClassNameW() const { return m_className; }
  const std::u16string& GetCodeFolder() const { return m_codeFolder; }
  const std::u16string& GetTestProjFolder() const { return m_testProjFolder; }
  const std::u16string& GetTestFilePath4TestProj() const { return m_testFilePath; }
  unsigned int GetTargetParserEncoding() const { return m_targetParserEncoding; }
  unsigned int GetTestFileEncoding4TestProj() const { return m_testFileEncoding; }
  TARGET_ENV GetTestProjTarget() const { return m_testProjTarget; }

  int& GenerateParserSource() { return m_generateParserSource; }
  int& UpdateParserSource() { return m_updateParserSource; }
  int& GenerateTestProj() { return m_generateTestProj; }

  // Appends a new default file and returns it; the info owns it.
  SourceFile* AddNewSourceFile();
  int GetSourceFileCount() const { return static_cast<int>(m_files.size()); }
  // The file at the index; an index outside 0..count-1 is a programming
  // error (asserted) and gives null.
  SourceFile* GetSourceFile(int index) const;
  // The last file of the kind, or null.
  SourceFile* GetSourceFile(SourceFile::TYPE type) const;

  // Back to the default state; deletes every file, last first.
  void Clear();

  bool operator==(const CSourceCodeInfo& other) const { return Equals(other); }
  bool operator!=(const CSourceCodeInfo& other) const { return !Equals(other); }

 protected:
  // Class name and both folders exactly, and the files pairwise in order;
  // flags, encodings, target and test-file path take no part.
  virtual bool Equals(const CSourceCodeInfo& other) const;

 private:
  int m_generateParserSource = 0;
  int m_updateParserSource = 0;
  int m_generateTestProj = 0;
  unsigned int m_targetParserEncoding = static_cast<unsigned int>(-2);
  unsigned int m_testFileEncoding = static_cast<unsigned int>(-2);
  TARGET_ENV m_testProjTarget = VS_DEFAULT;
  std::u16string m_testFilePath;
  std::u16string m_className;
  std::u16string m_codeFolder;
  std::u16string m_testProjFolder;
  std::vector<SourceFile*> m_files;
};

}  // namespace tarvolex
