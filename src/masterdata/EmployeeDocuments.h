#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "kit/report/PreparedDocument.h"
#include "session/ReportHeaders.h"

namespace kit::data {
class Connection;
}

namespace masterdata {

// The four printed documents of the employee register ("Nyomtatási vezérlő" of the employee
// window). Each is read from the database by keys and laid out into pages ready for the
// preview (kit::report::produceAndPreview). Every function throws kit::data::DbError when the
// database refuses; the caller shows it. std::nullopt means "nothing to print": the caller
// shows no preview (the lists of an empty result, an employee key that does not exist).
// Each document costs one round trip. Addresses are postal code, town and street joined by
// ", ", leaving out the parts never filled in.
//
// All four are A4 portrait. A document is prepared once; the caller hands it to the preview as
// it is, for example produceAndPreview([&] { return *document; }, false).

// The rows a document is about. Keys not used by a document are ignored.
struct EmployeeKeys {
  int partner = 0;   // partner.partner_kod (working context)
  int site = 0;      // telephely.telephely_kod (working context)
  int employee = 0;  // dolgozo.dolgozo_kod (the current employee)
  int job = 0;       // dolgozo_feor.dolgozo_feor_kod (the current job); 0: none
};

// "Dolgozói adatok": the data sheet of keys.employee, under the owner line and the employee's
// partner and site. std::nullopt when the employee does not exist.
std::optional<kit::report::PreparedDocument> employeeDataSheet(kit::data::Connection& connection,
                                                               const session::OwnerData& owner,
                                                               const EmployeeKeys& keys);

// "Dolgozók listázása" / "FEOR szerinti sorbarendezés": one detail per job of the employees in
// work ("Munkában") of keys.partner / keys.site, ordered by FEOR code, then name. std::nullopt
// when there is no such job.
std::optional<kit::report::PreparedDocument> employeesByFeorList(kit::data::Connection& connection,
                                                                 const session::OwnerData& owner,
                                                                 const EmployeeKeys& keys);

// The same list restricted to one FEOR code. std::nullopt when nobody in work has that job,
// and when `feor` is empty (the caller shows noFeorChosenMessage() instead).
std::optional<kit::report::PreparedDocument> employeesOfFeorList(kit::data::Connection& connection,
                                                                 const session::OwnerData& owner,
                                                                 const EmployeeKeys& keys,
                                                                 const QString& feor);

// The message shown instead of the one-code list when no code is chosen in the combo.
inline QString noFeorChosenMessage() {
  return QStringLiteral("Nincsen FEOR szám kiválasztva");
}

// The FEOR codes of every job of the site's employees (whatever their status), each once,
// in code order: the items of the print panel's combo.
QStringList feorCodesInUse(kit::data::Connection& connection, const EmployeeKeys& keys);

// The choices of the referral page ("Beutalás munk. orv. alk. vizsg.").
struct ReferralOptions {
  QString reason = QStringLiteral("munkába lépés előtti");  // "Vizsgálat oka:"
  QString type = QStringLiteral("időszakos vizsgálat");     // "Vizsgálat tipusa:"
  QString place;                                            // "Kelt helye:"
};
// The items of "Vizsgálat oka:", the default first.
QStringList referralReasons();
// The items of "Vizsgálat tipusa:", the default first.
QStringList referralTypes();

// "Beutalás munkaköri orvosi alkalmassági vizsgálatra": the two-page referral of keys.employee
// (page 2 names the employer, keys.partner; "Munkaköre:" is the job keys.job when it is the
// employee's, else empty), dated today (kit::sys::Clock): "Kelt:" with "<place>, YYYY. MM. DD.",
// or the date alone when no place is given. std::nullopt when the employee does not exist.
std::optional<kit::report::PreparedDocument> referralDocument(kit::data::Connection& connection,
                                                              const EmployeeKeys& keys,
                                                              const ReferralOptions& options);

}  // namespace masterdata
