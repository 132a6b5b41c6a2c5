// Starting a program from the environment and waiting a while for it: RunProcessAndWait.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvolex::ide {

// Starts the program with the arguments and waits at most timeoutSeconds for it to end.
// No shell is involved: the argument text is split into single arguments by the usual
// command-line quoting rules (SplitArgumentText), so ";", "|", "$(...)" and the like
// reach the program verbatim. A program named without a folder is looked up on PATH. The
// program runs detached: it is not a child of this process, so it leaves no zombie when
// it outlives the wait. It inherits standard input, output and error, no other descriptor.
// Returns 0 when the program started, whether or not it ended in
// time, or the errno value that kept it from starting (ENOENT for an unknown program).
int RunProcessAndWait(const QString& program, const QString& arguments, int timeoutSeconds);

// Splits a command-line text into arguments: blanks and tabs separate arguments outside
// double quotes; a double quote starts or ends a quoted part (""  inside one is a literal
// quote); 2n backslashes before a quote give n backslashes and the quote keeps its role,
// 2n+1 give n backslashes and a literal quote; other backslashes are plain characters.
QStringList SplitArgumentText(const QString& text);

}  // namespace tarvolex::ide
