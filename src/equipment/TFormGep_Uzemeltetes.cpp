/*
 * Edits machine operation orders of the working partner and site in one of two variants. The
 * restart order is `OrderVariant::Restart`; the other variant is a commissioning order. `variant_`
 * selects the object name, title, grid columns, extra fields, the table prefix used by `column()`,
 * and whether the print choice panel exists. The list dataset comes from `siteOrders` and is bound
 * to the working context's `pkod`/`tkod`. Adding a record always goes through `newOrder`, which
 * picks a machine, appends and prefills the record. User edits reach `fieldChanged`, which fills
 * dependent recipient fields. Every write made by the code itself is wrapped in `copying_` so that
 * `fieldChanged` ignores it. `print` reads the stored order afresh and previews the chosen
 * document.
 */
#include "TFormGep_Uzemeltetes.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "OrderDocuments.h"
#include "OrderStore.h"
#include "Pickers.h"
#include "ProtocolRules.h"
#include "TFormGepek.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PrintChoices.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DataControls.h"
#include "session/DefenceFields.h"
#include "session/DocumentContext.h"

namespace equipment {

using kit::data::Dataset;
using kit::forms::EditPanel;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;
using Address = FieldSpec::AddressPart;

namespace {

QStringList restartReasons() {
  // These are the suggestions of the editable "Oka:" combo; the user may also type a reason not in
  // this list.
  return {"Gép felújítása, nagyjavítása",
          "Fő alkatrészek megbontásával járó szétszerelés",
          "30 napnál hosszabb leállítás",
          "Rendeltetésszerű használat során baleset történt",
          "Rendeltetésszerű használat során kvázi baleset történt",
          "A gépet más munkahelyre telepítették",
          "A felfüggesztés utáni újraindítás"};
}

std::vector<FieldSpec> basicFields(OrderVariant variant) {
  // The first nine fields are shared by both variants. "ttelepules" and "tcim" have empty captions
  // and, as address parts, follow the "Telepítés helye:" postal code. Restart then adds the
  // last-operation date, protocol number, restart date, reason and temporary flag. Commissioning
  // adds the trial-run and commissioning dates, and both end with the remarks memo.
  std::vector<FieldSpec> fields{
      {.caption = "Megnevezés:", .column = "gepnev", .readOnly = true},
      {.caption = "Gyártási szám:", .column = "gyartszam", .readOnly = true},
      {.caption = "Leltári szám:", .column = "leltsz", .readOnly = true},
      {.caption = "Telepítés helye:",
       .column = "tisz",
       .width = 60,
       .readOnly = true,
       .address = Address::PostalCode},
      {.caption = "", .column = "ttelepules", .readOnly = true, .address = Address::Town},
      {.caption = "", .column = "tcim", .readOnly = true, .address = Address::Street},
      {.caption = "Kelt helye:", .column = "kelthely"},
      {.caption = "Kelt dátuma:", .column = "datum_keltido", .kind = Kind::Date},
      {.caption = "Tűzvédelmi besorolása:", .column = "tuzved"},
  };
  if (variant == OrderVariant::Restart) {
    fields.push_back({.caption = "Utolsó üzemeltetés elrendelésének időpontja:",
                      .column = "datum_utolsouzem",
                      .kind = Kind::Date});
    fields.push_back({.caption = "Jegyzőkönyv száma:", .column = "utolsouzemjk", .width = 100});
    fields.push_back(
        {.caption = "Újraindítás elrendelésének időpontja:", .column = "datum_ujraido", .kind = Kind::Date});
    fields.push_back({.caption = "Oka:",
                      .column = "oka",
                      .kind = Kind::ComboText,
                      .items = restartReasons(),
                      .editable = true});
    fields.push_back({.caption = "Ideiglenes?", .column = "ideiglenes", .kind = Kind::Check});
  } else {
    fields.push_back({.caption = "Próbaüzem engedélyezésének időpontja:",
                      .column = "datum_probauzem",
                      .kind = Kind::Date});
    fields.push_back({.caption = "Munkavédelmi üzembehelyezésének időpontja:",
                      .column = "datum_mviuzem",
                      .kind = Kind::Date});
  }
  fields.push_back(
      {.caption = " Megjegyzések ", .column = "megjegyzes", .kind = Kind::Memo, .group = " Megjegyzések "});
  return fields;
}

// Documents `from` to `to` (1-based) as three columns: the boxes, the verdicts and the dates, so
// that each document's three controls stand on one line.
std::vector<FieldSpec> documentFields(int from, int to) {
  std::vector<FieldSpec> boxes, verdicts, dates;
  for (int i = from; i <= to; ++i) {
    // `from`/`to` are 1-based while `orderDocuments()` is 0-based, so document 1 is element 0 and
    // `to` must not exceed its size. For example, `documentFields(11, 13)` yields 3 boxes, then 3
    // verdicts, then 3 dates, nine specs in all.
    const OrderDocument& d = orderDocuments()[size_t(i - 1)];
    boxes.push_back({.caption = d.caption, .column = d.presentColumn(), .kind = Kind::Check});
    verdicts.push_back({.caption = QStringLiteral("%1. jelzete:").arg(i),
                        .column = d.verdictColumn(),
                        .kind = Kind::ComboText,
                        .items = {documentPassed(), documentFailed()},
                        .width = 130});
    dates.push_back(
        {.caption = QStringLiteral("%1. kelte:").arg(i), .column = d.dateColumn(), .kind = Kind::Date});
  }
  std::vector<FieldSpec> fields = boxes;
  fields.insert(fields.end(), verdicts.begin(), verdicts.end());
  fields.insert(fields.end(), dates.begin(), dates.end());
  return fields;
}

// The six recipients: the boxes in the first column, the names in the second.
std::vector<FieldSpec> recipientFields() {
  std::vector<FieldSpec> boxes, names;
  for (const OrderRecipient& r : orderRecipients()) {
    boxes.push_back({.caption = r.caption, .column = r.flagColumn(), .kind = Kind::Check});
    // The name caption drops the first space-separated word of the box caption, because `section`
    // from index 1 keeps the rest. For example, "A B C" gives "B C neve:", and a one-word caption
    // gives " neve:".
    names.push_back({.caption = r.caption.section(QLatin1Char(' '), 1) + QStringLiteral(" neve:"),
                     .column = r.nameColumn()});
  }
  boxes.insert(boxes.end(), names.begin(), names.end());
  return boxes;
}

}  // namespace

TFormGep_Uzemeltetes::TFormGep_Uzemeltetes(core::TDM& dm, OrderVariant variant, QWidget* parent)
    : TFormSablon02(parent), dm_(dm), variant_(variant) {
  const bool restart = variant == OrderVariant::Restart;
  // The restart variant takes a different object name and title while sharing all the code below.
  setObjectName(restart ? QStringLiteral("TFormGep_Inditas") : QStringLiteral("TFormGep_Uzemeltetes"));
  setWindowTitle(restart ? QStringLiteral("Gép/eszköz újraindításának elrendelése")
                         : QStringLiteral("Gép/eszköz üzemeltetésének elrendelése"));
  setMinimumSize(1010, 740);
  resize(1100, 800);
  setContentWidth(1000);
  std::vector<ListPanel::GridColumn> columns =
      restart ? std::vector<ListPanel::GridColumn>{{"gepnev", "Gép neve", 360},
                                                   {"gyartszam", "Gyártásiszáma", 200},
                                                   {"leltsz", "Leltáriszáma", 0}}
              : std::vector<ListPanel::GridColumn>{
                    {"gepnev", "Gép/munkaeszköz neve", 260}, {"gyartszam", "Gyártási szám", 120},
                    {"leltsz", "Leltáriszám", 100},          {"c_userid", "Felvette", 80},
                    {"c_date", "Felvétel dátuma", 90},       {"c_time", "Felvétel ideje", 70},
                    {"m_userid", "Módosította", 80},         {"m_date", "Módosítás dátuma", 90},
                    {"m_time", "Módosítás ideje", 0}};
  ListPanel::Options options;
  options.fieldColumns = 2;
  // `fieldColumns = 2` lays the basic fields out in two columns.
  setup(siteOrders(dm.ZConnection, variant), columns, basicFields(variant), QStringLiteral("gepnev"),
        options);
  // The list's `pkod`/`tkod` parameters follow the working partner and site, matched against this
  // variant's `<table>_pkod` and `<table>_tkod` columns.
  list().bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"), column("_pkod"),
                              column("_tkod"));
  buildPages();
  // `buildPages` needs `list()` and `PanelAlap`, so it must follow `setup`. `PanelPrint` is
  // created only for commissioning and stays null for restart, which is why every use of it is
  // guarded.
  if (!restart) buildPrintPanel();

