/*
 * Answers five due-inspection questions over a chain of partner, site and machine datasets and
 * lists the hits in one grid that can be printed. Each dataset's scroll and open hooks drive the
 * next step: a new partner reopens its sites, a new site reopens its machines, and a new machine
 * row refreshes the next-inspection box. So the whole chain runs once showEvent opens the
 * partners. chooseMode sets the radio, the stacked page of the mode's own controls and which
 * choosers are enabled. search builds a DueSearch from the current site, month and machine
 * selection and stores it in searched_ and results_, which fillResults, showResult and printList
 * then read.
 */
#include "TFormGep_Lekerdezes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DueListDocuments.h"
#include "MachineRules.h"
#include "NextInspectionBox.h"
#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/ValueLabel.h"

namespace equipment {

using kit::data::Dataset;

namespace {

// The captions are in mode order. The radio for entry i gets button id i+1, and that id is used
// directly as the QueryMode value and as the stacked page index plus one. Inserting or moving a
// caption therefore shifts the mode of every later radio.
QStringList modeCaptions() {
  return {
      "Adott gép következő felülvizsgálata mikor esedékes (partner és telephely függvényében)",
      "Az adott évben milyen gépeket kell vizsgálni (partner és telephely függvényében)",
      "Az adott hónapban mely partnernél (telephelyen) kell vizsgálni gépeket (Teljes adatbázis átnézése - "
      "több "
      "percet is igénybe vehet)",
      "Az adott hónapban milyen gépeket kell vizsgálni (partner és telephely függvényében)",
      "Elmaradt vizsgálatok keresése (partner és telephely függvényében)",
  };
}

// Index 0 is January. searchOf adds one to a combo's index to get the month number 1 to 12, and
// showEvent subtracts one from today's month to preselect it.
QStringList monthNames() {
  return {"Január", "Február",   "Március",    "Április", "Május",    "Június",
          "Július", "Augusztus", "Szeptember", "Október", "November", "December"};
}

// Modes 3 and 4 each get their own month combo, so the two searches keep separate months.
QComboBox* monthChooser(QWidget* parent, QFormLayout* form, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->addItems(monthNames());
  kit::forms::addCaptionedLine(form, QStringLiteral("Hónap:"), combo);
  return combo;
}

}  // namespace

TFormGep_Lekerdezes::TFormGep_Lekerdezes(core::TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormGep_Lekerdezes"));
  setWindowTitle(QStringLiteral("Lekérdezések"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setMinimumSize(1000, 700);
  resize(1100, 780);

  // The datasets are only created here and are opened later, in showEvent. The grids built in
  // buildChoosers wrap them, so they must exist before it runs.
  partners_ = dueSearchPartners(dm.ZConnection);
  sites_ = dueSearchSites(dm.ZConnection);
  machines_ = dueSearchMachines(dm.ZConnection);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildModes());
  auto* body = new QHBoxLayout;
  body->addWidget(buildChoosers(), 2);
  body->addWidget(buildModePanels(), 3);
  layout->addLayout(body, 1);
  chooseMode(QueryMode::NextOfMachines);
}

TFormGep_Lekerdezes::~TFormGep_Lekerdezes() = default;

// ---------------------------------------------------------------- building

QWidget* TFormGep_Lekerdezes::buildModes() {
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("PanelModes"));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* group = new QButtonGroup(box);
  const QStringList captions = modeCaptions();
  for (int i = 0; i < captions.size(); ++i) {
    auto* radio = new QRadioButton(captions[i], box);
    radio->setObjectName(QStringLiteral("RadioMode%1").arg(i + 1));
    // The id is i+1, so idClicked can hand chooseMode the QueryMode value without a lookup.
    group->addButton(radio, i + 1);
    layout->addWidget(radio);
    RadioModes.push_back(radio);
  }
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { chooseMode(QueryMode(id)); });
  return box;
}

