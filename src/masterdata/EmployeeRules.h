#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include "core/AuditStamp.h"

namespace kit::data {
class Connection;
}  // namespace kit::data

namespace masterdata {

// The employment codes of the accident report forms, as the employee window offers them in
// its two code panels. A row stores the whole item text.
struct EmploymentCodes {
  QStringList citizenship;  // allampolgar
  QStringList nature;       // foglaljell
  QStringList relation;     // fogvisztart
  QStringList workingTime;  // munkaidomert
};
// The codes of the 2013 accident report form.
const EmploymentCodes& employmentCodes2013();
// The codes of the earlier form.
const EmploymentCodes& employmentCodesEarlier();
// The legal forms of the employment relation (foglaljell2017), "01 - Munkaviszony" to "26 - …",
// each item ending in a tab, which is stored with it.
const QStringList& legalRelations();
// Whether the 2013 code panel is the one shown first: from 2013 on.
inline bool uses2013Codes(const QDate& today) {
  return today.year() >= 2013;
}

// The choices of the personal data.
const QStringList& sexes();               // neme
const QStringList& employmentStatuses();  // statusz: "Munkában", "Kilépett"
const QStringList& examinationPeriods();  // orvvism: "1" … "4"
const QStringList& healthClasses();       // feosztaly: "A" … "D"

// --- Copying an employee to the working site

// The columns an employee copy takes over from its source, of all the columns of `dolgozo`:
// all but the key, the partner and site, the audit stamps (the copy gets its own), the status
// and the dates of joining and leaving (the copy starts afresh at its new site) and the legal
// form of the relation (foglaljell2017, which belongs to the employment left behind).
QStringList copiedEmployeeColumns(const QStringList& columns);

// Inserts a copy of the employee `source` into the partner's site, in one statement, stamped as
// new; the jobs are not copied. Returns the new employee's key. Throws the database's error;
// kit::data::DbError with an empty result when the source no longer exists.
int copyEmployee(kit::data::Connection& connection, const QStringList& columns, const QVariant& source,
                 const QVariant& partner, const QVariant& site, const core::AuditStamp& stamp);

// --- Jobs

// Only an occupation (a code of exactly four characters) can be given to an employee.
bool isOccupationCode(const QString& code);

enum class JobAdded { Added, NotAnOccupation, AlreadyThere };
// Gives the employee the job `code` named `title`, unless the code is no occupation or the
// employee already has it (codes compared ignoring letter case); one statement, which checks
// and inserts at once.
JobAdded addJob(kit::data::Connection& connection, const QVariant& employee, const QString& code,
                const QString& title, const core::AuditStamp& stamp);

// --- Deleting

// The message when other rows still refer to the employee; `table` is the referring table as
// the server names it in its error.
QString employeeReferencedMessage(const QString& table);

// --- The list

// The order of the employee list, and the number of employees of the site that come before the
// employee named `name` with the key `key` in that order (its position in the whole list, from
// 0), so that a paged list can be opened on the page that holds it.
int employeesBefore(kit::data::Connection& connection, const QVariant& partner, const QVariant& site,
                    const QVariant& name, const QVariant& key);

}  // namespace masterdata