  Dataset& d = query();
  // The list's own insert is refused; `newOrder` picks the machine and appends the record itself,
  // or does nothing when the pick is abandoned.
  list().mayAdd = [this](Dataset&) {
    newOrder();
    return false;  // the order is started by newOrder itself
  };
  d.fieldChanged.add([this](Dataset&, const QString& field) { fieldChanged(field); });
  // Restart has a single document and prints it at once, while commissioning lets the user choose
  // in the print panel.
  list().onPrint = [this] {
    if (variant_ == OrderVariant::Restart) {
      print(OrderPrint::RestartOrder);
    } else {
      PanelPrint->open();
    }
  };
  connect(&d, &Dataset::stateChanged, this, [this] {
    // A new order starts on its first page, at the place of issue.
    if (query().state() == Dataset::State::Insert) PageControl->setCurrentPage(BasicData);
  });
}

TFormGep_Uzemeltetes::~TFormGep_Uzemeltetes() = default;

QString TFormGep_Uzemeltetes::column(const char* suffix) const {
  // The variant's table name plus the suffix. For example, "_kod" gives the order key column and
  // "_gkod" the machine key column.
  return orderTable(variant_) + QLatin1String(suffix);
}

EditPanel* TFormGep_Uzemeltetes::fields(Page page) const {
  // Indexes follow the `push_back` order in `buildPages`: 0 is the basic data, 1 documents 1–10, 2
  // documents 11–13 with the recipients, and 3 the defence-forces data. Any index at or past the
  // end gives `nullptr`.
  return page < int(pages_.size()) ? pages_[page] : nullptr;
}

