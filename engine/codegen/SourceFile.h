// SourceFile: one file a code generator produces or expects, with its kind,
// category, text and the two flags the file reader and writer use.
#pragma once

#include <string>

#include "engine/base/Export.h"

namespace tarvolex {

class TARVOCORE_API SourceFile {
 public:
  // The kind of file; the comments name the file each stands for.
  enum TYPE {
    UNKNOWN = 0,
    CPP_PARSER_H = 1,         // <Class>.h
    CPP_PARSER_CPP = 2,       // <Class>.cpp
    CPP_DATA_TABLE_H = 3,     // <Class>DataTable.h
    CPP_DATA_TABLE_CPP = 4,   // <Class>DataTable.cpp
    CPP_CONST_H = 5,          // <Class>Const.h
    CPP_TEST_VCPROJ = 6,      // "Test.vcproj"
    CPP_TEST_SLN = 7,         // "Test.sln"
    CPP_TEST_RC = 8,          // resource script; no generator makes one
    CPP_TEST_RESOURCE_H = 9,  // no generator makes one
    CPP_TEST_CPP = 10,        // "Test.cpp"
    CPP_TEST_STDAFX_H = 11,   // "StdAfx.h"
    CPP_TEST_STDAFX_CPP = 12, // "StdAfx.cpp"
    CPP_TEST_OTHER_H = 13,    // no generator makes one
    CS_PARSER = 14,           // <Class>.cs
    CS_DATA_TABLE = 15,       // <Class>DataTable.cs
    CS_TEST_CLASS = 16,       // "TestClass.cs"
    CS_TEST_SLN = 17,         // "Test.sln"
    CS_TEST_CSPROJ = 18,      // "Test.csproj"
    CS_TEST_ASSEMBLY_INFO = 19,  // "AssemblyInfo.cs"
    VB_PARSER = 20,           // <Class>.vb
    VB_DATA_TABLE = 21,       // <Class>DataTable.vb
    VB_TEST_MODULE = 22,      // "TestModule.vb"
    VB_TEST_SLN = 23,         // "Test.sln"
    VB_TEST_VBPROJ = 24,      // "Test.vbproj"
    VB_TEST_ASSEMBLY_INFO = 25,  // "AssemblyInfo.vb"
    JAVA_PARSER = 26,         // <Class>.java
    JAVA_DATA_TABLE = 27,     // <Class>DataTable.java
    JAVA_TEST_CLASS = 28,     // "TestClass.java"
    JAVA_TEST_JPX = 29,       // "Test.jpx"
    JAVA_TEST_LIBRARY = 30,   // "tarvort.library"
    // "CMakeLists.txt" beside the C++ test project, so the test program also
    // builds with CMake against the installed Include/ and Lib/.
    CPP_TEST_CMAKELISTS = 31,
  };
  // 0 user parser source (kept on regeneration), 1 required file (always
  // regenerated), 2 test-project file.
  enum CATHEGORY { USER_SOURCE = 0, REQUIRED_SOURCE = 1, TEST_PROJECT = 2 };

  SourceFile() = default;
  SourceFile(const SourceFile& other) { *this = other; }
  // Copies everything but the code page, which stays the target's own.
  SourceFile& operator=(const SourceFile& other);
  virtual ~SourceFile() = default;

  // Stores the name trimmed of white space at both ends.
  void SetName(const std::u16string& name);
  const std::u16string& GetName() const { return m_name; }
  void SetText(const std::u16string& text) { m_text = text; }
  const std::u16string& GetText() const { return m_text; }

  TYPE& Type() { return m_type; }
  CATHEGORY& Cathegory() { return m_cathegory; }
  unsigned int& CodePage11() { return m_codePage; }
  int& Exist() { return m_exist; }
  int& ReadyToWrite() { return m_readyToWrite; }
  TYPE Type() const { return m_type; }
  CATHEGORY Cathegory() const { return m_cathegory; }
  unsigned int CodePage11() const { return m_codePage; }
  int Exist() const { return m_exist; }
  int ReadyToWrite() const { return m_readyToWrite; }

  std::u16string GetFileExtension() const { return GetDefaultFileExtensionForType(m_type); }
  // ".h", ".cpp", ".vcproj", ... by kind; empty for the kinds without one.
  static std::u16string GetDefaultFileExtensionForType(TYPE type);
  // Whether the kind is source code (1-5, 9-16, 19-22, 25).
  static bool IsSourceCodeFile(TYPE type);

  bool operator==(const SourceFile& other) const { return Equals(other); }
  bool operator!=(const SourceFile& other) const { return !Equals(other); }

 protected:
  // Name and text exactly, kind, category and both flags; not the code page.
  virtual bool Equals(const SourceFile& other) const;

 private:
  std::u16string m_name;
  unsigned int m_codePage = static_cast<unsigned int>(-2);
  TYPE m_type = UNKNOWN;
  CATHEGORY m_cathegory = USER_SOURCE;
  std::u16string m_text;
  int m_exist = 0;
  int m_readyToWrite = 0;
};

// White space at both ends removed (blank, tab, carriage return, line feed,
// vertical tab, form feed).
TARVOCORE_API std::u16string TrimWhiteSpace(const std::u16string& text);

}  // namespace tarvolex
