/*
 * Maintains user rows in a list-and-edit form built on TFormSablon02. The constructor assembles
 * the edit fields: name, login and password, a check box for each right, the rights listed in
 * groups placed after the ungrouped ones under titled boxes, then login, signature and signature
 * file. It passes them, with the list columns and buttons, to setup. Dataset hooks then keep the
 * rules: a new row starts with every boolean off, posting the first user or a superuser turns its
 * booleans on, a superuser row cannot be deleted, and each list change reloads both this query and
 * dm's user query. followRow locks the check boxes of superuser rows after every scroll and open.
 */
#include "TFormUser.h"

#include <QCheckBox>

#include "Rights.h"
#include "SessionStore.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/data/PgValue.h"
#include "kit/sys/Clock.h"
#include "kit/ui/MessageService.h"

namespace session {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using C = kit::forms::ListPanel::Command;

TFormUser::TFormUser(core::TDM& dm, QWidget* parent) : TFormSablon02(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormUser"));
  setWindowTitle(QStringLiteral("Adminisztrátor - Felhasználók karbantartása"));
  auto users = userList(dm.ZConnection);
  std::vector<FieldSpec> fields = {
      {.caption = QStringLiteral("Felhasználó neve:"),
       .column = QStringLiteral("nev"),
       .kind = FieldSpec::Kind::Name,
       .required = true},
      {.caption = QStringLiteral("Felhasználói név:"),
       .column = QStringLiteral("felhasznalo"),
       .required = true},
      {.caption = QStringLiteral("Jelszó:"), .column = QStringLiteral("jelszo"), .required = true},
  };
  // The rights in their order; those of the security functions and of the fixed lists follow in
  // their titled boxes.
  const std::vector<std::pair<QString, QStringList>> groups{
      {QStringLiteral(" Biztonsági elemek elérése "), {"u_import", "u_kaqimport", "u_backup"}},
      {QStringLiteral(" Fix adatok "),
       {"u_szabvany", "u_jogszabaly", "u_feor", "u_teaor", "u_alairas", "u_vegyi"}}};
  // An empty group puts the check box among the ungrouped rights. A group title places it in that
  // titled box.
  const auto rightField = [](const Right& right, const QString& group) {
    return FieldSpec{
        .caption = right.checkBox, .column = right.column, .kind = FieldSpec::Kind::Check, .group = group};
  };
  // A right whose column is listed in any group is skipped by the first loop and added by the
  // group loop, so no right gets two check boxes.
  const auto inGroup = [&](const Right& right) {
    return std::any_of(groups.cbegin(), groups.cend(),
                       [&](const auto& g) { return g.second.contains(right.column); });
  };
  // Ungrouped rights follow the order of rights(), and those without a check box caption get no
  // field at all.
  for (const Right& right : rights())
    if (!right.checkBox.isEmpty() && !inGroup(right)) fields.push_back(rightField(right, {}));
  // Grouped rights follow the order written in groups, not that of rights(). Unlike the loop
  // above, this one does not check the caption, and a listed column with no matching right adds
  // nothing.
  for (const auto& [title, columns] : groups)
    for (const QString& column : columns)
      for (const Right& right : rights())
        if (right.column == column) fields.push_back(rightField(right, title));
  fields.push_back({.caption = QStringLiteral("Bejelentkezett felhasználó"),
                    .column = QStringLiteral("login"),
                    .kind = FieldSpec::Kind::Check});
  fields.push_back({.caption = QStringLiteral("Kézjegy elhelyezése a dokumentumokon"),
                    .column = QStringLiteral("u_stempli"),
                    .kind = FieldSpec::Kind::Check});
  fields.push_back({.caption = QStringLiteral("Kézjegy fájl:"), .column = QStringLiteral("stempli_nev")});
  // The list shows nev at width 260 and felhasznalo at width 0, ordered by nev, unpaged, with five
  // command buttons.
  setup(std::move(users),
        {{QStringLiteral("nev"), QStringLiteral("A felhasználó neve"), 260},
         {QStringLiteral("felhasznalo"), QStringLiteral("Felhasználói név"), 0}},
        fields, QStringLiteral("nev"),
        {.paged = false,
         .buttons = {{C::New, QStringLiteral("Új <Ins>"), "ButtonNew"},
                     {C::Post, QStringLiteral("Rögzítés <F2>"), "ButtonPost"},
                     {C::Delete, QStringLiteral("Törlés <Del>"), "ButtonDelete"},
                     {C::Cancel, QStringLiteral("Mégsem <Esc>"), "ButtonCancel"},
                     {C::Refresh, QStringLiteral("Tábla frissítése"), "ButtonRefresh"}}});

  Dataset& q = query();
  q.onNewRecord.add([this](Dataset& d) {
    // firstUser_ keeps this value until the next new record. A later post of the same row without
    // a new record is still treated as the first user.
    firstUser_ = d.recordCount() == 1;  // the new row is the only one
    for (int i = 0; i < d.fieldCount(); ++i)
      if (d.field(i).typeOid == kit::data::pgtype::Bool)
        d.setValue(d.field(i).name, false);  // every boolean off
  });
  q.beforePost.add([this](Dataset& d) {
    // all holds for the very first user or a row already flagged superuser. For example, on the
    // first user's insert every boolean becomes true, superuser included, which also makes the row
    // undeletable.
    const bool all = firstUser_ || d.value(QStringLiteral("superuser")).toBool();
    // The logged-in flag is turned on only on the row of the administrator working here, who
    // is logged in anyway: on another administrator's row it would lock that user out of the
    // next login, with no check box left to release it.
    const bool ownRow =
        d.text(QStringLiteral("felhasznalo")).compare(dm_.currentUser, Qt::CaseInsensitive) == 0;
    for (int i = 0; i < d.fieldCount(); ++i) {
      const QString name = d.field(i).name;
      if (all && d.field(i).typeOid == kit::data::pgtype::Bool && (name != QLatin1String("login") || ownRow))
        d.setValue(name, true);
    }
    // Every other row has superuser forced off, so the flag can only arise through the first-user
    // rule.
    if (!all) d.setValue(QStringLiteral("superuser"), false);
    // datum is stamped only on insert, so later edits keep the creation date.
    if (d.state() == Dataset::State::Insert) d.setValue(QStringLiteral("datum"), kit::sys::Clock::today());
  });
  // Throwing Abort after the warning stops the deletion. Only a non-superuser row reaches remove.
  list().removeRow = [](Dataset& d) {
    if (d.value(QStringLiteral("superuser")).toBool()) {
      kit::ui::warn(QStringLiteral("Az admint nem lehet törölni!"));
      throw kit::data::Abort();
    }
    d.remove();
  };
  // After a change the list is refreshed, and dm's user query is closed and reopened so the
  // logged-in user's row reflects the edit. A DbError on reopening is swallowed, which leaves that
  // query closed.
  list().afterChange = [this] {
    query().refresh();
    dm_.ZQueryUser().close();
    try {
      dm_.ZQueryUser().open();
    } catch (const kit::data::DbError&) {
    }
  };
  // Hooked to both scroll and open, so the enabled state always matches the row in view, including
  // right after loading.
  q.afterScroll.add([this](Dataset&) { followRow(); });
  q.afterOpen.add([this](Dataset&) { followRow(); });
}

void TFormUser::followRow() {
  // A superuser has every right: its check boxes cannot be changed.
  const Dataset& q = query();
  // With no current row (an empty table), superuser is false and the boxes stay enabled.
  const bool superuser = q.currentRow() >= 0 && q.value(QStringLiteral("superuser")).toBool();
  for (QCheckBox* box : PanelAlap->findChildren<QCheckBox*>()) box->setEnabled(!superuser);
}

}  // namespace session