// ---------------------------------------------------------------- building

void TFormGep_Uzemeltetes::buildPages() {
  ListPanel& l = list();
  pages_.push_back(PanelAlap);
  pages_.push_back(l.addFieldPage(QStringLiteral("Törzs adatok <F9>"),
                                  QStringLiteral("Elrendelés alapját képező dokumentumok <F9>"),
                                  documentFields(1, 10), 3));
  pages_.push_back(
      l.addFieldPage({}, QStringLiteral("Elrendelés további adatai <F9>"), documentFields(11, 13), 3));
  pages_.push_back(
      l.addFieldPage({}, QStringLiteral("Honvédségi adatok <F9>"), session::defenceForcesFields(), 2));
  PageControl = l.FieldPages;
  PageControl->setObjectName(QStringLiteral("PageControl"));
  // F9 and the page buttons: nothing while the list is empty and no order is being started.
  PageControl->mayChange = [this](int) { return !query().isEmpty() || query().isEditing(); };
  PageControl->switchWithF9(this);

  // Page 1: the refresh command under the fields.
  QWidget* first = l.fieldPage(BasicData);
  ButtonRefreshData =
      kit::forms::commandButton(first, QStringLiteral("Adatok frissítése"), "ButtonRefreshData");
  // The page layout must be a `QVBoxLayout`, and index 1 puts the button straight under the page's
  // first widget.
  static_cast<QVBoxLayout*>(first->layout())->insertWidget(1, ButtonRefreshData, 0, Qt::AlignLeft);
  connect(ButtonRefreshData, &QPushButton::clicked, this, [this] { refreshData(); });
  TownList = kit::forms::settlementList(PanelAlap, QStringLiteral("kelthely"), dm_.ZConnection);

  // Page 3: the purchase date and the recipients under the last documents.
  QWidget* third = l.fieldPage(MoreData);
  auto* thirdLayout = static_cast<QVBoxLayout*>(third->layout());
  // The purchase date goes to index 1 and the recipients group to index 2, so both sit under the
  // first widget in that order.
  EditPanel* purchase = l.addFieldPanel(
      third, {{.caption = "Beszerzés dátuma:", .column = "datum_beszerzes", .kind = Kind::Date}});
  thirdLayout->insertWidget(1, purchase);
  auto* group = new QGroupBox(QStringLiteral(" A dokumentációt kapják "), third);
  auto* groupLayout = new QVBoxLayout(group);
  RecipientFields = l.addFieldPanel(group, recipientFields(), 2);
  groupLayout->addWidget(RecipientFields);
  thirdLayout->insertWidget(2, group);
}

