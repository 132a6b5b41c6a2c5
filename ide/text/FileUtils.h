// File-system and program helpers of the environment: folder checks and creation, file
// copies, whole text files in the ANSI fallback, the program's own folder and the time
// stamp of log lines. Nothing here throws; failures are false results, with the system's
// message where the caller may show one.
#pragma once

#include <QDateTime>
#include <QString>

namespace tarvolex::ide {

// System messages handed to callers are cut to this many characters.
inline constexpr int kMaxSystemErrorTextLength = 1024;

// Whether the path names a folder. When its status cannot be read, only "does not exist"
// errors (ENOENT, ENOTDIR, ENXIO, ENODEV) give false; any other error (no access, say)
// gives true, so CreateDirectoryTree leaves such a level alone.
bool IsDirectory(const QString& path);
// Whether anything (a folder or a dangling link included) is there under the name, after
// removing double quotes at both ends. The name is taken as it is: no wildcards.
bool FileExists(const QString& path);
// Whether the two paths name one file on disk (another spelling, a link): both exist
// and share device and inode. False when either cannot be read.
bool IsSameFileOnDisk(const QString& first, const QString& second);
// Creates every missing level of the folder path from the top; false at the first level
// that cannot be created (the levels made before stay).
bool CreateDirectoryTree(const QString& path);
// Copies the file's bytes and permissions. The copy is written beside the target and
// renamed over it, so a failed copy leaves an existing target as it was. Fails when the
// target exists and overwrite is false, when the source is not a regular file, and when
// source and target are the same file. errorText, when given, receives the reason.
bool CopyFileTo(const QString& source, const QString& target, bool overwrite, QString* errorText = nullptr);
// Opens the path in create mode (a new file, or an existing one truncated) and closes it;
// on failure false with the system's message.
bool TryCreateFile(const QString& path, QString& errorText);
// The engine's ReadTextFile detecting the encoding, with the ANSI page as fallback and the
// signature stripped.
bool ReadTextFileAnsi(const QString& path, QString& text, QString& errorText);

// The folder of the running program's file, ending in "/"; empty when it cannot be read.
QString GetModuleFolder();
// The folder of the program as the command line names it, absolute and ending in "/";
// when the command line names the program without a folder (found on PATH), the folder of
// the running program. Empty when the command line is empty.
QString GetProgramFolderFromCommandLine();

// The local time as "%H:%M:%S,  %d %B %Y" (two blanks after the comma, English month
// names whatever the locale): "09:05:03,  07 March 2024".
QString GetTimeStamp();
QString GetTimeStamp(const QDateTime& localTime);

namespace detail {
// IsDirectory's answer for a path whose status gave the errno value.
bool IsDirectoryAfterStatError(int errorNumber);
// The system's message for the errno value, cut to kMaxSystemErrorTextLength characters.
QString SystemErrorText(int errorNumber);
}  // namespace detail

}  // namespace tarvolex::ide
