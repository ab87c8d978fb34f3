/*
 * Runs the maintenance log window: a grid of the working site's machines above the log entries of
 * the selected machine, with an edit panel for one entry. Moving in the machine grid reopens the
 * entries with that machine's key as the gkod parameter. New entries get the machine and today's
 * date. The operator and fault fields show only when showsFaultFields accepts the entry's kind.
 * The machine grid is disabled while an entry is edited, and the current entry prints on F5 or the
 * print command.
 */
#include "TFormKarbantartas_KNaplo.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "MaintenanceDocuments.h"
#include "MaintenanceRules.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/forms/FloatingList.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/widgets/DBGrid.h"
#include "session/DocumentContext.h"

namespace maintenance {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using Kind = FieldSpec::Kind;

namespace {

// Key of a log entry, and the machine key column shared by the machine query and its grid.
const QString kKey = QStringLiteral("karbantartas_knaplo_kod");
const QString kMachineKey = QStringLiteral("gep_munkaeszkoz_kod");

// Kind and type are combo fields filled from logKinds and logTypes, and the kind is required.
// followEntry hides or shows the operator and fault fields.
std::vector<FieldSpec> entryFields() {
  return {
      {.caption = "Fajtája:",
       .column = "fajtaja",
       .kind = Kind::ComboText,
       .required = true,
       .items = logKinds()},
      {.caption = "Tipus besorolás:", .column = "tipus", .kind = Kind::ComboText, .items = logTypes()},
      {.caption = "Kelt helye:", .column = "kelthely"},
      {.caption = "Kezdés ideje:", .column = "datum_kezd", .kind = Kind::Date, .width = 120},
      {.caption = "Befejezés ideje:", .column = "datum_vege", .kind = Kind::Date, .width = 120},
      {.caption = "Karbantartó neve:", .column = "vegezte", .kind = Kind::Name},
      {.caption = "Beosztása:", .column = "vbeosztas"},
      {.caption = "Összes üzemóra:", .column = "uzemora_osszes"},
      {.caption = "Eltelt üzemóra:", .column = "uzemora_lefutott"},
      {.caption = "Gépkezelő:", .column = "gepkezelo", .kind = Kind::Name},
      {.caption = "Észlelt hiba:", .column = "eszlelthiba"},
      {.caption = "Rövid leírás:", .column = "megjegyzes", .kind = Kind::Memo},
  };
}

}  // namespace

// The machine query is created here but opened only in beforeShowing, after its site parameters
// are set.
TFormKarbantartas_KNaplo::TFormKarbantartas_KNaplo(core::TDM& dm, QWidget* parent)
    : TFormSablon02(parent), dm_(dm), machines_(logMachineList(dm.ZConnection)) {
  setObjectName(QStringLiteral("TFormKarbantartas_KNaplo"));
  setWindowTitle(QStringLiteral("Karbantartási napló"));
  setMinimumSize(900, 640);
  resize(1024, 780);
  setContentWidth(880);
  setup(logList(dm.ZConnection),
        {{"datum_kezd", "Kezdés", 100},
         {"datum_vege", "Befejezés", 100},
         {"fajtaja", "Fajtája", 150},
         {"tipus", "Tipus besorolás", 230},
         {"vegezte", "Karbantartó neve", 0}},
        entryFields(), QStringLiteral("vegezte"), {.fieldColumns = 2});
  list().bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"),
                              QStringLiteral("karbantartas_knaplo_pkod"),
                              QStringLiteral("karbantartas_knaplo_tkod"));
  PanelAlap->control(QStringLiteral("megjegyzes"))->setMaximumHeight(80);
  kit::forms::settlementList(PanelAlap, QStringLiteral("kelthely"), dm.ZConnection);

  // The machines of the site above the entries.
  DBGridGep = new kit::ui::DBGrid(*machines_,
                                  {{kMachineKey, QStringLiteral("Azonosító")},
                                   {QStringLiteral("nev"), QStringLiteral("Gép/munkaeszköz neve")},
                                   {QStringLiteral("tipus"), QStringLiteral("Típusa")},
                                   {QStringLiteral("gyartasiszam"), QStringLiteral("Gyártásiszám")}},
                                  PanelClient);
  DBGridGep->setObjectName(QStringLiteral("DBGridGep"));
  DBGridGep->setAccessibleName(QStringLiteral("A telephely gépei"));
  DBGridGep->setColumnWidths({80, 360, 200, 180});
  DBGridGep->setMinimumHeight(140);
  DBGridGep->setMaximumHeight(200);
  // Index 0 puts the machines above the entry grid.
  clientLayout()->insertWidget(0, DBGridGep);
  DBGrid->setAccessibleName(QStringLiteral("A gép karbantartásai"));

  // Every move in the machine list goes through followMachine.
  machines_->afterScroll.add([this](Dataset&) { followMachine(); });
  // The machine stays while one of its entries is edited.
  Dataset& entries = query();
  // On each state change the machine grid is enabled only when no entry is being edited, so the
  // machine cannot change under an open edit.
  connect(&entries, &Dataset::stateChanged, this, [this] { DBGridGep->setEnabled(!query().isEditing()); });

