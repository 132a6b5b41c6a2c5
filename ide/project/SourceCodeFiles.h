// Generated source files on disk: reading the parser sources already in a target's code
// folder, so a generator can update them, and writing the generated texts back. The code
// generators never touch the disk; these two classes do, reporting to the Output pane and,
// for failed folder creations and writes, in message boxes titled "Error".
//
// Which file is what: category 2 (SourceFile::TEST_PROJECT) files belong to the test
// project and go to the test-project folder; every other file is a parser source of the
// code folder.
//
// Encodings: C++ sources and headers in UTF-8 with EF BB BF (g++ reads it and reading back
// detects it), C#, VB.NET and Java sources in UTF-16 little-endian with FF FE, project,
// solution and the other files in the ANSI code page without signature; every save is
// atomic (GetGeneratedFileEncoding, WriteTextFileSimple).
#pragma once

#include <QString>

#include "engine/codegen/SourceCodeInfo.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/Prompt.h"

namespace tarvolex::ide {

// Sends WM_OUTPUT_TEXT (lParam the text, valid during the call) to the main window, which
// appends it to the Output pane.
void SendOutputText(IMessageTarget& mainWindow, const QString& text);

// Whether the file is a parser source of the code folder (not a test-project file).
bool IsParserSourceFile(const SourceFile& file);

class CSourceCodeFileReader {
 public:
  // Reports go to the main window (not owned; it outlives the reader).
  explicit CSourceCodeFileReader(IMessageTarget& mainWindow) : m_mainWindow(mainWindow) {}
  virtual ~CSourceCodeFileReader() = default;

  // Reads folder/name into the file. Nothing there: false, silently, the file left as it
  // was. There but unreadable: "Unable to read file. Reason: %s", the file marked as
  // existing (so it is never taken for missing and regenerated over unasked) with no text,
  // and false. Read: the text, the file marked existing, true.
  bool ReadSourceFile(const QString& folder, SourceFile& file);
  // Reads every parser source of the target from its code folder. An empty code folder:
  // true, nothing read. A code folder that is not a folder: a line saying so, false. Else
  // true only when at least one file is there and every file that is there was read,
  // which the success line reports (none of them there: false, silently).
  bool ReadExistingSources(CSourceCodeInfo& target);

 private:
  IMessageTarget& m_mainWindow;
};

class CSourceCodeFileWriter {
 public:
  // Reports go to the main window, boxes to the prompt (not owned; both outlive the writer).
  CSourceCodeFileWriter(IMessageTarget& mainWindow, IPrompt& prompt) : m_mainWindow(mainWindow), m_prompt(prompt) {}
  virtual ~CSourceCodeFileWriter() = default;

  // Writes the file's text, line feeds as CR LF, under folder/name in its kind's encoding;
  // on failure an "Error" box with the path and the reason, and false (the old file stays).
  bool WriteSourceFile(const QString& folder, const SourceFile& file);
  // Writes the ready parser sources into the code folder, creating it. Nothing to do (no
  // code folder, neither generate nor update asked): true. A failed write does not stop
  // the others; any failure gives a line and a box, and false.
  bool WriteParserSources(CSourceCodeInfo& target);
  // The same for the ready test-project files into the test-project folder; written only
  // together with a code folder and when the test project is asked for.
  bool WriteTestProject(CSourceCodeInfo& target);

 private:
  bool WriteFiles(CSourceCodeInfo& target, const QString& folder, bool testProject);

  IMessageTarget& m_mainWindow;
  IPrompt& m_prompt;
};

}  // namespace tarvolex::ide
