#pragma once

#include <QString>

namespace kit::sys {

// A text an office keeps in a file of the program folder (a legal text in its official
// wording, put in once and printed by every document): the file's windows-1250 content with
// its line breaks kept and its trailing blanks and line breaks cut, or `fallback` when the
// file is missing, unreadable or holds no text. The name is relative to the program folder
// and found in any letter case.
QString programText(const QString& relativeName, const QString& fallback);

}  // namespace kit::sys
