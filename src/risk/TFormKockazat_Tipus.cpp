/*
 * Shows the risk document types in one list, with name search off and no print button. The
 * "torles" column marks a protected row: the row is painted cyan, editing it is stopped by
 * throwing kit::data::Abort from beforeEdit, and deleting it is refused through mayRemove, each
 * with a warning. New rows start unprotected, and each save refreshes the list.
 */
#include "TFormKockazat_Tipus.h"

#include <QColor>

#include "RiskTemplateStore.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/ui/MessageService.h"
#include "kit/widgets/DBGrid.h"

namespace risk {

using kit::data::Dataset;
using kit::forms::ListPanel;

namespace {

bool isProtected(const Dataset& d) {
  // A row is protected when its "torles" value converts to true.
  return d.value(QStringLiteral("torles")).toBool();
}

}  // namespace

QString protectedTypeRenameMessage() {
  return QStringLiteral(
      "Ez a típus védett: a neve nem módosítható, mert a minták és az elemzések a nevéről ismerik fel!");
}

QString protectedTypeDeleteMessage() {
  return QStringLiteral("Ez a típus védett, nem törölhető!");
}

TFormKockazat_Tipus::TFormKockazat_Tipus(core::TDM& dm, QWidget* parent) : TFormSablon02(parent) {
  setObjectName(QStringLiteral("TFormKockazat_Tipus"));
  setWindowTitle(QStringLiteral("Kockázatértékelési dokumentum tipusok"));
  ListPanel::Options options{.searchNames = false};
  // The print button is removed from the options before setup, so the list never creates it.
  std::erase_if(options.buttons,
                [](const ListPanel::Button& b) { return b.command == ListPanel::Command::Print; });
  setup(riskTypeList(dm.ZConnection), {{QStringLiteral("tipusnev"), QStringLiteral("Tipusnév"), 0}},
        {{.caption = QStringLiteral("Típusok:"),
          .column = QStringLiteral("tipusnev"),
          .required = true,
          .displayLabel = QStringLiteral("Tipusnév")}},
        QStringLiteral("tipusnev"), options);

  // Protected types in cyan.
  DBGrid->datasetModel().setRowStyle([](const Dataset& d, int row, int role) -> QVariant {
    if (role != Qt::BackgroundRole) return {};
    const int field = d.fieldIndex(QStringLiteral("torles"));
    // Without a "torles" column no row is coloured.
    return field >= 0 && d.valueAt(row, field).toBool() ? QVariant(QColor(0, 255, 255)) : QVariant();
  });

  Dataset& types = query();
  // A type added here starts unprotected, so it can later be renamed or deleted.
  types.onNewRecord.add([](Dataset& d) { d.setValue(QStringLiteral("torles"), false); });
  types.beforeEdit.add([](Dataset& d) {
    if (!isProtected(d)) return;
    kit::ui::warn(protectedTypeRenameMessage());
    // Throwing after the warning stops the edit before the row enters editing.
    throw kit::data::Abort();
  });
  list().mayRemove = [](Dataset& d) {
    if (!isProtected(d)) return true;
    kit::ui::warn(protectedTypeDeleteMessage());
    return false;
  };
  // A saved type takes its place in the order of names, the cursor staying on it.
  list().afterSave = [this](bool) { commandRefresh(); };
}

}  // namespace risk
