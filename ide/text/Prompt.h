// The one road by which the environment asks the user something: message boxes, file and
// folder choosers and the encoding choice. The main frame installs the Qt prompt
// (QtPrompt); tests install a scripted double (testing/ScriptedPrompt.h) that records each
// question and answers from a script, so no code path needs a display.
#pragma once

#include <QString>
#include <QStringList>

#include "engine/base/CPINFOEXArray.h"

namespace tarvolex::ide {

// Message-box buttons and icons, and the answers, by their documented numbers.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned kMessageBoxButtonsMask = 0xF;
inline constexpr unsigned kMessageBoxIconMask = 0xF0;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Modes of the file chooser.
inline constexpr int kFileDialogOpenOne = 0;
inline constexpr int kFileDialogOpenSeveral = 1;
inline constexpr int kFileDialogSaveAs = 3;

class IPrompt {
 public:
  virtual ~IPrompt() = default;

  // Shows the text with the buttons (MB_OK ...) and icon (MB_ICON...) of the type and
  // returns the answer (IDOK ...); closing the box answers as its cancel button would.
  virtual int MessageBox(const QString& text, const QString& caption, unsigned type) = 0;

  // A file chooser in a mode above over Qt name filters ("Grammar (*.grm)"), opened in the
  // folder when it is not empty. True when the user confirmed a choice; paths then holds
  // every chosen path in the chooser's order.
  virtual bool ChooseFiles(int mode, const QStringList& nameFilters, const QString& initialFolder,
                           const QString& caption, QStringList& paths) = 0;

  // A folder chooser; true with the folder when the user confirmed one.
  virtual bool ChooseFolder(const QString& initialFolder, const QString& caption, QString& folder) = 0;

  // Offers the list's pages with codePage preselected (the UTF-16 entry when the list
  // lacks it, else the first entry); true with the chosen number when confirmed, false
  // and codePage untouched when cancelled.
  virtual bool ChooseEncoding(const CPINFOEXArray& list, int& codePage, const QString& caption) = 0;

  // The go-to-line dialog for a text of lineCount lines, its entry starting at line; true
  // with the entered number (not checked against the range) when confirmed with OK. The
  // default answers as a cancelled dialog.
  virtual bool AskLineNumber(int /*lineCount*/, int& /*line*/) { return false; }
};

}  // namespace tarvolex::ide
