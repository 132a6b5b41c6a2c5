/*
 * Puts the file and folder choosers on top of an IPrompt, so no widget is created here. The open
 * and save helpers build a "|" filter from an extension and hand it to ShowFileDialog, which
 * checks the mode, converts the filter to Qt name filters and asks the prompt. A refusal and an
 * empty choice count alike as cancelled, and the caller's output is written only after a confirmed
 * choice.
 */
#include "ide/text/FileDialogs.h"

namespace tarvolex::ide {
namespace {

QString ExtensionFilter(const QString& extension) {
  // A blank text before three blanks: the first entry reads as four blanks and the pattern.
  return QStringLiteral("    (*.%1)|*.%1|All Files (*.*)|*.*||").arg(extension);
}

int Result(bool confirmed) { return confirmed ? IDOK : IDCANCEL; }

}  // namespace

QStringList ConvertFileFilter(const QString& filter) {
  QStringList nameFilters;
  const QStringList parts = filter.split(u'|');
  // The pairs end at the first empty text: "All Files (*.*)|*.*||" splits into four parts, so i =
  // 0 gives a filter and i = 2 stops. A last text with no pattern part after it is skipped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& text = parts[i];
    if (text.isEmpty()) break;
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      const QString trimmed = pattern.trimmed();
      if (trimmed.isEmpty()) continue;
      patterns.append(trimmed == u"*.*" ? QStringLiteral("*") : trimmed);
    }
    // A pattern part such as ";" or blanks leaves nothing after trimming; the entry then lists
    // every file.
    if (patterns.isEmpty()) patterns.append(QStringLiteral("*"));
    nameFilters.append(text + QStringLiteral(" (") + patterns.join(u' ') + u')');
  }
  return nameFilters;
}

bool ShowFileDialog(IPrompt& prompt, int mode, const QString& filter, const QString& initialFolder, QString& path,
                    QStringList* pathList, const QString& caption) {
  if (mode != kFileDialogOpenOne && mode != kFileDialogOpenSeveral && mode != kFileDialogSaveAs) return false;
  const QStringList nameFilters = ConvertFileFilter(filter.isEmpty() ? QString::fromUtf16(kDefaultFileFilter) : filter);
  QStringList chosen;
  if (!prompt.ChooseFiles(mode, nameFilters, initialFolder.trimmed(), caption, chosen) || chosen.isEmpty())
    return false;
  path = chosen.front();
  if (pathList) *pathList = chosen;
  return true;
}

bool ShowFolderDialog(IPrompt& prompt, QString& folder, const QString& caption) {
  QString chosen;
  if (!prompt.ChooseFolder(folder.trimmed(), caption, chosen) || chosen.isEmpty()) return false;
  folder = chosen;
  return true;
}

int BrowseForFolderDialog(IPrompt& prompt, QString& folder) { return Result(ShowFolderDialog(prompt, folder)); }

int OpenFileDialog(IPrompt& prompt, const QString& caption, const QString& extension, const QString& initialFolder,
                   QString& path) {
  return Result(
      ShowFileDialog(prompt, kFileDialogOpenOne, ExtensionFilter(extension), initialFolder, path, nullptr, caption));
}

int OpenFilesDialog(IPrompt& prompt, const QString& caption, const QString& extension, const QString& initialFolder,
                    QStringList& pathList) {
  // Needed only because ShowFileDialog writes a first path; the caller gets the list, which
  // already contains it.
  QString first;
  return Result(ShowFileDialog(prompt, kFileDialogOpenSeveral, ExtensionFilter(extension), initialFolder, first,
                               &pathList, caption));
}

int SaveFileDialog(IPrompt& prompt, const QString& caption, const QString& extension, const QString& initialFolder,
                   QString& path) {
  return Result(
      ShowFileDialog(prompt, kFileDialogSaveAs, ExtensionFilter(extension), initialFolder, path, nullptr, caption));
}

}  // namespace tarvolex::ide
