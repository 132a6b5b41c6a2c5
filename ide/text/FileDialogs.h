// The file and folder choosers of the environment, over the prompt.
//
// Filters come in the "|" form of the project's callers ("Grammar (*.grm)|*.grm|All Files
// (*.*)|*.*||"): pairs of a text and its patterns (";" between patterns), ended by an
// empty text. They become Qt name filters; "*.*" lists every file, with or without a dot.
#pragma once

#include <QString>
#include <QStringList>

#include "ide/text/Prompt.h"

namespace tarvolex::ide {

// The filter when the caller gives none.
inline constexpr char16_t kDefaultFileFilter[] = u"All Files (*.*)|*.*||";

// Shows the file chooser in mode 0 (open one), 1 (open several) or 3 (save as) with the
// filter (the default one when empty), opened in the initial folder when that is not
// blank once trimmed. True when the user confirmed: path receives the first chosen path,
// and pathList, when given, every chosen path in the chooser's order.
bool ShowFileDialog(IPrompt& prompt, int mode, const QString& filter, const QString& initialFolder, QString& path,
                    QStringList* pathList, const QString& caption = QString());
// The folder chooser, preselecting the trimmed folder; true with the chosen folder.
bool ShowFolderDialog(IPrompt& prompt, QString& folder, const QString& caption = QString());
// ShowFolderDialog answering IDOK or IDCANCEL.
int BrowseForFolderDialog(IPrompt& prompt, QString& folder);

// The chooser in mode 0, 1 or 3 over the filter "    (*.ext)|*.ext|All Files (*.*)|*.*||"
// for the extension (given without its dot); IDOK or IDCANCEL.
int OpenFileDialog(IPrompt& prompt, const QString& caption, const QString& extension, const QString& initialFolder,
                   QString& path);
int OpenFilesDialog(IPrompt& prompt, const QString& caption, const QString& extension, const QString& initialFolder,
                    QStringList& pathList);
int SaveFileDialog(IPrompt& prompt, const QString& caption, const QString& extension, const QString& initialFolder,
                   QString& path);

// The Qt name filters of a "|" filter: the text stays as it is and the patterns follow in
// parentheses for Qt to read ("All Files (*.*)|*.*||" gives "All Files (*.*) (*)").
QStringList ConvertFileFilter(const QString& filter);

}  // namespace tarvolex::ide
