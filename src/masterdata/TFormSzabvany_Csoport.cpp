/*
 * Sets up the list of standard groups with one required name column and no print button. The group
 * "*" is guarded on two paths: the beforeEdit hook warns and throws to stop the edit, and
 * mayRemove warns and returns false. After every save the list is refreshed, so the saved name
 * takes its place in the order.
 */
#include "TFormSzabvany_Csoport.h"

#include "CatalogueStore.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/ui/MessageService.h"

namespace masterdata {

using kit::data::Dataset;
using kit::forms::ListPanel;

namespace {

bool isAllGroups(const Dataset& d) {
  return d.text(QStringLiteral("nev")) == QLatin1String("*");
}

}  // namespace

QString allGroupsKeptMessage() {
  return QStringLiteral(
      "A \"*\" csoport az összes csoportot jelenti a választáskor: nem módosítható és nem törölhető!");
}

TFormSzabvany_Csoport::TFormSzabvany_Csoport(core::TDM& dm, QWidget* parent) : TFormSablon02(parent) {
  setObjectName(QStringLiteral("TFormSzabvany_Csoport"));
  setWindowTitle(QStringLiteral("Szabvány csoportok"));
  ListPanel::Options options{.searchNames = false};
  // The default buttons are copied and the print command is removed from them; every other command
  // stays.
  std::erase_if(options.buttons,
                [](const ListPanel::Button& b) { return b.command == ListPanel::Command::Print; });
  setup(standardGroupList(dm.ZConnection), {{QStringLiteral("nev"), QStringLiteral("Csoport név"), 0}},
        {{.caption = QStringLiteral("Csoport megnevezése:"),
          .column = QStringLiteral("nev"),
          .required = true}},
        QStringLiteral("nev"), options);
  query().beforeEdit.add([](Dataset& d) {
    if (!isAllGroups(d)) return;
    kit::ui::warn(allGroupsKeptMessage());
    // Throwing from the hook refuses the edit, after the warning has been shown.
    throw kit::data::Abort();
  });
  list().mayRemove = [](Dataset& d) {
    if (!isAllGroups(d)) return true;
    kit::ui::warn(allGroupsKeptMessage());
    return false;
  };
  // A saved group takes its place in the order of names.
  list().afterSave = [this](bool) { commandRefresh(); };
}

}  // namespace masterdata