void TFormGep_Uzemeltetes::buildPrintPanel() {
  using kit::forms::PrintChoice;
  kit::forms::PrintChoicePanel::Look look;
  look.title = QStringLiteral("Nyomtatás vezérlő");
  look.placement = kit::forms::PrintChoicePanel::Placement::Centred;
  look.hideOnPrint = true;
  look.closeToolTip = QStringLiteral("Ablak bezárása");
  // F5 and F6 are the window's own keys (F5 prints the order and then the permission).
  PanelPrint =
      new kit::forms::PrintChoicePanel(this, look,
                                       {PrintChoice{QStringLiteral("Üzembehelyezés elrendelése <F5>"), 0,
                                                    [this] { return print(OrderPrint::CommissioningOrder); }},
                                        PrintChoice{QStringLiteral("Használatbavételi engedély   <F6>"),
                                                    0,
                                                    [this] { return print(OrderPrint::PermissionForUse); },
                                                    {},
                                                    QStringLiteral("Használatbavételi engedély <F6>")}});
  RadioOrder = PanelPrint->choiceButton(0);
  RadioPermission = PanelPrint->choiceButton(1);
  ButtonPrintStart = PanelPrint->startButton();
  ButtonPrintClose = PanelPrint->closeButton();
}

void TFormGep_Uzemeltetes::beforeShowing() {
  // Each showing starts on the first page with the print panel closed.
  PageControl->setCurrentPage(BasicData);
  if (PanelPrint) PanelPrint->hide();
}

// ---------------------------------------------------------------- orders

void TFormGep_Uzemeltetes::copyMachineAndSite(Dataset& order, const QVariant& machine) {
  // The machine is looked up together with the list's current partner and site. Name, serial and
  // inventory numbers are written only when the machine is found, but the site address is always
  // written. The values pass through `fitColumn` with lengths 40, 4 and 80. An exception here
  // leaves `copying_` set, which is why callers reset it in their catch blocks.
  const QVariant partner = query().param(QStringLiteral("pkod"));
  const QVariant site = query().param(QStringLiteral("tkod"));
  const OrderMachineAndSite found = orderMachineAndSite(dm_.ZConnection, machine, partner, site);
  copying_ = true;
  if (found.machineFound) {
    order.setValue(QStringLiteral("gepnev"), protocolMachineName(found.nev));
    order.setValue(QStringLiteral("gyartszam"), fitColumn(found.gyartasiszam, 40));
    order.setValue(QStringLiteral("leltsz"), fitColumn(found.leltariszam, 40));
  }
  order.setValue(QStringLiteral("tisz"), fitColumn(found.isz, 4));
  order.setValue(QStringLiteral("ttelepules"), fitColumn(found.telepules, 80));
  order.setValue(QStringLiteral("tcim"), fitColumn(found.cim, 80));
  copying_ = false;
}

bool TFormGep_Uzemeltetes::newOrder() {
  // No new order can start while another record is being edited, and leaving the picker without a
  // choice starts nothing.
  if (refuseIfEditing()) return false;
  const std::optional<QVariant> machine = kit::ui::pick(pickers::Machine, dm_);
  if (!machine) return false;  // left without a choice: nothing is started
  Dataset& d = query();
  try {
    // The commissioning date of the newest preliminary inspection of the machine.
    QVariant commissioned;
    if (variant_ == OrderVariant::Commissioning)
      commissioned = preliminaryCommissioningDate(dm_.ZConnection, *machine);
    d.append();  // of the working site (bound to the working context)
    copying_ = true;
    // The machine key and the variant's default values are written under `copying_` so
    // `fieldChanged` does not react to them. The found commissioning date is written last and
    // overrides "datum_mviuzem".
    d.setValue(column("_gkod"), *machine);
    for (const auto& [name, value] : newOrderValues(variant_)) d.setValue(name, value);
    copying_ = false;
    copyMachineAndSite(d, *machine);
    if (!commissioned.isNull()) d.setValue(QStringLiteral("datum_mviuzem"), commissioned);
  } catch (const kit::data::DbError& e) {
    copying_ = false;
    // `cancel` runs only when the failure came after `append`.
    if (d.state() == Dataset::State::Insert) d.cancel();
    kit::ui::showError(e);
    return false;
  }
  PageControl->setCurrentPage(BasicData);
  if (QWidget* place = PanelAlap->control(QStringLiteral("kelthely"))) place->setFocus();
  return true;
}

