/*
 * Builds the maintenance plan window as a two-page master/detail form, with plans of the working
 * site on the first page and the current plan's tasks on the second, linked through the jkod
 * parameter. The constructor assembles the field specs, the signature panel, the duplicate button,
 * a copying notice and a machine filter bar. It replaces the base form's add, remove and print
 * hooks with newPlan, deletePlan and print. New plans come from the Machine and PlanTemplate
 * pickers. filterMachine_ records the active filter so that closing the bar, or a new plan hidden
 * by it, lifts the filter.
 */
#include "TFormKarbantartas_JK.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "MaintenanceDocuments.h"
#include "MaintenanceRules.h"
#include "Pickers.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DbError.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "session/DocumentContext.h"

namespace maintenance {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {

// Key column of a plan, used to locate, delete, read and duplicate the current plan.
const QString kKey = QStringLiteral("karbantartas_jk_kod");

// The template, machine name and serial number are shown read-only; only the place and date of
// issue are edited here.
std::vector<FieldSpec> planFields() {
  return {
      {.caption = "Jegyzőkönyvi minta:", .column = "minta_nev", .readOnly = true},
      {.caption = "Gép/Eszköz neve:", .column = "gep_nev", .readOnly = true},
      {.caption = "Gép gyártási száma:", .column = "gep_gyartasiszam", .readOnly = true},
      {.caption = "Kelt helye:", .column = "kelthely"},
      {.caption = "Kelt ideje:", .column = "datum_keltido", .kind = Kind::Date, .width = 120},
  };
}

// The preparer and the approver each come with a position; addFieldPanel lays these four out in
// two columns.
std::vector<FieldSpec> signatureFields() {
  return {
      {.caption = "Készítette:", .column = "vegezte", .kind = Kind::Name},
      {.caption = "Beosztása:", .column = "vbeosztas", .displayLabel = "Készítő beosztása"},
      {.caption = "Jóváhagyta:", .column = "jovahagyta", .kind = Kind::Name},
      {.caption = "Beosztása:", .column = "jbeosztas", .displayLabel = "Jóváhagyó beosztása"},
  };
}

// The read-only heading comes first, then one check box per entry of frequencies(), in that order
// and grouped under one caption, then the performer and the operating hours.
std::vector<FieldSpec> taskFields() {
  std::vector<FieldSpec> fields{
      {.caption = "Címsor:", .column = "szoveg", .kind = Kind::Memo, .readOnly = true}};
  for (const Frequency& f : frequencies())
    fields.push_back(
        {.caption = f.caption, .column = f.column, .kind = Kind::Check, .group = " Gyakoriság "});
  fields.push_back({.caption = "Karbantartást végezte:", .column = "vegezte", .kind = Kind::Name});
  fields.push_back({.caption = "Üzemóra:", .column = "uzemora", .width = 160});
  return fields;
}

}  // namespace

TFormKarbantartas_JK::TFormKarbantartas_JK(core::TDM& dm, QWidget* parent) : TFormSablon04(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormKarbantartas_JK"));
  setWindowTitle(QStringLiteral("Karbantartási terv készítése"));
  setMinimumSize(900, 640);
  resize(1024, 760);
  setContentWidth(880);

  Master master;
  master.query = planList(dm.ZConnection);
  master.columns = {{"karbantartas_jk_kod", "Sorszám", 70},
                    {"gep_nev", "Gép megnevezése", 330},
                    {"gep_gyartasiszam", "Gyártásiszám", 160},
                    {"datum_keltido", "Dátum", 0}};
  master.fields = planFields();
  master.searchColumn = QStringLiteral("gep_nev");
  master.nameColumn = QStringLiteral("gep_nev");
  // The page header uses the current plan's machine name, serial number and type. gep_tipus is not
  // a grid column but is read from the same row.
  master.headerText = [](const Dataset& d) {
    return planMachineHeader(d.text(QStringLiteral("gep_nev")), d.text(QStringLiteral("gep_gyartasiszam")),
                             d.text(QStringLiteral("gep_tipus")));
  };
  master.pageCaption = QStringLiteral("Karbantartási tervek <F9>");

  Points points;
  points.query = planTaskList(dm.ZConnection);
  points.columns = {{"sorszam", "Sorszám", 70}, {"szoveg", "Karbantartás megnevezése", 0}};
  points.fields = taskFields();
  points.searchColumn = QStringLiteral("szoveg");
  // The tasks are reopened for each plan by passing the plan key as the jkod parameter;
  // karbantartas_jkpont_jkod is the task column that carries it.
  points.masterParam = QStringLiteral("jkod");
  points.masterColumn = QStringLiteral("karbantartas_jkpont_jkod");
  points.pageCaption = QStringLiteral("Karbantartási pontok <F9>");
  setup(std::move(master), std::move(points));
  // The plan query takes the working partner and site keys as pkod and tkod; context() reads them
  // back from these parameters.
  this->master().bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"));
  // Each of the three columns is paired with its plan list order from planListOrder.
  this->master().setSortColumns({{"gep_nev", planListOrder(PlanOrder::ByMachine)},
                                 {"karbantartas_jk_kod", planListOrder(PlanOrder::ByKey)},
                                 {"datum_keltido", planListOrder(PlanOrder::ByDate)}});
  if (ButtonRecordAsTemplate) ButtonRecordAsTemplate->hide();  // plans are not turned into templates
  // Caps the read-only heading memo so the task's other fields stay in view.
  this->points().PanelAlap->control(QStringLiteral("szoveg"))->setMaximumHeight(54);

  // Who prepared and who approved the plan, in two columns below the plan's fields; the plan
  // duplicated by the button beside them.
  QVBoxLayout* masterLayout = this->master().contentLayout();
  PanelSignatures =
      this->master().addFieldPanel(this->master().PanelAlap->parentWidget(), signatureFields(), 2);
  PanelSignatures->setObjectName(QStringLiteral("PanelSignatures"));
  // The signature panel goes directly after the basic fields. The duplicate row then goes after
  // the signature panel, so the layout order is fields, signatures, duplicate button.
  masterLayout->insertWidget(masterLayout->indexOf(this->master().PanelAlap) + 1, PanelSignatures);
  auto* duplicateRow = new QHBoxLayout;
  ButtonDuplicatePlan =
      kit::forms::commandButton(this, QStringLiteral("Meglévő Karbantartási terv duplikálása"),
                                "ButtonDuplicatePlan", kit::forms::ButtonFocus::None);
  duplicateRow->addStretch(1);
  duplicateRow->addWidget(ButtonDuplicatePlan);
  masterLayout->insertLayout(masterLayout->indexOf(PanelSignatures) + 1, duplicateRow);
  // duplicatePlan's bool result is dropped here; only callers that test it use it.
  connect(ButtonDuplicatePlan, &QPushButton::clicked, this, [this] { duplicatePlan(); });
  // "Kelt helye:" offers the towns as it is typed.
  TownList =
      kit::forms::settlementList(this->master().PanelAlap, QStringLiteral("kelthely"), dm_.ZConnection);

  // The panel shown while the tasks of a new plan are copied.
  auto* copying = new QFrame(PanelClient);
  // Hidden until newPlan shows it around the copy; it is added last to the client layout.
  copying->setObjectName(QStringLiteral("PanelCopying"));
  copying->setFrameShape(QFrame::Box);
  auto* copyingLayout = new QVBoxLayout(copying);
  copyingLayout->addWidget(new QLabel(QStringLiteral("Pontok másolása"), copying));
  copying->hide();
  PanelClient->layout()->addWidget(copying);
  PanelCopying = copying;

  buildFilterPanel();

  // The list's own add is taken over. newPlan runs the pickers and stores the plan, and returning
  // false keeps the list from adding a row itself.
  this->master().mayAdd = [this](Dataset&) {
    newPlan();
    return false;  // the plan is made by newPlan itself
  };
  // Deletes through deletePlan with the site context and the row's key. The progress bar is set to
  // range 0..0, which Qt draws as a busy bar, and is repainted at once because no events are
  // processed until deletePlan returns. On an exception the bar is hidden and the exception
  // rethrown. A false result means the plan was already gone and is reported. The list is
  // refreshed in both cases.
  this->master().removeRow = [this](Dataset& d) {
    PanelProgress->show();
    ProgressDelete->setRange(0, 0);
    PanelProgress->repaint();
    bool deleted = false;
    try {
      deleted = deletePlan(dm_.ZConnection, context(), d.value(kKey));
    } catch (...) {
      PanelProgress->hide();
      throw;
    }
    PanelProgress->hide();
    if (!deleted) kit::ui::warn(planNotFoundMessage());
    moveMaster([&d] { d.refresh(); });
  };
  this->master().onPrint = [this] { print(); };
  this->points().onPrint = [this] { print(); };
  // The filter command toggles the bar. When the bar is visible it closes through closeFilter,
  // which may refuse during editing; when hidden, it opens with focus on the combo box.
  filter = [this] {
    if (PanelFilter->isVisible()) {
      closeFilter();
      return;
    }
    PanelFilter->show();
    ComboFilter->setFocus();
  };
  // Enter or a double click on a task starts editing it.
  connect(DBGridPont, &kit::ui::DBGrid::rowActivated, this, [this] { this->points().editCurrentRow(); });
}

// The working partner and site keys as currently set on the plan query's pkod and tkod parameters.
SiteContext TFormKarbantartas_JK::context() const {
  const Dataset& d = master().query();
  return {d.param(QStringLiteral("pkod")), d.param(QStringLiteral("tkod"))};
}

// ---------------------------------------------------------------- the filter

void TFormKarbantartas_JK::buildFilterPanel() {
  // The bar is parented to the grid's container and inserted just above the plan grid, hidden
  // until the filter command.
  PanelFilter = new QFrame(master().DBGrid->parentWidget());
  PanelFilter->setObjectName(QStringLiteral("PanelFilter"));
  static_cast<QFrame*>(PanelFilter)->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(PanelFilter);
  auto* form = new QFormLayout;
  ComboFilter = new QComboBox(PanelFilter);
  ComboFilter->setObjectName(QStringLiteral("ComboFilter"));
  ComboFilter->setMinimumWidth(260);
  kit::forms::addCaptionedLine(form, QStringLiteral("Gép gyáriszáma szerinti szűrés:"), ComboFilter);
  row->addLayout(form);
  ButtonFilterApply =
      kit::forms::commandButton(PanelFilter, QStringLiteral("Szűrés aktíválása"), "ButtonFilterApply");
  ButtonFilterClose =
      kit::forms::commandButton(PanelFilter, QStringLiteral("Szűrő ablak bezárása"), "ButtonFilterClose");
  row->addWidget(ButtonFilterApply);
  row->addWidget(ButtonFilterClose);
  row->addStretch(1);
  QVBoxLayout* layout = master().contentLayout();
  layout->insertWidget(layout->indexOf(master().DBGrid), PanelFilter);
  PanelFilter->hide();
  // Applying is refused while a plan is edited. The item data is the machine key; it is an invalid
  // QVariant for the first item, so that item lists every plan.
  connect(ButtonFilterApply, &QPushButton::clicked, this, [this] {
    if (!master().refuseIfEditing()) filterByMachine(ComboFilter->currentData());
  });
  connect(ButtonFilterClose, &QPushButton::clicked, this, [this] { closeFilter(); });
}

void TFormKarbantartas_JK::fillFilterChoices() {
  // Rebuilt on each showing. The first item has no data, then comes one item per machine of the
  // working site, labelled serial number and type, with the machine key as data. The query runs
  // inside runCommand.
  ComboFilter->clear();
  ComboFilter->addItem(QStringLiteral("(minden gép)"));
  kit::ui::runCommand([&] {
    for (const FilterMachine& machine : planFilterMachines(dm_.ZConnection, context()))
      ComboFilter->addItem(machine.gyartasiszam + QStringLiteral(" - ") + machine.tipus, machine.key);
  });
}

void TFormKarbantartas_JK::filterByMachine(const QVariant& machine) {
  // The order of the bold title stays; the list starts again on its first page.
  listPlansOfMachine(master().query(), machine);
  // filterMachine_ keeps the value so that closeFilter and newPlan can tell whether a filter is
  // on; an invalid QVariant means none.
  filterMachine_ = machine;
  kit::ui::runCommand([this] { master().openList(); });
}

void TFormKarbantartas_JK::closeFilter() {
  // Refused while a plan is edited, which leaves the bar open.
  if (master().refuseIfEditing()) return;
  PanelFilter->hide();
  // A filter nobody sees is lifted with its bar.
  if (filterMachine_.isValid() && !filterMachine_.isNull()) filterByMachine(QVariant());
  master().DBGrid->setFocus();
}

void TFormKarbantartas_JK::beforeShowing() {
  // fillFilterChoices reads the site from the plan query's parameters through context(), so the
  // choices follow the site the window is shown for.
  fillFilterChoices();
  const kit::ui::FormColors colors = kit::ui::formEnvironment().colors();
  kit::ui::paintBackground(PanelFilter, colors.panel);
}

// ---------------------------------------------------------------- plans

bool TFormKarbantartas_JK::newPlan() {
  // Every early exit returns false and stores nothing: a plan being edited, no template at all
  // (warned), a database error during that check, or either picker left without a choice.
  if (master().refuseIfEditing()) return false;
  Dataset& d = master().query();
  try {
    if (!anyTemplate(dm_.ZConnection)) {
      kit::ui::warn(noTemplateMessage());
      return false;
    }
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  // The machine, then the template; leaving either stores nothing.
  const std::optional<QVariant> machine = kit::ui::pick(pickers::Machine, dm_);
  if (!machine) return false;
  const std::optional<QVariant> templateKey = kit::ui::pick(pickers::PlanTemplate, dm_);
  if (!templateKey) return false;

  // The copying notice and the wait cursor stay up while createPlan copies the template's tasks.
  // Each path out of the try restores the cursor and hides the notice before anything is reported.
  PanelCopying->show();
  PanelCopying->repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool made = false;
  try {
    const QVariant key = createPlan(dm_.ZConnection, context(), *machine, *templateKey, core::stampNow(dm_));
    // The refreshed list is searched for the new key. If a filter on another machine hides the
    // plan, the filter is lifted and the plan is searched for again in the full list.
    moveMaster([&] {
      d.refresh();
      if (!d.locate(kKey, key) && filterMachine_.isValid() && !filterMachine_.isNull()) {
        // Another machine's plans are listed: all of them, from the start.
        filterByMachine(QVariant());
        d.locate(kKey, key);
      }
    });
    made = true;
  } catch (const MaintenanceRefused& refused) {
    QApplication::restoreOverrideCursor();
    PanelCopying->hide();
    kit::ui::warn(refused.message());
    return false;
  } catch (const kit::data::DbError& e) {
    QApplication::restoreOverrideCursor();
    PanelCopying->hide();
    kit::ui::showError(e);
    return false;
  }
  QApplication::restoreOverrideCursor();
  PanelCopying->hide();
  // The copied tasks come next.
  if (made) showPage(1);
  return made;
}

// Duplicates the current plan in the database, then refreshes and stays on the source plan rather
// than the copy. The result is what runCommand returns for that refresh.
bool TFormKarbantartas_JK::duplicatePlan() {
  Dataset& d = master().query();
  // Nothing happens while a plan is edited or when there is no plan.
  if (master().refuseIfEditing() || d.isEmpty()) return false;
  const QVariant source = d.value(kKey);
  try {
    // The maintenance:: qualification is needed because the unqualified name would find this
    // member function.
    maintenance::duplicatePlan(dm_.ZConnection, context(), source, core::stampNow(dm_));
  } catch (const MaintenanceRefused& refused) {
    kit::ui::warn(refused.message());
    return false;
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  // The list again, on the source plan.
  return kit::ui::runCommand([&] {
    moveMaster([&] {
      d.refresh();
      d.locate(kKey, source);
    });
  });
}

// ---------------------------------------------------------------- printing

kit::report::PreparedDocument TFormKarbantartas_JK::planPages() {
  // The plan and its tasks are read afresh. An empty plan is thrown as a DbError with the
  // not-found message. The site header takes the name, isz, town, address and phone of the plan's
  // partner and site, in that order.
  const SiteContext site = context();
  const StoredPlan stored = readPlan(dm_.ZConnection, site, master().query().value(kKey));
  if (stored.plan.isEmpty()) throw kit::data::DbError(planNotFoundMessage());
  const session::DocumentContext printing = session::readDocumentContext(dm_, site.partner, site.site);
  PlanPrint printed;
  printed.site = {printing.siteText(QStringLiteral("nev")), printing.siteText(QStringLiteral("isz")),
                  printing.siteText(QStringLiteral("telepules")), printing.siteText(QStringLiteral("cim")),
                  printing.siteText(QStringLiteral("telefon"))};
  printed.plan = stored.plan;
  printed.tasks = stored.tasks;
  return kit::report::prepare(planDocument(printed));
}

bool TFormKarbantartas_JK::print() {
  // Refused while either page is being edited or when there is no plan; planPages runs only when
  // the document is produced.
  if (master().refuseIfEditing() || points().refuseIfEditing() || master().query().isEmpty()) return false;
  return kit::report::produceAndPreview([this] { return planPages(); }, false);
}

void TFormKarbantartas_JK::keyPressEvent(QKeyEvent* event) {
  // The plan is printed from either page.
  if (event->key() == Qt::Key_F5) {
    print();
    return;
  }
  // F5 is consumed above; every other key goes to the base form.
  TFormSablon04::keyPressEvent(event);
}

}  // namespace maintenance
