/*
 * Handles signing in against the user table. A first helper makes sure a user named "admin"
 * exists, adding one inside a transaction when none is found. The Login object then checks a name
 * and password against the table, counts down the failed attempts and keeps the "login" flag of
 * the rows up to date, so that one user cannot be signed in twice. Database errors never escape:
 * they end as a refusal or a warning.
 */
#include "Login.h"

#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/sys/Clock.h"
#include "kit/ui/MessageService.h"

namespace session {

using kit::data::Dataset;

bool ensureBuiltInAdministrator(core::TDM& dm) {
  Dataset& users = dm.ZQueryUser();
  try {
    users.open();
    if (users.locate(QStringLiteral("felhasznalo"), QStringLiteral("admin"), {.caseInsensitive = true}))
      return false;
    kit::data::Transaction transaction(dm.ZConnection);
    users.append();
    users.setValue(QStringLiteral("felhasznalo"), QStringLiteral("admin"));
    users.setValue(QStringLiteral("jelszo"), QStringLiteral("pelvo"));
    users.setValue(QStringLiteral("nev"), QStringLiteral("Admin"));
    users.setValue(QStringLiteral("datum"), kit::sys::Clock::today());
    // Every column whose name starts with "u_", and "superuser", is set to true, whatever such
    // columns the table has.
    for (int i = 0; i < users.fieldCount(); ++i) {
      const QString name = users.field(i).name;
      if (name.startsWith(QLatin1String("u_")) || name == QLatin1String("superuser"))
        users.setValue(name, true);
    }
    // Set to false so that the first sign-in with this row is not refused as "already logged in".
    users.setValue(QStringLiteral("login"), false);
    users.post();
    transaction.commit();
    users.refresh();
    return true;
  } catch (const kit::data::DbError&) {
    // Returns false both when "admin" already exists and after a failure.
    users.cancel();  // rolled back; the login then finds no administrator
    return false;
  }
}

// A failure to open is ignored here; attempt() opens the table again when it finds it closed.
Login::Login(core::TDM& dm, Mode mode) : dm_(dm), mode_(mode) {
  try {
    dm_.ZQueryUser().open();
  } catch (const kit::data::DbError&) {
  }
}

Login::Outcome Login::attempt(const QString& userName, const QString& password) {
  // An empty name or password returns at once and uses up no attempt.
  if (userName.isEmpty() || password.isEmpty()) return Outcome::Nothing;
  Dataset& users = dm_.ZQueryUser();
  // Each failure lowers remaining_. With 2 left, one failure warns "Még 1 próbálkozás lehet!"; the
  // next one reaches 0, closes the table and reports Exhausted without a warning.
  const auto failed = [&] {
    --remaining_;
    if (remaining_ > 0) {
      kit::ui::warn(QStringLiteral("Hibás felhasználói név vagy jelszó! Még ") + QString::number(remaining_) +
                    QStringLiteral(" próbálkozás lehet!"));
      return Outcome::Failed;
    }
    users.close();
    return Outcome::Exhausted;
  };
  try {
    if (!users.isOpen()) users.open();
    // A partial key, so a name that is the beginning of a stored one also finds that row.
    if (!users.locate(QStringLiteral("felhasznalo"), userName, {.partialKey = true})) return failed();
    if (users.value(QStringLiteral("login")).toBool()) {
      kit::ui::warn(QStringLiteral("Ezzel a felhasználóval már be vannak jelentkezve!"));
      // An already flagged user is refused without using up an attempt.
      return Outcome::AlreadyLoggedIn;
    }
    if (users.text(QStringLiteral("jelszo")) != password || users.isNull(QStringLiteral("jelszo")))
      return failed();

    // The row's own login name is the current user, also when a beginning of it was typed, so
    // that the user's row is found again by it.
    const QString login = users.text(QStringLiteral("felhasznalo"));
    // The key is kept because looking up the previous user moves the cursor; it brings the row
    // back before the flag is set.
    const QVariant key = users.value(users.keyField());
    // When changing user, the previous user's flag is cleared first, so that user can sign in
    // elsewhere.
    if (mode_ == Mode::ChangeOfUser && !dm_.currentUser.isEmpty() &&
        users.locate(QStringLiteral("felhasznalo"), dm_.currentUser, {.caseInsensitive = true})) {
      users.edit();
      users.setValue(QStringLiteral("login"), false);
      users.post();
    }
    users.locate(users.keyField(), key);
    users.edit();
    users.setValue(QStringLiteral("login"), true);
    users.post();
    dm_.currentUser = login;
    return Outcome::LoggedIn;
  } catch (const kit::data::DbError& e) {
    // A pending edit is dropped and the error is shown; the attempt is not counted.
    users.cancel();
    kit::ui::warn(e.message());
    return Outcome::Nothing;
  }
}

}  // namespace session
