/*
 * Runs the machine-listing dialog: five radio options decide which machines are listed, a
 * partner/site page pair supplies the keys for the options that choose them here, and a
 * multi-select machine list holds the answer. Changing an option closes the last result and shows
 * or hides the choosers; runQuery rebuilds the machine query's SQL from the option and the
 * skip-scrapped box, binds the partner and site keys it needs, and clears the selection. The site
 * list follows the current partner row whenever the partner list scrolls or opens. print reads
 * only the selected keys into a separate dataset, loads the header context and previews the list,
 * while showEvent loads the working partner and site that the working options use.
 */
#include "TFormGep_Lista.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "MachineDocuments.h"
#include "MachineRules.h"
#include "MachineStore.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/ListPanel.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "session/DocumentContext.h"
#include "session/TFormCsere.h"
#include "session/WorkingContext.h"

namespace equipment {

using kit::data::Dataset;
using kit::forms::ListPanel;

namespace {

// A read-only list: a grid with its search field, without fields and commands.
ListPanel* readOnlyList(std::unique_ptr<Dataset> query, const std::vector<ListPanel::GridColumn>& columns,
                        bool paged, QWidget* parent, const char* name) {
  // Empty field and button lists leave just the grid and its search field; "nev" is the search
  // column of every list built here, and only the machine list passes paged as true.
  auto* list = new ListPanel(std::move(query), columns, {}, QStringLiteral("nev"),
                             {.paged = paged, .buttons = {}}, nullptr, parent);
  list->setObjectName(QLatin1String(name));
  // Hiding the navigator leaves none of these lists with record commands of its own.
  list->DBNavPanel->hide();
  return list;
}

}  // namespace

TFormGep_Lista::TFormGep_Lista(core::TDM& dm, QWidget* parent)
    : MultiListDialog(parent,
                      {"TFormGep_Lista", QStringLiteral("Gépek/eszközök listázása"), {860, 640}, {960, 760}}),
      dm_(dm) {
  build();
}

TFormGep_Lista::~TFormGep_Lista() = default;

void TFormGep_Lista::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);

  // The options at the left, the commands at the right.
  auto* top = new QHBoxLayout;
  GroupOptions = new QGroupBox(QStringLiteral(" Lekérdezési szempontok "), this);
  GroupOptions->setObjectName(QStringLiteral("GroupOptions"));
  auto* options = new QVBoxLayout(GroupOptions);
  // Each radio reports only its toggled(true): switching options also unchecks the old radio,
  // which emits toggled(false), so optionChanged runs once per switch rather than twice.
  const auto radio = [&](const QString& caption, const char* name) {
    auto* r = new QRadioButton(caption, GroupOptions);
    r->setObjectName(QLatin1String(name));
    options->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) optionChanged();
    });
    return r;
  };
  RadioAll = radio(QStringLiteral("Minden gép listázása (partner, telephelytől független)"), "RadioAll");
  RadioWorkingPartner = radio(QStringLiteral("Gépek listázása - Aktuális Partnernél"), "RadioWorkingPartner");
  RadioWorkingSite =
      radio(QStringLiteral("Gépek listázása - Aktuális Partner, Telephelyen"), "RadioWorkingSite");
  RadioChosenPartner =
      radio(QStringLiteral("Gépek listázása - Kiválasztott Partnernél"), "RadioChosenPartner");
  RadioChosenSite =
      radio(QStringLiteral("Gépek listázása - Kiválasztott Partner, Telephelyen"), "RadioChosenSite");
  top->addWidget(GroupOptions, 1);

  auto* commands = new QVBoxLayout;
  ButtonQuery = kit::forms::commandButton(this, QStringLiteral("Lekérdezés indítása <F9>"), "ButtonQuery");
  CheckSkipScrapped = new QCheckBox(QStringLiteral("Selejtezett gépeket ne mutassa"), this);
  CheckSkipScrapped->setObjectName(QStringLiteral("CheckSkipScrapped"));
  ButtonPrint = kit::forms::commandButton(this, QStringLiteral("Nyomtatás <F5>"), "ButtonPrint");
  commands->addWidget(ButtonQuery);
  commands->addWidget(CheckSkipScrapped);
  commands->addStretch(1);
  commands->addWidget(ButtonPrint);
  top->addLayout(commands);
  layout->addLayout(top);
  connect(ButtonQuery, &QPushButton::clicked, this, [this] { runQuery(); });
  connect(ButtonPrint, &QPushButton::clicked, this, [this] { print(); });

  // The partner and its sites, for the two options that choose them here.
  partners_ = readOnlyList(partnersToList(dm_.ZConnection), {{"nev", "Partner neve", 0}}, false, this,
                           "PanelPartner");
  partners_->DBGrid->setObjectName(QStringLiteral("DBGridPartner"));
  partners_->DBGrid->setAccessibleName(QStringLiteral("Partner"));
  // Contracted partners are painted apart in the partner grid, the same look the other session
  // windows use for them.
  session::paintContractedPartners(*partners_->DBGrid);
  sites_ = readOnlyList(partnerSitesToList(dm_.ZConnection), {{"nev", "Telephely neve", 0}}, false, this,
                        "PanelTelephely");
  sites_->DBGrid->setObjectName(QStringLiteral("DBGridTelephely"));
  sites_->DBGrid->setAccessibleName(QStringLiteral("Telephely"));
  PageControl = new kit::forms::PageSwitcher(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->addPage(QStringLiteral("Partner"), partners_);
  PageControl->addPage(QStringLiteral("Telephely"), sites_);
  layout->addWidget(PageControl, 2);
  // Both hooks are needed: afterScroll follows the cursor moving to another partner, afterOpen
  // covers the first open and every reopen, when the sites must be read again for the row the
  // cursor lands on.
  partners_->query().afterScroll.add([this](Dataset&) { followPartner(); });
  partners_->query().afterOpen.add([this](Dataset&) { followPartner(); });

  // The result: several machines selected at once; withdrawn ones painted light green.
  machines_ = readOnlyList(listedMachines(dm_.ZConnection),
                           {{"gep_munkaeszkoz_kod", "Azonosító", 80},
                            {"nev", "Gép/munkaeszköz neve", 300},
                            {"tipus", "Típusa", 160},
                            {"gyartasiszam", "Gyártásiszám", 0}},
                           true, this, "PanelGep");
  machines_->DBGrid->setObjectName(QStringLiteral("DBGridGep"));
  machines_->DBGrid->setAccessibleName(windowTitle());
  // Several machines can be selected at once; print reads exactly these selected keys, so the
  // selection decides what is printed.
  machines_->setMultiSelect(true);
  machines_->DBGrid->datasetModel().setRowStyle(withdrawnMachineStyle());
  layout->addWidget(machines_, 3);
  setLists({machines_, partners_, sites_});

  auto* selection = new QHBoxLayout;
  ButtonAll = kit::forms::commandButton(this, QStringLiteral("Mind"), "ButtonAll");
  ButtonNone = kit::forms::commandButton(this, QStringLiteral("Egyse"), "ButtonNone");
  selection->addWidget(ButtonAll);
  selection->addWidget(ButtonNone);
  selection->addStretch(1);
  layout->addLayout(selection);
  connect(ButtonAll, &QPushButton::clicked, this, [this] { selectAll(); });
  connect(ButtonNone, &QPushButton::clicked, this, [this] { selectNone(); });

  // This must stay last: checking RadioAll emits toggled(true), which runs optionChanged, and that
  // needs machines_ and PageControl already built.
  RadioAll->setChecked(true);
}

