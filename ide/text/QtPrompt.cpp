/*
 * Maps Win32-style message box flags and file, folder, encoding and line-number questions onto
 * modal Qt dialogs. A message box request passes through two translations on the way in, flags to
 * buttons and flags to icon, and one on the way out, Qt button to ID code. The other questions
 * share one contract: the caller's in/out argument seeds the dialog or receives the result, and a
 * cancelled dialog returns false and leaves that argument as it was.
 */
#include "ide/text/QtPrompt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

#include "ide/text/EncodingDialog.h"
#include "ide/text/GoToLineDialog.h"

namespace tarvolex::ide {
namespace {

struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton escape;
};

// Pairs the buttons with the one that stands for dismissing the box. A button code outside the
// listed cases falls back to a single OK, which is then its own escape button.
ButtonSet ButtonsOf(unsigned type) {
  switch (type & kMessageBoxButtonsMask) {
    case MB_OKCANCEL: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case MB_ABORTRETRYIGNORE:
      return {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort};
    case MB_YESNOCANCEL: return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case MB_YESNO: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case MB_RETRYCANCEL: return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel};
    default: return {QMessageBox::Ok, QMessageBox::Ok};
  }
}

QMessageBox::Icon IconOf(unsigned type) {
  switch (type & kMessageBoxIconMask) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Reverses ButtonsOf for the button that exec() reports. A value outside the seven known buttons
// counts as a cancel.
int AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
  }
}

}  // namespace

int QtPrompt::MessageBox(const QString& text, const QString& caption, unsigned type) {
  const ButtonSet set = ButtonsOf(type);
  QMessageBox box(IconOf(type), caption, text, set.buttons, parent_);
  // Every text is plain: a file name or a version from the network is never markup.
  box.setTextFormat(Qt::PlainText);
  // Esc and the window's close box now report this button, so a dismissed Yes/No box answers IDNO
  // and a dismissed Abort/Retry/Ignore box answers IDABORT.
  box.setEscapeButton(set.escape);
  return AnswerOf(box.exec());
}

bool QtPrompt::ChooseFiles(int mode, const QStringList& nameFilters, const QString& initialFolder,
                           const QString& caption, QStringList& paths) {
  QFileDialog dialog(parent_, caption, initialFolder);
  // The filters' own texts already name their patterns ("All Files (*.*)").
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(nameFilters);
  switch (mode) {
    case kFileDialogOpenOne: dialog.setFileMode(QFileDialog::ExistingFile); break;
    case kFileDialogOpenSeveral: dialog.setFileMode(QFileDialog::ExistingFiles); break;
    case kFileDialogSaveAs:
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      break;
    // An unknown mode gives up before any dialog is shown.
    default: return false;
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  paths = dialog.selectedFiles();
  return !paths.isEmpty();
}

bool QtPrompt::ChooseFolder(const QString& initialFolder, const QString& caption, QString& folder) {
  const QString chosen = QFileDialog::getExistingDirectory(parent_, caption, initialFolder);
  // Qt reports a cancelled chooser as an empty string, so the caller's folder is overwritten only
  // by a real choice.
  if (chosen.isEmpty()) return false;
  folder = chosen;
  return true;
}

bool QtPrompt::ChooseEncoding(const CPINFOEXArray& list, int& codePage, const QString& caption) {
  CEncodingDialog dialog(parent_.data(), this);
  dialog.Init(nullptr, &list);
  dialog.Choice().SetCurrentCodePage(codePage);
  dialog.SetCaption(caption);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Written back only after acceptance; until then codePage still holds the page the dialog was
  // opened with.
  codePage = dialog.GetCodePage();
  return true;
}

int PreselectedCodePageRow(const CPINFOEXArray& list, int codePage) {
  // Remembers the first 1200 row while the search for an exact match goes on. With pages 437,
  // 1200, 1252, asking for 1252 gives row 2, asking for 932 gives row 1; without the 1200 entry,
  // 932 would give row 0.
  int utf16 = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].codePage == codePage) return static_cast<int>(i);
    if (utf16 < 0 && list[i].codePage == 1200) utf16 = static_cast<int>(i);
  }
  if (utf16 >= 0) return utf16;
  return list.empty() ? -1 : 0;
}

bool QtPrompt::AskLineNumber(int lineCount, int& line) {
  CGoToLineDialog dialog(lineCount, parent_);
  dialog.SetLine(line);
  if (dialog.exec() != QDialog::Accepted) return false;
  line = dialog.GetLine();
  return true;
}

}  // namespace tarvolex::ide
