#pragma once

#include <QDate>
#include <QStringList>

class QTextStream;

namespace equipment {

// The due and overdue lists without the desktop, for an office that has them mailed by cron:
//
//   vareko --due-list MODE [--year YYYY] [--month M] [--partner KEY] [--site KEY] [--contract]
//          (--pdf FILE | --csv FILE)
//
// MODE is the query window's question: 1 the next inspections of every machine of the site, 2 due
// this year, 3 due in a month anywhere (--contract: contract partners only), 4 due in a month at
// the site, 5 overdue. --year and --month default to today's; the site defaults to the partner's
// first site. The database is the one of the program's settings file. The same rules and lists
// as the window.

// How the list is asked for, in Hungarian, for --help and for a refused command line.
QString dueListUsage();

// Whether the command line asks for the list (then no window is opened).
bool isDueListCommand(const QStringList& arguments);

// Exit codes of the list.
enum DueListExit { DueListDone = 0, DueListBadArguments = 2, DueListNoDatabase = 3, DueListNotWritten = 4 };

// Runs the list: `arguments` as the program got them (the program name first). What was written
// is told on `out`, every failure in Hungarian on `err`.
int runDueListCommand(const QStringList& arguments, const QDate& today, QTextStream& out, QTextStream& err);

}  // namespace equipment