// ---------------------------------------------------------------- options and query

MachineListOption TFormGep_Lista::option() const {
  // With no radio checked the answer falls back to All, the same as when RadioAll is checked.
  if (RadioWorkingPartner->isChecked()) return MachineListOption::WorkingPartner;
  if (RadioWorkingSite->isChecked()) return MachineListOption::WorkingPartnerAndSite;
  if (RadioChosenPartner->isChecked()) return MachineListOption::ChosenPartner;
  if (RadioChosenSite->isChecked()) return MachineListOption::ChosenPartnerAndSite;
  return MachineListOption::All;
}

void TFormGep_Lista::setOption(MachineListOption option) {
  // The array index is the option's integer value, so this order must follow MachineListOption's
  // order, the one option() maps back from.
  QRadioButton* radios[] = {RadioAll, RadioWorkingPartner, RadioWorkingSite, RadioChosenPartner,
                            RadioChosenSite};
  radios[int(option)]->setChecked(true);
}

void TFormGep_Lista::optionChanged() {
  // A result of another option would be printed under the wrong header: it is closed.
  machines_->query().close();
  const MachineListOption o = option();
  // The partner/site pages show only for options that take their keys from these lists; listPageOf
  // picks the page that option needs, and when it gives no page the current page stays.
  PageControl->setVisible(choosesFromLists(o));
  if (const std::optional<int> page = listPageOf(o)) PageControl->setCurrentPage(*page);
}

// An empty partner list binds a null key rather than leaving the previous partner's key in place;
// runCommand handles a failed open.
void TFormGep_Lista::followPartner() {
  Dataset& s = sites_->query();
  s.setParam(QStringLiteral("pkod"), partners_->query().isEmpty()
                                         ? QVariant()
                                         : partners_->query().value(QStringLiteral("partner_kod")));
  kit::ui::runCommand([&] { s.open(); });
}

// Working options use the partner read in showEvent; chosen options use the current row of the
// partner list, or null when that list is closed or empty.
QVariant TFormGep_Lista::partnerKey() const {
  if (!choosesFromLists(option())) return workingPartner_;
  const Dataset& p = partners_->query();
  return p.isOpen() && !p.isEmpty() ? p.value(QStringLiteral("partner_kod")) : QVariant();
}

