/*
 * Builds a data module over a fresh test database and gives tests helpers to run statements, run
 * delivered scripts and sign a user in. start must come first, because every member method goes
 * through dm and its ZConnection. The static runDeliveredScript needs only a connection.
 */
#include "TestDataModule.h"

#include <QFile>

#include "kit/data/DbError.h"

void TestDataModule::start() {
  // The database object is made before the data module so that connect can attach the module's
  // ZConnection to it.
  db = std::make_unique<TestDatabase>();
  dm = std::make_unique<core::TDM>();
  db->connect(dm->ZConnection);
}

kit::data::Result TestDataModule::sql(const QString& text, const QVariantList& params) {
  try {
    return dm->ZConnection.exec(text, params);
  } catch (const kit::data::DbError& e) {
    // A fixture statement the server refuses names itself, not only "unhandled exception".
    qWarning("%s\n%s", qPrintable(e.message()), qPrintable(text));
    // Rethrows the same exception, so the test still fails at this statement after the log line.
    throw;
  }
}

QString TestDataModule::one(const QString& text, const QVariantList& params) {
  return sql(text, params).value(0, 0).toString();
}

bool TestDataModule::signInAt(const QVariant& partner, const QVariant& site) {
  sql("insert into kaq_user (felhasznalo, jelszo, nev, superuser, partner_kod, telephely_kod) values "
      "('Teszt', 'x', "
      "'Teszt Elek', true, $1, $2)",
      {partner, site});
  // The user row is inserted before positionCurrentUser runs, so there is a row for it to find;
  // its result is returned as is.
  dm->currentUser = QStringLiteral("teszt");
  return dm->positionCurrentUser();
}

void TestDataModule::useDefaultColors() {
  dm->settings.colorForm = core::DefaultColors::form;
  dm->settings.colorPanel = core::DefaultColors::panel;
  dm->settings.colorGrid = core::DefaultColors::grid;
  dm->settings.colorGridTitle = core::DefaultColors::gridTitle;
  dm->settings.colorDBNav = core::DefaultColors::dbNav;
}

void TestDataModule::runDeliveredScript(const QString& name) {
  runDeliveredScript(dm->ZConnection, name);
}

void TestDataModule::runDeliveredScript(kit::data::Connection& connection, const QString& name) {
  // A missing file raises DbError, as a failing statement does, so callers handle one exception
  // type.
  QFile script(QStringLiteral(VAREKO_DIST_DIR "/SQL/") + name);
  if (!script.open(QIODevice::ReadOnly))
    throw kit::data::DbError(QStringLiteral("missing delivered script %1").arg(name));
  // The whole file is read as UTF-8 and handed to execScript in one piece.
  connection.execScript(QString::fromUtf8(script.readAll()));
}