QString TFormGep_Uzemeltetes::leaderName() {
  // The leader is looked up for the list's partner and may throw `DbError`; both callers catch it.
  return partnerLeaderRecipient(dm_.ZConnection, query().param(QStringLiteral("pkod")));
}

bool TFormGep_Uzemeltetes::refreshData() {
  Dataset& d = query();
  // There is nothing to refresh on an empty list with no record being started.
  if (d.isEmpty() && !d.isEditing()) return false;
  // `started` records whether editing began here. Only then is the refresh posted at once; a
  // record that was already being edited keeps the new values unposted, for the user to post or
  // cancel.
  const bool started = !d.isEditing();
  if (!kit::forms::editForCommand(d)) return false;
  try {
    copyMachineAndSite(d, d.value(column("_gkod")));
    // The leader replaces the names only when the partner has one: typed names are kept otherwise.
    if (const QString leader = leaderName(); !leader.isEmpty()) {
      copying_ = true;
      d.setValue(QStringLiteral("kapjak_uzemelteto_s"), leader);
      d.setValue(QStringLiteral("kapjak_elrendelo_s"), leader);
      copying_ = false;
    }
  } catch (const kit::data::DbError& e) {
    copying_ = false;
    kit::ui::showError(e);
    return false;
  }
  return started ? commandPost() : true;
}

void TFormGep_Uzemeltetes::fieldChanged(const QString& field) {
  // Writes made by the code itself are ignored, so a follow-up never triggers another follow-up.
  if (copying_) return;
  Dataset& d = query();
  // `orderFollowUp` gets the changed field and its value read as a boolean, and it decides which
  // column follows it. With no follow-up, nothing happens.
  const std::optional<OrderFollowUp> followUp = orderFollowUp(field, d.value(field.toLower()).toBool());
  if (!followUp) return;
  // A fixed follow-up value is written as is. A leader-name follow-up is written only when the
  // partner has a leader, so an empty lookup leaves the column untouched.
  if (!followUp->leaderName) {
    copying_ = true;
    d.setValue(followUp->column, followUp->value);
    copying_ = false;
    return;
  }
  try {
    if (const QString leader = leaderName(); !leader.isEmpty()) {
      copying_ = true;
      d.setValue(followUp->column, leader);
      copying_ = false;
    }
  } catch (const kit::data::DbError& e) {
    // Database errors are only shown; the user's original change stays in the record.
    copying_ = false;
    kit::ui::showError(e);
  }
}

// ---------------------------------------------------------------- printing

bool TFormGep_Uzemeltetes::print(OrderPrint document) {
  // Printing is refused while editing or on an empty list. The order is then re-read by its key
  // from the stored data, and the context uses the list's partner with no site.
  if (refuseIfEditing() || query().isEmpty()) return false;
  // The order as stored.
  const std::unique_ptr<Dataset> order =
      storedOrder(dm_.ZConnection, variant_, query().value(column("_kod")));
  session::DocumentContext context;
  if (!kit::ui::runCommand([&] {
        order->open();
        context = session::readDocumentContext(dm_, query().param(QStringLiteral("pkod")), {});
      }))
    return false;
  kit::report::DatasetRows rows(*order);
  // The logo and military switches of the context select the printing options.
  const OrderPrintOptions options{context.switches.logo, context.switches.military};
  return kit::report::produceAndPreview(
      [&] {
        return kit::report::prepare(orderDocument(document, rows, context.owner,
                                                  context.partnerText(QStringLiteral("nev")), options,
                                                  kit::sys::Clock::today()));
      },
      true);
}

// ---------------------------------------------------------------- keys

void TFormGep_Uzemeltetes::keyPressEvent(QKeyEvent* event) {
  // The print panel sees the key first. For restart, `PanelPrint` is null, and F5/F6 also fall
  // through to `TFormSablon02`.
  if (PanelPrint && PanelPrint->handleKey(event->key())) return;  // Esc closing the print panel
  switch (event->key()) {
    case Qt::Key_F5:
      if (variant_ == OrderVariant::Commissioning) {
        // The order, then the permission for use.
        if (print(OrderPrint::CommissioningOrder)) print(OrderPrint::PermissionForUse);
        return;
      }
      break;
    case Qt::Key_F6:
      if (variant_ == OrderVariant::Commissioning) {
        print(OrderPrint::PermissionForUse);
        return;
      }
      break;
    default: break;
  }
  TFormSablon02::keyPressEvent(event);
}

}  // namespace equipment
