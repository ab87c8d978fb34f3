#include "TFormJKMintaCsoport.h"

#include "InspectionTemplateStore.h"
#include "core/DM.h"

namespace equipment {

using kit::forms::ListPanel;

TFormJKMintaCsoport::TFormJKMintaCsoport(core::TDM& dm, QWidget* parent) : TFormSablon02(parent) {
  setObjectName(QStringLiteral("TFormJKMintaCsoport"));
  setWindowTitle(QStringLiteral("Gépek minta jegzőkönyvi csoportja"));
  ListPanel::Options options{.searchNames = false};
  std::erase_if(options.buttons,
                [](const ListPanel::Button& b) { return b.command == ListPanel::Command::Print; });
  setup(inspectionTemplateGroupList(dm.ZConnection),
        {{QStringLiteral("nev"), QStringLiteral("Csoportnév"), 0}},
        {{.caption = QStringLiteral("Csoport megnevezése:"),
          .column = QStringLiteral("nev"),
          .required = true}},
        QStringLiteral("nev"), options);
  // A saved group takes its place in the order of names, the cursor staying on it.
  list().afterSave = [this](bool) { commandRefresh(); };
}

}  // namespace equipment
