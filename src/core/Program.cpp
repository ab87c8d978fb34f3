/*
 * Runs the program's startup and shutdown in a fixed order. start() shows the splash window, then
 * stops with 1 at the first failure: a second running copy, a folder that cannot be prepared, no
 * installed printer, a session that does not open, or a connection lost during the schema steps.
 * On success it creates the data module, points the global DM at it, and feeds splash progress
 * from the session and schema callbacks. The optional hooks add the windows, the version check and
 * the shutdown backup. shutdown() saves settings, clears the user's login flag and closes the
 * connection.
 */
#include "Program.h"

#include <QApplication>

#include "ProgramVersion.h"
#include "SchemaSteps.h"
#include "SettingsFile.h"
#include "kit/data/DbError.h"
#include "kit/report/Printing.h"
#include "kit/sys/Printers.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/ui/MessageService.h"

namespace core {
namespace {

// The reason returned by prepareProgramFolder goes on a second line, under the fixed sentence
// saying the program stops.
QString programFolderFailedMessage(const QString& reason) {
  return QStringLiteral("Mivel nem sikerült a program mappáját előkészíteni, a program leáll!\n%1")
      .arg(reason);
}

}  // namespace

Program::Program() = default;
Program::Program(Hooks hooks) : hooks_(std::move(hooks)) {}

Program::~Program() {
  // start() sets the global DM to this object's module; it is cleared only if it still points
  // there, so a module installed by someone else stays set.
  if (DM == dm_.get()) DM = nullptr;
}

int Program::start() {
  splash_ = std::make_unique<TFormLoad>();
  splash_->showAndPaint();

  instance_ = std::make_unique<kit::sys::SingleInstance>(QStringLiteral("Vareko"));
  // When the name is already held, start warns and returns 1 before printers, folders or the
  // database are touched.
  if (!instance_->acquired()) {
    kit::ui::warn(alreadyRunningMessage());
    return 1;
  }

  // Installed, the program works in the user's own folder, seeded from the delivered files.
  if (const QString problem = kit::sys::prepareProgramFolder(); !problem.isEmpty()) {
    kit::ui::warn(programFolderFailedMessage(problem));
    return 1;
  }

  kit::report::useSystemPrinters();
  // Without any installed printer start stops here, so the system default chosen on the next line
  // always comes from a non-empty list.
  if (kit::sys::Printers::installed().isEmpty()) {
    splash_->setPrinterFound(false);
    kit::ui::warn(noPrinterMessage());
    return 1;
  }
  kit::sys::Printers::setCurrent(kit::sys::Printers::systemDefault());
  splash_->setPrinterFound(true);

  dm_ = std::make_unique<TDM>();
  // The global is set right after creation, before the session opens and the schema steps run on
  // this module.
  DM = dm_.get();
  splash_->windowStep();
  dm_->showHost = [this](const QString& host) { splash_->setHost(host); };
  dm_->showConnectResult = [this](bool ok) { splash_->setConnected(ok); };
  if (!dm_->openSession()) return 1;

  SchemaSteps schema(*dm_, {[this](int max) { splash_->setSchemaRange(max); },
                            [this](int pos) { splash_->setSchemaPosition(pos); },
                            [this](int max) { splash_->setUpgradeRange(max); },
                            [this](int pos) { splash_->setUpgradePosition(pos); },
                            [this](const QString& script) { splash_->setUpgradeScript(script); }});
  schema.runCreation();
  schema.runUpgrade(programVersion());
  // The schema steps report failures through their own lists, not a return value, so start decides
  // from whether the connection is still open.
  if (!dm_->ZConnection.isOpen()) return 1;

  if (hooks_.createWindows) hooks_.createWindows(*this);

  splash_->setVersionCheckRunning();
  if (hooks_.versionCheck) hooks_.versionCheck(*this);

  splash_->hide();
  return 0;
}

void clearLoginFlag(TDM& dm, const QString& user) {
  // An empty user name means nobody logged in, so no user row is searched.
  if (user.isEmpty()) return;
  kit::data::Dataset& users = dm.ZQueryUser();
  try {
    users.open();
    if (users.locate(QStringLiteral("felhasznalo"), user, {.caseInsensitive = true})) {
      users.edit();
      users.setValue(QStringLiteral("login"), false);
      users.post();
    }
  } catch (const kit::data::DbError&) {
    // A database error drops any pending edit; close() below runs in every case.
    users.cancel();
  }
  users.close();
}

void Program::shutdown() {
  if (!dm_) return;
  // The backup hook runs first, while settings are unsaved and the connection is still open.
  if (hooks_.backupAtShutdown) hooks_.backupAtShutdown(*this);
  shutdownSession(*dm_);
}

void shutdownSession(TDM& dm) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SettingsFile::write(dm.settings, dm.currentUser);
  clearLoginFlag(dm, dm.currentUser);
  dm.ZConnection.close();
  QApplication::restoreOverrideCursor();
}

}  // namespace core