QWidget* TFormGep_Lekerdezes::buildChoosers() {
  auto* panel = new QWidget(this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl = new kit::forms::PageSwitcher(panel);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setToolTip(
      QStringLiteral("A fejlécre kattintva lehet váltani a partner és telephely között."));
  DBGridPartner = new kit::ui::DBGrid(*partners_, {{"nev", "Partner neve"}, {"telepules", "Település"}});
  DBGridPartner->setObjectName(QStringLiteral("DBGridPartner"));
  DBGridPartner->setAccessibleName(QStringLiteral("Partnerek"));
  // Partners with a contract are painted.
  DBGridPartner->datasetModel().setRowStyle([](const Dataset& d, int row, int role) -> QVariant {
    if (role != Qt::BackgroundRole) return {};
    // The field index is looked up on every call. If there is no "szerzodeses" column, the index
    // is -1 and the row keeps the default background instead of reading a wrong field.
    const int field = d.fieldIndex(QStringLiteral("szerzodeses"));
    return field >= 0 && d.valueAt(row, field).toBool() ? QVariant(kit::ui::fromSettingsColor(4036593))
                                                        : QVariant();
  });
  DBGridTelephely = new kit::ui::DBGrid(*sites_, {{"nev", "Telephely neve"}, {"telepules", "Település"}});
  DBGridTelephely->setObjectName(QStringLiteral("DBGridTelephely"));
  DBGridTelephely->setAccessibleName(QStringLiteral("Telephelyek"));
  PageControl->addPage(QStringLiteral("Partnerek"), DBGridPartner);
  PageControl->addPage(QStringLiteral("Telephelyek"), DBGridTelephely);
  layout->addWidget(PageControl, 2);

  auto* count = new QFormLayout;
  LabelMachineCount = new kit::ui::ValueLabel(panel);
  LabelMachineCount->setObjectName(QStringLiteral("LabelMachineCount"));
  kit::forms::addCaptionedLine(count, QStringLiteral("Gépek száma a telephelyen:"), LabelMachineCount);
  layout->addLayout(count);
  DBGridGep = new kit::ui::DBGrid(*machines_, {{"nev", "Gép neve"}, {"gyartasiszam", "Gyári szám"}}, panel);
  DBGridGep->setObjectName(QStringLiteral("DBGridGep"));
  DBGridGep->setAccessibleName(QStringLiteral("A telephely gépei"));
  DBGridGep->datasetModel().setRowStyle(withdrawnMachineStyle());
  // Extended selection lets mode 1 list a chosen set of machines. search reads the selected rows,
  // not the cursor row.
  DBGridGep->setSelectionMode(QAbstractItemView::ExtendedSelection);
  layout->addWidget(DBGridGep, 3);

  // These hooks form the cascade: partner scroll reopens the sites, site scroll reopens the
  // machines, and machine scroll updates the next-inspection box.
  partners_->afterScroll.add([this](Dataset&) { partnerChosen(); });
  sites_->afterScroll.add([this](Dataset&) { siteChosen(); });
  machines_->afterScroll.add([this](Dataset&) { showCurrentMachine(); });
  // The count is set on each open, so every reopen by siteChosen refreshes both the count and the
  // current machine's next inspections.
  machines_->afterOpen.add([this](Dataset& d) {
    LabelMachineCount->setText(QString::number(d.recordCount()) + QStringLiteral(" db"));
    showCurrentMachine();
  });
  return panel;
}

QWidget* TFormGep_Lekerdezes::buildModePanels() {
  auto* panel = new QWidget(this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  // The next inspections of the current machine (question 1) or of the current result (5).
  GroupNext = new NextInspectionBox(panel, QStringLiteral("Ellenőrző vizsgálat:"));
  layout->addWidget(GroupNext);
  PanelModes = new QStackedWidget(panel);
  PanelModes->setObjectName(QStringLiteral("PanelModePages"));

  // 1: the current machine's next inspections; the selected machines listed.
  auto* one = new QWidget(PanelModes);
  auto* oneLayout = new QVBoxLayout(one);
  auto* oneButtons = new QHBoxLayout;
  ButtonSelectAll =
      kit::forms::commandButton(one, QStringLiteral("Minden gép kijelőlése"), "ButtonSelectAll");
  ButtonSelectNone =
      kit::forms::commandButton(one, QStringLiteral("Gépek kijelőlésének visszavonása"), "ButtonSelectNone");
  ButtonListSelected =
      kit::forms::commandButton(one, QStringLiteral("Kijelölt gépek listázása"), "ButtonListSelected");
  for (QPushButton* b : {ButtonSelectAll, ButtonSelectNone, ButtonListSelected}) oneButtons->addWidget(b);
  oneLayout->addLayout(oneButtons);
  oneLayout->addStretch(1);
  // Pages are added in mode order, so page index equals the mode value minus one, as chooseMode
  // expects. The order is: this page, the mode-2 label, the month page, the site month page, then
  // the mode-5 label.
  PanelModes->addWidget(one);

  // 2 and 5 run as a partner or site is chosen: nothing of their own to set.
  const auto runsByItself = [this](const QString& text) {
    auto* page = new QLabel(text, PanelModes);
    page->setWordWrap(true);
    return page;
  };
  PanelModes->addWidget(
      runsByItself(QStringLiteral("A partner vagy a telephely kiválasztásakor a keresés elindul.")));

  // 3: a month over the whole database.
  auto* three = new QWidget(PanelModes);
  auto* threeForm = new QFormLayout(three);
  ComboMonthAnywhere = monthChooser(three, threeForm, "ComboMonthAnywhere");
  // searchOf copies this checkbox into every search, though only the whole-database page shows it.
  CheckContractOnly = new QCheckBox(QStringLiteral("Csak szerződéses partnerek listázása"), three);
  CheckContractOnly->setObjectName(QStringLiteral("CheckContractOnly"));
  threeForm->addRow(CheckContractOnly);
  ButtonSearchAnywhere =
      kit::forms::commandButton(three, QStringLiteral("Keresés indítása"), "ButtonSearchAnywhere");
  ButtonSearchAnywhere->setAccessibleName(QStringLiteral("Keresés indítása a teljes adatbázisban"));
  threeForm->addRow(ButtonSearchAnywhere);
  PanelModes->addWidget(three);

  // 4: a month at the site.
  auto* four = new QWidget(PanelModes);
  auto* fourForm = new QFormLayout(four);
  ComboMonthAtSite = monthChooser(four, fourForm, "ComboMonthAtSite");
  ComboMonthAtSite->setAccessibleDescription(QStringLiteral("A telephelyen"));
  ButtonSearchAtSite =
      kit::forms::commandButton(four, QStringLiteral("Keresés indítása"), "ButtonSearchAtSite");
  ButtonSearchAtSite->setAccessibleName(QStringLiteral("Keresés indítása a telephelyen"));
  fourForm->addRow(ButtonSearchAtSite);
  PanelModes->addWidget(four);
  // This is the mode-5 page. Here a click on a result row fills GroupNext through showResult.
  PanelModes->addWidget(runsByItself(
      QStringLiteral("A partner vagy a telephely kiválasztásakor a keresés elindul. A találatra kattintva "
                     "látszanak a gép vizsgálatainak időpontjai.")));
  layout->addWidget(PanelModes);

  auto* counters = new QFormLayout;
  ProgressSearch = new QProgressBar(panel);
  kit::forms::addCaptionedLine(counters, QStringLiteral("Keresés:"), ProgressSearch);
  LabelExamined = new kit::ui::ValueLabel(panel);
  kit::forms::addCaptionedLine(counters, QStringLiteral("Átnézett gépek:"), LabelExamined);
  LabelFound = new kit::ui::ValueLabel(panel);
  kit::forms::addCaptionedLine(counters, QStringLiteral("Találatok:"), LabelFound);
  layout->addLayout(counters);

  // The eight headers must match the cell order in fillResults, where the safety inspection comes
  // before the structural one.
  GridResults = new QTableWidget(0, 8, panel);
  GridResults->setObjectName(QStringLiteral("GridResults"));
  GridResults->setAccessibleName(QStringLiteral("Találatok listája"));
  GridResults->setHorizontalHeaderLabels({"Partner", "Telephely", "Gép neve", "Gyári szám",
                                          "Bizt. techn. vizsgálat", "Szerkezeti vizsgálat", "Fővizsgálat",
                                          "Ellenőrző vizsgálat"});
  GridResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridResults->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridResults->verticalHeader()->hide();
  layout->addWidget(GridResults, 1);
  ButtonPrintList =
      kit::forms::commandButton(panel, QStringLiteral("Listázott gépek nyomtatása"), "ButtonPrintList");
  layout->addWidget(ButtonPrintList, 0, Qt::AlignRight);

  connect(ButtonSelectAll, &QPushButton::clicked, this, [this] { DBGridGep->selectAll(); });
  connect(ButtonSelectNone, &QPushButton::clicked, this, [this] { DBGridGep->clearSelection(); });
  // The search runs first, so the printout lists the machines selected now. printList then prints
  // whatever results_ the search left, or returns false if there are none.
  connect(ButtonListSelected, &QPushButton::clicked, this, [this] {
    search();
    printList();
  });
  connect(ButtonSearchAnywhere, &QPushButton::clicked, this, [this] { search(); });
  connect(ButtonSearchAtSite, &QPushButton::clicked, this, [this] { search(); });
  connect(ButtonPrintList, &QPushButton::clicked, this, [this] { printList(); });
  // Only the new current row is passed on. It is -1 when the grid is emptied, which showResult
  // rejects.
  connect(GridResults, &QTableWidget::currentCellChanged, this, [this](int row) { showResult(row); });
  return panel;
}

// ---------------------------------------------------------------- choosing

void TFormGep_Lekerdezes::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, for example restoring the window. In that case
  // the data and mode are kept as the user left them.
  if (event->spontaneous()) return;
  const kit::ui::FormColors colors = kit::ui::formEnvironment().colors();
  kit::ui::paintBackground(this, colors.form);
  for (kit::ui::DBGrid* grid : {DBGridPartner, DBGridTelephely, DBGridGep})
    grid->setColors(colors.grid, colors.gridTitle);
  // Both month combos start at the current month, e.g. today in March gives index 2.
  const int month = kit::sys::Clock::today().month();
  ComboMonthAnywhere->setCurrentIndex(month - 1);
  ComboMonthAtSite->setCurrentIndex(month - 1);
  // Opening the partners starts the whole cascade. partnerChosen is called explicitly so the sites
  // and machines are loaded even when locate does not move the cursor.
  kit::ui::runCommand([&] {
    partners_->open();
    // The working context's partner first.
    if (const QVariant partner = kit::ui::formEnvironment().workingContext().partner; !partner.isNull())
      partners_->locate(QStringLiteral("partner_kod"), partner);
    partnerChosen();
  });
  // Reselecting the first mode after the data is open lets showCurrentMachine show the now-current
  // machine.
  chooseMode(QueryMode::NextOfMachines);
  DBGridPartner->setFocus();
}

void TFormGep_Lekerdezes::chooseMode(QueryMode mode) {
  mode_ = mode;
  for (size_t i = 0; i < RadioModes.size(); ++i) {
    QRadioButton* radio = RadioModes[i];
    // Radio i+1 is checked when it matches the mode. The checked one is also made bold so the
    // active question stands out.
    radio->setChecked(int(i) + 1 == int(mode));
    QFont font = radio->font();
    font.setBold(radio->isChecked());
    radio->setFont(font);
  }
  PanelModes->setCurrentIndex(int(mode) - 1);
  GroupNext->clear();
  // Only modes 1 and 5 fill the box; in other modes it would stay empty.
  GroupNext->setVisible(mode == QueryMode::NextOfMachines || mode == QueryMode::Overdue);
  // The whole-database search needs no partner or site.
  const bool atSite = mode != QueryMode::DueInMonthAnywhere;
  PageControl->setEnabled(atSite);
  DBGridGep->setEnabled(atSite);
  // Switching modes always empties the results and the grid, so a list from another question is
  // never printed under the new one.
  results_.clear();
  fillResults();
  if (mode == QueryMode::NextOfMachines) showCurrentMachine();
  // The year question runs at once for the current site. Mode 5 waits for a partner change, and
  // modes 3 and 4 wait for their button.
  if (mode == QueryMode::DueThisYear) search();
}

void TFormGep_Lekerdezes::partnerChosen() {
  // With no current partner the key is -1 rather than a null value.
  sites_->setParam(QStringLiteral("parampkod"),
                   partners_->isEmpty() ? QVariant(-1) : partners_->value(QStringLiteral("partner_kod")));
  // The sites are reopened for the new partner, then siteChosen reloads that partner's machines.
  kit::ui::runCommand([&] {
    sites_->open();
    siteChosen();
  });
  // These searches run after the sites reopen, so searchOf takes the new partner's current site.
  if (mode_ == QueryMode::DueThisYear || mode_ == QueryMode::Overdue) search();
}

void TFormGep_Lekerdezes::siteChosen() {
  // A site is keyed by both its partner code and its own code, and both come from the current site
  // row.
  machines_->setParam(QStringLiteral("pkod"),
                      sites_->isEmpty() ? QVariant(-1) : sites_->value(QStringLiteral("telephely_pkod")));
  machines_->setParam(QStringLiteral("tkod"),
                      sites_->isEmpty() ? QVariant(-1) : sites_->value(QStringLiteral("telephely_kod")));
  kit::ui::runCommand([&] { machines_->open(); });
}

void TFormGep_Lekerdezes::showCurrentMachine() {
  // afterScroll fires in every mode, so the box is filled only when mode 1 is active.
  if (mode_ != QueryMode::NextOfMachines) return;
  GroupNext->clear();
  if (machines_->isEmpty()) return;
  // A mode-1 search narrowed to the cursor's machine. Only the first machine found is shown.
  DueSearch one = searchOf(QueryMode::NextOfMachines);
  one.machines = {machines_->value(QStringLiteral("gep_munkaeszkoz_kod"))};
  kit::ui::runCommand([&] {
    const std::vector<QueriedMachine> found = readQueriedMachines(dm_.ZConnection, one);
    if (!found.empty()) GroupNext->show(queryInspections(found.front(), QueryMode::NextOfMachines));
  });
}

void TFormGep_Lekerdezes::showResult(int row) {
  // The box follows the result cursor only for overdue searches.
  if (mode_ != QueryMode::Overdue) return;
  GroupNext->clear();
  // The row is -1 when the grid is emptied and can be past the end while rows are being refilled.
  if (row < 0 || row >= int(results_.size())) return;
  const DueRow& r = results_[size_t(row)];
  NextInspections shown;
  shown.structural = inspectionDateText(r.szerkezeti);
  shown.main = inspectionDateText(r.fovizsgalat);
  shown.safety = inspectionDateText(r.idoszakos);
  shown.checking = inspectionDateText(r.gepvizsgalat);
  GroupNext->show(shown);
}

// ---------------------------------------------------------------- searching

DueSearch TFormGep_Lekerdezes::searchOf(QueryMode mode) const {
  DueSearch s;
  s.mode = mode;
  s.today = kit::sys::Clock::today();
  // With no site, partner and site stay invalid QVariants. search then skips every mode except the
  // whole-database one.
  if (!sites_->isEmpty()) {
    s.partner = sites_->value(QStringLiteral("telephely_pkod"));
    s.site = sites_->value(QStringLiteral("telephely_kod"));
  }
  // Mode 3 reads its own combo and every other mode reads the site combo, e.g. index 10 gives
  // month 11.
  s.month =
      (mode == QueryMode::DueInMonthAnywhere ? ComboMonthAnywhere : ComboMonthAtSite)->currentIndex() + 1;
  s.contractOnly = CheckContractOnly->isChecked();
  return s;
}

void TFormGep_Lekerdezes::search() {
  DueSearch s = searchOf(mode_);
  if (mode_ == QueryMode::NextOfMachines) {
    // Selected rows come in click order. Sorting them makes the machine keys, and so the listing,
    // follow the grid's order.
    QList<int> rows;
    for (const QModelIndex& index : DBGridGep->selectionModel()->selectedRows()) rows << index.row();
    std::sort(rows.begin(), rows.end());
    const int key = machines_->fieldIndex(QStringLiteral("gep_munkaeszkoz_kod"));
    for (int row : rows) s.machines << machines_->valueAt(row, key);
  }
  // A site question without a site has no answer.
  const bool needsSite = mode_ != QueryMode::DueInMonthAnywhere;
  results_.clear();
  searched_ = s;
  // The bar only goes from empty to full: 0 of 1 before the query, 1 after, with no steps in
  // between.
  ProgressSearch->setRange(0, 1);
  ProgressSearch->setValue(0);
  int examined = 0;
  // E.g. mode 4 with no site skips the query: no hits, 0 examined, and the bar still reaches full.
  if (!needsSite || s.site.isValid()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      results_ = searchDue(dm_.ZConnection, s, &examined);
    } catch (const kit::data::DbError& e) {
      QApplication::restoreOverrideCursor();
      kit::ui::showError(e);
      return;
    }
    QApplication::restoreOverrideCursor();
  }
  ProgressSearch->setValue(1);
  LabelExamined->setText(QString::number(examined));
  fillResults();
}