// Same rule as partnerKey, for the site: working options take the site read in showEvent, chosen
// options the current site row or null.
QVariant TFormGep_Lista::siteKey() const {
  if (!choosesFromLists(option())) return workingSite_;
  const Dataset& s = sites_->query();
  return s.isOpen() && !s.isEmpty() ? s.value(QStringLiteral("telephely_kod")) : QVariant();
}

void TFormGep_Lista::runQuery() {
  const MachineListOption o = option();
  Dataset& m = machines_->query();
  // The query is closed before its SQL lines are replaced, so the new text and parameters apply on
  // the next open; parameters are bound only when the option lists by partner or by site.
  m.close();
  m.sqlLines() = machineListQuery(o, CheckSkipScrapped->isChecked());
  if (listsByPartner(o)) m.setParam(QStringLiteral("pkod"), partnerKey());
  if (listsBySite(o)) m.setParam(QStringLiteral("tkod"), siteKey());
  machines_->openList();  // shows the server's message when it fails
  // The selection is cleared after every run, so keys selected under an earlier result cannot
  // reach the print.
  selectNone();
  machines_->DBGrid->setFocus();
}

void TFormGep_Lista::selectAll() {
  if (machines_->query().isOpen()) machines_->DBGrid->selectAll();
}

void TFormGep_Lista::selectNone() {
  machines_->DBGrid->clearSelection();
}

// ---------------------------------------------------------------- printing

bool TFormGep_Lista::print() {
  // Printing is refused while the partner list is closed or empty, whichever option is chosen, and
  // it returns false without a message.
  if (!partners_->query().isOpen() || partners_->query().isEmpty()) return false;
  const QVariantList keys = machines_->query().isOpen() ? machines_->selectedKeys() : QVariantList();
  if (keys.isEmpty()) {
    kit::ui::warn(nothingSelectedMessage());
    return false;
  }
  // The selected machines are read again by key into their own dataset, so the grid's rows are
  // only read, never written.
  const std::unique_ptr<Dataset> chosen = chosenMachines(dm_.ZConnection, keys);

  // The header: the partner for the partner options, the site for the site options.
  const MachineListOption o = option();
  // Only the key of the header's kind is passed: a partner header gets the partner key and a null
  // site, a site header the site key and a null partner, any other kind two nulls.
  const MachineListHeader headerKind = machineListHeader(o);
  session::DocumentContext context;
  // Opening the machines and reading the context share one try: a database error is shown and
  // nothing is previewed.
  try {
    chosen->open();
    context = session::readDocumentContext(
        dm_, headerKind == MachineListHeader::Partner ? partnerKey() : QVariant(),
        headerKind == MachineListHeader::Site ? siteKey() : QVariant());
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  // The printed header is built from the site's data for site headers, from the partner's data
  // otherwise.
  const SiteHeader header =
      printedHeader(headerKind == MachineListHeader::Site ? context.site : context.partner);
  const session::OwnerData& owner = context.owner;
  kit::report::DatasetRows rows(*chosen);
  const SheetOptions options{context.switches.logo, context.switches.taxNumber};
  // Report building runs inside the lambda handed to produceAndPreview, and that call's result is
  // the result of print.
  return kit::report::produceAndPreview(
      [&] { return kit::report::prepare(machineListDocument(rows, header, owner, options)); }, false);
}

// ---------------------------------------------------------------- events

void TFormGep_Lista::showEvent(QShowEvent* event) {
  MultiListDialog::showEvent(event);
  // Shows coming from outside the application, such as restoring the window, keep the current
  // lists and option; only a show made by the application reloads them.
  if (event->spontaneous()) return;
  // The partner and site lists start on the working context.
  const session::WorkingContext context = session::selectWorkingContext(dm_);
  workingPartner_ = context.partner;
  workingSite_ = context.site;
  // Opening the partners fires followPartner; locating the working partner moves the cursor and
  // opens that partner's sites, so the site locate below must come after the partner locate.
  partners_->openList();
  if (!workingPartner_.isNull()) partners_->query().locate(QStringLiteral("partner_kod"), workingPartner_);
  if (!workingSite_.isNull()) sites_->query().locate(QStringLiteral("telephely_kod"), workingSite_);
  // When RadioAll is already checked, setChecked emits nothing, so optionChanged is called
  // directly to close the result and set the pages.
  RadioAll->setChecked(true);
  optionChanged();
  RadioAll->setFocus();
}

void TFormGep_Lista::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = QApplication::focusWidget();
  // In a list's search field, Escape, Return and Enter only close that search, so Escape there
  // does not close the dialog.
  for (ListPanel* list : {partners_, sites_, machines_})
    if (focus && focus == list->EditFind) {
      if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        list->closeSearch();
        return;
      }
    }
  // F9 runs the query and F5 prints from any other focus; Escape rejects the dialog, and other
  // keys go to QDialog.
  switch (event->key()) {
    case Qt::Key_F9: runQuery(); return;
    case Qt::Key_F5: print(); return;
    case Qt::Key_Escape: reject(); return;
    default: break;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace equipment
