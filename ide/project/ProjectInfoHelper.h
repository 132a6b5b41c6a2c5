// CProjectInfoHelper: a project file ("vproj", XML) to and from ProjectInfo.
//
// The tree: root "project" (attributes "name", "cp"); one "fileinfo" per file
// in list order (attributes "type" on the grammar and the active test only,
// "batch" on all but the grammar, "wnd", "cp"; children "path" and
// "breakpoints"); then one "code" per target that is not empty, in the order
// "cpp", "cs", "java", "vb" (children "class", "files" with one "file" each,
// "code_folder", "test_proj_folder"). Names and fixed values are read exactly,
// case included; anything else is skipped.
#pragma once

#include <QString>

#include "engine/front/xml/XmlNode.h"
#include "ide/project/ProjectInfo.h"

namespace tarvolex::ide {

class CProjectInfoHelper {
 public:
  CProjectInfoHelper() = default;
  virtual ~CProjectInfoHelper() = default;

  // Writes the file; paths inside the project file's folder are written
  // relative to it. The old file is replaced only by a whole new one, so a
  // failed write (false) leaves it as it was.
  [[nodiscard]] BOOL WriteProjectFile(const QString& path, const ProjectInfo& info);
  // Fills info from the file. False when the file does not parse or its root
  // is not "project" (info then holds no files and no roles), and when an
  // entry lacks its "path" (that entry is dropped, the rest still read).
  // Relative paths are read with "/" or "\" and come back with "/". A missing
  // "cp" gives the ANSI code page.
  [[nodiscard]] BOOL ReadProjectFile(const QString& path, ProjectInfo& info);

  // The body of a "code" element: its children, not its name or type.
  void WriteCodeTarget(const CSourceCodeInfo& target, CXMLNode& element);
  // Only files whose extension is h, cpp, cs, vb or java (any letter case)
  // are taken, as required sources.
  CSourceCodeInfo ReadCodeTarget(const CXMLNode& element);

  // "3,7,12": each number "%i", no blanks.
  static QString FormatBreakpoints(const CIntArrayEx& list);
  // Empties the list; each piece between commas is trimmed, empty pieces are
  // skipped, the others read as their leading integer and appended unless
  // already held: "3, 7,3,,12" gives 3, 7, 12.
  static void ParseBreakpoints(const QString& text, CIntArrayEx& list);
};

}  // namespace tarvolex::ide
