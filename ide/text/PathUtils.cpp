#include "ide/text/PathUtils.h"

#include <algorithm>

namespace tarvolex::ide {
namespace {

QString WithoutTrailingSeparators(QString text) {
  while (text.endsWith(kPathSeparator)) text.chop(1);
  return text;
}

}  // namespace

QString GetFileNamePart(const QString& path) { return path.mid(path.lastIndexOf(kPathSeparator) + 1); }

QString GetFolderPart(const QString& path) { return path.left(path.lastIndexOf(kPathSeparator) + 1); }

bool SplitPath(const QString& path, QString& folder, QString& fileName) {
  folder = GetFolderPart(path);
  fileName = GetFileNamePart(path);
  return true;
}

QString GetFileExtension(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot < 0 || dot < path.lastIndexOf(kPathSeparator) || dot == path.size() - 1) return QString();
  return path.mid(dot + 1);
}

// Note "Extension in a folder name": when the last dot of the path lies in a folder name
// ("/a.b/file"), the cut falls at the last separator and the file name goes with it:
// "/a.b/file" with "txt" gives "/a.b.txt", the result this helper has always given.
QString ReplaceFileExtension(const QString& path, const QString& extension) {
  QString result = path;
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot >= 0) result.truncate(std::max(dot, path.lastIndexOf(kPathSeparator)));
  return result + u'.' + extension;
}

QString EnsureTrailingBackslash(const QString& path) {
  QString result = path.trimmed();
  if (!result.endsWith(kPathSeparator)) result += kPathSeparator;
  return result;
}

void SplitFolderChain(const QString& path, QStringList& list) {
  list.clear();
  const QString full = EnsureTrailingBackslash(path);
  for (qsizetype i = 0; i < full.size(); ++i)
    if (full[i] == kPathSeparator) list.append(EnsureTrailingBackslash(full.left(i)));
}

QString MakeAbsolutePath(const QString& base, const QString& path) {
  const QString relative = path.trimmed();
  if (relative.isEmpty() || relative.startsWith(kPathSeparator)) return relative;
  const QString folder = EnsureTrailingBackslash(base);
  const bool absolute = folder.startsWith(kPathSeparator);
  QStringList pieces;
  const auto add = [&pieces, absolute](const QString& piece) {
    if (piece.isEmpty() || piece == u".") return;
    if (piece == u"..") {
      if (!pieces.isEmpty() && pieces.last() != u"..")
        pieces.removeLast();
      else if (!absolute)
        pieces.append(piece);
      return;
    }
    pieces.append(piece);
  };
  for (const QString& piece : folder.split(kPathSeparator)) add(piece);
  for (const QString& piece : relative.split(kPathSeparator)) add(piece);
  QString result = absolute ? QString(kPathSeparator) : QString();
  result += pieces.join(kPathSeparator);
  if (relative.endsWith(kPathSeparator) && !pieces.isEmpty()) result += kPathSeparator;
  return result;
}

QString MakeRelativePath(const QString& path, const QString& base) {
  const QString trimmedPath = path.trimmed();
  const QString baseFolder = WithoutTrailingSeparators(base.trimmed());
  QString folder;
  QString fileName;
  SplitPath(trimmedPath, folder, fileName);
  folder = WithoutTrailingSeparators(folder);
  if (baseFolder.isEmpty() || !folder.startsWith(baseFolder)) return trimmedPath;
  const QString rest = folder.mid(baseFolder.size());
  if (!rest.isEmpty() && !rest.startsWith(kPathSeparator)) return trimmedPath;
  return u'.' + rest + kPathSeparator + fileName;
}

QString ConvertLfToCrLf(const QString& text) {
  QString result;
  result.reserve(text.size() + text.size() / 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) result += u'\r';
    result += text[i];
  }
  return result;
}

}  // namespace tarvolex::ide