  // A new entry belongs to the selected machine and is dated today.
  list().mayAdd = [this](Dataset&) {
    // Adding is refused with a warning when the site has no machines, since the new entry would
    // have no machine to belong to.
    if (!machines_->isEmpty()) return true;
    kit::ui::warn(QStringLiteral("Nincsen kiválasztott gép/eszköz!"));
    return false;
  };
  // Each new entry takes the current machine's key into karbantartas_knaplo_gkod, and today's date
  // as both start and end.
  entries.onNewRecord.add([this](Dataset& entry) {
    entry.setValue(QStringLiteral("karbantartas_knaplo_gkod"), machines_->value(kMachineKey));
    const QDate today = kit::sys::Clock::today();
    entry.setValue(QStringLiteral("datum_kezd"), today);
    entry.setValue(QStringLiteral("datum_vege"), today);
  });
  // The fault fields are re-evaluated after moving, opening and cancelling, and when fajtaja
  // changes (compared ignoring case), so they always match the kind in view.
  entries.afterScroll.add([this](Dataset&) { followEntry(); });
  entries.afterOpen.add([this](Dataset&) { followEntry(); });
  entries.afterCancel.add([this](Dataset&) { followEntry(); });
  entries.fieldChanged.add([this](Dataset&, const QString& field) {
    if (field.compare(QStringLiteral("fajtaja"), Qt::CaseInsensitive) == 0) followEntry();
  });
  list().onPrint = [this] { print(); };
}

TFormKarbantartas_KNaplo::~TFormKarbantartas_KNaplo() = default;

SiteContext TFormKarbantartas_KNaplo::context() const {
  return {query().param(QStringLiteral("pkod")), query().param(QStringLiteral("tkod"))};
}

void TFormKarbantartas_KNaplo::beforeShowing() {
  // The machines of the working site (its keys were just put into the entries' query); the
  // entries of the first one open after this.
  machines_->setParam(QStringLiteral("pkod"), query().param(QStringLiteral("pkod")));
  machines_->setParam(QStringLiteral("tkod"), query().param(QStringLiteral("tkod")));
  const kit::ui::FormColors colors = kit::ui::formEnvironment().colors();
  DBGridGep->setColors(colors.grid, colors.gridTitle);
  kit::ui::runCommand([this] { machines_->open(); });
  // gkod is set before the entries open: the first machine's key, or an invalid QVariant when the
  // site has none.
  query().setParam(QStringLiteral("gkod"), machines_->isEmpty() ? QVariant() : machines_->value(kMachineKey));
}

void TFormKarbantartas_KNaplo::followMachine() {
  Dataset& entries = query();
  // A move in the machine list is ignored while an entry is edited.
  if (entries.isEditing()) return;
  const QVariant machine = machines_->isEmpty() ? QVariant() : machines_->value(kMachineKey);
  // Nothing is reopened when the entries are already open on this machine. While they are closed
  // only the parameter is set, ready for the next opening.
  if (entries.isOpen() && entries.param(QStringLiteral("gkod")) == machine) return;
  entries.setParam(QStringLiteral("gkod"), machine);
  if (entries.isOpen()) list().openList();
}

void TFormKarbantartas_KNaplo::followEntry() {
  // The operator and the fault found belong to a repair after a failure only.
  const Dataset& entries = query();
  // A closed query or no current row hides both fields; otherwise showsFaultFields decides from
  // the entry's kind.
  const bool fault = entries.isOpen() && entries.currentRow() >= 0 &&
                     showsFaultFields(entries.text(QStringLiteral("fajtaja")));
  PanelAlap->setFieldVisible(QStringLiteral("gepkezelo"), fault);
  PanelAlap->setFieldVisible(QStringLiteral("eszlelthiba"), fault);
}

kit::report::PreparedDocument TFormKarbantartas_KNaplo::entryPages() {
  const SiteContext site = context();
  // The entry and its machine are read afresh, and an empty entry is thrown as a DbError. The site
  // header takes the name, isz, town, address and phone, in that order.
  const StoredLogEntry stored = readLogEntry(dm_.ZConnection, site, query().value(kKey));
  if (stored.entry.isEmpty())
    throw kit::data::DbError(
        QStringLiteral("A karbantartási bejegyzés nem található, időközben törölhették!"));
  const session::DocumentContext printing = session::readDocumentContext(dm_, site.partner, site.site);
  LogPrint printed;
  printed.site = {printing.siteText(QStringLiteral("nev")), printing.siteText(QStringLiteral("isz")),
                  printing.siteText(QStringLiteral("telepules")), printing.siteText(QStringLiteral("cim")),
                  printing.siteText(QStringLiteral("telefon"))};
  printed.entry = stored.entry;
  printed.machine = stored.machine;
  return kit::report::prepare(logDocument(printed));
}

bool TFormKarbantartas_KNaplo::print() {
  // Refused while the entry is edited or when there are no entries; entryPages runs only when the
  // document is produced.
  if (refuseIfEditing() || query().isEmpty()) return false;
  return kit::report::produceAndPreview([this] { return entryPages(); }, false);
}

void TFormKarbantartas_KNaplo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    print();
    return;
  }
  // F5 is consumed above; other keys go to TFormSablon02.
  TFormSablon02::keyPressEvent(event);
}

}  // namespace maintenance
