// Path helpers of the environment: splitting and joining paths, folder chains, relative
// and absolute project paths, line-end conversion. Pure text work: nothing here touches
// the disk. Paths use "/" as separator.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvolex::ide {

inline constexpr char16_t kPathSeparator = u'/';

// The text after the last separator; the whole text when there is none.
QString GetFileNamePart(const QString& path);
// The text up to and including the last separator; empty when there is none.
QString GetFolderPart(const QString& path);
// Both of the above at once; always true.
bool SplitPath(const QString& path, QString& folder, QString& fileName);

// The text after the last dot, without the dot; empty when there is no dot, when the last
// dot lies in a folder name, or when it is the last character.
QString GetFileExtension(const QString& path);
// Cuts the path at its last dot (or, when that dot lies in a folder name, at the last
// separator; see the note in PathUtils.cpp) when there is a dot, then appends "." and the
// extension.
QString ReplaceFileExtension(const QString& path, const QString& extension);

// Trims white space at both ends and appends "/" unless the text ends with one; an empty
// text becomes "/".
QString EnsureTrailingBackslash(const QString& path);
// Every folder level of the path from the top, each ending in "/": "/a/b" gives "/",
// "/a/" and "/a/b/". The list is emptied first.
void SplitFolderChain(const QString& path, QStringList& list);

// The trimmed path joined to the base folder. A path starting with "/" is already
// absolute and comes back trimmed; an empty one comes back empty. Otherwise "." pieces are
// dropped and ".." takes back one folder of the base (never above the root):
// ("/p/s", "../q.txt") gives "/p/q.txt", ("/p", "./a/b.txt") "/p/a/b.txt".
QString MakeAbsolutePath(const QString& base, const QString& path);
// The path relative to the base folder when it lies in that folder or below it
// (case-sensitive): ("/p/Sub/a.txt", "/p/") gives "./Sub/a.txt", ("/p/a.txt", "/p")
// "./a.txt". Any other path comes back trimmed and otherwise unchanged.
QString MakeRelativePath(const QString& path, const QString& base);

// Every line feed that does not follow a carriage return gets one in front.
QString ConvertLfToCrLf(const QString& text);

}  // namespace tarvolex::ide
