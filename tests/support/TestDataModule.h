#pragma once

#include <memory>

#include "core/DM.h"
#include "support/TestDatabase.h"

// A data module connected to a database of its own on the test server, for the tests of
// windows and services that work through the data module.
struct TestDataModule {
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<core::TDM> dm;

  // Creates the database and connects the data module to it.
  void start();
  // Runs one of the delivered creation scripts (dist/SQL/<name>) on the test database.
  void runDeliveredScript(const QString& name);
  // A statement on the test database, and the first value of its first row as text.
  kit::data::Result sql(const QString& text, const QVariantList& params = {});
  QString one(const QString& text, const QVariantList& params = {});
  // The program's default colours in the settings (a window shown for its picture).
  void useDefaultColors();
  // The superuser "Teszt" (kaq_user must exist) working at the partner's site, made the current
  // user of the data module; false when the user row cannot be found again.
  bool signInAt(const QVariant& partner, const QVariant& site);
  // The same on any connection.
  static void runDeliveredScript(kit::data::Connection& connection, const QString& name);
};
