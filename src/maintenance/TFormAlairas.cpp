/*
 * Sets up the signatory window on the signatory query, with a name and position grid and edit
 * fields in which the name is required. The window also serves as a picker: pickSignatory runs it
 * modally in picking mode and reads back what takeChoice stored.
 */
#include "TFormAlairas.h"

#include "SignatoryStore.h"
#include "core/DM.h"
#include "kit/data/DbError.h"

namespace maintenance {

using kit::forms::FieldSpec;

TFormAlairas::TFormAlairas(core::TDM& dm, QWidget* parent) : TFormSablon02(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormAlairas"));
  setWindowTitle(QStringLiteral("Aláírások"));
  setup(signatoryList(dm.ZConnection),
        {{QStringLiteral("nev"), QStringLiteral("Név"), 330},
         {QStringLiteral("beosztas"), QStringLiteral("Bizonyítvány száma (beosztás)"), 0}},
        {{.caption = QStringLiteral("Név:"), .column = QStringLiteral("nev"), .required = true},
         {.caption = QStringLiteral("Bizonyítvány szám:"), .column = QStringLiteral("beosztas")}},
        QStringLiteral("nev"));

  enablePicking({QStringLiteral("u_alairas"), QStringLiteral("Új aláíró felvétele"),
                 QStringLiteral("Felvétel bezárása")});
}

void TFormAlairas::beforeShowing() {
  try {
    // A database error while positioning the current user is swallowed, so the window still opens.
    dm_.positionCurrentUser();
  } catch (const kit::data::DbError&) {
  }
}

bool TFormAlairas::takeChoice() {
  // With no rows there is nothing to choose, and false leaves the stored name and position as they
  // were.
  if (query().isEmpty()) return false;
  chosenName_ = query().text(QStringLiteral("nev"));
  chosenPosition_ = query().text(QStringLiteral("beosztas"));
  return true;
}

SignatoryChoice pickSignatory(core::TDM& dm, QWidget* parent) {
  TFormAlairas window(dm, parent);
  window.setPickingMode(true);
  window.exec();
  // cancelled() comes from the base form. A cancelled result still carries whatever takeChoice
  // stored, which is empty strings if it never succeeded.
  return {window.cancelled(), window.chosenName(), window.chosenPosition()};
}

}  // namespace maintenance
