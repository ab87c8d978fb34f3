#pragma once

#include <QString>

namespace kit::sys {

// The program folder: the folder named by the environment variable VAREKO_HOME when it is
// set; otherwise the executable's folder when the delivered files are beside it (SQL/Create.ini:
// a build folder or a copied program folder); otherwise, when the program runs installed (the
// delivered files read-only in <prefix>/share/vareko, the executable in <prefix>/bin), the
// user's own folder $XDG_DATA_HOME/vareko (by default ~/.local/share/vareko), which
// prepareProgramFolder() seeds; otherwise the executable's folder. Always ends in "/". Every
// relative file name of the program (settings file, SQL/, minta/, picture folders) is taken
// from it.
QString programFolder();

// The same rule for an executable in `executableFolder` (tests lay out temporary folders).
QString programFolderOf(const QString& executableFolder);

// The installed delivered files that the user's own program folder is seeded from,
// "<executableFolder>/../share/vareko/", when the rule above chooses the user's folder for that
// executable; empty otherwise.
QString installedFilesOf(const QString& executableFolder);

// At start-up: when the program runs installed, creates the user's program folder and copies
// into it every delivered file it lacks (nothing there is overwritten, so a later package
// version's new files arrive at the next start). Returns a Hungarian message why the folder
// could not be made ready, empty when it is ready (or nothing was to be done).
QString prepareProgramFolder();
QString prepareProgramFolderOf(const QString& executableFolder);

// Tests and tools point the program at another folder; an empty path returns to the rule above.
void setProgramFolder(const QString& folder);

// The full path of a file given relative to the program folder ("minta\\daru1.rtf" or
// "SQL/Create.ini"). Backslashes count as folder separators, and when no file of exactly
// that spelling exists, a file or folder whose name differs only in letter case is taken,
// so names written in scripts and settings on case-insensitive systems still resolve.
QString programFile(const QString& relativeName);

// The same lookup below any base folder.
QString resolveCaseInsensitive(const QString& baseFolder, const QString& relativeName);

}  // namespace kit::sys