void TFormGep_Lekerdezes::fillResults() {
  // Rows beyond the new count are dropped by setRowCount. Every remaining cell is replaced with a
  // new item.
  GridResults->setRowCount(int(results_.size()));
  for (int row = 0; row < int(results_.size()); ++row) {
    const DueRow& r = results_[size_t(row)];
    const QStringList cells{r.pnev,
                            r.tnev,
                            r.gepneve,
                            r.gyartasiszam,
                            inspectionDateText(r.idoszakos),
                            inspectionDateText(r.szerkezeti),
                            inspectionDateText(r.fovizsgalat),
                            inspectionDateText(r.gepvizsgalat)};
    for (int column = 0; column < cells.size(); ++column)
      GridResults->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  GridResults->resizeColumnsToContents();
  LabelFound->setText(QString::number(results_.size()));
}

bool TFormGep_Lekerdezes::printList() {
  // With no results nothing is previewed and the call reports false.
  if (results_.empty()) return false;
  return kit::report::produceAndPreview(
      [this] {
        auto rows = dueListRows(results_, mode_);
        QString partner, address;
        if (!results_.empty()) {
          partner = results_.front().pnev;
          // Blank parts are dropped before joining. E.g. "1111", "Budapest", "" gives "1111,
          // Budapest".
          address = QStringList{results_.front().tisz, results_.front().ttelepules, results_.front().tcim}
                        .filter(QRegularExpression(QStringLiteral("\\S")))
                        .join(QStringLiteral(", "));
        }
        // Mode 1 prints the chosen machines with the first hit's partner and address. The other
        // modes print a due list whose period comes from searched_, i.e. the last search, not the
        // current combos.
        return kit::report::prepare(mode_ == QueryMode::NextOfMachines
                                        ? chosenMachinesDocument(*rows, partner, address)
                                        : dueListDocument(*rows, mode_, searchedPeriod(searched_)));
      },
      false);
}

void TFormGep_Lekerdezes::keyPressEvent(QKeyEvent* event) {
  // Escape closes the dialog as cancelled.
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  // Enter moves on outside the lists.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !qobject_cast<QAbstractItemView*>(QApplication::focusWidget())) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace equipment
