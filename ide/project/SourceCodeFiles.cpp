#include "ide/project/SourceCodeFiles.h"

#include "engine/base/TextFile.h"
#include "engine/codegen/SourceFileWriter.h"
#include "ide/text/FileUtils.h"
#include "ide/text/PathUtils.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {

namespace {

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

QString FilePath(const QString& folder, const SourceFile& file) {
  return EnsureTrailingBackslash(folder) + Text(file.GetName());
}

}  // namespace

void SendOutputText(IMessageTarget& mainWindow, const QString& text) {
  mainWindow.SendMessage(WM_OUTPUT_TEXT, 0, reinterpret_cast<LPARAM>(&text));
}

bool IsParserSourceFile(const SourceFile& file) { return file.Cathegory() != SourceFile::TEST_PROJECT; }

// ---- Reading ----

bool CSourceCodeFileReader::ReadSourceFile(const QString& folder, SourceFile& file) {
  const QString path = FilePath(folder, file);
  if (!FileExists(path)) return false;
  // A C++ source whose signature an editor dropped is still read as UTF-8.
  std::u16string text;
  std::u16string error;
  if (!ReadGeneratedFile(path.toStdU16String(), text, error)) {
    const QString errorText = Text(error);
    // Note [unread source]: the file is there, so the code is not missing; without its
    // text it can neither be updated nor silently replaced (the command asks first).
    file.SetText(std::u16string());
    file.Exist() = 1;
    SendOutputText(m_mainWindow, QStringLiteral("Unable to read file. Reason: %1").arg(errorText));
    return false;
  }
  file.SetText(text);
  file.Exist() = 1;
  return true;
}

bool CSourceCodeFileReader::ReadExistingSources(CSourceCodeInfo& target) {
  const QString folder = Text(target.GetCodeFolder());
  if (folder.isEmpty()) return true;
  if (!IsDirectory(folder)) {
    SendOutputText(m_mainWindow,
                   QStringLiteral("The target folder: \"%1\" does not exist.\nSource files can not be read.").arg(folder));
    return false;
  }
  // Every file is read, and one that is there but unreadable fails the whole reading: an
  // update must not go ahead over a text it never saw. A folder holding none of the files
  // (the first generation) has nothing read: no success to report.
  bool allRead = true;
  int parserFiles = 0;
  int read = 0;
  for (int i = 0; i < target.GetSourceFileCount(); ++i) {
    SourceFile& file = *target.GetSourceFile(i);
    if (!IsParserSourceFile(file)) continue;
    ++parserFiles;
    if (ReadSourceFile(folder, file))
      ++read;
    else if (FileExists(FilePath(folder, file)))
      allRead = false;
  }
  if (parserFiles > 0 && read == 0) allRead = false;
  if (allRead) {
    SendOutputText(m_mainWindow, QStringLiteral("Source files from the target folder \"%1\" were read successfully.")
                                     .arg(folder));
  }
  return allRead;
}

// ---- Writing ----

bool CSourceCodeFileWriter::WriteSourceFile(const QString& folder, const SourceFile& file) {
  const QString path = FilePath(folder, file);
  int codePage = -2;
  bool withSignature = false;
  GetGeneratedFileEncoding(file.Type(), codePage, withSignature);
  const std::u16string text = ConvertLfToCrLf(Text(file.GetText())).toStdU16String();
  std::u16string errorText;
  if (WriteTextFileSimple(path.toStdU16String(), text.c_str(), errorText, codePage, withSignature)) return true;
  m_prompt.MessageBox(QStringLiteral("Unable to write file: \"%1\".\nReason: \"%2\"").arg(path, Text(errorText)),
                      QStringLiteral("Error"), MB_OK | MB_ICONERROR);
  return false;
}

bool CSourceCodeFileWriter::WriteFiles(CSourceCodeInfo& target, const QString& folder, bool testProject) {
  // An empty folder would put the files at the root of the file system: it cannot be made.
  if (folder.trimmed().isEmpty() || !CreateDirectoryTree(folder)) {
    const QString what = testProject ? QStringLiteral("Test project source files") : QStringLiteral("Source files");
    m_prompt.MessageBox(
        QStringLiteral("Unable to create target folder: \"%1\".\n%2 will not be generated.").arg(folder, what),
        QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    return false;
  }
  bool failed = false;
  for (int i = 0; i < target.GetSourceFileCount(); ++i) {
    const SourceFile& file = *target.GetSourceFile(i);
    if (IsParserSourceFile(file) == testProject || !file.ReadyToWrite()) continue;
    if (!WriteSourceFile(folder, file)) failed = true;
  }
  if (failed) {
    const QString problem = testProject ? QStringLiteral("There were problems while generating test project files.")
                                        : QStringLiteral("There were problems while generating source files.");
    SendOutputText(m_mainWindow, problem);
    m_prompt.MessageBox(problem, QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    return false;
  }
  SendOutputText(m_mainWindow,
                 testProject ? QStringLiteral("Test project was successfully generated. Target folder: \"%1\"").arg(folder)
                             : QStringLiteral("Source files were generated/updated successfully. Target folder: \"%1\"")
                                   .arg(folder));
  return true;
}

bool CSourceCodeFileWriter::WriteParserSources(CSourceCodeInfo& target) {
  const QString folder = Text(target.GetCodeFolder());
  if (folder.isEmpty() || (!target.GenerateParserSource() && !target.UpdateParserSource())) return true;
  return WriteFiles(target, folder, false);
}

bool CSourceCodeFileWriter::WriteTestProject(CSourceCodeInfo& target) {
  if (target.GetCodeFolder().empty() || !target.GenerateTestProj()) return true;
  return WriteFiles(target, Text(target.GetTestProjFolder()), true);
}

}  // namespace tarvolex::ide
